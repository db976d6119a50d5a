// TKShopGameStateHandler: the bodies, posts, resend, reverts and dialogs of one stall purchase or
// sale cancel.
#include "TKShopGameStateHandler.h"

#include <algorithm>

#include "Classes/Backend/Models/TKObject.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Social/TKNeighborVisitManager.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/Backend/Models/TKRoadsideShop.h"
#include "Classes/Backend/Models/TKVGRoadsideShopProduct.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/NewsPaper/TKMailBoxManager.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopManager.h"
#include "Classes/UI/RoadSideShop/TKShopHandlerDelegate.h"
#include "KitewingSuite/DialogUI/KWDialogView.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/String.h"
#include "virtual_goods/network/VGRequestHandler.h"

namespace {

// Sends one purchase or sale cancel with the player's pending changes and deals with the answer.
// Either entry method takes the changes from TKDeltaManager into m_body, adds the social data and
// passes them to post(). The first failure resends the same body, a sold answer gives the coins or
// gems back, and a further failure brings up a dialog whose button restarts the game. m_body,
// m_slot and m_requestKind must therefore outlast the request: the restart takes the purchase back
// and files the changes again. Dialogs and display updates run on the next frame, and isDone()
// tells when none is left.
std::string ownUserId() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  return user ? user->getUserId() : std::string();
}

engine::String* localised(const char* key) {
  return engine::String::create(KWLocaleManager::sharedInstance()->getValueForKey(key));
}

void setText(KWMap* map, const char* key, const std::string& text) {
  map->setKeyValue(key, KWMakeRef<KWString>(text).get());
}

// Purchase and cancel have a sold code each; both mean the slot is gone, so they lead to the same
// revert path and dialog text.
bool isSoldAnswer(unsigned int code) {
  return code == TKShopGameStateHandler::kStatusCancelSold || code == TKShopGameStateHandler::kStatusPurchaseSold;
}

// The texts of the error dialog: a sold slot, else a lost connection.
struct ErrorTexts {
  const char* title;
  const char* message;
  const char* button;
};
constexpr ErrorTexts kConnectionLostTexts{"NETWORK_CONNECTION_LOST", "NETWORK_MESSAGE_CONNECTION_LOST",
                                          "NETWORK_ACTION_RETRY"};
constexpr ErrorTexts kItemSoldTexts{"NETWORK_INFORMATION", "RSSHOP_ITEM_SOLD", "NETWORK_ACTION_OK"};

// The neighbour visit's loading scene while away from the own farm, else the main scene; when
// neither exists, the scene that runs.
engine::Scene* dialogScene(bool preferLoadingScene) {
  TKGameState* state = TKGameState::sharedGameState();
  engine::Scene* scene = nullptr;
  // The loading scene may be missing even when it is preferred, and then the main scene is tried
  // next.
  if (preferLoadingScene) scene = state->getNeighborManager()->getLoadingScene();
  if (!scene) {
    TKMainController* controller = TKMainController::getMainController();
    scene = controller ? controller->getMainScene() : nullptr;
  }
  if (!scene) scene = engine::Director::getInstance()->getRunningScene();
  return scene;
}

}  // namespace

TKShopGameStateHandler::TKShopGameStateHandler() = default;

TKShopGameStateHandler::~TKShopGameStateHandler() {
  // Calls put off to the next frame are cancelled and both requests invalidated, so neither a
  // timer nor a late answer reaches a destroyed handler.
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance()) scheduler->unscheduleAllForTarget(this);
  dropRequest(m_purchaseRequest);
  dropRequest(m_cancelRequest);
  // A dialog still up must not call back into a handler that is gone.
  if (m_dialog && m_dialog->delegate == this) m_dialog->delegate = nullptr;
}

void TKShopGameStateHandler::dropRequest(KWRef<VGRequestHandler>& request) {
  // Invalidated before the reference is let go, because another holder, such as post() or an
  // answer in progress, can keep the request alive beyond this point.
  if (request) request->invalidate();
  request = KWRef<VGRequestHandler>();
}

// ---- bodies and posts ----

