// TKAnimalAnimationUILoader: lets the layout reader build a TKAnimalAnimationUI where a document
// names the class "TKAnimalAnimationUI".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKAnimalAnimationUILoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKAnimalAnimationUILoader* loader();
  // A new TKAnimalAnimationUI from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
