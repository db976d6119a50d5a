// TKShopSceneLoader: makes TKShopScene nodes for the layout reader.
#include "TKShopSceneLoader.h"

#include "TKShopScene.h"

TKShopSceneLoader* TKShopSceneLoader::loader() {
  auto* made = new TKShopSceneLoader();
  made->autorelease();
  return made;
}

engine::Node* TKShopSceneLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKShopScene::create(); }
