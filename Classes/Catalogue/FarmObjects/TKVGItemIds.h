// A reference to one catalogue item by its three ids, read from the start of a catalogue text:
// the shared part of a clearing tool (ObstacleOperation) and of a good with a quantity
// (TKVGGoodQuantity).
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class VGFields;

class TKVGItemIds : public KWObject {
 public:
  // Three comma-separated ids: store, category, product; missing or malformed ids read 0.
  explicit TKVGItemIds(const std::string& text);

  uint16_t getStoreId() const { return m_storeId; }
  uint16_t getCategoryId() const { return m_categoryId; }
  uint16_t getProductId() const { return m_productId; }
  // The item key ("3_5_2"); ids of 0 are left out ("3_5" for 3,0,5).
  std::string getKey() const;

 protected:
  // Reads the ids from the first three fields; the record's further fields follow.
  explicit TKVGItemIds(VGFields& fields);

 private:
  void readIds(VGFields& fields);

  uint16_t m_storeId = 0;
  uint16_t m_categoryId = 0;
  uint16_t m_productId = 0;
};
