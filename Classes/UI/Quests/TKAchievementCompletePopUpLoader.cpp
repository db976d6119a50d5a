// TKAchievementCompletePopUpLoader: makes TKAchievementCompletePopUp nodes for the layout reader.
#include "TKAchievementCompletePopUpLoader.h"

#include "TKAchievementCompletePopUp.h"

// Hands the layout reader an autoreleased loader whose createNode ignores the parent and the
// reader and passes on what the banner's own create returns.
TKAchievementCompletePopUpLoader* TKAchievementCompletePopUpLoader::loader() {
  auto* made = new TKAchievementCompletePopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKAchievementCompletePopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKAchievementCompletePopUp::create(); }
