// TKTablePopUp: the table's making and dropping and the touch look-ups its popups share.
#include "Classes/UI/PopUpFramework/TKTablePopUp.h"

#include "Classes/Common/TKCustomTableView.h"
#include "platform/engine/Node.h"
#include "platform/engine/TableView.h"
#include "platform/engine/Touch.h"

TKTablePopUp::TKTablePopUp(int touchPriority, const engine::Size& cellSize)
    : TKLayoutPopUp(touchPriority), m_cellSize(cellSize) {}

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
  const float scale = background->getScale();
  const engine::Point at = host->getPosition();
  const engine::Rect area(at.x + corner.origin.x, at.y + corner.origin.y, node.size.width * scale,
                          node.size.height * scale);
  return area.containsPoint(touch->getLocation());
}

engine::TableViewCell* TKTablePopUp::cellForTouch(engine::Touch* touch) const {
  return TKCustomTableView::getCellForTouch(m_tableView.get(), touch);
}

engine::Point TKTablePopUp::touchInCell(engine::Touch* touch) const {
  return TKCustomTableView::convertTouchToCellRect(m_tableView.get(), touch);
}