void TKShopGameStateHandler::putSocialData(TKShopSlotModel* slot, bool purchase) {
  TKGameState* state = TKGameState::sharedGameState();
  TKRoadSideShopManager* shops = state->getRoadsideShopMananger();
  TKRoadsideShop* stall = shops ? shops->getRoadSideShopModel() : nullptr;
  // Names the slot, the stall and the player, and for a purchase also the seller, who is the
  // neighbour being visited. Anything missing is sent as empty text, so the keys are there in any
  // case.
  KWRef<KWMap> social = KWMakeRef<KWMap>();
  setText(social.get(), "cid", slot ? slot->getClientId() : std::string());
  setText(social.get(), "shop_id", stall ? stall->getClientId() : std::string());
  if (purchase) {
    TKUser* seller = state->getNeighborUser();
    setText(social.get(), "seller_id", seller ? seller->getUserId() : std::string());
  }
  setText(social.get(), "user_id", ownUserId());
  m_body->setKeyValue("social_data", social.get());
}

// Starts a purchase. The failure count goes back to 0, so that each purchase has its own resend.
// The delegate is kept as a plain pointer and must stay valid until the answer has come.
void TKShopGameStateHandler::postSocialGameState(TKShopSlotModel* slot, TKShopHandlerDelegate* delegate) {
  m_delegate = delegate;
  m_failureCount = 0;
  m_requestKind = kRequestPurchase;
  TKDeltaManager* delta = TKDeltaManager::sharedDeltaManager();
  // Taken before the reset below, which would leave nothing to send. From here on m_body is what
  // the handler has of these changes, until they are accepted or filed back.
  m_body = KWRef<KWMap>::adopt(delta->getGameStateDeltaR());
  // The pending changes travel with this request, not with the next periodic post.
  delta->resetDelta();
  putSocialData(slot, true);
  postData(slot, false);
}

// Starts a sale cancel and returns whether a request was sent. If the new sale is still among the
// pending changes, say with cid "a1" under "shop_items", its entry is removed and the result is
// false; the delegate then gets no answer. Otherwise the changes are sent with the cancel and the
// result is true.
bool TKShopGameStateHandler::postSocialGameStateForDeletSale(TKShopSlotModel* slot, TKShopHandlerDelegate* delegate) {
  m_delegate = delegate;
  m_failureCount = 0;
  m_requestKind = kRequestCancel;
  TKDeltaManager* delta = TKDeltaManager::sharedDeltaManager();
  m_body = KWRef<KWMap>::adopt(delta->getGameStateDeltaR());
  const std::string clientId = slot ? slot->getClientId() : std::string();
  KWMap* put = asKWMap(m_body->getValueForKey("put_data"));
  KWArray* added = put ? asKWArray(put->getValueForKey("shop_items")) : nullptr;
  // Missing "put_data" or "shop_items" leaves the list null, and the loop is skipped as if the
  // sale had been posted.
  for (int i = 0; added && i < added->count(); ++i) {
    KWMap* entry = asKWMap(added->getValueAtIndex(i));
    if (!entry || entry->getStringValueForKey("cid", "") != clientId) continue;
    // The sale never reached the server: it is enough to forget it here.
    delta->deleteArrayObjectFromPutData("shop_items", clientId);
    // The body is given up without a reset of the pending changes, so the others stay in line for
    // a later post.
    m_body = KWRef<KWMap>();
    return false;
  }
  delta->resetDelta();
  putSocialData(slot, false);
  postDataForDeleteSale(slot, false);
  return true;
}

// Used for the first send and for the resend; alreadyHeld tells the two apart so that the resend
// keeps its slot.
void TKShopGameStateHandler::postData(TKShopSlotModel* slot, bool alreadyHeld) { post(slot, alreadyHeld, kRequestPurchase); }

void TKShopGameStateHandler::postDataForDeleteSale(TKShopSlotModel* slot, bool alreadyHeld) {
  post(slot, alreadyHeld, kRequestCancel);
}

void TKShopGameStateHandler::post(TKShopSlotModel* slot, bool alreadyHeld, RequestKind kind) {
  KWRef<VGRequestHandler>& request = kind == kRequestPurchase ? m_purchaseRequest : m_cancelRequest;
  dropRequest(request);
  if (!m_body) return;
  const std::string userId = ownUserId();
  setText(m_body.get(), "user_id", userId);
  const std::string path = TKUtil::userPath(userId, kind == kRequestPurchase ? "/shop/purchase" : "/shop/cancel");
  setCurrentSlotModel(slot, alreadyHeld);
  m_requestKind = kind;
  request = KWRef<VGRequestHandler>::adopt(new VGRequestHandler(this, path, kRequestTag, kKWRequestMethodPost, false));
  // The request may answer before start returns; hold it and this handler until then.
  engine::RefPtr<TKShopGameStateHandler> self = engine::RefPtr<TKShopGameStateHandler>::retain(this);
  KWRef<VGRequestHandler> keep = request;
  keep->start(m_body.get());
}

