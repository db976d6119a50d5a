// TKInformationBoxLoader: makes TKInformationBox nodes for the layout reader.
#include "TKInformationBoxLoader.h"

#include "TKInformationBox.h"

TKInformationBoxLoader* TKInformationBoxLoader::loader() {
  auto* made = new TKInformationBoxLoader();
  made->autorelease();
  return made;
}

engine::Node* TKInformationBoxLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKInformationBox::create(); }
