// TKInviteFriendsAlertPopup: reading the alert and its OK button.
#include "TKInviteFriendsAlertPopup.h"

#include "KitewingSuite/DialogUI/KWLayoutBinding.h"

namespace {

// Reads the invite alert from its layout through the inherited readAlert, and links its one button
// to the inherited closeButtonPressed.
constexpr const char* kLayoutFile = "TKInviteFriendsAlertPopup.ccbi";

}  // namespace

TKInviteFriendsAlertPopup* TKInviteFriendsAlertPopup::getInstance(const char* title, const char* message,
                                                                  TKInviteFriendsAlertPopupDelegate* delegate) {
  return readAlert(kLayoutFile, title, message, delegate);
}

engine::SEL_MenuHandler TKInviteFriendsAlertPopup::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                  const char* selectorName) {
  // Another target gets null, so this alert resolves only its own buttons.
  if (target != this) return nullptr;
  // The trailing colon is part of the name being looked up, so it must stay as the layout spells
  // it.
  static const KWMenuSelector kSelectors[] = {
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKInviteFriendsAlertPopup::closeButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
