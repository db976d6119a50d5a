// TKAchievementCompletePopUp: the banner that tells the player an achievement stage is complete.
// Read from "TKAchievementCompletePopUp.ccbi"; it sits on the HUD for 1.0 s, shrinks away over
// 0.2 s and removes itself. While it is shown it swallows the touches it is offered.
#pragma once

#include <string>

#include "Classes/UI/PopUpFramework/TKLayoutLayer.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Ref.h"

class TKAchievementCompletePopUp : public TKLayoutLayer<engine::Layer> {
 public:
  static constexpr int kTouchPriority = -135;
  static constexpr float kShownSeconds = 1.0f;
  static constexpr float kShrinkSeconds = 0.2f;
  static constexpr float kShrunkScale = 0.4f;

  // A banner showing the text, read from its document (autoreleased), not yet added to a
  // parent; none when the document gives none.
  static TKAchievementCompletePopUp* getInstance(const std::string& text);
  // A new, initialised node (autoreleased), or none.
  TKAchievementCompletePopUp();
  static TKAchievementCompletePopUp* create();
  bool init() override;

  // Schedules the end once, kShownSeconds later.
  void runScheduleForRemoval();
  void removeAchievementPopUp(float dt);
  void scaleEffectCallback();

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  // Laid-out members.
  engine::RefPtr<engine::Sprite> backgroundImage;
  engine::RefPtr<engine::LabelTTF> achievementNameLabel;
  engine::RefPtr<engine::LabelTTF> achievementStatusLabel;
};
