// TKDeltaManager: the section table and the merge rules of the pending change maps.
#include "TKDeltaManager.h"

#include <string>

#include "KWArray.h"
#include "KWClassId.h"
#include "KWMap.h"
#include "KWRef.h"
#include "KWSharedSlot.h"
#include "KWString.h"
#include "TKDecoration.h"
#include "TKGameState.h"
#include "TKInventoryItemModel.h"
#include "TKObject.h"
#include "TKStorage.h"
#include "TKStorageItemModel.h"

namespace {

KWSharedSlot<TKDeltaManager> sShared;

enum class Pending { Put, Grid, Delete };
// How a change is filed: A merges into an array and withdraws a pending removal; C replaces a
// single record; None files nothing.
enum class OnAdd { None, A, C };
// How a removal is filed: AsAdd like a change; D withdraws a pending change in the put map or
// files an id map; E withdraws the pending change from the grid map and files an id map.
enum class OnRemove { None, AsAdd, D, E };
enum class When { Own, Always };

struct Section {
  int type;
  const char* name;
  Pending map;
  OnAdd onAdd;
  OnRemove onRemove;
  When when;
  bool dropEmptyAdd;
  bool dropEmptyRemove;
};

const Section kSections[] = {
    {1, "patches", Pending::Grid, OnAdd::A, OnRemove::AsAdd, When::Own, false, false},
    {2, "makers", Pending::Grid, OnAdd::A, OnRemove::AsAdd, When::Own, false, false},
    {3, "decorations", Pending::Grid, OnAdd::A, OnRemove::E, When::Own, false, false},
    {27, "decorations", Pending::Grid, OnAdd::A, OnRemove::E, When::Own, false, false},
    {4, "habitats", Pending::Grid, OnAdd::A, OnRemove::AsAdd, When::Own, false, false},
    {5, "animals", Pending::Put, OnAdd::A, OnRemove::AsAdd, When::Own, false, false},
    {6, "barn", Pending::Grid, OnAdd::C, OnRemove::AsAdd, When::Always, false, false},
    {7, "silo", Pending::Grid, OnAdd::C, OnRemove::AsAdd, When::Always, false, false},
    {8, "trees", Pending::Grid, OnAdd::A, OnRemove::D, When::Own, true, true},
    {10, "obstacles", Pending::Delete, OnAdd::None, OnRemove::D, When::Own, false, true},
    {13, "silo_items", Pending::Put, OnAdd::A, OnRemove::AsAdd, When::Always, false, false},
    {14, "barn_items", Pending::Put, OnAdd::A, OnRemove::AsAdd, When::Always, false, false},
    {16, "shop", Pending::Grid, OnAdd::C, OnRemove::AsAdd, When::Own, false, false},
    {21, "featured_items", Pending::Grid, OnAdd::A, OnRemove::AsAdd, When::Own, false, false},
    {22, "expansions", Pending::Delete, OnAdd::None, OnRemove::D, When::Own, false, false},
    {24, "inventory", Pending::Put, OnAdd::A, OnRemove::AsAdd, When::Always, false, false},
    {33, "gift_boxes", Pending::Put, OnAdd::A, OnRemove::D, When::Own, false, false},
    {38, "mole_mine", Pending::Put, OnAdd::C, OnRemove::AsAdd, When::Own, false, false},
};

const Section* sectionFor(int type) {
  for (const Section& section : kSections) {
    if (section.type == type) return &section;
  }
  return nullptr;
}

std::string clientIdOf(KWObject* entry) {
  auto* map = dynamic_cast<KWMap*>(entry);
  return map ? map->getStringValueForKey("cid", "") : "";
}

int indexOfClientId(KWArray* array, const std::string& clientId) {
  if (!array || clientId.empty()) return -1;
  for (int i = 0; i < array->count(); ++i) {
    if (clientIdOf(array->getValueAtIndex(i)) == clientId) return i;
  }
  return -1;
}

KWArray* arrayIn(KWMap* map, const char* name) {
  KWObject* value = map->getValueForKey(name);
  return value && value->getCID() == kKWClassIdArray ? static_cast<KWArray*>(value) : nullptr;
}

KWArray* arrayCreatedIn(KWMap* map, const char* name) {
  if (KWArray* array = arrayIn(map, name)) return array;
  KWRef<KWArray> array = KWRef<KWArray>::adopt(new KWArray());
  map->setKeyValue(name, array.get());
  return array.get();
}

// Removes the entry at index; the section goes too when it is then empty and drop is set.
void removeEntry(KWMap* map, const char* name, KWArray* array, int index, bool drop) {
  array->deleteValueAtIndex(index);
  if (drop && array->count() == 0) map->deleteValueForKey(name);
}

void replaceOrAppend(KWArray* array, KWMap* entry) {
  const int index = indexOfClientId(array, clientIdOf(entry));
  if (index >= 0) {
    array->replaceValueAtIndex(index, entry);
  } else {
    array->addValue(entry);
  }
}

KWMap* idMapR(KWMap* change) {
  KWMap* ids = new KWMap();
  ids->setKeyValue("cid", KWRef<KWString>::adopt(new KWString(clientIdOf(change))).get());
  return ids;
}

// The change map of the concrete class that the type names.
// The change map of the concrete class that the type names; none for another class.
KWMap* changeMapR(KWObject* object, int type) {
  if (type == 13 || type == 14) {
    auto* item = dynamic_cast<TKStorageItemModel*>(object);
    return item ? item->getMapR() : nullptr;
  }
  if (type == 24) {
    auto* entry = dynamic_cast<TKInventoryItemModel*>(object);
    return entry ? entry->getMapR() : nullptr;
  }
  if (type == 6 || type == 7) {
    if (auto* storage = dynamic_cast<TKStorage*>(object)) return storage->getMapR();
  }
  if (type == 3 || type == 27) {
    if (auto* decoration = dynamic_cast<TKDecoration*>(object)) return decoration->getMapR();
  }
  auto* model = dynamic_cast<TKObject*>(object);
  return model ? model->getMapR() : nullptr;
}

}  // namespace

