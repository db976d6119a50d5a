#include "TKStorageBar.h"

#include "platform/engine/Sprite.h"

namespace {

void setShown(engine::Sprite* sprite, bool shown) {
  if (sprite) sprite->setVisible(shown);
}

}  // namespace

void TKStorageBar::fill(engine::Sprite* start, engine::Sprite* mid, engine::Sprite* end, int used, int capacity) {
  if (used > capacity) return;
  if (used <= 0) {
    setShown(start, false);
    if (mid) mid->setScaleX(0);
    setShown(end, false);
    return;
  }
  setShown(start, true);
  if (mid) mid->setScaleX(static_cast<float>(used) * (kWidth / static_cast<float>(capacity)));
  setShown(end, used == capacity);
}
