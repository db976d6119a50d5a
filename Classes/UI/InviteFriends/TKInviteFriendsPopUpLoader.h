// TKInviteFriendsPopUpLoader: lets the layout reader build a TKInviteFriendsPopUp where a document
// names the class "TKInviteFriendsPopUp".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKInviteFriendsPopUpLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKInviteFriendsPopUpLoader* loader();
  // A new TKInviteFriendsPopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
