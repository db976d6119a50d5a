// TKTrainOrdersManager: asking friends for help on an order, the replies of the help requests
// and the wall post that announces a request.
#include "TKTrainOrdersManager.h"

#include "Classes/Backend/Models/TKTrainModel.h"
#include "Classes/Backend/Models/TKTrainOrderModel.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLongLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "TKTrainOrdersHelpManager.h"
#include "TKTrainOrdersHelpModel.h"
#include "TKTrainStation.h"
#include "TKUITrain.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "services/social/SLCSocialWrapper.h"
#include "services/tessera/TesseraX.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace {

constexpr const char* kHelpRevertReason = "TRAINORDERS_HELP_REVERT";

void updateCurrency(int32_t amount, kGArithmaticOperationType operation, kGPremiumItemType currency) {
  TKMainController::updateAndLogCurrency(amount, operation, currency, kHelpRevertReason);
}

// A repeat count of 0 makes this a single call, run by the scheduler on a later tick rather than
// inside the reply that asked for it. The reply handler has then finished its changes and resumed
// posting.
void scheduleOnce(engine::SEL_SCHEDULE selector, engine::Ref* target) {
  engine::Director::getInstance()->getScheduler()->scheduleSelector(selector, target, 0.001f, 0, 0.0f, false);
}

}  // namespace

// The help manager is made on first demand. With create false the result can be null, so callers
// that use it straight away pass true.
TKTrainOrdersHelpManager* TKTrainOrdersManager::getTrainOrdersHelpManager(bool create) {
  if (!m_helpManager && create) {
    m_helpManager = engine::RefPtr<TKTrainOrdersHelpManager>::adopt(new TKTrainOrdersHelpManager());
    m_helpManager->setOwner(this);
  }
  return m_helpManager.get();
}

bool TKTrainOrdersManager::makeHelpRequestForOrderId(const std::string& orderId) {
  TKGameState* state = TKGameState::sharedGameState();
  // Returns false here or for an unknown order before anything has changed and before posting is
  // stopped.
  if (state->getGameMode() != kGameModeOwnFarm) return false;
  // Held through the request: the build may reach code that replaces the orders.
  KWRef<TKTrainOrderModel> order = KWRef<TKTrainOrderModel>::retain(getTrainOrderForId(orderId));
  if (!order) return false;
  // Posting stays stopped while the order, the train's help count and the request itself change,
  // so that they belong together. Any return added below has to call resumePosting first.
  state->stopPosting();
  TKDeltaManager* delta = TKDeltaManager::sharedDeltaManager();
  if (m_train) {
    m_train->setHelpUsedOrderCount(m_train->getHelpUsedOrderCount() + 1);
  }
  // Set before the order is recorded and passed to the help manager, so both see it as requested.
  order->setOrderState(kTrainOrderStateHelpRequested);
  delta->addObject(order.get(), kObjectTypeTrainOrder);
  if (m_train) delta->addObject(m_train.get(), kObjectTypeTrain);
  getTrainOrdersHelpManager(true)->askForHelpForOrderModel(order.get());
  state->resumePosting();
  return true;
}

// ---- the replies ----

void TKTrainOrdersManager::cancelAllRequestsCallBack(bool, KWMap*, int kind, tk_kHelpRequestErrorCode) {
  // Success and error code are left unnamed because the outcome plays no part: a refused cancel
  // settles the train just like an accepted one.
  if (kind != kHelpRequestCancelAll) return;
  TKGameState* state = TKGameState::sharedGameState();
  // New orders are made here just for a run found to be over at load, and just on the own farm. A
  // train sent away by shipTrainOrders has another move type and falls through to being settled.
  if (m_moveType == kTrainMoveTypeOverAtLoad && state->getGameMode() == kGameModeOwnFarm) {
    if (TKTrainOrdersManager* shown = state->getTrainOrdersManager())
      scheduleOnce(ENGINE_SCHEDULE_SEL(TKTrainOrdersManager::generateNewOrdersAfterServerCall), shown);
  }
  // Settled also when nothing was scheduled. A second cancel reply then no longer matches the test
  // above and can't start another run.
  m_moveType = kTrainMoveTypeSettled;
}

