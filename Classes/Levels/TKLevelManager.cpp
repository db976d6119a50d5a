// TKLevelManager: reading the level table into its two caches, and the answers built on them.
#include "TKLevelManager.h"

#include <algorithm>
#include <cctype>

#include "Classes/Animals/TKAnimalManager.h"
#include "Classes/Catalogue/FarmObjects/TKVGProduct.h"
#include "Classes/Common/TKItemKeys.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "TKLevelController.h"
#include "TKLevelUpCellInfo.h"
#include "virtual_goods/VGLoadUtil.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGProduct.h"

namespace {

TKLevelManager* s_instance = nullptr;

constexpr const char* kTableFile = "level.json";
// Passed as the default of a lookup so that an absent key can be told from a stored 0. A stored
// count of exactly -1000 is therefore treated as absent.
constexpr int32_t kMissingCount = -1000;
constexpr int kFolderResourceType = 2;

// The lists in the order the level-up entries take them; a later list's entry wins.
const char* const kEntryListOrder[] = {TKLevelManager::kStoreItems,   TKLevelManager::kSiloItems,
                                       TKLevelManager::kObstacles,    TKLevelManager::kMakerOutputs,
                                       TKLevelManager::kAnimalFeed,   TKLevelManager::kTreeOutputs};

std::string levelKey(int level) { return std::to_string(level); }

KWMap* asMap(KWObject* value) {
  return value && value->getCID() == kKWClassIdMap ? static_cast<KWMap*>(value) : nullptr;
}

// Relies on the class ids from bool to long long forming one unbroken range of number classes; a
// bool therefore counts as a number.
bool isNumber(const KWObject* value) {
  const int16_t cid = value ? value->getCID() : -1;
  return cid >= kKWClassIdBool && cid <= kKWClassIdLongLong;
}

// A number of the row or of a list; anything else is left out with a log line.
bool readableNumber(const KWObject* value, const std::string& key, int level) {
  if (isNumber(value)) return true;
  KWLog::log("\n LOG: TKLevelManager:: level %d: \"%s\" is not a number, left out", level, key.c_str());
  return false;
}

// The catalogue product of the key when it exists for this app version.
bool isForThisVersion(const std::string& itemKey) {
  auto* product = dynamic_cast<VGProduct*>(VGObject::getObjectForKey(itemKey));
  return product &&
         TKUtil::doVersionExistsBetween(KWUtil::getBundledVersion(), product->getMinVersion(), product->getMaxVersion());
}

}  // namespace

TKLevelManager* TKLevelManager::sharedTKLevelManager() {
  if (s_instance) return s_instance;
  // Assigned before the table is read, so a call back into this function during the read would get
  // this instance rather than start a second one.
  s_instance = new TKLevelManager();
  TKUser* user = TKGameState::sharedGameState()->getUser();
  s_instance->updateJsonFromServerFromLevel(user ? user->getLevel() : 1);
  return s_instance;
}

// If someone else still retains the object it outlives this call, but the pointer is cleared all
// the same; the next sharedTKLevelManager() builds a new instance with fresh caches.
void TKLevelManager::purgeSharedInstance() {
  if (s_instance) s_instance->release();
  s_instance = nullptr;
}

TKLevelManager::TKLevelManager()
    : TKWallPoster("TKLevelManager"), m_levelRows(KWMakeRef<KWMap>()), m_unlockRows(KWMakeRef<KWMap>()) {}

TKLevelManager::~TKLevelManager() {
  // The check matters when a purged instance dies late: by then s_instance may point at its
  // successor, which must not be cleared.
  if (s_instance == this) s_instance = nullptr;
}

// ---- filling the caches ----

void TKLevelManager::updateJsonFromServerFromLevel(int level) {
  VGObject* table = VGObject::getObjectForKey(TKItemKey::kLevelTable);
  if (!table) return;  // no folder to read from
  const std::string path = TKUtil::getResourceFolderPath(table, kFolderResourceType) + kTableFile;
  populateLevelUpInfo(KWFileUtil::getStringFromFile(path), level);
}

