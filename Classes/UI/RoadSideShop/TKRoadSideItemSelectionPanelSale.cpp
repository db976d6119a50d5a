// TKRoadSideItemSelectionPanel: the sale of the chosen good: count and price within their bounds,
// the steppers held down, the advert choice and its gem price, and confirming into the slot.
#include <algorithm>
#include <string>

#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/Goods/TKVGStorageOperationProduct.h"
#include "Classes/Backend/Models/TKRoadsideShop.h"
#include "Classes/Backend/Models/TKVGRoadsideShopProduct.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/Storage/TKStorageItemModel.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/Quests/TKQuestManager.h"
#include "Classes/UI/RoadSideShop/TKRoadSideItemSelectionPanel.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopManager.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace {

// Holds the sale state of one chosen good from the moment it is picked until its slot is filled.
// renderSalePanelForStorageItem() loads the stock and the price limits, then the held steppers
// change count and price, and each step passes through checkPriceBounds(), which clamps the price
// and redraws the labels. The advert buttons and the countdown write the same m_saleStatus that
// confirmSale() later stores in the slot. confirmSale() takes the goods before it records
// anything, so its inner order must stay.
TKUserState* playerStats() { return TKGameState::sharedGameState()->getUserStats(); }

}  // namespace

// ---- the sale controls ----

void TKRoadSideItemSelectionPanel::showAdvertPriceGroup(bool shown) {
  TKNodeText::setShown(freeAdGemSp.get(), shown);
  TKNodeText::setShown(freeAdPriceLabel.get(), shown);
  TKNodeText::setShown(adPurchaseStripButton.get(), shown);
}

// Switching on enables the controls and ticks the advert when a free one is available. Switching
// off also forgets the good, and with an empty m_chosenKey confirmSalePressed() stops early.
void TKRoadSideItemSelectionPanel::enableSalePanelControls(bool on) {
  TKNodeText::setShown(itemImageIcon.get(), on);
  for (engine::MenuItem* item :
       {confirmSaleButton.get(), static_cast<engine::MenuItem*>(increaseCountButton.get()),
        static_cast<engine::MenuItem*>(decreaseCountButton.get()), static_cast<engine::MenuItem*>(increasePriceButton.get()),
        static_cast<engine::MenuItem*>(decreasePriceButton.get()), static_cast<engine::MenuItem*>(putOnAdButton.get()),
        static_cast<engine::MenuItem*>(adPurchaseButton.get())})
    TKNodeText::setEnabled(item, on);
  showAdvertPriceGroup(on && adPurchaseButton && adPurchaseButton->isVisible());
  if (on) {
    if (shops() && shops()->getIsFreeAdAvaliable()) {
      m_saleStatus = kShopSlotStatusAdvertised;
      TKNodeText::setShown(tickSp_.get(), true);
    }
    return;
  }
  TKNodeText::setShown(tickSp_.get(), false);
  m_availableCount = m_maxUnitPrice = m_minUnitPrice = m_defaultUnitPrice = 0;
  m_saleCount = m_salePrice = m_countFactor = 0;
  m_chosenKey.clear();
  refreshSaleLabels();
}

// Loads a good into the panel. All steppers are enabled first and then switched off where a bound
// is already reached, so the order of the steps matters.
void TKRoadSideItemSelectionPanel::renderSalePanelForStorageItem(TKStorageItemModel* item) {
  enableSalePanelControls(true);
  const std::string key = item->getMetaId();
  m_availableCount = TKCentralStorageWrapper::sharedStorageWrapper()->getCountForKey(key);
  if (auto* row = dynamic_cast<TKVGStorageOperationProduct*>(VGObject::getObjectForKey(key))) {
    m_maxUnitPrice = row->getMaxSellPrice();
    m_minUnitPrice = row->getMinSellPrice();
    m_defaultUnitPrice = row->getDefaultSellPrice();
    m_countFactor = row->getSellPriceCountFactor();
  }
  if (m_availableCount > 1) {
    // Half of the stock is proposed, at most kMaxSaleCount: 7 in stock give 3, 2 give 1, and 30
    // give 10 rather than 15.
    m_saleCount = std::min(m_availableCount / 2, kMaxSaleCount);
  } else {
    m_availableCount = 1;
    m_saleCount = 1;
  }
  if (itemImageIcon) TKUtil::setSpriteTexture(itemImageIcon.get(), TKUtil::getThumnailImagePath(key));
  if (countAtTop()) TKNodeText::setEnabled(increaseCountButton.get(), false);
  if (m_saleCount <= 1) {
    m_saleCount = 1;
    TKNodeText::setEnabled(decreaseCountButton.get(), false);
  }
  // The opening price is the default for each unit: 3 units at a default of 5 start at 15, before
  // checkPriceBounds() clamps it.
  m_salePrice = m_saleCount * m_defaultUnitPrice;
  checkPriceBounds();
}

