// TKRateUsManager: decides once per load of the own farm whether the rate-us popup is queued at
// start-up, from the four rate-us constants of "2_5_1" and the player's counters in the user
// state; one per game state.
#pragma once

#include "platform/engine/Ref.h"

class TKRateUsManager : public engine::Ref {
 public:
  TKRateUsManager() = default;

  // Counts the load and queues the popup when its interval is reached; nothing without the four
  // constants, with "rate_us" below 1, below the level, once rated or after "max_popups".
  void checkConditionsToShowPopUp();
  // Queues the rate-us popup among the start-up popups (priority 2).
  void addToPopUpManager();
};
