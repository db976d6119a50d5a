// KWLoadingViewLoader: the node loader that lets the layout reader build a KWLoadingView where a document names
// the class "KWLoadingView".
#pragma once

#include "platform/engine/NodeLoader.h"

class KWLoadingViewLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static KWLoadingViewLoader* loader();
  // A new KWLoadingView from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
