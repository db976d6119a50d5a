// TKStorageBaseManager: counting, adding, taking and loading goods.
#include "TKStorageBaseManager.h"

#include <limits>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/Orders/TKOrdersManager.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Backend/Models/TKStorage.h"
#include "TKStorageItemModel.h"
#include "TKStorageType.h"
#include "Classes/Catalogue/Goods/TKVGStorageOperationProduct.h"
#include "virtual_goods/catalogue/VGObject.h"

namespace {

// Keeps goods in two levels of maps, storage id to item key to record, with counts stored in 16
// bits, which sets this limit. Adding by key and deleting change a record and then persist it,
// while loading goes through addObject, which persists nothing. Methods that work across buildings
// walk the list from getStorageObjects; it is null here, and without buildings they report 0, null
// or false. Records emptied to zero stay in their map, and the item lists leave them out.
constexpr int kMaxCount = std::numeric_limits<uint16_t>::max();

TKStorage* buildingAt(KWArray* buildings, int index) {
  // An entry of another type gives null, so the loops skip it and go on to the next building.
  return buildings ? dynamic_cast<TKStorage*>(buildings->getValueAtIndex(index)) : nullptr;
}

// Calls visit with each item record of one storage's map; nothing when it has none.
template <class Visit>
void forEachRecord(const KWMap* inner, Visit visit) {
  if (!inner) return;
  for (const KWMap::Entry& entry : *inner) {
    if (auto* record = dynamic_cast<TKStorageItemModel*>(entry.second)) visit(record);
  }
}

}  // namespace

TKStorageBaseManager::TKStorageBaseManager() : m_storageMap(KWRef<KWMap>::adopt(new KWMap())) {
  KWLog::log("\n LOG: TKStorageBaseManager Constructor");
}

TKStorageBaseManager::~TKStorageBaseManager() { KWLog::log("\n LOG: TKStorageBaseManager Destructor"); }

KWArray* TKStorageBaseManager::getStorageObjects() { return nullptr; }

TKUIObject* TKStorageBaseManager::getUIObject() {
  KWArray* buildings = getStorageObjects();
  // The first building alone stands for the storage; its location is used to find the object on
  // the grid.
  TKStorage* first = buildings && buildings->count() > 0 ? buildingAt(buildings, 0) : nullptr;
  TKMainController* controller = TKMainController::getMainController();
  if (!first || !controller || !controller->getGridController()) return nullptr;
  return controller->getGridController()->getUIObjectAtModelPoint(first->getLocation());
}

int TKStorageBaseManager::getAvailableStorageCount() {
  KWArray* buildings = getStorageObjects();
  TKStorage* first = buildings && buildings->count() > 0 ? buildingAt(buildings, 0) : nullptr;
  if (!first) return 0;
  // Slots are counted in units: a capacity of 50 with 45 units stored leaves 5. Adding goods does
  // not test the capacity, so the result can fall below zero.
  return first->getCurrentCapacity() - getConsumedSlotsCount(first->getClientId());
}

KWMap* TKStorageBaseManager::mapCreatedFor(const std::string& storageId) {
  if (!m_storageMap) m_storageMap = KWRef<KWMap>::adopt(new KWMap());
  if (KWMap* inner = getMapforStorageId(storageId)) return inner;
  KWRef<KWMap> inner = KWRef<KWMap>::adopt(new KWMap());
  m_storageMap->setKeyValue(storageId, inner.get());
  // The local reference ends here; the returned pointer stays valid because the outer map holds
  // the new inner map.
  return inner.get();
}

TKStorageItemModel* TKStorageBaseManager::recordFor(const std::string& storageId, const std::string& key) const {
  KWMap* inner = getMapforStorageId(storageId);
  return inner ? dynamic_cast<TKStorageItemModel*>(inner->getValueForKey(key)) : nullptr;
}

