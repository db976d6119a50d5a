// TKTrainOrdersHelpManager: the train's help records, the build of its requests and the
// dispatch of their replies.
#include "TKTrainOrdersHelpManager.h"

#include <algorithm>

#include "Classes/Backend/Models/TKTrainOrderModel.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Main/TKMainController.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWBool.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLongLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "TKTrainOrdersHelpHandler.h"
#include "TKTrainOrdersHelpModel.h"
#include "TKTrainOrdersManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/TMXLayer.h"

namespace {

// Locale key of the refusal message; the key itself is shown when there is no locale manager.
constexpr const char* kAlreadyFilledText = "TRAIN_ORDER_ALREADY_FILLED";

TKGameState* gameState() { return TKGameState::sharedGameState(); }

KWRef<KWString> text(const std::string& value) { return KWMakeRef<KWString>(value); }

// The screen centre, at least (480, 320), in the farm background's coordinates.
engine::Point screenCentreOnFarm() {
  // Each half is raised to its minimum on its own: an 800 x 600 window gives (480, 320), one of
  // 1136 x 640 gives (568, 320).
  const engine::Size size = engine::Director::getInstance()->getWinSize();
  const engine::Point centre(std::max(size.width / 2, 480.0f), std::max(size.height / 2, 320.0f));
  TKMainController* controller = TKMainController::getMainController();
  engine::TMXLayer* background = controller ? controller->getBackgroundTMXLayer() : nullptr;
  // Without a controller or a background layer the point stays in screen coordinates.
  return background ? background->convertToNodeSpace(centre) : centre;
}

}  // namespace

// The gate timer repeats forever with this object as its target, so it must be taken off before
// the object goes.
TKTrainOrdersHelpManager::~TKTrainOrdersHelpManager() { stopGate(); }

// The link is weak because the owner holds this manager; once the owner is gone, replyTarget turns
// to the farm on screen.
void TKTrainOrdersHelpManager::setOwner(TKTrainOrdersManager* owner) {
  m_owner = engine::WeakPtr<TKTrainOrdersManager>(owner);
}

// Walks every product's list and makes a record from the order id alone; the helper fields stay
// unset until a help arrives. A null map changes nothing.
void TKTrainOrdersHelpManager::populateModelsFromTrainOrders(KWMap* ordersByProductKey) {
  if (!ordersByProductKey) return;
  for (const auto& product : *ordersByProductKey) {
    KWArray* orders = asKWArray(product.second);
    for (int i = 0; orders && i < orders->count(); ++i) {
      auto* order = dynamic_cast<TKTrainOrderModel*>(orders->getValueAtIndex(i));
      // Entries that are no orders and orders in any other state get no record, so a later server
      // update for them finds nothing to change.
      if (!order || order->getOrderState() != kTrainOrderStateHelpRequested) continue;
      KWRef<TKTrainOrdersHelpModel> record = KWMakeRef<TKTrainOrdersHelpModel>();
      record->setClientID(order->getOrderId());
      record->setHelpStatus(kHelpTypeAsked);
      addObject(record.get());
    }
  }
}

// One unreadable map costs only its own record: it is logged and the loop goes on. A null list
// adds nothing and still returns true.
bool TKTrainOrdersHelpManager::loadFromServer(KWArray* maps) {
  for (int i = 0; maps && i < maps->count(); ++i) {
    KWRef<TKTrainOrdersHelpModel> record = KWMakeRef<TKTrainOrdersHelpModel>();
    KWMap* entry = asKWMap(maps->getValueAtIndex(i));
    if (record->populate(entry)) {
      addObject(record.get());
    } else {
      KWLog::log("\n LOG: TKTrainOrdersHelpManager:: help record %d (%s) cannot be read; skipped", i,
                 entry ? entry->getStringValueForKey("cid", "").c_str() : "no map");
    }
  }
  return true;
}

// Linear search by client id. The result is lent by the list, so a caller that keeps it past a
// removal must retain it, as the actions do with m_currentRecord.
TKTrainOrdersHelpModel* TKTrainOrdersHelpManager::getTrainHelpModelByOrderId(const std::string& orderId) const {
  KWArray* records = getHelpItems();
  for (int i = 0; records && i < records->count(); ++i) {
    auto* record = dynamic_cast<TKTrainOrdersHelpModel*>(records->getValueAtIndex(i));
    if (record && record->getClientID() == orderId) return record;
  }
  return nullptr;
}

