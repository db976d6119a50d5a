// A fruit tree: growing time and its speed-up price, experience, harvests before it withers, its
// fruit, the tool that clears it when withered, its tap polygon and its kind.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "ObstacleOperation.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "TKVGGridProduct.h"
#include "Classes/Catalogue/TKVGRowReader.h"


class TKVGTreeProduct : public TKVGRowReader<TKVGTreeProduct, TKVGGridProduct> {
 public:
  TKVGTreeProduct() = default;
  ~TKVGTreeProduct() override;

  int32_t getTreeType() const { return m_treeType; }
  int32_t getGrowingTime() const { return m_growingTime; }
  uint16_t getSpeedupCost() const { return m_speedupCost; }
  int32_t getSpeedupCurrencyType() const { return m_speedupCurrencyType; }
  uint16_t getGrowingXP() const { return m_growingXp; }
  uint16_t getHarvestFrequency() const { return m_harvestFrequency; }
  // TKVGOutputInfo entries and TKPoint vertices; each null for a NULL column.
  KWArray* getOutput() const { return m_output.get(); }
  KWArray* getPolyPoints() const { return m_polyPoints.get(); }
  // The tool that clears the withered tree; null for a NULL column.
  ObstacleOperation* getWitheredOperation() const { return m_witheredOperation.get(); }

  // The quantities of all outputs added in 16 bits; 0 without outputs.
  uint16_t getOutputCount() const;
  // The item key of the last output; empty without outputs.
  std::string getOutputString() const;

  static std::string getQueryCols();

 private:
  friend TKVGRowReader;
  // Columns 27 to 34, after the grid product columns.
  void readColumns(sqlite3_stmt* statement, int column);

  int32_t m_growingTime = 0;
  int32_t m_speedupCurrencyType = 0;
  uint16_t m_speedupCost = 0;
  uint16_t m_growingXp = 0;
  uint16_t m_harvestFrequency = 0;
  KWRef<KWArray> m_output;
  KWRef<ObstacleOperation> m_witheredOperation;
  KWRef<KWArray> m_polyPoints;
  int32_t m_treeType = 0;
};
