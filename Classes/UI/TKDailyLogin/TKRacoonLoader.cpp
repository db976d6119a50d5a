// TKRacoonLoader: makes TKRacoon nodes for the layout reader.
#include "TKRacoonLoader.h"

#include "TKRacoon.h"

TKRacoonLoader* TKRacoonLoader::loader() {
  auto* made = new TKRacoonLoader();
  made->autorelease();
  return made;
}

engine::Node* TKRacoonLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKRacoon::create(); }
