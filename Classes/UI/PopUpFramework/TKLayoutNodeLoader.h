// TKLayoutNodeLoader: what every layout class's loader does, written once. The layout reader asks
// the loader registered under a document's class name for a new node, which is the class's own
// create(); Base is the engine's loader for the kind of node the class is.
#pragma once

#include "platform/engine/NodeLoader.h"

template <class Loader, class NodeClass, class Base = engine::NodeLoader>
class TKLayoutNodeLoader : public Base {
 public:
  // A new loader, autoreleased.
  static Loader* loader() {
    auto* made = new Loader();
    made->autorelease();
    return made;
  }
  // A new node from NodeClass::create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node*, engine::LayoutReader*) override { return NodeClass::create(); }
};
