// TKSocialSceneLoader: lets the layout reader build a TKSocialScene where a document names the
// class "TKSocialScene".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKSocialSceneLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKSocialSceneLoader* loader();
  // A new TKSocialScene from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
