// A cell of the farm grid: column x and row y. (-1, -1) stands for "no point".
#pragma once

#include <cstdint>

struct GridPoint {
  int32_t x = 0;
  int32_t y = 0;

  bool operator==(const GridPoint& other) const { return x == other.x && y == other.y; }
  bool operator!=(const GridPoint& other) const { return !(*this == other); }
};

inline GridPoint makeGridPoint(int32_t x, int32_t y) { return GridPoint{x, y}; }
