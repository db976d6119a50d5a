// The catalogue row of a featured item (home, orders board, mailbox, gift shop, notice board): a
// grid product with no columns of its own; its type names the item.
#pragma once

#include "Classes/Catalogue/FarmObjects/TKVGGridProduct.h"

class TKVGFeaturedItemProduct : public TKVGGridProduct {
 public:
  TKVGFeaturedItemProduct() = default;
};
