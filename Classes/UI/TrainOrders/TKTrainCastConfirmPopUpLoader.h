// TKTrainCastConfirmPopUpLoader: lets the layout reader build a TKTrainCastConfirmPopUp where a
// document names the class "TKTrainCastConfirmPopUp".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKTrainCastConfirmPopUpLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKTrainCastConfirmPopUpLoader* loader();
  // A new TKTrainCastConfirmPopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
