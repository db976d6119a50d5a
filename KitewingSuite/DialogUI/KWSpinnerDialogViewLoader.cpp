// KWSpinnerDialogViewLoader: makes KWSpinnerDialogView nodes for the layout reader.
#include "KWSpinnerDialogViewLoader.h"

#include "KWSpinnerDialogView.h"

KWSpinnerDialogViewLoader* KWSpinnerDialogViewLoader::loader() {
  auto* made = new KWSpinnerDialogViewLoader();
  made->autorelease();
  return made;
}

engine::Node* KWSpinnerDialogViewLoader::createNode(engine::Node*, engine::LayoutReader*) { return KWSpinnerDialogView::create(); }