void TKLevelManager::populateLevelUpInfo(const std::string& jsonText, int level) {
  KWRef<KWMap> table = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(jsonText));
  if (!table) return;
  // Index i stands for level - 1 + i: for level 5 the rows are 4, 5 and 6. The pointers are lent
  // by table and good only while it lives; the caches get newly built maps and numbers instead.
  KWMap* rows[3] = {};
  for (int i = 0; i < 3; ++i) {
    KWObject* value = table->getValueForKey(levelKey(level - 1 + i));
    rows[i] = asMap(value);
    if (value && !rows[i]) KWLog::log("\n LOG: TKLevelManager:: row %d is not an object, left out", level - 1 + i);
  }
  for (int i = 0; i < 3; ++i) {
    if (rows[i]) updateAllUnlockItemsMapForLevel(rows[i], level - 1 + i);
  }
  // An unlock row is a difference, so it needs the row before it. For level 5 this makes row 5
  // from 5 against 4 and row 6 from 6 against 5; level 4 gets none from this read because row 3 is
  // not looked up.
  if (rows[0] && rows[1]) updateUnlockItemsMapForLevel(rows[1], rows[0], level);
  if (rows[1] && rows[2]) updateUnlockItemsMapForLevel(rows[2], rows[1], level + 1);
}

// Puts the row's own numbers and the items of its lists side by side in one map: {"xps": 100,
// "storeItems": {"a": 2}} becomes {"xps": 100, "a": 2}. The list names are lost, so lookups in
// this cache cannot tell the lists apart.
void TKLevelManager::updateAllUnlockItemsMapForLevel(KWMap* row, int level) {
  if (!row || cachedRow(m_levelRows, level)) return;
  KWRef<KWMap> flat = KWMakeRef<KWMap>();
  // Keys in ascending byte order, so of two lists naming one item the later list's count stays.
  for (const KWMap::Entry& entry : *row) {
    if (!isValidKeyForUnlockItems(entry.first.str())) {
      if (readableNumber(entry.second, entry.first.str(), level))
        flat->setKeyValue(entry.first, KWMakeRef<KWInt>(row->getIntValueForKey(entry.first, 0)).get());
      continue;
    }
    KWMap* list = asMap(entry.second);
    if (!list) {
      KWLog::log("\n LOG: TKLevelManager:: level %d: list \"%s\" is not an object", level, entry.first.c_str());
      continue;
    }
    for (const KWMap::Entry& item : *list) {
      if (item.first.empty() || !readableNumber(item.second, item.first.str(), level)) continue;
      const int32_t count = list->getIntValueForKey(item.first, kMissingCount);
      if (count != kMissingCount) flat->setKeyValue(item.first, KWMakeRef<KWInt>(count).get());
    }
  }
  // An empty result is not stored, so the level still counts as not cached and isLevelExist()
  // stays false for it.
  if (flat->count() > 0) m_levelRows->setKeyValue(levelKey(level), flat.get());
}

// Keeps the lists apart, unlike the flattened row: numbers are copied under their keys, and each
// non-empty list becomes a map from item to increment text. A level already cached is not computed
// again, even when the new rows differ.
void TKLevelManager::updateUnlockItemsMapForLevel(KWMap* row, KWMap* previousRow, int level) {
  if (!row || !previousRow || row->count() == 0 || previousRow->count() == 0) return;
  if (cachedRow(m_unlockRows, level)) return;
  KWRef<KWMap> unlock = KWMakeRef<KWMap>();
  for (const KWMap::Entry& entry : *row) {
    if (!isValidKeyForUnlockItems(entry.first.str())) {
      if (isNumber(entry.second))
        unlock->setKeyValue(entry.first, KWMakeRef<KWInt>(row->getIntValueForKey(entry.first, 0)).get());
      continue;
    }
    KWMap* list = asMap(entry.second);
    if (!list || list->count() == 0) continue;
    KWObject* before = previousRow->getValueForKey(entry.first);
    // The previous row may lack the list or hold something else under its name; both pass false,
    // and incrementsOf() then takes the full counts without the "N" mark.
    unlock->setKeyValue(entry.first, incrementsOf(list, asMap(before), asMap(before) != nullptr).get());
  }
  m_unlockRows->setKeyValue(levelKey(level), unlock.get());
}

KWRef<KWMap> TKLevelManager::incrementsOf(KWMap* list, KWMap* previousList, bool previousHasList) const {
  KWRef<KWMap> increments = KWMakeRef<KWMap>();
  for (const KWMap::Entry& item : *list) {
    if (item.first.empty() || !isNumber(item.second) || !isForThisVersion(item.first.str())) continue;
    const int32_t count = list->getIntValueForKey(item.first, kMissingCount);
    int64_t increment = count;
    bool isNew = false;
    if (previousHasList) {
      const int32_t before = previousList->getIntValueForKey(item.first, kMissingCount);
      isNew = before <= 0;
      if (!isNew) increment = static_cast<int64_t>(count) - before;
    }
    if (increment <= 0) continue;
    const std::string text = (isNew ? "N" : "") + std::to_string(increment);
    increments->setKeyValue(item.first, KWMakeRef<KWString>(text).get());
  }
  return increments;
}