void TKShopGameStateHandler::setCurrentSlotModel(TKShopSlotModel* slot, bool alreadyHeld) {
  // A resend keeps the slot it already holds.
  if (alreadyHeld && m_slot.get() == slot) return;
  m_slot = KWRef<TKShopSlotModel>::retain(slot);
}

// ---- answers ----

void TKShopGameStateHandler::vgRequestSucess(VGRequestHandler* request) {
  // The delegate may let go of this handler or of the request during its call, so both are held to
  // the end of the method.
  engine::RefPtr<TKShopGameStateHandler> self = engine::RefPtr<TKShopGameStateHandler>::retain(this);
  KWRef<VGRequestHandler> keep = KWRef<VGRequestHandler>::retain(request);
  m_failureCount = 0;
  // Runs before the delegate is told, so the newspaper is already up to date when the delegate
  // reacts.
  processShopItemPurchase();
  KWRef<TKShopSlotModel> slot = m_slot;
  if (TKShopHandlerDelegate* delegate = m_delegate) {
    // The held request tells which kind was answered, and so which of the two delegate methods is
    // called.
    if (m_cancelRequest) {
      delegate->tkShopRequestSucessForDeleteSale(this, slot.get());
    } else {
      delegate->tkShopRequestSucess(this, slot.get());
    }
  }
  m_slot = KWRef<TKShopSlotModel>();
}

// Sorts the failure by code before counting attempts: a login elsewhere and a sold slot are final
// and are not resent. Any other code is resent once, and the next failure shows the dialog.
void TKShopGameStateHandler::vgRequestFailed(VGRequestHandler* request, unsigned int code) {
  engine::RefPtr<TKShopGameStateHandler> self = engine::RefPtr<TKShopGameStateHandler>::retain(this);
  // A resend drops the member's reference to this failed request, which is still running this
  // callback.
  KWRef<VGRequestHandler> keep = KWRef<VGRequestHandler>::retain(request);
  ++m_failureCount;
  m_lastStatusCode = code;
  KWLog::log("\n LOG: error status code = %d ", static_cast<int>(code));
  if (code == kStatusMultiLogin) {
    // Shown on the next frame, outside the request's callback.
    sendSelectorCall(ENGINE_SCHEDULE_SEL(TKShopGameStateHandler::showMultiLoginDialog));
    return;
  }
  if (isSoldAnswer(code)) {
    KWLog::log("\n LOG: Already purchase case = %d ", static_cast<int>(code));
    // The delegate hears of the failure while the slot and the request are still in place, before
    // the revert and the drop.
    if (m_delegate) m_delegate->tkShopRequestFailure(this);
    if (m_cancelRequest) {
      // Only the payment for the kind at hand is given back: gems for a cancel, coins for a
      // purchase, along with taking back the goods.
      revertDeleteOperationForSale();
      dropRequest(m_cancelRequest);
    } else if (m_purchaseRequest) {
      revertPurchaseOperation();
      dropRequest(m_purchaseRequest);
    }
    // On the player's own farm a sold answer is settled without a dialog.
    if (TKGameState::sharedGameState()->getGameMode() != kGameModeOwnFarm)
      sendSelectorCall(ENGINE_SCHEDULE_SEL(TKShopGameStateHandler::showErrorDialog));
    m_slot = KWRef<TKShopSlotModel>();
    return;
  }
  // The count was raised above, so it is 1 on the first failure and the same body goes out again;
  // at 2 the method goes on to the dialog.
  if (m_failureCount == 1) {
    if (m_cancelRequest) {
      postDataForDeleteSale(m_slot.get(), true);
    } else if (m_purchaseRequest) {
      postData(m_slot.get(), true);
    }
    return;
  }
  // The slot stays held: the restart that the dialog offers takes the purchase back first.
  sendSelectorCall(ENGINE_SCHEDULE_SEL(TKShopGameStateHandler::showErrorDialog));
}

// ---- reverts ----

