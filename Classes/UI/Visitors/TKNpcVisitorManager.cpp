// TKNpcVisitorManager: loading, topping up, the choice of an offer and the trade.
#include "TKNpcVisitorManager.h"

#include <cmath>

#include "Classes/Backend/Models/TKModelMap.h"
#include "Classes/Backend/Models/TKVGNpcVisitor.h"
#include "Classes/Catalogue/FarmObjects/TKVGPathPoints.h"
#include "Classes/Catalogue/Goods/TKVGStorageOperationProduct.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Common/TKAssetNames.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Constants/TKVGGameConstants.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Levels/TKLevelController.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/TKControlLayer/TKBezierEffectControlLayer.h"
#include "Classes/TKControlLayer/TKUIDrop.h"
#include "Classes/UI/Quests/TKQuestManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWDouble.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "TKNpcVisitorUI.h"
#include "platform/os/os.h"
#include "virtual_goods/catalogue/VGCategory.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/loader/VGGameLoader.h"

// The cells where visitors stand, one visitor to a cell, so the list also caps how many can be
// placed. The order has no meaning, since getAvailaleNPCPosition shuffles what is free.
const GridPoint TKNpcVisitorManager::kSpots[kSpotCount] = {{18, 16}, {18, 15}, {18, 14}, {17, 16}, {17, 15}, {17, 14}};

namespace {

const GridPoint kNoSpot{-1, -1};
constexpr float kCoinFlightSeconds = 1.5f;
const engine::Point kDropOffset(50, 50);

// Wraps the cells as objects, since KWArray holds objects and not plain points; the order of the
// list is the order of the walk.
KWRef<KWArray> pathOf(std::initializer_list<GridPoint> points) {
  KWRef<KWArray> path = KWMakeRef<KWArray>();
  for (const GridPoint& point : points) path->addValue(KWMakeRef<TKVGPathPoints>(point.x, point.y).get());
  return path;
}

// The class id is checked before the static cast, so a JSON value of another kind, such as a
// number or a string, gives null and not a wrongly typed pointer.
KWMap* asMap(KWObject* value) {
  return value && value->getCID() == kKWClassIdMap ? static_cast<KWMap*>(value) : nullptr;
}

// The cast is unchecked: it relies on addObject putting nothing but visitor models in the list,
// and on the caller keeping the index below the count.
TKNpcVisitorModel* modelAt(KWArray* models, int i) { return static_cast<TKNpcVisitorModel*>(models->getValueAtIndex(i)); }

TKVGStorageOperationProduct* goodRow(const std::string& item) {
  return dynamic_cast<TKVGStorageOperationProduct*>(VGObject::getObjectForKey(item));
}

int32_t heldCount(const std::string& item) { return TKCentralStorageWrapper::sharedStorageWrapper()->getCountForKey(item); }

// Takes a snapshot of the keys, so that callers can delete entries from the map while they loop;
// deleting during a walk over the map itself would upset its iterator. A null map gives an empty
// list.
std::vector<std::string> keysOf(KWMap* map) {
  std::vector<std::string> keys;
  if (map) {
    for (const auto& entry : *map) keys.push_back(entry.first.str());
  }
  return keys;
}

// A shallow copy: the values are shared, but deleting a key from the copy leaves the source
// complete. The choice of an offer relies on this for its fallbacks.
KWRef<KWMap> copyOf(KWMap* map) {
  KWRef<KWMap> copy = KWMakeRef<KWMap>();
  if (map) {
    for (const auto& entry : *map) copy->setKeyValue(entry.first, entry.second);
  }
  return copy;
}

int randomIn(int low, int high) { return TKUtil::getRandomNumberInRange(low, high, TKNpcVisitorManager::kRandomSalt); }

// The remainder lies between 0 and count - 1. An empty list gives -1, which also avoids a division
// by zero.
int pickIndex(int count) { return count > 0 ? static_cast<int>(os::lrand48() % count) : -1; }

}  // namespace

TKNpcVisitorManager::TKNpcVisitorManager()
    : m_models(KWMakeRef<KWArray>()),
      m_comingPath(pathOf({{34, 57}, {34, 16}, {19, 16}})),
      m_goingPath(pathOf({{18, 14}, {36, 14}, {36, 63}})) {}

