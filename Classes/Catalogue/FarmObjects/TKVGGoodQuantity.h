// A quantity of one good, named by its three catalogue ids: the shared form of a maker's recipe
// (TKVGMakerOperations), of what a habitat or tree gives (TKVGOutputInfo) and of what a habitat's
// animals eat (TKVGFeedInfo).
#pragma once

#include <cstdint>
#include <string>

#include "TKVGItemIds.h"

class TKVGGoodQuantity : public TKVGItemIds {
 public:
  // Four comma-separated integers: store, category, product, quantity.
  explicit TKVGGoodQuantity(const std::string& text);

  uint16_t getCatId() const { return getCategoryId(); }
  uint16_t getProdId() const { return getProductId(); }
  uint16_t getQuantity() const { return m_quantity; }
  // The good's item key; ids of 0 are left out ("3_5" for 3,0,5).
  std::string getId() const { return getKey(); }

 private:
  explicit TKVGGoodQuantity(VGFields&& fields);

  uint16_t m_quantity = 0;
};
