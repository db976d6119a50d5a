// TKAchievementCompletePopUp: the banner that tells the player an achievement stage is complete.
// Read from "TKAchievementCompletePopUp.ccbi"; it sits on the HUD for 1.0 s, shrinks away over
// 0.2 s and removes itself. While it is shown it swallows the touches it is offered.
#pragma once

#include <string>

#include "Classes/UI/PopUpFramework/TKLayoutLayer.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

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

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundImage);
  KW_LAYOUT_MEMBER(engine::LabelTTF, achievementNameLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, achievementStatusLabel);
};
