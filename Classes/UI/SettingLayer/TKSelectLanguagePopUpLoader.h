// TKSelectLanguagePopUpLoader: lets the layout reader build a TKSelectLanguagePopUp where a
// document names the class "TKSelectLanguagePopUp".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKSelectLanguagePopUpLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKSelectLanguagePopUpLoader* loader();
  // A new TKSelectLanguagePopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
