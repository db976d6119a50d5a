// TKResourceDownloader: the batch of missing files and its one end report.
#include "TKResourceDownloader.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/downloader/KWMultiDownloader.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWRequestDownloader.h"
#include "TKResourceDownloaderDelegate.h"
#include "TKResourceInfo.h"

// Filters a copied list of TKResourceInfo down to the files not yet on disk and hands them to one
// KWMultiDownloader, which calls back here with success or failure. With no request left, the
// delegate is told of the end inside start(), before it returns, so an owner must be ready for the
// callback by then. Entries of another type are skipped silently.
TKResourceDownloader::TKResourceDownloader(KWArray* items, TKResourceDownloaderDelegate* delegate)
    : m_items(KWRef<KWArray>::adopt(new KWArray())), m_delegate(delegate) {
  if (!items) return;
  for (int i = 0; i < items->count(); ++i) m_items->addValue(items->getValueAtIndex(i));
}

TKResourceDownloader::~TKResourceDownloader() {
  freeDownloader();
}

void TKResourceDownloader::freeDownloader() {
  if (!m_downloader) return;
  m_downloader->invalidate();
  m_downloader.reset();
}

void TKResourceDownloader::invalidate() {
  freeDownloader();
  m_delegate = nullptr;
}

void TKResourceDownloader::start() {
  if (m_downloader) return;
  KWRef<KWArray> requests = KWMakeRef<KWArray>();
  for (int i = 0; i < m_items->count(); ++i) {
    auto* item = dynamic_cast<TKResourceInfo*>(m_items->getValueAtIndex(i));
    if (!item) continue;
    const std::string name = item->getResourceName();
    if (!TKResourceInfo::isSafeFileName(name)) {
      KWLog::log("\n LOG: TKResourceDownloader:: refused the file name of item %d", i);
      continue;
    }
    if (!TKResourceInfo::isSafeFolder(item->getDirectoryToSave()) ||
        !TKResourceInfo::isSafeFolder(item->getSubDirectoryPath())) {
      KWLog::log("\n LOG: TKResourceDownloader:: refused the folder of item %d", i);
      continue;
    }
    if (KWFileUtil::doFileExist(item->getDirectoryToSave() + name)) continue;
    KWRef<KWRequestDownloader> request = KWRef<KWRequestDownloader>::adopt(KWRequestDownloader::getNewInstance(
        item->getDownloadPath(), i, nullptr, item->getDirectoryToSave(), name));
    if (request) requests->addValue(request.get());
  }
  if (requests->count() == 0) {
    KWRef<TKResourceDownloader> keep = KWRef<TKResourceDownloader>::retain(this);
    if (m_delegate) m_delegate->resourceDownloadComplete(this);
    return;
  }
  m_downloader = KWRef<KWMultiDownloader>::adopt(KWMultiDownloader::getNewInstance(this, requests.get()));
  if (m_downloader) m_downloader->start();
}

void TKResourceDownloader::responseSucess(KWMultiDownloader*) {
  KWRef<TKResourceDownloader> keep = KWRef<TKResourceDownloader>::retain(this);
  if (m_delegate) m_delegate->resourceDownloadComplete(this);
}

void TKResourceDownloader::responseFailure(KWMultiDownloader* downloader, int) {
  KWRef<TKResourceDownloader> keep = KWRef<TKResourceDownloader>::retain(this);
  // Reports the batch's last failed status code, not the count in the unnamed argument; without a
  // downloader the code is 0.
  const int code = downloader ? downloader->getLastFailedStatusCode() : 0;
  if (m_delegate) m_delegate->resourceDownloadFaild(this, code);
}
