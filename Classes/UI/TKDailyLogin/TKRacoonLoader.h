// TKRacoonLoader: lets the layout reader build a TKRacoon where a document names the class
// "TKRacoon".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKRacoonLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKRacoonLoader* loader();
  // A new TKRacoon from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
