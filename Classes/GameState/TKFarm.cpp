// TKFarm: the containers by kind, their counts and count maps, the planted crops and the search
// for the nearest growing crop.
#include "TKFarm.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "TKGameState.h"
#include "Classes/Backend/Models/TKObject.h"
#include "Classes/Backend/Models/TKObstacle.h"
#include "Classes/Backend/Models/TKPllowPatch.h"
#include "Classes/Backend/Models/TKTrees.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/FarmObjects/TKVGObstacleItem.h"

namespace {

// Keeps the models of one farm in retaining containers, either one flat list per kind or a map
// from item key to a list of models. Adding and removing both ask listFor first and mapFor second
// for the field of a kind, so those two switches alone decide where a model lives. Removal goes by
// client id, while the map counts go by item key. Fields can be empty, after resetForm or before a
// first add, so readers check for null and adders make the container again. The crop search builds
// its own sorted list from the patches at each call and leaves the patches list as it is.
constexpr int kObstacleRock = 1;
constexpr int kObstacleCactus = 2;
// What getStoreItemCount answers for a kind it does not count.
constexpr int kUncountedKind = 100;

// Null for a missing map, a missing key or a value that is not a list, so callers need a single
// check. The list is lent and stays owned by the map.
KWArray* listIn(KWMap* map, const std::string& key) {
  return map ? dynamic_cast<KWArray*>(map->getValueForKey(key)) : nullptr;
}

}  // namespace

// The neighbour lists, the seed counts and the growing-crops list are not made here; they stay
// null until their first use.
TKFarm::TKFarm()
    : m_habitats(KWRef<KWMap>::adopt(new KWMap())),
      m_trees(KWRef<KWMap>::adopt(new KWMap())),
      m_makers(KWRef<KWMap>::adopt(new KWMap())),
      m_expansions(KWRef<KWMap>::adopt(new KWMap())),
      m_patches(KWRef<KWArray>::adopt(new KWArray())),
      m_obstacles(KWRef<KWArray>::adopt(new KWArray())),
      m_decorations(KWRef<KWArray>::adopt(new KWArray())),
      m_featuredItems(KWRef<KWArray>::adopt(new KWArray())),
      m_roadsideShops(KWRef<KWArray>::adopt(new KWArray())),
      m_barns(KWRef<KWArray>::adopt(new KWArray())),
      m_silos(KWRef<KWArray>::adopt(new KWArray())) {
  KWLog::log("\n LOG: TKFarm Constructor");
}

// resetForm keeps the own barn and silo lists, so they are released here separately.
TKFarm::~TKFarm() {
  resetForm();
  m_barns.reset();
  m_silos.reset();
  KWLog::log("\n LOG: TKFarm Destructor");
}

// ---- the container of each kind ----

KWRef<KWArray>* TKFarm::listFor(tk_kObjectType type) {
  switch (type) {
    case kObjectTypeCrop: return &m_patches;
    case kObjectTypeDecoration:
    case kObjectTypeSpecialDecoration: return &m_decorations;
    case kObjectTypeObstacle: return &m_obstacles;
    case kObjectTypeRoadsideShop: return &m_roadsideShops;
    case kObjectTypeFeaturedItem: return &m_featuredItems;
    case kObjectTypeBarn:
      return TKGameState::sharedGameState()->getGameMode() == kGameModeVisitingNeighbour ? &m_neighbourBarns : &m_barns;
    case kObjectTypeSilo:
      return TKGameState::sharedGameState()->getGameMode() == kGameModeVisitingNeighbour ? &m_neighbourSilos : &m_silos;
    default: return nullptr;
  }
}

KWRef<KWMap>* TKFarm::mapFor(tk_kObjectType type) {
  switch (type) {
    case kObjectTypeMaker: return &m_makers;
    case kObjectTypeHabitat: return &m_habitats;
    case kObjectTypeTree: return &m_trees;
    case kObjectTypeExpansion: return &m_expansions;
    default: return nullptr;
  }
}

