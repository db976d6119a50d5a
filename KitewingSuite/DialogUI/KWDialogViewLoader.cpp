// KWDialogViewLoader: makes KWDialogView nodes for the layout reader.
#include "KWDialogViewLoader.h"

#include "KWDialogView.h"

KWDialogViewLoader* KWDialogViewLoader::loader() {
  auto* made = new KWDialogViewLoader();
  made->autorelease();
  return made;
}

engine::Node* KWDialogViewLoader::createNode(engine::Node*, engine::LayoutReader*) { return KWDialogView::create(); }
