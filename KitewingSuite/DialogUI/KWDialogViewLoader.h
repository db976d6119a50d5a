// KWDialogViewLoader: the node loader that lets the layout reader build a KWDialogView where a document names
// the class "KWDialogView".
#pragma once

#include "platform/engine/NodeLoader.h"

class KWDialogViewLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static KWDialogViewLoader* loader();
  // A new KWDialogView from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
