// Occupancy grids: footprints and their references, moves, removal, the touch search, fence
// neighbours, random road cells and the locked-land grid's lookups.
#include <gtest/gtest.h>

#include <set>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWBool.h"
#include "MapFixture.h"
#include "platform/engine/Array.h"
#include "platform/engine/Dictionary.h"
#include "Classes/Farm/HelloWorld.h"
#include "platform/engine/Boxes.h"
#include "platform/engine/Node.h"

namespace maptests {
namespace {

// Drives two occupancy grids, the farm's own in grid and the locked land's in locked, with fake
// sprites that count their hit tests. An object is written into the cells of its footprint and
// gains one reference per cell, so reference counts show whether a write, a move or a removal left
// anything behind. Lookups on the locked grid give its own object first and fall back to the farm
// grid. The touch search takes the objects near a cell, asks them from front to back whether they
// are hit, and remembers a cell where it found nothing. The last tests draw random cells from the
// road.
constexpr int kExpansion = 22;

using SpriteRef = engine::RefPtr<FakeSprite>;
// at is the footprint's far corner, the covered cell with the largest x and y. The returned
// reference is the one makeSprite created, so a sprite's count is 1 for the test plus one for each
// cell written. If the footprint leaves the map, nothing is written and the count stays 1.
SpriteRef place(TKGridController* grid, engine::TMXLayer* layer, GridPoint at, GridSize size, int type = 1) {
  SpriteRef sprite = SpriteRef::adopt(makeSprite(at, size, type));
  grid->updateObjectAreaGrid(sprite.get(), at, size, layer);
  return sprite;
}

TEST_F(MapTest, GridStartsEmpty) {
  engine::Array* filled = grid->getFilledModelPointsOnGrid();
  EXPECT_EQ(filled->count(), 0u);
  // The methods whose names end in R return a reference that the caller has to release, as happens
  // below with the map.
  KWMap* cells = locked->getExpansionAreaGridPointsMapR();
  EXPECT_EQ(cells->count(), 0);
  cells->release();
}

// Location (10, 20) with size 2 by 3 starts at (10 - 2 + 1, 20 - 3 + 1) = (9, 18) and covers six
// cells. The four free cells lie just beyond one side each.
TEST_F(MapTest, AFootprintCoversFromItsFarCornerBackAndHoldsAReferencePerCell) {
  SpriteRef sprite = place(grid, layer, makeGridPoint(10, 20), makeGridSize(2, 3));
  for (int x = 9; x <= 10; ++x) {
    for (int y = 18; y <= 20; ++y) EXPECT_EQ(grid->getUIObjectAtModelPoint(makeGridPoint(x, y)), sprite.get());
  }
  for (GridPoint free : {makeGridPoint(8, 18), makeGridPoint(11, 20), makeGridPoint(9, 17), makeGridPoint(10, 21)}) {
    EXPECT_EQ(grid->getUIObjectAtModelPoint(free), nullptr) << free.x << "," << free.y;
  }
  EXPECT_EQ(sprite->getReferenceCount(), 1u + 6u);

  engine::Array* filled = grid->getFilledModelPointsOnGrid();
  ASSERT_EQ(filled->count(), 6u);
  auto first = static_cast<engine::PointObject*>(filled->objectAtIndex(0))->getPoint();
  EXPECT_FLOAT_EQ(first.x, 9);
  EXPECT_FLOAT_EQ(first.y, 18);

  // Writing a null object clears the same footprint: the six cell references go and the test's own
  // remains.
  grid->updateObjectAreaGrid(nullptr, makeGridPoint(10, 20), makeGridSize(2, 3), layer);
  EXPECT_EQ(sprite->getReferenceCount(), 1u);
}

TEST_F(MapTest, RewritingTheSameFootprintKeepsAnObjectOnlyTheGridHolds) {
  FakeSprite* sprite = makeSprite(makeGridPoint(5, 5), makeGridSize(1, 1));
  grid->updateObjectAreaGrid(sprite, makeGridPoint(5, 5), makeGridSize(1, 1), layer);
  // From here the grid's single cell holds the last reference. The rewrite puts the same object
  // where it already is, so the new reference must be taken before the old one is dropped; the
  // other order would free the sprite in between.
  sprite->release();
  grid->updateObjectAreaGrid(sprite, makeGridPoint(5, 5), makeGridSize(1, 1), layer);
  EXPECT_EQ(grid->getUIObjectAtModelPoint(makeGridPoint(5, 5)), sprite);
  EXPECT_EQ(sprite->getReferenceCount(), 1u);
}

TEST_F(MapTest, LookupsOffTheTableAndFootprintsOffTheMapChangeNothing) {
  // The table has 38 columns, so column 38 is one past its end, although the packaged map goes on
  // to 80.
  EXPECT_EQ(grid->getUIObjectAtModelPoint(makeGridPoint(38, 0)), nullptr);
  EXPECT_EQ(grid->getUIObjectAtModelPoint(makeGridPoint(0, -1)), nullptr);
  // One row and one column off the map are enough to refuse the whole write: even (0, 0), which is
  // on the map, stays empty.
  SpriteRef sprite = place(grid, layer, makeGridPoint(0, 0), makeGridSize(2, 2));  // starts at (-1, -1)
  EXPECT_EQ(grid->getUIObjectAtModelPoint(makeGridPoint(0, 0)), nullptr);
  EXPECT_EQ(sprite->getReferenceCount(), 1u);
}

TEST_F(MapTest, MoveTestAcceptsOwnCellsAndRefusesOthersRoadAndEdges) {
  SpriteRef mover = place(grid, layer, makeGridPoint(10, 10), makeGridSize(2, 2));
  SpriteRef other = place(grid, layer, makeGridPoint(14, 10), makeGridSize(1, 1));
  struct Case {
    GridPoint to;
    bool ok;
    const char* why;
  };
  // The mover's 2 by 2 footprint reaches back from the target: at (15, 11) it covers columns 14 to
  // 15 and rows 10 to 11, and so the other object's cell (14, 10). At (32, 5) its far column
  // touches the road. Row 48 is on the map but past the grid's rows 0 to 47, so the grid's bounds
  // matter as well as the layer's. Its own cells must count as free, or a large object could not
  // shift by one cell.
  const Case cases[] = {
      {{11, 10}, true, "overlapping its own cells"},
      {{10, 10}, true, "where it is"},
      {{14, 10}, false, "onto another object"},
      {{15, 11}, false, "covering another object's cell"},
      {{19, 15}, false, "onto the crossing road"},
      {{32, 5}, false, "onto the right road"},
      {{0, 5}, false, "its start corner off the map"},
      {{37, 48}, false, "its far corner off the grid"},
      {{10, 48}, false, "below the grid, on the map"},
  };
  for (const Case& c : cases) EXPECT_EQ(grid->isValidLocationToMove(c.to, mover.get(), layer), c.ok) << c.why;
}

// The old footprint spans columns 9 to 10 and the new one 10 to 11. The old cells must be cleared
// before the new ones are written, or the clearing would wipe column 10 again. The count of 1 + 4
// shows that the shared cells are not counted twice.
TEST_F(MapTest, MovingAnObjectRewritesItsFootprint) {
  SpriteRef sprite = place(grid, layer, makeGridPoint(10, 10), makeGridSize(2, 2));
  grid->moveTKUIObjectInObjectAreaGrid(makeGridPoint(10, 10), makeGridPoint(11, 10), layer);
  EXPECT_EQ(grid->getUIObjectAtModelPoint(makeGridPoint(9, 9)), nullptr);
  EXPECT_EQ(grid->getUIObjectAtModelPoint(makeGridPoint(11, 9)), sprite.get());
  EXPECT_EQ(grid->getUIObjectAtModelPoint(makeGridPoint(10, 10)), sprite.get());
  EXPECT_EQ(sprite->getReferenceCount(), 1u + 4u);
  // A covered cell that is not the location moves nothing.
  grid->moveTKUIObjectInObjectAreaGrid(makeGridPoint(11, 9), makeGridPoint(20, 20), layer);
  EXPECT_EQ(grid->getUIObjectAtModelPoint(makeGridPoint(11, 10)), sprite.get());
}

// Before the removal the sprite is referenced by the test, by four cells and by its parent layer;
// a final count of 1 means that the cells and the layer have both let go. The controller's touched
// object is reset too, so that later touch handling does not go on with a removed sprite.
TEST_F(MapTest, RemovingAModelTakesItsSpriteOffTheFarmAndForgetsTheTouch) {
  SpriteRef sprite = place(grid, layer, makeGridPoint(10, 10), makeGridSize(2, 2));
  controller->getMainLayer()->addChild(sprite.get());
  controller->setTouchedObject(sprite.get());
  grid->removeObject(sprite->getobjectModel());
  EXPECT_EQ(sprite->getParent(), nullptr);
  EXPECT_EQ(controller->getTouchedObject(), nullptr);
  EXPECT_EQ(grid->getUIObjectAtModelPoint(makeGridPoint(9, 9)), nullptr);
  EXPECT_EQ(sprite->getReferenceCount(), 1u);
}

// One sprite fills four cells without a parent, the other fills one cell and hangs on the farm
// layer. Clearing has to cope with both, and it takes the second off the layer as well.
TEST_F(MapTest, ClearingTheGridReleasesEveryCell) {
  SpriteRef a = place(grid, layer, makeGridPoint(10, 10), makeGridSize(2, 2));
  SpriteRef b = place(grid, layer, makeGridPoint(3, 3), makeGridSize(1, 1));
  controller->getMainLayer()->addChild(b.get());
  grid->clearAllGridObjects();
  EXPECT_EQ(a->getReferenceCount(), 1u);
  EXPECT_EQ(b->getReferenceCount(), 1u);
  EXPECT_EQ(b->getParent(), nullptr);
}

TEST(TKGridController, ObjectsAreOrderedByDescendingZWithNewcomersFirstAmongEquals) {
  // z = 48 x + 38 (y - h + 1) + 1824.
  FakeSprite* low = makeSprite(makeGridPoint(1, 1), makeGridSize(1, 1));
  FakeSprite* high = makeSprite(makeGridPoint(5, 5), makeGridSize(1, 1));
  FakeSprite* equalA = makeSprite(makeGridPoint(3, 3), makeGridSize(1, 1));
  FakeSprite* equalB = makeSprite(makeGridPoint(3, 3), makeGridSize(1, 1));
  engine::RefPtr<engine::Array> hold = engine::RefPtr<engine::Array>::adopt(new engine::Array());
  engine::Array* array = hold.get();
  for (FakeSprite* s : {low, equalA, high, equalB}) TKGridController::addObjectAccordingToZIndex(array, s);
  ASSERT_EQ(array->count(), 4u);
  EXPECT_EQ(array->objectAtIndex(0), high);
  EXPECT_EQ(array->objectAtIndex(1), equalB);
  EXPECT_EQ(array->objectAtIndex(2), equalA);
  EXPECT_EQ(array->objectAtIndex(3), low);
  array->removeAllObjects();
  // These sprites are held by raw pointers and not by SpriteRef, so their creation references have
  // to be released by hand.
  for (FakeSprite* s : {low, equalA, high, equalB}) s->release();
  // No frame runs here to drain the sprites' pictures.
  engine::AutoreleasePool::getInstance()->clear();
}

TEST_F(MapTest, TouchSearchFindsTheFrontObjectThatAcceptsTheTouch) {
  SpriteRef back = place(grid, layer, makeGridPoint(10, 10), makeGridSize(1, 1));
  SpriteRef front = place(grid, layer, makeGridPoint(12, 12), makeGridSize(1, 1));
  SpriteRef outside = place(grid, layer, makeGridPoint(20, 20), makeGridSize(1, 1));
  // The window around (10, 10) takes in back and front but not the object at (20, 20). front has
  // the larger z, 2856 against 2684, so it is asked first; it accepts and the search ends, which
  // is why back has no hit test.
  EXPECT_EQ(grid->findObjectInGridTouchWindowNearModelPointAndTouchPoint(makeGridPoint(10, 10), {0, 0}), front.get());
  EXPECT_EQ(back->hitTests, 0);
  EXPECT_EQ(outside->hitTests, 0);

  front->setHits(false);
  // The first search already tested front, so its counter starts again from 0 before the refusals
  // are counted.
  front->hitTests = 0;
  EXPECT_EQ(grid->findObjectInGridTouchWindowNearModelPointAndTouchPoint(makeGridPoint(11, 11), {0, 0}), back.get());
  EXPECT_EQ(front->hitTests, 2);  // the touch point and the point 25 above it
}

// A search that finds nothing remembers its cell, and a repeat on that cell returns at once. Both
// calls give null, so the log line is what shows that the second was cut short. The hit at (20,
// 20) clears the memory, and the empty cell is then searched afresh without the message.
TEST_F(MapTest, TheSameEmptyCellIsSearchedOnlyOnceUntilAHitReArmsIt) {
  SpriteRef sprite = place(grid, layer, makeGridPoint(20, 20), makeGridSize(1, 1));
  const GridPoint empty = makeGridPoint(5, 5);
  EXPECT_EQ(grid->findObjectInGridTouchWindowNearModelPointAndTouchPoint(empty, {0, 0}), nullptr);
  os::testing::clearLog();
  EXPECT_EQ(grid->findObjectInGridTouchWindowNearModelPointAndTouchPoint(empty, {0, 0}), nullptr);
  EXPECT_TRUE(os::testing::logContains("====Same ModelPoint To Check : (5, 5)  Last Model Point (5, 5)"));

  EXPECT_EQ(grid->findObjectInGridTouchWindowNearModelPointAndTouchPoint(makeGridPoint(20, 20), {0, 0}), sprite.get());
  os::testing::clearLog();
  EXPECT_EQ(grid->findObjectInGridTouchWindowNearModelPointAndTouchPoint(empty, {0, 0}), nullptr);
  EXPECT_FALSE(os::testing::logContains("Same ModelPoint"));
}

TEST_F(MapTest, LockedLandWinsOverWhatStandsOnIt) {
  SpriteRef tree = place(grid, layer, makeGridPoint(10, 10), makeGridSize(2, 2));
  SpriteRef land = place(locked, layer, makeGridPoint(10, 10), makeGridSize(1, 1), kExpansion);
  // The land is told to refuse hits, yet the search still returns it: locked land on the touched
  // cell wins whatever its hit test would say, and the tree beneath is not asked.
  land->setHits(false);
  EXPECT_EQ(locked->getUIObjectAtModelPoint(makeGridPoint(10, 10)), land.get());
  // There is no locked land at (9, 9), so the locked grid passes on the farm grid's object.
  EXPECT_EQ(locked->getUIObjectAtModelPoint(makeGridPoint(9, 9)), tree.get());
  EXPECT_EQ(grid->findObjectInGridTouchWindowNearModelPointAndTouchPoint(makeGridPoint(10, 10), {0, 0}), land.get());
  EXPECT_EQ(tree->hitTests, 0);
}

TEST_F(MapTest, NothingMovesOntoLockedLand) {
  SpriteRef land = place(locked, layer, makeGridPoint(10, 10), makeGridSize(3, 3), kExpansion);
  SpriteRef mover = place(grid, layer, makeGridPoint(20, 20), makeGridSize(2, 2));
  EXPECT_FALSE(locked->isValidLocationToMove(makeGridPoint(11, 11), mover.get(), layer));  // covers (10, 10)
  EXPECT_TRUE(locked->isValidLocationToMove(makeGridPoint(13, 13), mover.get(), layer));
  // The farm grid allows the very move that the locked grid refuses, so a caller that asks just
  // the farm grid could put an object on locked land.
  EXPECT_TRUE(grid->isValidLocationToMove(makeGridPoint(11, 11), mover.get(), layer));  // the farm grid alone

  KWMap* cells = locked->getExpansionAreaGridPointsMapR();
  // The land covers 8 to 10 in both directions, which makes nine keys of the form x_y; 11_11 is
  // one past its far corner.
  EXPECT_EQ(cells->count(), 9);
  EXPECT_NE(cells->getValueForKey("8_8"), nullptr);
  EXPECT_EQ(cells->getValueForKey("11_11"), nullptr);
  cells->release();
}

TEST_F(MapTest, LockedLandConnectsThroughAnyFreeNeighbourNotTheRoad) {
  SpriteRef block = place(locked, layer, makeGridPoint(10, 10), makeGridSize(2, 2), kExpansion);
  EXPECT_TRUE(locked->isConnectedWithUnlockLand(block.get()));

  // Ringed by other locked land on all four sides.
  std::vector<SpriteRef> ring;
  // The block covers (9, 9) to (10, 10) and has eight edge neighbours, of which seven are filled
  // here. Diagonal cells such as (11, 11) stay empty throughout, and the block still counts as cut
  // off once (8, 9) is filled, so corners do not connect.
  for (auto [x, y] : {std::pair{10, 11}, {9, 11}, {11, 10}, {11, 9}, {10, 8}, {9, 8}, {8, 10}}) {
    ring.push_back(place(locked, layer, makeGridPoint(x, y), makeGridSize(1, 1)));
  }
  EXPECT_TRUE(locked->isConnectedWithUnlockLand(block.get()));  // (8, 9) is still free
  ring.push_back(place(locked, layer, makeGridPoint(8, 9), makeGridSize(1, 1)));
  EXPECT_FALSE(locked->isConnectedWithUnlockLand(block.get()));

  // Beside the road: a road cell does not connect.
  SpriteRef byRoad = place(locked, layer, makeGridPoint(31, 20), makeGridSize(1, 1), kExpansion);
  // With these three in place, the one empty neighbour is (32, 20), a road cell.
  SpriteRef left = place(locked, layer, makeGridPoint(30, 20), makeGridSize(1, 1));
  SpriteRef above = place(locked, layer, makeGridPoint(31, 21), makeGridSize(1, 1));
  SpriteRef below = place(locked, layer, makeGridPoint(31, 19), makeGridSize(1, 1));
  EXPECT_FALSE(locked->isConnectedWithUnlockLand(byRoad.get()));

  // A side whose first cell is on the road goes on to the free cell after it.
  SpriteRef corner = place(locked, layer, makeGridPoint(18, 13), makeGridSize(2, 2), kExpansion);
  // The block covers (17, 12) to (18, 13). Six neighbours are filled here, which leaves the two
  // above it: (18, 14), where the crossing road begins, and (17, 14) beside it. A check that gave
  // up on the side at the road cell would miss the free one.
  for (auto [x, y] : {std::pair{19, 13}, {19, 12}, {18, 11}, {17, 11}, {16, 13}, {16, 12}}) {
    ring.push_back(place(locked, layer, makeGridPoint(x, y), makeGridSize(1, 1)));
  }
  EXPECT_TRUE(locked->isConnectedWithUnlockLand(corner.get()));  // (18, 14) is road, (17, 14) free
  ring.push_back(place(locked, layer, makeGridPoint(17, 14), makeGridSize(1, 1)));
  EXPECT_FALSE(locked->isConnectedWithUnlockLand(corner.get()));
}

TEST_F(MapTest, FenceNeighboursFollowTheDraggedFence) {
  using FenceRef = engine::RefPtr<FakeFence>;
  FenceRef self = FenceRef::adopt(makeSprite<FakeFence>(makeGridPoint(10, 10), makeGridSize(1, 1), 3, "1_7_1"));
  FenceRef right = FenceRef::adopt(makeSprite<FakeFence>(makeGridPoint(11, 10), makeGridSize(1, 1), 3, "1_7_1"));
  FenceRef left = FenceRef::adopt(makeSprite<FakeFence>(makeGridPoint(9, 10), makeGridSize(1, 1), 3, "1_7_1"));
  FenceRef otherKind = FenceRef::adopt(makeSprite<FakeFence>(makeGridPoint(10, 11), makeGridSize(1, 1), 3, "1_7_2"));
  for (FakeFence* f : {self.get(), right.get(), left.get(), otherKind.get()}) {
    grid->updateObjectAreaGrid(f, f->getObjectLocation(), makeGridSize(1, 1), layer);
  }

  // Two entries are found because the fence at (10, 11) has another meta id. The keys are the
  // numbers of getFencePosition: 5 for the neighbour at x + 1, 3 for x - 1 and 1 for y - 1.
  engine::Dictionary* found = grid->findDecorationsForKeyInGridTouchWindowNearModelPointR(self.get(), makeGridPoint(10, 10), "1_7_1");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->count(), 2u);
  EXPECT_EQ(found->objectForKey(static_cast<intptr_t>(5)), right.get());
  EXPECT_EQ(found->objectForKey(static_cast<intptr_t>(3)), left.get());
  found->release();

