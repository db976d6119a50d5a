// TKGuestLoginUILoader: lets the layout reader build a TKGuestLoginUI where a document names the
// class "TKGuestLoginUI".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKGuestLoginUILoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKGuestLoginUILoader* loader();
  // A new TKGuestLoginUI from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
