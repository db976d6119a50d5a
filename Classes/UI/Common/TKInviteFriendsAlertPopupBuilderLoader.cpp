// TKInviteFriendsAlertPopupBuilderLoader: makes TKInviteFriendsAlertPopup nodes for the layout reader.
#include "TKInviteFriendsAlertPopupBuilderLoader.h"

#include "TKInviteFriendsAlertPopup.h"

// Hands out an autoreleased loader whose createNode ignores its arguments and returns an alert
// from the inherited create(), without the title, message or delegate that getInstance takes.
TKInviteFriendsAlertPopupBuilderLoader* TKInviteFriendsAlertPopupBuilderLoader::loader() {
  auto* made = new TKInviteFriendsAlertPopupBuilderLoader();
  made->autorelease();
  return made;
}

engine::Node* TKInviteFriendsAlertPopupBuilderLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKInviteFriendsAlertPopup::create(); }
