// TKOrdersManager: loading, the board's positions, filling and replacing orders, shipping, the
// truck reward and the order logs.
#include "TKOrdersManager.h"

#include "Classes/Backend/Models/TKOrderItemModel.h"
#include "Classes/Backend/Models/TKOrdersModel.h"
#include "Classes/Backend/Models/TKOrdersTruckModel.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Levels/TKLevelManager.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/Quests/TKQuestManager.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/UI/UIAnimation/TKOrdersBoard.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "TKOrderItemMenuCell.h"
#include "TKOrderTemplateController.h"
#include "TKOrderTruck.h"
#include "TKOrdersPopup.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace {

constexpr float kBoardRefreshDelay = 0.5f;
// The truck leaves after the goods have flown: a start, one step per line and an end.
constexpr float kShipStartDelay = 0.3f;
constexpr float kShipLineDelay = 0.5f;
constexpr float kShipEndDelay = 0.2f;
// Each line's goods leave this far above the one before.
constexpr float kShipLineRise = 50.0f;
constexpr int kShipQuestAction = 14;
constexpr const char* kShippedTutorialEvent = "V120_ORDERBOARD3";

// Without a user yet, the level counts as 1, so the level tables can still be asked.
int playerLevel() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  return user ? user->getLevel() : 1;
}

// New, replaced and sped-up orders and the truck reward all reach the delta manager through here,
// each under its object type.
void record(KWObject* model, int type) { TKDeltaManager::sharedDeltaManager()->addObject(model, type); }

// Null for a null array as well as for an entry of another class, so callers can pass on a
// generator result unchecked and test only the order.
TKOrdersModel* orderAt(KWArray* orders, int index) {
  return orders ? dynamic_cast<TKOrdersModel*>(orders->getValueAtIndex(index)) : nullptr;
}

// The order must not be null. The result can be: an entry of another class comes back as null, and
// callers test for it.
TKOrderItemModel* lineAt(TKOrdersModel* order, int index) {
  return dynamic_cast<TKOrderItemModel*>(order->getOrderItems()->getValueAtIndex(index));
}

}  // namespace

// The map exists from the start, so the other methods use m_orders without a null check; an empty
// board is a count of 0.
TKOrdersManager::TKOrdersManager() : m_orders(KWMakeRef<KWMap>()) {}

int TKOrdersManager::levelOrderCount() const {
  return TKLevelManager::sharedTKLevelManager()->getOrdersCountForLevel(playerLevel());
}

// ---- loading ----

bool TKOrdersManager::loadArrayFromServer(KWArray* orders, bool fillFree) {
  // False means that there was no list at all. Bad records inside a list are skipped one by one
  // and the load still returns true.
  if (!orders) return false;
  // Collects the positions taken by this list, as position text to number, in the form
  // getAvailablePosition reads and extends.
  KWRef<KWMap> filled = KWMakeRef<KWMap>();
  for (int i = 0; i < orders->count(); ++i) {
    KWObject* entry = orders->getValueAtIndex(i);
    KWRef<TKOrdersModel> order = KWMakeRef<TKOrdersModel>();
    // This test is what makes the static_cast to KWMap below valid; null entries are caught here
    // too.
    if (!entry || entry->getCID() != kKWClassIdMap) {
      KWLog::log("\n LOG: TKOrdersManager:: saved order %d is no map; skipped", i);
      continue;
    }
    if (!order->populate(static_cast<KWMap*>(entry))) continue;  // populate names the order and why
    // The map is not cleared before loading, so the earlier order may come from this list or have
    // been there before the call.
    if (auto* earlier = dynamic_cast<TKOrdersModel*>(m_orders->getValueForKey(order->getTemplateNumber()))) {
      // The later record of a position stands, as it always did; the one it replaces is named.
      KWLog::log("\n LOG: TKOrdersManager:: saved order %s at position %d replaces order %s",
                 order->getClientId().c_str(), order->getPosition(), earlier->getClientId().c_str());
    }
    // m_orders goes by template number, while filled goes by position. Orders placed by this class
    // carry the same text for both.
    m_orders->setKeyValue(order->getTemplateNumber(), order.get());
    filled->setKeyValue(std::to_string(order->getPosition()), KWMakeRef<KWInt>(order->getPosition()).get());
  }
  // When no record was usable, filled is still empty, and the call treats that as an empty board.
  if (fillFree) addOrderToMapIfAvailable(filled.get());
  return true;
}

