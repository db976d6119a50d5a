// TKInviteCodeFriendsPopUpLoader: lets the layout reader build a TKInviteCodeFriendsPopUp where a
// document names the class "TKInviteCodeFriendsPopUp".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKInviteCodeFriendsPopUpLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKInviteCodeFriendsPopUpLoader* loader();
  // A new TKInviteCodeFriendsPopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
