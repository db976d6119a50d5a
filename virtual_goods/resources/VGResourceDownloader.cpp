// The catalogue resource batch: which files to fetch, where they go, the unpack of packs and the
// versions recorded once a file is in place.
#include "VGResourceDownloader.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/digest/KWFileDigest.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/downloader/KWMultiDownloader.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWRequestDownloader.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWResponse.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/zip/KWZipUtil.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "virtual_goods/loader/VGConfigObject.h"
#include "virtual_goods/VGLoadUtil.h"
#include "virtual_goods/loader/VGLoaderHooks.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "VGResourceDownloaderDelegate.h"
#include "virtual_goods/catalogue/VGResourceInfo.h"
#include "platform/os/os.h"

namespace {

// Fetches the outdated resource files of a list of catalogue objects as one batch, accepting each
// file on its own. start reports current resources at once and makes a request for each outdated
// one, tagged with the object's index and carrying the resource. authSubDownload uses both to
// check, unpack and record the file. Paths not yet accepted sit in m_unfinished, and both batch
// endings delete what is left there. The tags are positions in m_objects, so its order must not
// change while a batch runs.
const char kAssetsCopiedForVersion[] = "AssestsCopiedForVersion";

// Where one resource comes from and where it is saved. The folder ends in a slash, so folder and
// file name join directly into a path.
struct Target {
  std::string folder;
  std::string fileName;
  std::string url;

  // What stays on the device for the download until it is accepted.
  std::string leftover(bool zip) const { return zip ? folder : folder + fileName; }
};

// A pack with id 12 and version 3 is saved as 12_3.zip in its own subfolder 12/, which can then be
// removed whole. Other files share the object's folder under the name getResourceCheckPath gives.
// Without a configuration the URL has no base.
Target targetOf(VGObject* object, VGResourceInfo* resource) {
  Target target;
  const std::string saveFolder = VGLoadUtil::getResourceSavePath(object) + "/";
  if (resource->getExtension() == VGResourceDownloader::kExtensionZip) {
    target.folder = saveFolder + KWUtil::intToString(resource->getID()) + "/";
    target.fileName =
        KWUtil::intToString(resource->getID()) + "_" + KWUtil::intToString(resource->getVersion()) + ".zip";
  } else {
    target.folder = saveFolder;
    target.fileName = object->getResourceCheckPath(resource->getID());
  }
  VGConfigObject* config = VGLoadUtil::getConfigObj();
  std::string base = config ? config->getResourcesUrl() : std::string();
  target.url = base + object->getPath() + "/" + target.fileName;
  return target;
}

}  // namespace

// Copies the entries into an own array, so later changes to the caller's list cannot shift the
// indexes used as tags. A null list leaves it empty, and start then reports completion at once.
VGResourceDownloader::VGResourceDownloader(KWArray* objects, VGResourceDownloaderDelegate* delegate)
    : m_objects(new KWArray()), m_delegate(delegate) {
  if (!objects) return;
  for (int i = 0; i < objects->count(); ++i) m_objects->addValue(objects->getValueAtIndex(i));
}

VGResourceDownloader::VGResourceDownloader(VGObject* object, VGResourceDownloaderDelegate* delegate)
    : m_objects(new KWArray()), m_delegate(delegate) {
  if (object) m_objects->addValue(object);
}

// The downloader goes before the array because authSubDownload reads m_objects.
VGResourceDownloader::~VGResourceDownloader() {
  freeDownloader();
  m_objects->release();
}

void VGResourceDownloader::freeDownloader() {
  if (!m_downloader) return;
  m_downloader->invalidate();
  m_downloader->release();
  m_downloader = nullptr;
}

void VGResourceDownloader::start() {
  // A downloader from an earlier start is run again with its old requests; only the clock is taken
  // anew.
  if (m_downloader) {
    m_startClock = TKAnalyticsManager::downloadClock();
    m_downloader->start();
    return;
  }
  KWRef<KWArray> requests = KWMakeRef<KWArray>();
  for (int index = 0; index < m_objects->count(); ++index) {
    VGObject* object = static_cast<VGObject*>(m_objects->getValueAtIndex(index));
    KWMapI* resources = object->getResourcesMap();
    if (!resources) continue;
    for (const auto& entry : *resources) {
      VGResourceInfo* resource = static_cast<VGResourceInfo*>(entry.second);
      Target target = targetOf(object, resource);
      // Resources that are current are reported from inside this loop, so the delegate can hear
      // successes before any download begins.
      if (!VGLoadUtil::shouldUpdateResource(object, resource->getID(), target.fileName)) {
        if (m_delegate) m_delegate->resourceDownloadSuccessForResource(this, object, resource);
        continue;
      }
      const bool zip = resource->getExtension() == kExtensionZip;
      if (zip) {
        // The pack's folder is removed and made anew, so files that the new pack no longer holds
        // do not remain beside its own.
        KWFileUtil::deleteFileAtPath(target.folder);
        KWFileUtil::createDirectoryStructure(target.folder);
      }
      m_unfinished.insert(target.leftover(zip));
      KWRef<KWRequestDownloader> request = KWRef<KWRequestDownloader>::adopt(
          KWRequestDownloader::getNewInstance(target.url, index, nullptr, target.folder, target.fileName));
      if (!request) continue;
      // Lets authSubDownload reach the resource from the request, as the tag names only the
      // object.
      request->setCustomObj(resource);
      requests->addValue(request.get());
    }
  }

  KWUserDefaults* defaults = KWUserDefaults::sharedInstance();
  const float bundled = KWUtil::getBundledVersion();
  // Written only when the bundled version is higher than the stored one, with 0 standing in when
  // nothing is stored.
  if (defaults->getFloatForKey(kAssetsCopiedForVersion, 0) < bundled) {
    defaults->setKeyValue(kAssetsCopiedForVersion, bundled);
    defaults->persist();
  }

  // With nothing to fetch, completion is reported from within start, without a progress call or an
  // analytics record.
  if (requests->count() == 0) {
    if (m_delegate) m_delegate->resourceDownloadComplete(this);
    return;
  }
  m_downloader = KWMultiDownloader::getNewInstance(this, requests.get());
  m_startClock = TKAnalyticsManager::downloadClock();
  if (m_downloader) m_downloader->start();
}

