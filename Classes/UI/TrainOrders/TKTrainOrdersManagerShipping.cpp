// TKTrainOrdersManager: filling orders on the own farm and for a neighbour, shipping and casting
// off, the shipment's rewards and the gems that bring the next train now.
#include "TKTrainOrdersManager.h"

#include <algorithm>
#include <cmath>

#include "Classes/Backend/Models/TKTrainModel.h"
#include "Classes/Backend/Models/TKTrainOrderModel.h"
#include "Classes/Common/TKAssetNames.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Levels/TKLevelController.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/TKControlLayer/TKBezierEffectControlLayer.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Quests/TKQuestManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "TKTrainOrdersHelpManager.h"
#include "TKTrainOrdersPopUp.h"
#include "TKUITrain.h"
#include "services/analytics/TKAnalyticsManager.h"

namespace {

constexpr int kOrdersPerTrain = 9;
constexpr const char* kTrainIcon = "train_icon.png";
constexpr float kFlightSeconds = 0.7f;
constexpr const char* kShipmentReason = "TRAINORDERS_ALLORDERS_SHIPMENT";
constexpr const char* kShortcutReason = "TRAIN_GETNEXTORDERS_SHORTCUT";

bool visiting() { return TKGameState::sharedGameState()->getGameMode() == kGameModeVisitingNeighbour; }

// Four states count as filled, whoever filled the order. Open, requested and expired orders do
// not, so a new filled state has to be added here to count towards a full train.
bool isFilledState(tk_kTrainOrderState state) {
  return state == kTrainOrderStateFilledOnServer || state == kTrainOrderStateFilledByOwner ||
         state == kTrainOrderStateFilledWithHelp || state == kTrainOrderStateFilledOnServerToo;
}

void updateCurrency(int32_t amount, kGArithmaticOperationType operation, kGPremiumItemType currency,
                    const std::string& reason) {
  TKMainController::updateAndLogCurrency(amount, operation, currency, reason);
}

void flyIcons(const engine::Point& from, int count, kBezierEffectType type, const char* icon) {
  // The layer is handed over to its flight.
  auto* effect = new TKBezierEffectControlLayer();
  effect->createBezierStars(from, count, type, icon, kFlightSeconds);
}

void performQuestAction(int action, int amount) {
  if (TKQuestManager* quests = TKGameState::sharedGameState()->getQuestManager())
    quests->performQuestAction(action, TKQuestManager::kNoItemKey, amount);
}

}  // namespace

// Flattens the map of arrays, one array per good, into a single list. The pointers are borrowed
// from m_orders, so the list must not be kept across generateNewTrainOrders, which replaces that
// map. Without orders the list is empty.
std::vector<TKTrainOrderModel*> TKTrainOrdersManager::allOrders() const {
  std::vector<TKTrainOrderModel*> found;
  if (!m_orders) return found;
  for (const auto& product : *m_orders) {
    KWArray* orders = asKWArray(product.second);
    for (int i = 0; orders && i < orders->count(); ++i) {
      if (auto* order = dynamic_cast<TKTrainOrderModel*>(orders->getValueAtIndex(i))) found.push_back(order);
    }
  }
  return found;
}

// An order is paid once: the owner fills an open or requested one, a visitor only a requested one.
bool TKTrainOrdersManager::isFillable(TKTrainOrderModel* order) const {
  // An order already filled or expired fails on either farm, which is what stops a second payment
  // for it. An open order passes for the owner but not for a visitor.
  if (!order) return false;
  const tk_kTrainOrderState state = order->getOrderState();
  if (visiting()) return state == kTrainOrderStateHelpRequested;
  return state == kTrainOrderStateOpen || state == kTrainOrderStateHelpRequested;
}

bool TKTrainOrdersManager::checkAndFillOrderForOrderId(const std::string& orderId, TKTrainOrdersPopUp* popUp) {
  TKTrainOrderModel* order = getTrainOrderForId(orderId);
  if (!isFillable(order)) return false;
  KWRef<KWMap> need = KWMakeRef<KWMap>();
  need->setKeyValue(order->getMetaId(), KWMakeRef<KWInt>(order->getItemCount()).get());
  if (TKMainController* controller = TKMainController::getMainController()) controller->setShowShortagePopUp(true);
  KWRef<TKResourceChecker> checker = KWMakeRef<TKResourceChecker>(popUp);
  if (!checker->checkResourcesAvailablity(need.get(), TKResourceChecker::kDefaultMessage, false)) return false;
  resourceNeededCallbackForOrderId(orderId, true, 0);
  return true;
}

