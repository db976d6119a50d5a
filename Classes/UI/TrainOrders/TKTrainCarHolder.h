// TKTrainCarHolder: the empty sprite that carries the train's engine and cars. A frame walks
// only visible children, so before its walk the holder has each engine or car that hid itself
// off screen test again whether it is back on screen.
#pragma once

#include "platform/engine/Sprite.h"

class TKTrainCarHolder : public engine::Sprite {
 public:
  // A new, initialised holder (autoreleased).
  static TKTrainCarHolder* create();
  void visit() override;
};
