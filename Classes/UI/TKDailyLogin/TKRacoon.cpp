// TKRacoon: creation.
#include "TKRacoon.h"

TKRacoon* TKRacoon::create() { return engine::createAutoreleased<TKRacoon>(); }

bool TKRacoon::init() { return engine::Layer::init(); }

bool TKRacoon::handleSingleTouchEvent(GridPoint, const engine::Point& touch) {
  engine::Node* parent = getParent();
  if (!parent || !isVisible()) return false;
  return getBoundingBox().containsPoint(parent->convertToNodeSpace(touch));
}
