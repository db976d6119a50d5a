// TKInventoryManager: loading, counting, taking and adding inventory entries.
#include "TKInventoryManager.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/Constants/TKGameConstants.h"
#include "TKInventoryItemModel.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Common/TKObjectTypes.h"

// Keeps one counted entry per item key in a map made on first use, filled from server maps at load
// and changed afterwards by taking and adding. Loading stores entries without recording them in
// the delta, while taking and adding change the entry in place and then pass it to the delta
// manager. An entry taken down to zero stays in the map, so presence is judged by the count and
// not by the key.
bool TKInventoryManager::loadFromServer(KWArray* entries) {
  if (!entries) return false;
  for (int i = 0; i < entries->count(); ++i) {
    KWObject* value = entries->getValueAtIndex(i);
    // The class id is tested before the cast; a value that is no map becomes null, which populate
    // rejects.
    auto* map = value && value->getCID() == kKWClassIdMap ? static_cast<KWMap*>(value) : nullptr;
    KWRef<TKInventoryItemModel> entry = KWRef<TKInventoryItemModel>::adopt(new TKInventoryItemModel());
    if (!entry->populate(map)) {
      KWLog::log("\n LOG: TKInventoryManager:: entry %d (%s) cannot be read", i,
                 map ? map->getStringValueForKey("meta_id", "").c_str() : "no map");
      return false;
    }
    addObject(entry.get());
  }
  return true;
}

void TKInventoryManager::addObject(TKInventoryItemModel* entry) {
  if (!entry) return;
  if (!m_items) m_items = KWRef<KWMap>::adopt(new KWMap());
  m_items->setKeyValue(entry->getClientId(), entry);
}

void TKInventoryManager::persistModelItem(TKInventoryItemModel* entry) {
  TKDeltaManager::sharedDeltaManager()->addObject(entry, kObjectTypeInventoryItem);
}

TKInventoryItemModel* TKInventoryManager::entryFor(const std::string& key) const {
  // A value of another type gives null just as a missing key does, so callers need one null test.
  return m_items ? dynamic_cast<TKInventoryItemModel*>(m_items->getValueForKey(key)) : nullptr;
}

bool TKInventoryManager::isItemExistInInventory(const std::string& key) const {
  TKInventoryItemModel* entry = entryFor(key);
  return entry && entry->getCount() > 0;
}

int TKInventoryManager::getInventoryCountForItem(const std::string& key) const {
  TKInventoryItemModel* entry = entryFor(key);
  return entry ? entry->getCount() : 0;
}

bool TKInventoryManager::consumeItemForKey(const std::string& key, int count) {
  // A negative count would raise the holding.
  if (count < 1) return false;
  TKInventoryItemModel* entry = entryFor(key);
  if (!entry || entry->getCount() < count) return false;
  entry->setCount(entry->getCount() - count);
  persistModelItem(entry);
  return true;
}

bool TKInventoryManager::addItemForKey(const std::string& key, int count, const engine::Point& at, bool ignoreLimit) {
  if (count < 1) return false;
  if (!m_items) m_items = KWRef<KWMap>::adopt(new KWMap());
  // Reaching the limit exactly is allowed: with a limit of 50 and 48 held, adding 2 passes and
  // adding 3 is refused.
  if (!ignoreLimit && TKGameConstants::sharedGameConstants()->getInventoryLimit() < getTotalInventoryCount() + count) {
    if (TKMainController* controller = TKMainController::getMainController()) {
      controller->addBubbleLabel(KWLocaleManager::sharedInstance()->getValueForKey("INVENTORY_MAX_LIMIT"), at, 0, 350,
                                 false, engine::Color3B(255, 255, 255), false);
    }
    return false;
  }
  TKInventoryItemModel* entry = entryFor(key);
  if (!entry) {
    // A new entry starts at 0 so that the addition below serves new and existing entries alike.
    KWRef<TKInventoryItemModel> made = KWRef<TKInventoryItemModel>::adopt(new TKInventoryItemModel(key, 0));
    m_items->setKeyValue(key, made.get());
    // This pointer is used after made goes out of scope, so it relies on the map holding its own
    // reference.
    entry = made.get();
  }
  entry->setCount(entry->getCount() + count);
  persistModelItem(entry);
  return true;
}

int TKInventoryManager::getTotalInventoryCount() const {
  if (!m_items) return 0;
  int total = 0;
  // Sums units, not entries: counts of 3 and 4 give 7.
  for (const KWMap::Entry& item : *m_items) {
    if (auto* entry = dynamic_cast<TKInventoryItemModel*>(item.second)) total += entry->getCount();
  }
  return total;
}
