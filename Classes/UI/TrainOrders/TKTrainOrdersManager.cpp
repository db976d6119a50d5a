// TKTrainOrdersManager: the train's state, its orders load, the server updates and the constants.
#include "TKTrainOrdersManager.h"

#include "Classes/Backend/Models/TKTrainModel.h"
#include "Classes/Backend/Models/TKTrainOrderModel.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Constants/TKVGGameConstants.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "TKTrainNextOrdersPopUp.h"
#include "TKTrainOrdersHandler.h"
#include "TKTrainOrdersHelpManager.h"
#include "TKTrainOrdersHelpModel.h"
#include "TKTrainOrdersPopUp.h"
#include "TKUITrain.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"

namespace {

// The order id of a reply entry, for the log line that drops it.
std::string orderIdOf(KWObject* entry) {
  // An entry that is a map without "cid" gives an empty id, one that is no map gives "no map".
  KWMap* map = asKWMap(entry);
  return map ? map->getStringValueForKey("cid", "") : std::string("no map");
}

// The train constants, with the value a missing key takes.
enum Constant : int {
  // The enumerators serve as indexes into kConstants, so a new one needs its row at the same
  // position.
  kUnlockLevel,
  kBasePoints,
  kShortcutCost,
  kXpScaleMin,
  kXpScaleMax,
  kMaxHelpOrders,
  kOrderRateMin,
  kOrderRateMax,
  kBonusTimeFactor,
  kFreightCars,
  kOrderStartTime,
  kArrivalInterval,
  kOnStationInterval,
  kPointsFactorForHelp,
  kLeaderboardLimit,
  kItemMaxQuantity,
};
// Chooses the map getter that constant() uses to read the value.
enum class Kind { Int, Float, Long };
// Rows are found by position, not by their constant field: kBonusTimeFactor is 8 and reads row 8.
// Moving a row without its enumerator would give another constant's value.
const struct {
  Constant constant;
  // Looked up exactly as spelled; a key written differently from the data would quietly give the
  // fallback.
  const char* key;
  Kind kind;
  // A double holds every int32 and float exactly, so one field serves all three kinds.
  double fallback;
} kConstants[] = {
    {kUnlockLevel, "train_unlockLevel", Kind::Int, 500},
    {kBasePoints, "train_base_points", Kind::Int, 0},
    {kShortcutCost, "train_shortcut_cost", Kind::Int, 1},
    {kXpScaleMin, "xp_scale_factor_min", Kind::Float, 0},
    {kXpScaleMax, "xp_scale_factor_max", Kind::Float, 0},
    {kMaxHelpOrders, "max_help_orders_limit", Kind::Int, 0},
    {kOrderRateMin, "train_order_min_rate", Kind::Float, 0},
    {kOrderRateMax, "train_order_max_rate", Kind::Float, 0},
    {kBonusTimeFactor, "train_bonus_time_factor", Kind::Int, 3600},
    {kFreightCars, "no_of_frieght_cars", Kind::Int, 3},
    {kOrderStartTime, "train_order_start_time", Kind::Long, 1388534400},
    {kArrivalInterval, "train_arrival_interval", Kind::Long, 14400},
    {kOnStationInterval, "train_on_station_interval", Kind::Long, 72000},
    {kPointsFactorForHelp, "train_points_factor_for_help", Kind::Float, 0},
    {kLeaderboardLimit, "leadeboard_display_user_limit", Kind::Int, 10},
    {kItemMaxQuantity, "item_max_quantity", Kind::Int, 15},
};

// Null when the game constants are absent or of another type; every constant then takes its
// fallback.
KWMap* trainConstants() {
  auto* row = dynamic_cast<TKVGGameConstants*>(TKUtil::getGameConstants());
  return row ? row->getTrainOrderConstants() : nullptr;
}

// Reads the map on each call, so newly loaded constants count at once. With "no_of_frieght_cars"
// set to 4 the result is 4; without the key it is 3.
double constant(Constant which) {
  const auto& row = kConstants[which];
  KWMap* map = trainConstants();
  if (!map || !map->getValueForKey(row.key)) return row.fallback;
  switch (row.kind) {
    case Kind::Int:
      return map->getIntValueForKey(row.key, static_cast<int32_t>(row.fallback));
    case Kind::Float:
      return map->getFloatValueForKey(row.key, static_cast<float>(row.fallback));
    case Kind::Long:
      return map->getLongValueForKey(row.key, static_cast<int32_t>(row.fallback));
  }
  return row.fallback;
}

// The Long constants pass through here as well, so their values must fit in an int32.
int32_t intConstant(Constant which) { return static_cast<int32_t>(constant(which)); }
float floatConstant(Constant which) { return static_cast<float>(constant(which)); }

// The bot farms' follow state.
constexpr int kFollowingBot = 2;

}  // namespace

