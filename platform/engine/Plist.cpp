// XML property lists through pugixml.
#include "platform/engine/Plist.h"

#include <pugixml.hpp>

#include "platform/engine/Array.h"
#include "platform/engine/Dictionary.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/String.h"

namespace engine {
namespace plist {

namespace {

// Documents nested deeper than this are refused before the recursive read, so a hostile file
// cannot exhaust the stack.
constexpr int kMaxDepth = 128;

// Turns parsed XML into nested Dictionary, Array and String objects. The text is parsed, the top
// dict is found and its depth measured by this loop, which needs no recursion; only then do
// readDict and readValue call each other down the tree. Each returns a new reference, so whoever
// receives it must release it. The depth count includes text nodes, as they are children too.
bool nestedTooDeep(const pugi::xml_node& top) {
  int depth = 0;
  pugi::xml_node node = top;
  while (node) {
    if (node.first_child()) {
      node = node.first_child();
      if (++depth > kMaxDepth) return true;
      continue;
    }
    // Climbs until an ancestor has a next sibling, but stops at top, so whatever follows the
    // measured dict is not visited.
    while (node && node != top && !node.next_sibling()) {
      node = node.parent();
      --depth;
    }
    if (!node || node == top) break;
    node = node.next_sibling();
  }
  return false;
}

Ref* readValue(const pugi::xml_node& node);

Dictionary* readDict(const pugi::xml_node& node) {
  Dictionary* d = new Dictionary();
  std::string key;
  bool haveKey = false;
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    if (std::string(child.name()) == "key") {
      key = child.text().get();
      haveKey = true;
      continue;
    }
    // A value without a key before it is skipped; of two keys in a row, the later one names the
    // value.
    if (!haveKey) continue;
    Ref* value = readValue(child);
    if (value) {
      d->setObject(value, key);
      // readValue returned a new reference, which is dropped here once the dictionary has the
      // value.
      value->release();
    }
    haveKey = false;
  }
  return d;
}

Ref* readValue(const pugi::xml_node& node) {
  std::string name = node.name();
  if (name == "dict") return readDict(node);
  if (name == "array") {
    Array* a = new Array();
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      Ref* value = readValue(child);
      if (value) {
        a->addObject(value);
        value->release();
      }
    }
    return a;
  }
  if (name == "true") return new String("1");
  if (name == "false") return new String("0");
  // Other elements, numbers and unknown names alike, keep their raw text; an element without text
  // gives an empty string.
  return new String(node.text().get());
}

}  // namespace

Dictionary* readDictionaryText(const std::string& xml) {
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.data(), xml.size())) return nullptr;
  pugi::xml_node root = doc.child("plist");
  // A bare dict is accepted as the root when there is no plist element around it.
  pugi::xml_node dict = root ? root.child("dict") : doc.child("dict");
  if (!dict) return nullptr;
  if (nestedTooDeep(dict)) {
    log("plist: the document is nested deeper than %d levels", kMaxDepth);
    return nullptr;
  }
  return readDict(dict);
}

Dictionary* readDictionaryFile(const std::string& path) {
  std::string data;
  if (!FileUtils::getInstance()->getContents(path, &data)) return nullptr;
  Dictionary* d = readDictionaryText(data);
  if (!d) log("plist: cannot read %s", path.c_str());
  return d;
}

}  // namespace plist
}  // namespace engine
