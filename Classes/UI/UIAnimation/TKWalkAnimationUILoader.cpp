// TKWalkAnimationUILoader: makes TKWalkAnimationUI nodes for the layout reader.
#include "TKWalkAnimationUILoader.h"

#include "TKWalkAnimationUI.h"

TKWalkAnimationUILoader* TKWalkAnimationUILoader::loader() {
  auto* made = new TKWalkAnimationUILoader();
  made->autorelease();
  return made;
}

engine::Node* TKWalkAnimationUILoader::createNode(engine::Node*, engine::LayoutReader*) { return TKWalkAnimationUI::create(); }