TKTrainOrdersManager::TKTrainOrdersManager() = default;

// Cuts every way back into this object: its timers first, then the view, then the delegate links
// of both handlers, which might otherwise report to a destroyed manager.
TKTrainOrdersManager::~TKTrainOrdersManager() {
  // At shutdown the scheduler may be gone already, so none is created here.
  if (engine::Scheduler* timers = engine::Scheduler::existingInstance()) timers->unscheduleAllForTarget(this);
  if (m_trainView) m_trainView->flushAll();
  dropOrdersHandler();
  if (m_pointsHandler) m_pointsHandler->setDelegate(nullptr);
}

int32_t TKTrainOrdersManager::getTrainUnlockLevel() const { return intConstant(kUnlockLevel); }
int32_t TKTrainOrdersManager::getTrainBasePoints() const { return intConstant(kBasePoints); }
int32_t TKTrainOrdersManager::getTrainShortcutCost() const { return intConstant(kShortcutCost); }
float TKTrainOrdersManager::getXpScaleFactorMin() const { return floatConstant(kXpScaleMin); }
float TKTrainOrdersManager::getXpScaleFactorMax() const { return floatConstant(kXpScaleMax); }
int32_t TKTrainOrdersManager::getMaxHelpOrdersLimit() const { return intConstant(kMaxHelpOrders); }
float TKTrainOrdersManager::getTrainOrderRateMin() const { return floatConstant(kOrderRateMin); }
float TKTrainOrdersManager::getTrainOrderRateMax() const { return floatConstant(kOrderRateMax); }
int32_t TKTrainOrdersManager::getTrainBonusTimeFactor() const { return intConstant(kBonusTimeFactor); }
int32_t TKTrainOrdersManager::getNoOfFrieghtTrainCars() const { return intConstant(kFreightCars); }
int32_t TKTrainOrdersManager::getTrainOrderStartTime() const { return intConstant(kOrderStartTime); }
int32_t TKTrainOrdersManager::getTrainArrivalInterval() const { return intConstant(kArrivalInterval); }
int32_t TKTrainOrdersManager::getTrainOnStationInterval() const { return intConstant(kOnStationInterval); }
float TKTrainOrdersManager::getTrainPointsFactorForHelp() const { return floatConstant(kPointsFactorForHelp); }
int32_t TKTrainOrdersManager::getLeaderboardDisplayUserLimit() const { return intConstant(kLeaderboardLimit); }
int32_t TKTrainOrdersManager::getItemMaxQuantityLimit() const { return intConstant(kItemMaxQuantity); }

// Looks at the player's own level even on a neighbour's farm, while sendServerCallToLoadOrders
// looks at the neighbour's. With the fallback unlock level of 500, a player at 499 gets false and
// one at 500 gets true.
bool TKTrainOrdersManager::isTrainOrdersEnabled() const {
  TKGameState* state = TKGameState::sharedGameState();
  if (state->getGameMode() == kGameModeVisitingNeighbour && state->getIsFollowing() == kFollowingBot) return false;
  TKUser* user = state->getUser();
  return user && user->getLevel() >= getTrainUnlockLevel();
}

// Loads the orders of the farm on screen: the neighbour's while visiting, else the player's. A bot
// farm, a missing user or too low a level sends nothing and leaves any running request alone.
void TKTrainOrdersManager::sendServerCallToLoadOrders() {
  TKGameState* state = TKGameState::sharedGameState();
  TKUser* user = state->getUser();
  if (state->getGameMode() == kGameModeVisitingNeighbour) {
    if (state->getIsFollowing() == kFollowingBot) return;
    user = state->getNeighborUser();
  }
  if (!user || user->getLevel() < getTrainUnlockLevel()) return;
  // Only the newest request may answer; a late reply to an older one must not overwrite its
  // orders.
  dropOrdersHandler();
  // Stays set until loadArrayFromServer runs, which clears it for an empty reply too.
  m_loading = true;
  m_ordersHandler = KWMakeRef<TKTrainOrdersHandler>();
  // Set before sending, so that no reply can come without a receiver.
  m_ordersHandler->setDelegate(this);
  m_ordersHandler->sendRequestToServer();
}

// The delegate is cleared before the reference is given up, because the handler may live on
// elsewhere while its request runs.
void TKTrainOrdersManager::dropOrdersHandler() {
  if (m_ordersHandler) m_ordersHandler->setDelegate(nullptr);
  m_ordersHandler = KWRef<TKTrainOrdersHandler>();
}

// Ends only the orders request; the points handler is kept.
void TKTrainOrdersManager::releaseTrainHandler() { dropOrdersHandler(); }

// Has a handler of its own, so posting points does not break off a running orders load. An earlier
// post loses its delegate and reports no more.
void TKTrainOrdersManager::postTrainPointsToServer() {
  if (m_pointsHandler) m_pointsHandler->setDelegate(nullptr);
  m_pointsHandler = KWMakeRef<TKTrainOrdersHandler>();
  m_pointsHandler->setDelegate(this);
  m_pointsHandler->postTrainPointsToServer();
}

// An incomplete record is only logged: the new model replaces the old one either way, and the
// result is true.
bool TKTrainOrdersManager::populateTrainModel(KWMap* train) {
  m_train = KWMakeRef<TKTrainModel>();
  if (!m_train->populateModel(train)) KWLog::log("\n LOG: TKTrainOrdersManager:: the train record is incomplete");
  return true;
}

bool TKTrainOrdersManager::loadArrayFromServerThroughVgRequest(KWArray* orders) { return loadArrayFromServer(orders); }

// Rebuilds the orders map from the reply, grouped by product key, then makes the help records and
// last applies the updates that were waiting. The order matters, since each step reads what the
// one before it made.
bool TKTrainOrdersManager::loadArrayFromServer(KWArray* orders) {
  m_loading = false;
  // The farm shown places its train again on the next frame.
  if (m_trainViewLoaded) {
    // Scheduled on the manager of the farm on screen, which need not be this one, and before the
    // empty check, so an empty reply places the train again too.
    TKGameState* state = TKGameState::existingGameState();
    if (TKTrainOrdersManager* shown = state ? state->getTrainOrdersManager() : nullptr)
      engine::Director::getInstance()->getScheduler()->scheduleSelector(
          ENGINE_SCHEDULE_SEL(TKTrainOrdersManager::loadUITrain), shown, 0.001f, 0, 0.0f, false);
  }
  // The orders loaded earlier stay in place when the reply brings none.
  if (!orders || orders->count() == 0) return false;
  // The old map is replaced whole, so order pointers lent by getTrainOrderForId must not be kept
  // across a load.
  m_orders = KWMakeRef<KWMap>();
  for (int i = 0; i < orders->count(); ++i) {
    KWRef<TKTrainOrderModel> order = KWMakeRef<TKTrainOrderModel>();
    if (!order->populateModel(asKWMap(orders->getValueAtIndex(i)))) {
      KWLog::log("\n LOG: TKTrainOrdersManager:: order %d of the reply is dropped: order %s is incomplete", i,
                 orderIdOf(orders->getValueAtIndex(i)).c_str());
      continue;
    }
    // Orders of one product share a list in reply order: A and C of product p and B of product q
    // give p: [A, C], q: [B].
    KWArray* ofProduct = asKWArray(m_orders->getValueForKey(order->getMetaId()));
    if (!ofProduct) {
      KWRef<KWArray> created = KWMakeRef<KWArray>();
      m_orders->setKeyValue(order->getMetaId(), created.get());
      // The pointer is used after the local reference ends; the list then lives through the orders
      // map.
      ofProduct = created.get();
    }
    ofProduct->addValue(order.get());
  }
  // m_helpManager must be set after this call, as the next line uses it unchecked.
  getTrainOrdersHelpManager(true);
  // Comes before the pending updates, which are skipped for an order that has no record in asked
  // status.
  m_helpManager->populateModelsFromTrainOrders(m_orders.get());
  applyPendingServerUpdates();
  return true;
}

