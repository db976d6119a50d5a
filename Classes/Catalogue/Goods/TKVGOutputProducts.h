// A produced good without an input list: processing time and the rewards and train values of
// delivering it.
#pragma once

#include <cstdint>
#include <string>

#include "TKVGStorageOperationProduct.h"

class TKVGOutputProducts : public TKVGStorageOperationProduct {
 public:
  using TKVGStorageOperationProduct::populate;
  TKVGOutputProducts() = default;

  // The storage columns, then columns 17 to 21.
  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;

  int32_t getOrderRewardCoins() const override { return m_orderRewardCoins; }
  int32_t getOrderRewardXps() const override { return m_orderRewardXps; }
  int32_t getTrainOrderCarType() const override { return m_trainOrderCarType; }
  std::string getTrainOrderGroup() const override { return m_trainOrderGroup; }
  int32_t getProcessingTime() const override { return m_processingTime; }

  static std::string getQueryCols();
  static int getQueryColCount() { return TKVGStorageOperationProduct::getQueryColCount() + 5; }

 private:
  int32_t m_processingTime = 0;
  int32_t m_orderRewardCoins = 0;
  int32_t m_orderRewardXps = 0;
  int32_t m_trainOrderCarType = 0;
  std::string m_trainOrderGroup;
};
