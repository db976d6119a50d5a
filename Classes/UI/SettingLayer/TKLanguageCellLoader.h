// TKLanguageCellLoader: lets the layout reader build a TKLanguageCell where a document names the
// class "TKLanguageCell".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKLanguageCellLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKLanguageCellLoader* loader();
  // A new TKLanguageCell from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
