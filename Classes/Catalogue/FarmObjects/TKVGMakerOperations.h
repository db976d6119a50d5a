// One recipe of a maker: the good it can make, named by its three catalogue ids, with a quantity.
#pragma once

#include "TKVGGoodQuantity.h"

class TKVGMakerOperations : public TKVGGoodQuantity {
 public:
  using TKVGGoodQuantity::TKVGGoodQuantity;
};
