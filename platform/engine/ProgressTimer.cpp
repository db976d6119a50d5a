// Progress timers.
#include "platform/engine/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Director.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Sprite.h"

namespace engine {

// Draws a sprite's texture through a per-pixel test, so that only the part for the current
// percentage appears. The timer holds one reference to the sprite and takes its content size when
// the sprite is set. On drawing, it reads the sprite's texture, rectangle, flips and colour, and
// passes showsPoint to the current render target as the mask.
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
  transformChanged();
  setSprite(sprite);
  return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
  if (sprite == sprite_) return;
  // Retained before the old sprite is released, since letting the old one go could otherwise
  // destroy the new one.
  if (sprite) sprite->retain();
  if (sprite_) sprite_->release();
  sprite_ = sprite;
  setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::max(0.0f, std::min(100.0f, percentage)); }

bool ProgressTimer::showsPoint(const Point& local) const {
  float shown = percentage_ / 100.0f;
  const float w = contentSize_.width, h = contentSize_.height;
  if (type_ == ProgressTimerType::kBar) {
    auto clamp01 = [](float v) { return std::max(0.0f, std::min(1.0f, v)); };
    // With width 200, midpoint x 0.5, rate x 1 and 25 percent, fx is 0.25 and x0 is 0.5 * 0.75 *
    // 200 = 75, so x from 75 up to 125 shows. Rate 0 makes the fraction 1 and the start 0.
    float fx = 1 - clamp01(barChangeRate_.x) * (1 - shown);
    float fy = 1 - clamp01(barChangeRate_.y) * (1 - shown);
    float x0 = clamp01(midpoint_.x) * (1 - fx) * w, y0 = clamp01(midpoint_.y) * (1 - fy) * h;
    return local.x >= x0 && local.x < x0 + fx * w && local.y >= y0 && local.y < y0 + fy * h;
  }
  // Needed for a reversed sweep: a point straight up gets the angle of a whole turn there, which
  // the strict comparison below would leave out even at 100 percent.
  if (shown >= 1) return true;
  if (shown <= 0) return false;
  const float turn = 2 * static_cast<float>(M_PI);
  float angle = std::atan2(local.x - midpoint_.x * w, local.y - midpoint_.y * h);  // clockwise from up
  if (angle < 0) angle += turn;
  if (reverse_) angle = turn - angle;
  return angle < shown * turn;
}

void ProgressTimer::draw() {
  RenderTexture* target = RenderTexture::current();
  if (!target || !sprite_ || !sprite_->getTexture() || Sprite::isPlaceholderTexture(sprite_->getTexture())) return;
  const Rect& rect = sprite_->getTextureRect();
  float s = Director::getInstance()->getContentScaleFactor();
  // The texture is read in pixels, while the quad and the mask stay in the node's own units.
  Rect pixels(rect.origin.x * s, rect.origin.y * s, rect.size.width * s, rect.size.height * s);
  const Color3B& a = sprite_->getColor();
  // Both tints multiply: 200 under a displayed 128 gives 200 * 128 / 255, cut to 100.
  Color3B color(static_cast<uint8_t>(a.r * displayedColor_.r / 255), static_cast<uint8_t>(a.g * displayedColor_.g / 255),
                static_cast<uint8_t>(a.b * displayedColor_.b / 255));
  auto opacity = static_cast<uint8_t>(sprite_->getOpacity() * displayedOpacity_ / 255);
  target->drawTexture(sprite_->getTexture(), pixels, sprite_->isTextureRectRotated(),
                      Rect(sprite_->getOffsetPosition(), rect.size), sprite_->isFlipX(), sprite_->isFlipY(), color,
                      opacity, [this](const Point& p) { return showsPoint(p); });
}

}  // namespace engine
