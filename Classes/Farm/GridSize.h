// The footprint of a placed object on the farm grid: cells along x, then cells along y.
#pragma once

#include <cstdint>

struct GridSize {
  int32_t width = 1;
  int32_t height = 1;

  bool operator==(const GridSize& other) const { return width == other.width && height == other.height; }
};

inline GridSize makeGridSize(int32_t width, int32_t height) { return GridSize{width, height}; }
