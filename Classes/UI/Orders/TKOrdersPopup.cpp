// TKOrdersPopup: creation, the cards and bubbles, drawing the selection and the buttons.
#include "TKOrdersPopup.h"

#include <algorithm>
#include <string>

#include "Classes/Backend/Models/TKOrderItemModel.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/Backend/Models/TKOrdersModel.h"
#include "Classes/Backend/Models/TKOrdersTruckModel.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/UI/UIAnimation/TKOrdersBoard.h"
#include "Classes/UI/UserMessagePopUp/TKUserMessageManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "TKOrderItem.h"
#include "TKOrderItemMenuCell.h"
#include "TKOrderTruck.h"
#include "TKOrdersManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TouchDispatcher.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace {

// Builds the orders popup, shows the selected order and turns button presses into calls on the
// orders manager. Building ends in populateOrdersView, which passes the remembered position to
// refreshViews; that call redraws the cards, looks up the selected order by key and shows it
// either as waiting or as ready. Shipping, deleting and speeding up share m_actionLock, where true
// means that a new action may start. The lock comes back by timer, through an offer's callback, or
// directly when a shipment leaves the popup in place with no offer. Methods that may lead to the
// popup's removal hold a reference to it until they return.
constexpr const char* kOpenedEvent = "ORDERUIOPEN";
constexpr const char* kSpeedUpReason = "ORDERSPEEDUPCOST";

// Not an owning pointer. The first popup to run init sets it; removePopUp and the destructor clear
// it, and only when it still points at the popup that is going away.
TKOrdersPopup* sInstance = nullptr;

// Looked up again for each use, not cached. Null when there is no game state, so every caller has
// to check the result.
TKOrdersManager* ordersManager() {
  TKGameState* state = TKGameState::existingGameState();
  return state ? state->getOrdersManager() : nullptr;
}

// Gives null for a null map and for a value that is not an order, so callers need a single check.
TKOrdersModel* orderIn(KWMap* map, const std::string& key) {
  return map ? dynamic_cast<TKOrdersModel*>(map->getValueForKey(key)) : nullptr;
}

bool tutorialActive() {
  TKTutorialManager* tutorial = TKTutorialManager::current();
  return tutorial && tutorial->isTutorialActive();
}

// Without a truck the answer is false, which keeps the ship button disabled.
bool truckAvailable() {
  TKOrderTruck* truck = TKOrderTruck::sharedInstance();
  return truck && truck->getIsTruckAvailable();
}

// Positions count from 1, row by row, three to a row. Position 5 gives i = 4 / 3 = 1 and j = 4 % 3
// = 1, so the centre is (140 + 154, 455 - 154) = (294, 301). Position 0 is not a valid input.
engine::Point cardCentre(int position) {
  const int i = (position - 1) / 3, j = (position - 1) % 3;
  return engine::Point(140.0f + 154.0f * j, 455.0f - 154.0f * i);
}

// Bubble indexes count from 0, unlike card positions. Index 4 gives i = 1 and j = 1, so the centre
// is (615 + 95, 316 - 110) = (710, 206).
engine::Point bubbleCentre(int index) {
  const int i = index / 3, j = index % 3;
  return engine::Point(615.0f + 95.0f * j, 316.0f - 110.0f * i);
}

}  // namespace

TKOrdersPopup* TKOrdersPopup::create() { return engine::createAutoreleased<TKOrdersPopup>(); }

TKOrdersPopup* TKOrdersPopup::existingOrderPopup() { return sInstance; }

// A new popup is returned as getInstance built it; the truck check below is only for one that
// already exists, whose ship button may have been set under an earlier truck state.
TKOrdersPopup* TKOrdersPopup::sharedOrderPopup() {
  if (!sInstance) return getInstance();
  TKNodeText::setEnabled(sInstance->shipMenuBtn_.get(), truckAvailable());
  return sInstance;
}

TKOrdersPopup::TKOrdersPopup() : TKLayoutLayer<TKLayer>(kTouchPriority) {}

// Starts from the position the manager remembers, so a selection outlives the popup it was made
// in. A popup initialised while another is registered leaves sInstance alone, but does become the
// manager's popup.
bool TKOrdersPopup::init() {
  if (!TKLayer::init()) return false;
  if (!sInstance) sInstance = this;
  if (TKOrdersManager* manager = ordersManager()) {
    m_selectedPosition = manager->getSelectedOrder();
    manager->setOrdersPopupRefrence(this);
  }
  return true;
}

