// TKUIObstacle: the farm sprite of an obstacle. Here so far: the base sprite with the placed objects'
// drawing order; the kind's own pictures, taps and timers are not built yet.
#pragma once

#include "TKUIObject.h"

class TKUIObstacle : public TKUIObject {
 public:
  TKUIObstacle(TKObject* model, const engine::Point& position) : TKUIObject(model, position, kPlacedExtraZ) {}
};
