// TKGridController: cells are stored at x * 48 + y; every filled cell holds one reference.
#include "TKGridController.h"

#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "Classes/Common/Settings/Settings.h"
#include "TKExtendedGridController.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Backend/Models/TKObject.h"
#include "TKUIDecoration.h"
#include "TKUIObject.h"
#include "Classes/Common/TKUtil.h"
#include "platform/engine/Array.h"
#include "platform/engine/Boxes.h"
#include "platform/engine/Dictionary.h"

namespace {

// Records which sprite covers which farm cell and answers placement, touch and fence questions
// from that. An object is anchored at the highest x and y of its footprint, so writing, clearing
// and fit tests all walk the same rectangle back from there. updateObjectAreaGrid overwrites
// whatever it meets; fitsOnThisGrid is the separate test for free cells. The touch window search
// reads the extended grid instead of this table and remembers its last missed cell between calls.
// Cells hold references, while lookups return plain pointers.
TKGridController* s_sharedGrid = nullptr;

constexpr int kExpansionType = 22;

engine::TMXLayer* backgroundLayer() {
  TKMainController* controller = TKMainController::getMainController();
  return controller ? controller->getBackgroundTMXLayer() : nullptr;
}

// The footprint's lowest corner, counted back from its anchor: a 2 x 3 object at (10, 20) starts
// at (9, 18), and a 1 x 1 object starts at its own location.
GridPoint startCorner(GridPoint location, GridSize size) {
  return makeGridPoint(location.x - size.width + 1, location.y - size.height + 1);
}

// Takes a sprite off the farm: its selectors and actions stop and it leaves its parent.
void takeOffFarm(TKUIObject* sprite) {
  sprite->unscheduleAllSelectors();
  sprite->removeFromParentAndCleanup(true);
}

}  // namespace

// Numbers the window row by row, so (1, 0) gives 1, (0, 1) gives 3, (2, 1) gives 5 and (1, 2)
// gives 7. The centre is 4 and the corners are even, which is why they fall to 0.
int getFencePosition(int i, int j) {
  const int position = i + j * TK_FENSE_WINDOW_WIDTH;
  return (position == 1 || position == 3 || position == 5 || position == 7) ? position : 0;
}

TKGridController* TKGridController::sharedTKGridController() {
  if (!s_sharedGrid) s_sharedGrid = new TKGridController();
  return s_sharedGrid;
}

TKGridController::TKGridController() = default;

// Clears the shared pointer so that the next sharedTKGridController call makes a new grid;
// destroying any other grid leaves it alone.
TKGridController::~TKGridController() {
  if (s_sharedGrid == this) s_sharedGrid = nullptr;
}

bool TKGridController::isInsideTable(GridPoint point) {
  return point.x >= 0 && point.x < TK_GRID_WIDTH && point.y >= 0 && point.y < TK_GRID_HEIGHT;
}

// Cell (2, 5) is stored at 2 * 48 + 5 = 101. The bounds test must come first: unchecked, (0, 48)
// would read index 48, which belongs to (1, 0).
TKUIObject* TKGridController::cellAt(GridPoint point) const {
  return isInsideTable(point) ? m_cells[point.x * TK_GRID_HEIGHT + point.y].get() : nullptr;
}

// Drops the grid's references only; the sprites stay with their parents, unlike in
// clearAllGridObjects.
void TKGridController::initializeGridObjects() {
  for (engine::RefPtr<TKUIObject>& cell : m_cells) cell.reset();
}

TKUIObject* TKGridController::getUIObjectAtModelPoint(GridPoint point) { return cellAt(point); }

void TKGridController::updateObjectAreaGrid(TKUIObject* object, GridPoint location, GridSize size,
                                            engine::TMXLayer* layer) {
  const GridPoint start = startCorner(location, size);
  if (!Settings::isModelPointValid(start, layer) || !Settings::isModelPointValid(location, layer)) return;
  for (int x = location.x; x >= start.x; --x) {
    for (int y = location.y; y >= start.y; --y) {
      const GridPoint cell = makeGridPoint(x, y);
      // Both corners can be valid on the tile layer while part of the footprint lies beyond the
      // table; those cells are skipped and the rest are written.
      if (!isInsideTable(cell)) continue;
      // Retained before the previous occupant goes: it may be this same object, held by nothing else.
      m_cells[x * TK_GRID_HEIGHT + y] = engine::RefPtr<TKUIObject>::retain(object);
    }
  }
}