// Cards and bubbles are also children of the background sprite, so they are detached here before
// the popup's own references to them go.
TKOrdersPopup::~TKOrdersPopup() {
  for (auto& card : m_cards) {
    if (card) card->removeFromParentAndCleanup(true);
  }
  for (auto& bubble : m_bubbles) {
    if (bubble) bubble->removeFromParentAndCleanup(true);
  }
  TKOrdersManager* manager = ordersManager();
  // The comparison keeps a newer popup registered when an older one is destroyed after it.
  if (manager && manager->getOrdersPopupRefrence() == this) manager->setOrdersPopupRefrence(nullptr);
  if (sInstance == this) sInstance = nullptr;
}

// The cards and bubbles must exist before populateOrdersView runs, because it only fills and
// reveals them. The manager's reference is set again at the end, so it points at the popup that
// was actually read from the layout.
TKOrdersPopup* TKOrdersPopup::getInstance() {
  TKOrdersPopup* popup = KWReadLayoutView<TKOrdersPopup>(kLayoutFile);
  if (!popup) return nullptr;
  popup->setTouchEnabled(true);
  popup->initOrdersMenuArray();
  popup->initOrderItemsArray();
  popup->setTag(kPopUpTagOrdersBuilt);
  if (popup->orderMenu_) popup->orderMenu_->setHandlerPriority(kTouchPriority);
  popup->setLabelsText();
  for (auto& card : popup->m_cards) {
    if (!card) continue;
    if (popup->backgroundSprite_) popup->backgroundSprite_->addChild(card.get());
    // Every card starts hidden. populateOrdersView reveals those whose position holds an order, so
    // free positions stay blank.
    card->setMenuItemVisible(false);
  }
  for (auto& bubble : popup->m_bubbles) {
    if (!bubble) continue;
    if (popup->backgroundSprite_) popup->backgroundSprite_->addChild(bubble.get());
    bubble->setItemVisible(false);
  }
  popup->populateOrdersView();
  if (TKOrdersManager* manager = ordersManager()) manager->setOrdersPopupRefrence(popup);
  if (popup->backgroundSprite_) TKUtil::exactFitResolution(popup->backgroundSprite_.get());
  TKUserMessageManager* messages = TKUserMessageManager::sharedInstance();
  // News stays disabled during the tutorial, and also when no message is available.
  TKNodeText::setEnabled(popup->newsBtn_.get(),
                         !tutorialActive() && messages && messages->isUserMessageAvailable(true));
  return popup;
}

// A card's tag is its position, 1 to 9, and its array slot is that position minus one. A card that
// can't be made leaves its slot null, which is why loops over the cards test each entry.
void TKOrdersPopup::initOrdersMenuArray() {
  for (int t = 1; t <= kCardCount; ++t) {
    TKOrderItemMenuCell* card = TKOrderItemMenuCell::getInstance();
    if (!card) continue;
    card->setPosition(cardCentre(t));
    card->setTag(t);
    m_cards[t - 1] = engine::RefPtr<TKOrderItemMenuCell>::retain(card);
  }
}

// The array holds its own reference to each bubble; a bubble that can't be made leaves a null
// slot.
void TKOrdersPopup::initOrderItemsArray() {
  for (int k = 0; k < kBubbleCount; ++k) {
    TKOrderItem* bubble = TKOrderItem::getInstance();
    if (!bubble) continue;
    bubble->setPosition(bubbleCentre(k));
    m_bubbles[k] = engine::RefPtr<TKOrderItem>::retain(bubble);
  }
}

void TKOrdersPopup::setLabelsText() {
  TKNodeText::setLocalisedText(titleLbl_.get(), "ORDERS");
  TKNodeText::setText(noOrderLbl_.get(), TKUtil::localisedText("NO_ORDER_AVAILABLE "));
  TKNodeText::setLocalisedText(getNowLbl_.get(), "GET_NOW");
  TKNodeText::setLocalisedText(orderItemsLbl_.get(), "SELECT_AN_ORDER");
  TKNodeText::setLocalisedText(orderFromLbl_.get(), "ORDER_FROM");
  TKNodeText::setLocalisedText(newsBtnLbl_.get(), "USER_MESSAGE_NEWS_BUTTON");
}

// The map is lent by the manager and must not be released here. Null without a manager.
KWMap* TKOrdersPopup::orders() const {
  TKOrdersManager* manager = ordersManager();
  return manager ? manager->getOrdersMap() : nullptr;
}

