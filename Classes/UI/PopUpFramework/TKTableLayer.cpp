// TKTableLayer: the table's making and dropping and the touch look-ups, for the popups and the
// layers that list rows.
#include "Classes/UI/PopUpFramework/TKTableLayer.h"

#include "Classes/Common/TKCustomTableView.h"
#include "Classes/UI/PopUpFramework/TKLayoutLayer.h"
#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "platform/engine/TableView.h"

// Builds a table inside a host node, with the layer as its data source and delegate, and passes
// touch look-ups to TKCustomTableView. Both dropTableView and the destructor clear those two links
// first, because the table may outlive the layer; the destructor itself does not take the table
// off its host.
template <class Layout>
TKTableLayer<Layout>::~TKTableLayer() {
  if (!m_tableView) return;
  m_tableView->setDataSource(nullptr);
  m_tableView->setDelegate(nullptr);
}

template <class Layout>
bool TKTableLayer<Layout>::makeTableView(engine::Node* host, int tablePriority, TableShape shape) {
  m_tableView = engine::RefPtr<engine::TableView>::retain(engine::TableView::create(this, host->getContentSize()));
  if (!m_tableView) return false;
  m_tableView->setDelegate(this);
  m_tableView->setBounceable(true);
  m_tableView->setTouchEnabled(true);
  if (shape == TableShape::kList) {
    m_tableView->setClippingToBounds(true);
    m_tableView->setVerticalFillOrder(engine::TableViewVerticalFillOrder::kTopDown);
  } else {
    m_tableView->setAnchorPoint(engine::Point(0.5f, 0.5f));
    m_tableView->setDirection(engine::ScrollViewDirection::kHorizontal);
  }
  m_tableView->setTouchPriority(tablePriority);
  host->addChild(m_tableView.get());
  // Loading comes last, so that the delegate, direction and fill order are already in place. Rows
  // come from createCellForIndex, so a subclass needs its row data ready before makeTableView.
  m_tableView->reloadData();
  return true;
}

template <class Layout>
void TKTableLayer<Layout>::dropTableView() {
  if (!m_tableView) return;
  // A table still held elsewhere asks this layer nothing more.
  m_tableView->setDataSource(nullptr);
  m_tableView->setDelegate(nullptr);
  m_tableView->removeFromParentAndCleanup(true);
  // Once this is empty, a second drop or the destructor returns early.
  m_tableView.reset();
}

template <class Layout>
engine::TableViewCell* TKTableLayer<Layout>::cellForTouch(engine::Touch* touch) const {
  return TKCustomTableView::getCellForTouch(m_tableView.get(), touch);
}

template <class Layout>
engine::Point TKTableLayer<Layout>::touchInCell(engine::Touch* touch) const {
  return TKCustomTableView::convertTouchToCellRect(m_tableView.get(), touch);
}

// The template bodies are in this .cpp, so a further Layout needs its own instantiation here to
// link.
template class TKTableLayer<TKLayoutPopUp>;
template class TKTableLayer<TKLayoutLayer<engine::Layer>>;
