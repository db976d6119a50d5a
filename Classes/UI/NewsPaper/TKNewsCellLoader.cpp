// TKNewsCellLoader: makes TKNewsCell nodes for the layout reader.
#include "TKNewsCellLoader.h"

#include "TKNewsCell.h"

TKNewsCellLoader* TKNewsCellLoader::loader() {
  auto* made = new TKNewsCellLoader();
  made->autorelease();
  return made;
}

engine::Node* TKNewsCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKNewsCell::create(); }
