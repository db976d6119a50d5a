// KWIndicatorViewLoader: the node loader that lets the layout reader build a KWIndicatorView where a document names
// the class "KWIndicatorView".
#pragma once

#include "platform/engine/NodeLoader.h"

class KWIndicatorViewLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static KWIndicatorViewLoader* loader();
  // A new KWIndicatorView from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
