// TKInventoryItemModel: the server, change and JSON forms of an inventory entry.
#include "TKInventoryItemModel.h"

#include "Classes/Backend/Models/TKModelJson.h"
#include "Classes/Backend/Models/TKModelMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

// Reads an inventory entry from a server map and writes it back under the same two keys, as a map
// or as JSON text. A missing count reads as -1 and fails, but both fields have been overwritten by
// then.
bool TKInventoryItemModel::populate(KWMap* map) {
  if (!map) return false;
  m_clientId = map->getStringValueForKey("cid", "");
  m_count = map->getIntValueForKey("count", -1);
  return !m_clientId.empty() && m_count >= 0;
}

KWMap* TKInventoryItemModel::getMapR() const {
  return TKModelMap()
      .text("cid", m_clientId)
      .integer("count", m_count)
      .release();
}

std::string TKInventoryItemModel::getAsJSON() const {
  return TKModelJson().text("cid", m_clientId).integer("count", m_count).close();
}
