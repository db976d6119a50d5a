// The colour layer kind's loader: the layer properties plus colour and opacity.
#pragma once

#include "platform/engine/LayerLoader.h"

namespace engine {

class LayerColorLoader : public LayerLoader {
 public:
  static LayerColorLoader* loader();
  Node* createNode(Node* parent, LayoutReader* reader) override;
  bool onHandleProperty(Node* node, Node* parent, const std::string& name, const rapidjson::Value& value,
                        LayoutReader* reader) override;
};

}  // namespace engine
