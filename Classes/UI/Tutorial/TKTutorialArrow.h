// TKTutorialArrow: the tutorial's pointing arrow, read from "TKTutorialArrow.ccbi": an arrow
// sprite whose layout timelines "pointing" and "holdDown" animate it, placed on a farm cell, a HUD
// button, the attribute window or the orders board by the tutorial manager.
#pragma once

#include <string>

#include "Classes/Farm/GridPoint.h"
#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/Sprite.h"

class TKTutorialArrow : public engine::Node,
                        public AnimationNode,
                        public engine::SelectorResolver,
                        public KWLayoutMembers {
 public:
  static constexpr const char* kLayoutFile = "TKTutorialArrow.ccbi";

  // A new, initialised node (autoreleased), or none.
  static TKTutorialArrow* create();
  // A new arrow read from its layout (autoreleased, not yet added), or none.
  static TKTutorialArrow* getInstance();
  bool init() override { return true; }
  // The arrow's timelines end without consequence.
  void completedAnimationSequenceNamed(const char*) override {}

  // kArrowAnimationTypePointing runs "pointing", kArrowAnimationTypeHoldDown "holdDown", any other
  // value the timeline with the empty name; no tween.
  void playAnimation(int animation);
  // Runs the layout timeline on the arrow's own animation manager; nothing without one.
  void playAnimation(const std::string& name, float tween);

  // The arrow sprite follows the screen's fit factor, or is back at scale 1.
  void applyResolutionScale();
  void clearResolutionScale();

  // The cell's place on the farm's background tile layer; nothing without one.
  void setPositionByGridPoint(GridPoint cell);

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }

  engine::Sprite* getArrowSprite() const { return arrowSprite.get(); }

 private:
  KW_LAYOUT_MEMBER_NAMED(engine::Sprite, arrowSprite, "pointingArrowSp");
};
