// KWSpinnerDialogViewLoader: the node loader that lets the layout reader build a KWSpinnerDialogView where a document names
// the class "KWSpinnerDialogView".
#pragma once

#include "platform/engine/NodeLoader.h"

class KWSpinnerDialogViewLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static KWSpinnerDialogViewLoader* loader();
  // A new KWSpinnerDialogView from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
