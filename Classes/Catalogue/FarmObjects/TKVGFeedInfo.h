// One feed good of a habitat, named by its three catalogue ids, with a quantity.
#pragma once

#include "TKVGGoodQuantity.h"

class TKVGFeedInfo : public TKVGGoodQuantity {
 public:
  using TKVGGoodQuantity::TKVGGoodQuantity;
};
