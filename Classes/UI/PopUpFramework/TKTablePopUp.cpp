// TKTablePopUp: the table's touch area and the held icon its popups share.
#include "Classes/UI/PopUpFramework/TKTablePopUp.h"

#include "Classes/UI/PopUpFramework/TKLayoutCell.h"
#include "platform/engine/Node.h"
#include "platform/engine/TableView.h"
#include "platform/engine/Touch.h"

// Lets one finger at a time hold the icon of a table row. ccTouchBegan claims and counts each
// touch, but tests only the first finger down against touchOnTable and the cell's icon. Both ends
// of a touch go through letGo, which lowers the count and, when the release qualifies, runs the
// popup's hook while the row is still held.
TKTablePopUp::TKTablePopUp(int touchPriority, const engine::Size& cellSize, IconRelease release)
    : TKTableLayer<TKLayoutPopUp>(touchPriority, cellSize), m_release(release) {}

bool TKTablePopUp::touchInTable(engine::Touch* touch, engine::Node* host, engine::Node* background,
                                HostPlace place) const {
  if (!m_tableView || !host || !background) return false;
  const engine::Rect corner = background->getBoundingBox();
  const engine::Rect node = host->getBoundingBox();
  const float scaleX = background->getScaleX();
  const float scaleY = background->getScaleY();
  engine::Point at = host->getPosition();
  if (place == HostPlace::kScaled) at = engine::Point(at.x * scaleX, at.y * scaleY);
  // With the background's corner at (100, 50) and a scale of 2, a host at (10, 20) sized 30 by 40
  // covers (110, 70) to (170, 150); kScaled would start it at (120, 90).
  const engine::Rect area(at.x + corner.origin.x, at.y + corner.origin.y, node.size.width * scaleX,
                          node.size.height * scaleY);
  return area.containsPoint(touch->getLocation());
}

bool TKTablePopUp::ccTouchBegan(engine::Touch* touch, engine::Event*) {
  if (++m_touchCount > 1) return true;
  m_touchedCell.reset();
  m_holdingTouch = kNoTouch;
  if (!touchOnTable(touch)) return true;
  auto* cell = dynamic_cast<TKLayoutCell*>(cellForTouch(touch));
  if (!cell || !cell->cellIconTouched(touchInCell(touch))) return true;
  m_touchedCell = cell;
  m_holdingTouch = touch->getID();
  iconPressed();
  return true;
}

void TKTablePopUp::letGo(engine::Touch* touch, bool lifted) {
  if (m_touchCount > 0) --m_touchCount;
  if (m_holdingTouch == kNoTouch) return;
  if (m_release == IconRelease::kHoldingFinger && touch->getID() != m_holdingTouch) return;
  // The hook may close the popup, so this reference keeps it alive to the end. The finger is
  // cleared before the hook, so a lift arriving from inside it finds nothing held.
  engine::RefPtr<TKTablePopUp> self = engine::RefPtr<TKTablePopUp>::retain(this);
  m_holdingTouch = kNoTouch;
  if (lifted) {
    iconLifted();
  } else {
    iconCancelled();
  }
  m_touchedCell.reset();
}
