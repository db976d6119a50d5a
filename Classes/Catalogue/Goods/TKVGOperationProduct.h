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

  int32_t getOrderRewardCoins() const override { return m_orderRewardCoins; }
  int32_t getOrderRewardXps() const override { return m_orderRewardXps; }
  int32_t getTrainOrderCarType() const override { return m_trainOrderCarType; }
  std::string getTrainOrderGroup() const override { return m_trainOrderGroup; }
  int32_t getProcessingTime() const override { return m_processingTime; }

  int32_t getSpeedUpCurrencyType() const { return m_speedUpCurrencyType; }
  int32_t getSpeedUpCost() const { return m_speedUpCost; }
  int32_t getOutputCount() const { return m_outputCount; }

  static std::string getQueryCols();
  static int getQueryColCount() { return TKVGStorageOperationProduct::getQueryColCount() + 7; }

 private:
  int32_t m_processingTime = 0;
  int32_t m_speedUpCurrencyType = 0;
  int32_t m_speedUpCost = 0;
  int32_t m_outputCount = 0;
  int32_t m_orderRewardCoins = 0;
  int32_t m_orderRewardXps = 0;
  int32_t m_trainOrderCarType = 0;
  std::string m_trainOrderGroup;
};