bool TKTrainOrdersManager::isOrdersGenerated() const { return m_orders && m_orders->count() > 0; }

// The map is keyed by product, so every list is searched. The order is lent; an empty id gives
// null at once and never matches an order whose id is empty.
TKTrainOrderModel* TKTrainOrdersManager::getTrainOrderForId(const std::string& orderId) const {
  if (orderId.empty() || !m_orders) return nullptr;
  for (const auto& product : *m_orders) {
    KWArray* orders = asKWArray(product.second);
    for (int i = 0; orders && i < orders->count(); ++i) {
      auto* order = dynamic_cast<TKTrainOrderModel*>(orders->getValueAtIndex(i));
      if (order && order->getOrderId() == orderId) return order;
    }
  }
  return nullptr;
}

// Applies each update on its own, so one that cannot be used is logged and does not stop the rest.
void TKTrainOrdersManager::handleServerUpdates(KWArray* updates) {
  if (!updates) return;
  if (!m_helpManager) {
    // The help records come with the orders: until then the updates wait for them.
    if (updates->count() == 0) return;
    if (!m_pendingServerUpdates) m_pendingServerUpdates = KWMakeRef<KWArray>();
    // The entries go into this manager's own list, and several batches may gather there, kept in
    // order of arrival.
    for (int i = 0; i < updates->count(); ++i) m_pendingServerUpdates->addValue(updates->getValueAtIndex(i));
    KWLog::log("\n LOG: TKTrainOrdersManager:: %d help updates wait for the train orders", updates->count());
    return;
  }
  for (int i = 0; i < updates->count(); ++i) {
    KWMap* update = asKWMap(updates->getValueAtIndex(i));
    if (!update) {
      KWLog::log("\n LOG: TKTrainOrdersManager:: help update %d is no map; skipped", i);
      continue;
    }
    applyServerUpdate(update);
  }
}

void TKTrainOrdersManager::applyPendingServerUpdates() {
  if (!m_pendingServerUpdates || !m_helpManager) return;
  // The list is taken off the member before it is applied, so a batch runs once and cannot be
  // extended while it is walked.
  KWRef<KWArray> pending = m_pendingServerUpdates;
  m_pendingServerUpdates = KWRef<KWArray>();
  handleServerUpdates(pending.get());
}

// Only a whole record of a neighbour's help (status 2) on an order that asked for it changes
// the order; the order is this farm's own, whichever farm is on screen.
bool TKTrainOrdersManager::applyServerUpdate(KWMap* update) {
  // Checks everything before changing anything; each refusal returns false with record and order
  // untouched. m_helpManager must exist, which handleServerUpdates makes sure of.
  const std::string orderId = update->getStringValueForKey("cid", "");
  if (orderId.empty()) {
    KWLog::log("\n LOG: TKTrainOrdersManager:: a help update without an order id; skipped");
    return false;
  }
  TKTrainOrdersHelpModel* record = m_helpManager->getTrainHelpModelByOrderId(orderId);
  TKTrainOrderModel* order = getTrainOrderForId(orderId);
  if (!record || !order) {
    KWLog::log("\n LOG: TKTrainOrdersManager:: the help update of order %s names no order of this train; skipped",
               orderId.c_str());
    return false;
  }
  // This also stops repeats: the first help moves the record from asked to helped, so a second
  // update for the same order ends here.
  if (record->getHelpStatus() != kHelpTypeAsked) {
    KWLog::log("\n LOG: TKTrainOrdersManager:: the help update of order %s comes for help not asked; skipped",
               orderId.c_str());
    return false;
  }
  // Read into a spare record first, so a partial update cannot leave the real one half
  // overwritten.
  KWRef<TKTrainOrdersHelpModel> read = KWMakeRef<TKTrainOrdersHelpModel>();
  if (!read->populate(update) || read->getHelpStatus() != kHelpTypeHelped) {
    KWLog::log("\n LOG: TKTrainOrdersManager:: the help update of order %s is not a whole help", orderId.c_str());
    return false;
  }
  record->populate(update);
  // Taken from the record just filled, so order and record name the same helper.
  order->setHelperFbUid(record->getHelperFbId());
  order->setHelpingUserId(record->getHelperID());
  order->setHelpingUserName(record->getHelperName());
  order->setOrderState(kTrainOrderStateFilledWithHelp);
  noteServerUpdateForView(orderId);
  // Comes after the last change to the order, so the delta manager is given it in its final state.
  TKDeltaManager::sharedDeltaManager()->addObject(order, kObjectTypeTrainOrder);
  return true;
}