// Position 0, which stands for no selection, and positions above 9 give null. getSelectedCard
// relies on this when nothing is selected.
TKOrderItemMenuCell* TKOrdersPopup::getCard(int position) const {
  if (position < 1 || position > kCardCount) return nullptr;
  return m_cards[position - 1].get();
}

// Out-of-range indexes give null, so showProducts can ask for a seventh product's bubble and
// simply skip drawing it.
TKOrderItem* TKOrdersPopup::getBubble(int index) const {
  if (index < 0 || index >= kBubbleCount) return nullptr;
  return m_bubbles[index].get();
}

bool TKOrdersPopup::crossHeld() const { return crossMenuItem_ && crossMenuItem_->isSelected(); }

// With no orders it shows only the empty-board label and returns, so nothing is selected and the
// opening event is not logged.
void TKOrdersPopup::populateOrdersView() {
  KWMap* map = orders();
  if (!map || map->count() == 0) {
    TKNodeText::setShown(orderFromLbl_.get(), false);
    TKNodeText::setShown(orderItemsLbl_.get(), false);
    TKNodeText::setShown(noOrderLbl_.get(), true);
    return;
  }
  for (const auto& entry : *map) {
    auto* order = dynamic_cast<TKOrdersModel*>(entry.second);
    TKOrderItemMenuCell* card = order ? getCard(order->getPosition()) : nullptr;
    // An order whose position has no card is left out of the popup but stays in the manager's map.
    if (!card) continue;
    card->setMenuItemVisible(true);
    card->setCoinsCount(order->getCoins());
    card->setXPsCount(order->getXPs());
  }
  TKNodeText::setShown(noOrderLbl_.get(), false);
  TKNodeText::setShown(orderFromLbl_.get(), m_selectedPosition >= 1);
  TKNodeText::setShown(orderItemsLbl_.get(), true);
  refreshViews(m_selectedPosition);
  TKAnalyticsManager::sharedTKAnalyticsManager()->logCommonInfoForEventId(kOpenedEvent);
}

// Position 0 points at the first card, as nothing is selected yet. After a selection the arrow
// goes to the first bubble until the info box step is done, then to the ship button.
void TKOrdersPopup::placeTutorialArrow(int position) {
  TKTutorialManager* tutorial = TKTutorialManager::current();
  if (!tutorial || !backgroundSprite_) return;
  const float s = TKUtil::getScaleFactor();
  const engine::Size panel = backgroundSprite_->getContentSize();
  // The panel's lower left corner on screen, taking its position as its centre. With the panel at
  // x 400, width 800 and scale 0.5, c.x is 400 - 400 * 0.5 = 200; card 1 at x 140 then lands at
  // 200 + 70 = 270.
  const engine::Point c(backgroundSprite_->getPosition().x - panel.width / 2 * s,
                        backgroundSprite_->getPosition().y - panel.height / 2 * s);
  engine::Node* target = nullptr;
  float fraction = 0.5f;
  int animation = kArrowAnimationTypePointing;
  if (position == 0) {
    target = getCard(1);
  } else if (!tutorial->isDone(kTutorialStepInfoBoxShown)) {
    target = getBubble(0);
    fraction = 0.75f;
    animation = kArrowAnimationTypeHoldDown;
  } else {
    target = shipMenuBtn_.get();
  }
  if (!target) return;
  // The fraction lifts the arrow by part of the target's height: 0.5 for cards and the ship
  // button, 0.75 for the bubble.
  const engine::Point at(c.x + target->getPosition().x * s,
                         c.y + target->getPosition().y * s + fraction * target->getContentSize().height * s);
  tutorial->updateArrowPosition(kTutorialArrowContainerMainScene, at, animation);
}

