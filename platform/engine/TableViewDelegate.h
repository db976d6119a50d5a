// Told about a table view's touches and its cells' reuse, on top of its scrolling and zooming.
#pragma once

#include "platform/engine/ScrollViewDelegate.h"

namespace engine {

class TableView;
class TableViewCell;

class TableViewDelegate : public ScrollViewDelegate {
 public:
  // A touch began and ended on the cell without scrolling the table.
  virtual void tableCellTouched(TableView* table, TableViewCell* cell) { (void)table, (void)cell; }
  virtual void tableCellHighlight(TableView* table, TableViewCell* cell) { (void)table, (void)cell; }
  virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) { (void)table, (void)cell; }
  // The cell left the view and waits for reuse; its index is still the one it showed.
  virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) { (void)table, (void)cell; }
};

}  // namespace engine
