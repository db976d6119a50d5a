// TKStorageItemModel: the server, change and JSON forms of a stored good.
#include "TKStorageItemModel.h"

#include <limits>

#include "Classes/Backend/Models/TKModelJson.h"
#include "Classes/Backend/Models/TKModelMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/GameState/TKGameState.h"

// Holds a stored good and converts it between the server's map and the maps and JSON sent out. A
// record starts either from a constructor, which takes its values as given, or from populate,
// which checks them. The three writers hand out the stored fields without checking them again.
TKStorageItemModel::TKStorageItemModel(const std::string& metaId, uint16_t count, const std::string& storageId)
    : TKStorageItemModel(metaId, count, storageId, TKGameState::sharedGameState()->getClientId(false)) {}

TKStorageItemModel::TKStorageItemModel(const std::string& metaId, uint16_t count, const std::string& storageId,
                                       const std::string& clientId)
    : m_count(count), m_metaId(metaId), m_clientId(clientId), m_storageId(storageId) {}

// The texts are assigned before they are checked, so a failed call can leave the record partly
// overwritten. Use the record only after true.
bool TKStorageItemModel::populate(KWMap* map) {
  if (!map) return false;
  m_clientId = map->getStringValueForKey("cid", "");
  m_metaId = map->getStringValueForKey("meta_id", "");
  m_storageId = map->getStringValueForKey("storage_id", "");
  // The count is read as 64 bits with -1 for a missing entry, so a value such as 70000 is still
  // visible to the range check. Cast straight to 16 bits it would become 4464.
  const int64_t count = map->getDiscreteValue("count", -1);
  if (m_clientId.empty() || m_metaId.empty() || m_storageId.empty()) return false;
  // A count the 16-bit field cannot hold would be stored wrapped: refuse it instead.
  if (count < 0 || count > std::numeric_limits<uint16_t>::max()) return false;
  setCount(static_cast<uint16_t>(count));
  return true;
}

KWMap* TKStorageItemModel::getMapR() const {
  return TKModelMap()
      .text("cid", m_clientId)
      .text("meta_id", m_metaId)
      .text("storage_id", m_storageId)
      .integer("count", m_count)
      .release();
}

KWMap* TKStorageItemModel::getLogMapR() const {
  return TKModelMap()
      .text("meta_id", m_metaId)
      .integer("count", m_count)
      .release();
}

std::string TKStorageItemModel::getAsJSON() const {
  return TKModelJson()
      .text("cid", m_clientId)
      .text("meta_id", m_metaId)
      .integer("count", m_count)
      .text("storage_id", m_storageId)
      .close();
}
