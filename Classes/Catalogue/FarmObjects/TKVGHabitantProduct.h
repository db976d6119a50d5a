// An animal habitat: how many animals it holds and of which kind, what they eat, where they walk,
// what they give, how long production takes and what finishing it at once costs.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "TKVGGridProduct.h"
#include "Classes/Catalogue/TKVGRowReader.h"


class TKVGHabitantProduct : public TKVGRowReader<TKVGHabitantProduct, TKVGGridProduct> {
 public:
  TKVGHabitantProduct() = default;
  ~TKVGHabitantProduct() override;

  uint16_t getLimitCount() const { return m_animalCount; }
  uint16_t getAnimalType() const { return m_animalType; }
  bool getIsFenced() const { return m_fenced; }
  int32_t getProductionTime() const { return m_productionTime; }
  uint16_t getSpeedupCost() const { return m_speedupCost; }
  uint16_t getSpeedUpCurrencyType() const { return m_speedupCurrencyType; }
  uint16_t getProductionXp() const { return m_productionXp; }
  // Lists of TKVGFeedInfo, TKVGPathPoints, TKVGOutputInfo and TKVGContentSize (one per animal
  // state); each null for a NULL column.
  KWArray* getFeedInfo() const { return m_feedInfo.get(); }
  KWArray* getPathPoints() const { return m_pathPoints.get(); }
  KWArray* getOutput() const { return m_output.get(); }
  KWArray* getContentSizeArray() const { return m_contentSizes.get(); }

  static std::string getQueryCols();

 private:
  friend TKVGRowReader;
  // Columns 27 to 36, after the grid product columns.
  void readColumns(sqlite3_stmt* statement, int column);

  uint16_t m_animalCount = 0;
  uint16_t m_animalType = 0;
  bool m_fenced = false;
  int32_t m_productionTime = 0;
  uint16_t m_speedupCurrencyType = 0;
  uint16_t m_speedupCost = 0;
  KWRef<KWArray> m_feedInfo;
  KWRef<KWArray> m_pathPoints;
  uint16_t m_productionXp = 0;
  KWRef<KWArray> m_output;
  KWRef<KWArray> m_contentSizes;
};