// The bound is the unit maximum for each unit plus m_countFactor for each unit after the first: 3
// units with a maximum of 10 and a factor of 2 allow 30 + 4 = 34.
int TKRoadSideItemSelectionPanel::getUpperPriceBound() const {
  return m_saleCount * m_maxUnitPrice + (m_saleCount - 1) * m_countFactor;
}

// Has to run after each change of count or price, because the upper bound depends on the count.
// Both price buttons are enabled and then disabled again at a bound, so a price of 34 with a bound
// of 34 loses the increase button.
void TKRoadSideItemSelectionPanel::checkPriceBounds() {
  TKNodeText::setEnabled(increasePriceButton.get(), true);
  TKNodeText::setEnabled(decreasePriceButton.get(), true);
  const int upper = getUpperPriceBound();
  // The lower bound is one unit's minimum whatever the count.
  m_salePrice = std::max(std::min(m_salePrice, upper), m_minUnitPrice);
  if (m_salePrice == upper) TKNodeText::setEnabled(increasePriceButton.get(), false);
  if (m_salePrice == m_minUnitPrice) TKNodeText::setEnabled(decreasePriceButton.get(), false);
  refreshSaleLabels();
}

void TKRoadSideItemSelectionPanel::refreshSaleLabels() {
  TKNodeText::setText(itemCountLabel.get(), "x " + std::to_string(m_saleCount));
  TKNodeText::setText(itemPriceLabel.get(), std::to_string(m_salePrice));
}

// Stock or the batch limit caps the count, whichever is met first: 4 in stock stop at 4, 25 stop
// at 10. Testing for equality is enough because the count moves by one at a time.
bool TKRoadSideItemSelectionPanel::countAtTop() const {
  return m_saleCount == m_availableCount || m_saleCount == kMaxSaleCount;
}

bool TKRoadSideItemSelectionPanel::countAtBottom() const { return m_saleCount <= 1; }

// ---- steps ----

void TKRoadSideItemSelectionPanel::stepPrice(int coins) {
  m_salePrice += coins;
  checkPriceBounds();
}

// Keeps what the player added to the price: 2 units at 12 with a default of 5 become 3 units at
// 17, unless the new upper bound is lower. The count itself is not tested here, so callers must
// make sure that countAtTop() is false.
void TKRoadSideItemSelectionPanel::increaseCount() {
  TKNodeText::setEnabled(decreaseCountButton.get(), true);
  ++m_saleCount;
  m_salePrice += m_defaultUnitPrice;
  checkPriceBounds();
  if (countAtTop()) TKNodeText::setEnabled(increaseCountButton.get(), false);
}

// A high price can fall by more than the default: with a default of 5, a unit maximum of 10 and a
// count factor of 0, 2 units at 20 step to 15 and are then clamped to 10, the bound of one unit.
void TKRoadSideItemSelectionPanel::decreaseCount() {
  TKNodeText::setEnabled(increaseCountButton.get(), true);
  --m_saleCount;
  m_salePrice -= m_defaultUnitPrice;
  checkPriceBounds();
  if (countAtBottom()) {
    m_saleCount = 1;
    TKNodeText::setEnabled(decreaseCountButton.get(), false);
  }
}

