// One feed good of a habitat, named by its three catalogue ids, with a quantity.
#pragma once

#include <cstdint>

#include "TKVGGoodQuantity.h"

class TKVGFeedInfo : public TKVGGoodQuantity {
 public:
  using TKVGGoodQuantity::TKVGGoodQuantity;

  uint16_t getCategoryId() const { return getCatId(); }
  uint16_t getProductId() const { return getProdId(); }
};
