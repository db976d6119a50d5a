// TKGridController: the occupancy grid of every placed farm object over the 38 x 48 map. Each
// covered cell holds its own reference to the sprite. It answers which object covers a cell,
// whether an object fits at a location, which objects lie around a touched cell front first,
// the fence neighbours of a fence and a free road cell for a mystery box or video ticket.
#pragma once

#include <string>

#include "GridPoint.h"
#include "GridSize.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

class KWMap;
class TKObject;
class TKUIDecoration;
class TKUIObject;

constexpr int TK_GRID_WIDTH = 38;
constexpr int TK_GRID_HEIGHT = 48;
constexpr int TK_TOUCH_WINDOW_WIDTH = 4;
constexpr int TK_TOUCH_WINDOW_HEIGHT = 4;
constexpr int TK_FENSE_WINDOW_WIDTH = 3;
constexpr int TK_FENSE_WINDOW_HEIGHT = 3;
constexpr int TK_GRIDROAD_X_MIN = 34;
constexpr int TK_GRIDROAD_X_MAX = 36;
constexpr int TK_GRIDROAD_Y_HEIGHT_MIN_FOR_MYSTREY = 3;
constexpr int TK_GRIDROAD_Y_HEIGHT_MAX_FOR_MYSTREY = 50;
constexpr int TK_GRIDROAD_Y_MIN = 14;
constexpr int TK_GRIDROAD_Y_MAX = 16;
constexpr int TK_GRIDROAD_X_HEIGHT_MIN_FOR_MYSTREY = 22;
constexpr int TK_GRIDROAD_X_HEIGHT_MAX_FOR_MYSTREY = 35;

// The edge neighbour number of a 3 x 3 neighbourhood cell: 1, 3, 5 or 7; 0 for corners and centre.
int getFencePosition(int i, int j);

class TKGridController : public KWObject {
 public:
  // Created empty on first use; the main controller holds that first reference and releases it.
  static TKGridController* sharedTKGridController();

  // Forgets every cell without releasing (the main controller clears new grids with it).
  void initializeGridObjects();
  // The cell lies on the 38 x 48 table.
  static bool isInsideTable(GridPoint point);
  // The sprite in the cell; null off the table or for a free cell.
  virtual TKUIObject* getUIObjectAtModelPoint(GridPoint point);

  // Writes (or, for a null object, clears) the footprint ending at location; nothing when a
  // corner lies off the tile layer.
  void updateObjectAreaGrid(TKUIObject* object, GridPoint location, GridSize size, engine::TMXLayer* layer);
  void moveTKUIObjectInObjectAreaGrid(GridPoint from, GridPoint to, engine::TMXLayer* layer);
  // The footprint ending at location is on the map, off the road and free or the object's own.
  virtual bool isValidLocationToMove(GridPoint location, TKUIObject* object, engine::TMXLayer* layer);
  // Clears the model's footprint and takes its sprite off the farm layer.
  void removeObject(TKObject* model);
  void clearAllGridObjects();

  // The objects around a touched cell, front (highest z) first; a new array or null.
  engine::Array* getSortedUIObjectsInGridTouchWindowNearModelPointR(GridPoint point);
  static void addObjectAccordingToZIndex(engine::Array* array, TKUIObject* object);
  TKUIObject* findObjectInGridTouchWindowNearModelPointAndTouchPoint(GridPoint point, const engine::Point& touchPoint);
  TKUIObject* findObjectInGridModelPointAndTouchPoint(GridPoint point, const engine::Point& touchPoint);
  // Autoreleased array of engine point objects, x ascending then y ascending.
  engine::Array* getFilledModelPointsOnGrid();
  // Fence neighbours with the same store key, by fence position; a new dictionary or null.
  engine::Dictionary* findDecorationsForKeyInGridTouchWindowNearModelPointR(TKUIDecoration* decoration,
                                                                           GridPoint point, const std::string& key);
  // A random free road cell that is on the map and not in restrictedPoints (keys "x_y");
  // (-1, -1) when there is none. With useExpansionArea the locked land counts as occupied too.
  GridPoint getAvailableModelPointInObjectAreaGrid(bool useExpansionArea, bool pickRandomFree, KWMap* restrictedPoints);

 protected:
  TKGridController();
  ~TKGridController() override;

  TKUIObject* cellAt(GridPoint point) const;
  // The footprint test on this grid alone.
  bool fitsOnThisGrid(GridPoint location, TKUIObject* object, engine::TMXLayer* layer) const;

  engine::RefPtr<TKUIObject> m_cells[TK_GRID_WIDTH * TK_GRID_HEIGHT];
  GridPoint m_lastSearchedPoint{-1, -1};
  bool m_lastCheckHit = false;

 private:
  TKUIObject* fenceCandidateAt(GridPoint cell) const;
};
