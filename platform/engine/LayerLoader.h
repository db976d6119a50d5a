// The layer kind's loader: the node properties plus the layer's touch, keypad and accelerometer
// switches.
#pragma once

#include "platform/engine/NodeLoader.h"

namespace engine {

class LayerLoader : public NodeLoader {
 public:
  static LayerLoader* loader();
  Node* createNode(Node* parent, LayoutReader* reader) override;
  bool onHandleProperty(Node* node, Node* parent, const std::string& name, const rapidjson::Value& value,
                        LayoutReader* reader) override;
};

}  // namespace engine
