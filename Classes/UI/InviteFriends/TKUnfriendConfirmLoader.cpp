// TKUnfriendConfirmLoader: makes TKUnfriendConfirm nodes for the layout reader.
#include "TKUnfriendConfirmLoader.h"

#include "TKUnfriendConfirm.h"

TKUnfriendConfirmLoader* TKUnfriendConfirmLoader::loader() {
  auto* made = new TKUnfriendConfirmLoader();
  made->autorelease();
  return made;
}

engine::Node* TKUnfriendConfirmLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKUnfriendConfirm::create(); }
