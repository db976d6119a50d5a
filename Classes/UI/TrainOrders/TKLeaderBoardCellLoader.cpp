// TKLeaderBoardCellLoader: makes TKLeaderBoardCell nodes for the layout reader.
#include "TKLeaderBoardCellLoader.h"

#include "TKLeaderBoardCell.h"

TKLeaderBoardCellLoader* TKLeaderBoardCellLoader::loader() {
  auto* made = new TKLeaderBoardCellLoader();
  made->autorelease();
  return made;
}

engine::Node* TKLeaderBoardCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKLeaderBoardCell::create(); }
