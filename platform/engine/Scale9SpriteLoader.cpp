// Nine-slice sprites from a layout document.
#include "platform/engine/Scale9SpriteLoader.h"

#include "platform/engine/LayoutReader.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Sprite.h"

namespace engine {

// Makes an empty nine-slice node, then fills it in one named property at a time. Names handled
// here return true, values of the wrong shape end in badValue(), and other names go on to
// NodeLoader. A preferred size or cap insets read before the picture are carried over when it
// arrives.
Scale9SpriteLoader* Scale9SpriteLoader::loader() {
  Scale9SpriteLoader* l = new Scale9SpriteLoader();
  l->autorelease();
  return l;
}

Node* Scale9SpriteLoader::createNode(Node* parent, LayoutReader* reader) {
  (void)parent, (void)reader;
  return Scale9Sprite::create();
}

bool Scale9SpriteLoader::onHandleProperty(Node* node, Node* parent, const std::string& name,
                                          const rapidjson::Value& value, LayoutReader* reader) {
  auto* nine = dynamic_cast<Scale9Sprite*>(node);
  if (!nine) return NodeLoader::onHandleProperty(node, parent, name, value, reader);
  if (name == "frame") {
    if (!value.IsString()) return badValue(reader, name);
    Size keep = nine->getContentSize();
    // One side above zero is enough to count as a size already chosen.
    bool sized = keep.width > 0 || keep.height > 0;
    reader->showPicture(nine->getSprite(), value.GetString());
    // Run again on the same sprite to take its size after the picture change. A preferred size of
    // 200 by 50 is overwritten here and put back on the next line.
    nine->initWithSprite(nine->getSprite(), nine->getCapInsets());
    if (sized) nine->setPreferredSize(keep);
  } else if (name == "preferredSize") {
    Size s;
    if (!readPair(value, &s.width, &s.height)) return badValue(reader, name);
    nine->setPreferredSize(s);
  } else if (name == "capInsets") {
    if (!value.IsArray() || value.Size() != 4) return badValue(reader, name);
    float v[4];
    for (rapidjson::SizeType i = 0; i < 4; ++i) {
      // The node is touched only after all four numbers are read, so a bad one leaves the old
      // insets whole.
      if (!readNumber(value[i], &v[i])) return badValue(reader, name);
    }
    nine->setCapInsets(Rect(v[0], v[1], v[2], v[3]));
  } else if (name == "color") {
    Color3B c;
    if (!readColor(value, &c)) return badValue(reader, name);
    nine->setColor(c);
  } else if (name == "opacity") {
    uint8_t o = 0;
    if (!readOpacity(value, &o)) return badValue(reader, name);
    nine->setOpacity(o);
  } else {
    return NodeLoader::onHandleProperty(node, parent, name, value, reader);
  }
  return true;
}

}  // namespace engine
