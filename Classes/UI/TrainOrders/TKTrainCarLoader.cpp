// TKTrainCarLoader: makes TKTrainCar nodes for the layout reader.
#include "TKTrainCarLoader.h"

#include "TKTrainCar.h"

TKTrainCarLoader* TKTrainCarLoader::loader() {
  auto* made = new TKTrainCarLoader();
  made->autorelease();
  return made;
}

engine::Node* TKTrainCarLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKTrainCar::create(); }
