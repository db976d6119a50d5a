// Constants and transform arithmetic of the engine's value types.
#include "platform/engine/Types.h"

#include <algorithm>

namespace engine {

// Defines the shared constants and the matrix arithmetic by which transforms are chained, undone
// and applied to rectangles.
const Point Point::kZero{0, 0};
const Size Size::kZero{0, 0};
const Rect Rect::kZero{0, 0, 0, 0};
const Color3B Color3B::kWhite{255, 255, 255};
const Color3B Color3B::kBlack{0, 0, 0};
const Color3B Color3B::kRed{255, 0, 0};
const Color3B Color3B::kGreen{0, 255, 0};
const Color3B Color3B::kBlue{0, 0, 255};
const Color3B Color3B::kYellow{255, 255, 0};
const Color3B Color3B::kGray{166, 166, 166};
const AffineTransform AffineTransform::kIdentity{};

AffineTransform AffineTransform::concat(const AffineTransform& t) const {
  AffineTransform r;
  r.a = a * t.a + b * t.c;
  r.b = a * t.b + b * t.d;
  r.c = c * t.a + d * t.c;
  r.d = c * t.b + d * t.d;
  // The first translation passes through t's matrix: moving by 10 and then scaling by 2 gives tx =
  // 20, while the reverse order gives 10.
  r.tx = tx * t.a + ty * t.c + t.tx;
  r.ty = tx * t.b + ty * t.d + t.ty;
  return r;
}

AffineTransform AffineTransform::invert() const {
  float det = a * d - b * c;
  // A transform that flattens the plane has no inverse; callers get the identity, not an error.
  // For scale 2 with tx = 10, det is 4 and the inverse has a = 0.5, tx = -5, taking 12 back to 1.
  if (det == 0) return kIdentity;
  float inv = 1.0f / det;
  AffineTransform r;
  r.a = inv * d;
  r.b = -inv * b;
  r.c = -inv * c;
  r.d = inv * a;
  r.tx = inv * (c * ty - d * tx);
  r.ty = inv * (b * tx - a * ty);
  return r;
}

// The upright box around the four moved corners: a 4 by 2 rectangle at the origin, turned by 90
// degrees, becomes (-2, 0, 2, 4).
Rect AffineTransform::applyToRect(const Rect& rect) const {
  Point p[4] = {apply({rect.getMinX(), rect.getMinY()}), apply({rect.getMaxX(), rect.getMinY()}),
                apply({rect.getMinX(), rect.getMaxY()}), apply({rect.getMaxX(), rect.getMaxY()})};
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const Point& q : p) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine
