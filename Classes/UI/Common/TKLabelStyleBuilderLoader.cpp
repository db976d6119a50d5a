// TKLabelStyleBuilderLoader: makes TKLabelStyle nodes for the layout reader.
#include "TKLabelStyleBuilderLoader.h"

#include "TKLabelStyle.h"

TKLabelStyleBuilderLoader* TKLabelStyleBuilderLoader::loader() {
  auto* made = new TKLabelStyleBuilderLoader();
  made->autorelease();
  return made;
}

engine::Node* TKLabelStyleBuilderLoader::createNode(engine::Node*, engine::LayoutReader*) {
  return TKLabelStyle::create();
}
