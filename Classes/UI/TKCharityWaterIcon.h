// TKCharityWaterIcon: the way into the charity donation that the HUD's charity button and the
// build shop keep: it builds the donations popup, fills it and shows it when no other popup is up.
// A layer that is never added to a scene: it claims no touch and its menu-touch operations only
// log.
#pragma once

#include "Classes/UI/Common/BubbleAnimatedMenu.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Layer.h"

class TKCharityWaterIcon : public engine::Layer, public BubbleAnimatedMenuTouchDelegate {
 public:
  TKCharityWaterIcon() = default;

  // Builds and fills the donations popup; it is shown when the popup manager allows another
  // popup, else dropped.
  void showCharityWaterPopUp();

  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void ccTouchMoved(engine::Touch*, engine::Event*) override {}
  void ccTouchEnded(engine::Touch*, engine::Event*) override {}
  void ccTouchCancelled(engine::Touch*, engine::Event*) override {}

  void menuTouchBegan(engine::Touch* touch, engine::Event* event, engine::MenuItem* item) override;
  void menuTouchMoved(engine::Touch* touch, engine::Event* event, engine::MenuItem* item) override;
  void menuTouchEnded(engine::Touch* touch, engine::Event* event, engine::MenuItem* item) override;
  void menuTouchCancelled(engine::Touch* touch, engine::Event* event, engine::MenuItem* item) override;
};
