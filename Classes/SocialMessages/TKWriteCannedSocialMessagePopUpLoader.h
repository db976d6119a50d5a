// TKWriteCannedSocialMessagePopUpLoader: lets the layout reader build a
// TKWriteCannedSocialMessagePopUp where a document names the class
// "TKWriteCannedSocialMessagePopUp".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKWriteCannedSocialMessagePopUpLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKWriteCannedSocialMessagePopUpLoader* loader();
  // A new TKWriteCannedSocialMessagePopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