void TKTrainOrdersManager::resourceNeededCallbackForOrderId(const std::string& orderId, bool ok, int gemUsed) {
  if (!ok) return;
  // These stay at their default when no pop-up is open. The fill then still goes through, and just
  // the starting points of the effects differ.
  engine::Point xpPos;
  engine::Point coinPos;
  engine::Point itemPos;
  if (TKTrainOrdersPopUp* popUp = getTrainOrdersPopUpIfAvailable()) {
    xpPos = popUp->getXpPos();
    coinPos = popUp->getCoinPos();
    itemPos = popUp->getItemPos();
  }
  // The order is held through the fill: a reward may reach code that replaces the orders.
  KWRef<TKTrainOrderModel> order = KWRef<TKTrainOrderModel>::retain(getTrainOrderForId(orderId));
  if (!order) return;
  // Tested again because this method can be entered without checkAndFillOrderForOrderId, and the
  // state may have changed since the check there.
  if (!isFillable(order.get())) {
    KWLog::log("\n LOG: TKTrainOrdersManager:: order %s is not open for a fill (state %d)", orderId.c_str(),
               static_cast<int>(order->getOrderState()));
    return;
  }
  TKGameState* state = TKGameState::sharedGameState();
  state->stopPosting();
  TKUser* user = state->getUser();
  // Read before any reward is given, since the fill itself can raise both. A fill for a neighbour
  // sends them along with the help request.
  const int levelBefore = user ? user->getLevel() : 0;
  const int64_t experienceBefore = user ? static_cast<int64_t>(user->getExperience()) : 0;
  // Taking the goods comes first and decides the rest: if storage can't give them, there are no
  // rewards, the order keeps its state and posting is simply resumed.
  if (TKCentralStorageWrapper::sharedStorageWrapper()->consumeItemForKey(order->getMetaId(), order->getItemCount(),
                                                                         itemPos)) {
    // Both fill methods use m_helpManager without a test, so it has to exist before either is
    // called.
    getTrainOrdersHelpManager(true);
    if (visiting()) {
      fillOnNeighbourFarm(order.get(), gemUsed, levelBefore, experienceBefore);
    } else {
      fillOnOwnFarm(order.get(), gemUsed, coinPos, xpPos);
    }
  }
  state->resumePosting();
}

// The visitor is paid at once, ahead of the server's answer. If the server refuses,
// updateOrderOnServerCallDone returns the goods and takes back the coins and train points. A
// reward added here therefore needs its counterpart there.
void TKTrainOrdersManager::fillOnNeighbourFarm(TKTrainOrderModel* order, int gemUsed, int levelBefore,
                                               int64_t experienceBefore) {
  TKGameState* state = TKGameState::sharedGameState();
  TKUser* neighbour = state->getNeighborUser();
  // The reason names the goods, the amount and the neighbour: 4 units of "corn" give "(corn:4)-"
  // followed by the neighbour's id, or by nothing if none is set.
  const std::string reason = "TRAINORDER_NEIGHBOURFARM_ORDERFILL-(" + order->getMetaId() + ":" +
                             std::to_string(order->getItemCount()) + ")-" + (neighbour ? neighbour->getUserId() : "");
  updateCurrency(order->getRewardCoins(), kGArithmaticOperationTypeAdd, kGPremiumItemTypeCoins, reason);
  updateCurrency(order->getRewardTrainPoints(), kGArithmaticOperationTypeAdd, kGPremiumItemTypeTrainPoints, reason);
  TKLevelController::sharedTKLevelController()->updateUserExperience(order->getRewardXps());
  if (TKUser* user = state->getUser()) {
    order->setHelperFbUid(user->getFacebookId());
    order->setHelpingUserId(user->getUserId());
    order->setHelpingUserName(user->getUserName());
  }
  order->setOrderState(kTrainOrderStateFilledWithHelp);
  TKDeltaManager::sharedDeltaManager()->addObject(order, kObjectTypeTrainOrder);
  // Comes last, so the request is made from an order that already has its filled state and its
  // helper.
  m_helpManager->helpNeighborOrder(order, gemUsed, levelBefore, experienceBefore);
}

