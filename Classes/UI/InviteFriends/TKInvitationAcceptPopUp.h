// TKInvitationAcceptPopUp: a popup with a six-character code field, accept and skip, tied to the
// tutorial: a call-out stands for step 48 until the first touch, and leaving (or acknowledging a
// success) starts step 30. Read from "TKInvitationAcceptPopUp.ccbi"; it sends the code with the
// invite request (tag 8) and tells the result in the general alert.
#pragma once

#include <string>

#include "TKInviteCodeRequestPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"

class TKInvitationAcceptPopUp : public TKInviteCodeRequestPopUp {
 public:
  static constexpr int kRequestTag = 8;
  static constexpr int kCallOutStep = 48;
  static constexpr int kLeaveStep = 30;

  TKInvitationAcceptPopUp();
  // The popup read from its document and prepared, autoreleased; none when the document gives none.
  static TKInvitationAcceptPopUp* getInstance();
  static TKInvitationAcceptPopUp* create();

  void skipButtonPressed(engine::Ref* sender);
  void closeButtonPressed(engine::Ref* sender);
  void displayTutorialStep();

  // Only the first of concurrent touches does the tutorial work; every touch is claimed.
  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;

  void editBoxReturn(engine::EditBox* editBox) override;
  // Accept is enabled exactly while the field holds six characters.
  void editBoxTextChanged(engine::EditBox* editBox, const std::string& text) override;

  // After emptying the field, a success takes the popup away and starts the leave step.
  void onAlertOkButtonPressed() override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  int getActiveTouches() const { return activeTouches_; }
  const std::string& getFriendName() const { return friendName_; }

  // Laid-out members besides the shared ones.
  KW_LAYOUT_MEMBER(engine::Sprite, calOutSp_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, descLabel_);
  KW_LAYOUT_MEMBER(engine::MenuItem, skipButton_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, inviteLabel_);
  KW_LAYOUT_MEMBER(engine::MenuItem, acceptButton_);
  KW_LAYOUT_MEMBER(engine::Sprite, acceptInviteBg_);
  KW_LAYOUT_MEMBER(engine::Sprite, inputFieldIcon_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, skipButtonLabel_);

 protected:
  engine::MenuItem* acceptItem() const override { return acceptButton_.get(); }

 private:
  void createTextField();
  void setLabelFonts();
  void playLeaveStep();

  int activeTouches_ = 0;
};
