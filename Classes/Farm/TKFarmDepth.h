// Drawing order on the farm layer. A node standing on cell (x, y) draws at 48 x + 38 y, so a cell
// nearer the front draws over those behind it; placed objects and walkers draw the number of grid
// cells (1824) above that.
#pragma once

#include "GridPoint.h"

constexpr int kFarmDepthPerColumn = 48;
constexpr int kFarmDepthPerRow = 38;
constexpr unsigned kFarmDepthPlaced = 1824;

// The drawing order of a walker or vehicle standing on the cell.
inline int farmDepthAt(GridPoint cell) {
  return kFarmDepthPerColumn * cell.x + kFarmDepthPerRow * cell.y + static_cast<int>(kFarmDepthPlaced);
}
