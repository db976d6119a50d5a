// TKOrderTruckLoader: makes TKOrderTruck nodes for the layout reader.
#include "TKOrderTruckLoader.h"

#include "TKOrderTruck.h"

TKOrderTruckLoader* TKOrderTruckLoader::loader() {
  auto* made = new TKOrderTruckLoader();
  made->autorelease();
  return made;
}

engine::Node* TKOrderTruckLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKOrderTruck::create(); }
