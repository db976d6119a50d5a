// TKLeaderBoardPopUpLoader: lets the layout reader build a TKLeaderBoardPopUp where a document
// names the class "TKLeaderBoardPopUp".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKLeaderBoardPopUpLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKLeaderBoardPopUpLoader* loader();
  // A new TKLeaderBoardPopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
