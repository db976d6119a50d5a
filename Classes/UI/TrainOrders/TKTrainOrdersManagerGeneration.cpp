// TKTrainOrdersManager: the generation of a new train run: its product group, goods, cars and
// orders, its experience reward and its arrival.
#include "TKTrainOrdersManager.h"

#include <algorithm>

#include "Classes/Backend/Models/TKTrainModel.h"
#include "Classes/Backend/Models/TKTrainOrderModel.h"
#include "Classes/Catalogue/Goods/TKVGStorageOperationProduct.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/Main/TKMainController.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWDouble.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "TKTrainNextOrdersPopUp.h"
#include "TKTrainOrderJsonManager.h"
#include "TKUITrain.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace {

// The groups by (user phase + hour) modulo 3.
const char* const kGroups[] = {"C", "A", "B"};
constexpr int64_t kSecondsPerHour = 3600;
// The mix the random draws of the train pass.
constexpr int kRandomMix = 123;

// Gives a remainder from 0 to by - 1 for a positive by, also when value is negative: for -1 and 3,
// -1 % 3 is -1, adding 3 gives 2, and 2 % 3 stays 2. The plain % would hand kGroups a negative
// index.
int64_t floorMod(int64_t value, int64_t by) { return ((value % by) + by) % by; }

TKUser* player() { return TKGameState::sharedGameState()->getUser(); }
int playerLevel() { return player() ? player()->getLevel() : 0; }

}  // namespace

// The group moves on by one each full hour since the start time, and the user id shifts players
// against each other so that they don't all get the same group at once. User id 7 gives phase 7 %
// 3 + 1 = 2; 9000 seconds make hour 2; (2 + 2) % 3 = 1 picks "A".
std::string TKTrainOrdersManager::getProductGroupForNow() const {
  const int64_t userPhase = floorMod(KWUtil::stringToLong(player() ? player()->getUserId() : ""), 3) + 1;
  const int64_t since = VGGameLoader::sharedInstance()->getServerTime() - getTrainOrderStartTime();
  const int64_t hour = floorMod(since / kSecondsPerHour, 3);
  return kGroups[floorMod(userPhase + hour, 3)];
}

// The caller owns the returned map and has to adopt it. It serves as a set, where just the
// presence of a key counts. Null means no table or no list for the level, which the caller takes
// as nothing excluded.
KWMap* TKTrainOrdersManager::getExcludedItemsMapR(TKTrainOrderJsonManager* coinTable, int level) {
  KWArray* excluded = coinTable ? coinTable->getExcludedItemsForLevel(level) : nullptr;
  if (!excluded) return nullptr;
  KWMap* map = new KWMap();
  for (int i = 0; i < excluded->count(); ++i) {
    const std::string key = excluded->getStringValueAtIndex(i, "");
    if (!key.empty()) map->setKeyValue(key, KWMakeRef<KWString>(key).get());
  }
  return map;
}

// A good worth no coins per unit is left out: an order's count is its coin value divided by it.
KWArray* TKTrainOrdersManager::getUnlockedItemsByGroupR(const std::string& group, TKTrainOrderJsonManager* coinTable) {
  // Goods are asked for one level below the player's, but not below 1: level 12 asks for 11, while
  // level 1 or no user asks for 1. The exclusions use the same lowered level, whereas generateCar
  // reads the coin range for the player's real level.
  const int level = std::max(playerLevel() - 1, 1);
  KWRef<KWArray> unlocked = KWRef<KWArray>::adopt(TKUtil::getUnlockedProductsTillLevelR(level, kOrderGoodsCategories));
  KWRef<KWMap> excluded = KWRef<KWMap>::adopt(getExcludedItemsMapR(coinTable, level));
  // Handed to the caller, who adopts it. When no good passes the tests the array is empty, not
  // null.
  KWArray* candidates = new KWArray();
  for (int i = 0; unlocked && i < unlocked->count(); ++i) {
    auto* good = dynamic_cast<TKVGStorageOperationProduct*>(unlocked->getValueAtIndex(i));
    if (!good || good->getTrainOrderGroup() != group || good->getOrderRewardCoins() <= 0) continue;
    if (excluded && excluded->getValueForKey(good->getKey())) continue;
    candidates->addValue(good);
  }
  return candidates;
}

