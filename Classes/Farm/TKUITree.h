// TKUITree: the farm sprite of a fruit tree. Here so far: the base sprite with the placed objects'
// drawing order; the kind's own pictures, taps and timers are not built yet.
#pragma once

#include <string>

#include "TKUIObject.h"

class TKUITree : public TKUIObject {
 public:
  TKUITree(TKObject* model, const engine::Point& position) : TKUIObject(model, position, kPlacedExtraZ) {}
  // The end of a timeline of the tree's animation node; nothing yet.
  void completedAnimationSequenceNamed(const std::string&) {}
};
