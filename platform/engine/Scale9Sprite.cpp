// Nine-slice sprites.
#include "platform/engine/Scale9Sprite.h"

#include <algorithm>

#include "platform/engine/Director.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"

namespace engine {

namespace {
// Draws a picture as a three by three grid of slices sized afresh on every draw. The factories
// pass an inner sprite through wrap() to initWithSprite(), which retains it; that sprite is not
// drawn itself but supplies the texture, rectangle and rotation. draw() combines these with the
// cap insets and content size, so a change to any of them shows at the next draw with nothing to
// rebuild.
Scale9Sprite* wrap(Sprite* sprite, const Rect& insets) {
  Scale9Sprite* s = new Scale9Sprite();
  s->initWithSprite(sprite, insets);
  s->autorelease();
  return s;
}
}  // namespace

Scale9Sprite::~Scale9Sprite() {
  if (sprite_) sprite_->release();
}

Scale9Sprite* Scale9Sprite::create() { return wrap(Sprite::create(), Rect()); }
Scale9Sprite* Scale9Sprite::create(const std::string& file) { return wrap(Sprite::create(file), Rect()); }
Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
  return wrap(Sprite::create(file, rect), capInsets);
}
Scale9Sprite* Scale9Sprite::create(const Rect& capInsets, const std::string& file) {
  return wrap(Sprite::create(file), capInsets);
}
Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  Sprite* sprite = Sprite::createWithSpriteFrame(frame);
  // Without a frame an empty sprite stands in, because setSpriteFrame() does nothing on a node
  // that holds no sprite.
  return wrap(sprite ? sprite : Sprite::create(), Rect());
}
Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name) {
  return wrap(Sprite::createWithSpriteFrameName(name), Rect());
}

bool Scale9Sprite::initWithSprite(Sprite* sprite, const Rect& capInsets) {
  if (!sprite) return false;
  // Retained before the old one is released, since both may be the same sprite, as when a loader
  // passes getSprite() back in.
  sprite->retain();
  if (sprite_) sprite_->release();
  sprite_ = sprite;
  capInsets_ = capInsets;
  originalSize_ = sprite->getContentSize();
  anchor_ = Point(0.5f, 0.5f);
  transformChanged();
  // Replaces any size set earlier, so a caller that wants to keep a preferred size must set it
  // again afterwards.
  setContentSize(originalSize_);
  return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame || !sprite_) return;
  sprite_->setDisplayFrame(frame);
  // The content size and cap insets stay as they were, so the new picture is stretched to the size
  // already in use.
  originalSize_ = sprite_->getContentSize();
}

namespace {
// The three spans [0, a], [a, a + mid], [a + mid, total] along one side.
struct Spans {
  float start[3];
  float size[3];
};

// With near 10, far 20 and total 100 the starts are 0, 10, 80 and the sizes 10, 70, 20.
Spans spans(float near, float far, float total) {
  float mid = std::max(0.0f, total - near - far);
  return {{0, near, near + mid}, {near, mid, far}};
}
}  // namespace

Rect Scale9Sprite::centreSlice() const {
  const Size& size = sprite_->getTextureRect().size;
  Rect cap = capInsets_;
  if (cap.size.width <= 0 || cap.size.height <= 0) {
    if (insetLeft_ > 0 || insetTop_ > 0 || insetRight_ > 0 || insetBottom_ > 0) {
      cap = Rect(insetLeft_, insetTop_, size.width - insetLeft_ - insetRight_, size.height - insetTop_ - insetBottom_);
    } else {
      // A 90 by 60 picture gets the centre slice (30, 20, 30, 20).
      cap = Rect(size.width / 3, size.height / 3, size.width / 3, size.height / 3);
    }
  }
  float left = std::max(0.0f, std::min(cap.getMinX(), size.width));
  float top = std::max(0.0f, std::min(cap.getMinY(), size.height));
  // Never left of the left edge, so insets of 60 and 60 on a width of 100 give an empty centre,
  // not a negative one.
  float right = std::max(left, std::min(cap.getMaxX(), size.width));
  float bottom = std::max(top, std::min(cap.getMaxY(), size.height));
  return Rect(left, top, right - left, bottom - top);
}

void Scale9Sprite::draw() {
  RenderTexture* target = RenderTexture::current();
  if (!target || !sprite_ || !sprite_->getTexture()) return;
  if (Sprite::isPlaceholderTexture(sprite_->getTexture())) {
    if (target->drawsMissingArt()) {
      target->drawMissingArt(Sprite::missingArtBox(this), sprite_->placeholderName(), displayedOpacity_);
    }
    return;
  }
  const Rect& rect = sprite_->getTextureRect();
  if (rect.size.width <= 0 || rect.size.height <= 0) return;
  Rect cap = centreSlice();
  float right = rect.size.width - cap.getMaxX(), bottom = rect.size.height - cap.getMaxY();
  // Source slices run from the picture's top; drawn rows from the content's bottom.
  Spans srcX = spans(cap.getMinX(), right, rect.size.width);
  Spans srcY = spans(cap.getMinY(), bottom, rect.size.height);
  // Side slices of 30 and 30 on a content width of 40 are scaled by 40/60 to 20 each, leaving no
  // middle.
  float kx = cap.getMinX() + right > contentSize_.width ? contentSize_.width / (cap.getMinX() + right) : 1;
  float ky = cap.getMinY() + bottom > contentSize_.height ? contentSize_.height / (cap.getMinY() + bottom) : 1;
  Spans dstX = spans(cap.getMinX() * kx, right * kx, contentSize_.width);
  Spans dstY = spans(bottom * ky, cap.getMinY() * ky, contentSize_.height);
  float s = Director::getInstance()->getContentScaleFactor();
  bool rotated = sprite_->isTextureRectRotated();
  for (int col = 0; col < 3; ++col) {
    for (int row = 0; row < 3; ++row) {
      float sx = srcX.start[col], sw = srcX.size[col];
      float sy = srcY.start[row], sh = srcY.size[row];
      // Row 0 is the picture's top, but dstY counts from the bottom, hence 2 - row. With top 10,
      // bottom 20 and height 100, row 0 lands at y 90, 10 high.
      Rect quad(dstX.start[col], dstY.start[2 - row], dstX.size[col], dstY.size[2 - row]);
      if (sw <= 0 || sh <= 0 || quad.size.width <= 0 || quad.size.height <= 0) continue;
      // A rotated picture lies turned a quarter clockwise in its texture: its top runs down the
      // right side of the stored rectangle.
      Point origin = rotated ? Point(rect.origin.x + rect.size.height - sy - sh, rect.origin.y + sx)
                             : Point(rect.origin.x + sx, rect.origin.y + sy);
      // Slices are measured in points and the texture in pixels. For a rotated picture at (200,
      // 100), 60 wide and 40 high, a 10 by 10 top left slice starts at (230, 100); its width and
      // height stay those of the upright picture.
      Rect pixels(origin.x * s, origin.y * s, sw * s, sh * s);
      target->drawTexture(sprite_->getTexture(), pixels, rotated, quad, false, false, displayedColor_, displayedOpacity_);
    }
  }
}

}  // namespace engine
