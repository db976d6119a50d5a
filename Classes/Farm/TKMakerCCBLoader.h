// TKMakerCCBLoader: lets the layout reader build a TKMakerCCB where a document names the class
// "TKMakerCCB".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKMakerCCBLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKMakerCCBLoader* loader();
  // A new TKMakerCCB from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
