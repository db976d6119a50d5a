// TKMakerOperationModel: the server read, change map and JSON form of a queued or finished product.
#include "TKMakerOperationModel.h"

#include <algorithm>
#include <vector>

#include "Classes/Backend/Models/TKModelJson.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"

// Moves a product record between its three forms, the server's map, the change map and JSON text,
// and gives the maker managers a shared way to load lists of them. A load runs through
// readSortedRecords, which orders the entries with sortByOrderId, fills a fresh record from each
// through populate and hands it to the caller's function. The four key names are written out
// separately in populate, getMapR and getAsJSON, so a renamed key has to change in all three.
TKMakerOperationModel::TKMakerOperationModel(const std::string& clientId, const std::string& metaId,
                                             const std::string& makerId, int orderId)
    : m_clientId(clientId), m_metaId(metaId), m_makerId(makerId), m_orderId(orderId) {}

bool TKMakerOperationModel::populate(KWMap* map) {
  // readSortedRecords passes null for an entry that is no map and relies on the false given here.
  if (!map) return false;
  m_clientId = map->getStringValueForKey("cid", "");
  if (m_clientId.empty()) return false;
  m_orderId = map->getIntValueForKey("order_id", -1);
  if (m_orderId == -1) return false;
  m_makerId = map->getStringValueForKey("maker_id", "");
  if (m_makerId.empty()) return false;
  m_metaId = map->getStringValueForKey("meta_id", "");
  return !m_metaId.empty();
}

KWMap* TKMakerOperationModel::getMapR() const {
  KWMap* map = new KWMap();
  map->setKeyValue("cid", KWMakeRef<KWString>(m_clientId).get());
  map->setKeyValue("meta_id", KWMakeRef<KWString>(m_metaId).get());
  map->setKeyValue("maker_id", KWMakeRef<KWString>(m_makerId).get());
  map->setKeyValue("order_id", KWMakeRef<KWInt>(m_orderId).get());
  return map;
}

std::string TKMakerOperationModel::getAsJSON() const {
  return TKModelJson()
      .text("cid", m_clientId)
      .text("meta_id", m_metaId)
      .text("maker_id", m_makerId)
      .integer("order_id", m_orderId)
      .close();
}

void TKMakerOperationModel::sortByOrderId(KWArray* entries) {
  if (!entries || entries->count() < 2) return;
  auto orderOf = [](KWObject* entry) {
    auto* map = dynamic_cast<KWMap*>(entry);
    // Entries without an order id sort ahead of those numbered 0 or more: ids 3, missing, 1 become
    // missing, 1, 3, so the read then fails before any record is taken.
    return map ? map->getIntValueForKey("order_id", -1) : -1;
  };
  std::vector<KWRef<KWObject>> sorted;
  sorted.reserve(static_cast<size_t>(entries->count()));
  // The vector holds its own references, so an entry overwritten in the array stays alive until it
  // is written back at its new index.
  for (KWObject* entry : *entries) sorted.push_back(KWRef<KWObject>::retain(entry));
  std::stable_sort(sorted.begin(), sorted.end(), [&](const KWRef<KWObject>& a, const KWRef<KWObject>& b) {
    return orderOf(a.get()) < orderOf(b.get());
  });
  for (size_t i = 0; i < sorted.size(); ++i) entries->replaceValueAtIndex(static_cast<int>(i), sorted[i].get());
}

bool TKMakerOperationModel::readSortedRecords(KWArray* entries, const char* owner, const char* kind,
                                              const std::function<void(TKMakerOperationModel*)>& take) {
  if (!entries) return false;
  sortByOrderId(entries);
  for (KWObject* entry : *entries) {
    // This reference ends with the pass, so take must hold the record itself if it is to outlive
    // the call.
    KWRef<TKMakerOperationModel> model = KWMakeRef<TKMakerOperationModel>();
    auto* map = dynamic_cast<KWMap*>(entry);
    if (!model->populate(map)) {
      const std::string id = map ? map->getStringValueForKey("cid", "") : std::string("that is no map");
      KWLog::log("\n LOG: %s:: %s %s cannot be read; the load fails", owner, kind, id.c_str());
      return false;
    }
    take(model.get());
  }
  return true;
}
