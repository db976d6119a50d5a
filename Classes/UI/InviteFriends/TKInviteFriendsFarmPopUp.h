// TKInviteFriendsFarmPopUp: the popup in which the player types a friend's six-character invite
// code. Read from "TKInviteFriendsFarmPopUp.ccbi"; it sends the code with the invite request
// (tag 1) and tells the result in the general alert, whose button empties the field.
#pragma once

#include <string>

#include "Classes/UI/Common/TKInviteFriendsAlertPopupDelegate.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "TKInviteCodeRequestPopUp.h"

// One implementation of onAlertOkButtonPressed and onAlertTickButtonPressed serves both alerts.
class TKInviteFriendsFarmPopUp : public TKInviteCodeRequestPopUp, public TKInviteFriendsAlertPopupDelegate {
 public:
  static constexpr int kRequestTag = 1;

  TKInviteFriendsFarmPopUp();
  // The popup read from its document and prepared, autoreleased; none when the document gives none.
  static TKInviteFriendsFarmPopUp* getInstance();
  static TKInviteFriendsFarmPopUp* create();

  // The return key enables accept for exactly six bytes of text.
  void editBoxReturn(engine::EditBox* editBox) override;

  void onAlertOkButtonPressed() override { TKInviteCodeRequestPopUp::onAlertOkButtonPressed(); }
  void onAlertTickButtonPressed() override { TKInviteCodeRequestPopUp::onAlertOkButtonPressed(); }

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  const std::string& getInviterName() const { return friendName_; }

  // Laid-out members besides the shared ones.
  KW_LAYOUT_MEMBER(engine::MenuItem, acceptButton);
  KW_LAYOUT_MEMBER(engine::LabelTTF, inviteCodeBodyTextLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, inviteCodeDewfieldLabel_);

 protected:
  engine::MenuItem* acceptItem() const override { return acceptButton.get(); }
  // A success empties the field.
  void onInviteAdded() override;

 private:
  void setLabelTexts();
};
