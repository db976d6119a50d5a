// The popups' table view helpers on the headless app: the cell under a touch, the point inside
// it, and scrolling an item into view.
#include <gtest/gtest.h>

#include "tests/support/HeadlessApp.h"
#include "Classes/Common/TKCustomTableView.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TableView.h"
#include "platform/engine/TableViewCell.h"
#include "platform/engine/TableViewDataSource.h"
#include "platform/engine/Touch.h"
#include "platform/os/os.h"

namespace {

using engine::Point;
using engine::Size;

// These tests put a real table of ten cells, each 100 by 40, into the headless app's running scene
// and check what the TKCustomTableView helpers answer for it. A design point becomes a touch in
// screen coordinates and goes to a helper along with the table, so each answer can be worked out
// by hand from the table's place at (100, 100). The scroll test also lets app time pass, since the
// offset is animated. A new cell size, cell count or table position changes the expected numbers
// below.
const Size kCell(100, 40);

class Cells : public engine::TableViewDataSource {
 public:
  bool hasFixedCellSize() override { return true; }
  Size cellSizeForTable(engine::TableView*) override { return kCell; }
  unsigned int numberOfCellsInTableView(engine::TableView*) override { return count_; }
  // Takes a cell back from the table before making a new one. The index is ignored: the cells
  // carry no content, and the tests read the index that the table itself gave the cell.
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int) override {
    engine::TableViewCell* cell = table->dequeueCell();
    return cell ? cell : engine::TableViewCell::create();
  }
  unsigned count_ = 10;
};

class TKCustomTableViewTest : public ::testing::Test {
 protected:
  // Ten cells in a view at (100, 100) that shows four of them.
  engine::TableView* makeTable(engine::ScrollViewDirection direction,
                               engine::TableViewVerticalFillOrder order = engine::TableViewVerticalFillOrder::kTopDown) {
    engine::Scene* scene = app_.runScene();
    bool horizontal = direction == engine::ScrollViewDirection::kHorizontal;
    // Four cells fit along the scrolling axis: 400 by 40 for a horizontal table, 100 by 160
    // otherwise. kBoth takes the second shape too.
    Size view = horizontal ? Size(4 * kCell.width, kCell.height) : Size(kCell.width, 4 * kCell.height);
    engine::TableView* table = engine::TableView::create(&cells_, view);
    table->setDirection(direction);
    table->setVerticalFillOrder(order);
    table->setPosition(Point(100, 100));
    table->reloadData();
    scene->addChild(table);
    app_.step();
    return table;
  }

  // A touch at a design point, as the dispatcher hands it on.
  engine::RefPtr<engine::Touch> touchAt(const Point& design) {
    auto touch = engine::RefPtr<engine::Touch>::adopt(new engine::Touch());
    Point screen = app_.screenPoint(design);
    touch->setTouchInfo(1, screen.x, screen.y);
    return touch;
  }

  testsupport::HeadlessApp app_;
  Cells cells_;
};

TEST_F(TKCustomTableViewTest, CellUnderATouchAndThePointInsideIt) {
  engine::TableView* table = makeTable(engine::ScrollViewDirection::kVertical);
  // The view spans y 100 to 260; cell 0 is at the top (220 to 260).
  struct Case {
    // In design coordinates; take off the cell's own origin to get insideCell. For (120, 190),
    // cell 1 starts at (100, 180), which leaves (20, 10).
    Point at;
    int cell;           // -1: none
    Point insideCell;   // for a cell
  } cases[] = {
      {Point(150, 250), 0, Point(50, 30)},
      {Point(120, 190), 1, Point(20, 10)},
      {Point(199, 101), 3, Point(99, 1)},
      {Point(150, 60), -1, Point()},  // below the view: a cell that is not shown
  };
  for (const Case& c : cases) {
    auto touch = touchAt(c.at);
    engine::TableViewCell* cell = TKCustomTableView::getCellForTouch(table, touch.get());
    if (c.cell < 0) {
      EXPECT_EQ(cell, nullptr) << c.at.y;
      continue;
    }
    ASSERT_NE(cell, nullptr) << c.at.y;
    EXPECT_EQ(cell->getIdx(), c.cell);
    EXPECT_EQ(TKCustomTableView::convertTouchToCellRect(table, touch.get()), c.insideCell) << c.at.y;
  }
  // Top-down tables count table-space y from the top of the content (400 high).
  EXPECT_EQ(TKCustomTableView::convertTouchToTableSpace(table, touchAt(Point(150, 250)).get()), Point(50, 10));
  // Counted from the bottom of the content instead: 10 below the top of 400 is 390 above its lower
  // edge.
  EXPECT_EQ(TKCustomTableView::calculateOffset(table, touchAt(Point(150, 250)).get()), Point(50, 390));

  // The same point hit cell 0 a moment ago, so the null comes from the table being hidden.
  table->setVisible(false);
  EXPECT_EQ(TKCustomTableView::getCellForTouch(table, touchAt(Point(150, 250)).get()), nullptr);
}

