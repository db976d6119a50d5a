// TKTrainEngineLoader: makes TKTrainEngine nodes for the layout reader.
#include "TKTrainEngineLoader.h"

#include "TKTrainEngine.h"

TKTrainEngineLoader* TKTrainEngineLoader::loader() {
  auto* made = new TKTrainEngineLoader();
  made->autorelease();
  return made;
}

engine::Node* TKTrainEngineLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKTrainEngine::create(); }
