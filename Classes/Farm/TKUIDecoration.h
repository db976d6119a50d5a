// TKUIDecoration: the sprite of a decoration or fence. Here so far: the base sprite with the
// placed objects' z extra; fence joining, rotation and the decoration's taps are not built yet.
#pragma once

#include "TKUIObject.h"

class TKUIDecoration : public TKUIObject {
 public:
  TKUIDecoration(TKObject* model, const engine::Point& position) : TKUIObject(model, position, 1824) {}
};
