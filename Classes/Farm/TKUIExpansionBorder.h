// TKUIExpansionBorder: the farm sprite of a border stone around locked land. Here so far: the base sprite with the placed objects'
// drawing order; the kind's own pictures, taps and timers are not built yet.
#pragma once

#include "TKUIObject.h"

class TKUIExpansionBorder : public TKUIObject {
 public:
  TKUIExpansionBorder(TKObject* model, const engine::Point& position) : TKUIObject(model, position, kPlacedExtraZ) {}
};
