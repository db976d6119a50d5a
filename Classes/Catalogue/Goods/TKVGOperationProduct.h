// A good produced in a timed step: processing time, speed-up price, output count, and the
// rewards and train values of delivering it.
#pragma once

#include <cstdint>
#include <string>

#include "TKVGStorageOperationProduct.h"

class TKVGOperationProduct : public TKVGStorageOperationProduct {
 public:
  using TKVGStorageOperationProduct::populate;
  TKVGOperationProduct() = default;

  // The storage columns, then columns 17 to 23.
  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;

  int32_t getSpeedUpCurrencyType() const { return m_speedUpCurrencyType; }
  int32_t getSpeedUpCost() const { return m_speedUpCost; }
  int32_t getOutputCount() const { return m_outputCount; }

  static std::string getQueryCols();
  static int getQueryColCount() { return TKVGStorageOperationProduct::getQueryColCount() + 7; }

 private:
  int32_t m_speedUpCurrencyType = 0;
  int32_t m_speedUpCost = 0;
  int32_t m_outputCount = 0;
};
