// TKTrainStationLeaderboardLoader: makes TKTrainStationLeaderboard nodes for the layout reader.
#include "TKTrainStationLeaderboardLoader.h"

#include "TKTrainStationLeaderboard.h"

// Hands the layout reader an autoreleased loader whose createNode() returns a fresh board and
// ignores the parent and the reader passed to it.
TKTrainStationLeaderboardLoader* TKTrainStationLeaderboardLoader::loader() {
  auto* made = new TKTrainStationLeaderboardLoader();
  made->autorelease();
  return made;
}

engine::Node* TKTrainStationLeaderboardLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKTrainStationLeaderboard::create(); }
