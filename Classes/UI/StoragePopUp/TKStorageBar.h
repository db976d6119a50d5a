// TKStorageBar: the filling bar of the storage popups: a start cap, a middle piece scaled to the
// used share of the capacity, and an end cap shown when full.
#pragma once

#include "platform/engine/Forward.h"

class TKStorageBar {
 public:
  static constexpr float kWidth = 198;

  // Above the capacity nothing changes, so a capacity of 0 or less never divides.
  static void fill(engine::Sprite* start, engine::Sprite* mid, engine::Sprite* end, int used, int capacity);
};
