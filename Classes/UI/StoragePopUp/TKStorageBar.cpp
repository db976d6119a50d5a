/*
 * Draws a fill level from a start piece, a middle stretched in proportion to used over capacity,
 * and an end piece shown only when the storage is exactly full.
 */
#include "TKStorageBar.h"

#include "Classes/UI/Common/TKNodeText.h"
#include "platform/engine/Sprite.h"

void TKStorageBar::fill(engine::Sprite* start, engine::Sprite* mid, engine::Sprite* end, int used, int capacity) {
  if (used > capacity) return;
  if (used <= 0) {
    TKNodeText::setShown(start, false);
    if (mid) mid->setScaleX(0);
    TKNodeText::setShown(end, false);
    return;
  }
  TKNodeText::setShown(start, true);
  // Capacity is at least used, and used is above zero here, so the division never meets zero.
  if (mid) mid->setScaleX(static_cast<float>(used) * (kWidth / static_cast<float>(capacity)));
  TKNodeText::setShown(end, used == capacity);
}
