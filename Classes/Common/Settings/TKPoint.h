// A point with float coordinates that can live in the in-house containers: the vertices of the
// tap polygons of trees and obstacles.
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "platform/engine/Types.h"

class TKPoint : public KWObject {
 public:
  TKPoint() = default;
  TKPoint(float px, float py) : x(px), y(py) {}

  void setPoint(float px, float py);
  engine::Point getCCPoint() const { return engine::Point(x, y); }

  float x = 0.0f;
  float y = 0.0f;
};
