// TKRssItemDeleteLayerBuilderLoader: lets the layout reader build a TKRssItemDeleteLayer where a
// document names the class "TKRssItemDeleteLayer".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKRssItemDeleteLayerBuilderLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKRssItemDeleteLayerBuilderLoader* loader();
  // A new TKRssItemDeleteLayer from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