TKTrainOrdersHelpModel* TKTrainOrdersHelpManager::getTrainHelpModelByOrderModel(TKTrainOrderModel* order) const {
  return order ? getTrainHelpModelByOrderId(order->getOrderId()) : nullptr;
}

// Static, so it asks the farm on screen rather than this manager's owner; the two can differ while
// a neighbour is visited.
TKTrainOrderModel* TKTrainOrdersHelpManager::getTrainOrderModelByOrderId(const std::string& orderId) {
  TKGameState* state = TKGameState::existingGameState();
  TKTrainOrdersManager* manager = state ? state->getTrainOrdersManager() : nullptr;
  return manager ? manager->getTrainOrderForId(orderId) : nullptr;
}

// ---- the actions ----

bool TKTrainOrdersHelpManager::askForHelpForOrderModel(TKTrainOrderModel* order) {
  // m_busy holds from here until prepareDeltaAndGenrateHandler has run. The members below describe
  // one waiting request only, so a second action must not overwrite them.
  if (!order || m_busy) return false;
  m_currentOrderId = order->getOrderId();
  m_busy = true;
  // Posting is stopped before checkAndCreateHandler reads the post status, which decides between
  // building now and waiting.
  gameState()->stopPostMechanism();
  TKTrainOrdersHelpModel* record = getTrainHelpModelByOrderModel(order);
  if (!record) {
    KWRef<TKTrainOrdersHelpModel> created = KWMakeRef<TKTrainOrdersHelpModel>();
    created->setClientID(order->getOrderId());
    addObject(created.get());
    // The pointer outlives the local reference, so from here it relies on the list having kept the
    // record.
    record = created.get();
  }
  // An existing record is set back to asked too; applyServerUpdate takes a neighbour's help only
  // for a record in this status.
  record->setHelpStatus(kHelpTypeAsked);
  m_currentRecord = KWRef<TKTrainOrdersHelpModel>::retain(record);
  m_requestKind = kHelpRequestAskForHelp;
  checkAndCreateHandler();
  return true;
}

// Unlike the owner's actions this one builds its own handler here: it neither reads nor sets
// m_busy and does not pass the gate. It needs a record for the order, which
// populateModelsFromTrainOrders makes when the orders load.
void TKTrainOrdersHelpManager::helpNeighborOrder(TKTrainOrderModel* order, int gemUsed, int userLevel,
                                                 int64_t userXps) {
  if (!order || gameState()->getGameMode() == kGameModeOwnFarm) return;
  TKTrainOrdersHelpModel* record = getTrainHelpModelByOrderModel(order);
  if (!record) return;

  // What the fill gave, for its undo.
  KWRef<KWMap> given = KWMakeRef<KWMap>();
  // The values are copied out of the order now, so the undo does not depend on the order still
  // being there when the reply comes.
  given->setKeyValue("meta_id", text(order->getMetaId()).get());
  given->setKeyValue("count", KWMakeRef<KWInt>(order->getItemCount()).get());
  given->setKeyValue("reward_coins", KWMakeRef<KWInt>(order->getRewardCoins()).get());
  given->setKeyValue("reward_train_points", KWMakeRef<KWInt>(order->getRewardTrainPoints()).get());
  given->setKeyValue("reward_xps", KWMakeRef<KWInt>(order->getRewardXps()).get());
  given->setKeyValue("gem_used", KWMakeRef<KWInt>(gemUsed).get());
  given->setKeyValue("user_level", KWMakeRef<KWInt>(userLevel).get());
  given->setKeyValue("user_xps", KWMakeRef<KWLongLong>(userXps).get());
  if (!m_neighbourFills) m_neighbourFills = KWMakeRef<KWMap>();
  m_neighbourFills->setKeyValue(order->getOrderId(), given.get());

  m_currentOrderId = order->getOrderId();
  // The record is completed before getHelpNeighbourDataR below, because the request body carries
  // the record's map. That call then puts the player's id and name over the helper's, if a player
  // is loaded.
  record->setHelpStatus(kHelpTypeHelped);
  record->setHelperFbId(order->gethelperFbUid());
  record->setHelperID(order->getHelpingUserId());
  record->setHelperName(order->getHelpingUserName());
  record->setSessionNum(order->getTrainSessionNum());
  m_currentRecord = KWRef<TKTrainOrdersHelpModel>::retain(record);

  KWRef<KWMap> actionData = KWMakeRef<KWMap>();
  actionData->setKeyValue("is_help", KWMakeRef<KWBool>(true).get());
  actionData->setKeyValue("user_xps", KWMakeRef<KWLongLong>(userXps).get());
  actionData->setKeyValue("user_level", KWMakeRef<KWInt>(userLevel).get());
  actionData->setKeyValue("gem_used", KWMakeRef<KWInt>(gemUsed).get());
  KWMap* body = record->getHelpNeighbourDataR();
  // The action data sits at the top level of the body, beside "helped_uid" and "train_orders".
  body->setKeyValue("action_data", actionData.get());

  engine::RefPtr<TKTrainOrdersHelpHandler> handler =
      engine::RefPtr<TKTrainOrdersHelpHandler>::adopt(new TKTrainOrdersHelpHandler(kHelpRequestDoHelp));
  // The reply is matched by the id the handler carries, as m_currentOrderId may name another order
  // by then.
  handler->setOrderId(order->getOrderId());
  handler->prepareDeltaToPostWR(body, true);
  handler->setPosition(screenCentreOnFarm());
  updateHandlerQueue(handler.get());
}

KWMap* TKTrainOrdersHelpManager::getNeighbourFillForOrderId(const std::string& orderId) const {
  return m_neighbourFills ? asKWMap(m_neighbourFills->getValueForKey(orderId)) : nullptr;
}

// Lookup and removal in one step: a second call for the same order returns null, so what the fill
// gave cannot be taken back twice.
KWMap* TKTrainOrdersHelpManager::takeNeighbourFillForOrderIdR(const std::string& orderId) {
  KWMap* fill = getNeighbourFillForOrderId(orderId);
  if (!fill) return nullptr;
  // The map's entry may hold the last reference; without this retain the deletion on the next line
  // could free the record before it is returned.
  fill->retain();
  m_neighbourFills->deleteValueForKey(orderId);
  return fill;
}

// Works in the same order as askForHelpForOrderModel, but never creates a record: an order without
// one has no request to withdraw.
bool TKTrainOrdersHelpManager::removeHelpRequiredTrainOrder(TKTrainOrderModel* order, bool sendGift, int gemUsed) {
  if (!order || gameState()->getGameMode() == kGameModeVisitingNeighbour || m_busy) return false;
  TKTrainOrdersHelpModel* record = getTrainHelpModelByOrderModel(order);
  if (!record) return false;
  m_currentOrderId = order->getOrderId();
  // The session and helper fields are copied from the order first, since the withdrawal body is
  // built from the record, possibly several gate checks later.
  record->setSessionNum(order->getTrainSessionNum());
  record->setHelperFbId(order->gethelperFbUid());
  record->setHelperID(order->getHelpingUserId());
  record->setHelperName(order->getHelpingUserName());
  m_busy = true;
  gameState()->stopPostMechanism();
  record->setHelpStatus(kHelpTypeFinished);
  m_currentRecord = KWRef<TKTrainOrdersHelpModel>::retain(record);
  // Kept in a member because the build may come later from the gate; the build attaches it to the
  // withdrawal and then clears it.
  m_actionData = KWMakeRef<KWMap>();
  m_actionData->setKeyValue("is_help", KWMakeRef<KWBool>(false).get());
  m_actionData->setKeyValue("gem_used", KWMakeRef<KWInt>(gemUsed).get());
  m_requestKind = sendGift ? kHelpRequestSendGift : kHelpRequestRemoveFromServer;
  checkAndCreateHandler();
  return true;
}

