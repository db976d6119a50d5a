// TKDeltaManager: the section table, the merge rules of the pending change maps and the body.
#include "TKDeltaManager.h"

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLongLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWSharedSlot.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "Classes/Backend/Models/TKOrdersModel.h"
#include "Classes/Backend/Models/TKOrdersTruckModel.h"
#include "Classes/Backend/Models/TKQuestModel.h"
#include "Classes/Backend/Models/TKShopSlotModel.h"
#include "Classes/Constants/TKGameConstants.h"
#include "TKGameState.h"
#include "Classes/Social/TKHelpModel.h"
#include "Classes/UI/ItemSale/TKItemSaleModel.h"
#include "Classes/UI/TimedOffer/TKTimedOfferModel.h"
#include "Classes/Storage/TKInventoryItemModel.h"
#include "Classes/Makers/TKMakerOperationModel.h"
#include "Classes/Backend/Models/TKObject.h"
#include "Classes/Backend/Models/TKTrainModel.h"
#include "Classes/Backend/Models/TKTrainOrderModel.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Storage/TKStorageItemModel.h"
#include "TKUser.h"
#include "TKUserState.h"

namespace {

KWSharedSlot<TKDeltaManager> sShared;

// How a change is filed.
//   A: replace or append in the section array; a pending removal of the record is withdrawn
//      (its section goes when empty) and the change is still filed.
//   B: as A, but the removal section stays even when empty.
//   C: a single record, the latest change replaces the one before.
enum class OnAdd { None, A, B, C };
// How a removal is filed.
//   AsAdd: like a change.
//   D: withdraws a pending change from the put map (its section goes when empty) and is then not
//      sent; otherwise the id map is replaced or appended in the delete section.
//   E: withdraws a pending change from the section's own change map and sends the id map.
enum class OnRemove { None, AsAdd, D, E };
// The extra key an id map copies beside "cid".
enum class IdKey { None, MakerId, ShopId };
// In which game modes the type is recorded.
enum class When { Own, NotVisiting, Always };

// Name and map of each section come from the object-type table; this adds the rules.
struct Rule {
  int type;
  OnAdd onAdd;
  OnRemove onRemove;
  IdKey idKey;
  When when;
  bool dropChanges;   // the change array goes when a rule leaves it empty
  bool dropRemovals;  // the removal array goes when a removal leaves it empty
};

const Rule kRules[] = {
    {kObjectTypeCrop, OnAdd::A, OnRemove::AsAdd, IdKey::None, When::Own, false, false},
    {kObjectTypeMaker, OnAdd::A, OnRemove::AsAdd, IdKey::None, When::Own, false, false},
    {kObjectTypeDecoration, OnAdd::A, OnRemove::E, IdKey::None, When::Own, false, false},
    {kObjectTypeSpecialDecoration, OnAdd::A, OnRemove::E, IdKey::None, When::Own, false, false},
    {kObjectTypeHabitat, OnAdd::A, OnRemove::AsAdd, IdKey::None, When::Own, false, false},
    {kObjectTypeAnimal, OnAdd::A, OnRemove::AsAdd, IdKey::None, When::Own, false, false},
    {kObjectTypeBarn, OnAdd::C, OnRemove::AsAdd, IdKey::None, When::Always, false, false},
    {kObjectTypeSilo, OnAdd::C, OnRemove::AsAdd, IdKey::None, When::Always, false, false},
    {kObjectTypeTree, OnAdd::A, OnRemove::D, IdKey::None, When::Own, true, true},
    {kObjectTypeObstacle, OnAdd::None, OnRemove::D, IdKey::None, When::Own, false, true},
    {kObjectTypeOrderBoard, OnAdd::A, OnRemove::AsAdd, IdKey::None, When::Own, false, false},
    {kObjectTypeMakerOutput, OnAdd::A, OnRemove::D, IdKey::MakerId, When::Own, true, true},
    {kObjectTypeSiloItem, OnAdd::A, OnRemove::AsAdd, IdKey::None, When::Always, false, false},
    {kObjectTypeBarnItem, OnAdd::A, OnRemove::AsAdd, IdKey::None, When::Always, false, false},
    {kObjectTypeMakerOperation, OnAdd::A, OnRemove::D, IdKey::MakerId, When::Own, true, true},
    {kObjectTypeRoadsideShop, OnAdd::C, OnRemove::AsAdd, IdKey::None, When::Own, false, false},
    {kObjectTypeShopSlot, OnAdd::B, OnRemove::D, IdKey::ShopId, When::Own, false, true},
    {kObjectTypeQuest, OnAdd::A, OnRemove::D, IdKey::None, When::Own, false, false},
    {kObjectTypeTruck, OnAdd::C, OnRemove::AsAdd, IdKey::None, When::Own, false, false},
    {kObjectTypeFeaturedItem, OnAdd::A, OnRemove::AsAdd, IdKey::None, When::Own, false, false},
    {kObjectTypeExpansion, OnAdd::None, OnRemove::D, IdKey::None, When::Own, false, false},
    {kObjectTypeInventoryItem, OnAdd::A, OnRemove::AsAdd, IdKey::None, When::Always, false, false},
    {kObjectTypeNpc, OnAdd::A, OnRemove::AsAdd, IdKey::None, When::Own, false, false},
    {kObjectTypeNotification, OnAdd::A, OnRemove::D, IdKey::None, When::Always, true, true},
    {kObjectTypeMysteryBox, OnAdd::C, OnRemove::None, IdKey::None, When::Always, false, false},
    {kObjectTypeSpecialOffer, OnAdd::C, OnRemove::None, IdKey::None, When::Always, false, false},
    {kObjectTypeGiftBox, OnAdd::A, OnRemove::D, IdKey::None, When::Own, false, false},
    {kObjectTypeTreeRevival, OnAdd::A, OnRemove::E, IdKey::None, When::Always, true, false},
    {kObjectTypeTrainOrder, OnAdd::A, OnRemove::AsAdd, IdKey::None, When::NotVisiting, false, false},
    {kObjectTypeTrain, OnAdd::C, OnRemove::AsAdd, IdKey::None, When::NotVisiting, false, false},
    {kObjectTypeMoleMine, OnAdd::C, OnRemove::AsAdd, IdKey::None, When::Own, false, false},
    {kObjectTypeItemSale, OnAdd::C, OnRemove::None, IdKey::None, When::Always, false, false},
    {kObjectTypeMysteryOffer, OnAdd::C, OnRemove::None, IdKey::None, When::Always, false, false},
    {kObjectTypeVideoAdsTicket, OnAdd::C, OnRemove::None, IdKey::None, When::Always, false, false},
};

const Rule* ruleFor(int type) {
  for (const Rule& rule : kRules) {
    if (rule.type == type) return &rule;
  }
  return nullptr;
}

bool recordedIn(When when, tk_kGameMode mode) {
  switch (when) {
    case When::Own:
      return mode == kGameModeOwnFarm;
    case When::NotVisiting:
      return mode != kGameModeVisitingNeighbour;
    case When::Always:
      return true;
  }
  return false;
}

std::string clientIdOf(KWObject* entry) { return TKClientIdIndex::clientIdOf(entry); }

// A scan from the front, for the rare restore of an unsent body.
int indexOfClientId(KWArray* array, const std::string& clientId) {
  if (!array || clientId.empty()) return -1;
  for (int i = 0; i < array->count(); ++i) {
    if (clientIdOf(array->getValueAtIndex(i)) == clientId) return i;
  }
  return -1;
}

int indexOfEmptyClientId(KWArray* array) {
  for (int i = 0; i < array->count(); ++i) {
    if (clientIdOf(array->getValueAtIndex(i)).empty()) return i;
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

void copyText(KWMap* from, KWMap* to, const char* key) {
  to->setKeyValue(key, KWRef<KWString>::adopt(new KWString(from->getStringValueForKey(key, ""))).get());
}

KWMap* idMapR(KWMap* change, IdKey extra) {
  KWMap* ids = new KWMap();
  ids->setKeyValue("cid", KWRef<KWString>::adopt(new KWString(clientIdOf(change))).get());
  if (extra == IdKey::MakerId) copyText(change, ids, "maker_id");
  if (extra == IdKey::ShopId) copyText(change, ids, "shop_id");
  return ids;
}

// The change map of a model of class T; none for an object of another class.
template <class T>
KWMap* changeMapOfR(KWObject* object) {
  auto* model = dynamic_cast<T*>(object);
  return model ? model->getMapR() : nullptr;
}

struct ChangeMapReader {
  int type;
  KWMap* (*readR)(KWObject*);
  bool onlyThisClass;  // an object of another class has no change map at all
};

const ChangeMapReader kChangeMapReaders[] = {
    {kObjectTypeSiloItem, changeMapOfR<TKStorageItemModel>, true},
    {kObjectTypeBarnItem, changeMapOfR<TKStorageItemModel>, true},
    {kObjectTypeMakerOperation, changeMapOfR<TKMakerOperationModel>, false},
    {kObjectTypeMakerOutput, changeMapOfR<TKMakerOperationModel>, false},
    {kObjectTypeInventoryItem, changeMapOfR<TKInventoryItemModel>, true},
    {kObjectTypeTreeRevival, changeMapOfR<TKHelpModel>, false},
    {kObjectTypeSpecialOffer, changeMapOfR<TKSpecialOfferModel>, false},
    {kObjectTypeItemSale, changeMapOfR<TKItemSaleModel>, false},
    {kObjectTypeTrain, changeMapOfR<TKTrainModel>, false},
    {kObjectTypeTrainOrder, changeMapOfR<TKTrainOrderModel>, false},
    {kObjectTypeQuest, changeMapOfR<TKQuestModel>, false},
    {kObjectTypeOrderBoard, changeMapOfR<TKOrdersModel>, false},
    {kObjectTypeTruck, changeMapOfR<TKOrdersTruckModel>, false},
    {kObjectTypeShopSlot, changeMapOfR<TKShopSlotModel>, false},
};

// The change map of the class that the type names (farm objects answer through their own
// override); none for a model of another class.
KWMap* changeMapR(KWObject* object, int type) {
  for (const ChangeMapReader& reader : kChangeMapReaders) {
    if (reader.type != type) continue;
    if (KWMap* map = reader.readR(object)) return map;
    if (reader.onlyThisClass) return nullptr;
    break;
  }
  return changeMapOfR<TKObject>(object);
}

}  // namespace

TKDeltaManager* TKDeltaManager::sharedDeltaManager() {
  return sShared.get([] { return new TKDeltaManager(); });
}

void TKDeltaManager::purgeSharedInstance() { sShared.purge(); }

TKDeltaManager::TKDeltaManager() { resetDelta(); }

TKDeltaManager::~TKDeltaManager() = default;

void TKDeltaManager::dropWhenEmpty(KWMap* map, const char* name, KWArray* array, bool drop) {
  if (!drop || !array || array->count() != 0) return;
  m_index.forget(array);
  map->deleteValueForKey(name);
}

void TKDeltaManager::addObject(KWObject* object, int type) { updateObject(object, type, false); }

void TKDeltaManager::removeObject(KWObject* object, int type) { updateObject(object, type, true); }

void TKDeltaManager::resetDelta() {
  m_index.clear();
  m_putMap = KWRef<KWMap>::adopt(new KWMap());
  m_gridMap = KWRef<KWMap>::adopt(new KWMap());
  m_deleteMap = KWRef<KWMap>::adopt(new KWMap());
}

bool TKDeltaManager::isDeltaAvailable() const {
  if (m_putMap->count() > 0 || m_gridMap->count() > 0 || m_deleteMap->count() > 0) return true;
  TKGameState* state = TKGameState::existingGameState();
  if (!state) return false;
  if (state->getUser() && state->getUser()->getIsUserChanged()) return true;
  return state->getUserStats() && state->getUserStats()->isStatsChanged();
}

void TKDeltaManager::updateObject(KWObject* object, int type, bool remove) {
  if (!object) return;
  const Rule* rule = ruleFor(type);
  const TKObjectTypes::Row* row = TKObjectTypes::find(type);
  if (!rule || !row) return;
  KWRef<KWMap> change = KWRef<KWMap>::adopt(changeMapR(object, type));
  if (!change || !recordedIn(rule->when, TKGameState::sharedGameState()->getGameMode())) return;

  KWMap* changes = row->inGrid ? m_gridMap.get() : m_putMap.get();
  const std::string clientId = clientIdOf(change.get());

  if (!remove || rule->onRemove == OnRemove::AsAdd) {
    const char* name = row->putSection;
    if (!name) return;
    if (rule->onAdd == OnAdd::C) {
      changes->setKeyValue(name, change.get());
      return;
    }
    if (rule->onAdd != OnAdd::A && rule->onAdd != OnAdd::B) return;
    KWArray* puts = arrayCreatedIn(changes, name);
    KWArray* removals = arrayIn(m_deleteMap.get(), name);
    const int removed = m_index.find(removals, clientId);
    if (removed >= 0) {
      // The record is back: its removal is withdrawn and its new state is sent.
      m_index.erase(removals, removed);
      dropWhenEmpty(m_deleteMap.get(), name, removals, rule->onAdd == OnAdd::A);
    }
    m_index.replaceOrAppend(puts, change.get());
    return;
  }

  const char* name = row->deleteSection;
  if (!name || rule->onRemove == OnRemove::None) return;
  KWRef<KWMap> ids = KWRef<KWMap>::adopt(idMapR(change.get(), rule->idKey));
  KWArray* removals = arrayCreatedIn(m_deleteMap.get(), name);
  if (rule->onRemove == OnRemove::D) {
    // Never looks into the grid map: a pending grid change is sent with the removal.
    KWArray* puts = arrayIn(m_putMap.get(), name);
    const int pending = m_index.find(puts, clientId);
    if (pending >= 0) {
      m_index.erase(puts, pending);
      dropWhenEmpty(m_putMap.get(), name, puts, true);
      dropWhenEmpty(m_deleteMap.get(), name, removals, rule->dropRemovals);
      return;
    }
  } else {
    KWArray* puts = arrayIn(changes, name);
    const int pending = m_index.find(puts, clientId);
    if (pending >= 0) {
      m_index.erase(puts, pending);
      dropWhenEmpty(changes, name, puts, rule->dropChanges);
    }
  }
  m_index.replaceOrAppend(removals, ids.get());
}

void TKDeltaManager::updateVouchersTimeStamp(int64_t time) {
  m_putMap->setKeyValue("vouchers_ts", KWRef<KWLongLong>::adopt(new KWLongLong(time)).get());
}

void TKDeltaManager::deleteArrayObjectFromPutData(const std::string& section, const std::string& clientId) {
  KWArray* puts = arrayIn(m_putMap.get(), section.c_str());
  if (!puts) return;
  // An empty id names the first entry without one, as it always has.
  const int index = clientId.empty() ? indexOfEmptyClientId(puts) : m_index.find(puts, clientId);
  if (index >= 0) m_index.erase(puts, index);
  dropWhenEmpty(m_putMap.get(), section.c_str(), puts, true);
}

namespace {

// Puts the old section entries that the newer maps know nothing of back in front of them.
void restoreSection(KWMap* target, const std::string& name, KWObject* old, KWMap* newerOpposite) {
  KWArray* olds = asKWArray(old);
  if (!olds) {
    if (old && !target->getValueForKey(name)) target->setKeyValue(name, old);
    return;
  }
  KWArray* current = arrayIn(target, name.c_str());
  KWArray* opposite = newerOpposite ? arrayIn(newerOpposite, name.c_str()) : nullptr;
  int at = 0;
  for (int i = 0; i < olds->count(); ++i) {
    KWObject* entry = olds->getValueAtIndex(i);
    const std::string clientId = clientIdOf(entry);
    if (!clientId.empty() && (indexOfClientId(current, clientId) >= 0 || indexOfClientId(opposite, clientId) >= 0))
      continue;
    if (!current) current = arrayCreatedIn(target, name.c_str());
    current->insertValueAtIndex(at++, entry);
  }
}

void restoreMap(KWMap* target, KWMap* old, KWMap* newerOpposite, const char* skip) {
  if (!old || old == target) return;
  for (const auto& entry : *old) {
    if (skip && entry.first == skip) continue;
    restoreSection(target, entry.first.str(), entry.second, newerOpposite);
  }
}

}  // namespace

void TKDeltaManager::restoreUnsentBody(KWMap* body) {
  if (!body) return;
  KWMap* puts = asKWMap(body->getValueForKey("put_data"));
  KWMap* removals = asKWMap(body->getValueForKey("delete_data"));
  KWMap* grid = puts ? asKWMap(puts->getValueForKey("grid_objs")) : nullptr;
  // Keep the old maps alive while their entries move.
  KWRef<KWMap> holdPuts = KWRef<KWMap>::retain(puts);
  KWRef<KWMap> holdGrid = KWRef<KWMap>::retain(grid);
  KWRef<KWMap> holdRemovals = KWRef<KWMap>::retain(removals);
  restoreMap(m_putMap.get(), puts, m_deleteMap.get(), "grid_objs");
  restoreMap(m_gridMap.get(), grid, m_deleteMap.get(), nullptr);
  restoreMap(m_deleteMap.get(), removals, m_putMap.get(), nullptr);
  // Entries went in front of the arrays: their tables are built again on next use.
  m_index.clear();
}

KWMap* TKDeltaManager::getGameStateDeltaR() { return buildDeltaR(true); }

KWMap* TKDeltaManager::getCurrentDelta() { return buildDeltaR(false); }

KWMap* TKDeltaManager::buildDeltaR(bool logged) {
  KWMap* body = new KWMap();
  m_putMap->setKeyValue("grid_objs", m_gridMap.get());

  TKGameState* state = TKGameState::sharedGameState();
  TKUser* user = state->getUser();
  if (user && user->getIsUserChanged()) {
    KWRef<KWMap> map = KWRef<KWMap>::adopt(user->getMapR());
    if (map) {
      m_putMap->setKeyValue("user", map.get());
      user->setIsUserChanged(false);
    }
  }
  TKUserState* stats = state->getUserStats();
  if (stats && stats->isStatsChanged()) {
    KWRef<KWMap> map = KWRef<KWMap>::adopt(stats->getMapR());
    if (map) {
      m_putMap->setKeyValue("user_info", map.get());
      stats->setStatsFlag(false);
    }
  }
  if (state->getGameMode() == kGameModeOwnFarm && stats) {
    const int64_t liked = static_cast<uint32_t>(stats->getLikedTimeStamp());
    const int64_t followed = stats->getFollowerParsedTime();
    body->setKeyValue("last_liked_time", KWRef<KWLongLong>::adopt(new KWLongLong(liked)).get());
    body->setKeyValue("last_followed_time", KWRef<KWLongLong>::adopt(new KWLongLong(followed)).get());
    if (logged) KWLog::log("Like Time %lld", static_cast<long long>(liked));
  }

  body->setKeyValue("put_data", m_putMap.get());
  body->setKeyValue("delete_data", m_deleteMap.get());
  const int32_t session = TKGameConstants::sharedGameConstants()->getSessionID();
  body->setKeyValue("session_id", KWRef<KWLong>::adopt(new KWLong(session)).get());
  return body;
}
