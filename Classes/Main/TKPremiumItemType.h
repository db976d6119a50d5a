// kGPremiumItemType: the currencies a change can move; a product's buy and sell currencies too.
#pragma once

// 11 is the gem balance again, logged as 11.
enum kGPremiumItemType {
  kGPremiumItemTypeGems = 1,
  kGPremiumItemTypeCoins = 2,
  kGPremiumItemTypeVouchers = 3,
  kGPremiumItemTypeTrainPoints = 4,
  kGPremiumItemTypeGemsToo = 11,
};
