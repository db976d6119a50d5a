// TKLeaderBoardCellLoader: lets the layout reader build a TKLeaderBoardCell where a document names
// the class "TKLeaderBoardCell".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKLeaderBoardCellLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKLeaderBoardCellLoader* loader();
  // A new TKLeaderBoardCell from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
