// TKRateUsManager: decides when the rate-us popup is due; one per game state.
// Not built yet: the rating conditions and queueing the popup.
#pragma once

#include "engine/Ref.h"

class TKRateUsManager : public engine::Ref {
 public:
  TKRateUsManager() = default;
};