// Stops the arrival timers and takes the nodes off their parents, so no visitor stays on the farm
// after its manager.
TKNpcVisitorManager::~TKNpcVisitorManager() { resetNPCVisitor(); }

KWMap* TKNpcVisitorManager::npcConstants() {
  auto* constants = dynamic_cast<TKVGGameConstants*>(TKUtil::getGameConstants());
  return constants ? constants->getNPCConstants() : nullptr;
}

int TKNpcVisitorManager::constant(const char* key) const {
  KWMap* constants = npcConstants();
  // A missing constant reads as -1. For "max_npc" this makes the number of missing visitors
  // negative, so nobody is added.
  return constants ? constants->getIntValueForKey(key, -1) : -1;
}

int TKNpcVisitorManager::playerLevel() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  // Without a user the level counts as 1, the lowest one used for the unlock check and the goods
  // table.
  return user ? user->getLevel() : 1;
}

TKVGNpcVisitor* TKNpcVisitorManager::kindRow(const std::string& kind) {
  return dynamic_cast<TKVGNpcVisitor*>(VGObject::getObjectForKey(kind));
}

// ---- loading and showing ----

bool TKNpcVisitorManager::loadArrayFromServer(KWArray* entries) {
  if (!entries) return false;
  for (int i = 0; i < entries->count(); ++i) {
    KWMap* entry = asMap(entries->getValueAtIndex(i));
    if (!entry) {
      KWLog::log("\n LOG: TKNpcVisitorManager:: entry %d cannot be read", i);
      // An entry that is not a map ends the whole load with false, while the visitors read before
      // it stay listed. An entry with a missing id or kind is just skipped.
      return false;
    }
    const std::string cid = entry->getStringValueForKey("cid", "");
    const std::string kind = entry->getStringValueForKey("meta_id", "");
    if (cid.empty() || kind.empty() || !kindRow(kind)) {
      KWLog::log("\n LOG: TKNpcVisitorManager:: visitor %d skipped: no client id, kind or kind row", i);
      continue;
    }
    KWRef<TKNpcVisitorModel> model = KWMakeRef<TKNpcVisitorModel>();
    model->populate(entry);
    // The spot is assigned anew and after populate, so it overrides a position read from the
    // record. The model is not listed yet and therefore does not block a spot for itself.
    model->setLocation(getAvailaleNPCPosition());
    addObject(model.get());
  }
  return true;
}

void TKNpcVisitorManager::loadNPCs() {
  // The loaded visitors are shown before the topping up. generateNpcAt shows each new visitor
  // itself, so with the order reversed the new ones would get a second node here.
  for (int i = 0; i < getCurrentNPCCount(); ++i) displayNPCCharactor(modelAt(m_models.get(), i), 1);
  schedualNewNPC();
}

void TKNpcVisitorManager::displayNPCCharactor(TKNpcVisitorModel* model, int /*position*/) {
  if (!model) return;
  TKVGNpcVisitor* kind = kindRow(model->getStoreKey());
  engine::RefPtr<TKNpcVisitorUI> node = engine::RefPtr<TKNpcVisitorUI>::adopt(new TKNpcVisitorUI(model));
  // A node that fails to set up is dropped with the local reference; the model stays in the list
  // without a node.
  if (!node->init()) return;
  // The paths and the speed go in before the arrival is scheduled, since the walk needs them.
  // Without a kind row the speed is 0.
  node->setPaths(m_goingPath.get(), m_comingPath.get(), kind ? kind->getWalkingSpeed() : 0.0);
  m_nodes.push_back(node);
  node->scheduleNPCArrival();
}

void TKNpcVisitorManager::resetNPCVisitor() {
  // Taken off the list first: a node's cleanup must not find itself still listed.
  std::vector<engine::RefPtr<TKNpcVisitorUI>> nodes;
  nodes.swap(m_nodes);
  for (const auto& node : nodes) {
    node->unScheduleNPCArrival();
    node->removeFromParentAndCleanup(true);
  }
}

// ---- topping up ----

