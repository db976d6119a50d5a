// TKLanguageCellLoader: makes TKLanguageCell nodes for the layout reader.
#include "TKLanguageCellLoader.h"

#include "TKLanguageCell.h"

TKLanguageCellLoader* TKLanguageCellLoader::loader() {
  auto* made = new TKLanguageCellLoader();
  made->autorelease();
  return made;
}

engine::Node* TKLanguageCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKLanguageCell::create(); }
