// TKObstacleUILoader: makes TKObstacleUI nodes for the layout reader.
#include "TKObstacleUILoader.h"

#include "TKObstacleUI.h"

TKObstacleUILoader* TKObstacleUILoader::loader() {
  auto* made = new TKObstacleUILoader();
  made->autorelease();
  return made;
}

engine::Node* TKObstacleUILoader::createNode(engine::Node*, engine::LayoutReader*) { return TKObstacleUI::create(); }