void TKNpcVisitorManager::schedualNewNPC() {
  // Below the unlock level nobody is added; visitors already listed are not touched.
  if (playerLevel() < getNPCUnlockLevel()) return;
  // Worked out once before the loop, because each generateNpc lengthens the list. Reading the
  // count again on every pass would shrink the target and add too few.
  const int missing = constant("max_npc") - getCurrentNPCCount();
  int delay = 0;
  for (int i = 0; i < missing; ++i) {
    if (getAvailaleNPCPosition() == kNoSpot) {
      KWLog::log("\n LOG: TKNpcVisitorManager:: no free spot for another visitor");
      return;
    }
    // The delays add up, so visitors arrive one after another. With two missing and draws of 60
    // and 90 seconds, the first comes after 60 and the second after 150.
    delay += randomIn(constant("min_time_interval"), constant("max_time_interval"));
    // The id is asked for on each pass: the visitor added before has raised the count, so the next
    // one gets a new number.
    generateNpc(getNPCCID(), delay, kFallbackVisitorKey);
  }
}

std::string TKNpcVisitorManager::getNPCCID() const {
  // With two visitors listed the next id is "3". A trade reuses the id of the visitor who leaves,
  // so it does not change the count.
  return getCurrentNPCCount() == 0 ? "1" : std::to_string(getCurrentNPCCount() + 1);
}

void TKNpcVisitorManager::generateNpc(const std::string& cid, int delay, const std::string& fallbackKind) {
  // Looks for a spot of its own; the replacement after a trade goes straight to generateNpcAt with
  // the spot of the one leaving.
  const GridPoint spot = getAvailaleNPCPosition();
  if (spot == kNoSpot) {
    KWLog::log("\n LOG: TKNpcVisitorManager:: no free spot for visitor %s", cid.c_str());
    return;
  }
  generateNpcAt(cid, delay, fallbackKind, spot);
}

void TKNpcVisitorManager::generateNpcAt(const std::string& cid, int delay, const std::string& fallbackKind,
                                        GridPoint spot) {
  // Checked here as well because a trade calls this method directly, without the check in
  // schedualNewNPC.
  if (playerLevel() < getNPCUnlockLevel()) return;
  // The key is empty when every kind is already on the farm. The fallback then allows a kind to
  // appear twice.
  std::string kind = getVisitorKey();
  if (kind.empty()) kind = fallbackKind;
  // Whether the order will succeed is settled now, by the kind's success rate. What is asked for
  // is not: the empty item and the -1 for coins and quantity stand until
  // updateVisitorWithRequestedItem fills them in.
  KWRef<KWMap> map = KWRef<KWMap>::adopt(
      TKModelMap()
          .text("cid", cid)
          .text("meta_id", kind)
          .integer("pos_x", spot.x)
          .integer("pos_y", spot.y)
          .text("item_meta_id", "")
          .integer("coins", -1)
          .integer("status", static_cast<int32_t>(getOrderResult(kind)))
          .integer("quantity", -1)
          .longLong("arrival_time", VGGameLoader::sharedInstance()->getServerTime() + delay)
          .release());
  KWRef<TKNpcVisitorModel> model = KWMakeRef<TKNpcVisitorModel>();
  model->populate(map.get());
  // Replaces a listed visitor with the same id, which may drop the last reference to the old
  // model; doTradeWithNPCVisitor holds one for that reason.
  addObject(model.get());
  TKDeltaManager::sharedDeltaManager()->addObject(model.get(), kObjectTypeNpc);
  displayNPCCharactor(model.get(), 1);
}

// Collects the kinds of the store category, strikes out those of the listed visitors and picks one
// of the rest. During a trade the leaving visitor is still listed, so its own kind returns only
// through the fallback.
std::string TKNpcVisitorManager::getVisitorKey() const {
  auto* category = dynamic_cast<VGCategory*>(VGObject::getCategory(kVisitorStore, kVisitorCategory));
  if (!category || !category->getItems()) return "";
  KWRef<KWArray> kinds = KWMakeRef<KWArray>();
  for (const auto& entry : *category->getItems()) {
    if (entry.second) kinds->addValue(entry.second);
  }
  for (int i = 0; i < getCurrentNPCCount(); ++i) {
    const std::string taken = modelAt(m_models.get(), i)->getStoreKey();
    for (int k = 0; k < kinds->count(); ++k) {
      if (static_cast<VGObject*>(kinds->getValueAtIndex(k))->getKey() == taken) {
        kinds->deleteValueAtIndex(k);
        // Leaving the loop at once matters: the deletion has shifted the indexes behind k.
        break;
      }
    }
  }
  if (kinds->count() == 0) return "";
  TKUtil::shuffleArray(kinds.get());
  return static_cast<VGObject*>(kinds->getValueAtIndex(pickIndex(kinds->count())))->getKey();
}

