// TKTableLayer: a layout layer or popup that lists its rows in a table laid into one of its
// nodes. It makes and drops the table, answers the table's fixed cell size, asks for the cell of
// a row and finds the cell under a touch; it leaves the table's data source and delegate when it
// goes.
#pragma once

#include <utility>

#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TableView.h"
#include "platform/engine/TableViewCell.h"
#include "platform/engine/TableViewDataSource.h"
#include "platform/engine/TableViewDelegate.h"

// Layout is the layout layer it extends (TKLayoutPopUp, TKLayoutLayer<engine::Layer>).
template <class Layout>
class TKTableLayer : public Layout, public engine::TableViewDelegate, public engine::TableViewDataSource {
 public:
  // A clipped list filled from the top, or a sideways strip anchored at its middle.
  enum class TableShape { kList, kStrip };

  TKTableLayer(int touchPriority, const engine::Size& cellSize) : Layout(touchPriority), m_cellSize(cellSize) {}
  ~TKTableLayer() override;

  engine::TableView* getTableView() const { return m_tableView.get(); }
  // The row's cell, a free one of the table's reused where there is one; or none.
  virtual engine::TableViewCell* createCellForIndex(engine::TableView* table, unsigned int index) = 0;

  bool hasFixedCellSize() override { return true; }
  engine::Size cellSizeForTable(engine::TableView*) override { return m_cellSize; }
  engine::Size cellSizeForIndex(engine::TableView* table, unsigned int) override { return cellSizeForTable(table); }
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override {
    return createCellForIndex(table, idx);
  }

 protected:
  // A bouncing table of the shape and the size of the host, added to it and loaded; false when
  // the engine gives none.
  bool makeTableView(engine::Node* host, int tablePriority, TableShape shape = TableShape::kList);
  // Takes the table off its host and lets it go; it asks this layer nothing more.
  void dropTableView();
  // The cell under a touch that has not moved, or null.
  engine::TableViewCell* cellForTouch(engine::Touch* touch) const;
  // The touch in the space of the cell under it.
  engine::Point touchInCell(engine::Touch* touch) const;
  // Rows of perRow items enough for count items.
  static unsigned int rowsFor(int count, int perRow) {
    return count > 0 && perRow > 0 ? static_cast<unsigned int>((count + perRow - 1) / perRow) : 0;
  }
  // A free cell of the table's when it is a Cell, else a new one read from its layout
  // (Cell::getInstance with the arguments); none when the layout gives none.
  template <class Cell, class... Args>
  static Cell* reusedCell(engine::TableView* table, Args&&... args) {
    auto* cell = dynamic_cast<Cell*>(table ? table->dequeueCell() : nullptr);
    return cell ? cell : Cell::getInstance(std::forward<Args>(args)...);
  }

  engine::RefPtr<engine::TableView> m_tableView;

 private:
  engine::Size m_cellSize;
};
