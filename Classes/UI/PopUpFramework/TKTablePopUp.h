// TKTablePopUp: a layout popup that lists its rows in a table (TKTableLayer) and holds the row
// whose icon a finger presses, telling the popup when it is pressed and when it is let go.
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "Classes/UI/PopUpFramework/TKTableLayer.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TableViewCell.h"

class TKTablePopUp : public TKTableLayer<TKLayoutPopUp> {
 public:
  // Which lift lets a held icon go: only that of the finger holding it, or that of any finger.
  enum class IconRelease { kHoldingFinger, kAnyFinger };

  TKTablePopUp(int touchPriority, const engine::Size& cellSize, IconRelease release = IconRelease::kAnyFinger);
  bool init() override { return TKBasePopUp::init(); }

  // Fingers down on the popup.
  int getTouchCount() const { return m_touchCount; }

  // The held icon: the first finger down, when it lands in the table's area on a row's icon,
  // holds that row (iconPressed) until a lift lets it go (iconLifted) or the touch is cancelled
  // (iconCancelled). Any other finger is claimed and only counted.
  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void ccTouchEnded(engine::Touch* touch, engine::Event*) override { letGo(touch, true); }
  void ccTouchCancelled(engine::Touch* touch, engine::Event*) override { letGo(touch, false); }

 protected:
  // Whether the touch lies in the table's area, where an icon can be held; none by default.
  virtual bool touchOnTable(engine::Touch*) const { return false; }
  // The held row was pressed; let go by a lift; let go by a cancelled touch (as a lift unless the
  // popup says otherwise). The row (touchedCellAs) is still held while they run, and may be gone
  // when it left the table.
  virtual void iconPressed() {}
  virtual void iconLifted() {}
  virtual void iconCancelled() { iconLifted(); }

  // How the host's place is read: as laid out, or scaled with the background.
  enum class HostPlace { kAsLaidOut, kScaled };
  // Whether the touch lies in the host's area: the host's place offset by the background's
  // corner, its size as the background scales it. False without a table.
  bool touchInTable(engine::Touch* touch, engine::Node* host, engine::Node* background,
                    HostPlace place = HostPlace::kAsLaidOut) const;
  template <class Cell>
  Cell* touchedCellAs() const {
    return static_cast<Cell*>(m_touchedCell.get());
  }

  // The cell whose icon the pressing finger holds.
  engine::WeakPtr<engine::TableViewCell> m_touchedCell;
  // Fingers down; a popup may count its own presses in it too.
  int m_touchCount = 0;

 private:
  static constexpr int kNoTouch = -1;

  void letGo(engine::Touch* touch, bool lifted);

  IconRelease m_release;
  // The finger holding an icon, or kNoTouch.
  int m_holdingTouch = kNoTouch;
};
