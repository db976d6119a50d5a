// The game loader: start-up progress, the store parse, the store file digests and the catalogue
// resource download. The loading scene, its dialogs and the farm are built on top of it.
#include "TKGameLoader.h"

#include "KWArray.h"
#include "KWLog.h"
#include "KWMap.h"
#include "KWMapI.h"
#include "KWRef.h"
#include "KWSharedSlot.h"
#include "KWSqliteDbManager.h"
#include "KWUtil.h"
#include "MD5.h"
#include "TKAnalyticsManager.h"
#include "TKGameConstants.h"
#include "TKVGConfigurationStore.h"
#include "TKVGOperationsStore.h"
#include "TKVGStore.h"
#include "VGCategory.h"
#include "VGConfigObject.h"
#include "VGLoadUtil.h"
#include "VGObject.h"
#include "VGResourceDownloader.h"
#include "VGStore.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"

namespace {

const char kDigestKeyPrefix[] = "user-preference-item-checkum-";

// The progress bar value of each loader state; -1 leaves the bar as it is.
const float kProgressOfState[] = {
    2,   // not started
    -1,  // social login
    5,   // configuration
    10,  // store download
    15,  // store parse
    20,  // connect
    -1,  // loaded
};

// The salted digest of the whole file; false when it cannot be read.
bool digestOfFile(const std::string& path, std::string& digest) {
  std::string bytes;
  if (!engine::FileUtils::getInstance()->getContents(path, &bytes)) {
    KWLog::log("\n LOG: TKGameLoader:: cannot read the store file %s", path.c_str());
    return false;
  }
  MD5 md5;
  digest = md5.digestString(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return true;
}

std::string digestKey(int storeId) { return kDigestKeyPrefix + KWUtil::intToString(storeId); }

// Runs fn for every store id of the configuration's store list.
template <typename Fn>
void forEachConfiguredStore(Fn fn) {
  VGConfigObject* config = VGLoadUtil::getConfigObj();
  KWMap* stores = config ? config->getStores() : nullptr;
  if (!stores) return;
  for (const auto& entry : *stores) fn(KWUtil::stringToInt(std::string(entry.first)));
}

}  // namespace

namespace {
KWSharedSlot<TKGameLoader> sShared;
}  // namespace

TKGameLoader* TKGameLoader::sharedTKGameLoader() {
  return sShared.get([] { return new TKGameLoader(); });
}

void TKGameLoader::purgeSharedInstance() { sShared.purge(); }

TKGameLoader::~TKGameLoader() { freeResourceDownloader(); }

void TKGameLoader::gameLoaderProgress(VGGameLoader*, kVGGameLoaderState state) {
  m_loaderState = state;
  if (state < 0 || state > kVGGameLoaderState_Loaded) return;
  float progress = kProgressOfState[state];
  if (progress >= 0) m_currentProgress = progress;
}

void TKGameLoader::gameLoaderFailed(VGGameLoader*, const std::string& message, int code) {
  KWLog::log("\n LOG: game loader failed");
  m_failureCode = code;
  m_failureMessage = message;
}

void TKGameLoader::gameLoaderSuccess(VGGameLoader*) { downloadResources(); }

bool TKGameLoader::startStorePopulateForStore(int storeId) {
  KWSqliteStatus status;
  KWRef<KWSqliteDbManager> db = KWRef<KWSqliteDbManager>::adopt(KWSqliteDbManager::getNewInstance(VGLoadUtil::getStorePathForId(storeId), 1, status));
  if (!db || !status.isOK()) {
    KWLog::log("\n LOG: TKGameLoader:: store %d does not open (%d)", storeId, status.code);
    return false;
  }
  const std::string sql =
      "select " + VGObject::getQueryCols() + " from stores where _id = " + KWUtil::intToString(storeId);
  switch (storeId) {
    case 1:
      db->execSelectQuery<TKVGStore>(sql, status, nullptr, nullptr);
      break;
    case 2:
      db->execSelectQuery<TKVGConfigurationStore>(sql, status, nullptr, nullptr);
      break;
    case 3:
      db->execSelectQuery<TKVGOperationsStore>(sql, status, nullptr, nullptr);
      break;
    default:
      return true;
  }
  if (!status.isOK()) KWLog::log("\n LOG: TKGameLoader:: store %d did not parse: %s", storeId, status.message.c_str());
  return status.isOK();
}

// ---- store file digests ----

void TKGameLoader::storeChecksum() {
  forEachConfiguredStore([this](int storeId) { storeChecksum(VGLoadUtil::getStorePathForId(storeId), storeId); });
}

void TKGameLoader::storeChecksum(const std::string& path, int storeId) {
  std::string digest;
  if (!digestOfFile(path, digest)) return;
  engine::UserDefault* settings = engine::UserDefault::getInstance();
  settings->setStringForKey(digestKey(storeId), digest);
}

void TKGameLoader::verifyChecksum() {
  forEachConfiguredStore([this](int storeId) { verifyChecksum(VGLoadUtil::getStorePathForId(storeId), storeId); });
}

void TKGameLoader::verifyChecksum(const std::string& path, int storeId) {
  std::string stored = engine::UserDefault::getInstance()->getStringForKey(digestKey(storeId), "");
  std::string current;
  if (!digestOfFile(path, current)) return;
  if (stored.empty()) {
    engine::UserDefault::getInstance()->setStringForKey(digestKey(storeId), current);
    return;
  }
  if (stored == current || !TKGameConstants::sharedGameConstants()->getStoreChecksumEnable()) return;
  KWLog::log("\n LOG: TKGameLoader:: store %d was changed on the device", storeId);
  TKAnalyticsManager::sharedTKAnalyticsManager()->logGameHackEvent(0);
  KWUtil::quitGame();
}

// ---- catalogue resources ----

void TKGameLoader::freeResourceDownloader() {
  if (!m_resourceDownloader) return;
  m_resourceDownloader->invalidate();
  m_resourceDownloader->release();
  m_resourceDownloader = nullptr;
}

void TKGameLoader::addResourcesToDownload(int storeId, KWArray* list) {
  VGObject* store = VGObject::getObjectForKey(KWUtil::intToString(storeId));
  if (!store) return;
  list->addValue(store);
  KWMapI* categories = static_cast<VGStore*>(store)->getCategories();
  if (!categories) return;
  for (const auto& category : *categories) {
    KWMapI* items = static_cast<VGCategory*>(category.second)->getItems();
    if (!items) continue;
    for (const auto& item : *items) {
      VGObject* object = static_cast<VGObject*>(item.second);
      KWMapI* resources = object->getResourcesMap();
      m_resourcesTotal += resources ? static_cast<float>(resources->count()) : 0;
      list->addValue(object);
    }
  }
}

void TKGameLoader::downloadResources() {
  KWRef<KWArray> list = KWMakeRef<KWArray>();
  m_resourcesTotal = 0;
  m_resourcesDone = 0;
  m_resourceBatchEnded = false;
  for (int storeId = 1; storeId <= 3; ++storeId) addResourcesToDownload(storeId, list.get());
  freeResourceDownloader();
  m_resourceDownloader = new VGResourceDownloader(list.get(), this);
  m_resourceDownloader->start();
}

void TKGameLoader::resourceDownloadSuccessForResource(VGResourceDownloader*, VGObject*, VGResourceInfo*) {
  m_resourcesDone += 1;
  if (m_resourcesTotal <= 0) return;
  float progress = m_resourcesDone / m_resourcesTotal * 80 + 20;
  if (progress >= 99 || progress > m_currentProgress + 5) m_currentProgress = progress >= 99 ? 99.99f : progress;
}

void TKGameLoader::resourceDownloadComplete(VGResourceDownloader*) { m_resourceBatchEnded = true; }

void TKGameLoader::resourceDownloadFaild(VGResourceDownloader*, int) { m_resourceBatchEnded = true; }
