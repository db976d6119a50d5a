// One feed good of a habitat, named by its three catalogue ids, with a quantity.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class TKVGFeedInfo : public KWObject {
 public:
  // Four comma-separated integers: store, category, product, quantity.
  explicit TKVGFeedInfo(const std::string& text);

  uint16_t getStoreId() const { return m_storeId; }
  uint16_t getCategoryId() const { return m_categoryId; }
  uint16_t getProductId() const { return m_productId; }
  uint16_t getQuantity() const { return m_quantity; }

 private:
  uint16_t m_storeId = 0;
  uint16_t m_categoryId = 0;
  uint16_t m_productId = 0;
  uint16_t m_quantity = 0;
};
