// The base loader of layout documents: makes a node of its kind and applies the properties every
// node takes (position, size, anchor, scale, rotation, visibility, tag, z-order). Kinds derive
// from it, handle their own properties and pass the rest down; a custom class's loader derives
// from the loader of its kind and overrides createNode only. LAYOUT.md gives the properties.
#pragma once

#include <rapidjson/document.h>

#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

namespace engine {

class LayoutReader;
class Node;

class NodeLoader : public Ref {
 public:
  // A new loader, autoreleased.
  static NodeLoader* loader();

  // Makes the node (autoreleased), or none. The arguments are the parent being read (none for
  // the root) and the reader.
  virtual Node* createNode(Node* parent, LayoutReader* reader);

  // Applies one property to a node this loader made. False when the kind does not take the
  // property; a value of the wrong form is logged by the reader's file and counts as handled.
  virtual bool onHandleProperty(Node* node, Node* parent, const std::string& name, const rapidjson::Value& value,
                                LayoutReader* reader);

  // Value readers for the loaders' own properties; false when the value has another form.
  static bool readNumber(const rapidjson::Value& v, float* out);
  static bool readPair(const rapidjson::Value& v, float* a, float* b);
  static bool readColor(const rapidjson::Value& v, Color3B* out);
  static bool readOpacity(const rapidjson::Value& v, uint8_t* out);

 protected:
  // The reference size for percentages: the parent's content size, or the root's container.
  static Size parentSize(Node* parent, LayoutReader* reader);
  static bool readPosition(const rapidjson::Value& v, const Size& parent, Point* out);
  static bool readSize(const rapidjson::Value& v, const Size& parent, Size* out);
  // Logs a value of the wrong form and answers true (handled).
  static bool badValue(LayoutReader* reader, const std::string& name);
};

}  // namespace engine
