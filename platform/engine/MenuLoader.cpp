// Menus from a layout document.
#include "platform/engine/MenuLoader.h"

#include "platform/engine/Menu.h"

namespace engine {

// Creates a Menu for a layout node and handles just its enabled switch; other names, and nodes
// that are not a Menu, go on to LayerLoader.
MenuLoader* MenuLoader::loader() {
  MenuLoader* l = new MenuLoader();
  l->autorelease();
  return l;
}

Node* MenuLoader::createNode(Node* parent, LayoutReader* reader) {
  (void)parent, (void)reader;
  return Menu::create();
}

bool MenuLoader::onHandleProperty(Node* node, Node* parent, const std::string& name, const rapidjson::Value& value,
                                  LayoutReader* reader) {
  auto* menu = dynamic_cast<Menu*>(node);
  if (!menu || name != "enabled") return LayerLoader::onHandleProperty(node, parent, name, value, reader);
  // GetBool needs a JSON boolean, so a number such as 1 is refused here.
  if (!value.IsBool()) return badValue(reader, name);
  menu->setEnabled(value.GetBool());
  return true;
}

}  // namespace engine