tk_kNPCVisitorsOrderType TKNpcVisitorManager::getOrderResult(const std::string& kind) const {
  TKVGNpcVisitor* row = kindRow(kind);
  // A rate of 70 weighs success 70 against failed 30. Without a row the rate is 0, which leaves
  // the whole weight on failed.
  const int rate = row ? row->getSuccessRate() : 0;
  KWRef<KWMap> weights = KWRef<KWMap>::adopt(TKModelMap().integer("success", rate).integer("failed", 100 - rate).release());
  return TKUtil::getByProbability(weights.get(), 100) == "success" ? kNPCVisitorsOrderSuccess : kNPCVisitorsOrderFailed;
}

GridPoint TKNpcVisitorManager::getAvailaleNPCPosition() const {
  std::vector<GridPoint> free(std::begin(kSpots), std::end(kSpots));
  // Strikes out the spot of each listed visitor. A location that is not among the spots, such as
  // the -1, -1 of a visitor loaded when all were taken, removes nothing.
  for (int i = 0; i < getCurrentNPCCount(); ++i) {
    const GridPoint taken = modelAt(m_models.get(), i)->getLocation();
    for (auto it = free.begin(); it != free.end(); ++it) {
      if (*it == taken) {
        // The erase makes the iterator invalid, so the loop must end here.
        free.erase(it);
        break;
      }
    }
  }
  if (free.empty()) return kNoSpot;
  // The spots are wrapped again because shuffleArray works on a KWArray.
  KWRef<KWArray> shuffled = KWMakeRef<KWArray>();
  for (const GridPoint& spot : free) shuffled->addValue(KWMakeRef<TKVGPathPoints>(spot.x, spot.y).get());
  TKUtil::shuffleArray(shuffled.get());
  auto* picked = static_cast<TKVGPathPoints*>(shuffled->getValueAtIndex(pickIndex(shuffled->count())));
  // Returned by value: the picked object goes with the local array.
  return GridPoint{picked->getX(), picked->getY()};
}

void TKNpcVisitorManager::addObject(TKNpcVisitorModel* model) {
  if (!m_models || !model) return;
  for (int i = 0; i < m_models->count(); ++i) {
    if (modelAt(m_models.get(), i)->getClientId() == model->getClientId()) {
      // A visitor with a known client id takes over the old one's place, so an id is listed once
      // and the count stays the same.
      m_models->replaceValueAtIndex(i, model);
      return;
    }
  }
  m_models->addValue(model);
}

// ---- the choice of an offer ----

void TKNpcVisitorManager::updateVisitorWithRequestedItem(TKNpcVisitorModel* model) {
  if (!model) return;
  const int level = playerLevel();
  // Cleared for each request. A switch left over from another visitor would make
  // getCountForDemandedItem ask for the minimum here too.
  m_orderSwitched = false;
  // Must be set before the candidates are assembled: filterProbabilityMap and
  // getCountForDemandedItem both read this range.
  m_coinsRange = KWRef<KWMap>::retain(getCoinsMapForOneNPCForLevel(level));
  assembleItemProbabilityMapForCurrentLevel(model);
  const std::string item = getDemandedItemKey();
  const double price = getPricePerItem(model->getStoreKey(), item);
  // The status is read after the assembly, which may have turned a success order into a failed
  // one.
  int quantity = getCountForDemandedItem(item, price, model->getOrderStatus());
  if (quantity < 0 && model->getOrderStatus() == kNPCVisitorsOrderSuccess) {
    // Too few held for a success offer: it asks the minimum as a failed one.
    switchToFailed(model);
    // The switch makes this call return the lowest quantity. At a price of 10 and a range of 50 to
    // 200 coins that is 5; with 3 held, the visitor asks for 5.
    quantity = getCountForDemandedItem(item, price, kNPCVisitorsOrderFailed);
  }
  // Written as a negation so that a NaN price is refused as well as 0 and the -1 of a missing row.
  // The visitor then keeps its unset item and is not recorded.
  if (!(price > 0) || quantity < 1) {
    KWLog::log("\n LOG: TKNpcVisitorManager:: visitor %s finds nothing to ask for", model->getClientId().c_str());
    return;
  }
  model->setItemId(item);
  // Fractions of a coin are cut off: 3 units at 12.5 pay 37.
  model->setcoinRewarded(static_cast<int>(quantity * price));
  model->setQuantity(quantity);
  TKDeltaManager::sharedDeltaManager()->addObject(model, kObjectTypeNpc);
}

