// TKUIMaker: the farm sprite of a production building. Here so far: the base sprite with the placed objects'
// drawing order; the kind's own pictures, taps and timers are not built yet.
#pragma once

#include "TKUIObject.h"

class TKUIMaker : public TKUIObject {
 public:
  TKUIMaker(TKObject* model, const engine::Point& position) : TKUIObject(model, position, kPlacedExtraZ) {}
};
