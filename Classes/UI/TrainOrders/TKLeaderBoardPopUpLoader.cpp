// TKLeaderBoardPopUpLoader: makes TKLeaderBoardPopUp nodes for the layout reader.
#include "TKLeaderBoardPopUpLoader.h"

#include "TKLeaderBoardPopUp.h"

TKLeaderBoardPopUpLoader* TKLeaderBoardPopUpLoader::loader() {
  auto* made = new TKLeaderBoardPopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKLeaderBoardPopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKLeaderBoardPopUp::create(); }