// Records are dropped at once, before the request is built, so what the build needs is stored in
// m_cancelAllBody. Ids without a record are left out: for a, b, c with records for a and c, the
// body lists a and c.
bool TKTrainOrdersHelpManager::cancelAllHelpsOnOrders(KWArray* orderIds, int sessionNum) {
  if (!orderIds || m_busy) return false;
  KWRef<KWArray> collected = KWMakeRef<KWArray>();
  for (int i = 0; i < orderIds->count(); ++i) {
    auto* id = dynamic_cast<KWString*>(orderIds->getValueAtIndex(i));
    if (!id || id->getValue().empty()) continue;
    TKTrainOrdersHelpModel* record = getTrainHelpModelByOrderId(id->getValue());
    if (!record) continue;
    removeObject(record);
    // The text is taken from the id, not from the record, which may be gone after its removal.
    collected->addValue(text(id->getValue()).get());
  }
  // Returns before m_busy is set and posting is stopped, so a call with nothing to withdraw leaves
  // no trace.
  if (collected->count() == 0) return false;
  m_busy = true;
  gameState()->stopPostMechanism();
  m_cancelAllBody = KWMakeRef<KWMap>();
  m_cancelAllBody->setKeyValue("session_num", KWMakeRef<KWInt>(sessionNum).get());
  m_cancelAllBody->setKeyValue("train_order_cid", collected.get());
  // 1 when the call comes while another farm is on screen, 0 on the own farm.
  m_cancelAllBody->setKeyValue("is_help_expired",
                               KWMakeRef<KWInt>(gameState()->getGameMode() != kGameModeOwnFarm ? 1 : 0).get());
  m_requestKind = kHelpRequestCancelAll;
  checkAndCreateHandler();
  return true;
}

// ---- the build gate and the build ----

void TKTrainOrdersHelpManager::checkAndCreateHandler() {
  // When posting is not disabled the build runs inside this call, so m_busy is already false again
  // when the action returns.
  const int status = gameState()->getPostDataStatus();
  KWLog::log("\n LOG: postSatatus, %d", status);
  if (status != tk_kPostDataStatusDisabled) {
    prepareDeltaAndGenrateHandler();
    return;
  }
  // One timer is enough: it builds from the members as they stand when posting is enabled again.
  if (m_gateWaiting) return;
  m_gateWaiting = true;
  engine::Director::getInstance()->getScheduler()->scheduleSelector(
      ENGINE_SCHEDULE_SEL(TKTrainOrdersHelpManager::waitAndWatchGamePostStatus), this, kGateSeconds,
      engine::Scheduler::kRepeatForever, 0.0f, false);
}

void TKTrainOrdersHelpManager::waitAndWatchGamePostStatus(float) {
  const int status = gameState()->getPostDataStatus();
  KWLog::log("\n LOG: postSatatus, %d", status);
  if (status == tk_kPostDataStatusDisabled) return;
  // The timer is stopped before the build, so it cannot build the same request again and a new
  // action can start the gate anew.
  stopGate();
  prepareDeltaAndGenrateHandler();
}

void TKTrainOrdersHelpManager::stopGate() {
  if (!m_gateWaiting) return;
  m_gateWaiting = false;
  // Uses the existing scheduler only, since this also runs from the destructor, when the scheduler
  // may already be gone.
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance())
    scheduler->unscheduleSelector(ENGINE_SCHEDULE_SEL(TKTrainOrdersHelpManager::waitAndWatchGamePostStatus), this);
}

