// TKUseLastCropLoader: lets the layout reader build a TKUseLastCrop where a document names the
// class "TKUseLastCrop".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKUseLastCropLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKUseLastCropLoader* loader();
  // A new TKUseLastCrop from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