  // The left fence is being dragged to (10, 9): gone from its old cell, seen under the finger.
  controller->setMovingObject(left.get());
  // The moving fence is found by its current location and not by the cell it still fills, so it
  // goes from key 3 to key 1 without any write to the grid.
  left->setCurrentLocation(makeGridPoint(10, 9));
  found = grid->findDecorationsForKeyInGridTouchWindowNearModelPointR(self.get(), makeGridPoint(10, 10), "1_7_1");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->objectForKey(static_cast<intptr_t>(3)), nullptr);
  EXPECT_EQ(found->objectForKey(static_cast<intptr_t>(1)), left.get());
  found->release();

  // Deleted fences are skipped although they still fill their cells. The drag is ended and the
  // left fence's location put back as well, so that the deleted flag alone hides it. With no
  // neighbour left the result is null and not an empty dictionary, so there is nothing to release.
  right->setIsDeleted(true);
  controller->setMovingObject(nullptr);
  left->setCurrentLocation(left->getObjectLocation());
  left->setIsDeleted(true);
  EXPECT_EQ(grid->findDecorationsForKeyInGridTouchWindowNearModelPointR(self.get(), makeGridPoint(10, 10), "1_7_1"),
            nullptr);
}

// The arguments are indexes into the 3 by 3 block around a fence, x first, with (1, 1) as the
// fence itself; (2, 1) is therefore the neighbour at x + 1. The centre and the four corners give
// 0, which stands for no edge neighbour.
TEST(TKGridController, FencePositionsNumberTheEdgeNeighbours) {
  EXPECT_EQ(getFencePosition(1, 0), 1);
  EXPECT_EQ(getFencePosition(0, 1), 3);
  EXPECT_EQ(getFencePosition(2, 1), 5);
  EXPECT_EQ(getFencePosition(1, 2), 7);
  for (auto [i, j] : {std::pair{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}}) EXPECT_EQ(getFencePosition(i, j), 0);
}