void TKTrainOrdersManager::updateOrderOnServerCallDone(const std::string& orderId, bool success, KWMap* responseMap,
                                                       int kind, tk_kHelpRequestErrorCode code) {
  // A reply with no map, no "action_data" or one of the wrong type leaves actionData null, and the
  // code below then works without the server's values; the wrong type is logged as well.
  KWObject* rawActionData = responseMap ? responseMap->getValueForKey("action_data") : nullptr;
  KWMap* actionData = asKWMap(rawActionData);
  if (rawActionData && !actionData) KWLog::log("\n LOG: TKTrainOrdersManager:: \"action_data\" of the reply is no map");
  // Held through the reply: the undo reads it anew.
  KWRef<TKTrainOrderModel> order = KWRef<TKTrainOrderModel>::retain(getTrainOrderForId(orderId));
  // A reply to an ask for help changes no order here; a successful one is just counted.
  if (success && kind == kHelpRequestAskForHelp && order) {
    TKAnalyticsManager::sharedTKAnalyticsManager()->logTrainAskHelpOrder("TRAINASKHELP", order->getMetaId(),
                                                                         order->getItemCount());
  }
  // Only the reply to a visitor's fill changes an order; its request says so, with or without
  // the server's "action_data".
  if (kind != kHelpRequestDoHelp || !order) return;
  TKGameState* state = TKGameState::sharedGameState();
  // From here on both outcomes have to reach a resumePosting, which is why the success branch
  // calls it before its own return.
  state->stopPosting();
  const int32_t level = actionData ? actionData->getIntValueForKey("user_level", 0) : 0;
  const int32_t experience =
      actionData ? static_cast<int32_t>(actionData->getLongLongValueForKey("user_xps", 0)) : 0;
  // Both values must be above 0, since 0 is also what an absent field reads as. A level of 12 with
  // experience 0 counts as not given and leaves the user's values alone.
  const bool levelGiven = level > 0 && experience > 0;
  TKTrainOrdersHelpManager* help = getTrainOrdersHelpManager(true);
  // Fetched ahead of the success test, so the fill's record is taken for either outcome; just the
  // refusal reads it. The record is owned here and released when the method ends.
  KWRef<KWMap> fill = KWRef<KWMap>::adopt(help->takeNeighbourFillForOrderIdR(orderId));
  TKUser* user = state->getUser();
  if (success) {
    recordHelpedFill(orderId, order.get(), levelGiven, level, experience);
    state->resumePosting();
    return;
  }

  // A refused fill: what the fill gave and took goes back once, as the fill's own record says.
  if (fill) {
    // This mirrors fillOnNeighbourFarm, which paid out before the server had answered. If 4 units
    // were given for 480 coins and 24 train points, the 4 units return to storage and the 480 and
    // 24 are subtracted. The experience of the fill is not subtracted; the server's level and
    // experience below replace the user's instead.
    TKCentralStorageWrapper::sharedStorageWrapper()->addItem(fill->getStringValueForKey("meta_id", ""),
                                                             fill->getIntValueForKey("count", 0));
    updateCurrency(fill->getIntValueForKey("reward_train_points", 0), kGArithmaticOperationTypeSubtract,
                   kGPremiumItemTypeTrainPoints);
    updateCurrency(fill->getIntValueForKey("reward_coins", 0), kGArithmaticOperationTypeSubtract,
                   kGPremiumItemTypeCoins);
  } else {
    // With no record there are no amounts to go by, so storage and currencies stay as they are.
    // The steps below still run.
    KWLog::log("\n LOG: TKTrainOrdersManager:: no fill of order %s to undo", orderId.c_str());
  }
  // Overwrites rather than adds, as the server sends totals.
  if (levelGiven && user) {
    user->setLevel(level);
    user->setExperience(static_cast<uint32_t>(experience));
  }
  // These two codes alone lead to reading the server's version of the order. The test for
  // actionData is needed because the callee uses it without one.
  if (actionData && (code == kHelpRequestAlreadyProcessed || code == kHelpRequestRefused1015))
    takeServerOrderAfterRefusal(orderId, order.get(), actionData);
  if (TKTrainOrdersManager* shown = state->getTrainOrdersManager())
    scheduleOnce(ENGINE_SCHEDULE_SEL(TKTrainOrdersManager::updateOnHelpCallFailure), shown);
  state->resumePosting();
}

