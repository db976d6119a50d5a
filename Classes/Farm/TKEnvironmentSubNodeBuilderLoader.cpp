// TKEnvironmentSubNodeBuilderLoader: makes TKEnvironmentSubNode nodes for the layout reader.
#include "TKEnvironmentSubNodeBuilderLoader.h"

#include "TKEnvironmentSubNode.h"

// Hands the layout reader an autoreleased loader whose createNode answers with a new
// TKEnvironmentSubNode, using neither the parent nor the reader it is given.
TKEnvironmentSubNodeBuilderLoader* TKEnvironmentSubNodeBuilderLoader::loader() {
  auto* made = new TKEnvironmentSubNodeBuilderLoader();
  made->autorelease();
  return made;
}

engine::Node* TKEnvironmentSubNodeBuilderLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKEnvironmentSubNode::create(); }