// The first step is made at once on touch down and the repeat is scheduled at the long press
// interval, so a short tap changes the value by one step.
void TKRoadSideItemSelectionPanel::menuTouchBegan(engine::Touch*, engine::Event*, engine::MenuItem* item) {
  m_stepperHeld = true;
  const float interval = TKGameConstants::sharedGameConstants()->getLongPressInterval();
  // A disabled button is ignored, which keeps the count in its range, since increaseCount() and
  // decreaseCount() do not test it themselves.
  auto held = [item](engine::MenuItemImage* button) { return button && item == button && button->isEnabled(); };
  engine::SEL_SCHEDULE repeat = nullptr;
  if (held(increaseCountButton.get())) {
    increaseCount();
    repeat = ENGINE_SCHEDULE_SEL(TKRoadSideItemSelectionPanel::longPressedIncreaseCountButton);
  } else if (held(decreaseCountButton.get())) {
    decreaseCount();
    repeat = ENGINE_SCHEDULE_SEL(TKRoadSideItemSelectionPanel::longPressedDecreaseCountButton);
  } else if (held(increasePriceButton.get())) {
    stepPrice(1);
    repeat = ENGINE_SCHEDULE_SEL(TKRoadSideItemSelectionPanel::longPressedIncreasePriceButton);
  } else if (held(decreasePriceButton.get())) {
    stepPrice(-1);
    repeat = ENGINE_SCHEDULE_SEL(TKRoadSideItemSelectionPanel::longPressedDecreasePriceButton);
  }
  if (!repeat) {
    m_stepperHeld = false;
    return;
  }
  schedule(repeat, interval);
  SoundManager::sharedSoundManager()->playButtonTapMusic();
}

// Each repeat tests before it steps, so a count that has just reached the top ends the repeat on
// the next tick instead of passing the bound.
void TKRoadSideItemSelectionPanel::longPressedIncreaseCountButton(float) {
  if (!m_stepperHeld || countAtTop()) return unscheduleCountSelectors();
  increaseCount();
}

void TKRoadSideItemSelectionPanel::longPressedDecreaseCountButton(float) {
  if (!m_stepperHeld || m_saleCount == 1) return unscheduleCountSelectors();
  decreaseCount();
}

void TKRoadSideItemSelectionPanel::longPressedIncreasePriceButton(float) {
  if (!m_stepperHeld || m_salePrice == getUpperPriceBound()) return unscheduleCountSelectors();
  stepPrice(1);
}

void TKRoadSideItemSelectionPanel::longPressedDecreasePriceButton(float) {
  if (!m_stepperHeld || m_salePrice == m_minUnitPrice) return unscheduleCountSelectors();
  stepPrice(-1);
}

// Drops all four repeats, so callers need not know which button was held.
void TKRoadSideItemSelectionPanel::unscheduleCountSelectors() {
  unschedule(ENGINE_SCHEDULE_SEL(TKRoadSideItemSelectionPanel::longPressedIncreaseCountButton));
  unschedule(ENGINE_SCHEDULE_SEL(TKRoadSideItemSelectionPanel::longPressedDecreaseCountButton));
  unschedule(ENGINE_SCHEDULE_SEL(TKRoadSideItemSelectionPanel::longPressedIncreasePriceButton));
  unschedule(ENGINE_SCHEDULE_SEL(TKRoadSideItemSelectionPanel::longPressedDecreasePriceButton));
}

// Sliding back onto the button does not set the flag again; that takes a new touch.
void TKRoadSideItemSelectionPanel::menuTouchMoved(engine::Touch*, engine::Event*, engine::MenuItem* item) {
  // Off the button: the next repeat stops.
  if (!item) m_stepperHeld = false;
}

void TKRoadSideItemSelectionPanel::endStepperPress() {
  m_stepperHeld = false;
  unscheduleCountSelectors();
  // A button disabled while pressed takes its disabled look again.
  for (engine::MenuItemImage* button : {increasePriceButton.get(), decreasePriceButton.get(),
                                        increaseCountButton.get(), decreaseCountButton.get()}) {
    if (!button || button->isEnabled()) continue;
    button->setEnabled(true);
    button->setEnabled(false);
  }
}

