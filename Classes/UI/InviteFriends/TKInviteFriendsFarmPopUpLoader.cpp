// TKInviteFriendsFarmPopUpLoader: makes TKInviteFriendsFarmPopUp nodes for the layout reader.
#include "TKInviteFriendsFarmPopUpLoader.h"

#include "TKInviteFriendsFarmPopUp.h"

// Lets the layout reader make this popup: loader hands out an autoreleased loader, and createNode
// ignores its arguments and returns a new node.
TKInviteFriendsFarmPopUpLoader* TKInviteFriendsFarmPopUpLoader::loader() {
  auto* made = new TKInviteFriendsFarmPopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKInviteFriendsFarmPopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKInviteFriendsFarmPopUp::create(); }
