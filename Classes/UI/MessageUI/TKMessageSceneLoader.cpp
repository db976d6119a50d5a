// TKMessageSceneLoader: makes TKMessageScene nodes for the layout reader.
#include "TKMessageSceneLoader.h"

#include "TKMessageScene.h"

TKMessageSceneLoader* TKMessageSceneLoader::loader() {
  auto* made = new TKMessageSceneLoader();
  made->autorelease();
  return made;
}

engine::Node* TKMessageSceneLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKMessageScene::create(); }
