// TKInviteFriendsPopUp: the invite hub behind the social panel's invite button. Read from
// "TKInviteFriendsPopUp.ccbi"; invites by SMS, e-mail and Facebook, shows the player's own
// invite code and opens the two invite-code popups. Closing it opens the social panel again.
#pragma once

#include <string>

#include "Classes/Social/TKSocialManagerDelegate.h"
#include "Classes/UI/Common/TKConfirmPopUp.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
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
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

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
  engine::RefPtr<engine::Menu> buttonsMenu_;
  engine::RefPtr<engine::LabelTTF> titleLabel_;
  engine::RefPtr<engine::LabelTTF> fbButtonLabel_;
  engine::RefPtr<engine::LabelTTF> smsButtonLabel_;
  engine::RefPtr<engine::LabelTTF> sendInviteLabel_;
  engine::RefPtr<engine::LabelTTF> emailButtonLabel_;
  engine::RefPtr<engine::LabelTTF> addFriendsLabel_;
  engine::RefPtr<engine::LabelTTF> inviteCodeButtonLabel_;
  engine::RefPtr<engine::LabelTTF> importFriendButtonLabel_;
  engine::RefPtr<engine::LabelTTF> myInviteCodeLabel_;
  engine::RefPtr<engine::Sprite> backgroundSprite_;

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