// Expects from to be the object's anchor, not just any covered cell, because the footprint to
// clear is counted back from it. The target's occupants are not tested here.
void TKGridController::moveTKUIObjectInObjectAreaGrid(GridPoint from, GridPoint to, engine::TMXLayer* layer) {
  if (from == to) return;
  // This reference keeps the sprite alive while its old cells are emptied, since those may hold
  // the last ones. Clearing comes before writing so that overlapping footprints end up filled.
  engine::RefPtr<TKUIObject> object = engine::RefPtr<TKUIObject>::retain(cellAt(from));
  if (!object) return;
  const GridSize size = object->getObjectSize();
  updateObjectAreaGrid(nullptr, from, size, layer);
  updateObjectAreaGrid(object.get(), to, size, layer);
}

bool TKGridController::fitsOnThisGrid(GridPoint location, TKUIObject* object, engine::TMXLayer* layer) const {
  if (!object) return false;
  const GridPoint start = startCorner(location, object->getObjectSize());
  if (!Settings::isModelPointValid(start, layer) || !Settings::isModelPointValid(location, layer)) return false;
  for (int x = location.x; x >= start.x; --x) {
    for (int y = location.y; y >= start.y; --y) {
      const GridPoint cell = makeGridPoint(x, y);
      // The map goes on beyond the grid, whose table could not hold the object there.
      if (!isInsideTable(cell) || Settings::isModelPointOnRoadPath(cell)) return false;
      TKUIObject* occupant = cellAt(cell);
      // The object's own cells count as free, so a 2 x 2 object can shift by one cell onto part of
      // its present footprint.
      if (occupant && occupant != object) return false;
    }
  }
  return true;
}

bool TKGridController::isValidLocationToMove(GridPoint location, TKUIObject* object, engine::TMXLayer* layer) {
  return fitsOnThisGrid(location, object, layer);
}

// Works from the model's location and size, and takes off whichever sprites it finds in that
// footprint.
void TKGridController::removeObject(TKObject* model) {
  if (!model) return;
  engine::TMXLayer* layer = backgroundLayer();
  const GridPoint location = model->getLocation();
  const GridPoint start = startCorner(location, model->getSize());
  if (!Settings::isModelPointValid(start, layer) || !Settings::isModelPointValid(location, layer)) return;
  TKMainController* controller = TKMainController::getMainController();
  for (int x = location.x; x >= start.x; --x) {
    for (int y = location.y; y >= start.y; --y) {
      if (!isInsideTable(makeGridPoint(x, y))) continue;
      engine::RefPtr<TKUIObject> sprite;
      // The cell is emptied before the sprite leaves the farm, and the local reference keeps it
      // alive until this pass ends. A 2 x 2 object is met in four cells, so takeOffFarm runs on it
      // four times.
      sprite.swap(m_cells[x * TK_GRID_HEIGHT + y]);
      if (!sprite) continue;
      // The controller must let go of the sprite first, as the grid's last reference may end with
      // this pass.
      if (controller && controller->getTouchedObject() == sprite.get()) controller->setTouchedObject(nullptr);
      takeOffFarm(sprite.get());
    }
  }
}

void TKGridController::clearAllGridObjects() {
  for (engine::RefPtr<TKUIObject>& slot : m_cells) {
    engine::RefPtr<TKUIObject> sprite;
    sprite.swap(slot);
    if (sprite) takeOffFarm(sprite.get());
  }
}

// Keeps the array in descending z by inserting before the first entry that is not higher. On a tie
// the newcomer goes ahead: adding z 5 to 9, 5, 2 puts it at index 1.
void TKGridController::addObjectAccordingToZIndex(engine::Array* array, TKUIObject* object) {
  if (!array || !object) return;
  for (unsigned i = 0; i < array->count(); ++i) {
    auto* other = static_cast<TKUIObject*>(array->objectAtIndex(i));
    if (other->getZIndex() <= object->getZIndex()) {
      array->insertObject(object, i);
      return;
    }
  }
  array->addObject(object);
}

