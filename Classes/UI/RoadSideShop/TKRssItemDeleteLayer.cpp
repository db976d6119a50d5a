// TKRssItemDeleteLayer: reading and filling the editor, the advert controls and their countdown,
// withdrawing, advertising and buying an advert, and the posting bracket it holds while open.
#include "TKRssItemDeleteLayer.h"

#include <string>

#include "Classes/Backend/Models/TKRoadsideShop.h"
#include "Classes/Backend/Models/TKVGRoadsideShopProduct.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/Quests/TKQuestManager.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopLayer.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopManager.h"
#include "Classes/UI/RoadSideShop/TKShopGameStateManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace {

// Runs the editor for one slot of the player's stall. getInstance() reads the layout and stops
// posting, setDelegateWithSlotModel() then supplies the slot and fills the labels, and the buttons
// act on that slot. Withdrawing and advertising change the slot, redraw its row in the shop popup,
// close the editor and resume posting. Buying an advert early only redraws the advert controls, so
// the player still has to press the advertise button. While no free advert is available, a timer
// of one second updates the countdown and swaps the controls when it ends.
constexpr const char* kLayoutFile = "TKRssItemDeleteLayer.ccbi";

TKRoadSideShopManager* shops() { return TKGameState::sharedGameState()->getRoadsideShopMananger(); }

TKPopUpManager* popUps() { return TKGameState::sharedGameState()->getPopUpManager(); }

}  // namespace

// ---- creation ----

TKRssItemDeleteLayer* TKRssItemDeleteLayer::create() { return engine::createAutoreleased<TKRssItemDeleteLayer>(); }

// The popup and both of its menus use the same touch priority; changing one alone would alter
// which of them sees a touch first.
TKRssItemDeleteLayer::TKRssItemDeleteLayer() : TKLayoutPopUp(kTouchPriority) {}

TKRssItemDeleteLayer* TKRssItemDeleteLayer::getInstance() {
  TKRssItemDeleteLayer* editor = KWReadLayoutView<TKRssItemDeleteLayer>(kLayoutFile);
  // Leaves before the hold is taken, so a missing layout does not leave posting stopped.
  if (!editor) return nullptr;
  editor->setTouchEnabled(true);
  if (editor->buttonsMenu_) editor->buttonsMenu_->setHandlerPriority(kTouchPriority);
  // The info menu stays visible but fully transparent: it draws nothing, and its touches come to
  // this editor to show and hide the information box.
  if (BubbleAnimatedMenu* info = editor->infoButtonMenu.get()) {
    info->setHandlerPriority(kTouchPriority);
    info->setTouchDelegate(editor);
    info->setShouldAnimate(false);
    info->setVisible(true);
    info->setOpacity(0);
  }
  TKNodeText::setLocalisedText(editor->titleLabel.get(), "EDIT_SALE");
  TKNodeText::setLocalisedText(editor->advertisBtnLabel_.get(), "CREATE_ADVERTISEMENT");
  if (editor->BackgroundSp_) TKUtil::exactFitResolution(editor->BackgroundSp_.get());
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  // No post may go out between the editor's steps.
  editor->m_postingHold.hold();
  return editor;
}

// Neither the timer nor the info menu may call into an editor that is gone. The scheduler is only
// looked up, so that none is made during shutdown.
TKRssItemDeleteLayer::~TKRssItemDeleteLayer() {
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance()) scheduler->unscheduleAllForTarget(this);
  if (infoButtonMenu) infoButtonMenu->setTouchDelegate(nullptr);
}

// Must follow getInstance(), since an editor without a slot shows no batch and its buttons have
// nothing to act on. The shop is held weakly because it may close first; the slot is held strongly
// because it is still used after the row has changed.
void TKRssItemDeleteLayer::setDelegateWithSlotModel(TKShopSlotModel* slot, TKRoadSideShopLayer* shop) {
  m_slot = KWRef<TKShopSlotModel>::retain(slot);
  m_shop = engine::WeakPtr<TKRoadSideShopLayer>(shop);
  populateUI();
}

