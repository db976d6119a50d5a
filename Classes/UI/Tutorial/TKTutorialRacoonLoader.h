// TKTutorialRacoonLoader: lets the layout reader build a TKTutorialRacoon where a document names
// the class "TKTutorialRacoon".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKTutorialRacoonLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKTutorialRacoonLoader* loader();
  // A new TKTutorialRacoon from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
