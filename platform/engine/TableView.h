// A table view: a scroll view whose container holds a row (or column) of cells asked from a data
// source. Only the cells in view exist; a cell that leaves the view is told to the delegate,
// gets the index -1 and waits in the reuse queue for dequeueCell. Vertical tables fill from the
// top down (cell 0 at the top) or from the bottom up; horizontal ones from the left.
//
// reloadData asks for everything again and puts the offset back to the start (the top of a
// top-down table, else 0). insertCellAtIndex, removeCellAtIndex and updateCellAtIndex expect
// the data source to have changed already and keep the offset, measured from the start.
#pragma once

#include <vector>

#include "platform/engine/ScrollView.h"

namespace engine {

class Array;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

enum class TableViewVerticalFillOrder { kTopDown = 0, kBottomUp = 1 };

class TableView : public ScrollView {
 public:
  ~TableView() override;
  // Direction vertical, top-down fill; the view loads its cells at once.
  static TableView* create(TableViewDataSource* dataSource, const Size& size, Node* container = nullptr);
  bool initWithViewSize(const Size& viewSize, Node* container) override;

  void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
  TableViewDataSource* getDataSource() const { return dataSource_; }
  void setDelegate(TableViewDelegate* delegate);
  TableViewDelegate* getDelegate() const { return tableDelegate_; }
  void setVerticalFillOrder(TableViewVerticalFillOrder order);
  TableViewVerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

  void reloadData();
  void insertCellAtIndex(unsigned int idx);
  void removeCellAtIndex(unsigned int idx);
  void updateCellAtIndex(unsigned int idx);
  // A cell from the reuse queue (autoreleased), or none.
  TableViewCell* dequeueCell();
  // The shown cell of the index, or none.
  TableViewCell* cellAtIndex(unsigned int idx) const;
  // The index of the cell at a point of the container's space, or -1.
  int indexFromOffset(const Point& offset) const;
  // The cell under a touch, or none; none too once the touch has scrolled the table.
  TableViewCell* cellForTouch(Touch* touch) const;
  // Shown cells, for tests and dumps.
  const std::vector<TableViewCell*>& cellsInUse() const { return used_; }
  unsigned reusableCellCount() const;

  bool ccTouchBegan(Touch* touch, Event* event) override;
  void ccTouchMoved(Touch* touch, Event* event) override;
  void ccTouchEnded(Touch* touch, Event* event) override;
  void ccTouchCancelled(Touch* touch, Event* event) override;

 protected:
  void onScrolled() override;

 private:
  bool vertical() const { return direction_ != ScrollViewDirection::kHorizontal; }
  void computeLayout();
  Point cellPosition(unsigned idx) const;
  void recycle(TableViewCell* cell);
  void placeCell(TableViewCell* cell, unsigned idx);
  void refreshCells();
  // Re-lays the cells after a change of the data, keeping the offset from the start.
  void relayout();
  void clearTouchedCell();

  TableViewDataSource* dataSource_ = nullptr;
  TableViewDelegate* tableDelegate_ = nullptr;
  TableViewVerticalFillOrder fillOrder_ = TableViewVerticalFillOrder::kTopDown;
  std::vector<float> starts_;  // start of each cell along the direction, plus the total
  std::vector<TableViewCell*> used_;  // retained by the container
  Array* freed_ = nullptr;
  TableViewCell* touchedCell_ = nullptr;
  bool refreshing_ = false;
};

}  // namespace engine