// A null map returns false and leaves the reward held so far untouched; otherwise the new model
// replaces it.
bool TKOrdersManager::populateTruckOrder(KWMap* truck) {
  KWLog::log("\n LOG: TKOrderTruck TKOrdersManager::populateTruckOrder()");
  if (!truck) return false;
  KWRef<TKOrdersTruckModel> model = KWMakeRef<TKOrdersTruckModel>();
  if (!model->populate(truck)) {
    // Every post writes the one id, so the reward is kept under it rather than failing the load.
    KWLog::log("\n LOG: TKOrderTruck TKOrdersManager:: truck reward without cid kept under %s", kTruckClientId);
    model->setClientId(kTruckClientId);
  }
  m_truckOrder = model;
  return true;
}

// ---- the board's positions ----

KWMap* TKOrdersManager::getFilledPosMapR() const {
  // Null stands for a board without orders. Otherwise the map comes from new and belongs to the
  // caller, who must release or adopt it.
  if (m_orders->count() == 0) return nullptr;
  auto* filled = new KWMap();
  for (const auto& entry : *m_orders) {
    auto* order = dynamic_cast<TKOrdersModel*>(entry.second);
    if (!order) continue;
    filled->setKeyValue(std::to_string(order->getPosition()), KWMakeRef<KWInt>(order->getPosition()).get());
  }
  return filled;
}

KWMap* TKOrdersManager::getFilledPosClientsMapR() const {
  // Ownership and the null result are as in getFilledPosMapR. The id is both key and value, so
  // orders sharing one id give a single entry.
  if (m_orders->count() == 0) return nullptr;
  auto* clients = new KWMap();
  for (const auto& entry : *m_orders) {
    auto* order = dynamic_cast<TKOrdersModel*>(entry.second);
    // Orders without an id are left out, so the map can be empty although it is not null.
    if (!order || order->getClientMetaId().empty()) continue;
    clients->setKeyValue(order->getClientMetaId(), KWMakeRef<KWString>(order->getClientMetaId()).get());
  }
  return clients;
}

// Finds the lowest free position from 1 to orderCount and marks it in filled; 0 means none is
// free. With 1 and 3 taken and a count of 4, successive calls give 2, then 4, then 0.
int TKOrdersManager::getAvailablePosition(KWMap* filled, int orderCount) {
  if (!filled) return 0;
  for (int position = 1; position <= orderCount; ++position) {
    const std::string key = std::to_string(position);
    if (filled->getBoolValueForKey(key, false)) continue;
    // The mark keeps the next call for the same batch from handing out this position again.
    filled->setKeyValue(key, KWMakeRef<KWInt>(position).get());
    return position;
  }
  return 0;
}

