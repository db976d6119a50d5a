// TKSkipTutorialConfirmPopUp: asks whether to skip the tutorial; on confirmation the HUD on screen
// skips it. Read from "TKSkipTutorialConfirmPopUp.ccbi", whose title and question it shows as the
// document gives them.
#pragma once

#include <string>

#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

class TKSkipTutorialConfirmPopUp : public TKLayoutPopUp {
 public:
  static constexpr int kTouchPriority = -132;

  // The popup read from its document keeping the text (shown nowhere), autoreleased; none when
  // the document gives none.
  static TKSkipTutorialConfirmPopUp* getInstance(const std::string& text);
  static TKSkipTutorialConfirmPopUp* create();
  TKSkipTutorialConfirmPopUp();
  ~TKSkipTutorialConfirmPopUp() override;
  bool init() override;

  void confirmButtonPressed(engine::Ref* sender);
  void cancelButtonPressed(engine::Ref* sender);
  // Takes the popup off its parent.
  void removePopUp() override;
  const std::string& getPopUpText() const { return popUpText; }

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  // Laid-out members.
  engine::RefPtr<engine::Menu> buttonsMenu_;
  engine::RefPtr<engine::LabelTTF> titleLabel;
  engine::RefPtr<engine::LabelTTF> descLabel;
  engine::RefPtr<engine::Sprite> backgroundSprite_;

 private:
  std::string popUpText;
};