bool VGResourceDownloader::authSubDownload(KWMultiDownloader*, KWResponse* response) {
  KWRequest* request = response ? response->getRequest() : nullptr;
  if (!request || request->getRequestType() != kKWRequestTypeDownload) return false;
  const int index = request->getTag();
  // The tag is used as an array position, so with three objects only 0 to 2 are accepted.
  if (index < 0 || index >= m_objects->count()) return false;
  VGObject* object = static_cast<VGObject*>(m_objects->getValueAtIndex(index));
  VGResourceInfo* resource = static_cast<VGResourceInfo*>(request->getCustomObj());
  if (!resource) return false;

  KWRequestDownloader* download = static_cast<KWRequestDownloader*>(request);
  const bool zip = resource->getExtension() == kExtensionZip;
  // The check reads the archive from disk and unpacks it, so the zip can be deleted only
  // afterwards. It goes whether or not it was accepted, since only its contents are needed.
  const std::string refusal = refusalOf(download, resource);
  if (zip) KWFileUtil::deleteFileAtPath(download->getFullPath());
  if (!refusal.empty()) {
    KWLog::log("\n LOG: VGResourceDownloader:: %s of %s refused: %s", download->getFileName().c_str(),
               object->getKey().c_str(), refusal.c_str());
    // A refused pack loses its whole folder, as a failed unpack may have left some files behind; a
    // plain file is deleted alone.
    KWFileUtil::deleteFileAtPath(zip ? download->getDirectoryPath() : download->getFullPath());
    VGLoadUtil::forgetResourcePaths();
    return false;
  }
  // The path must be the same text that start inserted through leftover. If the two differed, the
  // erase would miss and removeUnfinished would delete a file already accepted.
  m_unfinished.erase(zip ? download->getDirectoryPath() : download->getFullPath());
  VGLoadUtil::updateResourceVersion(object, resource->getID());
  if (m_delegate) m_delegate->resourceDownloadSuccessForResource(this, object, resource);
  return true;
}

// Returns the reason as text, empty meaning accepted, and unpacks a pack as part of the check. The
// order matters: the digest is compared before the archive is opened, and the entries are examined
// before anything is written. A resource without a digest skips the first step.
std::string VGResourceDownloader::refusalOf(KWRequestDownloader* download, VGResourceInfo* resource) {
  const std::string& digest = resource->getDigest();
  if (!digest.empty() && !KWFileDigest::matches(download->getFullPath(), digest))
    return "its digest differs from the catalogue's";
  if (resource->getExtension() != kExtensionZip) return std::string();
  std::string unsafe;
  if (KWZipUtil::findUnsafeEntry(download->getFullPath(), &unsafe)) return "it holds the unsafe entry " + unsafe;
  if (!KWZipUtil::unzipFileAtPath(download->getFullPath(), download->getDirectoryPath(), true))
    return "it did not unpack";
  return std::string();
}

// Accepted paths have been erased by now, so only refused or incomplete downloads are deleted.
void VGResourceDownloader::removeUnfinished() {
  for (const std::string& path : m_unfinished) KWFileUtil::deleteFileAtPath(path);
  m_unfinished.clear();
}

void VGResourceDownloader::responseProgress(KWMultiDownloader*, int total, int done) {
  if (!m_delegate || total <= 0) return;
  // The product is formed as a double because done times 100 could overflow an int. The cast cuts
  // the fraction off: 2 of 3 gives 66.
  m_delegate->resourceDownloadProgress(static_cast<int>(static_cast<double>(done) * 100.0 / total));
}

void VGResourceDownloader::logStep(bool success) {
  TKAnalyticsManager::sharedTKAnalyticsManager()->logGameDownloadProgress(
      "RESOURCE_DOWNLOAD", VGLoaderHooks::progress(), m_startClock,
      TKAnalyticsManager::downloadClock(), success);
}

// Leftovers are deleted before the delegate is told, so it does not find partial files on
// completion.
void VGResourceDownloader::responseSucess(KWMultiDownloader*) {
  removeUnfinished();
  logStep(true);
  if (m_delegate) m_delegate->resourceDownloadComplete(this);
}

// Only unaccepted paths are cleaned up; resources accepted earlier in the batch keep their files
// and versions. The delegate gets status code 0 when no downloader was passed.
void VGResourceDownloader::responseFailure(KWMultiDownloader* downloader, int) {
  removeUnfinished();
  logStep(false);
  if (m_delegate) m_delegate->resourceDownloadFaild(this, downloader ? downloader->getLastFailedStatusCode() : 0);
}
