// TKNotEnoughCurrencyPopUpBuilderLoader: makes TKNotEnoughCurrencyPopUp nodes for the layout reader.
#include "TKNotEnoughCurrencyPopUpBuilderLoader.h"

#include "TKNotEnoughCurrencyPopUp.h"

// Factory for the layout reader: loader() gives a new autoreleased loader, and createNode ignores
// both its arguments and passes on what the popup's create() returns.
TKNotEnoughCurrencyPopUpBuilderLoader* TKNotEnoughCurrencyPopUpBuilderLoader::loader() {
  auto* made = new TKNotEnoughCurrencyPopUpBuilderLoader();
  made->autorelease();
  return made;
}

engine::Node* TKNotEnoughCurrencyPopUpBuilderLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKNotEnoughCurrencyPopUp::create(); }
