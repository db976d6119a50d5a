// The nine-slice sprite kind's loader: the node properties plus the picture, preferred size,
// cap insets, colour and opacity.
#pragma once

#include "platform/engine/NodeLoader.h"

namespace engine {

class Scale9SpriteLoader : public NodeLoader {
 public:
  static Scale9SpriteLoader* loader();
  Node* createNode(Node* parent, LayoutReader* reader) override;
  bool onHandleProperty(Node* node, Node* parent, const std::string& name, const rapidjson::Value& value,
                        LayoutReader* reader) override;
};

}  // namespace engine