void TKRssItemDeleteLayer::removePopUp() {
  // Leaving the parent may drop the last reference, so the editor holds itself until the method
  // returns.
  engine::RefPtr<TKRssItemDeleteLayer> self = engine::RefPtr<TKRssItemDeleteLayer>::retain(this);
  m_postingHold.release();
  removeFromParentAndCleanup(true);
}

// ---- filling ----

void TKRssItemDeleteLayer::populateUI() {
  if (!m_slot) return;
  TKNodeText::setText(itemsCountLabel_.get(), "x" + std::to_string(m_slot->getQuantity()));
  TKNodeText::setText(salePriceLabel_.get(), std::to_string(m_slot->getPrice()));
  if (itemSp_) TKUtil::setSpriteTexture(itemSp_.get(), TKUtil::getThumnailImagePath(m_slot->getMetaId()));
  // The fee is kept in m_deleteCost so that the amount shown is the one trashButtonPressed()
  // checks and charges. Without a stall row the fee is 0.
  TKVGRoadsideShopProduct* row = shops() ? shops()->getStallRow() : nullptr;
  m_deleteCost = row ? row->getSaleDeleteCost() : 0;
  TKNodeText::setText(gemsCostLabel_.get(), std::to_string(m_deleteCost));
  // An advertised batch leaves the advert controls as the layout has them.
  if (m_slot->getStatus() == kShopSlotStatusOnSale) showAdUIControls();
}

// Switches between two sets of controls. With a free advert the tick is shown and the advertise
// button is enabled; without one that button stays visible but disabled, and the price, countdown
// and purchase button appear. It runs on filling, after an early purchase and when the countdown
// ends, so it has to set both sets each time.
void TKRssItemDeleteLayer::showAdUIControls() {
  TKNodeText::setShown(freeAdLabel_.get(), true);
  const bool available = shops() && shops()->getIsFreeAdAvaliable();
  TKNodeText::setText(freeAdLabel_.get(),
                      TKUtil::localisedText(available ? "RSS_SALE_FREE_AD_TIME" : "RSS_SALE_FREE_AD"));
  TKNodeText::setShown(tickBtn_.get(), available);
  TKNodeText::setShown(tickSp_.get(), available);
  TKNodeText::setShown(createAdButton_.get(), true);
  if (createAdButton_) createAdButton_->setEnabled(available);
  TKNodeText::setShown(advertisBtnLabel_.get(), true);
  for (engine::Node* node : {static_cast<engine::Node*>(gemsAdCostLabel_.get()), static_cast<engine::Node*>(adCurrancySp_.get()),
                             static_cast<engine::Node*>(adPriceStripSp_.get()), static_cast<engine::Node*>(adTimerLabel_.get()),
                             static_cast<engine::Node*>(purchaseFreeAdButton_.get())})
    TKNodeText::setShown(node, !available);
  if (available) return;
  // This label is more than display: adPurchaseButtonPressed() reads the price back from its text.
  TKNodeText::setText(gemsAdCostLabel_.get(), std::to_string(shops() ? shops()->getBuyAdCost() : 0));
  // The first update is made by hand, as the scheduled one comes only after a second and the
  // countdown would show the layout's text until then.
  updateEventTimer(0);
  schedule(ENGINE_SCHEDULE_SEL(TKRssItemDeleteLayer::updateEventTimer), 1.0f);
}

void TKRssItemDeleteLayer::updateEventTimer(float) {
  TKRoadSideShopManager* manager = shops();
  // A false result means the countdown is still running, and the timer goes on. The manager gets
  // the price label as well as the timer label.
  if (!manager || !manager->showFreeAdvertCountdown(adTimerLabel_.get(), gemsAdCostLabel_.get())) return;
  // Unscheduled before the redraw, because showAdUIControls() schedules the timer again if the
  // advert is still not available.
  unschedule(ENGINE_SCHEDULE_SEL(TKRssItemDeleteLayer::updateEventTimer));
  showAdUIControls();
}

// ---- selectors ----