void TKNpcVisitorManager::switchToFailed(TKNpcVisitorModel* model) {
  // The flag is set just when a success order is really turned. An order that was failed from the
  // start leaves it false and draws its quantity from the full range.
  if (model->getOrderStatus() == kNPCVisitorsOrderSuccess) {
    model->setOrderStatus(kNPCVisitorsOrderFailed);
    m_orderSwitched = true;
  }
}

KWMap* TKNpcVisitorManager::getCoinsMapForOneNPCForLevel(int level) const {
  KWMap* constants = npcConstants();
  KWMap* ranges = constants ? asMap(constants->getValueForKey("coins_awarded")) : nullptr;
  if (!ranges) return nullptr;
  KWMap* last = nullptr;
  for (const std::string& key : keysOf(ranges)) {
    if (key.empty()) continue;
    // Remembered on each pass, so a level outside all ranges falls back to the last range in the
    // map's order.
    last = asMap(ranges->getValueForKey(key));
    const size_t cut = key.rfind('_');
    if (cut == std::string::npos) continue;
    const int low = std::atoi(key.substr(0, cut).c_str());
    const int high = std::atoi(key.substr(cut + 1).c_str());
    // Both ends belong to the range: the key "11_20" is split at its last underscore and serves
    // levels 11 to 20.
    if (low <= level && level <= high) return last;
  }
  return last;
}

KWRef<KWMap> TKNpcVisitorManager::readLevelTable(int level, TKNpcVisitorModel* model) const {
  const std::string path = TKUtil::getResourceFolderPath(kGoodsPackKey, 2) + kGoodsFilePrefix +
                           TKUtil::getNPCJsonSuffixByLevel(level);
  KWRef<KWMap> file = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(KWFileUtil::getStringFromFile(path)));
  KWMap* table = file ? asMap(file->getValueForKey(std::to_string(level))) : nullptr;
  if (!table) {
    KWLog::log("\n LOG: TKNpcVisitorManager:: no goods for level %d in %s", level, path.c_str());
    return KWRef<KWMap>();
  }
  // The table belongs to the parsed file, which is released on return, so it needs a reference of
  // its own to outlive it.
  KWRef<KWMap> held = KWRef<KWMap>::retain(table);
  applyFilterVersionBasedOnMap(held.get());
  // A good priced 0 or less would be given away: it is no candidate.
  for (const std::string& key : keysOf(held.get())) {
    // The negated test also drops goods without a row, whose price is -1.
    if (!(getPricePerItem(model->getStoreKey(), key) > 0)) held->deleteValueForKey(key);
  }
  return held;
}

void TKNpcVisitorManager::assembleItemProbabilityMapForCurrentLevel(TKNpcVisitorModel* model) {
  KWRef<KWMap> table = readLevelTable(playerLevel(), model);
  if (!table) return;
  // The filters work on a copy, so the table stays whole for the two fallbacks below.
  KWRef<KWMap> candidates = copyOf(table.get());
  filterProbabilityMap(candidates.get(), model);
  if (candidates->count() > 0) {
    m_candidates = candidates;
    removeAlreadyDemandedItem(m_candidates.get(), false);
  } else {
    // No good fits the coin range with the stock at hand. The order becomes a failed one and the
    // choice widens to goods that are in stock and that no visitor asks for yet, whatever they are
    // worth.
    switchToFailed(model);
    m_candidates = copyOf(table.get());
    removeAlreadyDemandedItem(m_candidates.get(), true);
  }
  // Reached also when other visitors already ask for everything that passed the filter. The last
  // resort is the full table, where goods may be asked for twice or not be in stock.
  if (m_candidates->count() == 0) {
    switchToFailed(model);
    m_candidates = table;
  }
}

