// TKUIAnimal: the farm sprite of an animal in its pen. Here so far: the base sprite with the placed objects'
// drawing order; the kind's own pictures, taps and timers are not built yet.
#pragma once

#include "TKUIObject.h"

class TKUIAnimal : public TKUIObject {
 public:
  TKUIAnimal(TKObject* model, const engine::Point& position) : TKUIObject(model, position, kPlacedExtraZ) {}
};