// A visitor's fill the server took: the order is filled with the visitor's help.
void TKTrainOrdersManager::recordHelpedFill(const std::string& orderId, TKTrainOrderModel* order, bool levelGiven,
                                            int32_t level, int32_t experience) {
  TKGameState* state = TKGameState::sharedGameState();
  TKUser* user = state->getUser();
  // The server's level and experience are not applied to the user here. They are kept per order id
  // in m_responseDataAfterHelp, which is made on first use, so replies for several orders don't
  // overwrite each other.
  if (levelGiven) {
    KWRef<KWMap> entry = KWMakeRef<KWMap>();
    entry->setKeyValue("user_level", KWMakeRef<KWInt>(level).get());
    entry->setKeyValue("user_xps", KWMakeRef<KWLongLong>(experience).get());
    if (!m_responseDataAfterHelp) m_responseDataAfterHelp = KWMakeRef<KWMap>();
    m_responseDataAfterHelp->setKeyValue(orderId, entry.get());
  }
  // Runs on a later tick, by which time the order below already has its filled state. Without a
  // train view there is nothing to animate.
  if (m_trainView) scheduleOnce(ENGINE_SCHEDULE_SEL(TKUITrain::playRewardanimationAfterHelpDone), m_trainView.get());
  // The order was looked up by id when the reply came. The state and helper fields that
  // fillOnNeighbourFarm set are therefore written again on whichever object has that id now.
  order->setOrderState(kTrainOrderStateFilledWithHelp);
  if (user) {
    order->setHelperFbUid(user->getFacebookId());
    order->setHelpingUserId(user->getUserId());
    order->setHelpingUserName(user->getUserName());
  }
  // Recorded after the helper fields are filled in, then the train points are posted; a refused
  // fill reaches neither.
  TKDeltaManager::sharedDeltaManager()->addObject(order, kObjectTypeTrainOrder);
  postTrainPointsToServer();
  // The neighbour may no longer be set by the time the reply arrives; the event is then logged
  // with an empty id.
  TKUser* neighbour = state->getNeighborUser();
  TKAnalyticsManager::sharedTKAnalyticsManager()->logTrainHelpOrder(
      "TRAINHELP", order->getMetaId(), order->getItemCount(), neighbour ? neighbour->getUserId() : "");
}

// A refused fill's reply may carry the server's own order: it replaces ours when it is the same
// order of this session; one of another session expires the orders.
void TKTrainOrdersManager::takeServerOrderAfterRefusal(const std::string& orderId, TKTrainOrderModel* order,
                                                       KWMap* actionData) {
  // An absent "helped_info" is normal and passes silently, while one that is no map is logged.
  // Neither changes the order.
  KWObject* rawInfo = actionData->getValueForKey("helped_info");
  KWMap* info = asKWMap(rawInfo);
  if (!info) {
    if (rawInfo) KWLog::log("\n LOG: TKTrainOrdersManager:: \"helped_info\" of the reply is no map");
  } else {
    // -1 stands for a reply that names no session and is accepted like a matching one. With an
    // order of session 14, a reply with 14 or none goes on to be read, and one with 15 expires the
    // requests.
    const int32_t session = info->getIntValueForKey("session_num", -1);
    if (session == -1 || session == order->getTrainSessionNum()) {
      // The server's order replaces ours only when it reads whole and is the same order.
      KWRef<TKTrainOrderModel> read = KWMakeRef<TKTrainOrderModel>();
      // The map is first read into a separate model, so our order stays untouched until the map
      // has passed both tests. The id has to be compared because populateModel would otherwise
      // turn our order into another one.
      if (read->populateModel(info) && read->getOrderId() == orderId)
        order->populateModel(info);
      else
        KWLog::log("\n LOG: TKTrainOrdersManager:: the server's order %s does not read", orderId.c_str());
    } else {
      // False keeps the expiry out of the delta manager: the states change in memory and are not
      // recorded for posting.
      updateOrdersSetExpired(false);
    }
  }
}

