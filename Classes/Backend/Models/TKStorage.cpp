// TKStorage: the server, change and JSON forms of the barn and silo records and their pictures.
#include "TKStorage.h"

#include "Classes/Backend/Models/TKModelJson.h"
#include "Classes/Backend/Models/TKModelMap.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Common/TKUtil.h"
#include "platform/engine/Log.h"
#include "platform/engine/String.h"

namespace {
// The resource kind of a building's folder.
constexpr int kFolderResource = 2;
}  // namespace

// Reads a storage building's record, writes it as change map, log map and JSON text, and finds its
// picture. The level reached and the level shown are separate members: a new level changes the
// picture only once setLastImgReplacedLevel is called. Each writer starts from the base members
// and adds its own.
TKStorage::TKStorage() { engine::log("TKStorage Constructor"); }

TKStorage::TKStorage(const std::string& clientId, GridPoint location, const std::string& storeKey,
                     tk_kObjectType objectType)
    : TKOrientedObject(clientId, location, storeKey, objectType) {
  engine::log("TKStorage Custom Constructor 2");
}

TKStorage::~TKStorage() { engine::log("TKStorage Destructor"); }

bool TKStorage::populate(KWMap* map) {
  if (!TKObject::populate(map)) return false;
  // Presence is tested on the value itself, so 0 or -1 is accepted as a number. Testing both keys
  // before the first assignment keeps this class's own members unchanged on a rejection, though
  // the base fields have been read by then.
  if (!map->getValueForKey("capacity") || !map->getValueForKey("curr_stage")) return false;
  m_capacity = map->getIntValueForKey("capacity", 0);
  m_level = map->getIntValueForKey("curr_stage", 1);
  readOrientation(map);
  m_upgradeTimeStart = map->getLongValueForKey("upgraded_at", 0);
  m_lastImgReplacedLevel = map->getIntValueForKey("last_img_replaced_level", 1);
  return true;
}

engine::String* TKStorage::getFolderPath() {
  return engine::String::create(TKUtil::getResourceFolderPath(getVGObject(), kFolderResource));
}

std::string TKStorage::getImageForLevel(int level) {
  return TKUtil::getResourceFolderPath(getVGObject(), kFolderResource) + std::to_string(level) + "/1.png";
}

// With level 4 reached and picture level 3, the path ends in "3/1.png".
engine::String* TKStorage::getImagesPath(tk_kObjectOrientation /*orientation*/) {
  return engine::String::create(getImageForLevel(m_lastImgReplacedLevel));
}

// Starts from TKObject's map and adds the orientation itself. The five keys are those populate
// reads back, so a renamed key must change in both.
KWMap* TKStorage::getMapR() {
  return TKModelMap(TKObject::getMapR())
      .integer("orientation", m_orientation)
      .integer("curr_stage", m_level)
      .integer("capacity", m_capacity)
      .longInteger("upgraded_at", m_upgradeTimeStart)
      .longInteger("last_img_replaced_level", m_lastImgReplacedLevel)
      .release();
}

// Extends the change map of TKObject, not its log map; level and upgrade time are left out.
KWMap* TKStorage::getLogMapR() {
  return TKModelMap(TKObject::getMapR()).integer("capacity", m_capacity).release();
}

std::string TKStorage::getAsJSON() {
  TKModelJson json;
  writeJSONMembers(json);
  return json.integer("orientation", m_orientation)
      .integer("last_img_replaced_level", m_lastImgReplacedLevel)
      .integer("curr_stage", m_level)
      .integer("capacity", m_capacity)
      .integer("upgraded_at", m_upgradeTimeStart)
      .close();
}
