// TKRoadsideShop: the stall's server read, change map, JSON form and picture.
#include "TKRoadsideShop.h"

#include "Classes/Backend/Models/TKModelJson.h"
#include "Classes/Backend/Models/TKModelMap.h"

#include "Classes/Backend/Models/TKVGRoadsideShopProduct.h"
#include "Classes/Common/TKUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/String.h"

// Reads the stall's record and writes it back as a change map or JSON text. The base fields and
// orientation come first, then three numbers for which -1 marks an absent key, so a sent -1 is
// rejected as well. Members read before a rejection keep their new values. Both writers start from
// the base members and share writeOwnMembers.
bool TKRoadsideShop::populate(KWMap* map) {
  if (!TKObject::populate(map)) return false;
  readOrientation(map);
  m_cashUpgradeStage = map->getIntValueForKey("cash_upgrade_stage", -1);
  if (m_cashUpgradeStage == -1) return false;
  m_friendsUpgradeStage = map->getIntValueForKey("friends_upgrade_stage", -1);
  if (m_friendsUpgradeStage == -1) return false;
  m_availableSlots = map->getIntValueForKey("available_slots", -1);
  return m_availableSlots != -1;
}

// Null both without a catalogue row and when the row is of another class.
TKVGRoadsideShopProduct* TKRoadsideShop::getMetaModel() const {
  return dynamic_cast<TKVGRoadsideShopProduct*>(getVGObject());
}

// The stall's pictures are in its pack.
const std::string& TKRoadsideShop::getResourceFolder() {
  return TKUtil::getPackFolderPath(getVGObject());
}

engine::String* TKRoadsideShop::getImagesPath(tk_kObjectOrientation) {
  return engine::String::create(getResourceFolder() + "1.png");
}

// Form has to offer a chainable integer(key, value). A field added here reaches both outputs, but
// populate must be extended separately.
template <class Form>
Form& TKRoadsideShop::writeOwnMembers(Form& form) const {
  return form.integer("orientation", m_orientation)
      .integer("available_slots", m_availableSlots)
      .integer("cash_upgrade_stage", m_cashUpgradeStage)
      .integer("friends_upgrade_stage", m_friendsUpgradeStage);
}

KWMap* TKRoadsideShop::getMapR() {
  TKModelMap map(TKObject::getMapR());
  return writeOwnMembers(map).release();
}

std::string TKRoadsideShop::getAsJSON() {
  TKModelJson json;
  writeJSONMembers(json);
  return writeOwnMembers(json).close();
}
