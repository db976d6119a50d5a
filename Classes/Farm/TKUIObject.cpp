// TKUIObject: model binding and drawing order.
#include "TKUIObject.h"

#include "TKObject.h"

TKUIObject::TKUIObject(TKObject* model, const engine::Point& position, unsigned extraZ) : m_model(model) {
  if (m_model) {
    m_model->retain();
    m_currentLocation = m_model->getLocation();
  }
  calculateNewZIndex(extraZ);
  setLayerPosition(position);
}

TKUIObject::~TKUIObject() {
  if (m_model) m_model->release();
}

int TKUIObject::getObjectType() { return m_model ? m_model->getObjectType() : 0; }

bool TKUIObject::isMyTouch(const engine::Point&) { return false; }

GridSize TKUIObject::getObjectSize() const { return m_model ? m_model->getSize() : makeGridSize(1, 1); }

GridPoint TKUIObject::getObjectLocation() const { return m_model ? m_model->getLocation() : makeGridPoint(-1, -1); }

void TKUIObject::calculateNewZIndex(unsigned extra) {
  const GridPoint location = getObjectLocation();
  const GridSize size = getObjectSize();
  const int16_t byColumn = static_cast<int16_t>(48 * location.x);
  const int16_t byRow = static_cast<int16_t>(38 * (location.y - size.height + 1));
  m_zIndex = static_cast<int16_t>(byColumn + byRow + static_cast<int16_t>(extra));
}

std::string TKUIObject::populateLogInfoAngReturnBuyingEventKey(KWMap*) { return ""; }