void TKRoadSideItemSelectionPanel::menuTouchEnded(engine::Touch*, engine::Event*, engine::MenuItem*) {
  endStepperPress();
}

void TKRoadSideItemSelectionPanel::menuTouchCancelled(engine::Touch*, engine::Event*, engine::MenuItem*) {
  endStepperPress();
}

// ---- the advert ----

void TKRoadSideItemSelectionPanel::putOnAdButtonPressed(engine::Ref*) {
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  const bool advertised = m_saleStatus == kShopSlotStatusAdvertised;
  m_saleStatus = advertised ? kShopSlotStatusOnSale : kShopSlotStatusAdvertised;
  TKNodeText::setShown(tickSp_.get(), !advertised);
}

void TKRoadSideItemSelectionPanel::updateEventTimer(float) {
  TKRoadSideShopManager* manager = shops();
  if (!manager) return;
  // While the countdown runs, the status is put back to on sale at each call. Once the manager
  // reports its end, the timer stops itself and the free advert controls come back.
  if (!manager->showFreeAdvertCountdown(freeAdTimerLabel.get(), freeAdPriceLabel.get())) {
    m_saleStatus = kShopSlotStatusOnSale;
    return;
  }
  unschedule(ENGINE_SCHEDULE_SEL(TKRoadSideItemSelectionPanel::updateEventTimer));
  refreshUIAfterAdPurchase();
}

// The price is read back from the label, so the player is charged the figure on the screen.
void TKRoadSideItemSelectionPanel::adPurchaseButtonPressed(engine::Ref*) {
  SoundManager::sharedSoundManager()->playSpeedUpEffect();
  const int price = TKRoadSideShopManager::parsePrice(freeAdPriceLabel ? freeAdPriceLabel->getString() : std::string());
  if (price < 0) {
    KWLog::log("\n LOG: TKRoadSideItemSelectionPanel: the advert price is not a number");
    return;
  }
  KWRef<TKResourceChecker> checker = KWRef<TKResourceChecker>::adopt(new TKResourceChecker(this));
  if (!TKRoadSideShopManager::payForAdvert(price, checker.get(), "ROADSIDEPURCHASE_AD")) return;
  TKAnalyticsManager::sharedTKAnalyticsManager()->logSaleDeletedOrSpeedUp("ROADSIDEADSPEEDUPUSE1", m_chosenKey,
                                                                          m_saleCount, m_salePrice, price);
  m_saleStatus = kShopSlotStatusAdvertised;
  refreshUIAfterAdPurchase();
}

// Swaps two sets of controls: the gem purchase with its timer while no free advert is available,
// or the free label and its toggle button. The tick also needs putOnAdButton enabled, so it stays
// away until a good is chosen.
void TKRoadSideItemSelectionPanel::refreshUIAfterAdPurchase() {
  const bool available = shops() && shops()->getIsFreeAdAvaliable();
  for (engine::Node* node : {static_cast<engine::Node*>(freeAdGemSp.get()), static_cast<engine::Node*>(freeAdTimerLabel.get()),
                             static_cast<engine::Node*>(freeAdPriceLabel.get()),
                             static_cast<engine::Node*>(adPurchaseButton.get()),
                             static_cast<engine::Node*>(adPurchaseStripButton.get())})
    TKNodeText::setShown(node, !available);
  TKNodeText::setShown(freeAdLabel.get(), available);
  TKNodeText::setShown(putOnAdButton.get(), available);
  if (available) {
    m_saleStatus = kShopSlotStatusAdvertised;
    TKNodeText::setShown(tickSp_.get(), putOnAdButton && putOnAdButton->isEnabled());
    TKNodeText::setLocalisedText(freeAdLabel.get(), "RSS_SALE_FREE_AD_TIME");
  } else {
    TKNodeText::setShown(tickSp_.get(), false);
    TKNodeText::setLocalisedText(freeAdLabel.get(), "RSS_SALE_FREE_AD");
  }
}