bool TKStorageBaseManager::addItem(const std::string& key, int count, const std::string& storageId) {
  // A negative count would take goods through the door meant for adding them.
  if (count < 1 || count > kMaxCount) return false;
  KWMap* inner = mapCreatedFor(storageId);
  TKStorageItemModel* record = recordFor(storageId, key);
  if (record) {
    // The sum is formed as an int, so it cannot wrap at 16 bits: 65530 held plus 10 gives 65540,
    // above 65535, and is refused with the record unchanged. The cast below relies on this test.
    if (record->getCount() + count > kMaxCount) return false;
    record->setCount(static_cast<uint16_t>(record->getCount() + count));
  } else {
    KWRef<TKStorageItemModel> made =
        KWRef<TKStorageItemModel>::adopt(new TKStorageItemModel(key, static_cast<uint16_t>(count), storageId));
    inner->setKeyValue(key, made.get());
    record = made.get();
  }
  // Runs after the count is set, so the orders board and the delta see the new stock.
  persistData(record, key);
  return true;
}

bool TKStorageBaseManager::addObject(TKStorageItemModel* record) {
  if (!record) return false;
  KWMap* inner = mapCreatedFor(record->getStorageId());
  // A second record for the same storage and item is merged: 3 held and 4 arriving give 7, and the
  // arriving record is not kept. Otherwise the record itself goes into the map, shared with the
  // caller.
  if (TKStorageItemModel* held = recordFor(record->getStorageId(), record->getMetaId())) {
    if (held->getCount() + record->getCount() > kMaxCount) return false;
    held->setCount(static_cast<uint16_t>(held->getCount() + record->getCount()));
    return true;
  }
  inner->setKeyValue(record->getMetaId(), record);
  return true;
}

bool TKStorageBaseManager::loadFromServer(KWArray* entries) {
  if (!entries) return false;
  for (int i = 0; i < entries->count(); ++i) {
    KWObject* entry = entries->getValueAtIndex(i);
    KWRef<TKStorageItemModel> record = KWRef<TKStorageItemModel>::adopt(new TKStorageItemModel());
    auto* map = entry && entry->getCID() == kKWClassIdMap ? static_cast<KWMap*>(entry) : nullptr;
    // A merge that would pass the count limit stops the load just as an unreadable record does;
    // the entries added before it stay.
    if (!record->populate(map) || !addObject(record.get())) {
      KWLog::log("\n LOG: TKStorageBaseManager:: stored item %d (%s) cannot be read", i,
                 map ? map->getStringValueForKey("meta_id", "").c_str() : "no map");
      return false;
    }
  }
  return true;
}

// Swaps in a fresh outer map without persisting anything, so the delta hears nothing of the
// dropped goods.
void TKStorageBaseManager::emptyStorage() { m_storageMap = KWRef<KWMap>::adopt(new KWMap()); }

bool TKStorageBaseManager::deleteObject(const std::string& storageId, const std::string& key, int count) {
  // A negative count would raise the stock.
  if (count < 1) return false;
  TKStorageItemModel* record = recordFor(storageId, key);
  if (!record || record->getCount() < count) return false;
  // A record that reaches 0 is kept, so the delta is handed a record with count 0 and not a
  // missing one.
  record->setCount(static_cast<uint16_t>(record->getCount() - count));
  persistData(record, key);
  return true;
}

bool TKStorageBaseManager::consumeItemForKey(const std::string& key, int count) {
  if (count < 1) return false;
  KWArray* buildings = getStorageObjects();
  if (!buildings) return false;
  for (int i = 0; i < buildings->count(); ++i) {
    TKStorage* building = buildingAt(buildings, i);
    if (!building) continue;
    // One building has to hold the full count; stock is not pooled. With 3 in one and 4 in
    // another, taking 5 changes nothing and returns false.
    if (getCountForStorageKey(building->getClientId(), key) >= count) {
      return deleteObject(building->getClientId(), key, count);
    }
  }
  return false;
}

