// TKInvitationAcceptPopUpLoader: lets the layout reader build a TKInvitationAcceptPopUp where a
// document names the class "TKInvitationAcceptPopUp".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKInvitationAcceptPopUpLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKInvitationAcceptPopUpLoader* loader();
  // A new TKInvitationAcceptPopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
