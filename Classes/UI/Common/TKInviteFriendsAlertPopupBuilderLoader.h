// TKInviteFriendsAlertPopupBuilderLoader: lets the layout reader build a TKInviteFriendsAlertPopup
// where a document names the class "TKInviteFriendsAlertPopup".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKInviteFriendsAlertPopupBuilderLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKInviteFriendsAlertPopupBuilderLoader* loader();
  // A new TKInviteFriendsAlertPopup from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