// Both maps share the goods' keys, so a key drawn from weights finds its good in byKey. Each
// weight is 1.0, which makes all goods equally likely and lets the caller take the number of
// entries as the total weight. With other weights that total, and the 1.0 generateCar takes off
// per draw, would have to change too.
void TKTrainOrdersManager::populateMaps(KWArray* goods, KWMap* byKey, KWMap* weights) {
  for (int i = 0; goods && i < goods->count(); ++i) {
    auto* good = dynamic_cast<VGObject*>(goods->getValueAtIndex(i));
    if (!good) continue;
    byKey->setKeyValue(good->getKey(), good);
    weights->setKeyValue(good->getKey(), KWMakeRef<KWDouble>(1.0).get());
  }
}

void TKTrainOrdersManager::generateNewTrainOrders(int32_t arrivalDelay, bool keepArrivalInterval, bool arriveNow) {
  TKGameState* state = TKGameState::sharedGameState();
  if (state->getGameMode() == kGameModeVisitingNeighbour || !isTrainOrdersEnabled()) return;
  // The server's orders are not known yet (or never came): a new run would replace them.
  if (m_loading) return;
  KWRef<TKTrainOrderJsonManager> coinTable = KWMakeRef<TKTrainOrderJsonManager>();
  KWRef<KWMap> byKey = KWMakeRef<KWMap>();
  KWRef<KWMap> weights = KWMakeRef<KWMap>();
  {
    // The candidate list is released at the end of this block; from here on the goods are reached
    // through the two maps.
    KWRef<KWArray> candidates = KWRef<KWArray>::adopt(getUnlockedItemsByGroupR(getProductGroupForNow(), coinTable.get()));
    populateMaps(candidates.get(), byKey.get(), weights.get());
  }
  double totalWeight = weights->count();
  // Drops the orders of the previous run. Code that works on an order while this may run has to
  // hold its own reference, as the fill and the help request do.
  m_orders = KWMakeRef<KWMap>();
  if (!m_train) {
    m_train = KWMakeRef<TKTrainModel>();
  } else {
    m_train->resetCarsMap();
  }
  // The session number must move on before the cars are made, because generateCar copies it into
  // each order.
  m_train->updateTrainSessionNum();
  int cars = 0;
  int32_t orderXp = 0;
  // The loop makes kCars attempts, but cars counts the successful ones and is the id passed on.
  // With two goods, ids 0 and 1 are used and the later attempts return false.
  for (int i = 0; i < kCars; ++i) {
    if (generateCar(cars, byKey.get(), weights.get(), &totalWeight, &orderXp, coinTable.get())) ++cars;
  }
  // The closing car takes the id after the goods cars: with cars 0 to 2 it is "3".
  m_train->updateTrainCar(std::to_string(cars), kTrainCarsTypeLast, kTrainCarsColorPlain);
  // The train's own experience is the sum over its orders times one random factor, cut to a whole
  // number: 75 with a factor of 0.5 gives 37.
  const float scale = TKUtil::getRandomNumberInRange(getXpScaleFactorMin(), getXpScaleFactorMax());
  const auto trainXp = static_cast<int32_t>(static_cast<float>(orderXp) * scale);
  const int32_t arrival = arrivalTime(arrivalDelay, keepArrivalInterval, arriveNow);
  m_train->setHelpUsedOrderCount(0);
  m_train->setTrainArrivedAt(arrival);
  m_train->setTrainOrderRewardTrainPoints(0);
  m_train->setTrainOrderRewardVouchers(0);
  m_train->setTrainOrderRewardXps(trainXp);
  TKDeltaManager::sharedDeltaManager()->addObject(m_train.get(), kObjectTypeTrain);
  // A preview opened before this run existed shows its goods now.
  if (TKTrainNextOrdersPopUp* preview = isNextOrdersPopUpOpened() ? getNextTrainOrdersPopUp() : nullptr) {
    preview->initView();
  }
}

