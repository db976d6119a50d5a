// TKWalkAnimationUILoader: lets the layout reader build a TKWalkAnimationUI where a document names
// the class "TKWalkAnimationUI".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKWalkAnimationUILoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKWalkAnimationUILoader* loader();
  // A new TKWalkAnimationUI from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
