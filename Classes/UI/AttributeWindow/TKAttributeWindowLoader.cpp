// TKAttributeWindowLoader: makes TKAttributeWindow nodes for the layout reader.
#include "TKAttributeWindowLoader.h"

#include "TKAttributeWindow.h"

TKAttributeWindowLoader* TKAttributeWindowLoader::loader() {
  auto* made = new TKAttributeWindowLoader();
  made->autorelease();
  return made;
}

engine::Node* TKAttributeWindowLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKAttributeWindow::create(); }