// Scans 6 x 6 cells, from 4 above the point down to 1 below it on each axis: for x = 10, that is
// 14 down to 9. An object covering several of them is listed once. The array is made at the first
// find, and the caller must release it.
engine::Array* TKGridController::getSortedUIObjectsInGridTouchWindowNearModelPointR(GridPoint point) {
  TKExtendedGridController* locked = TKExtendedGridController::sharedTKExtendedGridController();
  engine::Array* result = nullptr;
  for (int dx = TK_TOUCH_WINDOW_WIDTH; dx >= -1; --dx) {
    for (int dy = TK_TOUCH_WINDOW_HEIGHT; dy >= -1; --dy) {
      TKUIObject* object = locked->getUIObjectAtModelPoint(makeGridPoint(point.x + dx, point.y + dy));
      if (!object || (result && result->containsObject(object))) continue;
      if (!result) {
        result = new engine::Array();
        result->init();
      }
      addObjectAccordingToZIndex(result, object);
    }
  }
  return result;
}

TKUIObject* TKGridController::findObjectInGridTouchWindowNearModelPointAndTouchPoint(GridPoint point,
                                                                                     const engine::Point& touchPoint) {
  // After a miss, asking about the same cell again returns null without a search, whatever the
  // touch point. A hit switches this shortcut off until the next miss.
  if (!m_lastCheckHit && point == m_lastSearchedPoint) {
    KWLog::log("====Same ModelPoint To Check : (%d, %d)  Last Model Point (%d, %d)", point.x, point.y,
               m_lastSearchedPoint.x, m_lastSearchedPoint.y);
    return nullptr;
  }
  m_lastCheckHit = false;
  m_lastSearchedPoint = point;

  TKUIObject* under = TKExtendedGridController::sharedTKExtendedGridController()->getUIObjectAtModelPoint(point);
  if (under) {
    // An object covering the cell itself counts as a hit for the shortcut even if no touch test
    // succeeds below, so this cell will be searched again next time.
    m_lastCheckHit = true;
    // This type is returned on the cell alone, with no touch test and ahead of anything drawn in
    // front of it.
    if (under->getObjectType() == kExpansionType) return under;
  }

  engine::Array* window = getSortedUIObjectsInGridTouchWindowNearModelPointR(point);
  if (!window) return nullptr;
  TKUIObject* found = nullptr;
  // Each object is tested at the touch and at a point 25 higher, and either one is enough. The
  // window is sorted front first, so the first match is the frontmost.
  const engine::Point raised(touchPoint.x, touchPoint.y + 25);
  for (engine::Ref* entry : *window) {
    auto* object = static_cast<TKUIObject*>(entry);
    if (object->isMyTouch(touchPoint) || object->isMyTouch(raised)) {
      found = object;
      break;
    }
  }
  // The search owns this array. The object found is returned without a reference of its own.
  window->release();
  if (found) m_lastCheckHit = true;
  return found;
}

TKUIObject* TKGridController::findObjectInGridModelPointAndTouchPoint(GridPoint point, const engine::Point& touchPoint) {
  TKUIObject* object = cellAt(point);
  return (object && object->isMyTouch(touchPoint)) ? object : nullptr;
}

engine::Array* TKGridController::getFilledModelPointsOnGrid() {
  engine::Array* points = engine::Array::create();
  for (int x = 0; x < TK_GRID_WIDTH; ++x) {
    for (int y = 0; y < TK_GRID_HEIGHT; ++y) {
      // Counts cells, not objects: a 2 x 2 object adds four points.
      if (m_cells[x * TK_GRID_HEIGHT + y]) {
        points->addObject(engine::PointObject::create(engine::Point(static_cast<float>(x), static_cast<float>(y))));
      }
    }
  }
  return points;
}

// Sees a moving object where it currently is rather than where the table has it. With its stored
// location at (5, 5) and its current one at (7, 5), cell (7, 5) gives the moving object, even over
// another occupant, and (5, 5) gives null.
TKUIObject* TKGridController::fenceCandidateAt(GridPoint cell) const {
  TKMainController* controller = TKMainController::getMainController();
  TKUIObject* moving = controller ? controller->getMovingObject() : nullptr;
  if (moving && moving->getCurrentLocation() == cell) return moving;
  TKUIObject* occupant = cellAt(cell);
  if (occupant && occupant == moving && moving->getCurrentLocation() != moving->getObjectLocation()) return nullptr;
  return occupant;
}

