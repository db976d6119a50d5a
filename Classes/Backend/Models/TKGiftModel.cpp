// TKGiftModel: reading a stored box, the purchase and the moves it records.
#include "TKGiftModel.h"

#include "Classes/GameState/TKDeltaManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "platform/engine/String.h"

// Builds a gift box from a stored map or from a purchase and reports purchases and moves to the
// change set. A box read from a map is already known, so that path records nothing.
TKGiftModel::TKGiftModel(KWMap* map) {
  m_objectType = kObjectTypeGiftBox;
  // Set before the null check, so a box without a map counts as undelivered.
  m_location = makeGridPoint(kNoCell, kNoCell);
  if (!map) return;
  m_clientId = map->getStringValueForKey("cid", "");
  m_storeKey = map->getStringValueForKey("meta_id", "");
  m_location = makeGridPoint(map->getIntValueForKey("pos_x", kNoCell), map->getIntValueForKey("pos_y", kNoCell));
}

TKGiftModel::TKGiftModel(const std::string& clientId, const std::string& metaId, GridPoint location)
    : TKObject(clientId, location, metaId, kObjectTypeGiftBox) {
  // The base constructor has filled every field by now, so a complete box is recorded.
  TKDeltaManager::sharedDeltaManager()->addObject(this, kObjectTypeGiftBox);
}

engine::String* TKGiftModel::getImagesPath(tk_kObjectOrientation) {
  return engine::String::create("mock_resource_icon.png");
}

void TKGiftModel::updateBoxLocation(GridPoint location) {
  // The new cell is set first, so the box is recorded with it.
  m_location = location;
  TKDeltaManager::sharedDeltaManager()->addObject(this, kObjectTypeGiftBox);
}
