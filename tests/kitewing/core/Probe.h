// A model-like object for the core tests: counts its destructions.
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

struct Probe : KWObject {
  static inline int destroyed = 0;
  ~Probe() override { ++destroyed; }
};
