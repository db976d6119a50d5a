// TKUIPllowPatch: the farm sprite of a plow patch. Here so far: the base sprite with the placed objects'
// drawing order; the kind's own pictures, taps and timers are not built yet.
#pragma once

#include "TKUIObject.h"

class TKUIPllowPatch : public TKUIObject {
 public:
  TKUIPllowPatch(TKObject* model, const engine::Point& position) : TKUIObject(model, position, kPlacedExtraZ) {}
};