// Collects the changed order ids and wakes the view once on a following frame. Without a view
// nothing is noted, as the order itself already holds the change.
void TKTrainOrdersManager::noteServerUpdateForView(const std::string& orderId) {
  if (!m_trainView) return;
  if (!m_serverUpdatesAfterHelp) m_serverUpdatesAfterHelp = KWMakeRef<KWMap>();
  // The id is both key and value; the map serves as a set, so an order noted twice appears once.
  m_serverUpdatesAfterHelp->setKeyValue(orderId, KWMakeRef<KWString>(orderId).get());
  engine::Director::getInstance()->getScheduler()->scheduleSelector(
      ENGINE_SCHEDULE_SEL(TKUITrain::updateUiOnServerUpdates), m_trainView.get(), 0.001f, 0, 0.0f, false);
}

// Logs one order per product, the first of its list. Before any orders are loaded the given map is
// left without "train_orders"; with an empty orders map it gets an empty list.
void TKTrainOrdersManager::populateOrderLogs(KWMap* map) {
  if (!map || !m_orders) return;
  KWRef<KWArray> logs = KWMakeRef<KWArray>();
  for (const auto& product : *m_orders) {
    KWArray* orders = asKWArray(product.second);
    auto* first = orders && orders->count() > 0 ? dynamic_cast<TKTrainOrderModel*>(orders->getValueAtIndex(0)) : nullptr;
    if (!first) continue;
    // getLogMapR returns a reference the caller owns; adopting it releases it after the list has
    // taken its own.
    KWRef<KWMap> log = KWRef<KWMap>::adopt(first->getLogMapR());
    logs->addValue(log.get());
  }
  map->setKeyValue("train_orders", logs.get());
}

// Each order goes under its own id as a list of one, so every reader of the orders map finds it.
void TKTrainOrdersManager::loadDummyOrders() {
  // Adds to an existing orders map and does not create one, so it does nothing before the first
  // load.
  if (!m_orders) return;
  for (int i = 0; i < 5; ++i) {
    KWRef<TKTrainOrderModel> order = KWMakeRef<TKTrainOrderModel>();
    // Serves as order id, map key and helper. For i = 2 the order is "2" with 3 items, 6 xps and 9
    // coins.
    const std::string text = std::to_string(i);
    order->setOrderState(kTrainOrderStateOpen);
    order->setMetaId("3_1_2");
    order->setHelpingUserId(text);
    order->setHelpingUserName(text);
    order->setItemCount(i + 1);
    order->setRewardXps(2 * (i + 1));
    order->setRewardCoins(3 * i + 3);
    order->setOrderId(text);
    KWRef<KWArray> one = KWMakeRef<KWArray>();
    one->addValue(order.get());
    m_orders->setKeyValue(text, one.get());
  }
}

// Held weakly, so the manager does not keep a closed popup alive; readers must expect null.
void TKTrainOrdersManager::setTrainOrdersPopUp(TKTrainOrdersPopUp* popUp) {
  m_ordersPopUp = engine::WeakPtr<TKTrainOrdersPopUp>(popUp);
}

// Weak for the same reason, and separate from the orders popup, so setting one leaves the other as
// it was.
void TKTrainOrdersManager::setNextTrainOrdersPopUp(TKTrainNextOrdersPopUp* popUp) {
  m_nextOrdersPopUp = engine::WeakPtr<TKTrainNextOrdersPopUp>(popUp);
}
