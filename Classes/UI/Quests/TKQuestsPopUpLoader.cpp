// TKQuestsPopUpLoader: makes TKQuestsPopUp nodes for the layout reader.
#include "TKQuestsPopUpLoader.h"

#include "TKQuestsPopUp.h"

TKQuestsPopUpLoader* TKQuestsPopUpLoader::loader() {
  auto* made = new TKQuestsPopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKQuestsPopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKQuestsPopUp::create(); }
