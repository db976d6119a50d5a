// TKInviteFriendsPopUpLoader: makes TKInviteFriendsPopUp nodes for the layout reader.
#include "TKInviteFriendsPopUpLoader.h"

#include "TKInviteFriendsPopUp.h"

TKInviteFriendsPopUpLoader* TKInviteFriendsPopUpLoader::loader() {
  auto* made = new TKInviteFriendsPopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKInviteFriendsPopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKInviteFriendsPopUp::create(); }