void TKShopGameStateHandler::revertPurchaseOperation() {
  // Needs the slot, which is why a plain failure keeps it. Once the slot is cleared a second call
  // does nothing, so the coins are not paid back twice.
  if (!m_slot) return;
  const std::string key = m_slot->getMetaId();
  const int32_t quantity = m_slot->getQuantity();
  TKMainController::updateAndLogCurrency(static_cast<int32_t>(m_slot->getPrice()), kGArithmaticOperationTypeAdd,
                                         kGPremiumItemTypeCoins, "REVERTPURCHASEOPERATION");
  if (TKCentralStorageWrapper* storage = TKCentralStorageWrapper::sharedStorageWrapper()) {
    // Goods used since the purchase can not be taken back; those still held are.
    const int32_t held = std::max<int32_t>(0, storage->getCountForKey(key));
    const int32_t taken = std::min(held, quantity);
    if (taken < quantity)
      KWLog::log("\n LOG: TKShopGameStateHandler:: %d of %d %s no longer held", static_cast<int>(quantity - taken),
                 static_cast<int>(quantity), key.c_str());
    // With nothing left to take, the storage is not touched.
    if (taken > 0) storage->consumeItemForKey(key, taken, engine::Point(0, 0));
  }
  sendSelectorCall(ENGINE_SCHEDULE_SEL(TKShopGameStateHandler::updatePlayerHud));
}

// Returns the gem fee, read again from the stall's row and not remembered from the payment.
// Without a stall or row the amount is 0.
void TKShopGameStateHandler::revertDeleteOperationForSale() {
  TKRoadSideShopManager* shops = TKGameState::sharedGameState()->getRoadsideShopMananger();
  TKRoadsideShop* stall = shops ? shops->getRoadSideShopModel() : nullptr;
  TKVGRoadsideShopProduct* row = stall ? stall->getMetaModel() : nullptr;
  const int32_t cost = row ? row->getSaleDeleteCost() : 0;
  TKMainController::updateAndLogCurrency(cost, kGArithmaticOperationTypeAdd, kGPremiumItemTypeGems, "SHOPSALEDELETE");
  sendSelectorCall(ENGINE_SCHEDULE_SEL(TKShopGameStateHandler::updatePlayerHud));
}

void TKShopGameStateHandler::processShopItemPurchase() {
  TKGameState* state = TKGameState::sharedGameState();
  // Only a purchase made on a visit concerns the newspaper; a cancel ends here.
  if (state->getGameMode() != kGameModeVisitingNeighbour || m_requestKind != kRequestPurchase || !m_body) return;
  KWMap* social = asKWMap(m_body->getValueForKey("social_data"));
  const std::string clientId = social ? social->getStringValueForKey("cid", "") : std::string();
  if (clientId.empty()) return;
  TKRoadSideShopManager* shops = state->getRoadsideShopMananger();
  if (!shops) return;
  // The first pass finds the bought slot by its client id to learn which good it held; the second
  // needs that good to count the adverts left for it.
  std::string key;
  bool found = false;
  for (int i = 0; i < shops->getAvaliableSlotsCount() && !found; ++i) {
    TKShopSlotModel* slot = shops->getSlotAtIndex(i);
    if (slot && slot->getClientId() == clientId) {
      key = slot->getMetaId();
      found = true;
    }
  }
  if (!found) return;
  // Counts the seller's slots that still advertise this good. The bought slot counts too while its
  // status is advertised, so that status has to change before this runs.
  int advertised = 0;
  for (int i = 0; i < shops->getAvaliableSlotsCount(); ++i) {
    TKShopSlotModel* slot = shops->getSlotAtIndex(i);
    if (slot && slot->getStatus() == kShopSlotStatusAdvertised && slot->getMetaId() == key) ++advertised;
  }
  TKUser* seller = state->getNeighborUser();
  TKMailBoxManager* newspaper = state->getNewsPaperManager();
  // The newspaper entry goes by seller and good, not by slot. With two adverts for the same good
  // and one bought, the count is 1 and the entry stays; it is marked sold when the count reaches
  // 0.
  if (advertised == 0 && seller && newspaper) newspaper->markItemAsSold(seller->getUserId(), key);
}

// ---- next-frame calls ----

void TKShopGameStateHandler::sendSelectorCall(engine::SEL_SCHEDULE selector) {
  // With interval, repeat and delay all 0, the selector runs once on the next frame.
  engine::Director::getInstance()->getScheduler()->scheduleSelector(selector, this, 0, 0, 0, false);
}

// True when no dialog is held and none of the three delayed calls is waiting. Destroying the
// handler cancels those calls, so it has to live until then. A request under way is not looked at,
// and a new delayed call must be added to this list.
bool TKShopGameStateHandler::isDone() const {
  if (m_dialog) return false;
  engine::Scheduler* scheduler = engine::Scheduler::existingInstance();
  if (!scheduler) return true;
  auto* self = const_cast<TKShopGameStateHandler*>(this);
  return !scheduler->isScheduled(ENGINE_SCHEDULE_SEL(TKShopGameStateHandler::showErrorDialog), self) &&
         !scheduler->isScheduled(ENGINE_SCHEDULE_SEL(TKShopGameStateHandler::showMultiLoginDialog), self) &&
         !scheduler->isScheduled(ENGINE_SCHEDULE_SEL(TKShopGameStateHandler::updatePlayerHud), self);
}

