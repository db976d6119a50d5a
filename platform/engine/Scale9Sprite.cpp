// Nine-slice sprites.
#include "engine/Scale9Sprite.h"

#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace engine {

namespace {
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
  return wrap(sprite ? sprite : Sprite::create(), Rect());
}
Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name) {
  return wrap(Sprite::createWithSpriteFrameName(name), Rect());
}

bool Scale9Sprite::initWithSprite(Sprite* sprite, const Rect& capInsets) {
  if (!sprite) return false;
  sprite->retain();
  if (sprite_) sprite_->release();
  sprite_ = sprite;
  capInsets_ = capInsets;
  originalSize_ = sprite->getContentSize();
  anchor_ = Point(0.5f, 0.5f);
  setContentSize(originalSize_);
  return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame || !sprite_) return;
  sprite_->setDisplayFrame(frame);
  originalSize_ = sprite_->getContentSize();
}

void Scale9Sprite::draw() {
  RenderTexture* target = RenderTexture::current();
  if (!target || !sprite_ || !sprite_->getTexture()) return;
  const Rect& r = sprite_->getTextureRect();
  target->drawTexture(sprite_->getTexture(), r, sprite_->isTextureRectRotated(),
                      Rect(0, 0, contentSize_.width, contentSize_.height), false, false, displayedColor_, displayedOpacity_);
}

}  // namespace engine