void TKOrdersManager::addOrderToMapIfAvailable(KWMap* filled) {
  const int limit = levelOrderCount();
  const bool emptyBoard = !filled || filled->count() == 0;
  // An empty board asks for two orders at any level. Otherwise the gap to the level's count is
  // filled: a count of 5 with 3 orders held gives 2, and a board at or above its count gives 0 or
  // less and ends below.
  int missing = emptyBoard ? 2 : limit - m_orders->count();
  TKTutorialManager* tutorial = TKTutorialManager::current();
  // While the tutorial runs, an empty board gets one order and a board that has orders gets no
  // more.
  if (tutorial && tutorial->isTutorialActive()) {
    if (!emptyBoard) return;
    missing = 1;
  }
  if (missing < 1) return;
  KWRef<TKOrderTemplateController> controller = KWMakeRef<TKOrderTemplateController>();
  // The batch comes back owned by the caller; adopt takes that reference over, so it is released
  // when this method ends.
  KWRef<KWArray> batch = KWRef<KWArray>::adopt(controller->generateNewOrdersR(missing));
  if (!batch) return;
  for (int i = 0; i < batch->count(); ++i) {
    TKOrdersModel* order = orderAt(batch.get(), i);
    // An order without goods pays nothing and is not placed.
    if (!order || order->getXPs() <= 0) continue;
    // An empty board takes the batch from position 1 on, whatever the level's count.
    const int position = emptyBoard ? i + 1 : getAvailablePosition(filled, limit);
    // The model's own range has the last word: an order whose position falls outside it is dropped
    // and the loop goes on with the next.
    if (position < TKOrdersModel::kFirstPosition || position > TKOrdersModel::kLastPosition) continue;
    const std::string key = std::to_string(position);
    // Id, template number and map key are the same text, so position 2 is stored under "2". They
    // are set before makeLog, which reads the id and template number from the order.
    order->setClientId(key);
    order->setTemplateNumber(key);
    order->setPosition(position);
    makeLog(order, "ORDERADDNEW");
    record(order, kObjectTypeOrderBoard);
    m_orders->setKeyValue(key, order);
  }
}

// Only compares and takes nothing from storage. An order without lines or with an unreadable line
// counts as not completed, and one line short of its count is enough for false.
bool TKOrdersManager::getIsOrderCompleted(TKOrdersModel* order) {
  if (!order || order->getOrderItems()->count() == 0) return false;
  TKCentralStorageWrapper* storage = TKCentralStorageWrapper::sharedStorageWrapper();
  for (int i = 0; i < order->getOrderItems()->count(); ++i) {
    TKOrderItemModel* line = lineAt(order, i);
    if (!line || storage->getCountForKey(line->getMetaId()) < line->getCount()) return false;
  }
  return true;
}

// ---- player actions ----

std::string TKOrdersManager::deletePrevAndGenerateNew(const std::string& key, TKOrderItemMenuCell* card, bool shipped) {
  // Holds a reference of its own, because deleting the key below drops the one the map has.
  KWRef<TKOrdersModel> old = KWRef<TKOrdersModel>::retain(dynamic_cast<TKOrdersModel*>(m_orders->getValueForKey(key)));
  // For a key that holds no order, nothing is generated or logged; the board is refreshed and the
  // caller gets its key back.
  if (!old) {
    updateOrdersBoard();
    return key;
  }
  makeLog(old.get(), shipped ? "ORDERFULFILL" : "ORDERDELETE");
  // Read before the order leaves the map, since the replacement has to go to the same place.
  const int position = old->getPosition();
  m_orders->deleteValueForKey(key);
  // A replacement always comes, even on a board above the level's count: it takes over the old
  // order's id, so the next post overwrites the old record.
  KWRef<TKOrderTemplateController> controller = KWMakeRef<TKOrderTemplateController>();
  // The level's count is not asked here: one order out, one asked for.
  KWRef<KWArray> batch = KWRef<KWArray>::adopt(controller->generateNewOrdersR(1, true));
  TKOrdersModel* order = orderAt(batch.get(), 0);
  if (!order) return key;
  makeLog(order, "ORDERADDNEW");
  if (shipped) order->setIsNewOrder(true);
  // The key is rebuilt from the position and returned, as it may differ from the one passed in;
  // callers should go on with the returned key.
  const std::string newKey = std::to_string(position);
  order->setPosition(position);
  order->setClientId(newKey);
  order->setTemplateNumber(newKey);
  m_orders->setKeyValue(newKey, order);
  if (card) {
    card->setCoinsCount(order->getCoins());
    card->setXPsCount(order->getXPs());
  }
  // Only a deleted order makes the player wait. With a server time of 1000 and a delete time of
  // 600 its replacement is published at 1600, and the speed-up cost is set with it. A shipped
  // order's replacement gets neither here.
  if (!shipped) {
    const int level = playerLevel();
    TKLevelManager* levels = TKLevelManager::sharedTKLevelManager();
    const int64_t now = VGGameLoader::sharedInstance()->getServerTime();
    order->setPublishTime(static_cast<int32_t>(now + levels->getOrderDeleteTimeForLevel(level)));
    order->setSpeedUpCost(levels->getOrderSpeedupCostForLevel(level));
  }
  // Comes after the publish time and the cost are set, so the recorded order already has them.
  record(order, kObjectTypeOrderBoard);
  updateOrdersBoard();
  return newKey;
}