void TKShopGameStateHandler::updatePlayerHud(float) {
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->updatePlayerHud();
}

// ---- dialogs ----

void TKShopGameStateHandler::showMultiLoginDialog(float) {
  // Open popups are closed first, so the dialog does not come up among them.
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->removeAllPopups();
  showDialog(kDialogMultiLogin, TKGameState::sharedGameState()->getGameMode() != kGameModeOwnFarm,
             "NETWORK_CONNECTION_LOST", "NETWORK_MESSAGE_MULTI_LOGIN", "NETWORK_ACTION_EXIT");
}

void TKShopGameStateHandler::showErrorDialog(float) {
  // The text follows the last status code at the time the dialog is shown, so m_lastStatusCode
  // must stay as it is between the failure and the next frame.
  const ErrorTexts& texts = isSoldAnswer(m_lastStatusCode) ? kItemSoldTexts : kConnectionLostTexts;
  showDialog(kDialogError, true, texts.title, texts.message, texts.button);
}

void TKShopGameStateHandler::showDialog(int tag, bool preferLoadingScene, const char* title, const char* message,
                                        const char* button) {
  // One dialog view is kept and used again until a button is pressed.
  if (!m_dialog) m_dialog = engine::RefPtr<KWDialogView>::retain(KWDialogView::getInstance());
  if (!m_dialog) {
    KWLog::log("\n LOG: TKShopGameStateHandler:: no dialog view to show");
    return;
  }
  m_dialog->delegate = this;
  m_dialog->setTag(tag);
  // A dialog that is already up keeps its place and texts; only its delegate and tag have been
  // renewed.
  if (m_dialog->getParent()) return;
  engine::Scene* scene = dialogScene(preferLoadingScene);
  if (!scene) return;
  scene->addChild(m_dialog.get(), kZOrderIndicator);
  m_dialog->setTitle(localised(title), localised(message), localised(button), nullptr);
  m_dialog->showDialog();
  if (TKMainController* controller = TKMainController::getMainController()) controller->hideAttributeWindow();
}

// Takes the dialog down first and then acts on the last status code. Another login quits the game,
// a sold slot needs nothing more, and a lost connection restarts the game with the changes kept.
void TKShopGameStateHandler::clickButtonAtIndex(int index, KWDialogView* dialog) {
  engine::RefPtr<TKShopGameStateHandler> self = engine::RefPtr<TKShopGameStateHandler>::retain(this);
  engine::RefPtr<KWDialogView> shown = m_dialog;
  // Cleared before anything else, so isDone() no longer sees a dialog; the local reference keeps
  // the view alive through its removal and the tag check below.
  m_dialog.reset();
  if (shown) {
    shown->delegate = nullptr;
    // Off whichever scene it was added to.
    shown->removeFromParentAndCleanup(true);
  }
  if (!dialog || dialog->getTag() == -1 || index != 0) return;
  if (m_lastStatusCode == kStatusMultiLogin) {
    KWUtil::quitGame();
    return;
  }
  // The revert was already done when the answer came, so this button only closes the dialog.
  if (isSoldAnswer(m_lastStatusCode)) return;
  m_failureCount = 0;
  // Must come before the restart, which drops the pending changes.
  keepChangesForRestart();
  TKGameRestartManager::getSharedInstance()->restartGame();
}

void TKShopGameStateHandler::keepChangesForRestart() {
  TKDeltaManager* delta = TKDeltaManager::sharedDeltaManager();
  // The purchase never reached the server: its coins and goods go back first, so the changes
  // filed back below keep the balance and storage from before it.
  if (m_requestKind == kRequestPurchase) revertPurchaseOperation();
  if (m_body) {
    // The social data belongs to this one request and is taken out, so that only the ordinary
    // changes go back among the pending ones.
    m_body->deleteValueForKey("social_data");
    delta->restoreUnsentBody(m_body.get());
  }
  // The reload drops the pending changes; the local file keeps them for the next start's post.
  TKGameState::sharedGameState()->saveGameState(0.0f);
  // Cleared only now, since the revert above needs the slot and the refiling needs the body. With
  // both gone, a late call can neither refund nor file the changes a second time.
  m_body = KWRef<KWMap>();
  m_slot = KWRef<TKShopSlotModel>();
  dropRequest(m_purchaseRequest);
  dropRequest(m_cancelRequest);
}