// Turns the stored request kind and its data into a handler on the queue. It runs either straight
// from an action or from the gate, so it takes everything from the members.
void TKTrainOrdersHelpManager::prepareDeltaAndGenrateHandler() {
  // Keeps the manager alive through the calls below, as members are still written after them.
  engine::RefPtr<TKTrainOrdersHelpManager> self = engine::RefPtr<TKTrainOrdersHelpManager>::retain(this);
  engine::RefPtr<TKTrainOrdersHelpHandler> handler =
      engine::RefPtr<TKTrainOrdersHelpHandler>::adopt(new TKTrainOrdersHelpHandler(m_requestKind));
  handler->setPosition(getErrorPosition());
  handler->setOrderId(m_currentOrderId);
  KWRef<TKTrainOrdersHelpModel> record = m_currentRecord;
  switch (m_requestKind) {
    case kHelpRequestAskForHelp:
      // Without a record nothing is queued, but the end of the method still clears m_busy, so
      // later actions are not blocked.
      if (record) {
        handler->prepareDeltaToPostWR(record->getHelpRequestDataR(), true);
        updateHandlerQueue(handler.get());
      }
      break;
    case kHelpRequestRemoveFromServer:
      if (record) {
        KWMap* body = new KWMap();
        body->setKeyValue("session_num", KWMakeRef<KWInt>(record->getSessionNum()).get());
        KWRef<KWArray> ids = KWMakeRef<KWArray>();
        // The key takes a list here as in cancel-all; for one order it is a list of one.
        ids->addValue(text(record->getClientID()).get());
        body->setKeyValue("train_order_cid", ids.get());
        body->setKeyValue("is_help_expired", KWMakeRef<KWInt>(0).get());
        if (m_actionData) body->setKeyValue("action_data", m_actionData.get());
        handler->prepareDeltaToPostWR(body, true);
        updateHandlerQueue(handler.get());
        // The record leaves the list only after its data is in the queued body; the local
        // reference keeps it valid until the method ends.
        removeObject(record.get());
      }
      break;
    case kHelpRequestCancelAll:
      if (m_cancelAllBody) {
        // The other builds hand over a fresh map and do not release it. This map also stays in the
        // member, so the call needs a reference of its own.
        m_cancelAllBody->retain();
        handler->prepareDeltaToPostWR(m_cancelAllBody.get(), true);
        updateHandlerQueue(handler.get());
      }
      break;
    default:
      break;
  }
  // Cleared so that the gem count of this withdrawal cannot go out with a later one.
  m_actionData = KWRef<KWMap>();
  // Free again once built, not once answered: a new action may start while this request's reply is
  // still open.
  m_busy = false;
}

// ---- the replies ----

TKTrainOrdersManager* TKTrainOrdersHelpManager::replyTarget() const {
  if (TKTrainOrdersManager* owner = m_owner.get()) return owner;
  TKGameState* state = TKGameState::existingGameState();
  return state ? state->getTrainOrdersManager() : nullptr;
}

// Sorts the code into success or refusal, tells the orders manager, then lets the base class
// finish. Codes not tested here count as success.
void TKTrainOrdersHelpManager::askHelpSuccessCallback(TKAskHelpHandler* handler, KWMap* responseMap,
                                                      tk_kHelpRequestErrorCode code, int kind) {
  // The target's callback may drop this manager, which still calls its base afterwards.
  engine::RefPtr<TKTrainOrdersHelpManager> self = engine::RefPtr<TKTrainOrdersHelpManager>::retain(this);
  if (!handler) {
    TKAskHelpManager::askHelpSuccessCallback(handler, responseMap, code, kind);
    return;
  }
  KWLog::log("\n LOG: CallBack : %d,", static_cast<int>(code));
  bool success = true;
  // These three refusals also show the player a message at the handler's position; the 1016
  // refusal below is passed on without one.
  if (code == kHelpRequestAlreadyProcessed || code == kHelpRequestNotFound || code == kHelpRequestRefused1015) {
    success = false;
    KWLocaleManager* locale = KWLocaleManager::sharedInstance();
    scheduleErrorMessage(locale ? locale->getValueForKey(kAlreadyFilledText) : kAlreadyFilledText,
                         handler->getPosition());
  } else if (code == kHelpRequestRefused1016) {
    success = false;
  }
  // The reply may replace the orders and this manager's owner; both stay until it returns.
  engine::RefPtr<TKTrainOrdersManager> target = engine::RefPtr<TKTrainOrdersManager>::retain(replyTarget());
  if (target) {
    // A cancel-all covers many orders, so it is reported without an order id.
    if (kind == kHelpRequestCancelAll) {
      target->cancelAllRequestsCallBack(success, responseMap, kind, code);
    } else {
      auto* own = dynamic_cast<TKTrainOrdersHelpHandler*>(handler);
      // A handler of another type carries no order id; the latest action's order is then taken.
      const std::string orderId = own ? own->getOrderId() : m_currentOrderId;
      target->updateOrderOnServerCallDone(orderId, success, responseMap, kind, code);
    }
  }
  TKAskHelpManager::askHelpSuccessCallback(handler, responseMap, code, kind);
}