// Changes nothing in the order itself; it only records the order as it stands, and null is
// ignored.
void TKOrdersManager::speedupOrder(TKOrdersModel* order) {
  if (order) record(order, kObjectTypeOrderBoard);
}

// Takes the goods line by line and adds up the truck's delay. Neither pointer may be null. Since
// lines are consumed one at a time, shipOrder asks getIsOrderCompleted about the whole order
// first.
bool TKOrdersManager::shipGoods(TKOrdersModel* order, float* delay) {
  TKCentralStorageWrapper* storage = TKCentralStorageWrapper::sharedStorageWrapper();
  const engine::Point shop = TKOrderTruck::sharedInstance() ? TKOrderTruck::sharedInstance()->getShopPosition()
                                                            : engine::Point(0, 0);
  *delay = kShipStartDelay;
  for (int i = 0; i < order->getOrderItems()->count(); ++i) {
    TKOrderItemModel* line = lineAt(order, i);
    // With a rise of 50 the first line starts at the shop point, the second 50 above it and the
    // third 100 above it.
    const engine::Point at(shop.x, shop.y + kShipLineRise * static_cast<float>(i));
    if (!line || !storage->consumeItemForKey(line->getMetaId(), line->getCount(), at)) {
      KWLog::log("\n LOG: TKOrdersManager:: line %d of order %s could not be taken", i, order->getClientId().c_str());
      return false;
    }
    *delay += kShipLineDelay;
  }
  *delay += kShipEndDelay;
  return true;
}

void TKOrdersManager::offerMissingGoods(TKOrdersModel* order, TKOrdersPopup* popup) {
  KWRef<KWMap> needs = KWMakeRef<KWMap>();
  for (int i = 0; i < order->getOrderItems()->count(); ++i) {
    if (TKOrderItemModel* line = lineAt(order, i)) {
      needs->setKeyValue(line->getMetaId(), KWMakeRef<KWInt>(line->getCount()).get());
    }
  }
  if (TKMainController* controller = TKMainController::getMainController()) controller->setShowShortagePopUp(true);
  KWRef<TKResourceChecker> checker = KWMakeRef<TKResourceChecker>(popup);
  checker->checkResourcesAvailablity(needs.get(), TKResourceChecker::kDefaultMessage, false);
  SoundManager::sharedSoundManager()->playOrderItemsMissingEffect();
}

