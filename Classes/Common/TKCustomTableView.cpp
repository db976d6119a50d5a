// Touch and scroll helpers over the engine's table view.
#include "TKCustomTableView.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "platform/engine/TableView.h"
#include "platform/engine/TableViewCell.h"
#include "platform/engine/TableViewDataSource.h"
#include "platform/engine/Touch.h"

namespace {

// Turns a touch on a table view into a cell or a point within one, and an index into a scroll
// offset. Touches go through calculateOffset into the container's space; indexFromOffset takes
// that raw point, while the one from convertTouchToTableSpace serves only for measuring. The size
// of a single cell is multiplied by its index, so the arithmetic assumes cells of equal size.
engine::Size cellSize(engine::TableView* table, int index) {
  engine::TableViewDataSource* source = table->getDataSource();
  return source ? source->cellSizeForIndex(table, static_cast<unsigned>(index)) : engine::Size();
}

}  // namespace

engine::Point TKCustomTableView::calculateOffset(engine::TableView* table, engine::Touch* touch) {
  if (table == nullptr || touch == nullptr || table->getContainer() == nullptr) return engine::Point();
  return table->getContainer()->convertTouchToNodeSpace(touch);
}

engine::Point TKCustomTableView::convertTouchToTableSpace(engine::TableView* table, engine::Touch* touch) {
  engine::Point point = calculateOffset(table, touch);
  if (table != nullptr && table->getContainer() != nullptr &&
      table->getVerticalFillOrder() == engine::TableViewVerticalFillOrder::kTopDown)
    point.y = table->getContainer()->getContentSize().height - point.y;
  return point;
}

engine::TableViewCell* TKCustomTableView::getCellForTouch(engine::TableView* table, engine::Touch* touch) {
  if (table == nullptr || touch == nullptr || !table->isVisible() || table->isTouchMoved()) return nullptr;
  int index = table->indexFromOffset(calculateOffset(table, touch));
  return index < 0 ? nullptr : table->cellAtIndex(static_cast<unsigned>(index));
}

engine::Point TKCustomTableView::convertTouchToCellRect(engine::TableView* table, engine::Touch* touch) {
  engine::Point point = convertTouchToTableSpace(table, touch);
  if (table == nullptr || touch == nullptr) return point;
  int index = table->indexFromOffset(calculateOffset(table, touch));
  if (index < 0) return point;  // no cell to measure from
  engine::Size size = cellSize(table, index);
  switch (table->getDirection()) {
    case engine::ScrollViewDirection::kHorizontal:
      point.x -= index * size.width;
      break;
    case engine::ScrollViewDirection::kVertical:
      // In a top-down table y is counted from the top here, so this leaves the distance from the
      // cell's top and the next line turns it into the height above its bottom. With a container
      // 500 high, cells 100 high and a touch at 230: 270 from the top, index 2, 70 into the cell,
      // 30 above its bottom.
      point.y -= index * size.height;
      point.y = size.height - point.y;
      break;
    default:
      KWLog::log("support for both scrolling is to be added");
      break;
  }
  return point;
}

void TKCustomTableView::scrollToIndex(engine::TableView* table, int index, int visibleCount) {
  if (table == nullptr || index < 0 || table->getDataSource() == nullptr) return;
  engine::Size size = cellSize(table, index);
  switch (table->getDirection()) {
    case engine::ScrollViewDirection::kHorizontal:
      table->setContentOffset(engine::Point(-(size.width * index), 0), true);
      break;
    case engine::ScrollViewDirection::kVertical: {
      int last = static_cast<int>(table->getDataSource()->numberOfCellsInTableView(table)) - 1;
      // Counts the cells after the wanted one. Of 10 cells with 4 visible, index 5 gives 4 and an
      // offset of minus four cell heights, while index 3 gives 6, more than 9 - 4, and returns.
      int distance = last - index;
      if (distance > last - visibleCount) return;  // already among the first cells shown
      table->setContentOffset(engine::Point(0, -(size.height * distance)), true);
      break;
    }
    default:
      break;
  }
}
