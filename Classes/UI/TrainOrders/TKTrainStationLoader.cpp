// TKTrainStationLoader: makes TKTrainStation nodes for the layout reader.
#include "TKTrainStationLoader.h"

#include "TKTrainStation.h"

TKTrainStationLoader* TKTrainStationLoader::loader() {
  auto* made = new TKTrainStationLoader();
  made->autorelease();
  return made;
}

engine::Node* TKTrainStationLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKTrainStation::create(); }