void TKOrdersManager::shipOrder(TKOrdersPopup* popup, TKOrderItemMenuCell* card) {
  if (!popup) return;
  engine::RefPtr<TKOrdersPopup> keepPopup = engine::RefPtr<TKOrdersPopup>::retain(popup);
  engine::RefPtr<TKOrderItemMenuCell> keepCard = engine::RefPtr<TKOrderItemMenuCell>::retain(card);
  const std::string key = popup->getSelectedOrderKey();
  KWRef<TKOrdersModel> order = KWRef<TKOrdersModel>::retain(dynamic_cast<TKOrdersModel*>(m_orders->getValueForKey(key)));
  if (!order) return;
  TKGameState* state = TKGameState::sharedGameState();
  state->stopPosting();
  // Storage is asked again now: the card's mark may be older than the goods.
  float delay = 0;
  if (!(card && card->getIsOrderCompleted()) || !getIsOrderCompleted(order.get()) || !shipGoods(order.get(), &delay)) {
    offerMissingGoods(order.get(), popup);
    state->resumePosting();
    return;
  }
  KWLog::log("\n LOG: TKOrderTruck TKOrdersManager::shipOrder: coins : %d, xps : %d, popupselected order: %s",
             order->getCoins(), order->getXPs(), key.c_str());
  postDeliveredOrderToServer(order->getCoins(), order->getXPs(), kTruckClientId);
  if (TKOrderTruck* truck = TKOrderTruck::sharedInstance()) truck->deliverOrder(delay);
  updateOrdersBoard();
  TKTutorialManager* tutorial = TKTutorialManager::current();
  if (tutorial && !tutorial->isDone(kTutorialStepShipOrder)) tutorial->setDone(kTutorialStepShipOrder);
  popup->newOrder();
  if (TKPopUpManager* popups = state->getPopUpManager()) popups->removeCurrentPopUp();
  SoundManager::sharedSoundManager()->playOrderFilledEffect();
  if (TKQuestManager* quests = state->getQuestManager()) {
    quests->performQuestAction(kShipQuestAction, TKQuestManager::kNoItemKey, 1);
  }
  if (!TKTutorialManager::stepDone(kTutorialStepShippedNote)) {
    TKAnalyticsManager::sharedTKAnalyticsManager()->logForTutorials(kShippedTutorialEvent);
  }
  state->resumePosting();
}

// ---- truck reward ----

void TKOrdersManager::postDeliveredOrderToServer(int coins, int xp, const std::string& clientId) {
  // One model is reused for all deliveries, including one loaded by populateTruckOrder. Coins and
  // XP are set, not added to what it held.
  if (!m_truckOrder) m_truckOrder = KWMakeRef<TKOrdersTruckModel>();
  m_truckOrder->setCoins(coins);
  m_truckOrder->setXPs(xp);
  m_truckOrder->setClientId(clientId);
  record(m_truckOrder.get(), kObjectTypeTruck);
}

// ---- references ----

void TKOrdersManager::setTKOrdersBoard(TKOrdersBoard* board) { m_ordersBoard = engine::WeakPtr<TKOrdersBoard>(board); }

void TKOrdersManager::updateOrdersBoard() {
  // The board is held weakly, so once it is gone a refresh request does nothing and callers need
  // no check.
  if (TKOrdersBoard* board = m_ordersBoard.get()) board->scheduleRefresh(kBoardRefreshDelay);
}

void TKOrdersManager::setOrdersPopupRefrence(TKOrdersPopup* popup) {
  // Held weakly: the manager does not keep the popup alive.
  m_ordersPopup = engine::WeakPtr<TKOrdersPopup>(popup);
}

// ---- analytics ----

void TKOrdersManager::makeLog(TKOrdersModel* order, const std::string& eventId) {
  if (!order) return;
  KWRef<KWArray> products = KWMakeRef<KWArray>();
  for (int i = 0; i < order->getOrderItems()->count(); ++i) {
    // getLogMapR hands over a new map; adopt releases that reference once the line has been added
    // to the list.
    if (TKOrderItemModel* line = lineAt(order, i)) products->addValue(KWRef<KWMap>::adopt(line->getLogMapR()).get());
  }
  // An order without readable lines leaves no log entry at all.
  if (products->count() == 0) return;
  TKAnalyticsManager::sharedTKAnalyticsManager()->logForOders(eventId, order->getTemplateNumber(), order->getClientId(),
                                                              order->getCoins(), order->getXPs(), products.get());
}

KWArray* TKOrdersManager::getOrdersJsonR() const {
  // The caller owns the array. Unlike the two position maps, a board without orders gives an empty
  // array, not null.
  auto* logs = new KWArray();
  for (const auto& entry : *m_orders) {
    if (auto* order = dynamic_cast<TKOrdersModel*>(entry.second)) {
      logs->addValue(KWRef<KWMap>::adopt(order->getLogMapR()).get());
    }
  }
  return logs;
}
