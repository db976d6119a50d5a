// TKOrderTemplateManager: the three per-level tables that truck orders are drawn from (product
// kinds per order, kind weights, product weights and counts) and the weighted picks over them.
// Made for one batch of orders, so the tables follow the player's current level.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

class TKOrderTemplateManager : public KWObject {
 public:
  // Catalogue items whose resource folders hold the tables, and the tables' names.
  static constexpr const char* kCountTableItem = "2_4_2";
  static constexpr const char* kTypeTableItem = "2_4_3";
  static constexpr const char* kProductTableItem = "2_4_4";
  static constexpr const char* kCountTableName = "itemCountProb";
  static constexpr const char* kTypeTableName = "itemTypeProb";
  static constexpr const char* kProductTableName = "productProb";

  // Loads the three tables for the player's level.
  TKOrderTemplateManager();

  void updateProductProbData(int level);
  void updateProductTypeProbData(int level);
  void updateProductTypeCountData(int level);
  void populateProdProbInfo(const std::string& text);
  void populateProdTypeProbInfo(const std::string& text);
  void populateProdTypeCountInfo(const std::string& text);

  // The table's entry for the level (lent); a table that failed to load is tried once more.
  KWMap* getProdProbInfoForLevel(int level);
  KWMap* getProdTypeProbInfoForLevel(int level);
  KWMap* getProdTypeCountInfoForLevel(int level);

  // Number of product kinds of an order; 0 without a count entry.
  int getRandomProdTypeCountForLevel(int level);
  // New map: kind key to weight, maker groups flattened (with filter only makers on the farm).
  KWMap* getProdTypeConstructedProbMapForLevelR(int level, bool filter);
  // New map: product key to weight for the kind, catalogue products of this app version only;
  // null without an entry.
  KWMap* getProdConstructedProbMapForLevelR(int level, const std::string& kind);
  // New one-entry map: picked product key to its count; null when nothing can be picked.
  KWMap* getRandomProdForLevelAndTypeR(int level, const std::string& kind, int kindCount, KWMap* productWeights);
  // A key picked with the chance of its weight; empty for no weights. Weights that are no number
  // or negative count 0.
  std::string getRandomKeyFromMap(KWMap* weights, bool filter);

  static bool isMakerKey(const std::string& key);
  // The text before the last "_"; empty without one.
  static std::string getChoppedCorrectKey(const std::string& key);
  // New array: the keys that are no maker kind, and those whose maker stands on the current farm.
  static KWArray* filterUnavailableObjectsR(KWArray* keys);
  // A weight as read from a table: any boxed number, 0 for anything else or below 0.
  static double weightOf(KWMap* map, const std::string& key);

 private:
  static std::string tablePath(const char* item, const char* name, int level);
  static KWMap* levelEntry(KWMap* table, int level);

  KWRef<KWMap> m_productTable;
  KWRef<KWMap> m_typeTable;
  KWRef<KWMap> m_countTable;
};
