// TKGuestLoginUILoader: makes TKGuestLoginUI nodes for the layout reader.
#include "TKGuestLoginUILoader.h"

#include "TKGuestLoginUI.h"

TKGuestLoginUILoader* TKGuestLoginUILoader::loader() {
  auto* made = new TKGuestLoginUILoader();
  made->autorelease();
  return made;
}

engine::Node* TKGuestLoginUILoader::createNode(engine::Node*, engine::LayoutReader*) { return TKGuestLoginUI::create(); }
