// Progress timers.
#include "engine/ProgressTimer.h"

#include <algorithm>

#include "engine/Sprite.h"

namespace engine {

ProgressTimer::~ProgressTimer() {
  if (sprite_) sprite_->release();
}

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  ProgressTimer* p = new ProgressTimer();
  p->initWithSprite(sprite);
  p->autorelease();
  return p;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
  anchor_ = Point(0.5f, 0.5f);
  setSprite(sprite);
  return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
  if (sprite == sprite_) return;
  if (sprite) sprite->retain();
  if (sprite_) sprite_->release();
  sprite_ = sprite;
  setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::max(0.0f, std::min(100.0f, percentage)); }

}  // namespace engine
