// Sprites from a layout document.
#include "platform/engine/SpriteLoader.h"

#include "platform/engine/LayoutReader.h"
#include "platform/engine/Sprite.h"

namespace engine {

// Turns layout properties into setter calls on a sprite. createNode supplies a plain sprite, and
// onHandleProperty applies one named value per call, handing names it does not know, and nodes
// that are not sprites, to NodeLoader. A value is checked before its setter runs, so a bad one
// leaves the sprite as it was.
SpriteLoader* SpriteLoader::loader() {
  SpriteLoader* l = new SpriteLoader();
  l->autorelease();
  return l;
}

Node* SpriteLoader::createNode(Node* parent, LayoutReader* reader) {
  (void)parent, (void)reader;
  return Sprite::create();
}

bool SpriteLoader::onHandleProperty(Node* node, Node* parent, const std::string& name, const rapidjson::Value& value,
                                    LayoutReader* reader) {
  auto* sprite = dynamic_cast<Sprite*>(node);
  if (!sprite) return NodeLoader::onHandleProperty(node, parent, name, value, reader);
  if (name == "frame") {
    // rapidjson's typed getters assert on a value of another type, so the type test has to come
    // before GetString or GetBool.
    if (!value.IsString()) return badValue(reader, name);
    reader->showPicture(sprite, value.GetString());
  } else if (name == "flipX" || name == "flipY") {
    if (!value.IsBool()) return badValue(reader, name);
    if (name == "flipX") sprite->setFlipX(value.GetBool());
    else sprite->setFlipY(value.GetBool());
  } else if (name == "color") {
    Color3B c;
    if (!readColor(value, &c)) return badValue(reader, name);
    sprite->setColor(c);
  } else if (name == "opacity") {
    uint8_t o = 0;
    if (!readOpacity(value, &o)) return badValue(reader, name);
    sprite->setOpacity(o);
  } else {
    return NodeLoader::onHandleProperty(node, parent, name, value, reader);
  }
  return true;
}

}  // namespace engine
