// BubbleAnimatedMenuLoader: makes BubbleAnimatedMenu nodes for the layout reader.
#include "BubbleAnimatedMenuLoader.h"

#include "BubbleAnimatedMenu.h"

BubbleAnimatedMenuLoader* BubbleAnimatedMenuLoader::loader() {
  auto* made = new BubbleAnimatedMenuLoader();
  made->autorelease();
  return made;
}

engine::Node* BubbleAnimatedMenuLoader::createNode(engine::Node*, engine::LayoutReader*) { return BubbleAnimatedMenu::create(); }