// The strip for random cells is narrower than the road that blocks moves, which begins at column
// 32 and, on the crossing, at column 18. The two parts share six cells, so the strip has 135 + 42
// - 6 = 171.
bool onRoadStrip(GridPoint p) {
  const bool vertical = p.x >= 34 && p.x <= 36 && p.y >= 3 && p.y <= 47;
  const bool crossing = p.y >= 14 && p.y <= 16 && p.x >= 22 && p.x <= 35;
  return vertical || crossing;
}

TEST_F(MapTest, RandomRoadCellsAreFreeOnTheMapAndNotRestricted) {
  // Three cells of the strip are barred in three different ways: (35, 20) by a farm object, (25,
  // 15) by locked land and (34, 10) by its key in the restricted map.
  SpriteRef taken = place(grid, layer, makeGridPoint(35, 20), makeGridSize(1, 1));
  SpriteRef lockedCell = place(locked, layer, makeGridPoint(25, 15), makeGridSize(1, 1), kExpansion);
  KWRef<KWMap> restricted = KWMakeRef<KWMap>();
  KWRef<KWBool> yes = KWMakeRef<KWBool>(true);
  restricted->setKeyValue("34_10", yes.get());
  std::set<std::pair<int, int>> seen;
  for (int i = 0; i < 400; ++i) {
    // A seed of its own for each round gives varied draws that are still the same on every run.
    os::srand48(i);
    const GridPoint p = grid->getAvailableModelPointInObjectAreaGrid(true, true, restricted.get());
    ASSERT_TRUE(onRoadStrip(p)) << p.x << "," << p.y;
    EXPECT_FALSE(p == makeGridPoint(35, 20) || p == makeGridPoint(25, 15) || p == makeGridPoint(34, 10));
    seen.insert({p.x, p.y});
  }
  // Guards against a pick that keeps to a few cells; 168 of the 171 are open to it.
  EXPECT_GT(seen.size(), 20u);
}

TEST_F(MapTest, NoFreeRoadCellIsReportedAsNoPoint) {
  std::vector<SpriteRef> filled;
  // The loops run over a box around the strip, and onRoadStrip chooses the cells to fill. With the
  // strip full, the search must still come to an end and return (-1, -1), which is no cell of the
  // grid, so a caller can tell it from a real result.
  for (int x = 22; x <= 37; ++x) {
    for (int y = 3; y <= 47; ++y) {
      if (onRoadStrip(makeGridPoint(x, y))) filled.push_back(place(grid, layer, makeGridPoint(x, y), makeGridSize(1, 1)));
    }
  }
  EXPECT_EQ(grid->getAvailableModelPointInObjectAreaGrid(false, true, nullptr), makeGridPoint(-1, -1));
}

}  // namespace
}  // namespace maptests