// ---- adding and removing ----

void TKFarm::addObject(TKObject* model, tk_kObjectType type) {
  if (!model) return;
  // A kind is in listFor or in mapFor, not in both; a kind in neither falls through and nothing is
  // stored.
  if (KWRef<KWArray>* list = listFor(type)) {
    // Empty after resetForm, and for the neighbour lists before the first barn or silo of a visit.
    if (!*list) *list = KWRef<KWArray>::adopt(new KWArray());
    // The barn and the silo lists hold the last one added.
    if (type == kObjectTypeBarn || type == kObjectTypeSilo) (*list)->emptyVector();
    (*list)->addValue(model);
  } else if (KWRef<KWMap>* map = mapFor(type)) {
    if (!*map) *map = KWRef<KWMap>::adopt(new KWMap());
    addObjectInMap(map->get(), model);
  }
}

// The field may hold no container; the null passes down to getIndexForValue, which answers -1, so
// nothing is removed.
void TKFarm::removeObject(TKObject* model, tk_kObjectType type) {
  if (!model) return;
  if (KWRef<KWArray>* list = listFor(type)) {
    removeObjectFromList(list->get(), model);
  } else if (KWRef<KWMap>* map = mapFor(type)) {
    removeObjectFromMap(map->get(), model);
  }
}

// Works by item key alone and ignores the client id, unlike removeObject, which takes one model
// out of the key's list.
void TKFarm::removeExpansionObject(TKObject* model) {
  if (!model || !m_expansions) return;
  m_expansions->deleteValueForKey(model->getStoreKey());
}

// Also drops the seed counts and the neighbour's barn and silo. Until the next add of a kind its
// getter answers null, so callers must not keep a lent list across this call.
void TKFarm::resetForm() {
  m_seededCropCounts.reset();
  m_growingCrops.reset();
  m_habitats.reset();
  m_trees.reset();
  m_makers.reset();
  m_expansions.reset();
  m_patches.reset();
  m_obstacles.reset();
  m_decorations.reset();
  m_featuredItems.reset();
  m_roadsideShops.reset();
  m_neighbourBarns.reset();
  m_neighbourSilos.reset();
}

void TKFarm::addObjectInMap(KWMap* map, TKObject* model) {
  std::string key = model->getStoreKey();
  KWArray* list = listIn(map, key);
  if (!list) {
    KWRef<KWArray> created = KWMakeRef<KWArray>();
    // The map retains the new list, which keeps the raw pointer valid after the local reference
    // ends with this block.
    map->setKeyValue(key, created.get());
    list = created.get();
  }
  list->addValue(model);
}

bool TKFarm::removeObjectFromMap(KWMap* map, TKObject* model) {
  std::string key = model->getStoreKey();
  KWArray* list = listIn(map, key);
  // A missing key gives a null list, which fails here, so the count below is read only from a real
  // list.
  if (!removeObjectFromList(list, model)) return false;
  // Dropping the emptied list keeps a map free of keys without models. The list may be gone after
  // this line, so it is not used again.
  if (list->count() == 0) map->deleteValueForKey(key);
  return true;
}

// Compares client ids, not pointers, so another instance with the same id matches too. With ids a,
// b, b a search for b answers 1, the first match.
int TKFarm::getIndexForValue(KWArray* list, TKObject* model) {
  if (!list || !model) return -1;
  std::string clientId = model->getClientId();
  for (int i = 0; i < list->count(); ++i) {
    auto* held = dynamic_cast<TKObject*>(list->getValueAtIndex(i));
    if (held && held->getClientId() == clientId) return i;
  }
  return -1;
}

bool TKFarm::removeObjectFromList(KWArray* list, TKObject* model) {
  int index = getIndexForValue(list, model);
  if (index < 0) return false;
  list->deleteValueAtIndex(index);
  return true;
}

// ---- lists and count maps ----

