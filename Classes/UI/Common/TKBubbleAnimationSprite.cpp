// TKBubbleAnimationSprite: factories, touch rectangle and registration with the dispatcher.
#include "TKBubbleAnimationSprite.h"

#include "platform/engine/Director.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchDispatcher.h"

// Makes sprites that register for touches on entering the stage and unregister on leaving it. A
// new touch is tested against a rectangle whose size comes from setRectSize, is zero until then
// and does not follow the picture. A touch inside is claimed, and its later phases go to the touch
// delegate if one is set.
TKBubbleAnimationSprite* TKBubbleAnimationSprite::create() { return engine::createAutoreleased<TKBubbleAnimationSprite>(); }

TKBubbleAnimationSprite* TKBubbleAnimationSprite::spriteWithImage(const std::string& path) {
  // The qualified call runs the base init itself. The initWithFile override always returns true,
  // so only that init can make the lambda fail.
  return engine::createAutoreleasedWith<TKBubbleAnimationSprite>(
      [&](TKBubbleAnimationSprite& s) { return s.engine::Sprite::init() && s.initWithFile(path); });
}

TKBubbleAnimationSprite* TKBubbleAnimationSprite::spriteWithTexture(engine::Texture2D* texture) {
  return engine::createAutoreleasedWith<TKBubbleAnimationSprite>(
      [&](TKBubbleAnimationSprite& s) { return s.engine::Sprite::init() && s.initWithTexture(texture); });
}

bool TKBubbleAnimationSprite::initWithFile(const std::string&) {
  setZOrder(0);
  return true;
}

bool TKBubbleAnimationSprite::initWithTexture(engine::Texture2D*) {
  setZOrder(0);
  return true;
}

engine::Ref* TKBubbleAnimationSprite::copy() {
  // The caller owns the added reference and must release it; changes made through the result show
  // on this same sprite.
  retain();
  return this;
}

engine::Rect TKBubbleAnimationSprite::rect() const {
  // A size of 100 x 60 gives (-50, -30, 100, 60), which puts the anchor point at the centre.
  return engine::Rect(-rectWidth / 2, -rectHeight / 2, rectWidth, rectHeight);
}

bool TKBubbleAnimationSprite::containsTouchLocation(engine::Touch* touch) const {
  // The touch is converted to a point relative to the anchor, the same space rect() uses, so the
  // area moves and scales with the sprite.
  return touch && rect().containsPoint(convertTouchToNodeSpaceAR(touch));
}

void TKBubbleAnimationSprite::onEnter() {
  engine::Sprite::onEnter();
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void TKBubbleAnimationSprite::onExit() {
  // Pairs with the registration in onEnter; without it the dispatcher would keep offering touches
  // to a sprite that has left the stage.
  engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
  engine::Sprite::onExit();
}

bool TKBubbleAnimationSprite::ccTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!containsTouchLocation(touch)) return false;
  if (touchDelegate) touchDelegate->spriteTouchBegan(this, touch);
  return true;
}

void TKBubbleAnimationSprite::ccTouchMoved(engine::Touch* touch, engine::Event*) {
  if (touchDelegate) touchDelegate->spriteTouchMoved(this, touch);
}

void TKBubbleAnimationSprite::ccTouchEnded(engine::Touch* touch, engine::Event*) {
  if (touchDelegate) touchDelegate->spriteTouchEnded(this, touch);
}
