// TKQuestsCellLoader: lets the layout reader build a TKQuestsCell where a document names the class
// "TKQuestsCell".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKQuestsCellLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKQuestsCellLoader* loader();
  // A new TKQuestsCell from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
