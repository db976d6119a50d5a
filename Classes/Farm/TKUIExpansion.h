// TKUIExpansion: the farm sprite of a plot of locked land, drawn with its own extra drawing order
// (0 at load) so that it sorts below the objects around it. Here so far: the base sprite; the
// unlock, its borders and its taps are not built yet.
#pragma once

#include "TKUIObject.h"

class TKUIExpansion : public TKUIObject {
 public:
  TKUIExpansion(TKObject* model, const engine::Point& position, unsigned extraZ) : TKUIObject(model, position, extraZ) {}
};
