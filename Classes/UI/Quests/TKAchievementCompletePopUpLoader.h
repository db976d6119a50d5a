// TKAchievementCompletePopUpLoader: lets the layout reader build a TKAchievementCompletePopUp where
// a document names the class "TKAchievementCompletePopUp".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKAchievementCompletePopUpLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKAchievementCompletePopUpLoader* loader();
  // A new TKAchievementCompletePopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
