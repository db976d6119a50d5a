// nGageXDelegate: where the nGage wrapper reports a reward the SDK granted.
#pragma once

#include <cstdint>

class nGageXDelegate {
 public:
  // Withdraws itself from the wrapper, which outlives every delegate.
  virtual ~nGageXDelegate();
  virtual void onReceivenGageReward(int32_t amount) = 0;
};