void TKNpcVisitorManager::applyFilterVersionBasedOnMap(KWMap* map) const {
  if (!map) return;
  const float version = KWUtil::getBundledVersion();
  for (const std::string& key : keysOf(map)) {
    auto* product = dynamic_cast<VGProduct*>(VGObject::getObjectForKey(key));
    // Goods the catalogue does not know are dropped together with those outside the bundled
    // version's range.
    if (!product || !TKUtil::doVersionExistsBetween(version, product->getMinVersion(), product->getMaxVersion())) {
      map->deleteValueForKey(key);
    }
  }
}

void TKNpcVisitorManager::filterProbabilityMap(KWMap* map, TKNpcVisitorModel* model) const {
  if (!map || map->count() == 0 || !model) return;
  TKVGNpcVisitor* kind = kindRow(model->getStoreKey());
  const float multiplier = kind ? static_cast<float>(kind->getCoinMultiplier()) : 0.0f;
  const int minCoins = m_coinsRange ? m_coinsRange->getIntValueForKey("min_coins", -1) : -1;
  const int maxCoins = m_coinsRange ? m_coinsRange->getIntValueForKey("max_coins", -1) : -1;
  for (const std::string& key : keysOf(map)) {
    const int32_t held = heldCount(key);
    TKVGStorageOperationProduct* row = goodRow(key);
    if (held <= 0 || !row) {
      map->deleteValueForKey(key);
      continue;
    }
    const float value = static_cast<float>(row->getMaxSellPrice()) * multiplier * static_cast<float>(held);
    // Compares what the whole stock would bring with the coin range. A price of 10, a multiplier
    // of 1.5 and 4 held make 60: a success order drops the good if the minimum is 80, a failed one
    // if the maximum is 50. Without a range both limits are -1, so a success order keeps the goods
    // in stock and a failed one drops those with a positive value.
    const bool drop = model->getOrderStatus() == kNPCVisitorsOrderSuccess ? minCoins > value : maxCoins < value;
    if (drop) map->deleteValueForKey(key);
  }
}

void TKNpcVisitorManager::removeAlreadyDemandedItem(KWMap* map, bool stockCheck) const {
  if (!map) return;
  for (int i = 0; i < getCurrentNPCCount(); ++i) {
    const std::string& demanded = modelAt(m_models.get(), i)->getItemId();
    // Visitors that have not chosen yet have an empty item and take nothing out.
    if (!demanded.empty()) map->deleteValueForKey(demanded);
  }
  if (!stockCheck) return;
  for (const std::string& key : keysOf(map)) {
    if (heldCount(key) < 1) map->deleteValueForKey(key);
  }
}

std::string TKNpcVisitorManager::getRandomKeyFromProbabilityMap(KWMap* map) {
  if (!map || map->count() == 0) return "";
  return TKUtil::getByProbability(map);
}

double TKNpcVisitorManager::getPricePerItem(const std::string& kind, const std::string& item) const {
  TKVGStorageOperationProduct* good = goodRow(item);
  TKVGNpcVisitor* row = kindRow(kind);
  // The -1 marks a missing row; callers test for a price above 0 and so treat it like a good that
  // is worth nothing.
  if (!good || !row) return -1;
  return static_cast<double>(good->getMaxSellPrice()) * row->getCoinMultiplier();
}

