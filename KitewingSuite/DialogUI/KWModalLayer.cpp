// KWModalLayer: the modal touch set-up and claim, the empty selector answers and the pop-up.
#include "KWModalLayer.h"

#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"

bool KWModalLayer::init() {
  if (!engine::Layer::init()) return false;
  setVisible(false);
  // A targeted handler that swallows what it claims.
  setTouchMode(engine::TouchMode::kOneByOne);
  setTouchPriority(modalTouchPriority_);
  setTouchEnabled(true);
  return true;
}

bool KWModalLayer::ccTouchBegan(engine::Touch*, engine::Event*) { return true; }

engine::SEL_MenuHandler KWModalLayer::onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) { return nullptr; }

engine::SEL_CCControlHandler KWModalLayer::onResolveCCBCCControlSelector(engine::Ref*, const char*) { return nullptr; }

void KWModalLayer::popUpAtWindowCentre(float seconds) {
  engine::Size window = engine::Director::getInstance()->getWinSize();
  setScale(0);
  setAnchorPoint(engine::Point(0.5f, 0.5f));
  setPosition(window.width / 2, window.height / 2);
  setVisible(true);
  runAction(engine::ScaleTo::create(seconds, 1.0f));
}
