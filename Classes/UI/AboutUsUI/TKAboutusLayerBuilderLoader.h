// TKAboutusLayerBuilderLoader: lets the layout reader build a TKAboutusLayer where a document names
// the class "TKAboutusLayer".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKAboutusLayerBuilderLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKAboutusLayerBuilderLoader* loader();
  // A new TKAboutusLayer from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
