// TKOrdersBoardLoader: makes TKOrdersBoard nodes for the layout reader.
#include "TKOrdersBoardLoader.h"

#include "TKOrdersBoard.h"

TKOrdersBoardLoader* TKOrdersBoardLoader::loader() {
  auto* made = new TKOrdersBoardLoader();
  made->autorelease();
  return made;
}

engine::Node* TKOrdersBoardLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKOrdersBoard::create(); }