// The delayed second half of a refused fill, scheduled by updateOrderOnServerCallDone. It brings
// the station's icon, the player's display and the open pop-up in line with the values that were
// put back.
void TKTrainOrdersManager::updateOnHelpCallFailure(float) {
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance())
    scheduler->unscheduleSelector(ENGINE_SCHEDULE_SEL(TKTrainOrdersManager::updateOnHelpCallFailure), this);
  TKMainController* controller = TKMainController::getMainController();
  HelloWorld* layer = controller ? controller->getMainLayer() : nullptr;
  if (layer) {
    // The child is found by tag, which says nothing of its type, so the cast decides whether it is
    // a station; a null child fails it too.
    if (auto* station = dynamic_cast<TKTrainStation*>(layer->getChildByTag(TKTrainStation::kStationTag)))
      station->displayNotificationIcon(true);
  }
  if (TKControlLayer* hud = controller ? controller->getControlLayer() : nullptr) hud->updatePlayerHud();
  TKPopUpManager* popUps = TKGameState::sharedGameState()->getPopUpManager();
  // Both questions are asked before removal, so a pop-up that can't be removed now stays open.
  if (popUps && popUps->shouldRemovePopUp() && popUps->canRemoveCurrentPopUp()) popUps->removeCurrentPopUp();
}

void TKTrainOrdersManager::updateOrderOnAlreadyFilledFailure(const std::string&) {}

// ---- the wall post ----

void TKTrainOrdersManager::postMessageOnFacebookWall(const std::string& orderId) {
  // The order serves to name the picture by its goods and to stop the post if the id is unknown;
  // its state is not changed here.
  TKTrainOrderModel* order = getTrainOrderForId(orderId);
  if (!order) return;
  KWLocaleManager* locale = KWLocaleManager::sharedInstance();
  VGGameConfig* config = VGGameConfig::sharedInstance();
  // The goods' key is the file name, so a key of "corn" ends the address with "corn.png". This
  // needs a picture for each good that can be ordered.
  const std::string picture = TKGameConstants::sharedGameConstants()->getFacebookIconsUrl() + order->getMetaId() + ".png";
  // Localised texts are filled, never used as formats.
  const std::string footer = KWLocaleManager::formatText(
      locale->getValueForKey("TREE_REVIVE_FACEBOOK_POST_FOOTER"),
      {config->getLocalizedGameName(VGGameLoader::sharedInstance()->getCurrentLanguageCode())});
  const std::string title = locale->getValueForKey("TRAIN_ORDER_HELP_FACEBOOK_POST_TITLE");
  const std::string message = locale->getValueForKey("TRAIN_ORDER_HELP_FACEBOOK_POST_MESSAGE");
  if (config->isTesseraIntegrated()) {
    // Note the order of the texts: message before title here, title before message in the call to
    // the social wrapper below. All are strings, so swapping them would still compile.
    TesseraX::sharedInstance()->postMsgOnFacebookWallWithDelegate(this, footer, message, title, picture, "");
    return;
  }
  // Set before the post, since posting may leave the game and come back to it. The other route
  // does the same in tesseraProcessStarted.
  TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume();
  SLCSocialWrapper::sharedInstance()->postMessageOnWall(this, footer, title, message, picture);
}

// The manager passes itself as the delegate of the wall post, so these callbacks have to exist
// even where a post needs no follow-up.
void TKTrainOrdersManager::SLSocialWrapperSuccess(SLCUser*) {}
void TKTrainOrdersManager::SLSocialWrapperInstalledFriendsSuccess(const std::string&, const std::string&) {}
void TKTrainOrdersManager::socialProcessStarted() { KWLog::log("\n LOG: TKTrainOrdersManager::socialProcessStarted"); }
void TKTrainOrdersManager::socialProcessEnded() { KWLog::log("\n LOG: TKTrainOrdersManager::socialProcessEnded"); }
void TKTrainOrdersManager::onSocialProcessEnded() { KWLog::log("\n LOG: TKTrainOrdersManager::onSocialProcessEnded"); }
void TKTrainOrdersManager::tesseraProcessEnded() { KWLog::log("\n LOG: TKTrainOrdersManager::tesseraProcessEnded"); }
void TKTrainOrdersManager::tesseraProcessStarted() {
  KWLog::log("\n LOG: TKTrainOrdersManager::tesseraProcessStarted");
  TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume();
}
