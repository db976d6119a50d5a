// TKSocialSceneLoader: makes TKSocialScene nodes for the layout reader.
#include "TKSocialSceneLoader.h"

#include "TKSocialScene.h"

TKSocialSceneLoader* TKSocialSceneLoader::loader() {
  auto* made = new TKSocialSceneLoader();
  made->autorelease();
  return made;
}

engine::Node* TKSocialSceneLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKSocialScene::create(); }