KWArray* TKFarm::getObjectsFromMap(KWMap* map) {
  if (!map) return nullptr;
  KWArray* all = new KWArray();
  for (const auto& entry : *map) {
    auto* list = dynamic_cast<KWArray*>(entry.second);
    if (!list) continue;
    for (KWObject* model : *list) all->addValue(model);
  }
  return all;
}

KWArray* TKFarm::getHabitatsR() { return getObjectsFromMap(m_habitats.get()); }
KWArray* TKFarm::getTreesR() { return getObjectsFromMap(m_trees.get()); }
KWArray* TKFarm::getMakersR() { return getObjectsFromMap(m_makers.get()); }
KWArray* TKFarm::getExpanionR() { return getObjectsFromMap(m_expansions.get()); }

KWArray* TKFarm::getObjectsJsonFromMap(KWMap* map) {
  if (!map) return nullptr;
  KWArray* counts = new KWArray();
  for (const auto& entry : *map) {
    auto* list = dynamic_cast<KWArray*>(entry.second);
    // The kind's name is taken from the first model, which relies on all models under one key
    // being of the same kind. An entry without a first model is left out of the result.
    auto* first = list && list->count() > 0 ? dynamic_cast<TKObject*>(list->getValueAtIndex(0)) : nullptr;
    if (!first) continue;
    std::string kind = TKUtil::makeLower(TKUtil::getTKUIObjectType(first->getObjectType()));
    KWRef<KWMap> count = KWMakeRef<KWMap>();
    count->setKeyValue(kind + "_id", KWMakeRef<KWString>(entry.first.str()).get());
    // If the kind's text is "tree", three models under key k give "tree_id" = k and "tree_num" =
    // 3.
    count->setKeyValue(kind + "_num", KWMakeRef<KWInt>(list->count()).get());
    counts->addValue(count.get());
  }
  return counts;
}

KWArray* TKFarm::getMakersJsonR() { return getObjectsJsonFromMap(m_makers.get()); }
KWArray* TKFarm::getTreesJsonR() { return getObjectsJsonFromMap(m_trees.get()); }
KWArray* TKFarm::getHabitatsJsonR() { return getObjectsJsonFromMap(m_habitats.get()); }

// Unlike the map versions, a missing list gives an empty result and not null.
KWArray* TKFarm::getObjectsJsonFromArrayR(KWArray* list) {
  KWArray* maps = new KWArray();
  if (!list) return maps;
  for (KWObject* held : *list) {
    auto* model = dynamic_cast<TKObject*>(held);
    if (!model) continue;
    // Adopting takes over the reference the model hands out; the result list then holds its own,
    // so the map is not leaked when this one ends.
    KWRef<KWMap> logMap = KWRef<KWMap>::adopt(model->getLogMapR());
    maps->addValue(logMap.get());
  }
  return maps;
}

KWArray* TKFarm::getBarnsJsonR() { return getObjectsJsonFromArrayR(m_barns.get()); }
KWArray* TKFarm::getSilosJsonR() { return getObjectsJsonFromArrayR(m_silos.get()); }

// ---- counts ----

int TKFarm::getStoreItemCountFromMap(KWMap* map, const std::string& itemKey) {
  KWArray* list = listIn(map, itemKey);
  return list ? list->count() : 0;
}

int TKFarm::getStoreItemCount(const std::string& itemKey, tk_kObjectType type) {
  // The three kinds let through all have a field in mapFor, so the dereference below cannot meet
  // null. A kind added here needs a case there as well.
  if (type != kObjectTypeHabitat && type != kObjectTypeTree && type != kObjectTypeMaker) return kUncountedKind;
  return getStoreItemCountFromMap(mapFor(type)->get(), itemKey);
}

int TKFarm::getPatchesCount() { return m_patches ? m_patches->count() : 0; }

int TKFarm::countObstaclesOfType(int obstacleType) {
  if (!m_obstacles) return 0;
  int count = 0;
  for (KWObject* held : *m_obstacles) {
    auto* obstacle = dynamic_cast<TKObstacle*>(held);
    // An obstacle without a catalogue row counts for no type.
    TKVGObstacleItem* row = obstacle ? obstacle->getMetaModel() : nullptr;
    if (row && row->getObstacleType() == obstacleType) ++count;
  }
  return count;
}