void TKRssItemDeleteLayer::closeButtonPressed(engine::Ref*) {
  // Removing the popup may release the editor, and the hold is still to be released after it.
  engine::RefPtr<TKRssItemDeleteLayer> self = engine::RefPtr<TKRssItemDeleteLayer>::retain(this);
  SoundManager::sharedSoundManager()->playCancelEffect();
  if (TKPopUpManager* popups = popUps()) popups->removeCurrentPopUp();
  m_postingHold.release();
}

void TKRssItemDeleteLayer::redrawShopRow() {
  // The slot's position is the row to redraw; without a slot it is row 0. Nothing happens when the
  // shop popup is already gone.
  if (TKRoadSideShopLayer* shop = m_shop.get()) shop->reloadTableView(m_slot ? m_slot->getPostion() : 0);
}

// Withdraws the sale for the gem fee. The slot is emptied, the fee taken and the delete request
// sent while posting is held, so a regular post can not carry only some of these steps. The hold
// is released at the end whether or not the fee could be paid.
void TKRssItemDeleteLayer::trashButtonPressed(engine::Ref*) {
  engine::RefPtr<TKRssItemDeleteLayer> self = engine::RefPtr<TKRssItemDeleteLayer>::retain(this);
  SoundManager::sharedSoundManager()->playSpeedUpEffect();
  TKMainController* controller = TKMainController::getMainController();
  KWRef<TKResourceChecker> checker = KWRef<TKResourceChecker>::adopt(
      new TKResourceChecker(controller ? controller->getSelectedObject() : nullptr));
  if (m_slot && checker->canPurchaseItemWithPrice(m_deleteCost, kGPremiumItemTypeGems, true, false)) {
    // A reference of its own keeps the slot alive through the request and the closing of the
    // popup.
    KWRef<TKShopSlotModel> slot = m_slot;
    // The goods of a withdrawn sale are lost and its coins are not paid.
    shops()->changeSlotStatusAtIndex(slot->getPostion(), kShopSlotStatusEmpty);
    TKAnalyticsManager::sharedTKAnalyticsManager()->logSaleDeletedOrSpeedUp(
        "ROADSIDEDELETE", slot->getMetaId(), slot->getQuantity(), static_cast<int32_t>(slot->getPrice()), m_deleteCost);
    TKMainController::updateAndLogCurrency(m_deleteCost, kGArithmaticOperationTypeSubtract, kGPremiumItemTypeGems,
                                           "RSSSALEDELETE");
    // The gem balance has just changed, so the display is brought up to date before the editor
    // closes.
    if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->updatePlayerHud();
    redrawShopRow();
    if (TKShopGameStateManager* requests = TKGameState::sharedGameState()->getShopStateManager())
      requests->postShopDataForDelete(slot.get());
    if (TKPopUpManager* popups = popUps()) popups->removeCurrentPopUp();
  }
  // Refused for short gems, the editor stays open with posting resumed.
  m_postingHold.release();
}

// Turns the advert on or off by the slot's present status: an on-sale slot becomes advertised and
// an advertised one goes back to on sale. Without a slot it just closes the editor.
void TKRssItemDeleteLayer::putOnAdButtonPressed(engine::Ref*) {
  engine::RefPtr<TKRssItemDeleteLayer> self = engine::RefPtr<TKRssItemDeleteLayer>::retain(this);
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  if (m_slot) {
    m_advertChoice = m_slot->getStatus() == kShopSlotStatusAdvertised ? kShopSlotStatusOnSale : kShopSlotStatusAdvertised;
    m_slot->setStatus(m_advertChoice);
    if (TKQuestManager* quests = TKGameState::sharedGameState()->getQuestManager())
      quests->performQuestAction(kQuestActionAdvertiseSale, TKQuestManager::kNoItemKey, 1);
    // Files the changed slot among the pending changes; the status set above reaches the server
    // with a later post, which can start once the hold is released.
    TKDeltaManager::sharedDeltaManager()->addObject(m_slot.get(), kObjectTypeShopSlot);
    redrawShopRow();
    // The use is stamped with the server's time and not the device's clock, so the wait for the
    // next free advert does not start from a clock the player can set.
    if (TKUserState* stats = TKGameState::sharedGameState()->getUserStats())
      stats->setLastFreeAdUseTime(static_cast<uint32_t>(VGGameLoader::sharedInstance()->getServerTime()));
  }
  if (TKPopUpManager* popups = popUps()) popups->removeCurrentPopUp();
  m_postingHold.release();
}

