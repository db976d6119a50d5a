// A production building: its recipes, its production slots with the prices of those not open
// from the start, its construction time and what finishing the construction at once costs.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "TKVGGridProduct.h"
#include "Classes/Catalogue/TKVGRowReader.h"


class TKVGMakerProduct : public TKVGRowReader<TKVGMakerProduct, TKVGGridProduct> {
 public:
  TKVGMakerProduct() = default;
  ~TKVGMakerProduct() override;

  uint16_t getTotalSlots() const { return m_totalSlots; }
  uint16_t getAvailableSlots() const { return m_availableSlots; }
  uint16_t getMakersType() const { return m_makersType; }
  uint16_t getMaxCount() const { return m_maxCount; }
  int32_t getConstructionTime() const { return m_constructionTime; }
  int32_t getConstructionSpeedupCost() const { return m_constructionSpeedupCost; }
  int32_t getConstructionSpeedupCostType() const { return m_constructionSpeedupCostType; }
  // TKVGMakerOperations recipes; null for a NULL column.
  KWArray* getOperations() const { return m_operations.get(); }
  // TKVGSlotsInfo: entry k prices the slot numbered getAvailableSlots() + k; null for a NULL column.
  KWArray* getSlotsInfo() const { return m_slotsInfo.get(); }

  static std::string getQueryCols();

 private:
  friend TKVGRowReader;
  // Columns 27 to 34, after the grid product columns.
  void readColumns(sqlite3_stmt* statement, int column);

  uint16_t m_totalSlots = 0;
  uint16_t m_availableSlots = 0;
  KWRef<KWArray> m_operations;
  int32_t m_constructionTime = 0;
  int32_t m_constructionSpeedupCostType = 0;
  int32_t m_constructionSpeedupCost = 0;
  uint16_t m_makersType = 0;
  KWRef<KWArray> m_slotsInfo;
  uint16_t m_maxCount = 0;
};
