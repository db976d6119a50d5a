// TKShopGameStateManager: sends purchases from a friend's roadside stall and sale removals; one per game state.
// Not built yet: the purchase and sale-cancel requests.
#pragma once

#include "platform/engine/Ref.h"

class TKShopGameStateManager : public engine::Ref {
 public:
  TKShopGameStateManager() = default;
};
