// KWModalLayer: what the library's modal views share: hidden until shown, a swallowing touch
// handler at the view's priority that claims every touch, and layout binding with no selectors.
#pragma once

#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Layer.h"
#include "platform/engine/SelectorResolver.h"

class KWModalLayer : public engine::Layer, public KWLayoutMembers, public engine::SelectorResolver {
 public:
  explicit KWModalLayer(int touchPriority) : modalTouchPriority_(touchPriority) {}
  // Hides the view and enables touches at the view's priority.
  bool init() override;

  // Claims every touch that begins, visible or not, so nothing below receives one.
  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

  // No menu selectors unless the view names some; never control selectors.
  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  engine::SEL_CCControlHandler onResolveCCBCCControlSelector(engine::Ref* target, const char* selectorName) override;

 protected:
  // Shows the view at the window's centre, growing from nothing over the given time.
  void popUpAtWindowCentre(float seconds);

 private:
  const int modalTouchPriority_;
};
