// TKSelectLanguagePopUpLoader: makes TKSelectLanguagePopUp nodes for the layout reader.
#include "TKSelectLanguagePopUpLoader.h"

#include "TKSelectLanguagePopUp.h"

// Hands the layout reader an autoreleased loader whose createNode makes the language popup,
// ignoring both the parent and the reader it is given.
TKSelectLanguagePopUpLoader* TKSelectLanguagePopUpLoader::loader() {
  auto* made = new TKSelectLanguagePopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKSelectLanguagePopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKSelectLanguagePopUp::create(); }
