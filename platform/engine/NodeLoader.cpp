// The node kind's loader and the value forms shared by every kind.
#include "platform/engine/NodeLoader.h"

#include "platform/engine/LayoutReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

namespace engine {

// Turns the JSON properties of a layout document into setter calls on a node. onHandleProperty
// picks a branch by property name, decodes the value through a read helper or a type check, and
// only then calls the node's setter, so a value of the wrong form leaves the node as it was. Its
// result tells whether the name was recognised, not whether the value was good. Percentages are
// resolved once, against the parent size at the moment the property is read, so a later resize of
// the parent does not move or resize the node.
NodeLoader* NodeLoader::loader() {
  NodeLoader* l = new NodeLoader();
  l->autorelease();
  return l;
}

Node* NodeLoader::createNode(Node* parent, LayoutReader* reader) {
  (void)parent, (void)reader;
  return Node::create();
}

bool NodeLoader::readNumber(const rapidjson::Value& v, float* out) {
  if (!v.IsNumber()) return false;
  *out = static_cast<float>(v.GetDouble());
  return true;
}

bool NodeLoader::readPair(const rapidjson::Value& v, float* a, float* b) {
  // The length is tested before the elements are indexed, and both elements before either output
  // is written, so a failed read leaves a and b alone.
  if (!v.IsArray() || v.Size() != 2 || !v[0].IsNumber() || !v[1].IsNumber()) return false;
  *a = static_cast<float>(v[0].GetDouble());
  *b = static_cast<float>(v[1].GetDouble());
  return true;
}

bool NodeLoader::readColor(const rapidjson::Value& v, Color3B* out) {
  if (!v.IsArray() || v.Size() != 3) return false;
  // Gathered here first so that a bad later channel leaves out untouched: [255, 0, 256] fails at i
  // = 2. IsInt also refuses fractions.
  uint8_t c[3];
  for (rapidjson::SizeType i = 0; i < 3; ++i) {
    if (!v[i].IsInt() || v[i].GetInt() < 0 || v[i].GetInt() > 255) return false;
    c[i] = static_cast<uint8_t>(v[i].GetInt());
  }
  *out = Color3B(c[0], c[1], c[2]);
  return true;
}

bool NodeLoader::readOpacity(const rapidjson::Value& v, uint8_t* out) {
  if (!v.IsInt() || v.GetInt() < 0 || v.GetInt() > 255) return false;
  *out = static_cast<uint8_t>(v.GetInt());
  return true;
}

Size NodeLoader::parentSize(Node* parent, LayoutReader* reader) {
  return parent ? parent->getContentSize() : reader->getRootContainerSize();
}

bool NodeLoader::readPosition(const rapidjson::Value& v, const Size& parent, Point* out) {
  // The array form is plain points from the bottom left; unit and corner exist only in the object
  // form.
  if (v.IsArray()) return readPair(v, &out->x, &out->y);
  if (!v.IsObject() || !v.HasMember("x") || !v.HasMember("y")) return false;
  float x = 0, y = 0;
  if (!readNumber(v["x"], &x) || !readNumber(v["y"], &y)) return false;
  // A unit that is absent or not a string counts as points; an unknown string fails the read.
  std::string unit = v.HasMember("unit") && v["unit"].IsString() ? v["unit"].GetString() : "points";
  if (unit == "percent") {
    x = x * parent.width / 100;
    y = y * parent.height / 100;
  } else if (unit != "points") {
    return false;
  }
  std::string corner = v.HasMember("corner") && v["corner"].IsString() ? v["corner"].GetString() : "bottomLeft";
  // The corner is applied after the percentage because it mirrors a distance in points. In a 200
  // by 100 parent, x 10 and y 20 percent from topRight become 20 and 20, then x = 200 - 20 = 180
  // and y = 100 - 20 = 80.
  if (corner == "topLeft" || corner == "topRight") y = parent.height - y;
  if (corner == "bottomRight" || corner == "topRight") x = parent.width - x;
  if (corner != "bottomLeft" && corner != "topLeft" && corner != "topRight" && corner != "bottomRight") return false;
  *out = Point(x, y);
  return true;
}

bool NodeLoader::readSize(const rapidjson::Value& v, const Size& parent, Size* out) {
  if (v.IsArray()) return readPair(v, &out->width, &out->height);
  if (!v.IsObject() || !v.HasMember("width") || !v.HasMember("height")) return false;
  float w = 0, h = 0;
  if (!readNumber(v["width"], &w) || !readNumber(v["height"], &h)) return false;
  std::string unit = v.HasMember("unit") && v["unit"].IsString() ? v["unit"].GetString() : "points";
  if (unit == "percent") {
    w = w * parent.width / 100;
    h = h * parent.height / 100;
  } else if (unit != "points") {
    return false;
  }
  *out = Size(w, h);
  return true;
}

bool NodeLoader::badValue(LayoutReader* reader, const std::string& name) {
  log("LayoutReader: %s: the property %s has a value of the wrong form", reader->getCurrentFileName().c_str(),
      name.c_str());
  // True keeps a bad value apart from an unknown name, for which onHandleProperty answers false.
  return true;
}

bool NodeLoader::onHandleProperty(Node* node, Node* parent, const std::string& name, const rapidjson::Value& value,
                                  LayoutReader* reader) {
  if (name == "position") {
    Point p;
    if (!readPosition(value, parentSize(parent, reader), &p)) return badValue(reader, name);
    node->setPosition(p);
  } else if (name == "size") {
    Size s;
    if (!readSize(value, parentSize(parent, reader), &s)) return badValue(reader, name);
    node->setContentSize(s);
  } else if (name == "anchor") {
    Point a;
    if (!readPair(value, &a.x, &a.y)) return badValue(reader, name);
    node->setAnchorPoint(a);
  } else if (name == "scale") {
    float sx = 1, sy = 1;
    // One number scales both axes, so 2 gives (2, 2) while [2, 3] sets them apart. A failed
    // readNumber writes nothing, so the pair can be tried next.
    if (readNumber(value, &sx)) {
      sy = sx;
    } else if (!readPair(value, &sx, &sy)) {
      return badValue(reader, name);
    }
    node->setScaleX(sx);
    node->setScaleY(sy);
  } else if (name == "rotation") {
    float r = 0;
    if (!readNumber(value, &r)) return badValue(reader, name);
    node->setRotation(r);
  } else if (name == "visible") {
    if (!value.IsBool()) return badValue(reader, name);
    node->setVisible(value.GetBool());
  } else if (name == "ignoreAnchor") {
    if (!value.IsBool()) return badValue(reader, name);
    node->ignoreAnchorPointForPosition(value.GetBool());
  } else if (name == "tag") {
    if (!value.IsInt()) return badValue(reader, name);
    node->setTag(value.GetInt());
  } else if (name == "zOrder") {
    if (!value.IsInt()) return badValue(reader, name);
    node->setZOrder(value.GetInt());
  } else {
    return false;
  }
  return true;
}

}  // namespace engine
