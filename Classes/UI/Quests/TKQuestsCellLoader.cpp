// TKQuestsCellLoader: makes TKQuestsCell nodes for the layout reader.
#include "TKQuestsCellLoader.h"

#include "TKQuestsCell.h"

TKQuestsCellLoader* TKQuestsCellLoader::loader() {
  auto* made = new TKQuestsCellLoader();
  made->autorelease();
  return made;
}

engine::Node* TKQuestsCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKQuestsCell::create(); }
