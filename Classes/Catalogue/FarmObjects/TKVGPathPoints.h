// One walk point, in grid coordinates: of the animals inside a habitat, or of a walking
// character's path.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class TKVGPathPoints : public KWObject {
 public:
  // Two comma-separated integers: x, y.
  explicit TKVGPathPoints(const std::string& text);
  TKVGPathPoints(int32_t x, int32_t y) : m_x(x), m_y(y) {}

  int32_t getX() const { return m_x; }
  int32_t getY() const { return m_y; }

 private:
  int32_t m_x = 0;
  int32_t m_y = 0;
};
