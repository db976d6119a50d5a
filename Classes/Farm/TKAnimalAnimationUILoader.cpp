// TKAnimalAnimationUILoader: makes TKAnimalAnimationUI nodes for the layout reader.
#include "TKAnimalAnimationUILoader.h"

#include "TKAnimalAnimationUI.h"

TKAnimalAnimationUILoader* TKAnimalAnimationUILoader::loader() {
  auto* made = new TKAnimalAnimationUILoader();
  made->autorelease();
  return made;
}

engine::Node* TKAnimalAnimationUILoader::createNode(engine::Node*, engine::LayoutReader*) { return TKAnimalAnimationUI::create(); }
