// TKFarmStatsPopupLoader: makes TKFarmStatsPopup nodes for the layout reader.
#include "TKFarmStatsPopupLoader.h"

#include "TKFarmStatsPopup.h"

TKFarmStatsPopupLoader* TKFarmStatsPopupLoader::loader() {
  auto* made = new TKFarmStatsPopupLoader();
  made->autorelease();
  return made;
}

engine::Node* TKFarmStatsPopupLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKFarmStatsPopup::create(); }
