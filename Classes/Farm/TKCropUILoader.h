// TKCropUILoader: lets the layout reader build a TKCropUI where a document names the class
// "TKCropUI".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKCropUILoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKCropUILoader* loader();
  // A new TKCropUI from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