void TKTrainOrdersManager::fillOnOwnFarm(TKTrainOrderModel* order, int gemUsed, const engine::Point& coinPos,
                                         const engine::Point& xpPos) {
  const bool requested = order->getOrderState() == kTrainOrderStateHelpRequested;
  order->setOrderState(kTrainOrderStateFilledByOwner);
  if (requested) {
    if (TKUser* user = TKGameState::sharedGameState()->getUser()) {
      order->setHelperFbUid(user->getFacebookId());
      order->setHelpingUserId(user->getUserId());
      order->setHelpingUserName(user->getUserName());
    }
    order->setOrderState(kTrainOrderStateFilledWithHelp);
  }
  const int32_t coins = order->getRewardCoins();
  updateCurrency(coins, kGArithmaticOperationTypeAdd, kGPremiumItemTypeCoins,
                 "TRAINORDER_OWNFARM_ORDERFILL-(" + order->getMetaId() + ":" + std::to_string(order->getItemCount()) +
                     ")");
  flyIcons(coinPos, coins, kBezierEffectTypeCoins, TKAsset::kCoinIcon);
  TKLevelController::sharedTKLevelController()->updateExperienceLevel(order->getRewardXps(), xpPos);
  TKDeltaManager::sharedDeltaManager()->addObject(order, kObjectTypeTrainOrder);
  performQuestAction(kQuestActionFillTrainOrder, coins);
  TKAnalyticsManager::sharedTKAnalyticsManager()->logTrainFullFillOrder("TRAINORDERFULFILL", coins,
                                                                        order->getRewardXps(), order->getMetaId(),
                                                                        order->getItemCount());
  m_helpManager->removeHelpRequiredTrainOrder(order, false, gemUsed);
}

int TKTrainOrdersManager::getCurrentlyFilledOrderCount() const {
  int filled = 0;
  for (TKTrainOrderModel* order : allOrders())
    if (isFilledState(order->getOrderState())) ++filled;
  return filled;
}

// Touches requested orders and leaves open and filled ones alone. An expired order can't be filled
// any more, as isFillable accepts no such state. The record flag decides whether the change also
// goes to the delta manager.
void TKTrainOrdersManager::updateOrdersSetExpired(bool record) {
  for (TKTrainOrderModel* order : allOrders()) {
    if (order->getOrderState() != kTrainOrderStateHelpRequested) continue;
    order->setOrderState(kTrainOrderStateHelpExpired);
    if (record) TKDeltaManager::sharedDeltaManager()->addObject(order, kObjectTypeTrainOrder);
  }
}

bool TKTrainOrdersManager::shipTrainOrders(bool castOff) {
  if (!castOff) {
    // A regular shipment needs all 9 orders filled: with 8 the answer is false and the train
    // stays. With castOff the count isn't looked at.
    if (getCurrentlyFilledOrderCount() < kOrdersPerTrain) return false;
    if (m_trainView) m_trainView->departTrain();
    return true;
  }
  // Tells cancelAllRequestsCallBack that the train was sent away, so the reply settles the move
  // without generating orders of its own.
  m_moveType = kTrainMoveTypeSentAway;
  // Session and requests are read before the train departs, so that the cancel names the run being
  // sent away even if a new run takes its place.
  const int session = m_train ? m_train->getTrainSessionNum() : 0;
  KWArray* requested = getHelpRequiredOrdersR();
  if (m_trainView) m_trainView->departTrain();
  sendCancelAllhelpRequestToServer(true, session, false, false, requested);
  return true;
}

void TKTrainOrdersManager::awardRewardsAndGenerateOrdersOnTrainDeparture() {
  if (!m_train) return;
  TKGameState* state = TKGameState::sharedGameState();
  state->stopPosting();
  // The rewards must come before the generation, which replaces the orders being counted and
  // overwrites the train's experience and arrival time. Both run within one stop of posting. The
  // next train is then due a full arrival interval from now.
  awardRewardsOfShipment(true, false, true);
  generateNewTrainOrders(0, true, false);
  state->resumePosting();
}

