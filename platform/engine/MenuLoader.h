// The menu kind's loader: the layer properties plus the menu's enabled switch. Its children
// are the menu items of the document.
#pragma once

#include "platform/engine/LayerLoader.h"

namespace engine {

class MenuLoader : public LayerLoader {
 public:
  static MenuLoader* loader();
  Node* createNode(Node* parent, LayoutReader* reader) override;
  bool onHandleProperty(Node* node, Node* parent, const std::string& name, const rapidjson::Value& value,
                        LayoutReader* reader) override;
};

}  // namespace engine
