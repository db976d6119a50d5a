// TKTrainStationLeaderboardLoader: lets the layout reader build a TKTrainStationLeaderboard where a
// document names the class "TKTrainStationLeaderboard".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKTrainStationLeaderboardLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKTrainStationLeaderboardLoader* loader();
  // A new TKTrainStationLeaderboard from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
