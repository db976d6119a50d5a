// TKOrderTemplateManager: reading the order tables and the picks over them.
#include "TKOrderTemplateManager.h"

#include <climits>

#include "Classes/Backend/Models/TKObject.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWDouble.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGProduct.h"

namespace {

// Checks the class id before the cast, so a null or a value of another type in a table reads as a
// missing entry.
KWMap* asMap(KWObject* value) {
  return value && value->getCID() == kKWClassIdMap ? static_cast<KWMap*>(value) : nullptr;
}

// These are compared with a key after its last "_" part is cut, so "CROPS_1" matches and a bare
// "CROPS" does not.
const char* const kPlainKinds[] = {"ANIMALS", "CROPS", "TREES"};

int playerLevel() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  return user ? user->getLevel() : 1;
}

}  // namespace

// Reads the files for the level the player has now. The getters below keep using them, so a
// manager kept across a level change would look up the new level in the old files.
TKOrderTemplateManager::TKOrderTemplateManager() {
  const int level = playerLevel();
  updateProductProbData(level);
  updateProductTypeProbData(level);
  updateProductTypeCountData(level);
}

std::string TKOrderTemplateManager::tablePath(const char* item, const char* name, int level) {
  return TKUtil::getResourceFolderPath(VGObject::getObjectForKey(item), 2) + name + TKUtil::getJsonSuffixByLevel(level);
}

void TKOrderTemplateManager::updateProductProbData(int level) {
  populateProdProbInfo(KWFileUtil::getStringFromFile(tablePath(kProductTableItem, kProductTableName, level)));
}

void TKOrderTemplateManager::updateProductTypeProbData(int level) {
  populateProdTypeProbInfo(KWFileUtil::getStringFromFile(tablePath(kTypeTableItem, kTypeTableName, level)));
}

void TKOrderTemplateManager::updateProductTypeCountData(int level) {
  populateProdTypeCountInfo(KWFileUtil::getStringFromFile(tablePath(kCountTableItem, kCountTableName, level)));
}

void TKOrderTemplateManager::populateProdProbInfo(const std::string& text) {
  m_productTable = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(text));
}

void TKOrderTemplateManager::populateProdTypeProbInfo(const std::string& text) {
  m_typeTable = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(text));
}

void TKOrderTemplateManager::populateProdTypeCountInfo(const std::string& text) {
  m_countTable = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(text));
}

KWMap* TKOrderTemplateManager::levelEntry(KWMap* table, int level) {
  // Levels are text keys in the tables: level 12 is found under "12". The entry belongs to the
  // table and must not be released.
  return table ? asMap(table->getValueForKey(std::to_string(level))) : nullptr;
}

KWMap* TKOrderTemplateManager::getProdProbInfoForLevel(int level) {
  // The file is read again only while the table is null; a loaded table stays, whatever level is
  // asked for next.
  if (!m_productTable) updateProductProbData(level);
  return levelEntry(m_productTable.get(), level);
}

KWMap* TKOrderTemplateManager::getProdTypeProbInfoForLevel(int level) {
  if (!m_typeTable) updateProductTypeProbData(level);
  return levelEntry(m_typeTable.get(), level);
}

KWMap* TKOrderTemplateManager::getProdTypeCountInfoForLevel(int level) {
  if (!m_countTable) updateProductTypeCountData(level);
  return levelEntry(m_countTable.get(), level);
}

double TKOrderTemplateManager::weightOf(KWMap* map, const std::string& key) {
  KWObject* value = map ? map->getValueForKey(key) : nullptr;
  // Relies on the ids of boxed numbers forming one run from Bool to LongLong. A weight written as
  // text, such as "5", falls outside it and counts 0.
  if (!value || value->getCID() < kKWClassIdBool || value->getCID() > kKWClassIdLongLong) return 0.0;
  const double weight = map->getDoubleValueForKey(key, 0.0);
  return weight > 0 ? weight : 0.0;
}

std::string TKOrderTemplateManager::getRandomKeyFromMap(KWMap* weights, bool) {
  if (!weights || weights->count() == 0) return "";
  double total = 0;
  std::string listed;
  for (const auto& entry : *weights) {
    if (entry.first.empty()) continue;
    const double weight = weightOf(weights, entry.first.str());
    total += weight;
    // A weight past the range of a whole number is listed as the largest one.
    const long long whole = weight < 9223372036854775807.0 ? static_cast<long long>(weight) : LLONG_MAX;
    listed += entry.first + std::to_string(whole);
  }
  KWLog::log("\n LOG: Q-A Log --- {Input Map : [%s]}", listed.c_str());
  const std::string key = TKUtil::getByProbability(weights, total);
  KWLog::log("\n LOG: Q-A Log --- {Result Key : [%s]}", key.c_str());
  // A sum of 0 names no key ("0"); a key the weights lack is no pick.
  return weights->getValueForKey(key) ? key : "";
}

std::string TKOrderTemplateManager::getChoppedCorrectKey(const std::string& key) {
  // Cuts at the last "_" only: "3_4_2" becomes "3_4" and "CROPS_1" becomes "CROPS".
  const size_t last = key.rfind('_');
  return last == std::string::npos ? "" : key.substr(0, last);
}

// Whatever does not shorten to a plain kind counts as a maker key, including an empty key or one
// without "_".
bool TKOrderTemplateManager::isMakerKey(const std::string& key) {
  const std::string chopped = getChoppedCorrectKey(key);
  for (const char* kind : kPlainKinds) {
    if (chopped == kind) return false;
  }
  return true;
}