bool TKLevelManager::isValidKeyForUnlockItems(const std::string& key) {
  // Uses the same array as getUnlockedDtoItemsForLevelR(), so a list name added there is
  // recognised in both caches and taken into the entries.
  for (const char* name : kEntryListOrder) {
    if (key == name) return true;
  }
  return false;
}

// ---- per-level values ----

KWMap* TKLevelManager::cachedRow(const KWRef<KWMap>& cache, int level) const {
  return asMap(cache->getValueForKey(levelKey(level)));
}

KWMap* TKLevelManager::getLevelUpInfoForLevel(int level) {
  if (KWMap* row = cachedRow(m_levelRows, level)) return row;
  TKUser* user = TKGameState::sharedGameState()->getUser();
  // The reload only adds levels that are not cached yet. With the player at level 5 it can supply
  // 4, 5 and 6; a request for level 9 still ends in null unless that row was kept earlier.
  updateJsonFromServerFromLevel(user ? user->getLevel() : 1);
  return cachedRow(m_levelRows, level);
}

int32_t TKLevelManager::rowValue(int level, const char* key) {
  KWMap* row = getLevelUpInfoForLevel(level);
  const int32_t value = row ? row->getIntValueForKey(key, 0) : 0;
  return value == -1 ? 0 : value;
}

int32_t TKLevelManager::getRequiredXpsForLevel(int level) { return rowValue(level, "xps"); }
int32_t TKLevelManager::getOrdersCountForLevel(int level) { return rowValue(level, "orders"); }
int32_t TKLevelManager::getOrderDeleteTimeForLevel(int level) { return rowValue(level, "Delete_Order_Time"); }
int32_t TKLevelManager::getOrderSpeedupCostForLevel(int level) { return rowValue(level, "Speedup_cost"); }

int32_t TKLevelManager::getRewardCoinsForLevel(int level) {
  const int32_t coins = rowValue(level, "coins");
  if (coins <= 0) return 0;
  // The cap only lowers: a row value of 50 with a range value of 30 pays 30, and one of 20 pays
  // 20.
  return std::min(coins, TKGameConstants::sharedGameConstants()->getCoinsValueForLevel(level));
}

int32_t TKLevelManager::getRewardBucksForLevel(int level) {
  const int32_t gems = rowValue(level, "bucks");
  if (gems <= 0) return 0;
  return std::min(gems, TKGameConstants::sharedGameConstants()->getGemsValueForLevel(level));
}

bool TKLevelManager::isLevelExist(int level) { return getLevelUpInfoForLevel(level) != nullptr; }

// ---- the shop's answers ----

KWMap* TKLevelManager::getStoreItemsInfoForLevel(int level, const std::string& listName) const {
  KWMap* unlock = cachedRow(m_unlockRows, level);
  return unlock ? asMap(unlock->getValueForKey(listName)) : nullptr;
}

int TKLevelManager::getStoreItemCountForItemAndLevel(const std::string& key, int level, const std::string&) const {
  KWMap* row = cachedRow(m_levelRows, level);
  if (!row) return 0;
  // Presence is tested first so that a listed item with a stored 0 returns 0 while an unlisted one
  // returns -1.
  return row->getValueForKey(key) ? row->getIntValueForKey(key, 0) : -1;
}

bool TKLevelManager::isItemNewForLevel(const std::string& key, int level, int fromLevel) const {
  KWMap* now = cachedRow(m_levelRows, level);
  if (!now || now->count() == 0) return false;
  // Compared with itself a row could never show a new item, as one count cannot be both at least 1
  // and at most 0. With level and fromLevel both 6, rows 6 and 5 are compared.
  if (fromLevel == level) fromLevel = level - 1;
  KWMap* before = cachedRow(m_levelRows, fromLevel);
  if (!before || before->count() == 0) return false;
  return now->getIntValueForKey(key, kMissingCount) >= 1 && before->getIntValueForKey(key, kMissingCount) <= 0;
}

int TKLevelManager::getStoreItemUsedCountForItemAndLevel(const std::string& key, int objectType) const {
  TKGameState* state = TKGameState::sharedGameState();
  TKFarmManager* farms = state->getFarmManager();
  // The farm may be missing, and then patches, makers, pens and trees count as 0. Animals and
  // stored items are counted without it.
  TKFarm* farm = farms ? farms->getCurrentFarm() : nullptr;
  switch (objectType) {
    case kObjectTypeCrop:
      return farm ? farm->getPatchesCount() : 0;
    case kObjectTypeMaker:
    case kObjectTypeHabitat:
    case kObjectTypeTree:
      return farm ? farm->getStoreItemCount(key, static_cast<tk_kObjectType>(objectType)) : 0;
    case kObjectTypeAnimal: {
      TKAnimalManager* animals = state->getAnimalManager();
      return animals ? animals->getAnimalsCountByKey(key) : 0;
    }
    case kObjectTypeBarn:
      return TKCentralStorageWrapper::sharedStorageWrapper()->getCountForKey(key);
    default:
      return 0;
  }
}

