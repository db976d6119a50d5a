// Any good kept in the barn or the silo: storage, sell price range, description and completion
// experience, and the order and production values that each kind of good answers for itself.
#pragma once

#include <cstdint>
#include <string>

#include "virtual_goods/catalogue/VGProduct.h"
#include "Classes/Catalogue/TKVGCatalogueNode.h"
#include "Classes/Catalogue/TKVGRowReader.h"

class TKVGStorageOperationProduct : public TKVGRowReader<TKVGStorageOperationProduct, TKVGCatalogueNode<VGProduct>> {
 public:
  TKVGStorageOperationProduct() = default;

  // No column fills these here: 0, 0, 0, the empty text and 0 unless a kind of good reads them
  // (readProcessingTime, readDeliveryValues).
  virtual int32_t getOrderRewardCoins() const { return m_orderRewardCoins; }
  virtual int32_t getOrderRewardXps() const { return m_orderRewardXps; }
  virtual int32_t getTrainOrderCarType() const { return m_trainOrderCarType; }
  virtual std::string getTrainOrderGroup() const { return m_trainOrderGroup; }
  virtual int32_t getProcessingTime() const { return m_processingTime; }

  int32_t getStorageType() const { return m_storageType; }  // a kGStorageType
  int32_t getSellPriceType() const { return m_sellPriceType; }
  int32_t getMinSellPrice() const { return m_minSellPrice; }
  int32_t getDefaultSellPrice() const { return m_defaultSellPrice; }
  int32_t getMaxSellPrice() const { return m_maxSellPrice; }
  int32_t getSellPriceCountFactor() const { return m_sellPriceCountFactor; }
  std::string getDescription() const { return m_description; }
  int32_t getCompletionXp() const { return m_completionXp; }

  static std::string getQueryCols();
  static int getQueryColCount() { return VGProduct::getQueryColCount() + 6; }

 protected:
  // The produced goods' columns: the processing time, and the order experience, order coins,
  // train car type and train group that follow one another; each moves column past what it reads.
  void readProcessingTime(sqlite3_stmt* statement, int& column);
  void readDeliveryValues(sqlite3_stmt* statement, int& column);

 private:
  friend TKVGRowReader;
  // Columns 11 to 16, after the product columns.
  void readColumns(sqlite3_stmt* statement, int column);

  int32_t m_storageType = 0;
  int32_t m_sellPriceType = 0;
  int32_t m_minSellPrice = 0;
  int32_t m_defaultSellPrice = 0;
  int32_t m_maxSellPrice = 0;
  int32_t m_sellPriceCountFactor = 0;
  std::string m_description;
  int32_t m_completionXp = 0;
  int32_t m_orderRewardCoins = 0;
  int32_t m_orderRewardXps = 0;
  int32_t m_trainOrderCarType = 0;
  std::string m_trainOrderGroup;
  int32_t m_processingTime = 0;
};
