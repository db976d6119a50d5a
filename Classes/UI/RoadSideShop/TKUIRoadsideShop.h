// TKUIRoadsideShop: the farm sprite of the roadside stall. Here so far: the base sprite with the placed objects'
// drawing order; the kind's own pictures, taps and timers are not built yet.
#pragma once

#include "TKUIObject.h"

class TKUIRoadsideShop : public TKUIObject {
 public:
  TKUIRoadsideShop(TKObject* model, const engine::Point& position) : TKUIObject(model, position, kPlacedExtraZ) {}
};
