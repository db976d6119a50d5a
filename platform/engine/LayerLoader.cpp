// Layer switches from a layout document.
#include "platform/engine/LayerLoader.h"

#include "platform/engine/Layer.h"

namespace engine {

// Makes plain layers and sets their three boolean switches from a document. onHandleProperty
// claims a property only when the node is a Layer and the name is one of the switches; anything
// else goes to NodeLoader.
LayerLoader* LayerLoader::loader() {
  LayerLoader* l = new LayerLoader();
  l->autorelease();
  return l;
}

Node* LayerLoader::createNode(Node* parent, LayoutReader* reader) {
  (void)parent, (void)reader;
  return Layer::create();
}

bool LayerLoader::onHandleProperty(Node* node, Node* parent, const std::string& name, const rapidjson::Value& value,
                                   LayoutReader* reader) {
  auto* layer = dynamic_cast<Layer*>(node);
  bool isSwitch = name == "touchEnabled" || name == "keypadEnabled" || name == "accelerometerEnabled";
  if (!layer || !isSwitch) return NodeLoader::onHandleProperty(node, parent, name, value, reader);
  if (!value.IsBool()) return badValue(reader, name);
  // On a layer that is not running yet the touch and keypad setters only record the switch, and
  // Layer::onEnter registers it later.
  if (name == "touchEnabled") layer->setTouchEnabled(value.GetBool());
  if (name == "keypadEnabled") layer->setKeypadEnabled(value.GetBool());
  if (name == "accelerometerEnabled") layer->setAccelerometerEnabled(value.GetBool());
  return true;
}

}  // namespace engine