// Redraws the cards first, because refreshCards sets m_selectedOrderKey, which the detail below is
// drawn from. If no order sits at the given position, the key keeps its earlier value; an empty or
// outdated key finds no order, and the ship and delete buttons are disabled.
void TKOrdersPopup::refreshViews(int position) {
  if (crossHeld() && m_isClosing) return;
  // Holds the popup alive until the method returns, whatever the calls below do to it.
  engine::RefPtr<TKOrdersPopup> self = engine::RefPtr<TKOrdersPopup>::retain(this);
  bool mayShip = true;
  TKOrdersManager* manager = ordersManager();
  // Stored before the empty-board check, so the manager remembers the position even when there is
  // nothing to draw.
  if (manager) manager->setSelectedOrder(position);
  // Read once, so that the cards and the detail judge waiting orders against the same moment.
  const int64_t now = VGGameLoader::sharedInstance()->getServerTime();
  KWMap* map = orders();
  if (!map || map->count() == 0) return;
  if (tutorialActive()) {
    placeTutorialArrow(position);
    // An order is selected but the tutorial has not shown the info box yet: the ship button is
    // held back until that step is done.
    if (position != 0 && !TKTutorialManager::stepDone(kTutorialStepInfoBoxShown)) mayShip = false;
    TKNodeText::setEnabled(newsBtn_.get(), false);
  }
  refreshCards(map, position, now);
  TKOrdersModel* order = orderIn(map, m_selectedOrderKey);
  TKOrderItemMenuCell* selected = order ? getCard(order->getPosition()) : nullptr;
  if (!order || !selected) {
    TKNodeText::setEnabled(deleteMenuBtn_.get(), false);
    TKNodeText::setEnabled(shipMenuBtn_.get(), false);
    return;
  }
  TKNodeText::setText(orderFromLbl_.get(), order->getOrderName());
  TKNodeText::setText(coinsCountLbl_.get(), std::to_string(order->getCoins()));
  TKNodeText::setText(XPsCountLbl_.get(), std::to_string(order->getXPs()));
  // Bubbles are cleared on each redraw, since the next order may have fewer products than the
  // last. A waiting order shows none.
  for (auto& bubble : m_bubbles) {
    if (bubble) bubble->setItemVisible(false);
  }
  // Both conditions are needed: the card must be marked as deleted and the publish time must still
  // lie ahead. A marked card whose time has passed is drawn as ready.
  if (selected->getIsDeleted() && order->getPublishTime() > now) {
    showWaitingOrder(order);
    return;
  }
  // This enables the ship button, so the tutorial and truck checks must come after it.
  showReadyOrder();
  const bool complete = showProducts(order);
  selected->setIsOrderCompleted(complete);
  if (!mayShip) {
    TKNodeText::setEnabled(shipMenuBtn_.get(), false);
    return;
  }
  const bool truck = truckAvailable();
  // An incomplete order keeps the button enabled, because pressing it is how the player gets the
  // offer for the missing goods. Only the truck decides here.
  TKNodeText::setEnabled(shipMenuBtn_.get(), truck);
  // The highlight is stopped on each redraw and started again only when the order is complete and
  // the truck is there.
  playAnimation("stopShipButtonAnimation", 0);
  if (complete && truck) playAnimation("HighlightShipButton", 0);
}

// Marks the selected card, and the waiting or completed state of every card.
void TKOrdersPopup::refreshCards(KWMap* map, int position, int64_t now) {
  TKOrdersManager* manager = ordersManager();
  for (const auto& entry : *map) {
    auto* order = dynamic_cast<TKOrdersModel*>(entry.second);
    // Only positions 1 to 9 have a card.
    TKOrderItemMenuCell* card = order ? getCard(order->getPosition()) : nullptr;
    if (!card) continue;
    if (order->getPosition() == position) {
      // The key is taken from whichever order now sits at the position, so the selection follows a
      // replacement order that has a new template number.
      m_selectedOrderKey = order->getTemplateNumber();
      m_selectedPosition = position;
      card->setMenuItemVisible(true);
      card->setCoinsCount(order->getCoins());
      card->setXPsCount(order->getXPs());
      // The card receives the new-order flag before it is cleared on the next line, so an order
      // counts as new only the first time it is selected.
      card->setIsOrderSelected(true, order->getIsNewOrder());
      order->setIsNewOrder(false);
    } else {
      card->setIsOrderSelected(false, false);
    }
    // A waiting card gets its timer and skips the storage check; its completed state is not
    // updated until the wait is over.
    if (card->getIsDeleted() && order->getPublishTime() > now) {
      card->deleteOrder();
      card->startTimer(order->getPublishTime());
    } else if (manager) {
      card->setIsOrderCompleted(manager->getIsOrderCompleted(order));
    }
  }
}