int TKOrderTemplateManager::getRandomProdTypeCountForLevel(int level) {
  KWMap* counts = getProdTypeCountInfoForLevel(level);
  if (!counts) return 0;
  const std::string key = getRandomKeyFromMap(counts, false);
  if (key.empty()) return 0;
  // The keys of the count table are the counts themselves: drawing "2" means two kinds.
  return KWUtil::stringToInt(key);
}

// Compares each maker key, shortened by its last part, with the store keys of the makers on the
// farm: "2_1_3_1" stays if a maker with store key "2_1_3" is there. Without a current farm the
// maker keys drop out. The result is not null even for null input, which the caller's loop relies
// on.
KWArray* TKOrderTemplateManager::filterUnavailableObjectsR(KWArray* keys) {
  auto* kept = new KWArray();
  if (!keys) return kept;
  // Used as a set; the stored 1 just marks the key as present.
  KWRef<KWMap> placed = KWMakeRef<KWMap>();
  TKFarmManager* farms = TKGameState::sharedGameState()->getFarmManager();
  TKFarm* farm = farms ? farms->getCurrentFarm() : nullptr;
  KWRef<KWArray> makers = KWRef<KWArray>::adopt(farm ? farm->getMakersR() : nullptr);
  for (int i = 0; makers && i < makers->count(); ++i) {
    if (auto* maker = dynamic_cast<TKObject*>(makers->getValueAtIndex(i))) {
      placed->setKeyValue(maker->getStoreKey(), KWMakeRef<KWInt>(1).get());
    }
  }
  for (int i = 0; i < keys->count(); ++i) {
    const std::string key = keys->getStringValueAtIndex(i, "");
    if (isMakerKey(key) && !key.empty() && !placed->getValueForKey(getChoppedCorrectKey(key))) continue;
    kept->addValue(keys->getValueAtIndex(i));
  }
  return kept;
}

// The level's entry mixes two shapes: a plain key holds its weight directly, while a maker key
// holds a map of weights. Both end up side by side in one flat map, and the group's own key is
// left out. The weights are boxed anew, so a caller can delete keys from the result without
// changing the table.
KWMap* TKOrderTemplateManager::getProdTypeConstructedProbMapForLevelR(int level, bool filter) {
  KWMap* types = getProdTypeProbInfoForLevel(level);
  if (!types || types->count() == 0) return nullptr;
  auto* flat = new KWMap();
  auto put = [flat](KWMap* from, const std::string& key) {
    flat->setKeyValue(key, KWMakeRef<KWDouble>(weightOf(from, key)).get());
  };
  for (const auto& entry : *types) {
    const std::string key = entry.first.str();
    if (key.empty()) continue;
    if (!isMakerKey(key)) {
      put(types, key);
      continue;
    }
    KWMap* group = asMap(entry.second);
    if (!group) continue;
    KWRef<KWArray> makers = KWRef<KWArray>::adopt(group->getAllKeysN());
    if (!makers) continue;
    if (filter) makers = KWRef<KWArray>::adopt(filterUnavailableObjectsR(makers.get()));
    for (int i = 0; i < makers->count(); ++i) {
      const std::string maker = makers->getStringValueAtIndex(i, "");
      if (!maker.empty()) put(group, maker);
    }
  }
  return flat;
}

// Skips keys the catalogue does not know as products and those whose version range leaves out this
// app. If that skips all of them the map is empty rather than null, and the later pick finds no
// key.
KWMap* TKOrderTemplateManager::getProdConstructedProbMapForLevelR(int level, const std::string& kind) {
  KWMap* products = getProdProbInfoForLevel(level);
  KWMap* ofKind = products ? asMap(products->getValueForKey(kind)) : nullptr;
  if (!ofKind || ofKind->count() == 0) return nullptr;
  const float version = KWUtil::getBundledVersion();
  auto* weights = new KWMap();
  for (const auto& entry : *ofKind) {
    auto* product = dynamic_cast<VGProduct*>(VGObject::getObjectForKey(entry.first.str()));
    if (!product) continue;
    if (!TKUtil::doVersionExistsBetween(version, product->getMinVersion(), product->getMaxVersion())) continue;
    // A product whose entry is no map or has no numeric "prob" stays in the map with weight 0.
    weights->setKeyValue(entry.first, KWMakeRef<KWDouble>(weightOf(asMap(entry.second), "prob")).get());
  }
  return weights;
}

// The product comes from productWeights, which shrinks as an order fills, but its count range
// comes from the unchanged table.
KWMap* TKOrderTemplateManager::getRandomProdForLevelAndTypeR(int level, const std::string& kind, int kindCount,
                                                             KWMap* productWeights) {
  KWMap* products = getProdProbInfoForLevel(level);
  KWMap* ofKind = products ? asMap(products->getValueForKey(kind)) : nullptr;
  if (!ofKind) return nullptr;
  const std::string key = getRandomKeyFromMap(productWeights, false);
  if (key.empty()) return nullptr;
  KWMap* entry = asMap(ofKind->getValueForKey(key));
  KWMap* ranges = entry ? asMap(entry->getValueForKey("count_range")) : nullptr;
  // The range depends on how many kinds the order draws: with a kindCount of 2 the limits stand
  // under "2". A product without a range for that number gives no pick.
  KWMap* range = ranges ? asMap(ranges->getValueForKey(std::to_string(kindCount))) : nullptr;
  if (!range) return nullptr;
  // Missing limits read as 0; addLine turns down a count below 1.
  const int count = TKUtil::getRandomNumberInRange(range->getIntValueForKey("min", 0), range->getIntValueForKey("max", 0),
                                                   123);
  auto* pick = new KWMap();
  pick->setKeyValue(key, KWMakeRef<KWInt>(count).get());
  return pick;
}
