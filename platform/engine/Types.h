// Plain value types of the engine: points, sizes, rectangles, colours and 2D affine transforms.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// Small values that are copied freely and own nothing, used for geometry and colour. A rectangle
// is built from a point and a size, and a transform maps points directly and rectangles through
// their corners. Arithmetic returns new values; only the compound assignments of a point change it
// in place. Comparisons are exact, with no tolerance for rounding.
struct Point {
  float x = 0, y = 0;
  Point() = default;
  Point(float px, float py) : x(px), y(py) {}
  Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
  Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
  Point operator-() const { return {-x, -y}; }
  Point operator*(float s) const { return {x * s, y * s}; }
  Point operator/(float s) const { return {x / s, y / s}; }
  Point& operator+=(const Point& o) { x += o.x; y += o.y; return *this; }
  Point& operator-=(const Point& o) { x -= o.x; y -= o.y; return *this; }
  // Results of different calculations may differ in the last bit and then count as unequal;
  // compare getDistance() with a tolerance where that matters.
  bool equals(const Point& o) const { return x == o.x && y == o.y; }
  bool operator==(const Point& o) const { return equals(o); }
  bool operator!=(const Point& o) const { return !equals(o); }
  float getLength() const { return std::sqrt(x * x + y * y); }
  float getDistance(const Point& o) const { return (*this - o).getLength(); }
  // Only declared here, because the type is still incomplete inside its own body; the definition
  // is in Types.cpp. The other types' constants work the same way.
  static const Point kZero;
};

struct Size {
  float width = 0, height = 0;
  Size() = default;
  Size(float w, float h) : width(w), height(h) {}
  Size operator*(float s) const { return {width * s, height * s}; }
  Size operator/(float s) const { return {width / s, height / s}; }
  bool equals(const Size& o) const { return width == o.width && height == o.height; }
  bool operator==(const Size& o) const { return equals(o); }
  bool operator!=(const Size& o) const { return !equals(o); }
  static const Size kZero;
};

// Stored as the minimum corner plus extents, with the maximum edges computed on demand. Sizes are
// not normalised: with x = 10 and width -5 the maximum is 5, below the minimum, so containsPoint()
// accepts nothing.
struct Rect {
  Point origin;
  Size size;
  Rect() = default;
  Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  Rect(const Point& o, const Size& s) : origin(o), size(s) {}
  float getMinX() const { return origin.x; }
  float getMaxX() const { return origin.x + size.width; }
  float getMidX() const { return origin.x + size.width / 2; }
  float getMinY() const { return origin.y; }
  float getMaxY() const { return origin.y + size.height; }
  float getMidY() const { return origin.y + size.height / 2; }
  // Edges count as inside.
  bool containsPoint(const Point& p) const {
    // As a result a rectangle of zero size still contains its origin, and a point on a shared edge
    // lies in both neighbours.
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  bool intersectsRect(const Rect& r) const {
    // True unless a gap separates the two on some axis. Touching counts: spans 0 to 10 and 10 to
    // 20 intersect, consistent with containsPoint().
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
  }
  bool equals(const Rect& r) const { return origin.equals(r.origin) && size.equals(r.size); }
  bool operator==(const Rect& r) const { return equals(r); }
  static const Rect kZero;
};

// Opaque colour with 8 bits per channel; the default is white, unlike the four-channel types,
// which start at all zeros.
struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  Color3B() = default;
  Color3B(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
  bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Color3B& o) const { return !(*this == o); }
  static const Color3B kWhite, kBlack, kRed, kGreen, kBlue, kYellow, kGray;
};

struct Color4B {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  Color4B() = default;
  Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa) {}
  bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  bool operator!=(const Color4B& o) const { return !(*this == o); }
};

// Float channels, stored as given without clamping. There is no conversion from the byte colours,
// whose 255 is not scaled here.
struct Color4F {
  float r = 0, g = 0, b = 0, a = 0;
  Color4F() = default;
  Color4F(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
};

// Row-vector affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
  // The defaults form the identity, so a fresh transform leaves points unchanged.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // This transform followed by t.
  AffineTransform concat(const AffineTransform& t) const;
  // Gives the identity when the determinant is exactly zero.
  AffineTransform invert() const;
  // Gives an axis-aligned bounding box, so after a rotation the result can be larger than the
  // shape itself, and applying the inverse need not restore the original.
  Rect applyToRect(const Rect& r) const;
  static const AffineTransform kIdentity;
};

}  // namespace engine
