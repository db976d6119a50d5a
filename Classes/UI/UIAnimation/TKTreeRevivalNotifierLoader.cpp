// TKTreeRevivalNotifierLoader: makes TKTreeRevivalNotifier nodes for the layout reader.
#include "TKTreeRevivalNotifierLoader.h"

#include "TKTreeRevivalNotifier.h"

// Makes autoreleased loaders for the layout reader; createNode ignores its parent and reader
// arguments and returns whatever TKTreeRevivalNotifier::create gives, null included.
TKTreeRevivalNotifierLoader* TKTreeRevivalNotifierLoader::loader() {
  auto* made = new TKTreeRevivalNotifierLoader();
  made->autorelease();
  return made;
}

engine::Node* TKTreeRevivalNotifierLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKTreeRevivalNotifier::create(); }