TKDeltaManager* TKDeltaManager::sharedDeltaManager() {
  return sShared.get([] { return new TKDeltaManager(); });
}

void TKDeltaManager::purgeSharedInstance() { sShared.purge(); }

TKDeltaManager::TKDeltaManager() { resetDelta(); }

TKDeltaManager::~TKDeltaManager() {
  if (m_putMap) m_putMap->release();
  if (m_gridMap) m_gridMap->release();
  if (m_deleteMap) m_deleteMap->release();
}

void TKDeltaManager::addObject(KWObject* object, int type) { updateObject(object, type, false); }

void TKDeltaManager::removeObject(KWObject* object, int type) { updateObject(object, type, true); }

void TKDeltaManager::resetDelta() {
  KWMap* maps[] = {m_putMap, m_gridMap, m_deleteMap};
  for (KWMap* map : maps) {
    if (map) map->release();
  }
  m_putMap = new KWMap();
  m_gridMap = new KWMap();
  m_deleteMap = new KWMap();
}

bool TKDeltaManager::isDeltaAvailable() const {
  return m_putMap->count() > 0 || m_gridMap->count() > 0 || m_deleteMap->count() > 0;
}

void TKDeltaManager::updateObject(KWObject* object, int type, bool remove) {
  if (!object) return;
  const Section* section = sectionFor(type);
  if (!section) return;
  KWRef<KWMap> change = KWRef<KWMap>::adopt(changeMapR(object, type));
  if (!change) return;
  if (section->when == When::Own && TKGameState::sharedGameState()->getGameMode() != 0) return;

  KWMap* home = section->map == Pending::Put ? m_putMap : section->map == Pending::Grid ? m_gridMap : m_deleteMap;
  const std::string clientId = clientIdOf(change.get());
  const bool asChange = !remove || section->onRemove == OnRemove::AsAdd;

  if (asChange) {
    if (section->onAdd == OnAdd::C) {
      home->setKeyValue(section->name, change.get());
      return;
    }
    if (section->onAdd != OnAdd::A) return;
    // Rule A: a change withdraws a pending removal of the same record.
    KWArray* removals = arrayIn(m_deleteMap, section->name);
    KWArray* puts = arrayCreatedIn(home, section->name);
    const int removed = indexOfClientId(removals, clientId);
    if (removed >= 0) {
      removeEntry(m_deleteMap, section->name, removals, removed, true);
      if (section->dropEmptyAdd && puts->count() == 0) home->deleteValueForKey(section->name);
      return;
    }
    replaceOrAppend(puts, change.get());
    return;
  }

  if (section->onRemove == OnRemove::None) return;
  KWRef<KWMap> ids = KWRef<KWMap>::adopt(idMapR(change.get()));
  KWArray* removals = arrayCreatedIn(m_deleteMap, section->name);
  if (section->onRemove == OnRemove::D) {
    // Rule D: a removal withdraws a pending change in the put map and is then not sent.
    KWArray* puts = arrayIn(m_putMap, section->name);
    const int pending = indexOfClientId(puts, clientId);
    if (pending >= 0) {
      removeEntry(m_putMap, section->name, puts, pending, true);
      if (section->dropEmptyRemove && removals->count() == 0) m_deleteMap->deleteValueForKey(section->name);
      return;
    }
  } else {
    // Rule E: the pending change leaves the grid map and the removal is sent.
    KWArray* puts = arrayIn(m_gridMap, section->name);
    const int pending = indexOfClientId(puts, clientId);
    if (pending >= 0) puts->deleteValueAtIndex(pending);
  }
  replaceOrAppend(removals, ids.get());
  if (section->dropEmptyRemove && removals->count() == 0) m_deleteMap->deleteValueForKey(section->name);
}
