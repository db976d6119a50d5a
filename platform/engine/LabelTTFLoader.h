// The text label kind's loader: the node properties plus text, font, size, dimensions,
// alignment, colour and opacity.
#pragma once

#include "platform/engine/NodeLoader.h"

namespace engine {

class LabelTTFLoader : public NodeLoader {
 public:
  static LabelTTFLoader* loader();
  Node* createNode(Node* parent, LayoutReader* reader) override;
  bool onHandleProperty(Node* node, Node* parent, const std::string& name, const rapidjson::Value& value,
                        LayoutReader* reader) override;
};

}  // namespace engine
