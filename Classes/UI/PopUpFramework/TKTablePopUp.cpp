// TKTablePopUp: the table's making and dropping, the touch look-ups and the held icon its popups
// share.
#include "Classes/UI/PopUpFramework/TKTablePopUp.h"

#include "Classes/Common/TKCustomTableView.h"
#include "Classes/UI/PopUpFramework/TKLayoutCell.h"
#include "platform/engine/Node.h"
#include "platform/engine/TableView.h"
#include "platform/engine/Touch.h"

TKTablePopUp::TKTablePopUp(int touchPriority, const engine::Size& cellSize, IconRelease release)
    : TKLayoutPopUp(touchPriority), m_cellSize(cellSize), m_release(release) {}

TKTablePopUp::~TKTablePopUp() {
  if (!m_tableView) return;
  m_tableView->setDataSource(nullptr);
  m_tableView->setDelegate(nullptr);
}

bool TKTablePopUp::makeTableView(engine::Node* host, int tablePriority) {
  m_tableView = engine::RefPtr<engine::TableView>::retain(engine::TableView::create(this, host->getContentSize()));
  if (!m_tableView) return false;
  m_tableView->setDelegate(this);
  m_tableView->setBounceable(true);
  m_tableView->setTouchEnabled(true);
  m_tableView->setClippingToBounds(true);
  m_tableView->setTouchPriority(tablePriority);
  m_tableView->setVerticalFillOrder(engine::TableViewVerticalFillOrder::kTopDown);
  host->addChild(m_tableView.get());
  m_tableView->reloadData();
  return true;
}

void TKTablePopUp::dropTableView() {
  if (!m_tableView) return;
  m_tableView->removeFromParentAndCleanup(true);
  m_tableView.reset();
}

bool TKTablePopUp::touchInTable(engine::Touch* touch, engine::Node* host, engine::Node* background) const {
  if (!m_tableView || !host || !background) return false;
  const engine::Rect corner = background->getBoundingBox();
  const engine::Rect node = host->getBoundingBox();
  const engine::Point at = host->getPosition();
  const engine::Rect area(at.x + corner.origin.x, at.y + corner.origin.y, node.size.width * background->getScaleX(),
                          node.size.height * background->getScaleY());
  return area.containsPoint(touch->getLocation());
}

engine::TableViewCell* TKTablePopUp::cellForTouch(engine::Touch* touch) const {
  return TKCustomTableView::getCellForTouch(m_tableView.get(), touch);
}

engine::Point TKTablePopUp::touchInCell(engine::Touch* touch) const {
  return TKCustomTableView::convertTouchToCellRect(m_tableView.get(), touch);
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
  engine::RefPtr<TKTablePopUp> self = engine::RefPtr<TKTablePopUp>::retain(this);
  m_holdingTouch = kNoTouch;
  if (lifted) {
    iconLifted();
  } else {
    iconCancelled();
  }
  m_touchedCell.reset();
}