// A deleted order whose replacement is not published yet: the wait and its speed-up.
void TKOrdersPopup::showWaitingOrder(TKOrdersModel* order) {
  TKNodeText::setShown(orderFromLbl_.get(), false);
  TKNodeText::setEnabled(shipMenuBtn_.get(), false);
  TKNodeText::setShown(shipMenuBtn_.get(), false);
  TKNodeText::setEnabled(deleteMenuBtn_.get(), false);
  TKNodeText::setShown(deleteMenuBtn_.get(), false);
  TKNodeText::setEnabled(speedUpBtn_.get(), true);
  TKNodeText::setShown(speedUpBtn_.get(), true);
  TKNodeText::setShown(speedUpCostLbl_.get(), true);
  TKNodeText::setShown(getNowLbl_.get(), true);
  TKNodeText::setShown(gem_.get(), true);
  TKNodeText::setShown(orderItemsLbl_.get(), true);
  TKNodeText::setLocalisedText(orderItemsLbl_.get(), "WAIT_OR_GET");
  TKNodeText::setShown(coinIcon_.get(), false);
  TKNodeText::setShown(coinsCountLbl_.get(), false);
  TKNodeText::setShown(xpIcon_.get(), false);
  TKNodeText::setShown(XPsCountLbl_.get(), false);
  TKNodeText::setText(speedUpCostLbl_.get(), std::to_string(order->getSpeedUpCost()));
}

// Reverses what showWaitingOrder hides and shows, so a control added to one of the two needs its
// counterpart in the other. The delete button is shown but stays disabled during the tutorial.
void TKOrdersPopup::showReadyOrder() {
  TKNodeText::setShown(coinIcon_.get(), true);
  TKNodeText::setShown(coinsCountLbl_.get(), true);
  TKNodeText::setShown(xpIcon_.get(), true);
  TKNodeText::setShown(XPsCountLbl_.get(), true);
  TKNodeText::setShown(orderFromLbl_.get(), true);
  TKNodeText::setShown(orderItemsLbl_.get(), false);
  TKNodeText::setEnabled(shipMenuBtn_.get(), true);
  TKNodeText::setShown(shipMenuBtn_.get(), true);
  TKNodeText::setShown(deleteMenuBtn_.get(), true);
  TKNodeText::setEnabled(deleteMenuBtn_.get(), !tutorialActive());
  TKNodeText::setEnabled(speedUpBtn_.get(), false);
  TKNodeText::setShown(speedUpBtn_.get(), false);
  TKNodeText::setShown(speedUpCostLbl_.get(), false);
  TKNodeText::setShown(getNowLbl_.get(), false);
  TKNodeText::setShown(gem_.get(), false);
}

// Fills the product bubbles; whether the storage holds every product.
bool TKOrdersPopup::showProducts(TKOrdersModel* order) {
  // Every product counts towards completion; only the first six have a bubble.
  KWArray* products = order->getOrderItems();
  const int count = products ? products->count() : 0;
  // An order without products is never complete. After that the flag can only drop: holding 3 of 5
  // asked makes it false, and later products in full supply don't raise it again.
  bool complete = count > 0;
  TKCentralStorageWrapper* storage = TKCentralStorageWrapper::sharedStorageWrapper();
  for (int k = 0; k < count; ++k) {
    auto* product = dynamic_cast<TKOrderItemModel*>(products->getValueAtIndex(k));
    if (!product) {
      // An entry that is not a product can't be checked against storage, so it blocks completion.
      complete = false;
      continue;
    }
    const int held = storage->getCountForKey(product->getMetaId());
    const int asked = product->getCount();
    if (held < asked) complete = false;
    if (TKOrderItem* bubble = getBubble(k)) {
      bubble->setItemVisible(true);
      bubble->setItemCount(std::to_string(held), std::to_string(asked));
      bubble->setItemImage(product->getMetaId());
      bubble->setIsItemComplete(held >= asked);
    }
  }
  return complete;
}

// Passes true for shipped, unlike deleteOrder, so the replacement does not wait for the delete
// time. The returned key replaces the old one, which no longer names an order.
void TKOrdersPopup::newOrder() {
  TKOrdersManager* manager = ordersManager();
  if (!manager) return;
  m_selectedOrderKey = manager->deletePrevAndGenerateNew(m_selectedOrderKey, getSelectedCard(), true);
}

void TKOrdersPopup::shipButtonPressed(engine::Ref*) {
  if (crossHeld()) return;
  engine::RefPtr<TKOrdersPopup> self = engine::RefPtr<TKOrdersPopup>::retain(this);
  // Set before shipping, because an offer raised by the shipment reads it in
  // resourceNeededCallback to decide whether to ship again.
  m_pendingAction = kPendingShip;
  shipOrder();
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->hideInformationBox(false);
}

