// TKTrainOrderJsonManager: reading the coin table and finding a level's entry.
#include "TKTrainOrderJsonManager.h"

#include <cstdlib>

#include "Classes/Common/TKItemKeys.h"
#include "Classes/Common/TKUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "virtual_goods/catalogue/VGObject.h"

namespace {

// The values that createBuiltInTableR copies into the entry of each built-in level; there is no
// "excluded_items" among them.
const struct {
  const char* key;
  int32_t value;
} kBuiltInEntry[] = {{"base_coins", 10}, {"min_coins", 7}, {"max_coins", 12}};

// The level a key of the table names; 0 for a key that is no whole positive number.
int levelOfKey(const std::string& key) {
  // At most nine digits, so the largest value, 999999999, fits an int in atoi. Keys such as "12a"
  // or "-3" give 0.
  if (key.empty() || key.size() > 9 || key.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::atoi(key.c_str());
}

}  // namespace

TKTrainOrderJsonManager::TKTrainOrderJsonManager() { updateCoinsInfoData(); }

// The caller owns the returned map and must adopt it, as updateCoinsInfoData does.
KWMap* TKTrainOrderJsonManager::createBuiltInTableR() {
  KWMap* table = new KWMap();
  for (int level = 1; level <= kBuiltInLevels; ++level) {
    KWRef<KWMap> entry = KWMakeRef<KWMap>();
    for (const auto& value : kBuiltInEntry) entry->setKeyValue(value.key, KWMakeRef<KWInt>(value.value).get());
    table->setKeyValue(std::to_string(level), entry.get());
  }
  return table;
}

void TKTrainOrderJsonManager::updateCoinsInfoData() {
  VGObject* row = VGObject::getObjectForKey(TKItemKey::kTrainCoinTable);
  const std::string text =
      row ? KWFileUtil::getStringFromFile(TKUtil::getResourceFolderPath(row, 2) + kFileName) : std::string();
  // Text that is not a JSON object leaves m_coinsInfo null, which sends the code on to the
  // built-in table below.
  if (!text.empty()) populateCoinsInfoMap(text);
  if (m_coinsInfo) return;
  // Logged only when text was read but gave no table; a missing or empty file falls back silently.
  if (!text.empty()) KWLog::log("\n LOG: TKTrainOrderJsonManager:: %s is no table; the built-in one is used", kFileName);
  m_coinsInfo = KWRef<KWMap>::adopt(createBuiltInTableR());
}

void TKTrainOrderJsonManager::populateCoinsInfoMap(const std::string& text) {
  // Replaces the table held so far, so entries lent from the old one must not be kept across this
  // call.
  m_coinsInfo = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(text));
}

KWMap* TKTrainOrderJsonManager::getCoinsInfoForLevel(int level) {
  if (!m_coinsInfo) updateCoinsInfoData();
  // The exact level wins. With the built-in table, level 66 is found here, while level 70 goes on
  // to the search and gets the entry of 66.
  if (KWMap* entry = asKWMap(m_coinsInfo->getValueForKey(std::to_string(level)))) return entry;
  KWMap* best = nullptr;
  int bestLevel = 0;
  for (const auto& entry : *m_coinsInfo) {
    const int entryLevel = levelOfKey(entry.first.str());
    KWMap* map = asKWMap(entry.second);
    // Compares levels as numbers, so the order of the map's keys does not matter: with keys "9",
    // "10" and "20", level 15 gives the entry of 10. Starting bestLevel at 0 also drops the keys
    // for which levelOfKey gives 0.
    if (map && entryLevel > bestLevel && entryLevel < level) {
      best = map;
      bestLevel = entryLevel;
    }
  }
  return best;
}

KWArray* TKTrainOrderJsonManager::getExcludedItemsForLevel(int level) {
  KWMap* entry = getCoinsInfoForLevel(level);
  return entry ? asKWArray(entry->getValueForKey("excluded_items")) : nullptr;
}
