// TKTablePopUp: a layout popup that lists its rows in a table laid into one of its nodes. It makes
// the table, answers the table's fixed cell size, finds the cell under a touch and holds the cell
// whose icon a finger presses, telling the popup when it is pressed and let go; it leaves the
// table's data source and delegate when it goes.
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TableViewCell.h"
#include "platform/engine/TableViewDataSource.h"
#include "platform/engine/TableViewDelegate.h"

class TKTablePopUp : public TKLayoutPopUp, public engine::TableViewDelegate, public engine::TableViewDataSource {
 public:
  // Which lift lets a held icon go: only that of the finger holding it, or that of any finger.
  enum class IconRelease { kHoldingFinger, kAnyFinger };

  TKTablePopUp(int touchPriority, const engine::Size& cellSize, IconRelease release = IconRelease::kAnyFinger);
  ~TKTablePopUp() override;
  bool init() override { return TKBasePopUp::init(); }

  engine::TableView* getTableView() const { return m_tableView.get(); }
  // The row's cell, a free one of the table's reused where there is one; or none.
  virtual engine::TableViewCell* createCellForIndex(engine::TableView* table, unsigned int index) = 0;

  bool hasFixedCellSize() override { return true; }
  engine::Size cellSizeForTable(engine::TableView*) override { return m_cellSize; }
  engine::Size cellSizeForIndex(engine::TableView* table, unsigned int) override { return cellSizeForTable(table); }
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override {
    return createCellForIndex(table, idx);
  }

  // Fingers down on the popup.
  int getTouchCount() const { return m_touchCount; }

  // The held icon: the first finger down, when it lands in the table's area on a row's icon,
  // holds that row (iconPressed) until a lift lets it go (iconLifted) or the touch is cancelled
  // (iconCancelled). Any other finger is claimed and only counted.
  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void ccTouchEnded(engine::Touch* touch, engine::Event*) override { letGo(touch, true); }
  void ccTouchCancelled(engine::Touch* touch, engine::Event*) override { letGo(touch, false); }

 protected:
  // A bouncing, clipped, top-down table the size of the host, added to it and loaded; false
  // when the engine gives none.
  bool makeTableView(engine::Node* host, int tablePriority);
  // Takes the table off its host and lets it go.
  void dropTableView();
  // Whether the touch lies in the table's area, where an icon can be held; none by default.
  virtual bool touchOnTable(engine::Touch*) const { return false; }
  // The held row was pressed; let go by a lift; let go by a cancelled touch (as a lift unless the
  // popup says otherwise). The row (touchedCellAs) is still held while they run, and may be gone
  // when it left the table.
  virtual void iconPressed() {}
  virtual void iconLifted() {}
  virtual void iconCancelled() { iconLifted(); }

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
  // Fingers down; a popup may count its own presses in it too.
  int m_touchCount = 0;

 private:
  static constexpr int kNoTouch = -1;

  engine::Point touchInCell(engine::Touch* touch) const;
  void letGo(engine::Touch* touch, bool lifted);

  engine::Size m_cellSize;
  IconRelease m_release;
  // The finger holding an icon, or kNoTouch.
  int m_holdingTouch = kNoTouch;
};
