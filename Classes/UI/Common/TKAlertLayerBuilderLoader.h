// TKAlertLayerBuilderLoader: lets the layout reader build a TKAlertLayer where a document names the
// class "TKAlertLayer".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKAlertLayerBuilderLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKAlertLayerBuilderLoader* loader();
  // A new TKAlertLayer from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
