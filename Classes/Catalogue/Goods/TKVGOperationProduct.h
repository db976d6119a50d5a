// A good produced in a timed step: processing time, speed-up price, output count, and the
// rewards and train values of delivering it.
#pragma once

#include <cstdint>
#include <string>

#include "TKVGStorageOperationProduct.h"
#include "Classes/Catalogue/TKVGRowReader.h"

class TKVGOperationProduct : public TKVGRowReader<TKVGOperationProduct, TKVGStorageOperationProduct> {
 public:
  TKVGOperationProduct() = default;

  int32_t getSpeedUpCurrencyType() const { return m_speedUpCurrencyType; }
  int32_t getSpeedUpCost() const { return m_speedUpCost; }
  int32_t getOutputCount() const { return m_outputCount; }

  static std::string getQueryCols();
  static int getQueryColCount() { return TKVGStorageOperationProduct::getQueryColCount() + 7; }

 private:
  friend TKVGRowReader;
  // Columns 17 to 23, after the storage columns.
  void readColumns(sqlite3_stmt* statement, int column);

  int32_t m_speedUpCurrencyType = 0;
  int32_t m_speedUpCost = 0;
  int32_t m_outputCount = 0;
};
