// TKRateUsManager: decides when the rate-us popup is due; one per game state.
// Not built yet: the rating conditions and queueing the popup (the check is only counted).
#pragma once

#include "platform/engine/Ref.h"

class TKRateUsManager : public engine::Ref {
 public:
  TKRateUsManager() = default;
  // Queues the popup when it is due; counted until the conditions exist.
  void checkConditionsToShowPopUp() { ++m_checks; }
  int getCheckCount() const { return m_checks; }

 private:
  int m_checks = 0;
};
