// What a table view asks of its owner: how many cells, their sizes and the cell of an index.
#pragma once

#include "platform/engine/Types.h"

namespace engine {

class TableView;
class TableViewCell;

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  // Every cell the same size (cellSizeForTable); the table asks cellSizeForIndex either way.
  virtual bool hasFixedCellSize() { return false; }
  virtual Size cellSizeForTable(TableView* table) { (void)table; return Size(); }
  virtual Size cellSizeForIndex(TableView* table, unsigned int idx) { (void)idx; return cellSizeForTable(table); }
  // A filled cell for the index: a dequeued one or a new one (autoreleased).
  virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned int idx) = 0;
  virtual unsigned int numberOfCellsInTableView(TableView* table) = 0;
};

}  // namespace engine