// Takes the lock first, so a second press does nothing while a shipment or its offer is open. Each
// way out must either give the lock back or leave an offer that will.
void TKOrdersPopup::shipOrder() {
  if (!m_actionLock) return;
  engine::RefPtr<TKOrdersPopup> self = engine::RefPtr<TKOrdersPopup>::retain(this);
  m_actionLock = false;
  TKOrdersManager* manager = ordersManager();
  if (!manager) {
    m_actionLock = true;
    return;
  }
  TKOrdersTruckModel* reward = manager->getTruckOrder();
  TKOrderTruck* truck = TKOrderTruck::sharedInstance();
  // A reward still on the truck is collected before the new shipment, which writes its own reward
  // to the same place.
  if (truck && reward && (reward->getCoins() > 0 || reward->getXPs() > 0)) truck->collectOrderReward();
  TKPopUpManager* popups = TKGameState::sharedGameState()->getPopUpManager();
  // Counted before and after shipping to detect an offer: going from 1 to 2 means one came up, and
  // the lock then stays taken until resourceNeededCallback.
  const unsigned stacked = popups ? popups->getStackedPopUpCount() : 0;
  manager->shipOrder(this, getSelectedCard());
  // No offer came up and the popup stays: nothing will report, so the buttons come back now.
  const bool offerShown = popups && popups->getStackedPopUpCount() > stacked;
  if (!offerShown && getParent()) m_actionLock = true;
}

// The lock has to be released before shipOrder, which returns at once while it is taken. After a
// speed-up offer nothing is repeated; the player presses the button again.
void TKOrdersPopup::resourceNeededCallback(bool bought, int) {
  engine::RefPtr<TKOrdersPopup> self = engine::RefPtr<TKOrdersPopup>::retain(this);
  m_actionLock = true;
  if (bought && m_pendingAction == kPendingShip) {
    refreshViews(m_selectedPosition);
    shipOrder();
  }
}

void TKOrdersPopup::deleteButtonPressed(engine::Ref*) {
  if (crossHeld()) return;
  engine::RefPtr<TKOrdersPopup> self = engine::RefPtr<TKOrdersPopup>::retain(this);
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  deleteOrder();
}

// Does nothing while another action runs or when the selected key has no order. The replacement is
// created at once but waits for its publish time.
void TKOrdersPopup::deleteOrder() {
  if (!m_actionLock || !orderIn(orders(), m_selectedOrderKey)) return;
  TKOrdersManager* manager = ordersManager();
  if (!manager) return;
  m_actionLock = false;
  TKOrderItemMenuCell* card = getSelectedCard();
  if (card) card->setIsOrderCompleted(false);
  m_selectedOrderKey = manager->deletePrevAndGenerateNew(m_selectedOrderKey, card, false);
  // The card must be marked as deleted before refreshViews, which otherwise draws the replacement
  // as ready. The test avoids marking it twice.
  if (card && !card->getIsDeleted()) card->deleteOrder();
  refreshViews(m_selectedPosition);
  releaseLockLater();
}

// Any earlier timer is dropped first, so the lock is held for a full second, kActionLockRelease,
// from the latest action.
void TKOrdersPopup::releaseLockLater() {
  unschedule(ENGINE_SCHEDULE_SEL(TKOrdersPopup::enableTouchCB));
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKOrdersPopup::enableTouchCB), kActionLockRelease);
}

void TKOrdersPopup::enableTouchCB(float) { m_actionLock = true; }

void TKOrdersPopup::speedUpButtonPressed(engine::Ref*) {
  if (!m_actionLock || crossHeld()) return;
  engine::RefPtr<TKOrdersPopup> self = engine::RefPtr<TKOrdersPopup>::retain(this);
  m_actionLock = false;
  m_pendingAction = kPendingSpeedUp;
  TKOrdersModel* order = orderIn(orders(), m_selectedOrderKey);
  TKOrderItemMenuCell* card = getSelectedCard();
  // A saved cost below 0 charges nothing.
  const int cost = order ? std::max(0, static_cast<int>(order->getSpeedUpCost())) : 0;
  KWRef<TKResourceChecker> checker = KWMakeRef<TKResourceChecker>(this);
  if (order && card && checker->canPurchaseItemWithPrice(cost, kGPremiumItemTypeGems, true, false)) {
    TKMainController::updateAndLogCurrency(cost, kGArithmaticOperationTypeSubtract, kGPremiumItemTypeGems,
                                           kSpeedUpReason);
    if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->updatePlayerHud();
    card->startOrder();
    refreshViews(m_selectedPosition);
    order->setPublishTime(TKUtil::serverTime32());
    if (TKOrdersManager* manager = ordersManager()) {
      manager->speedupOrder(order);
      manager->updateOrdersBoard();
    }
  }
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  releaseLockLater();
}

