// The tool item that clears an obstacle or a withered tree, named by its three catalogue ids.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class ObstacleOperation : public KWObject {
 public:
  // Three comma-separated ids: store, category, product; missing or malformed ids read 0.
  explicit ObstacleOperation(const std::string& text);

  uint16_t getStoreId() const { return m_storeId; }
  uint16_t getCategoryId() const { return m_categoryId; }
  uint16_t getProductId() const { return m_productId; }
  // The tool's item key ("3_5_2"); ids of 0 are left out.
  std::string getKey() const;

 private:
  uint16_t m_storeId = 0;
  uint16_t m_categoryId = 0;
  uint16_t m_productId = 0;
};
