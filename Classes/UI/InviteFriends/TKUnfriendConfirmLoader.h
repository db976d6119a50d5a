// TKUnfriendConfirmLoader: lets the layout reader build a TKUnfriendConfirm where a document names
// the class "TKUnfriendConfirm".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKUnfriendConfirmLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKUnfriendConfirmLoader* loader();
  // A new TKUnfriendConfirm from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
