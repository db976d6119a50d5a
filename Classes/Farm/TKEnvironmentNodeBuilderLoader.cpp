// TKEnvironmentNodeBuilderLoader: makes TKEnvironmentNode nodes for the layout reader.
#include "TKEnvironmentNodeBuilderLoader.h"

#include "TKEnvironmentNode.h"

// Hands out an autoreleased loader whose createNode ignores both arguments and returns a new
// autoreleased TKEnvironmentNode, or null if that fails.
TKEnvironmentNodeBuilderLoader* TKEnvironmentNodeBuilderLoader::loader() {
  auto* made = new TKEnvironmentNodeBuilderLoader();
  made->autorelease();
  return made;
}

engine::Node* TKEnvironmentNodeBuilderLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKEnvironmentNode::create(); }
