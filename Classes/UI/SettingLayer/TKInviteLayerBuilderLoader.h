// TKInviteLayerBuilderLoader: lets the layout reader build a TKInviteLayer where a document names
// the class "TKInviteLayer".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKInviteLayerBuilderLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKInviteLayerBuilderLoader* loader();
  // A new TKInviteLayer from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
