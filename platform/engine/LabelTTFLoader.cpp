// Text labels from a layout document.
#include "platform/engine/LabelTTFLoader.h"

#include "platform/engine/LabelTTF.h"

namespace engine {

// Turns the properties of a layout document's label entry into setter calls on a LabelTTF.
// createNode supplies a label with default settings, and onHandleProperty then takes one property
// at a time, checking the JSON value before it touches the label, so a bad value is reported and
// leaves the label as it was. Names it does not know go on to NodeLoader.
LabelTTFLoader* LabelTTFLoader::loader() {
  LabelTTFLoader* l = new LabelTTFLoader();
  l->autorelease();
  return l;
}

Node* LabelTTFLoader::createNode(Node* parent, LayoutReader* reader) {
  (void)parent, (void)reader;
  return LabelTTF::create();
}

bool LabelTTFLoader::onHandleProperty(Node* node, Node* parent, const std::string& name,
                                      const rapidjson::Value& value, LayoutReader* reader) {
  // Null for a node of another kind, whose properties then all go to the base loader.
  auto* label = dynamic_cast<LabelTTF*>(node);
  if (!label) return NodeLoader::onHandleProperty(node, parent, name, value, reader);
  if (name == "text" || name == "font") {
    // The type is checked first because rapidjson's GetString asserts on a value that is not a
    // string.
    if (!value.IsString()) return badValue(reader, name);
    if (name == "text") label->setString(value.GetString());
    else label->setFontName(value.GetString());
  } else if (name == "fontSize") {
    float size = 0;
    // Zero and negative sizes are refused like non-numbers: 0 or -12 ends in badValue.
    if (!readNumber(value, &size) || size <= 0) return badValue(reader, name);
    label->setFontSize(size);
  } else if (name == "dimensions") {
    Size d;
    if (!readPair(value, &d.width, &d.height)) return badValue(reader, name);
    label->setDimensions(d);
  } else if (name == "hAlign") {
    // A value that is not text becomes an empty string, which matches no branch and ends in
    // badValue like a misspelt word.
    std::string a = value.IsString() ? value.GetString() : "";
    if (a == "left") label->setHorizontalAlignment(TextAlignment::kLeft);
    else if (a == "center") label->setHorizontalAlignment(TextAlignment::kCenter);
    else if (a == "right") label->setHorizontalAlignment(TextAlignment::kRight);
    else return badValue(reader, name);
  } else if (name == "vAlign") {
    std::string a = value.IsString() ? value.GetString() : "";
    if (a == "top") label->setVerticalAlignment(VerticalTextAlignment::kTop);
    else if (a == "center") label->setVerticalAlignment(VerticalTextAlignment::kCenter);
    else if (a == "bottom") label->setVerticalAlignment(VerticalTextAlignment::kBottom);
    else return badValue(reader, name);
  } else if (name == "color") {
    Color3B c;
    if (!readColor(value, &c)) return badValue(reader, name);
    label->setColor(c);
  } else if (name == "opacity") {
    uint8_t o = 0;
    if (!readOpacity(value, &o)) return badValue(reader, name);
    label->setOpacity(o);
  } else {
    return NodeLoader::onHandleProperty(node, parent, name, value, reader);
  }
  return true;
}

}  // namespace engine
