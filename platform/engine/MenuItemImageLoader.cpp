// Image menu items from a layout document.
#include "platform/engine/MenuItemImageLoader.h"

#include "platform/engine/LayoutReader.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"

namespace engine {

// Builds an empty image item for a layout node, then fills it one named property at a time. Each
// picture becomes a new sprite put into the matching slot of the item, the selector is bound
// through the reader, and names not handled here go on to NodeLoader.
MenuItemImageLoader* MenuItemImageLoader::loader() {
  MenuItemImageLoader* l = new MenuItemImageLoader();
  l->autorelease();
  return l;
}

Node* MenuItemImageLoader::createNode(Node* parent, LayoutReader* reader) {
  (void)parent, (void)reader;
  return MenuItemImage::create();
}

bool MenuItemImageLoader::onHandleProperty(Node* node, Node* parent, const std::string& name,
                                           const rapidjson::Value& value, LayoutReader* reader) {
  auto* item = dynamic_cast<MenuItemSprite*>(node);
  // A node that is no sprite item still gets the plain node properties.
  if (!item) return NodeLoader::onHandleProperty(node, parent, name, value, reader);
  if (name == "normal" || name == "selected" || name == "disabled") {
    // GetString needs a JSON string, so the type is tested before a sprite is made; on a mismatch
    // the item's image is not replaced.
    if (!value.IsString()) return badValue(reader, name);
    Sprite* picture = Sprite::create();
    reader->showPicture(picture, value.GetString());
    if (name == "normal") item->setNormalImage(picture);
    else if (name == "selected") item->setSelectedImage(picture);
    else item->setDisabledImage(picture);
  } else if (name == "selector") {
    std::string selector, target;
    if (!LayoutReader::readBinding(value, &selector, &target)) return badValue(reader, name);
    reader->bindMenuSelector(item, selector, target);
  } else if (name == "enabled") {
    if (!value.IsBool()) return badValue(reader, name);
    item->setEnabled(value.GetBool());
  } else {
    return NodeLoader::onHandleProperty(node, parent, name, value, reader);
  }
  return true;
}

}  // namespace engine
