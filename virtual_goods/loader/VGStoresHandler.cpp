// The store download batch and the unpack of each archive. A version is recorded only after its
// archive unpacked, so an interrupted batch leaves the failed stores to be fetched again.
#include "VGStoresHandler.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/downloader/KWMultiDownloader.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWRequestDownloader.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWResponse.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/zip/KWZipUtil.h"
#include "services/social/SLCUser.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "VGConfigObject.h"
#include "virtual_goods/VGLoadUtil.h"
#include "VGLoaderHooks.h"
#include "VGStoresHandlerDelegate.h"
#include "virtual_goods/VGUtil.h"
#include "platform/os/os.h"

// Compares the version of each configured store with the one in the user defaults and downloads
// the outdated archives as one batch. start builds the requests with the store id as tag;
// authSubDownload reads that tag back, unpacks the archive and records the version; responseSucess
// or responseFailure closes the batch. The delegate pointer doubles as the on switch: once
// invalidate clears it, start does nothing and no result is reported. The digest hooks run only
// after the delegate has heard of success.
VGStoresHandler::VGStoresHandler(VGStoresHandlerDelegate* delegate) : m_delegate(delegate) {}

VGStoresHandler::~VGStoresHandler() { freeDownloader(); }

std::string VGStoresHandler::getDefaultKeyForStoreId(const std::string& storeId) {
  return "store_user_def_prefix" + storeId;
}

// Gives up this object's reference and nulls the pointer, so a second call, such as the
// destructor's after invalidate, does nothing.
void VGStoresHandler::freeDownloader() {
  if (!m_downloader) return;
  m_downloader->invalidate();
  m_downloader->release();
  m_downloader = nullptr;
}

void VGStoresHandler::invalidate() {
  if (!m_delegate) return;
  freeDownloader();
  m_delegate = nullptr;
}

void VGStoresHandler::start() {
  if (!m_delegate) return;
  // A running batch is left alone, while a finished or failed one is thrown away below, so start
  // can be called again to retry.
  if (m_downloader && m_downloader->getHandlerState() == KWMultiDownloader::kStateRunning) return;
  freeDownloader();

  VGConfigObject* config = VGLoadUtil::getConfigObj();
  KWMap* stores = config ? config->getStores() : nullptr;
  // A missing configuration and an empty store list end alike: error code 1 and a failure call,
  // with no batch made.
  if (!stores || stores->count() == 0) {
    m_errorCode = kErrorNoStores;
    m_delegate->storeHandlerFailed(this);
    return;
  }
  m_errorCode = 0;

  KWUserDefaults* defaults = KWUserDefaults::sharedInstance();
  KWRef<KWArray> requests = KWMakeRef<KWArray>();
  for (const auto& entry : *stores) {
    const std::string key(entry.first);
    const int storeId = KWUtil::stringToInt(key);
    const int version = config->getVersionForStoreId(key);
    const int stored = defaults->getIntForKey(getDefaultKeyForStoreId(key), 0);
    // Both conditions must hold to skip a store: with 7 recorded and 7 configured it is still
    // fetched if its database file is gone. A store with no record reads as 0.
    if (stored == version && KWFileUtil::doFileExist(VGLoadUtil::getStorePathForId(storeId))) continue;

    const std::string archive = VGLoadUtil::getStoreFileName(storeId, version) + ".zip";
    KWRef<KWRequestDownloader> request = KWRef<KWRequestDownloader>::adopt(KWRequestDownloader::getNewInstance(
        config->getStoresUrl() + archive, storeId, nullptr, VGUtil::getStoresPath(), archive));
    if (request) requests->addValue(request.get());
  }

  if (requests->count() == 0) {
    // The delegate may drop the last outside reference to this object during the call; keep holds
    // it alive until the method returns.
    KWRef<VGStoresHandler> keep = KWRef<VGStoresHandler>::retain(this);
    m_delegate->storeHandlerSuccess(this);
    // After the parse: every store database against its stored digest.
    VGLoaderHooks::run(VGLoaderHooks::shared().verifyStoreDigests);
    return;
  }
  m_downloader = KWMultiDownloader::getNewInstance(this, requests.get());
  m_startClock = TKAnalyticsManager::downloadClock();
  if (m_downloader) m_downloader->start();
}

bool VGStoresHandler::authSubDownload(KWMultiDownloader*, KWResponse* response) {
  KWRequest* request = response ? response->getRequest() : nullptr;
  if (!request || request->getRequestType() != kKWRequestTypeDownload) return false;
  const int storeId = request->getTag();
  const std::string archive = static_cast<KWRequestDownloader*>(request)->getFullPath();
  if (!KWZipUtil::unzipFileAtPath(archive, VGUtil::getStoresPath(), true)) {
    KWLog::log("\n LOG: VGStoresHandler:: the archive of store %d did not unpack", storeId);
    // The retry fetches it again; one left here under an older version would stay for good.
    KWFileUtil::deleteFileAtPath(archive);
    return false;
  }

  const std::string key = getDefaultKeyForStoreId(KWUtil::intToString(storeId));
  KWUserDefaults* defaults = KWUserDefaults::sharedInstance();
  VGConfigObject* config = VGLoadUtil::getConfigObj();
  defaults->setKeyValue(key, config ? config->getVersionForStoreId(storeId) : 0);
  defaults->persist();
  KWFileUtil::deleteFileAtPath(archive);

  // These users fetch their stores again at every start.
  SLCUser* user = VGLoadUtil::getSocialUser();
  const int userType = user ? user->getUserType() : 0;
  if (userType == 1 || userType == 2) {
    defaults->setKeyValue(key, 0);
    defaults->persist();
  }
  return true;
}

// Reports the span from m_startClock, taken when start made the batch, up to now.
void VGStoresHandler::logStep(bool success) {
  TKAnalyticsManager::sharedTKAnalyticsManager()->logGameDownloadProgress(
      "STORE_DOWNLOAD", VGLoaderHooks::progress(), m_startClock, TKAnalyticsManager::downloadClock(),
      success);
}

void VGStoresHandler::responseSucess(KWMultiDownloader*) {
  logStep(true);
  KWRef<VGStoresHandler> keep = KWRef<VGStoresHandler>::retain(this);
  if (m_delegate) m_delegate->storeHandlerSuccess(this);
  // After the parse: the digests of the databases now on the device.
  VGLoaderHooks::run(VGLoaderHooks::shared().storeStoreDigests);
}

// Stores unpacked before the failure keep what authSubDownload recorded for them; the failure
// undoes nothing.
void VGStoresHandler::responseFailure(KWMultiDownloader*, int) {
  logStep(false);
  KWRef<VGStoresHandler> keep = KWRef<VGStoresHandler>::retain(this);
  if (m_delegate) m_delegate->storeHandlerFailed(this);
}
