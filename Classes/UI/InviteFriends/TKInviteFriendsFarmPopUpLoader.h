// TKInviteFriendsFarmPopUpLoader: lets the layout reader build a TKInviteFriendsFarmPopUp where a
// document names the class "TKInviteFriendsFarmPopUp".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKInviteFriendsFarmPopUpLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKInviteFriendsFarmPopUpLoader* loader();
  // A new TKInviteFriendsFarmPopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