// Charges the price the player sees: a label reading 12 costs 12. A negative result from
// parsePrice() stands for text that is no number, and nothing is charged then.
void TKRssItemDeleteLayer::adPurchaseButtonPressed(engine::Ref*) {
  SoundManager::sharedSoundManager()->playSpeedUpEffect();
  const int price = TKRoadSideShopManager::parsePrice(gemsAdCostLabel_ ? gemsAdCostLabel_->getString() : std::string());
  if (price < 0 || !m_slot) {
    KWLog::log("\n LOG: TKRssItemDeleteLayer: the advert price is not a number");
    return;
  }
  TKMainController* controller = TKMainController::getMainController();
  KWRef<TKResourceChecker> checker = KWRef<TKResourceChecker>::adopt(
      new TKResourceChecker(controller ? controller->getSelectedObject() : nullptr));
  // A payment that does not go through leaves the editor, its timer and its controls as they are.
  if (!TKRoadSideShopManager::payForAdvert(price, checker.get(), "RSSPURCHASE_AD")) return;
  TKAnalyticsManager::sharedTKAnalyticsManager()->logSaleDeletedOrSpeedUp(
      "ROADSIDEADSPEEDUPUSE2", m_slot->getMetaId(), m_slot->getQuantity(), static_cast<int32_t>(m_slot->getPrice()),
      price);
  // The choice goes back to advertised to match the tick, so the first tap on the tick button
  // clears it.
  m_advertChoice = kShopSlotStatusAdvertised;
  // The editor stays open, posting still stopped, for the player to advertise.
  showAdUIControls();
}

// Keeps the choice, the tick and the advertise button in step. Starting from advertised, one tap
// sets on sale, hides the tick and disables the button; the next tap brings all three back.
void TKRssItemDeleteLayer::toggleBtnImage(engine::Ref*) {
  const bool wasAdvertised = m_advertChoice == kShopSlotStatusAdvertised;
  m_advertChoice = wasAdvertised ? kShopSlotStatusOnSale : kShopSlotStatusAdvertised;
  if (createAdButton_) createAdButton_->setEnabled(!wasAdvertised);
  TKNodeText::setShown(tickSp_.get(), !wasAdvertised);
}

// ---- touches ----

void TKRssItemDeleteLayer::menuTouchBegan(engine::Touch*, engine::Event*, engine::MenuItem*) {
  // The box stays up only while the finger is down; menuTouchEnded() takes it away.
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer())
    if (m_slot) hud->showInformationBox(m_slot->getMetaId(), kInformationViewDescription);
}

void TKRssItemDeleteLayer::menuTouchEnded(engine::Touch*, engine::Event*, engine::MenuItem*) {
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->hideInformationBox(true);
}

// ---- layout ----

engine::SEL_MenuHandler TKRssItemDeleteLayer::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                            const char* selectorName) {
  // Selectors meant for another target are left to be resolved elsewhere.
  if (target != this) return nullptr;
  // The names, with their closing colon, must match the layout document letter for letter, or the
  // button finds no handler. The table is static and built once for all editors.
  static const KWMenuSelector kSelectors[] = {
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKRssItemDeleteLayer::closeButtonPressed)},
      {"trashButtonPressed:", ENGINE_MENU_SEL(TKRssItemDeleteLayer::trashButtonPressed)},
      {"putOnAdButtonPressed:", ENGINE_MENU_SEL(TKRssItemDeleteLayer::putOnAdButtonPressed)},
      {"adPurchaseButtonPressed:", ENGINE_MENU_SEL(TKRssItemDeleteLayer::adPurchaseButtonPressed)},
      {"toggleBtnImage:", ENGINE_MENU_SEL(TKRssItemDeleteLayer::toggleBtnImage)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
