// TKTrainOrdersPopUpLoader: lets the layout reader build a TKTrainOrdersPopUp where a document
// names the class "TKTrainOrdersPopUp".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKTrainOrdersPopUpLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKTrainOrdersPopUpLoader* loader();
  // A new TKTrainOrdersPopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
