// TKAchievementCompletePopUp: the banner that tells the player an achievement stage is complete.
// Read from "TKAchievementCompletePopUp.ccbi"; it sits on the HUD for 1.0 s, shrinks away over
// 0.2 s and removes itself. While it is shown it swallows the touches it is offered.
#pragma once

#include <string>

#include "platform/engine/Layer.h"
#include "platform/engine/MemberVariableAssigner.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class TKAchievementCompletePopUp : public engine::Layer,
                                   public engine::SelectorResolver,
                                   public engine::MemberVariableAssigner {
 public:
  static constexpr int kTouchPriority = -135;
  static constexpr float kShownSeconds = 1.0f;
  static constexpr float kShrinkSeconds = 0.2f;
  static constexpr float kShrunkScale = 0.4f;

  // A banner showing the text, read from its document (autoreleased), not yet added to a
  // parent; none when the document gives none.
  static TKAchievementCompletePopUp* getInstance(const std::string& text);
  // A new, initialised node (autoreleased), or none.
  static TKAchievementCompletePopUp* create();
  bool init() override;

  // Schedules the end once, kShownSeconds later.
  void runScheduleForRemoval();
  void removeAchievementPopUp(float dt);
  void scaleEffectCallback();

  void registerWithTouchDispatcher() override;
  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void ccTouchMoved(engine::Touch*, engine::Event*) override {}
  void ccTouchEnded(engine::Touch*, engine::Event*) override {}
  void ccTouchCancelled(engine::Touch*, engine::Event*) override {}

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  engine::SEL_CCControlHandler onResolveCCBCCControlSelector(engine::Ref* target, const char* selectorName) override;
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  // Laid-out members.
  engine::RefPtr<engine::Sprite> backgroundImage;
  engine::RefPtr<engine::LabelTTF> achievementNameLabel;
  engine::RefPtr<engine::LabelTTF> achievementStatusLabel;
};
