// TKExtendedGridController: locked land wins every lookup; objects cannot move onto it.
#include "TKExtendedGridController.h"

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWBool.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Main/TKMainController.h"
#include "TKUIObject.h"

namespace {
// Answers questions about farm cells with locked land taken into account. A sprite in this grid's
// cell hides whatever the farm grid has there, and a move must pass the footprint test here before
// the farm grid is asked. The map of locked cells and the connection test read this grid's cells
// alone.
TKExtendedGridController* s_sharedLockedGrid = nullptr;
}  // namespace

TKExtendedGridController* TKExtendedGridController::sharedTKExtendedGridController() {
  if (!s_sharedLockedGrid) s_sharedLockedGrid = new TKExtendedGridController();
  return s_sharedLockedGrid;
}

TKExtendedGridController::~TKExtendedGridController() {
  if (s_sharedLockedGrid == this) s_sharedLockedGrid = nullptr;
}

TKUIObject* TKExtendedGridController::getUIObjectAtModelPoint(GridPoint point) {
  // A point off the table gives null without a question to the farm grid.
  if (!isInsideTable(point)) return nullptr;
  if (TKUIObject* locked = cellAt(point)) return locked;
  return TKGridController::sharedTKGridController()->getUIObjectAtModelPoint(point);
}

bool TKExtendedGridController::isValidLocationToMove(GridPoint location, TKUIObject* object, engine::TMXLayer* layer) {
  return fitsOnThisGrid(location, object, layer) &&
         TKGridController::sharedTKGridController()->isValidLocationToMove(location, object, layer);
}

KWMap* TKExtendedGridController::getExpansionAreaGridPointsMapR() {
  KWMap* cells = new KWMap();
  for (int x = 0; x < TK_GRID_WIDTH; ++x) {
    for (int y = 0; y < TK_GRID_HEIGHT; ++y) {
      // Cells are stored column by column: (2, 5) lies at 2 * TK_GRID_HEIGHT + 5 and gets the key
      // "2_5".
      if (!m_cells[x * TK_GRID_HEIGHT + y]) continue;
      KWBool* yes = new KWBool(true);
      cells->setKeyValue(std::to_string(x) + "_" + std::to_string(y), yes);
      yes->release();
    }
  }
  return cells;
}

bool TKExtendedGridController::isConnectedWithUnlockLand(TKUIObject* expansion) {
  if (!expansion) return false;
  TKMainController* controller = TKMainController::getMainController();
  engine::TMXLayer* layer = controller ? controller->getBackgroundTMXLayer() : nullptr;
  const GridPoint location = expansion->getObjectLocation();
  const GridSize size = expansion->getObjectSize();
  const int lx = location.x, ly = location.y, w = size.width, h = size.height;
  // Each side: a fixed row or column beside the expansion, walked from the high end down; cells
  // off the map or on the road are stepped over.
  struct Side {
    bool alongX;
    int fixed;
    int from;
    int count;
  };
  // For location (10, 10) and size 2 x 3 the sides are y = 11 with x = 10, 9; x = 11 with y = 10,
  // 9, 8; y = 7 with x = 10, 9; and x = 8 with y = 10, 9, 8. The diagonal corners are not looked
  // at.
  const Side sides[4] = {{true, ly + 1, lx, w}, {false, lx + 1, ly, h}, {true, ly - h, lx, w}, {false, lx - w, ly, h}};
  for (const Side& side : sides) {
    for (int k = 0; k < side.count; ++k) {
      const int moving = side.from - k;
      const GridPoint cell = side.alongX ? makeGridPoint(moving, side.fixed) : makeGridPoint(side.fixed, moving);
      // Such cells must be dropped before the next test, which takes a cell without a sprite for
      // unlocked land.
      if (!Settings::isModelPointValid(cell, layer) || Settings::isModelPointOnRoadPath(cell)) continue;
      if (!cellAt(cell)) return true;
    }
  }
  return false;
}