TEST_F(TKCustomTableViewTest, ATouchThatDraggedSelectsNothing) {
  engine::TableView* table = makeTable(engine::ScrollViewDirection::kVertical);
  app_.drag(Point(150, 150), Point(150, 210), 6);
  ASSERT_TRUE(table->isTouchMoved());
  EXPECT_EQ(TKCustomTableView::getCellForTouch(table, touchAt(Point(150, 210)).get()), nullptr);
  app_.tap(Point(150, 210));  // a fresh touch that stays put
  EXPECT_NE(TKCustomTableView::getCellForTouch(table, touchAt(Point(150, 210)).get()), nullptr);
}

TEST_F(TKCustomTableViewTest, HorizontalAndBottomUpPoints) {
  engine::TableView* row = makeTable(engine::ScrollViewDirection::kHorizontal);
  // Cell 2 spans x 300 to 400 and y 100 to 140, hence (50, 20) inside it.
  auto touch = touchAt(Point(350, 120));
  ASSERT_NE(TKCustomTableView::getCellForTouch(row, touch.get()), nullptr);
  EXPECT_EQ(TKCustomTableView::getCellForTouch(row, touch.get())->getIdx(), 2);
  EXPECT_EQ(TKCustomTableView::convertTouchToCellRect(row, touch.get()), Point(50, 20));

  // Filled bottom-up, cell 0 lies at y 100 to 140 and table-space y grows from the bottom, so a
  // touch at y 110 gives 10 without a flip.
  engine::TableView* up = makeTable(engine::ScrollViewDirection::kVertical, engine::TableViewVerticalFillOrder::kBottomUp);
  EXPECT_EQ(TKCustomTableView::convertTouchToTableSpace(up, touchAt(Point(150, 110)).get()), Point(50, 10));
  EXPECT_EQ(TKCustomTableView::getCellForTouch(up, touchAt(Point(150, 110)).get())->getIdx(), 0);

  engine::TableView* both = makeTable(engine::ScrollViewDirection::kBoth);
  // Capture starts before the call, as the message is logged during it. For a two-way table the
  // helper falls back to the table-space point.
  os::testing::captureLog(false);
  Point point = TKCustomTableView::convertTouchToCellRect(both, touchAt(Point(150, 250)).get());
  EXPECT_EQ(point, TKCustomTableView::convertTouchToTableSpace(both, touchAt(Point(150, 250)).get()));
  EXPECT_TRUE(os::testing::logContains("support for both scrolling is to be added"));
}

// A vertical move brings the item to the lower edge of the view: the offset is minus the height of
// the content below it, so index 5 has four cells under it and gives -(4 * 40) = -160, and index 9
// gives 0. A horizontal move puts the item at the left edge: index 3 gives -(3 * 100) = -300.
// Negative indexes and two-way tables leave the offset alone.
TEST_F(TKCustomTableViewTest, ScrollToIndex) {
  struct Case {
    engine::ScrollViewDirection direction;
    int index;
    int visible;
    bool moves;
    Point offset;  // when it moves
  } cases[] = {
      {engine::ScrollViewDirection::kVertical, 2, 4, false, Point()},   // among the first four
      {engine::ScrollViewDirection::kVertical, 3, 4, false, Point()},
      {engine::ScrollViewDirection::kVertical, 5, 4, true, Point(0, -160)},
      {engine::ScrollViewDirection::kVertical, 6, 4, true, Point(0, -120)},
      {engine::ScrollViewDirection::kVertical, 7, 4, true, Point(0, -80)},
      {engine::ScrollViewDirection::kVertical, 9, 4, true, Point(0, 0)},
      {engine::ScrollViewDirection::kVertical, -1, 4, false, Point()},
      {engine::ScrollViewDirection::kHorizontal, 0, 4, true, Point(0, 0)},
      {engine::ScrollViewDirection::kHorizontal, 3, 4, true, Point(-300, 0)},
      {engine::ScrollViewDirection::kHorizontal, -2, 4, false, Point()},
      {engine::ScrollViewDirection::kBoth, 7, 4, false, Point()},
  };
  for (const Case& c : cases) {
    engine::TableView* table = makeTable(c.direction);
    // Starts the row one cell along; at offset 0 a move to index 0 would have nowhere to go and
    // could not be seen.
    if (c.direction == engine::ScrollViewDirection::kHorizontal) table->setContentOffset(Point(-100, 0));
    Point before = table->getContentOffset();
    TKCustomTableView::scrollToIndex(table, c.index, c.visible);
    if (c.moves) {
      EXPECT_TRUE(table->isAnimating()) << c.index;
    }
    app_.advanceSeconds(1);
    EXPECT_EQ(table->getContentOffset(), c.moves ? c.offset : before)
        << c.index << " " << static_cast<int>(c.direction) << " at " << table->getContentOffset().x << ","
        << table->getContentOffset().y;
  }
}

}  // namespace
