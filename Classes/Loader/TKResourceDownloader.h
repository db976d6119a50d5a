// TKResourceDownloader: fetches the files of a list of TKResourceInfo that are not on the device
// yet, at most three at a time, and reports the end of the batch once to its delegate.
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/downloader/KWMultiDownloader.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/downloader/KWMultiDownloaderDelegate.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class TKResourceDownloaderDelegate;

class TKResourceDownloader : public KWObject, public KWMultiDownloaderDelegate {
 public:
  // Copies the items (TKResourceInfo; may be null) into its own list. The delegate is not
  // retained: its owner invalidates the downloader before it goes.
  TKResourceDownloader(KWArray* items, TKResourceDownloaderDelegate* delegate);
  ~TKResourceDownloader() override;

  // Requests every missing file; with none to fetch the delegate hears of the end at once. An
  // item whose name or folder could leave the folder it is saved under is refused and not fetched.
  void start();
  // Stops the batch; nothing more is reported.
  void invalidate();

  void responseSucess(KWMultiDownloader* downloader) override;
  void responseFailure(KWMultiDownloader* downloader, int count) override;
  void responseProgress(KWMultiDownloader*, int, int) override {}
  bool authSubDownload(KWMultiDownloader*, KWResponse*) override { return true; }
  bool authResponse(KWMultiDownloader*) override { return true; }

  KWArray* getItems() const { return m_items.get(); }

 private:
  void freeDownloader();

  KWRef<KWArray> m_items;
  KWRef<KWMultiDownloader> m_downloader;
  TKResourceDownloaderDelegate* m_delegate;  // owns this downloader and invalidates it before it goes
};
