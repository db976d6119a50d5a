// TKTutorialRacoonLoader: makes TKTutorialRacoon nodes for the layout reader.
#include "TKTutorialRacoonLoader.h"

#include "TKTutorialRacoon.h"

TKTutorialRacoonLoader* TKTutorialRacoonLoader::loader() {
  auto* made = new TKTutorialRacoonLoader();
  made->autorelease();
  return made;
}

engine::Node* TKTutorialRacoonLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKTutorialRacoon::create(); }
