// TKSkipTutorialConfirmPopUp: asks whether to skip the tutorial; on confirmation the HUD on screen
// skips it. Read from "TKSkipTutorialConfirmPopUp.ccbi", whose title and question it shows as the
// document gives them.
#pragma once

#include <string>

#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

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

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Menu, buttonsMenu_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, titleLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, descLabel);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundSprite_);

 private:
  std::string popUpText;
};
