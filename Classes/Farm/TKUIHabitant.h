// TKUIHabitant: the farm sprite of an animal pen. Here so far: the base sprite with the placed objects'
// drawing order; the kind's own pictures, taps and timers are not built yet.
#pragma once

#include "TKUIObject.h"

class TKUIHabitant : public TKUIObject {
 public:
  TKUIHabitant(TKObject* model, const engine::Point& position) : TKUIObject(model, position, kPlacedExtraZ) {}
};
