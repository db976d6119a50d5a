// TKInviteFriendsAlertPopup: the invite popups' alert: a title, a message (both shown as given)
// and one OK button that tells the delegate and closes the alert. Read from
// "TKInviteFriendsAlertPopup.ccbi"; modal while shown.
#pragma once

#include "Classes/UI/Common/TKMessageAlert.h"
#include "TKInviteFriendsAlertPopupDelegate.h"
#include "platform/engine/Forward.h"

class TKInviteFriendsAlertPopup
    : public TKMessageAlert<TKInviteFriendsAlertPopup, TKInviteFriendsAlertPopupDelegate> {
 public:
  // The alert read from its document with the texts and the delegate (watched, may be null),
  // autoreleased and not shown yet; none when the document gives none.
  static TKInviteFriendsAlertPopup* getInstance(const char* title, const char* message,
                                                TKInviteFriendsAlertPopupDelegate* delegate);

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
};