void TKTrainOrdersManager::awardRewardsOfShipment(bool showEffects, bool expireRequests, bool logCastOff) {
  if (!m_train) return;
  const int32_t timeLeft = TKUtil::clampToInt32(static_cast<int64_t>(m_train->getTrainArrivedAt()) +
                                                getTrainOnStationInterval() - TKUtil::serverTime());
  const int filled = getCurrentlyFilledOrderCount();
  const int unfilled = kOrdersPerTrain - filled;
  TKAnalyticsManager* analytics = TKAnalyticsManager::sharedTKAnalyticsManager();
  if (filled < kOrdersPerTrain) {
    if (showEffects || logCastOff) {
      if (TKQuestManager* quests = TKGameState::sharedGameState()->getQuestManager())
        quests->resetQuestState(kQuestActionFullTrainsInARow);
      analytics->logTrainCastOff("TRAINCASTOFF", unfilled, timeLeft);
    }
    return;
  }
  if (expireRequests) updateOrdersSetExpired(true);
  const int32_t points = getTrainBasePoints() + getTrainTimeBonusPoints();
  updateCurrency(points, kGArithmaticOperationTypeAdd, kGPremiumItemTypeTrainPoints, kShipmentReason);
  postTrainPointsToServer();
  const int32_t trainXp = m_train->getTrainOrderRewardXps();
  TKLevelController* levels = TKLevelController::sharedTKLevelController();
  if (showEffects) {
    engine::Point xpPos;
    engine::Point pointPos;
    if (TKTrainOrdersPopUp* popUp = getTrainOrdersPopUpIfAvailable()) {
      xpPos = popUp->getTrainXpPos();
      pointPos = popUp->getTrainPointPos();
    }
    levels->updateExperienceLevel(trainXp, xpPos);
    flyIcons(pointPos, points, kBezierEffectTypeTrainPoints, kTrainIcon);
  } else {
    levels->updateUserExperience(trainXp);
    TKMainController* controller = TKMainController::getMainController();
    if (TKControlLayer* hud = controller ? controller->getControlLayer() : nullptr) hud->updatePlayerHud();
  }
  analytics->logTrainOrdersCompleteShipment("TRAINORDERCOMPLETE", points, trainXp);
  performQuestAction(kQuestActionShipTrain, points);
  performQuestAction(kQuestActionFullTrainsInARow, 1);
}

// A factor of 0 or less from the data gives no bonus rather than a division by it.
int32_t TKTrainOrdersManager::getTrainTimeBonusPoints() const {
  if (!m_train) return 0;
  const int64_t factor = getTrainBonusTimeFactor();
  const int64_t left =
      static_cast<int64_t>(m_train->getTrainArrivedAt()) + getTrainOnStationInterval() - TKUtil::serverTime();
  if (factor <= 0 || left < 0) return 0;
  return TKUtil::clampToInt32(left / factor);
}

// With an arrival interval of 0 or less from the data the whole shortcut cost is asked.
int32_t TKTrainOrdersManager::shortcutPrice() const {
  if (!m_train) return 0;
  const int64_t left = static_cast<int64_t>(m_train->getTrainArrivedAt()) - TKUtil::serverTime();
  if (left <= 0) return 0;
  const int64_t interval = getTrainArrivalInterval();
  const double cost = getTrainShortcutCost();
  const double price = interval > 0 ? std::ceil(static_cast<double>(left) / static_cast<double>(interval) * cost) : cost;
  return TKUtil::wholeNumber(std::max(price, 0.0));
}

bool TKTrainOrdersManager::performTrainArrivalShortCutTask() {
  if (!m_train) return false;
  if (static_cast<int64_t>(m_train->getTrainArrivedAt()) <= TKUtil::serverTime()) return true;
  const int32_t price = shortcutPrice();
  KWRef<TKResourceChecker> checker = KWMakeRef<TKResourceChecker>(m_trainView.get());
  if (!checker->canPurchaseItemWithPrice(price, kGPremiumItemTypeGems, true, false)) return false;
  resourceNeededCallback(true, price);
  return true;
}

// The price is taken again at this moment, and only when the player holds it.
void TKTrainOrdersManager::resourceNeededCallback(bool ok, int) {
  if (!ok || !m_train) return;
  const int64_t now = TKUtil::serverTime();
  const int64_t left = static_cast<int64_t>(m_train->getTrainArrivedAt()) - now;
  if (left <= 0) return;
  const int32_t price = shortcutPrice();
  KWRef<TKResourceChecker> checker = KWMakeRef<TKResourceChecker>(m_trainView.get());
  if (!checker->canPurchaseItemWithPrice(price, kGPremiumItemTypeGems, false, false)) {
    KWLog::log("\n LOG: TKTrainOrdersManager:: %d gems for the next train are not held", price);
    return;
  }
  TKGameState* state = TKGameState::sharedGameState();
  state->stopPosting();
  const int64_t approach = m_trainView ? static_cast<int64_t>(m_trainView->getTrainTowardsStationMoveTime()) : 0;
  m_train->setTrainArrivedAt(TKUtil::clampToInt32(now + approach));
  checker->performPurchaseActionWithPrice(price, kGPremiumItemTypeGems, kShortcutReason, false);
  if (m_trainView) m_trainView->signalTrainArrival();
  TKDeltaManager::sharedDeltaManager()->addObject(m_train.get(), kObjectTypeTrain);
  state->resumePosting();
  TKAnalyticsManager::sharedTKAnalyticsManager()->logTrainGetNow("TRAINGETNOW", price, TKUtil::clampToInt32(left));
}