// Refused while the lock is taken, so the popup can't be closed in the middle of a shipment or
// during the second after a delete or speed-up. m_isClosing makes a second press do nothing.
void TKOrdersPopup::closeButtonPressed(engine::Ref*) {
  if (crossHeld() || m_isClosing || !m_actionLock) return;
  engine::RefPtr<TKOrdersPopup> self = engine::RefPtr<TKOrdersPopup>::retain(this);
  m_isClosing = true;
  TKGameState::sharedGameState()->getPopUpManager()->removeCurrentPopUp();
  SoundManager::sharedSoundManager()->playCancelEffect();
}

void TKOrdersPopup::newsButtonPressed(engine::Ref*) {
  engine::RefPtr<TKOrdersPopup> self = engine::RefPtr<TKOrdersPopup>::retain(this);
  if (TKUserMessageManager* messages = TKUserMessageManager::sharedInstance()) messages->checkConditionsToShowPopUp(true);
  TKPopUpManager* popups = TKGameState::sharedGameState()->getPopUpManager();
  // The popup is removed before a start-up popup is shown; in the other order, the removal would
  // apply to the new one.
  popups->removeCurrentPopUp();
  popups->showStartUpPopUpIfAvailable();
}

// Undoes what the popup registered elsewhere: the manager's reference, the blocked object clicks,
// timers, touches and actions. The local reference matters because leaving the parent may release
// the last other one, and the code after it still uses the popup.
void TKOrdersPopup::removePopUp() {
  engine::RefPtr<TKOrdersPopup> self = engine::RefPtr<TKOrdersPopup>::retain(this);
  TKOrdersManager* manager = ordersManager();
  if (tutorialActive()) {
    TKOrdersBoard* board = manager ? manager->getTKOrdersBoard() : nullptr;
    // In the tutorial the arrow returns to the orders board, since its target inside the popup is
    // about to disappear.
    if (board) TKTutorialManager::current()->updateArrowPosition(kTutorialArrowContainerOrdersBoard, board->getOrderBoardPosition(), kArrowAnimationTypePointing);
  }
  if (manager && manager->getOrdersPopupRefrence() == this) manager->setOrdersPopupRefrence(nullptr);
  if (TKMainController* controller = TKMainController::getMainController()) controller->setIgnoreObjectClick(false);
  removeView();
  removeFromParentAndCleanup(true);
  // Gone from the screen: the next opener builds a fresh popup.
  if (sInstance == this) sInstance = nullptr;
}

// Also drops a pending enableTouchCB, so no timer fires on a popup that has left the screen.
void TKOrdersPopup::removeView() {
  unscheduleAllSelectors();
  engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
  stopAllActions();
}

// Does nothing when the node carries no animation manager, so callers need not check for one.
void TKOrdersPopup::playAnimation(const char* name, float tween) {
  if (auto* manager = dynamic_cast<engine::LayoutAnimationManager*>(getUserObject()))
    manager->runAnimationsForSequenceNamedTweenDuration(name, tween);
}

int TKOrdersPopup::getObjectType() { return kObjectTypeOrder; }

// Only selectors aimed at the popup itself are resolved. The names must match the layout document
// exactly, colon included; the document's cross button maps to closeButtonPressed.
engine::SEL_MenuHandler TKOrdersPopup::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"shipButtonPressed:", ENGINE_MENU_SEL(TKOrdersPopup::shipButtonPressed)},
      {"newsButtonPressed:", ENGINE_MENU_SEL(TKOrdersPopup::newsButtonPressed)},
      {"crossButtonPressed:", ENGINE_MENU_SEL(TKOrdersPopup::closeButtonPressed)},
      {"deleteButtonPressed:", ENGINE_MENU_SEL(TKOrdersPopup::deleteButtonPressed)},
      {"speedUpButtonPressed:", ENGINE_MENU_SEL(TKOrdersPopup::speedUpButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