int TKFarm::getRocksCount() { return countObstaclesOfType(kObstacleRock); }
int TKFarm::getCactiCount() { return countObstaclesOfType(kObstacleCactus); }

int TKFarm::getDeadTreesCount() {
  if (!m_trees) return 0;
  int count = 0;
  for (const auto& entry : *m_trees) {
    auto* list = dynamic_cast<KWArray*>(entry.second);
    if (!list) continue;
    for (KWObject* held : *list) {
      auto* tree = dynamic_cast<TKTrees*>(held);
      if (tree && tree->getState() == TKTrees::kStateWithered) ++count;
    }
  }
  return count;
}

// ---- planted crops ----

void TKFarm::updateseedCountForCrop(const std::string& cropKey, int delta) {
  if (!m_seededCropCounts) m_seededCropCounts = KWRef<KWMap>::adopt(new KWMap());
  int count = m_seededCropCounts->getIntValueForKey(cropKey, 0);
  m_seededCropCounts->setKeyValue(cropKey, KWMakeRef<KWInt>(count + delta).get());
}

bool TKFarm::isCropInSeeding(const std::string& cropKey) {
  return m_seededCropCounts && m_seededCropCounts->getIntValueForKey(cropKey, 0) > 0;
}

// ---- the nearest growing crop ----

GridPoint TKFarm::getNearestGrowingCropModelPoint(GridPoint from) {
  GridPoint nearest = makeGridPoint(-1, -1);
  resetGrowingCropsArray();
  updateAndSortCropsArray(from);
  // The list exists even when the farm has no patches, because updateAndSortCropsArray makes it
  // before its early return.
  if (m_growingCrops->count() == 0) return nearest;
  nearest = static_cast<TKObject*>(m_growingCrops->getValueAtIndex(0))->getLocation();
  // Takes the patch only out of the search list; it stays in the patches list, and the next call
  // can return it again if it still qualifies.
  m_growingCrops->deleteValueAtIndex(0);
  return nearest;
}

void TKFarm::resetGrowingCropsArray() { m_growingCrops.reset(); }

void TKFarm::updateAndSortCropsArray(GridPoint from) {
  m_growingCrops.reset();
  m_growingCrops = KWRef<KWArray>::adopt(new KWArray());
  if (!m_patches) return;
  for (KWObject* held : *m_patches) {
    auto* patch = dynamic_cast<TKPllowPatch*>(held);
    if (!patch || patch->getLocation() == from) continue;
    if (patch->getCurrentstate() != kPatchStatePlanted || patch->isFullyGrown()) continue;
    // The distance is stored in the patch itself, where the sort reads it back, so it must be set
    // for each patch put into the list.
    patch->updateDistance(from);
    m_growingCrops->addValue(patch);
  }
  sortGrowingCropArray();
}

// Swaps on equal distances too, so that of the nearest patches the one added last comes first.
void TKFarm::sortGrowingCropArray() {
  KWArray* crops = m_growingCrops.get();
  if (!crops || crops->count() < 2) return;
  auto distanceAt = [crops](int i) { return static_cast<TKPllowPatch*>(crops->getValueAtIndex(i))->getDistance(); };
  for (int i = 0; i < crops->count(); ++i) {
    for (int j = i + 1; j < crops->count(); ++j) {
      if (distanceAt(i) < distanceAt(j)) continue;
      // Both patches are held during the swap, since the first replacement takes the patch at i
      // out of the list before it is put back at j.
      KWRef<KWObject> atI = KWRef<KWObject>::retain(crops->getValueAtIndex(i));
      KWRef<KWObject> atJ = KWRef<KWObject>::retain(crops->getValueAtIndex(j));
      crops->replaceValueAtIndex(i, atJ.get());
      crops->replaceValueAtIndex(j, atI.get());
    }
  }
}
