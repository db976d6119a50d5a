// TKInviteFriendsAlertPopup: the invite popups' alert: a title, a message (both shown as given)
// and one OK button that tells the delegate and closes the alert. Read from
// "TKInviteFriendsAlertPopup.ccbi"; modal while shown.
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "TKInviteFriendsAlertPopupDelegate.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

class TKInviteFriendsAlertPopup : public TKLayoutPopUp {
 public:
  static constexpr int kTouchPriority = -132;

  // The alert read from its document with the texts and the delegate (watched, may be null),
  // autoreleased and not shown yet; none when the document gives none.
  static TKInviteFriendsAlertPopup* getInstance(const char* title, const char* message,
                                                TKInviteFriendsAlertPopupDelegate* delegate);
  // A new, initialised node (autoreleased), or none.
  static TKInviteFriendsAlertPopup* create();
  TKInviteFriendsAlertPopup();
  bool init() override;

  void closeButtonPressed(engine::Ref* sender);
  void removePopUp() override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  TKInviteFriendsAlertPopupDelegate* getAlertDelegate() const { return alertDelegate_.get(); }

  // Laid-out members.
  engine::RefPtr<engine::Menu> buttonsMenu_;
  engine::RefPtr<engine::LabelTTF> titleLabel;
  engine::RefPtr<engine::Sprite> BackgroundSp_;
  engine::RefPtr<engine::MenuItem> closeButton_;
  engine::RefPtr<engine::LabelTTF> okButtonLabel;
  engine::RefPtr<engine::LabelTTF> messageLabel_;

 private:
  // Told of the OK press; the popup beneath usually outlives the alert, but need not.
  engine::WeakPtr<TKInviteFriendsAlertPopupDelegate> alertDelegate_;
};
