// KWLoadingViewLoader: makes KWLoadingView nodes for the layout reader.
#include "KWLoadingViewLoader.h"

#include "KWLoadingView.h"

KWLoadingViewLoader* KWLoadingViewLoader::loader() {
  auto* made = new KWLoadingViewLoader();
  made->autorelease();
  return made;
}

engine::Node* KWLoadingViewLoader::createNode(engine::Node*, engine::LayoutReader*) { return KWLoadingView::create(); }
