// TKStorageCellLoader: makes TKStorageCell nodes for the layout reader.
#include "TKStorageCellLoader.h"

#include "TKStorageCell.h"

TKStorageCellLoader* TKStorageCellLoader::loader() {
  auto* made = new TKStorageCellLoader();
  made->autorelease();
  return made;
}

engine::Node* TKStorageCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKStorageCell::create(); }
