// The reward of a rewarded video offer (kItemType): gems for the farm ticket, or one of four farm
// goods for the newspaper's offer, each with the catalogue key of its good.
#pragma once

#include <string>

enum kItemType {
  kItemTypeNone = 0,
  kItemTypeGems = 1,
  kItemTypeWheat = 2,
  kItemTypeCorn = 3,
  kItemTypeEggs = 4,
  kItemTypeChickenFeed = 5,
};

struct TKVideoOfferItem {
  kItemType type;
  const char* itemKey;  // a literal
};

// The goods a newspaper video offer can pay, in kItemType order.
inline constexpr TKVideoOfferItem kVideoOfferGoods[] = {
    {kItemTypeWheat, "3_2_1"},
    {kItemTypeCorn, "3_2_2"},
    {kItemTypeEggs, "3_4_2"},
    {kItemTypeChickenFeed, "3_1_2"},
};

// The type of the good with that catalogue key; kItemTypeNone for any other key.
inline kItemType videoOfferItemTypeForKey(const std::string& itemKey) {
  for (const TKVideoOfferItem& good : kVideoOfferGoods) {
    if (itemKey == good.itemKey) return good.type;
  }
  return kItemTypeNone;
}
