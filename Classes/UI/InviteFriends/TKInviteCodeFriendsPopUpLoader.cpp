// TKInviteCodeFriendsPopUpLoader: makes TKInviteCodeFriendsPopUp nodes for the layout reader.
#include "TKInviteCodeFriendsPopUpLoader.h"

#include "TKInviteCodeFriendsPopUp.h"

TKInviteCodeFriendsPopUpLoader* TKInviteCodeFriendsPopUpLoader::loader() {
  auto* made = new TKInviteCodeFriendsPopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKInviteCodeFriendsPopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKInviteCodeFriendsPopUp::create(); }
