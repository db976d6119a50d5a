// TKReadSocialMessagePopUpLoader: lets the layout reader build a TKReadSocialMessagePopUp where a
// document names the class "TKReadSocialMessagePopUp".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKReadSocialMessagePopUpLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKReadSocialMessagePopUpLoader* loader();
  // A new TKReadSocialMessagePopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