int TKNpcVisitorManager::getCountForDemandedItem(const std::string& item, double price,
                                                 tk_kNPCVisitorsOrderType type) const {
  // Guards the two divisions below against a price of 0 or less.
  if (!(price > 0)) return 0;
  const int minCoins = m_coinsRange ? m_coinsRange->getIntValueForKey("min_coins", -1) : -1;
  const int maxCoins = m_coinsRange ? m_coinsRange->getIntValueForKey("max_coins", -1) : -1;
  const int held = heldCount(item);
  // At least one unit either way: a range below one unit's price would ask for none.
  const int low = std::max(1, static_cast<int>(std::ceil(minCoins / price)));
  // Rounding up the low end and down the high end keeps the pay inside the range. A price of 12
  // with 50 to 100 coins gives 5 to 8 units, paying 60 to 96.
  const int high = std::max(1, static_cast<int>(std::floor(maxCoins / price)));
  // The stock splits the range in two. With 5 to 8 units and 6 held, a success order asks for 5 or
  // 6, which can be met, and a failed one for 7 or 8, which is more than there is.
  if (low <= held && held < high) {
    if (type == kNPCVisitorsOrderSuccess) return randomIn(low, held);
    if (type == kNPCVisitorsOrderFailed) return randomIn(held + 1, high);
    return 0;
  }
  // With the stock at or above the high end the whole range can be met. Otherwise -1 tells
  // updateVisitorWithRequestedItem to switch the order to failed.
  if (type == kNPCVisitorsOrderSuccess) return held >= high ? randomIn(low, high) : -1;
  if (type == kNPCVisitorsOrderFailed) return m_orderSwitched ? low : randomIn(low, high);
  return 0;
}

// ---- the trade ----

void TKNpcVisitorManager::doTradeWithNPCVisitor(TKNpcVisitorModel* model, tk_kNPCVisitorsOrderTradeType trade,
                                                float walkOutSeconds) {
  if (!model) return;
  // The replacement takes the model's place in the list: keep the leaving one until done.
  KWRef<TKNpcVisitorModel> leaving = KWRef<TKNpcVisitorModel>::retain(model);
  TKGameState* state = TKGameState::sharedGameState();
  // Pairs with resumePosting at the end; the goods, the pay and the replacement all change between
  // the two. A return added in between would leave posting stopped.
  state->stopPosting();
  if (trade == kNPCVisitorsTradeAccept) {
    // The goods go first; a take that fails pays nothing.
    if (model->getQuantity() > 0 &&
        TKCentralStorageWrapper::sharedStorageWrapper()->consumeItemForKey(model->getItemId(), model->getQuantity(),
                                                                           engine::Point(0, 0))) {
      payTrade(model);
    } else {
      KWLog::log("\n LOG: TKNpcVisitorManager:: the goods of visitor %s could not be taken", model->getClientId().c_str());
    }
  }
  // The walk out is added so that the pause counts from when the visitor is gone. The sum is cut
  // to whole seconds: 60 and 2.5 make 62.
  const int delay = static_cast<int>(randomIn(constant("min_time_interval"), constant("max_time_interval")) + walkOutSeconds);
  // Runs for every kind of trade, also when the goods could not be taken. The spot is passed on
  // directly because the leaving visitor is still listed and generateNpc would treat its cell as
  // taken.
  generateNpcAt(model->getClientId(), delay, model->getStoreKey(), model->getLocation());
  state->resumePosting();
}

void TKNpcVisitorManager::payTrade(TKNpcVisitorModel* model) {
  if (TKQuestManager* quests = TKGameState::sharedGameState()->getQuestManager()) {
    quests->performQuestAction(kQuestActionAcceptVisitor, TKQuestManager::kNoItemKey, 1);
  }
  const int xp = getNPCXPAwarded();
  TKMainController* controller = TKMainController::getMainController();
  const int coins = std::max(0, model->getcoinRewarded());
  TKMainController::updateAndLogCurrency(coins, kGArithmaticOperationTypeAdd, kGPremiumItemTypeCoins, kTradeReason);
  engine::Point point(0, 0);
  if (controller && controller->getBackgroundTMXLayer()) {
    point = Settings::getPositionAt(controller->getBackgroundTMXLayer(), model->getLocation());
  }
  if (TKUIDrop* drop = TKUIDrop::createN(TKUtil::getThumnailImagePath(model->getItemId()))) {
    drop->consumedItemsAnimation(model->getQuantity(), point + kDropOffset);
    drop->release();
  }
  if (coins > 0) {
    // The layer releases itself when its icon has landed.
    (new TKBezierEffectControlLayer())
        ->createBezierStars(point, coins, kBezierEffectTypeCoins, TKAsset::kCoinIcon, kCoinFlightSeconds);
  }
  if (xp > 0) TKLevelController::sharedTKLevelController()->updateExperienceLevel(xp, point);
}
