// Colour layers from a layout document.
#include "platform/engine/LayerColorLoader.h"

#include "platform/engine/LayerColor.h"

namespace engine {

// Makes colour layers and applies their colour and opacity, leaving other properties to
// LayerLoader, which takes the switches and passes the rest to NodeLoader. Each value is parsed
// into a local first, so a bad one is reported without a setter being called on the node.
LayerColorLoader* LayerColorLoader::loader() {
  LayerColorLoader* l = new LayerColorLoader();
  l->autorelease();
  return l;
}

Node* LayerColorLoader::createNode(Node* parent, LayoutReader* reader) {
  (void)parent, (void)reader;
  return LayerColor::create();
}

bool LayerColorLoader::onHandleProperty(Node* node, Node* parent, const std::string& name,
                                        const rapidjson::Value& value, LayoutReader* reader) {
  if (name == "color") {
    Color3B c;
    if (!readColor(value, &c)) return badValue(reader, name);
    node->setColor(c);
    return true;
  }
  if (name == "opacity") {
    uint8_t o = 0;
    if (!readOpacity(value, &o)) return badValue(reader, name);
    node->setOpacity(o);
    return true;
  }
  return LayerLoader::onHandleProperty(node, parent, name, value, reader);
}

}  // namespace engine
