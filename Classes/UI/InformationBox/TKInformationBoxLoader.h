// TKInformationBoxLoader: lets the layout reader build a TKInformationBox where a document names
// the class "TKInformationBox".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKInformationBoxLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKInformationBoxLoader* loader();
  // A new TKInformationBox from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
