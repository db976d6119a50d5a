// TKEnvironmentNode: creation and reading the scenery document.
#include "TKEnvironmentNode.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "platform/engine/LayoutReader.h"
#include "platform/engine/NodeLoaderLibrary.h"
#include "platform/engine/Ref.h"

// Reads the farm's surrounding scenery into a node tree, and makes the bare node that a loader can
// place in it. A failed read is logged and returned as null, so callers must check the result.
TKEnvironmentNode* TKEnvironmentNode::create() { return engine::createAutoreleased<TKEnvironmentNode>(); }

engine::Node* TKEnvironmentNode::getInstance() {
  // adopt takes over the reference from new, so the reader is released when this function returns.
  engine::RefPtr<engine::LayoutReader> reader =
      engine::RefPtr<engine::LayoutReader>::adopt(new engine::LayoutReader(engine::NodeLoaderLibrary::getInstance()));
  engine::Node* root = reader->readNodeGraphFromFile("TKEnvironment.ccbi");
  if (!root) KWLog::log("\n LOG: TKEnvironmentNode:: no scenery document");
  return root;
}

bool TKEnvironmentNode::init() { return engine::Node::init(); }

engine::SEL_MenuHandler TKEnvironmentNode::onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) { return nullptr; }

engine::SEL_CCControlHandler TKEnvironmentNode::onResolveCCBCCControlSelector(engine::Ref*, const char*) {
  return nullptr;
}
