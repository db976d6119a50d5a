// The sprite kind's loader: the node properties plus the picture (a sprite frame name or an
// image file, resolved against the reader's root path), flips, colour and opacity.
#pragma once

#include "platform/engine/NodeLoader.h"

namespace engine {

class SpriteLoader : public NodeLoader {
 public:
  static SpriteLoader* loader();
  Node* createNode(Node* parent, LayoutReader* reader) override;
  bool onHandleProperty(Node* node, Node* parent, const std::string& name, const rapidjson::Value& value,
                        LayoutReader* reader) override;
};

}  // namespace engine