engine::Dictionary* TKGridController::findDecorationsForKeyInGridTouchWindowNearModelPointR(TKUIDecoration* decoration,
                                                                                           GridPoint point,
                                                                                           const std::string& key) {
  engine::Dictionary* neighbours = nullptr;
  for (int i = 0; i < TK_FENSE_WINDOW_WIDTH; ++i) {
    for (int j = 0; j < TK_FENSE_WINDOW_HEIGHT; ++j) {
      const int position = getFencePosition(i, j);
      if (position == 0) continue;
      // Window indices become offsets from -1 to 1, so key 1 is the cell at y - 1, 3 at x - 1, 5
      // at x + 1 and 7 at y + 1.
      TKUIObject* candidate = fenceCandidateAt(makeGridPoint(point.x + i - 1, point.y + j - 1));
      if (!candidate || candidate == decoration || candidate->getIsDeleted()) continue;
      TKObject* model = candidate->getobjectModel();
      if (!model || model->getStoreKey() != key) continue;
      if (!neighbours) {
        // Made only for the first match, so no neighbours means null; the caller must release it.
        neighbours = new engine::Dictionary();
      }
      neighbours->setObject(candidate, static_cast<intptr_t>(position));
    }
  }
  return neighbours;
}

GridPoint TKGridController::getAvailableModelPointInObjectAreaGrid(bool useExpansionArea, bool,
                                                                   KWMap* restrictedPoints) {
  engine::TMXLayer* layer = backgroundLayer();
  TKExtendedGridController* locked = TKExtendedGridController::sharedTKExtendedGridController();
  // Without a tile layer the map test is skipped, but the table test still applies. That test also
  // cuts the first strip, whose y range runs to 50, off at 47.
  auto usable = [&](GridPoint cell) {
    if (!isInsideTable(cell) || (layer && !Settings::isModelPointValid(cell, layer))) return false;
    TKUIObject* occupant = useExpansionArea ? locked->getUIObjectAtModelPoint(cell) : cellAt(cell);
    if (occupant) return false;
    const std::string key = std::to_string(cell.x) + "_" + std::to_string(cell.y);
    return !(restrictedPoints && restrictedPoints->getValueForKey(key));
  };
  std::vector<GridPoint> strips[2];
  for (int x = TK_GRIDROAD_X_MIN; x <= TK_GRIDROAD_X_MAX; ++x) {
    for (int y = TK_GRIDROAD_Y_HEIGHT_MIN_FOR_MYSTREY; y <= TK_GRIDROAD_Y_HEIGHT_MAX_FOR_MYSTREY; ++y) {
      if (usable(makeGridPoint(x, y))) strips[0].push_back(makeGridPoint(x, y));
    }
  }
  for (int y = TK_GRIDROAD_Y_MIN; y <= TK_GRIDROAD_Y_MAX; ++y) {
    for (int x = TK_GRIDROAD_X_HEIGHT_MIN_FOR_MYSTREY; x <= TK_GRIDROAD_X_HEIGHT_MAX_FOR_MYSTREY; ++x) {
      if (usable(makeGridPoint(x, y))) strips[1].push_back(makeGridPoint(x, y));
    }
  }
  int strip = TKUtil::getRandomNumberInRange(0, 1, 123);
  if (strip != 0 && strip != 1) strip = 0;
  // The strip is drawn before the cell, so both strips are equally likely however many free cells
  // each has. An empty one gives way to the other, and only two empty strips lead to (-1, -1).
  if (strips[strip].empty()) strip = 1 - strip;
  const std::vector<GridPoint>& cells = strips[strip];
  if (cells.empty()) return makeGridPoint(-1, -1);
  const int last = static_cast<int>(cells.size()) - 1;
  int index = TKUtil::getRandomNumberInRange(0, last, 123);
  // An index outside the list falls back to the first cell, so the access below stays in range.
  if (index < 0 || index > last) index = 0;
  return cells[static_cast<size_t>(index)];
}
