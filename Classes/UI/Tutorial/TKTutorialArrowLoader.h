// TKTutorialArrowLoader: lets the layout reader build a TKTutorialArrow where a document names the
// class "TKTutorialArrow".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKTutorialArrowLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKTutorialArrowLoader* loader();
  // A new TKTutorialArrow from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
