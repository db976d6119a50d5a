// TKInviteFriendsPopUp: the invite hub behind the social panel's invite button. Read from
// "TKInviteFriendsPopUp.ccbi"; invites by SMS, e-mail and Facebook, shows the player's own
// invite code and opens the two invite-code popups. Closing it opens the social panel again.
#pragma once

#include <string>

#include "Classes/Social/TKSocialManagerDelegate.h"
#include "Classes/UI/Common/TKConfirmPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "services/social/SLCSocialWrapperDelegate.h"
#include "services/tessera/TesseraWrapperDelegate.h"

class TKInviteFriendsPopUp : public TKConfirmPopUp<TKInviteFriendsPopUp>,
                             public TesseraWrapperDelegate,
                             public TKSocialManagerDelegate,
                             public SLCSocialWrapperDelegate {
 public:
  static constexpr int kTouchPriority = -132;
  static constexpr float kReEnableSeconds = 1.0f;
  static constexpr float kMinCodeFontSize = 20;
  static constexpr float kMaxCodeFontSize = 37;

  // The hub read from its document with its texts set, autoreleased; none when the document
  // gives none.
  static TKInviteFriendsPopUp* getInstance();
  TKInviteFriendsPopUp();
  ~TKInviteFriendsPopUp() override;

  // Takes the hub off its parent and opens the social panel.
  void removePopUp() override;

  void smsButtonPressed(engine::Ref* sender);
  void emailButtonPressed(engine::Ref* sender);
  void facebookButtonPressed(engine::Ref* sender);
  void inviteCodeButtonPressed(engine::Ref* sender);
  void importFriendButtonPressed(engine::Ref* sender);
  void closeButtonPressed(engine::Ref* sender);
  // Clears the busy flag and enables the buttons.
  void enableButtons(float dt = 0);
  void onSocialProcessEnded(float dt = 0);

  // Claims every touch; its moves and end do nothing.

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // ---- the social wrapper ----
  void socialProcessEnded() override;
  void socialProcessStarted() override;
  void onSocialInviteSuccess(const std::string& text) override;
  // ---- the partner SDK ----
  void tesseraProcessEnded() override {}
  void tesseraProcessStarted() override;
  // ---- the Facebook connect ----
  void onFacebookConnectSuccess() override;
  void onFacebookConnectFailed() override;

  bool isBusy() const { return isBusy_; }

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Menu, buttonsMenu_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, titleLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, fbButtonLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, smsButtonLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, sendInviteLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, emailButtonLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, addFriendsLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, inviteCodeButtonLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, importFriendButtonLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, myInviteCodeLabel_);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundSprite_);

 private:
  void setLabelFonts();
  // The common start of a channel: false, and nothing done, while busy.
  bool startChannel();
  void scheduleEnableButtons();
  void setMenuEnabled(bool enabled);
  // No connect result, social report or partner report reaches the hub afterwards.
  void withdrawFromSocialLayers();

  bool isBusy_ = false;
};