// The car takes the next free id, so car ids stay contiguous when goods run out.
bool TKTrainOrdersManager::generateCar(int carIndex, KWMap* byKey, KWMap* weights, double* totalWeight,
                                       int32_t* orderXp, TKTrainOrderJsonManager* coinTable) {
  // A drawn good leaves weights, so it gets at most one car per run. The total drops by the same
  // 1.0 to keep matching the entries that remain.
  const std::string key = TKUtil::getByProbability(weights, *totalWeight);
  if (weights->getValueForKey(key)) {
    weights->deleteValueForKey(key);
    *totalWeight -= 1.0;
  }
  auto* good = dynamic_cast<TKVGStorageOperationProduct*>(byKey->getValueForKey(key));
  // Left before the train, the orders or the experience sum are touched, so the caller can give
  // the same car id to the next attempt.
  if (!good) return false;
  const auto color = static_cast<tk_kTrainCarsColorType>(TKUtil::getRandomNumberInRange(1, 3, kRandomMix));
  m_train->updateTrainCar(std::to_string(carIndex), static_cast<tk_kTrainCarsType>(good->getTrainOrderCarType()), color);
  // Without a coin range for the level both bounds are 0, and the order falls back to one unit.
  KWMap* coins = coinTable->getCoinsInfoForLevel(playerLevel());
  const int32_t value = TKUtil::getRandomNumberInRange(coins ? coins->getIntValueForKey("min_coins", 0) : 0,
                                                       coins ? coins->getIntValueForKey("max_coins", 0) : 0, kRandomMix);
  // The division rounds down, and its divisor is above 0 because getUnlockedItemsByGroupR drops
  // the other goods. A value of 500 at 120 coins per unit gives 4 units; a limit of 3 cuts that to
  // 3, and a value of 100 gives 0, raised to 1. A limit of 0 or less means no cap.
  int32_t count = value / good->getOrderRewardCoins();
  const int32_t limit = getItemMaxQuantityLimit();
  if (count < 1) {
    count = 1;
  } else if (limit > 0) {
    count = std::min(count, limit);
  }
  // Rewards follow the final count, not the drawn value: 4 units at 120 coins pay 480, although
  // 500 was drawn.
  const int32_t rewardCoins = count * good->getOrderRewardCoins();
  const int32_t rewardXp = count * good->getOrderRewardXps();
  const auto points = static_cast<int32_t>(static_cast<float>(rewardXp) * getTrainPointsFactorForHelp());
  KWRef<KWArray> orders = KWMakeRef<KWArray>();
  // The orders of a car are alike in goods, count and rewards, but each is a model of its own with
  // its own state. The experience sum grows once per order, not once per car.
  for (int slot = 0; slot < kOrdersPerCar; ++slot) {
    *orderXp += rewardXp;
    KWRef<TKTrainOrderModel> order = KWMakeRef<TKTrainOrderModel>();
    order->setItemCount(count);
    order->setMetaId(good->getKey());
    order->setOrderState(kTrainOrderStateOpen);
    order->setRewardCoins(rewardCoins);
    order->setRewardXps(rewardXp);
    // Ids run on across the cars: with three orders per car, slot 1 of car 2 gets 2 * 3 + 1 = 7.
    // This stays unique as long as slot is below kOrdersPerCar.
    order->setOrderId(std::to_string(carIndex * kOrdersPerCar + slot));
    order->setUserId(player() ? player()->getUserId() : "");
    order->setTrainSessionNum(m_train->getTrainSessionNum());
    // The points were cut to a whole number, so a small reward could come to 0; an order gives at
    // least 1.
    order->setRewardTrainPoints(std::max(points, 1));
    TKDeltaManager::sharedDeltaManager()->addObject(order.get(), kObjectTypeTrainOrder);
    orders->addValue(order.get());
  }
  // Keyed by the good, which works because no good is drawn twice in a run; a second car with the
  // same good would replace the first one's orders.
  m_orders->setKeyValue(good->getKey(), orders.get());
  return true;
}

int32_t TKTrainOrdersManager::arrivalTime(int32_t arrivalDelay, bool keepArrivalInterval, bool arriveNow) {
  const auto now = TKUtil::serverTime32();
  int32_t arrival = now + getTrainArrivalInterval();
  if (!keepArrivalInterval) {
    const auto moveTime = static_cast<int32_t>(ensureTrainView()->getTrainTowardsStationMoveTime());
    arrival = arrivalDelay > 0 && arrivalDelay > moveTime ? now + arrivalDelay : now + moveTime;
  }
  return arriveNow ? now + 1 : arrival;
}

TKUITrain* TKTrainOrdersManager::ensureTrainView() {
  if (m_trainView) return m_trainView.get();
  // adopt takes over the reference from new, so m_trainView owns the view whether or not a main
  // layer is there to add it to.
  m_trainView = engine::RefPtr<TKUITrain>::adopt(new TKUITrain(false, false));
  TKMainController* controller = TKMainController::getMainController();
  if (HelloWorld* layer = controller ? controller->getMainLayer() : nullptr) layer->addChild(m_trainView.get());
  return m_trainView.get();
}