void TKStorageBaseManager::persistData(TKStorageItemModel* record, const std::string& key) {
  auto* row = dynamic_cast<TKVGStorageOperationProduct*>(VGObject::getObjectForKey(key));
  // A key whose catalogue row is no storage product updates neither the orders board nor the
  // delta, although the count has already changed in memory.
  if (!row || !record) return;
  // The board shows which orders the goods now fill.
  TKGameState* state = TKGameState::existingGameState();
  if (TKOrdersManager* orders = state ? state->getOrdersManager() : nullptr) orders->updateOrdersBoard();
  // The product's storage type, not the storage id, picks the delta type; a type other than barn
  // or silo is not recorded.
  if (row->getStorageType() == kGStorageTypeBarn) {
    TKDeltaManager::sharedDeltaManager()->addObject(record, kObjectTypeBarnItem);
  } else if (row->getStorageType() == kGStorageTypeSilo) {
    TKDeltaManager::sharedDeltaManager()->addObject(record, kObjectTypeSiloItem);
  }
}

KWMap* TKStorageBaseManager::getMapforStorageId(const std::string& storageId) const {
  if (!m_storageMap) return nullptr;
  KWObject* inner = m_storageMap->getValueForKey(storageId);
  // The class id is tested before the cast, so a missing entry and one that is no map both give
  // null.
  return inner && inner->getCID() == kKWClassIdMap ? static_cast<KWMap*>(inner) : nullptr;
}

int TKStorageBaseManager::getCountForStorageKey(const std::string& storageId, const std::string& key) const {
  TKStorageItemModel* record = recordFor(storageId, key);
  return record ? record->getCount() : 0;
}

int TKStorageBaseManager::getCountForKey(const std::string& key) {
  KWArray* buildings = getStorageObjects();
  if (!buildings) return 0;
  for (int i = 0; i < buildings->count(); ++i) {
    TKStorage* building = buildingAt(buildings, i);
    if (!building) continue;
    const int count = getCountForStorageKey(building->getClientId(), key);
    // Gives the first building's count that is not zero, not a sum: counts of 0, 4 and 6 give 4.
    if (count > 0) return count;
  }
  return 0;
}

int TKStorageBaseManager::getConsumedSlotsCount(const std::string& storageId) const {
  int total = 0;
  // Adds up units, not kinds: 3 of one good and 4 of another fill 7 slots.
  forEachRecord(getMapforStorageId(storageId), [&total](TKStorageItemModel* record) { total += record->getCount(); });
  return total;
}

KWArray* TKStorageBaseManager::getAllStorageItemsForStorageIdR(const std::string& storageId) const {
  // The caller owns the array and must release it; the records in it are the stored ones, not
  // copies, so changing one changes the stock.
  auto* items = new KWArray();
  forEachRecord(getMapforStorageId(storageId), [items](TKStorageItemModel* record) {
    if (record->getCount() != 0) items->addValue(record);
  });
  return items;
}

KWArray* TKStorageBaseManager::getAllStorageItemsLogMapForStorageIdR(const std::string& storageId) const {
  auto* maps = new KWArray();
  forEachRecord(getMapforStorageId(storageId), [maps](TKStorageItemModel* record) {
    if (record->getCount() == 0) return;
    // Takes over the new map from getLogMapR, so after this pass the array's reference keeps it
    // alive.
    KWRef<KWMap> log = KWRef<KWMap>::adopt(record->getLogMapR());
    maps->addValue(log.get());
  });
  return maps;
}

int TKStorageBaseManager::getStoredCount() const {
  if (!m_storageMap) return 0;
  int records = 0;
  for (const KWMap::Entry& entry : *m_storageMap) {
    // Counts records over the storages, not units, and includes those whose count has fallen to 0.
    if (entry.second && entry.second->getCID() == kKWClassIdMap) records += static_cast<KWMap*>(entry.second)->count();
  }
  return records;
}
