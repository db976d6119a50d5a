// TKLabelStyleBuilderLoader: lets the layout reader build a TKLabelStyle where a document names
// the class "TKLabelStyle".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKLabelStyleBuilderLoader : public engine::NodeLoader {
 public:
  static TKLabelStyleBuilderLoader* loader();
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
