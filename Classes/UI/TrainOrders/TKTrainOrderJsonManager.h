// TKTrainOrderJsonManager: the per-level coin table of train orders, "coinsInfo.json" in the pack
// of the catalogue item "2_4_7": for each level the coin range of one order and the goods that
// never appear in train orders. Made for one generation of orders.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

class KWArray;

class TKTrainOrderJsonManager : public KWObject {
 public:
  static constexpr const char* kFileName = "coinsInfo.json";
  // The built-in table: levels 1 to 66, each {"base_coins": 10, "min_coins": 7, "max_coins": 12}.
  static constexpr int kBuiltInLevels = 66;

  // Loads the table.
  TKTrainOrderJsonManager();

  // Reads "coinsInfo.json"; a missing, empty or unreadable file gives the built-in table.
  void updateCoinsInfoData();
  // The table of the JSON text; null when it is not a JSON object.
  void populateCoinsInfoMap(const std::string& text);

  // The level's entry, else the entry of the highest level below it (lent); null when the table
  // has neither. Loads the table first when there is none.
  KWMap* getCoinsInfoForLevel(int level);
  // That entry's "excluded_items" (lent), or null.
  KWArray* getExcludedItemsForLevel(int level);

  KWMap* getCoinsInfoMap() const { return m_coinsInfo.get(); }
  void setCoinsInfoMap(KWMap* map) { m_coinsInfo = KWRef<KWMap>::retain(map); }

  // A new map holding the built-in table.
  static KWMap* createBuiltInTableR();

 private:
  KWRef<KWMap> m_coinsInfo;
};
