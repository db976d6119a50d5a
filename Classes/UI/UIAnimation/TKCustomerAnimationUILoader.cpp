// TKCustomerAnimationUILoader: makes TKCustomerAnimationUI nodes for the layout reader.
#include "TKCustomerAnimationUILoader.h"

#include "TKCustomerAnimationUI.h"

// Supplies the layout reader with an autoreleased factory; each createNode call makes a new
// customer avatar, which the reader then fills from the document.
TKCustomerAnimationUILoader* TKCustomerAnimationUILoader::loader() {
  auto* made = new TKCustomerAnimationUILoader();
  made->autorelease();
  return made;
}

engine::Node* TKCustomerAnimationUILoader::createNode(engine::Node*, engine::LayoutReader*) { return TKCustomerAnimationUI::create(); }
