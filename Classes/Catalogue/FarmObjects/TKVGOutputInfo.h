// One good a habitat or tree gives, named by its three catalogue ids, with its quantity.
#pragma once

#include "TKVGGoodQuantity.h"

class TKVGOutputInfo : public TKVGGoodQuantity {
 public:
  using TKVGGoodQuantity::TKVGGoodQuantity;
};
