// A quantity of one good, named by its three catalogue ids: the shared form of a maker's recipe
// (TKVGMakerOperations), of what a habitat or tree gives (TKVGOutputInfo) and of what a habitat's
// animals eat (TKVGFeedInfo).
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class TKVGGoodQuantity : public KWObject {
 public:
  // Four comma-separated integers: store, category, product, quantity.
  explicit TKVGGoodQuantity(const std::string& text);

  uint16_t getStoreId() const { return m_storeId; }
  uint16_t getCatId() const { return m_categoryId; }
  uint16_t getProdId() const { return m_productId; }
  uint16_t getQuantity() const { return m_quantity; }
  // The good's item key; ids of 0 are left out ("3_5" for 3,0,5).
  std::string getId() const;

 private:
  uint16_t m_storeId = 0;
  uint16_t m_categoryId = 0;
  uint16_t m_productId = 0;
  uint16_t m_quantity = 0;
};