// ---- confirming ----

void TKRoadSideItemSelectionPanel::confirmSalePressed(engine::Ref*) {
  // A sale that goes through removes the current popup, so the extra reference keeps this panel
  // alive until the method returns.
  engine::RefPtr<TKRoadSideItemSelectionPanel> self = engine::RefPtr<TKRoadSideItemSelectionPanel>::retain(this);
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  if (m_chosenKey.empty()) return;
  KWRef<TKResourceChecker> checker = KWRef<TKResourceChecker>::adopt(new TKResourceChecker(this));
  if (TKMainController* controller = TKMainController::getMainController()) controller->setShowShortagePopUp(true);
  const std::string message = TKUtil::localisedText("MESSAGE_USE_LAST_CROP");
  if (m_saleCount < 1) m_saleCount = 1;
  // Short goods or a last crop: the checker's popup calls resourceNeededCallback when resolved.
  if (checker->checkResourcesAvailablity(m_chosenKey, m_saleCount, message)) confirmSale();
  if (!TKTutorialManager::stepDone(kTutorialStepPostSale))
    if (TKTutorialManager* tutorial = TKTutorialManager::current()) tutorial->playTutorial(kTutorialStepPostSale);
}

// Checks, goods, slot, delta and popup follow in this order, and false leaves the slot as it was.
// Each exit after stopPosting() has to call resumePosting(), or posting would stay stopped.
bool TKRoadSideItemSelectionPanel::confirmSale() {
  TKRoadSideShopManager* manager = shops();
  TKShopSlotModel* slot = manager ? manager->getSlotAtIndex(m_slotIndex) : nullptr;
  if (!slot || slot->getStatus() != kShopSlotStatusEmpty || m_chosenKey.empty()) {
    KWLog::log("\n LOG: TKRoadSideItemSelectionPanel: slot %d cannot take a sale", m_slotIndex);
    return false;
  }
  TKGameState* state = TKGameState::sharedGameState();
  state->stopPosting();
  // The goods go first: a sale is recorded only for goods that left the storage.
  if (!TKCentralStorageWrapper::sharedStorageWrapper()->consumeItemForKey(m_chosenKey, m_saleCount,
                                                                          engine::Point(0, 0))) {
    KWLog::log("\n LOG: TKRoadSideItemSelectionPanel: %d of %s cannot be taken", m_saleCount, m_chosenKey.c_str());
    state->resumePosting();
    return false;
  }
  const uint32_t now = static_cast<uint32_t>(VGGameLoader::sharedInstance()->getServerTime());
  TKUser* user = state->getUser();
  // A new model takes the place of the empty one. Its first argument is the index plus one, so
  // slot 0 gets "1", while the position passed third stays zero-based.
  KWRef<TKShopSlotModel> model = KWMakeRef<TKShopSlotModel>(
      std::to_string(m_slotIndex + 1), m_chosenKey, static_cast<uint16_t>(m_slotIndex),
      static_cast<uint16_t>(m_saleCount), static_cast<uint32_t>(m_salePrice), m_saleStatus, now,
      user ? user->getFacebookId() : std::string());
  TKAnalyticsManager::sharedTKAnalyticsManager()->logRoadSideAddOrCollect("ROADSIDEADDNEW", m_chosenKey, m_saleCount,
                                                                          m_salePrice);
  manager->updateSlotAtIndex(m_slotIndex, model.get());
  TKDeltaManager::sharedDeltaManager()->addObject(model.get(), kObjectTypeShopSlot);
  if (m_saleStatus == kShopSlotStatusAdvertised) {
    if (TKQuestManager* quests = state->getQuestManager())
      quests->performQuestAction(kQuestActionAdvertiseSale, TKQuestManager::kNoItemKey, 1);
    if (TKUserState* stats = playerStats()) stats->setLastFreeAdUseTime(now);
  }
  state->resumePosting();
  // The popup goes last, since removing it can release this panel; no member is read afterwards.
  if (TKPopUpManager* popups = state->getPopUpManager()) popups->removeCurrentPopUp();
  return true;
}
