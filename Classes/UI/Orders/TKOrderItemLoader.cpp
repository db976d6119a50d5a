// TKOrderItemLoader: makes TKOrderItem nodes for the layout reader.
#include "TKOrderItemLoader.h"

#include "TKOrderItem.h"

TKOrderItemLoader* TKOrderItemLoader::loader() {
  auto* made = new TKOrderItemLoader();
  made->autorelease();
  return made;
}

engine::Node* TKOrderItemLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKOrderItem::create(); }
