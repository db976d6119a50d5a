// KWIndicatorViewLoader: makes KWIndicatorView nodes for the layout reader.
#include "KWIndicatorViewLoader.h"

#include "KWIndicatorView.h"

KWIndicatorViewLoader* KWIndicatorViewLoader::loader() {
  auto* made = new KWIndicatorViewLoader();
  made->autorelease();
  return made;
}

engine::Node* KWIndicatorViewLoader::createNode(engine::Node*, engine::LayoutReader*) { return KWIndicatorView::create(); }
