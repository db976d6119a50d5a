// TKMessageCellLoader: makes TKMessageCell nodes for the layout reader.
#include "TKMessageCellLoader.h"

#include "TKMessageCell.h"

TKMessageCellLoader* TKMessageCellLoader::loader() {
  auto* made = new TKMessageCellLoader();
  made->autorelease();
  return made;
}

engine::Node* TKMessageCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKMessageCell::create(); }
