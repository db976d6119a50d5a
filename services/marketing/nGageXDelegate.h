// nGageXDelegate: where the nGage wrapper reports a reward the SDK granted.
#pragma once

#include <cstdint>

class nGageXDelegate {
 public:
  virtual ~nGageXDelegate() = default;
  virtual void onReceivenGageReward(int32_t amount) = 0;
};
