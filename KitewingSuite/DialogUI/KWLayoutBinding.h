// The library's views and their layout documents: reading a view from its document, binding the
// document's named members to the view's fields (kind checked, held in RefPtr) and
// finding its menu selectors by name.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "platform/engine/LayoutReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeLoaderLibrary.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"

// When name is wanted, binds node to slot (which holds a reference of its own) and answers
// whether the view took it. A node of another kind empties the slot and writes an assertion line
// naming the caller's source, function and line. Binding the node the slot already holds changes
// nothing.
template <class T>
bool KWBindLayoutMember(const char* name, const char* wanted, engine::Node* node, engine::RefPtr<T>& slot,
                        const char* file, const char* function, int line) {
  if (name == nullptr || std::strcmp(name, wanted) != 0) return false;
  T* typed = dynamic_cast<T*>(node);
  if (typed == nullptr) {
    std::string message = std::string("layout member ") + wanted + " is not of the expected kind";
    engine::logAssertion(file, function, line, message.c_str());
  }
  if (typed != slot.get()) slot = engine::RefPtr<T>::retain(typed);
  return typed != nullptr;
}

#define KW_BIND_LAYOUT_MEMBER(name, wanted, node, slot) \
  KWBindLayoutMember(name, wanted, node, slot, __FILE__, __func__, __LINE__)

// A menu selector a layout document may name.
struct KWMenuSelector {
  const char* name;
  engine::SEL_MenuHandler handler;
};

// The handler the table gives selectorName, or null (also for a null name).
template <std::size_t N>
engine::SEL_MenuHandler KWFindMenuSelector(const KWMenuSelector (&table)[N], const char* selectorName) {
  if (selectorName == nullptr) return nullptr;
  for (const KWMenuSelector& row : table) {
    if (std::strcmp(row.name, selectorName) == 0) return row.handler;
  }
  return nullptr;
}

// Reads the document with a new reader over the shared node-loader library and answers its root
// as a T (autoreleased), or null when the document gives none or another class.
template <class T>
T* KWReadLayoutView(const char* fileName) {
  auto* reader = new engine::LayoutReader(engine::NodeLoaderLibrary::getInstance());
  engine::Node* root = reader->readNodeGraphFromFile(fileName);
  reader->release();
  T* view = dynamic_cast<T*>(root);
  if (view == nullptr) KWLog::log("\n LOG: layout %s gives no view of its class", fileName);
  return view;
}
