// TKInvitationAcceptPopUpLoader: makes TKInvitationAcceptPopUp nodes for the layout reader.
#include "TKInvitationAcceptPopUpLoader.h"

#include "TKInvitationAcceptPopUp.h"

// Each call to loader() makes a fresh autoreleased loader, so a caller that keeps it must retain
// it; createNode() ignores both its arguments.
TKInvitationAcceptPopUpLoader* TKInvitationAcceptPopUpLoader::loader() {
  auto* made = new TKInvitationAcceptPopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKInvitationAcceptPopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKInvitationAcceptPopUp::create(); }
