// TKOperation: claiming a touch on the icon and handing its end over.
#include "TKOperation.h"

#include "engine/Touch.h"

bool TKOperation::initWithImage(const std::string& image) {
  if (!initWithFile(image)) usePlaceholder("image", image);
  return true;
}

void TKOperation::handleTouchEnd(engine::Touch*) {}

bool TKOperation::ccTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!touch || !isVisible()) return false;
  const engine::Point local = convertTouchToNodeSpace(touch);
  const engine::Size size = getContentSize();
  return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

void TKOperation::ccTouchEnded(engine::Touch* touch, engine::Event*) { handleTouchEnd(touch); }
