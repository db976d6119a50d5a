// TKInviteFriendsAlertPopupDelegate: hears the OK button of the invite alert; the same two
// operations as TKAlertLayerDelegate, so a popup that uses both alerts serves them with one each.
#pragma once

class TKInviteFriendsAlertPopupDelegate {
 public:
  virtual ~TKInviteFriendsAlertPopupDelegate() = default;

  // The OK button was pressed; the alert is still on top.
  virtual void onAlertOkButtonPressed() = 0;
  // A tick button; this alert has none and never calls it.
  virtual void onAlertTickButtonPressed() = 0;
};
