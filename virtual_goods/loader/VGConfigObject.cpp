// Reading the configuration reply; stores the game does not use are left out.
#include "VGConfigObject.h"

#include <cstdint>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "VGGameLoader.h"

namespace {

// Gives null for a null map, a missing key or a value of another class, so callers need a single
// check before using the result.
KWMap* mapValue(KWMap* map, const char* key) {
  KWObject* value = map ? map->getValueForKey(key) : nullptr;
  return value && value->getCID() == kKWClassIdMap ? static_cast<KWMap*>(value) : nullptr;
}

}  // namespace

VGConfigObject::~VGConfigObject() { setStores(nullptr); }

int32_t VGConfigObject::secondsOf(double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

void VGConfigObject::setStores(KWMap* stores) {
  // Retaining before releasing keeps the map alive when the one already held is passed in again.
  if (stores) stores->retain();
  if (m_stores) m_stores->release();
  m_stores = stores;
}

void VGConfigObject::populate(KWMap* reply) {
  if (!reply) return;
  // An empty map stands in for a missing section, so each getter below falls back to its default
  // without a null check of its own.
  KWRef<KWMap> none = KWMakeRef<KWMap>();
  KWMap* global = mapValue(reply, "GlobalConfig");
  KWMap* game = mapValue(reply, "GameConfig");
  if (!global) global = none.get();
  if (!game) game = none.get();

  m_time = secondsOf(game->getDoubleValueForKey("time", 0));
  m_appVersion = global->getFloatValueForKey("version", 1.0f);
  m_forceUpdate = global->getBoolValueForKey("forceupdate", false);
  m_gameUrl = global->getStringValueForKey("gameurl", "");
  m_versionUpdateText = global->getStringValueForKey("versionupdatetext", "");
  m_closeGame = global->getBoolValueForKey("close_game", false);
  m_gameCloseText = global->getStringValueForKey("game_close_msg", "");
  m_storagePath = game->getStringValueForKey("storage_path", "");
  // The default -1 is what VGConfigHandler::judge takes as no forced version.
  m_lastForceUpdateVersion = global->getFloatValueForKey("last_forceupdate_version", -1.0f);

  // A copy, so the reply itself is left as it came.
  KWRef<KWMap> stores = KWMakeRef<KWMap>();
  if (KWMap* listed = mapValue(game, "Stores")) {
    VGGameLoader* loader = VGGameLoader::sharedInstance();
    // The id is turned into a number only for the loader's check; the entry keeps its text key,
    // which storeEntry looks up later.
    for (const auto& entry : *listed)
      if (loader->isStoreLiable(KWUtil::stringToInt(std::string(entry.first))))
        stores->setKeyValue(entry.first, entry.second);
  }
  // The local reference ends with this method, so setStores takes its own. A reply without
  // "Stores" replaces earlier entries with an empty map.
  setStores(stores.get());

  if (reply->getValueForKey("CustomConfig")) populateCustomObj(reply);
  // Without a storage path the object does not count as loaded, and the next
  // VGConfigHandler::start requests again instead of judging these values.
  m_loaded = !m_storagePath.empty();
}

KWMap* VGConfigObject::storeEntry(const std::string& storeId) const {
  if (!m_stores || m_stores->count() == 0) return nullptr;
  return mapValue(m_stores, storeId.c_str());
}

// The result 0 covers both an unknown store and an entry without a version.
int VGConfigObject::getVersionForStoreId(const std::string& storeId) const {
  KWMap* entry = storeEntry(storeId);
  return entry ? entry->getIntValueForKey("version", 0) : 0;
}

// The keys are text, so store 7 is looked up as "7".
int VGConfigObject::getVersionForStoreId(int storeId) const { return getVersionForStoreId(KWUtil::intToString(storeId)); }

std::string VGConfigObject::getFileNameForStoreId(const std::string& storeId) const {
  KWMap* entry = storeEntry(storeId);
  return entry ? entry->getStringValueForKey("file", "") : std::string();
}

std::string VGConfigObject::getFileNameForStoreId(int storeId) const {
  return getFileNameForStoreId(KWUtil::intToString(storeId));
}

void VGConfigObject::freeMe() {
  m_time = 0;
  m_storagePath.clear();
  // Clearing this flag is what makes VGConfigHandler::start send a new request.
  m_loaded = false;
  m_gameUrl.clear();
  m_appVersion = 0;
  m_closeGame = false;
  m_gameCloseText.clear();
  m_forceUpdate = false;
  m_versionUpdateText.clear();
  setStores(nullptr);
}
