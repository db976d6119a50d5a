// The image menu item kind's loader: the node properties plus the normal, selected and disabled
// pictures, the menu selector (resolved by name on its target) and the enabled switch.
#pragma once

#include "platform/engine/NodeLoader.h"

namespace engine {

class MenuItemImageLoader : public NodeLoader {
 public:
  static MenuItemImageLoader* loader();
  Node* createNode(Node* parent, LayoutReader* reader) override;
  bool onHandleProperty(Node* node, Node* parent, const std::string& name, const rapidjson::Value& value,
                        LayoutReader* reader) override;
};

}  // namespace engine
