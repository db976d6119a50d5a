// TKMysteryBoxModel: the saved section, the change record and the box's next states.
#include "TKMysteryBoxModel.h"

#include "Classes/Backend/Models/TKModelMap.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "platform/engine/String.h"

// Holds the state of the one mystery box and turns it into a record for the change set. The state
// starts from the saved section or as a copy of another model, and then moves between two
// situations: updateValues makes it a pending box without a cell, and updateBoxLocation puts it on
// one. Both end in record(), so a new way of changing the fields has to call it as well.
TKMysteryBoxModel::TKMysteryBoxModel() { setObjectType(kObjectTypeMysteryBox); }

// Delegating to the default constructor sets the object type first; without a section the box
// keeps the field defaults, a free box that is not placed.
TKMysteryBoxModel::TKMysteryBoxModel(KWMap* section) : TKMysteryBoxModel() {
  if (!section) return;
  m_itemKey = section->getStringValueForKey("meta_id", "");
  m_itemCount = section->getIntValueForKey("item_count", 0);
  m_openCount = section->getIntValueForKey("open_count", 0);
  m_spawnTime = section->getLongValueForKey("time_to_spawn", 0);
  m_boxType = static_cast<kMysteryBoxType>(section->getIntValueForKey("type", kMysteryBoxTypeLocked));
  m_placement = static_cast<kMysteryBoxPlacement>(section->getIntValueForKey("box_placed_on", kMysteryBoxPlacementNone));
  m_position = makeGridPoint(section->getIntValueForKey("pos_x", kNoCell), section->getIntValueForKey("pos_y", kNoCell));
  // A record merged on the server may keep the cell of a box that ended; a box not placed has none.
  if (m_placement == kMysteryBoxPlacementNone) m_position = makeGridPoint(kNoCell, kNoCell);
}

TKMysteryBoxModel::TKMysteryBoxModel(const TKMysteryBoxModel& other)
    : TKObject(other.m_clientId, other.m_location, other.m_storeKey, other.m_objectType),
      m_openCount(other.m_openCount),
      m_itemCount(other.m_itemCount),
      m_itemKey(other.m_itemKey),
      m_position(other.m_position),
      m_spawnTime(other.m_spawnTime),
      m_boxType(other.m_boxType),
      m_placement(other.m_placement) {
  // The path belongs to the base class and is not among its constructor's arguments, so it is
  // assigned in the body.
  m_imagePath = other.m_imagePath;
}

engine::String* TKMysteryBoxModel::getImagesPath(tk_kObjectOrientation) {
  return engine::String::create("mock_resource_icon.png");
}

KWMap* TKMysteryBoxModel::getMapR() {
  TKModelMap map;
  map.text("cid", "1")
      .integer("type", m_boxType)
      .text("meta_id", m_itemKey)
      .integer("item_count", m_itemCount)
      .integer("open_count", m_openCount)
      .longInteger("time_to_spawn", m_spawnTime)
      .integer("box_placed_on", m_placement);
  // Testing x alone is enough as long as both coordinates are set to kNoCell together, as
  // updateValues does.
  if (m_position.x != kNoCell) map.integer("pos_x", m_position.x).integer("pos_y", m_position.y);
  return map.release();
}

void TKMysteryBoxModel::updateValues(const std::string& key, int32_t count, kMysteryBoxType type, int32_t spawnTime,
                                     kMysteryBoxInteraction interaction) {
  m_boxType = type;
  m_itemKey = key;
  m_itemCount = count;
  m_placement = kMysteryBoxPlacementNone;
  m_spawnTime = spawnTime;
  m_position = makeGridPoint(kNoCell, kNoCell);
  const bool opened =
      interaction == kMysteryBoxInteractionOpenedOwnFarm || interaction == kMysteryBoxInteractionOpenedNeighbourFarm;
  // Counts an unbroken run of opened boxes: two opens take it from 0 to 2, and a dismissal on
  // either farm or a first box sets it back to 0.
  m_openCount = opened ? m_openCount + 1 : 0;
  // Recorded last, when all the fields already describe the new box.
  record();
}

void TKMysteryBoxModel::updateBoxLocation(GridPoint cell, kMysteryBoxPlacement placement) {
  m_position = cell;
  m_placement = placement;
  record();
}

void TKMysteryBoxModel::record() { TKDeltaManager::sharedDeltaManager()->addObject(this, kObjectTypeMysteryBox); }