// ---- level-up entries ----

int TKLevelManager::countOfIncrement(const std::string& text, bool* isNew) {
  const std::string::size_type mark = text.find('N');
  if (isNew) *isNew = mark != std::string::npos;
  const std::string digits = mark == std::string::npos ? text : text.substr(mark + 1);
  return KWUtil::stringToInt(digits);
}

TKLevelUpCellInfo* TKLevelManager::getInfoObjFromCountMap(const std::string& countText,
                                                          const std::string& itemKey) const {
  if (countText.empty() || itemKey.empty()) return nullptr;
  VGObject* object = VGObject::getObjectForKey(itemKey);
  if (!object) return nullptr;
  bool isNew = false;
  const int count = countOfIncrement(countText, &isNew);
  return new TKLevelUpCellInfo(count, object->getName(),
                               VGLoadUtil::getResourcePath(object, object->getResourceCheckPath(1)), isNew, itemKey);
}

KWMap* TKLevelManager::getUnlockedDtoItemsForLevelR(int level) const {
  if (m_unlockRows->count() == 0) return nullptr;
  // From here the result is a map even when the level itself has no unlock row, so callers can get
  // an empty map as well as null.
  KWMap* entries = new KWMap();
  for (const char* listName : kEntryListOrder) {
    KWMap* list = getStoreItemsInfoForLevel(level, listName);
    if (!list) continue;
    for (const KWMap::Entry& item : *list) {
      if (item.first.empty()) continue;
      KWRef<TKLevelUpCellInfo> info = KWRef<TKLevelUpCellInfo>::adopt(
          getInfoObjFromCountMap(list->getStringValueForKey(item.first, ""), item.first.str()));
      if (info) entries->setKeyValue(item.first, info.get());
    }
  }
  return entries;
}

// Adds to the counts rather than setting them, so a second call for the same level counts its
// items twice. Raised items count like new ones, since isNew is not consulted. An "N3" for a tree
// adds 3 under the item key and 3 under "tree".
void TKLevelManager::updateBubbleCountOnShopForLevel(int level) {
  KWMap* increments = getStoreItemsInfoForLevel(level, kStoreItems);
  if (!increments) return;
  KWMap* counts = TKLevelController::sharedTKLevelController()->getNewItemCounts();
  auto add = [counts](const std::string& key, int count) {
    counts->setKeyValue(key, KWMakeRef<KWInt>(counts->getIntValueForKey(key, 0) + count).get());
  };
  for (const KWMap::Entry& item : *increments) {
    if (item.first.empty()) continue;
    KWRef<TKLevelUpCellInfo> info = KWRef<TKLevelUpCellInfo>::adopt(
        getInfoObjFromCountMap(increments->getStringValueForKey(item.first, ""), item.first.str()));
    if (!info || info->getCount() <= 0) continue;
    add(item.first.str(), info->getCount());
    auto* product = dynamic_cast<TKVGProduct*>(VGObject::getObjectForKey(item.first.str()));
    // An item that is not a TKVGProduct, or whose type belongs to no tab, raises only its own
    // count.
    const std::string tab = product ? TKLevelController::getStringKeyForType(product->getType()) : "";
    if (!tab.empty()) add(tab, info->getCount());
  }
}

// ---- wall post ----

void TKLevelManager::postMessageOnFacebookWall() {
  KWLocaleManager* locale = KWLocaleManager::sharedInstance();
  // The level is read when the post is made, so the player's new level must be stored before this
  // call for the text to name it.
  TKUser* user = TKGameState::sharedGameState()->getUser();
  const std::string icon = TKGameConstants::sharedGameConstants()->getFacebookIconsUrl() + "levelUp.png";
  const std::string title = locale->getValueForKey("LEVEL_UP_UI_TITLE");
  // Localised texts are filled, never used as formats.
  const std::string message = KWLocaleManager::formatText(locale->getValueForKey("LEVEL_UP_FACEBOOK_POST_MESSAGE"),
                                                          {std::to_string(user ? user->getLevel() : 1)});
  postOnWall(wallPostFooter(), message, title, icon);
}

void TKLevelManager::tesseraProcessStarted() {
  KWLog::log("\n LOG: TKLevelManager::tesseraProcessStarted");
  TKWallPoster::tesseraProcessStarted();
}
