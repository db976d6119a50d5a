// TKAwardModel: the server form of an award.
#include "TKAwardModel.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "TKAwardItemModel.h"

// Turns the server's map of one award into fields and a list of TKAwardItemModel objects, each
// filled by its own populate from one entry of "award_items".
TKAwardModel::TKAwardModel() : m_items(KWMakeRef<KWArray>()) {}

bool TKAwardModel::populate(KWMap* map) {
  if (!map) return true;
  m_senderId = map->getIntValueForKey("sender_id", -1);
  m_senderType = map->getIntValueForKey("sender_type", -1);
  m_senderName = map->getStringValueForKey("sender_name", "");
  m_message = map->getStringValueForKey("message", "");
  // Kept apart from the value, because a missing stamp reads as -1 and becomes 4294967295 in the
  // unsigned field below.
  m_hasUpdatedAt = map->getValueForKey("updated_at") != nullptr;
  m_updatedAt = static_cast<uint32_t>(map->getLongValueForKey("updated_at", -1));
  KWArray* items = asKWArray(map->getValueForKey("award_items"));
  for (int i = 0; items && i < items->count(); ++i) {
    KWMap* entry = asKWMap(items->getValueAtIndex(i));
    if (!entry) {
      KWLog::log("\n LOG: TKAwardModel:: item %d of the award from sender %d at %u is no map; skipped", i, m_senderId,
                 m_updatedAt);
      continue;
    }
    KWRef<TKAwardItemModel> item = KWMakeRef<TKAwardItemModel>();
    item->populate(entry);
    // Items are appended to the list made in the constructor, so a second populate would add to
    // those of the first.
    m_items->addValue(item.get());
  }
  return true;
}
