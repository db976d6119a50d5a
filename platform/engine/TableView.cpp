// Table view: cell layout along the direction, the visible range, reuse and touches on cells.
#include "platform/engine/TableView.h"

#include <algorithm>

#include "platform/engine/Array.h"
#include "platform/engine/TableViewCell.h"
#include "platform/engine/TableViewDataSource.h"
#include "platform/engine/TableViewDelegate.h"
#include "platform/engine/Touch.h"

namespace engine {

// Lays cells end to end and keeps only those in view as children of the container. Each scroll or
// data change ends in one refresh, which recycles the cells outside the visible range and asks the
// data source for the missing ones. The running sums of cell sizes serve placing, hit testing and
// the range alike, so they must be rebuilt before positions are used after a change. A first touch
// highlights a cell, and scrolling or a second finger takes the highlight away.
TableView::~TableView() {
  if (freed_) freed_->release();
}

TableView* TableView::create(TableViewDataSource* dataSource, const Size& size, Node* container) {
  auto* table = new TableView();
  table->dataSource_ = dataSource;
  if (!table->initWithViewSize(size, container)) {
    delete table;
    return nullptr;
  }
  table->autorelease();
  table->reloadData();
  return table;
}

bool TableView::initWithViewSize(const Size& viewSize, Node* container) {
  if (!ScrollView::initWithViewSize(viewSize, container)) return false;
  freed_ = new Array();
  direction_ = ScrollViewDirection::kVertical;
  return true;
}

void TableView::setDelegate(TableViewDelegate* delegate) {
  // Kept here as well with its full type, since the cell callbacks are not part of what the scroll
  // view reports.
  tableDelegate_ = delegate;
  ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(TableViewVerticalFillOrder order) {
  if (order == fillOrder_) return;
  fillOrder_ = order;
  if (!used_.empty()) reloadData();
}

unsigned TableView::reusableCellCount() const { return freed_->count(); }

void TableView::computeLayout() {
  unsigned n = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
  // The leading 0 gives n cells n + 1 entries, so back() is the total even with no cells. Heights
  // 40, 60 and 50 give 0, 40, 100, 150.
  starts_.assign(1, 0.0f);
  for (unsigned i = 0; i < n; ++i) {
    Size s = dataSource_->cellSizeForIndex(this, i);
    starts_.push_back(starts_.back() + (vertical() ? s.height : s.width));
  }
  float total = starts_.back();
  container_->setContentSize(vertical() ? Size(contentSize_.width, total) : Size(total, contentSize_.height));
}

Point TableView::cellPosition(unsigned idx) const {
  if (!vertical()) return Point(starts_[idx], 0);
  // Y grows upwards, so a top-down cell is placed by its far end: with heights 40, 60 and 50, cell
  // 0 lies at 150 - 40 = 110 and its top edge meets the total of 150.
  if (fillOrder_ == TableViewVerticalFillOrder::kTopDown) return Point(0, starts_.back() - starts_[idx + 1]);
  return Point(0, starts_[idx]);
}

int TableView::indexFromOffset(const Point& offset) const {
  if (starts_.size() < 2) return -1;
  float total = starts_.back();
  float v = !vertical() ? offset.x : (fillOrder_ == TableViewVerticalFillOrder::kTopDown ? total - offset.y : offset.y);
  if (v < 0 || v >= total) return -1;
  // Finds the first start beyond v; the cell before it holds the point. With starts 0, 40, 100,
  // 150, v = 40 gives entry 2 and so cell 1: a shared edge belongs to the later cell.
  auto it = std::upper_bound(starts_.begin(), starts_.end(), v);
  int idx = static_cast<int>(it - starts_.begin()) - 1;
  return std::min(idx, static_cast<int>(starts_.size()) - 2);
}

TableViewCell* TableView::cellAtIndex(unsigned int idx) const {
  for (TableViewCell* c : used_) {
    if (c->getIdx() == static_cast<int>(idx)) return c;
  }
  return nullptr;
}

TableViewCell* TableView::dequeueCell() {
  if (freed_->count() == 0) return nullptr;
  auto* cell = static_cast<TableViewCell*>(freed_->objectAtIndex(0));
  // Holds the cell while the queue lets go of it; the autorelease below passes this reference on.
  cell->retain();
  freed_->removeObjectAtIndex(0);
  cell->autorelease();
  return cell;
}

void TableView::recycle(TableViewCell* cell) {
  // Comes before reset, so that the delegate can still read the index the cell showed.
  if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
  if (cell == touchedCell_) clearTouchedCell();
  used_.erase(std::remove(used_.begin(), used_.end(), cell), used_.end());
  // Queued before it leaves its parent: the container's reference may be the last one, and used_
  // holds none.
  freed_->addObject(cell);
  cell->reset();
  if (cell->getParent()) cell->removeFromParentAndCleanup(true);
}

void TableView::placeCell(TableViewCell* cell, unsigned idx) {
  cell->setIdx(static_cast<int>(idx));
  cell->setAnchorPoint(Point(0, 0));
  cell->setPosition(cellPosition(idx));
  if (cell->getParent() != container_) {
    // Keeps the cell alive between leaving its old parent and joining the container.
    RefPtr<TableViewCell> keep = RefPtr<TableViewCell>::retain(cell);
    if (cell->getParent()) cell->removeFromParentAndCleanup(false);
    container_->addChild(cell);
  }
  if (std::find(used_.begin(), used_.end(), cell) == used_.end()) used_.push_back(cell);
}

void TableView::refreshCells() {
  // The delegate and data source are called from here; if one of them scrolls the table, the
  // nested call returns at once instead of changing used_ under the loops.
  if (refreshing_ || !dataSource_) return;
  refreshing_ = true;
  unsigned n = static_cast<unsigned>(starts_.size()) - 1;
  float total = starts_.back();
  float s = getZoomScale() > 0 ? getZoomScale() : 1;
  Point offset = getContentOffset();
  float lo, hi;
  if (!vertical()) {
    lo = -offset.x / s;
    hi = lo + contentSize_.width / s;
  } else {
    // Turns the container's offset into the visible span in its own unzoomed units. At zoom 1, a
    // view 100 high at offset -200 over a total of 300 sees y 200 to 300, which is 0 to 100 when
    // measured from the top.
    float ylo = -offset.y / s, yhi = ylo + contentSize_.height / s;
    bool topDown = fillOrder_ == TableViewVerticalFillOrder::kTopDown;
    lo = topDown ? total - yhi : ylo;
    hi = topDown ? total - ylo : yhi;
  }
  // An empty range: every shown cell is greater than -2 and gets recycled, and the filling loop
  // does not run.
  int first = -1, last = -2;
  if (n > 0 && hi > 0 && lo < total) {
    auto from = std::upper_bound(starts_.begin(), starts_.end(), std::max(lo, 0.0f));
    first = static_cast<int>(from - starts_.begin()) - 1;
    // lower_bound here leaves out a cell that only touches the far edge. With starts 0, 40, 100,
    // 150 and a span of 40 to 100, first and last are both 1.
    auto it = std::lower_bound(starts_.begin(), starts_.end(), std::min(hi, total));
    last = static_cast<int>(it - starts_.begin()) - 1;
    last = std::min(last, static_cast<int>(n) - 1);
  }
  // A copy, because recycle erases from used_.
  std::vector<TableViewCell*> shown = used_;
  for (TableViewCell* c : shown) {
    if (c->getIdx() < first || c->getIdx() > last) recycle(c);
  }
  for (int i = first; i >= 0 && i <= last; ++i) {
    if (cellAtIndex(static_cast<unsigned>(i))) continue;
    // A null answer leaves a gap, and the index is asked for again at the next refresh.
    if (TableViewCell* cell = dataSource_->tableCellAtIndex(this, static_cast<unsigned>(i))) {
      placeCell(cell, static_cast<unsigned>(i));
    }
  }
  refreshing_ = false;
}

void TableView::onScrolled() { refreshCells(); }

void TableView::reloadData() {
  std::vector<TableViewCell*> shown = used_;
  // Goes first, so that the old cells are in the queue when the data source is asked to fill the
  // range again.
  for (TableViewCell* c : shown) recycle(c);
  computeLayout();
  bool topDown = vertical() && fillOrder_ == TableViewVerticalFillOrder::kTopDown;
  container_->setPosition(clampedOffset(Point(0, topDown ? minContainerOffset().y : 0)));
  notifyScrolled();
}

void TableView::relayout() {
  bool topDown = vertical() && fillOrder_ == TableViewVerticalFillOrder::kTopDown;
  Point offset = getContentOffset();
  // Must be measured before computeLayout changes the container's size. If the minimum goes from
  // -200 to -260, an offset of -150 is 50 from the top and becomes -210.
  float fromTop = offset.y - minContainerOffset().y;
  computeLayout();
  if (topDown) offset.y = minContainerOffset().y + fromTop;
  container_->setPosition(clampedOffset(offset));
  for (TableViewCell* c : used_) {
    // Cells whose index is now past the end have no start to read; refreshCells recycles them.
    if (c->getIdx() >= 0 && c->getIdx() < static_cast<int>(starts_.size()) - 1) {
      c->setPosition(cellPosition(static_cast<unsigned>(c->getIdx())));
    }
  }
  refreshCells();
}

void TableView::insertCellAtIndex(unsigned int idx) {
  unsigned n = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
  if (idx >= n) return;
  // Moving the later cells up leaves no shown cell with index idx, so the refresh asks the data
  // source for the new one if it is in view.
  for (TableViewCell* c : used_) {
    if (c->getIdx() >= static_cast<int>(idx)) c->setIdx(c->getIdx() + 1);
  }
  relayout();
}

void TableView::removeCellAtIndex(unsigned int idx) {
  unsigned n = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
  // The source has already shrunk, so idx may equal n: removing the last of five cells arrives as
  // idx 4 with n = 4.
  if (idx > n) return;
  // Recycled before the others move down, or two shown cells would share this index.
  if (TableViewCell* cell = cellAtIndex(idx)) recycle(cell);
  for (TableViewCell* c : used_) {
    if (c->getIdx() > static_cast<int>(idx)) c->setIdx(c->getIdx() - 1);
  }
  relayout();
}

void TableView::updateCellAtIndex(unsigned int idx) {
  unsigned n = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
  if (idx >= n) return;
  // With its cell gone, the index counts as missing and refreshCells asks for it anew.
  if (TableViewCell* cell = cellAtIndex(idx)) recycle(cell);
  refreshCells();
}

TableViewCell* TableView::cellForTouch(Touch* touch) const {
  if (!touch || touchMoved_ || !isPointInView(touch->getLocation())) return nullptr;
  int idx = indexFromOffset(container_->convertTouchToNodeSpace(touch));
  return idx < 0 ? nullptr : cellAtIndex(static_cast<unsigned>(idx));
}

void TableView::clearTouchedCell() {
  TableViewCell* cell = touchedCell_;
  // Cleared before the delegate hears of it, so a call back into the table cannot unhighlight the
  // cell twice.
  touchedCell_ = nullptr;
  if (cell && tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell);
}

bool TableView::ccTouchBegan(Touch* touch, Event* event) {
  if (!ScrollView::ccTouchBegan(touch, event)) return false;
  if (touches_.size() == 1) {
    touchedCell_ = cellForTouch(touch);
    if (touchedCell_ && tableDelegate_) tableDelegate_->tableCellHighlight(this, touchedCell_);
  } else {
    clearTouchedCell();
  }
  return true;
}

void TableView::ccTouchMoved(Touch* touch, Event* event) {
  ScrollView::ccTouchMoved(touch, event);
  // Checked after the base class has handled the move, which is when touchMoved_ can have changed.
  if (touchedCell_ && touchMoved_) clearTouchedCell();
}

void TableView::ccTouchEnded(Touch* touch, Event* event) {
  TableViewCell* cell = touchedCell_;
  // Counts as a tap only if the finger lifts over the cell it began on, and that cell is still
  // shown.
  if (cell && cellForTouch(touch) == cell) {
    // The delegate may reload the table or drop the cell while it handles the tap.
    RefPtr<TableViewCell> keep = RefPtr<TableViewCell>::retain(cell);
    clearTouchedCell();
    if (tableDelegate_) tableDelegate_->tableCellTouched(this, cell);
  } else {
    clearTouchedCell();
  }
  ScrollView::ccTouchEnded(touch, event);
}

void TableView::ccTouchCancelled(Touch* touch, Event* event) {
  clearTouchedCell();
  ScrollView::ccTouchCancelled(touch, event);
}

}  // namespace engine
