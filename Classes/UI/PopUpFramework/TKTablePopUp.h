// TKTablePopUp: a layout popup that lists its rows in a table laid into one of its nodes. It makes
// the table, answers the table's fixed cell size, finds the cell under a touch and keeps the cell
// whose icon a finger holds; it leaves the table's data source and delegate when it goes.
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TableViewCell.h"
#include "platform/engine/TableViewDataSource.h"
#include "platform/engine/TableViewDelegate.h"

class TKTablePopUp : public TKLayoutPopUp, public engine::TableViewDelegate, public engine::TableViewDataSource {
 public:
  TKTablePopUp(int touchPriority, const engine::Size& cellSize);
  ~TKTablePopUp() override;

  engine::TableView* getTableView() const { return m_tableView.get(); }
  // The row's cell, a free one of the table's reused where there is one; or none.
  virtual engine::TableViewCell* createCellForIndex(engine::TableView* table, unsigned int index) = 0;

  bool hasFixedCellSize() override { return true; }
  engine::Size cellSizeForTable(engine::TableView*) override { return m_cellSize; }
  engine::Size cellSizeForIndex(engine::TableView* table, unsigned int) override { return cellSizeForTable(table); }
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override {
    return createCellForIndex(table, idx);
  }

  // A cancelled touch lets go as a lifted one does.
  void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override { ccTouchEnded(touch, event); }

 protected:
  // A bouncing, clipped, top-down table the size of the host, added to it and loaded; false
  // when the engine gives none.
  bool makeTableView(engine::Node* host, int tablePriority);
  // Takes the table off its host and lets it go.
  void dropTableView();
  // Whether the touch lies in the host's area: the host's place offset by the background's
  // corner, its size as the background scales it. False without a table.
  bool touchInTable(engine::Touch* touch, engine::Node* host, engine::Node* background) const;
  // The cell under a touch that has not moved, or null.
  engine::TableViewCell* cellForTouch(engine::Touch* touch) const;
  // The cell of the type under the touch when the touch is on its icon, or null.
  template <class Cell>
  Cell* iconCellForTouch(engine::Touch* touch) const {
    auto* cell = dynamic_cast<Cell*>(cellForTouch(touch));
    return cell && cell->cellIconTouched(touchInCell(touch)) ? cell : nullptr;
  }
  template <class Cell>
  Cell* touchedCellAs() const {
    return static_cast<Cell*>(m_touchedCell.get());
  }

  engine::RefPtr<engine::TableView> m_tableView;
  // The cell whose icon the pressing finger holds.
  engine::WeakPtr<engine::TableViewCell> m_touchedCell;

 private:
  engine::Point touchInCell(engine::Touch* touch) const;

  engine::Size m_cellSize;
};
