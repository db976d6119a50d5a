// TKBubbleAnimationLayer: hit rectangle, press and release animations.
#include "TKBubbleAnimationLayer.h"

#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchDispatcher.h"

// Shrinks the layer on a press, bounces it back on release and passes the touch phases to the
// delegate when there is one. An accepted touch sets isTouchInProgress, which refuses further
// touches. After a normal release the flag stays set until the callback at the end of the bounce
// clears it, while a cancel clears it at once.
TKBubbleAnimationLayer* TKBubbleAnimationLayer::create() { return engine::createAutoreleased<TKBubbleAnimationLayer>(); }

TKBubbleAnimationLayer::TKBubbleAnimationLayer() {
  setTouchMode(engine::TouchMode::kOneByOne);
  setTouchEnabled(true);
}

TKBubbleAnimationLayer::~TKBubbleAnimationLayer() = default;

void TKBubbleAnimationLayer::setTouchDelegate(TKBubbleAnimationLayerTouchDelegates* delegate) {
  touchDelegate = delegate;
  if (delegate) delegate->setAnimationFlag(true);
}

void TKBubbleAnimationLayer::registerWithTouchDispatcher() {
  // The false is the swallow flag. Lower priority numbers are asked first, so -132 comes ahead of
  // handlers at 0.
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

void TKBubbleAnimationLayer::stopBounce() { stopActionByTag(kBounceActionTag); }

bool TKBubbleAnimationLayer::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
  // The flag counts only when a delegate is set; a layer without one still reacts.
  if (touchDelegate && !touchDelegate->getAnimationFlag()) return false;
  if (isTouchInProgress) return false;
  // The layer sits at (0, 0) inside its parent, which sits in the grandparent.
  engine::Node* parent = getParent();
  engine::Node* grand = parent ? parent->getParent() : nullptr;
  if (!parent || !grand) return false;
  const float s = grand->getScale();
  const engine::Rect parentBox = parent->boundingBox();
  const engine::Rect grandBox = grand->boundingBox();
  const engine::Size size = boundingBox().size;
  // The parent's origin is scaled by the grandparent and shifted by its origin. With scale 0.5,
  // grandparent origin (100, 40), parent origin (60, 20) and a layer box of 80 x 40, the hit area
  // starts at (130, 50) and measures 40 x 20.
  const engine::Rect hit(parentBox.origin.x * s + grandBox.origin.x, parentBox.origin.y * s + grandBox.origin.y,
                         size.width * s, size.height * s);
  if (!hit.containsPoint(touch->getLocation()) || !parent->isVisible()) return false;

  isTouchInProgress = true;
  if (touchDelegate) touchDelegate->layerTouchBegan(touch, event);
  // Kept for the release and cancel paths, which work from the scale before the press.
  savedScale = getScale();
  stopBounce();
  runAction(engine::ScaleTo::create(kPressDuration, savedScale / kPressFactor));
  return true;
}

void TKBubbleAnimationLayer::ccTouchMoved(engine::Touch* touch, engine::Event* event) {
  if (touchDelegate) touchDelegate->layerTouchMoved(touch, event);
}

void TKBubbleAnimationLayer::ccTouchEnded(engine::Touch* touch, engine::Event* event) {
  if (touchDelegate) touchDelegate->layerTouchEnded(touch, event);
  stopBounce();
  // Sets the pressed scale directly: a saved scale of 1 gives 1 / 1.2, about 0.83. The bounce then
  // grows to 1.0, not to the saved scale.
  setScale(savedScale / kPressFactor);
  engine::Action* release = engine::Sequence::create(
      engine::EaseBounceOut::create(engine::ScaleTo::create(kBounceDuration, 1.0f)),
      engine::CallFuncND::create(this, ENGINE_CALLFUNCND_SEL(TKBubbleAnimationLayer::onAnimationEndedCB), nullptr),
      nullptr);
  release->setTag(kBounceActionTag);
  runAction(release);
}

void TKBubbleAnimationLayer::ccTouchCancelled(engine::Touch* touch, engine::Event* event) {
  if (touchDelegate) touchDelegate->layerTouchCancelled(touch, event);
  stopAllActions();
  setScale(savedScale);
  // The bounce callback does not run on this path, so the flag is cleared by hand.
  isTouchInProgress = false;
}

void TKBubbleAnimationLayer::onAnimationEndedCB(engine::Node*, void*) {
  isTouchInProgress = false;
}
