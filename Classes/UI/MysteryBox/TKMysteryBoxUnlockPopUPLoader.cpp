// TKMysteryBoxUnlockPopUPLoader: makes TKMysteryBoxUnlockPopUP nodes for the layout reader.
#include "TKMysteryBoxUnlockPopUPLoader.h"

#include "TKMysteryBoxUnlockPopUP.h"

// Gives the layout reader an autoreleased loader, whose createNode returns whatever the popup's
// create() makes and ignores the parent and reader passed to it.
TKMysteryBoxUnlockPopUPLoader* TKMysteryBoxUnlockPopUPLoader::loader() {
  auto* made = new TKMysteryBoxUnlockPopUPLoader();
  made->autorelease();
  return made;
}

engine::Node* TKMysteryBoxUnlockPopUPLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKMysteryBoxUnlockPopUP::create(); }
