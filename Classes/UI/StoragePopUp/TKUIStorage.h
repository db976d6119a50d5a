// TKUIStorage: the farm sprite of the barn or the silo. Here so far: the base sprite with the placed objects'
// drawing order; the kind's own pictures, taps and timers are not built yet.
#pragma once

#include "TKUIObject.h"

class TKUIStorage : public TKUIObject {
 public:
  TKUIStorage(TKObject* model, const engine::Point& position) : TKUIObject(model, position, kPlacedExtraZ) {}
};
