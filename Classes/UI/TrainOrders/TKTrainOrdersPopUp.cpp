// TKTrainOrdersPopUp: reading the layout, the grid of cells, filling the view, selecting an order,
// the cells' looks and helpers' pictures, the buttons, the countdown and its close, and touches.
#include "TKTrainOrdersPopUp.h"

#include <algorithm>

#include "Classes/Backend/Models/TKTrainModel.h"
#include "Classes/Backend/Models/TKTrainOrderModel.h"
#include "Classes/Common/TKAssetNames.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Social/TKFacebookManager.h"
#include "Classes/Social/TKProfileImageDelegateInfo.h"
#include "Classes/Social/TKProfileImageManager.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/UI/SettingLayer/TKSettingLayer.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "TKTrainCastConfirmPopUp.h"
#include "TKTrainNextOrdersPopUp.h"
#include "TKTrainOrderItemMenuCell.h"
#include "TKTrainOrdersManager.h"
#include "TKTrainStation.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/Touch.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace {

// The number of cells, also the bound that cellIndexOf puts on order ids. Ids are read as one
// digit there, so the product can't go beyond ten without changing that function.
constexpr int kOrderCount = TKTrainOrdersPopUp::kRows * TKTrainOrdersPopUp::kColumns;
// Position of the first cell inside the background sprite. Columns step right and rows step down:
// the cell in row 2, column 2 stands at 140 + 300 = 440 and 455 - 300 = 155.
constexpr float kGridLeft = 140;
constexpr float kGridTop = 455;
constexpr float kGridStep = 150;
// The filled count at which the train is complete. It is written on its own and not derived from
// kOrderCount, so a change of the grid size has to be carried over by hand.
constexpr int kAllFilled = 9;
constexpr float kShipPulseHigh = 1.2f;
constexpr float kShipPulseLow = 1.0f;
constexpr float kFillPulseHigh = 1.05f;
constexpr float kFillPulseLow = 0.85f;
constexpr float kPulseSeconds = 0.41f;
constexpr float kPressedItemScale = 1.2f;
// The time bonus stands this far right of the points for each of their characters.
constexpr float kBonusStepPerChar = 20;
constexpr float kBonusTextGap = 10;
const engine::Color3B kShortColour(255, 0, 0);
const engine::Color3B kHeldColour(102, 53, 0);

// Earlier actions are stopped first because this is called again on refreshes, and endless scale
// actions would otherwise pile up on one node. One full swing takes two pulse times, 0.82 seconds.
void pulse(engine::Node* node, float high, float low) {
  if (!node) return;
  node->stopAllActions();
  node->runAction(engine::RepeatForever::create(engine::Sequence::createWithTwoActions(
      engine::ScaleTo::create(kPulseSeconds, high), engine::ScaleTo::create(kPulseSeconds, low))));
}

// Gives null when there is no game state, so callers test the result before using it.
TKTrainOrdersManager* trainManager() {
  TKGameState* state = TKGameState::existingGameState();
  return state ? state->getTrainOrdersManager() : nullptr;
}

// Any game mode other than the own farm counts as the neighbour's side. Without a game state the
// answer is false, so the popup then behaves as on the own farm.
bool onNeighbourSide() {
  TKGameState* state = TKGameState::existingGameState();
  return state && state->getGameMode() != kGameModeOwnFarm;
}

TKPopUpManager* popUpManager() {
  TKGameState* state = TKGameState::existingGameState();
  return state ? state->getPopUpManager() : nullptr;
}

// An order id "0" to "8" as its cell index, or -1.
int cellIndexOf(const std::string& orderId) {
  // "4" gives 4, while "", "12" and "9" give -1. The length test comes first so that the first
  // character is read only when there is one.
  if (orderId.size() != 1 || orderId[0] < '0' || orderId[0] >= '0' + kOrderCount) return -1;
  return orderId[0] - '0';
}

// The icon's place on the main layer, through its parent and grandparent.
engine::Point anchorOf(engine::Node* icon, bool addWidth) {
  TKMainController* controller = TKMainController::getMainController();
  engine::Node* layer = controller ? reinterpret_cast<engine::Node*>(controller->getMainLayer()) : nullptr;
  // Without an icon, its parent or the main layer the result is the origin, which callers can't
  // tell from a real position at 0, 0.
  if (!icon || !icon->getParent() || !layer) return engine::Point(0, 0);
  engine::Point at = icon->getParent()->convertToWorldSpace(icon->getPosition());
  if (engine::Node* grand = icon->getParent()->getParent()) at = grand->convertToWorldSpace(at);
  // The width is added before the conversion to the layer's space, so it is not scaled by the
  // icon's own parents.
  if (addWidth) at.x += icon->getContentSize().width;
  return layer->convertToNodeSpace(at);
}

void hideInformationBox() {
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->hideInformationBox(false);
}

}  // namespace

// Gives a bare popup. getInstance is the way to one with its layout read, its cells built and the
// manager informed.
TKTrainOrdersPopUp* TKTrainOrdersPopUp::create() { return engine::createAutoreleased<TKTrainOrdersPopUp>(); }

TKTrainOrdersPopUp::TKTrainOrdersPopUp() : TKLayoutLayer<TKLayer>(kTouchPriority) {}

bool TKTrainOrdersPopUp::init() { return TKBasePopUp::init(); }

int TKTrainOrdersPopUp::getObjectType() { return kObjectTypeTrainOrder; }

// The layout is read first because the later steps work on the nodes it binds. The popup comes
// back with hidden cells and no orders in it; populateOrdersView does the filling. If the layout
// can't be read the result is null and the manager is told nothing.
TKTrainOrdersPopUp* TKTrainOrdersPopUp::getInstance() {
  TKTrainOrdersPopUp* popUp = KWReadLayoutView<TKTrainOrdersPopUp>(kLayoutFile);
  if (!popUp) return nullptr;
  if (popUp->backgroundSprite_) TKUtil::exactFitResolution(popUp->backgroundSprite_.get());
  popUp->setTouchEnabled(true);
  // The menu gets the same priority as the popup itself, so both stand at one level when touches
  // are handed out.
  if (popUp->orderMenu_) popUp->orderMenu_->setHandlerPriority(kTouchPriority);
  popUp->initOrdersMenuArray();
  popUp->updateLabelsText();
  popUp->calcPositions();
  // The manager learns of the popup only once it is fully set up. leaveManager undoes both calls.
  if (TKTrainOrdersManager* manager = trainManager()) {
    manager->setTrainOrdersPopUp(popUp);
    manager->setOrdersPopUpOpened(true);
  }
  return popUp;
}

// Covers a popup that is destroyed without removePopUp having run. After removePopUp the call to
// leaveManager finds another pointer, or none, in the manager and does nothing.
TKTrainOrdersPopUp::~TKTrainOrdersPopUp() {
  leaveManager();
  unschedule(ENGINE_SCHEDULE_SEL(TKTrainOrdersPopUp::updateTrainTimer));
  invalidateAnimationManager();
}

// Cells are added row by row, so a cell's place in m_cells is its order id: row 1, column 2 is
// index 5. getCell relies on this order.
void TKTrainOrdersPopUp::initOrdersMenuArray() {
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      TKTrainOrderItemMenuCell* cell = TKTrainOrderItemMenuCell::getInstance(this);
      // Stopping here, and not skipping one cell, keeps the index of each cell already made equal
      // to its order id. getCell checks the size, so a short grid gives null for the rest.
      if (!cell) return;
      cell->setPosition(engine::Point(kGridLeft + kGridStep * column, kGridTop - kGridStep * row));
      // A cell stays hidden until fillCells finds an order for it.
      cell->setMenuItemVisible(false);
      if (backgroundSprite_) backgroundSprite_->addChild(cell);
      // The popup keeps its own reference besides the one the background holds on its child, so
      // the cells outlive a change in the node tree.
      m_cells.push_back(engine::RefPtr<TKTrainOrderItemMenuCell>::retain(cell));
    }
  }
}

void TKTrainOrdersPopUp::updateLabelsText() {
  // The space at the end belongs to the key as it is passed; trimming it would ask for a different
  // key.
  TKNodeText::setText(noOrderLbl_.get(), TKUtil::localisedText("NO_ORDER_AVAILABLE "));
  TKNodeText::setLocalisedText(titleLbl_.get(), "TRAIN_ORDERS_TITLE");
  TKNodeText::setLocalisedText(askHelpButtonLbl_.get(), "TRAIN_ORDERS_ASK_FOR_HELP");
  TKNodeText::setLocalisedText(shipmentTitleLabel_.get(), "TRAIN_ORDERS_SHIPMENT_MESG");
}

// These are points on the main layer, worked out after the layout is bound, and they don't follow
// an icon that moves later. The xp, coin and voucher points lie one icon width to the right of the
// icon's position, the others at the position itself.
void TKTrainOrdersPopUp::calcPositions() {
  m_xpPos = anchorOf(xpIcon_.get(), true);
  m_coinPos = anchorOf(coinIcon_.get(), true);
  m_voucherPos = anchorOf(voucherIcon_.get(), true);
  m_itemPos = anchorOf(itemImg_.get(), false);
  m_trainXpPos = anchorOf(trainXpIcon_.get(), false);
  m_trainPointPos = anchorOf(trainPointsIcon_.get(), false);
  m_trainVoucherPos = anchorOf(trainVoucherIcon_.get(), false);
}

// An empty or foreign id gives null, so callers may pass m_selectedOrderId even when nothing is
// selected.
TKTrainOrderItemMenuCell* TKTrainOrdersPopUp::getCell(const std::string& orderId) const {
  const int index = cellIndexOf(orderId);
  return index >= 0 && index < static_cast<int>(m_cells.size()) ? m_cells[static_cast<size_t>(index)].get() : nullptr;
}

// Tells whether the player can act on the order. On the own farm that is an open order or one with
// help requested; at a neighbour's only the latter. refreshViewForOrderId drops the selection when
// this is false.
bool TKTrainOrdersPopUp::isDiplayRequired(TKTrainOrderModel* order) const {
  if (!order) return false;
  const tk_kTrainOrderState state = order->getOrderState();
  if (onNeighbourSide()) return state == kTrainOrderStateHelpRequested;
  return state == kTrainOrderStateOpen || state == kTrainOrderStateHelpRequested;
}

// ---- visibility ----

void TKTrainOrdersPopUp::displayLoading(bool loaded) {
  TKNodeText::setLocalisedText(trainLoadingLbl_.get(), "LOADING");
  // The flag means that the orders are there: true hides the loading text and shows the content,
  // false does the reverse.
  TKNodeText::setShown(trainLoadingLbl_.get(), !loaded);
  // This switches on nodes that don't belong together, such as the empty message and the order
  // detail. populateOrdersView narrows them down right afterwards, so a call with true is not
  // enough by itself.
  engine::Node* content[] = {noOrderLbl_.get(), itemImg_.get(), orderItemsBgSprite_.get(), orderItemsLbl_.get(),
                             XPsCountLbl_.get(), xpIcon_.get(), coinsCountLbl_.get(), coinIcon_.get(),
                             itmInvntryCntLabel_.get(), itmReqCntLbl_.get(), tickIcon_.get(), orderFillBtn_.get(),
                             askHelpButton_.get(), askHelpButtonLbl_.get(), voucherIcon_.get(),
                             voucherCountLbl_.get(), shipmentTitleLabel_.get(), shipMenuBtn_.get(),
                             trainPointsIcon_.get(), trainPointsCountLbl_.get(), timeBonusLbl_.get(),
                             timeBonusLblToo_.get(), trainXpIcon_.get(), trainXpCountLbl_.get(),
                             trainVoucherIcon_.get(), trainVoucherLbl_.get(), trainTimeTitleLbl_.get(),
                             trainTimerLbl_.get()};
  for (engine::Node* node : content) TKNodeText::setShown(node, loaded);
}

// Set or clear m_selectedOrderId before calling this, because applyNeighbourSideSettings reads it
// to decide on the help button and the voucher row. The message label and the order detail take
// turns: one is shown when the other is hidden.
void TKTrainOrdersPopUp::showOrderItemInfo(bool shown) {
  engine::Node* detail[] = {itemImg_.get(),       xpIcon_.get(),        coinIcon_.get(),
                            XPsCountLbl_.get(),   coinsCountLbl_.get(), itmReqCntLbl_.get(),
                            itmInvntryCntLabel_.get(), orderFillBtn_.get()};
  for (engine::Node* node : detail) TKNodeText::setShown(node, shown);
  applyNeighbourSideSettings(onNeighbourSide());
  TKNodeText::setShown(orderItemsLbl_.get(), !shown);
  if (!shown) displayNoSelectedOrder();
}

void TKTrainOrdersPopUp::applyNeighbourSideSettings(bool neighbour) {
  engine::Node* shipment[] = {shipmentTitleLabel_.get(), trainXpCountLbl_.get(), trainXpIcon_.get(),
                              trainPointsCountLbl_.get(), trainPointsIcon_.get(), timeBonusLbl_.get(),
                              timeBonusLblToo_.get(), shipMenuBtn_.get()};
  for (engine::Node* node : shipment) TKNodeText::setShown(node, !neighbour);
  TKTrainOrdersManager* manager = trainManager();
  // The voucher reward needs both a count of at least 1 and the own farm. Without a train the two
  // nodes keep the visibility they had.
  if (TKTrainModel* train = manager ? manager->getTrainObject() : nullptr) {
    const bool vouchers = train->getTrainOrderRewardVouchers() >= 1;
    TKNodeText::setShown(trainVoucherIcon_.get(), vouchers && !neighbour);
    TKNodeText::setShown(trainVoucherLbl_.get(), vouchers && !neighbour);
  }
  // A selected order offers the help button on the own farm and the voucher row at a neighbour's.
  // With nothing selected all four nodes are hidden.
  const bool selected = !m_selectedOrderId.empty();
  TKNodeText::setShown(askHelpButton_.get(), selected && !neighbour);
  TKNodeText::setShown(askHelpButtonLbl_.get(), selected && !neighbour);
  TKNodeText::setShown(voucherIcon_.get(), selected && neighbour);
  TKNodeText::setShown(voucherCountLbl_.get(), selected && neighbour);
}

// A full train comes before all other messages, on both sides. Below nine filled orders the own
// farm asks for a selection, while at a neighbour's the text depends on whether at least one order
// has help requested.
void TKTrainOrdersPopUp::displayNoSelectedOrder() {
  TKTrainOrdersManager* manager = trainManager();
  if (!manager) return;
  const char* key = "SELECT_AN_ORDER";
  if (manager->getCurrentlyFilledOrderCount() >= kAllFilled) key = "TRAIN_ORDERS_ALL_FILLED";
  else if (onNeighbourSide())
    key = manager->getCurrentlyRequestedOrderCount() >= 1 ? "TRAIN_ORDER_SELECT_HELP_ORDER"
                                                          : "TRAIN_ORDER_NO_HELP_ORDER_AVIALABLE";
  TKNodeText::setText(orderItemsLbl_.get(), TKUtil::localisedText(key));
}

void TKTrainOrdersPopUp::applyEffectOnShipButton() {
  TKTrainOrdersManager* manager = trainManager();
  if (!manager || !shipMenuBtn_) return;
  // The count is tested on each refresh, so the button starts to pulse with the ninth filled order
  // and stands still below that.
  if (manager->getCurrentlyFilledOrderCount() < kAllFilled) {
    shipMenuBtn_->stopAllActions();
    return;
  }
  TKNodeText::setLocalisedText(orderItemsLbl_.get(), "TRAIN_ORDERS_ALL_FILLED");
  pulse(shipMenuBtn_.get(), kShipPulseHigh, kShipPulseLow);
}

// ---- filling ----

void TKTrainOrdersPopUp::populateOrdersView() {
  TKTrainOrdersManager* manager = trainManager();
  KWMap* orders = manager ? manager->getOrdersMap() : nullptr;
  // A missing map means the orders are not there yet and keeps the loading text up. An empty map
  // is a different case, handled below with the message that no order is available.
  if (!orders) {
    displayLoading(false);
    return;
  }
  // The countdown may close the popup while it is being filled.
  engine::RefPtr<TKTrainOrdersPopUp> self = engine::RefPtr<TKTrainOrdersPopUp>::retain(this);
  displayLoading(true);
  TKNodeText::setShown(tickIcon_.get(), false);
  if (orders->count() == 0) {
    TKNodeText::setShown(noOrderLbl_.get(), true);
    return;
  }
  fillCells(orders);
  fillShipment();
  // This has to follow fillShipment, which shows the train's vouchers on either side; the
  // neighbour settings applied in here hide them again where they don't belong. It also hides the
  // order detail that displayLoading switched on.
  showOrderItemInfo(false);
  TKNodeText::setShown(noOrderLbl_.get(), false);
  applyEffectOnShipButton();
}

// The map is keyed by item, and each value is a list, since several orders can ask for the same
// item. The cell is chosen by the order's id and not by its place in the map, so the map's order
// has no effect on the grid.
void TKTrainOrdersPopUp::fillCells(KWMap* orders) {
  for (const auto& entry : *orders) {
    KWArray* list = asKWArray(entry.second);
    for (int i = 0; list && i < list->count(); ++i) {
      auto* order = dynamic_cast<TKTrainOrderModel*>(list->getValueAtIndex(i));
      TKTrainOrderItemMenuCell* cell = order ? getCell(order->getOrderId()) : nullptr;
      // An order whose id has no cell is passed over and the rest are still drawn.
      if (!cell) continue;
      cell->setMenuItemVisible(true);
      cell->setCount(order->getItemCount());
      cell->updateImageForMetaKey(entry.first.str());
      cell->setOrderId(order->getOrderId());
      updateCellBgImageForState(order);
    }
  }
}

void TKTrainOrdersPopUp::fillShipment() {
  TKTrainOrdersManager* manager = trainManager();
  TKTrainModel* train = manager ? manager->getTrainObject() : nullptr;
  if (!train) return;
  // The base points are given once, while the train has none set, and only on the own farm. The
  // changed train then goes to the delta manager. At a neighbour's the train is only read.
  if (!onNeighbourSide() && !train->isTrainPointsSet()) {
    train->setTrainOrderRewardTrainPoints(manager->getTrainBasePoints());
    TKDeltaManager::sharedDeltaManager()->addObject(train, kObjectTypeTrain);
  }
  TKNodeText::setText(trainTimerLbl_.get(), TKUtil::getDigitalFormattedTime(m_remainingSeconds));
  TKNodeText::setText(trainXpCountLbl_.get(), std::to_string(train->getTrainOrderRewardXps()));
  TKNodeText::setText(trainPointsCountLbl_.get(), std::to_string(train->getTrainOrderRewardTrainPoints()));
  const int vouchers = train->getTrainOrderRewardVouchers();
  TKNodeText::setShown(trainVoucherIcon_.get(), vouchers >= 1);
  TKNodeText::setShown(trainVoucherLbl_.get(), vouchers >= 1);
  if (vouchers >= 1) TKNodeText::setText(trainVoucherLbl_.get(), std::to_string(vouchers));
  // Called directly before scheduling because it works out m_trainAtStation, which the next line
  // needs. If the train is not at the station this call has already closed the popup, and no timer
  // is started.
  updateTrainTimer(0);
  if (m_trainAtStation) schedule(ENGINE_SCHEDULE_SEL(TKTrainOrdersPopUp::updateTrainTimer), kTimerInterval);
}

// ---- cells ----

void TKTrainOrdersPopUp::updateCellBgImageForState(TKTrainOrderModel* order) {
  TKTrainOrderItemMenuCell* cell = order ? getCell(order->getOrderId()) : nullptr;
  if (!cell) return;
  // The mark is cleared for each state first, so an order that leaves the help-requested state
  // loses it on the next redraw.
  cell->displayExclaimationMark(false);
  switch (order->getOrderState()) {
    case kTrainOrderStateOpen:
      // In this switch the second argument is the opposite of isDiplayRequired: true for orders
      // the player can't act on here. An open order therefore gets false on the own farm and true
      // at a neighbour's. Keep the two in step when a state is added.
      cell->updateBgTexture(kCellBackground, onNeighbourSide());
      break;
    case kTrainOrderStateHelpRequested:
      cell->displayExclaimationMark(true);
      cell->updateBgTexture(kCellBackground, false);
      break;
    case kTrainOrderStateFilledByOwner:
    case kTrainOrderStateHelpExpired:
      // Both states end the order for the player, but only the one filled by the owner counts as
      // completed. Neither shows a helper's picture.
      cell->setIsOrderCompleted(order->getOrderState() == kTrainOrderStateFilledByOwner);
      cell->updateBgTexture(kCellBackground, true);
      break;
    case kTrainOrderStateFilledOnServer:
    case kTrainOrderStateFilledWithHelp:
    case kTrainOrderStateFilledOnServerToo:
      cell->setIsOrderCompleted(true);
      cell->updateBgTexture(kCellBackground, true);
      // Only these three states reach the picture, which is drawn after the background.
      showHelperPicture(order);
      break;
  }
}

void TKTrainOrdersPopUp::showHelperPicture(TKTrainOrderModel* order) {
  std::string userId = order->getHelpingUserId();
  std::string facebookId = order->gethelperFbUid();
  TKGameState* state = TKGameState::existingGameState();
  TKUser* user = state ? state->getUser() : nullptr;
  // On the own farm this one state shows the player's own picture in place of the helper's. At a
  // neighbour's, or without a user, the ids from the order stay in use.
  if (!onNeighbourSide() && order->getOrderState() == kTrainOrderStateFilledOnServerToo && user) {
    userId = user->getUserId();
    facebookId = user->getFacebookId();
  }
  TKProfileImageManager* pictures = TKProfileImageManager::sharedInstance();
  // The map goes from the picture manager's tag, written as text, to the delegate info, whose own
  // tag is the order id. The search below therefore compares the info's tag and not the key.
  if (!m_profileRegistrations) m_profileRegistrations = KWMakeRef<KWMap>();
  // A redraw replaces the cell's earlier registration.
  for (const auto& entry : *m_profileRegistrations) {
    auto* info = dynamic_cast<TKProfileImageDelegateInfo*>(entry.second);
    if (!info || info->getTag() != order->getOrderId()) continue;
    // The key is copied because deleting the entry would take the original with it. The loop ends
    // right after the deletion, since its iterator may no longer be valid.
    const std::string key = entry.first.str();
    pictures->resetDelegateForTag(std::stoi(key));
    m_profileRegistrations->deleteValueForKey(key);
    break;
  }
  KWRef<TKProfileImageDelegateInfo> info = KWMakeRef<TKProfileImageDelegateInfo>(order->getOrderId(), this);
  // The registration comes before the request because the request needs the tag.
  const int tag = pictures->setDelegateAndGetTag(info.get());
  engine::Texture2D* texture = pictures->getTextureForId(facebookId, tag);
  // Draws at once with whatever texture came back; null becomes the default picture.
  updateImageTextureForId(userId, order->getOrderId(), texture);
  // Kept under the tag so that a later redraw or resetProfileDelegates can find the registration
  // and release it.
  m_profileRegistrations->setKeyValue(std::to_string(tag), info.get());
}

void TKTrainOrdersPopUp::updateImageTextureForId(const std::string&, const std::string& orderId,
                                                 engine::Texture2D* texture) {
  if (!texture) texture = engine::TextureCache::getInstance()->addImage(TKAsset::kDefaultProfilePicture);
  TKTrainOrdersManager* manager = trainManager();
  TKTrainOrderModel* order = manager ? manager->getTrainOrderForId(orderId) : nullptr;
  TKTrainOrderItemMenuCell* cell = order ? getCell(order->getOrderId()) : nullptr;
  if (cell) cell->updateItemTexture(texture, false);
}

void TKTrainOrdersPopUp::resetProfileDelegates() {
  if (!m_profileRegistrations) return;
  // The tags are released only if the picture manager exists. The map is dropped either way, and
  // showHelperPicture makes a new one when needed. The keys were written with std::to_string, so
  // std::stoi can read them.
  TKProfileImageManager* pictures = TKProfileImageManager::existingInstance();
  for (const auto& entry : *m_profileRegistrations)
    if (pictures) pictures->resetDelegateForTag(std::stoi(entry.first.str()));
  m_profileRegistrations = KWRef<KWMap>();
}

// ---- selection ----

void TKTrainOrdersPopUp::refreshViewForOrderId(const std::string& orderId) {
  TKTrainOrdersManager* manager = trainManager();
  KWMap* orders = manager ? manager->getOrdersMap() : nullptr;
  if (orderId.empty() || !orders) return;
  // The steps below may lead to the popup being let go, so it holds itself until the method
  // returns.
  engine::RefPtr<TKTrainOrdersPopUp> self = engine::RefPtr<TKTrainOrdersPopUp>::retain(this);
  applyEffectOnShipButton();
  refreshStationSign(true);
  // The old cell is unmarked while m_selectedOrderId still names it; after the next line it could
  // no longer be found.
  if (TKTrainOrderItemMenuCell* before = getCell(m_selectedOrderId)) before->setIsOrderSelected(false);
  m_selectedOrderId = orderId;
  TKTrainOrderModel* order = manager->getTrainOrderForId(orderId);
  if (orders->count() == 0) {
    showOrderItemInfo(false);
    TKNodeText::setShown(noOrderLbl_.get(), true);
    return;
  }
  if (!order) return;
  // Redrawn before the test below, so an order that was just filled gets its new look even though
  // its selection is dropped.
  updateCellBgImageForState(order);
  if (!isDiplayRequired(order)) {
    // Cleared before showOrderItemInfo, which would otherwise still find a selected order and show
    // the help button or the voucher row for it.
    m_selectedOrderId.clear();
    showOrderItemInfo(false);
    return;
  }
  // Visibility is set first and the values after it, because showOrderDetail makes the last
  // adjustments to the tick and the counts.
  showOrderItemInfo(true);
  if (!order->getMetaId().empty()) showOrderDetail(order);
  if (TKTrainOrderItemMenuCell* cell = getCell(orderId)) cell->setIsOrderSelected(true);
}

void TKTrainOrdersPopUp::showOrderDetail(TKTrainOrderModel* order) {
  const std::string& key = order->getMetaId();
  if (itemImg_) {
    // If the picture can't be loaded the image keeps the one it had.
    if (engine::Texture2D* picture = engine::TextureCache::getInstance()->addImage(TKUtil::getThumnailImagePath(key)))
      itemImg_->setTexture(picture);
  }
  TKNodeText::setText(XPsCountLbl_.get(), std::to_string(order->getRewardXps()));
  TKNodeText::setText(coinsCountLbl_.get(), std::to_string(order->getRewardCoins()));
  // The stock decides the colour and the pulse. With 8 held of 12 needed the label reads "8" in
  // the short colour beside "/12" and the fill button stands still; with 12 held it takes the
  // other colour and an enabled button pulses.
  const int held = TKCentralStorageWrapper::sharedStorageWrapper()->getCountForKey(key);
  TKNodeText::setText(itmReqCntLbl_.get(), "/" + std::to_string(order->getItemCount()));
  if (held < order->getItemCount()) {
    if (itmInvntryCntLabel_) itmInvntryCntLabel_->setColor(kShortColour);
    if (orderFillBtn_) orderFillBtn_->stopAllActions();
  } else {
    if (itmInvntryCntLabel_) itmInvntryCntLabel_->setColor(kHeldColour);
    if (orderFillBtn_ && orderFillBtn_->isEnabled()) pulse(orderFillBtn_.get(), kFillPulseHigh, kFillPulseLow);
  }
  TKNodeText::setText(itmInvntryCntLabel_.get(), std::to_string(held));
  // This label takes the order's train points, not a number of vouchers.
  TKNodeText::setText(voucherCountLbl_.get(), std::to_string(order->getRewardTrainPoints()));
  TKTrainOrdersManager* manager = trainManager();
  TKTrainModel* train = manager ? manager->getTrainObject() : nullptr;
  // Without a train the reward and stock labels are already up to date, but the help count and the
  // buttons' state stay as they were.
  if (!train) return;
  const int used = train->getHelpUsedOrderCount();
  const int limit = manager->getMaxHelpOrdersLimit();
  TKNodeText::setText(askHelpButtonLbl_.get(), TKUtil::localisedText("TRAIN_ORDERS_ASK_FOR_HELP") + " (" +
                                                   std::to_string(used) + "/" + std::to_string(limit) + ")");
  // Help can be asked for while the limit is not reached and the order is still open. With 2 of 3
  // used the button works for an open order; at 3 of 3, or once help is requested, it doesn't.
  TKNodeText::setEnabled(askHelpButton_.get(), used < limit && order->getOrderState() == kTrainOrderStateOpen);
  TKNodeText::setShown(tickIcon_.get(), false);
  TKNodeText::setEnabled(orderFillBtn_.get(), true);
  TKNodeText::setShown(itmReqCntLbl_.get(), true);
  TKNodeText::setShown(itmInvntryCntLabel_.get(), true);
}

// Each step of the lookup may give null, and then nothing happens. The station is found by its tag
// on the main layer, so it has to carry that tag there.
void TKTrainOrdersPopUp::refreshStationSign(bool shown) {
  TKMainController* controller = TKMainController::getMainController();
  HelloWorld* layer = controller ? controller->getMainLayer() : nullptr;
  auto* station = layer ? dynamic_cast<TKTrainStation*>(layer->getChildByTag(TKTrainStation::kStationTag)) : nullptr;
  if (station) station->displayNotificationIcon(shown);
}

// ---- buttons ----

void TKTrainOrdersPopUp::shipButtonPressed(engine::Ref*) {
  // A ship press is ignored while the close button is held down, so two fingers can't trigger
  // both.
  if (closeButton_ && closeButton_->isSelected()) return;
  TKTrainOrdersManager* manager = trainManager();
  TKPopUpManager* popUps = popUpManager();
  if (!manager || !popUps) return;
  // Removing this popup below may release its last outside reference while the method is still
  // running.
  engine::RefPtr<TKTrainOrdersPopUp> self = engine::RefPtr<TKTrainOrdersPopUp>::retain(this);
  // The first attempt passes false. If the manager refuses it, the popup stays open and a
  // confirmation is put over it.
  if (manager->shipTrainOrders(false)) {
    SoundManager::sharedSoundManager()->playButtonTapMusic();
    popUps->removeShownPopUp(this);
  } else {
    SoundManager::sharedSoundManager()->playOrderItemsMissingEffect();
    if (TKTrainCastConfirmPopUp* confirm = TKTrainCastConfirmPopUp::getInstance()) {
      // Remembered so that closeAtStationEnd can close the confirmation too if the time runs out
      // while it is up.
      m_castConfirm = confirm;
      popUps->addAndShowPopUp(confirm);
    }
  }
  hideInformationBox();
}

void TKTrainOrdersPopUp::orderFillButtonPressed(engine::Ref*) {
  TKTrainOrdersManager* manager = trainManager();
  if (!manager) return;
  engine::RefPtr<TKTrainOrdersPopUp> self = engine::RefPtr<TKTrainOrdersPopUp>::retain(this);
  // A copy, because refreshViewForOrderId takes the id by reference and may clear
  // m_selectedOrderId on the way.
  const std::string orderId = m_selectedOrderId;
  if (!manager->checkAndFillOrderForOrderId(orderId, this)) return;
  SoundManager::sharedSoundManager()->playOrderFilledEffect();
  refreshViewForOrderId(orderId);
}

void TKTrainOrdersPopUp::askForHelpButtonPressed(engine::Ref*) {
  TKTrainOrdersManager* manager = trainManager();
  if (!manager) return;
  engine::RefPtr<TKTrainOrdersPopUp> self = engine::RefPtr<TKTrainOrdersPopUp>::retain(this);
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  const std::string orderId = m_selectedOrderId;
  if (manager->makeHelpRequestForOrderId(orderId)) refreshViewForOrderId(orderId);
  const bool sharing = KWUserDefaults::sharedInstance()->getIntForKey(TKSettingLayer::kFacebookShareKey, 0) != 0;
  if (VGGameConfig::sharedInstance()->isPublisherBuild() && sharing)
    TKFacebookManager::getSharedInstance()->facebookConnectWithDelegate(this);
}

// Asks for the removal of the current popup, whereas closeAtStationEnd names this popup itself.
void TKTrainOrdersPopUp::closeButtonPressed(engine::Ref*) {
  engine::RefPtr<TKTrainOrdersPopUp> self = engine::RefPtr<TKTrainOrdersPopUp>::retain(this);
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  if (TKPopUpManager* popUps = popUpManager()) popUps->removeCurrentPopUp();
}

// Posts for the order selected at the moment the connection succeeds, which may differ from the
// one selected when the button was pressed.
void TKTrainOrdersPopUp::onFacebookConnectSuccess() {
  if (TKTrainOrdersManager* manager = trainManager()) manager->postMessageOnFacebookWall(m_selectedOrderId);
}

void TKTrainOrdersPopUp::resourceNeededCallback(bool done, int price) {
  TKTrainOrdersManager* manager = trainManager();
  if (!done || !manager) return;
  engine::RefPtr<TKTrainOrdersPopUp> self = engine::RefPtr<TKTrainOrdersPopUp>::retain(this);
  manager->resourceNeededCallbackForOrderId(m_selectedOrderId, done, price);
  // The map is fetched after the manager's callback, as that may have changed the orders. With
  // none left the view falls back to the empty message.
  KWMap* orders = manager->getOrdersMap();
  if (!orders) return;
  if (orders->count() > 0) {
    refreshViewForOrderId(m_selectedOrderId);
    return;
  }
  showOrderItemInfo(false);
  TKNodeText::setShown(noOrderLbl_.get(), true);
}

// ---- countdown ----

void TKTrainOrdersPopUp::updateTrainTimer(float) {
  TKTrainOrdersManager* manager = trainManager();
  TKTrainModel* train = manager ? manager->getTrainObject() : nullptr;
  // Without a train the earlier flag and seconds stay in force and are used again below.
  if (train) {
    const int64_t now = VGGameLoader::sharedInstance()->getServerTime();
    const int64_t arrival = train->getTrainArrivedAt();
    // Take an arrival at 1000 and a stay of 600. At 1200 the train is at the station with 400
    // left. At 900 it is not there yet and the countdown shows the 100 until arrival.
    const int64_t remaining = arrival + manager->getTrainOnStationInterval() - now;
    // Both ends belong to the stay: in the example above the train is at the station from 1000 up
    // to and including 1600, where 0 is left.
    m_trainAtStation = !(now < arrival || remaining < 0);
    m_remainingSeconds = static_cast<int>(m_trainAtStation ? remaining : arrival - now);
    if (m_trainAtStation) {
      TKNodeText::setLocalisedText(trainTimeTitleLbl_.get(), "TRAIN_ORDERS_LEAVE_MESG");
      showTimeBonus();
    } else {
      TKNodeText::setLocalisedText(trainTimeTitleLbl_.get(), "TRAIN_ORDERS_ARRIVE_MESG");
    }
  }
  TKNodeText::setText(trainTimerLbl_.get(), TKUtil::getDigitalFormattedTime(m_remainingSeconds));
  // This covers a train that has left as well as one that has not arrived. Nothing on the view is
  // touched after the close, hence the return.
  if (!m_trainAtStation) {
    closeAtStationEnd();
    return;
  }
  // Tested on each tick, so the ship button goes off while the train moves and comes back without
  // a refresh.
  TKNodeText::setEnabled(shipMenuBtn_.get(), manager && !manager->isTrainMoving());
}

// Runs on each tick at the station, so the bonus shown follows the manager's current value.
void TKTrainOrdersPopUp::showTimeBonus() {
  TKTrainOrdersManager* manager = trainManager();
  TKTrainModel* train = manager ? manager->getTrainObject() : nullptr;
  if (!train) return;
  const std::string points = std::to_string(train->getTrainOrderRewardTrainPoints());
  TKNodeText::setText(timeBonusLbl_.get(), " +" + std::to_string(manager->getTrainTimeBonusPoints()) + " ");
  TKNodeText::setText(timeBonusLblToo_.get(), "(" + TKUtil::localisedText("TIME_BONUS_TEXT") + ")");
  if (timeBonusLbl_ && trainPointsCountLbl_) {
    // The offset is counted in characters and not measured: "250" has three, which puts the bonus
    // 60 to the right of the points.
    timeBonusLbl_->setPosition(engine::Point(
        trainPointsCountLbl_->getPositionX() + kBonusStepPerChar * static_cast<float>(points.size()),
        trainPointsCountLbl_->getPositionY()));
  }
  // Comes after the bonus has its text and position, because both its width and its place enter
  // here.
  if (timeBonusLblToo_ && timeBonusLbl_) {
    timeBonusLblToo_->setPosition(engine::Point(
        timeBonusLbl_->getPositionX() + timeBonusLbl_->getContentSize().width + kBonusTextGap,
        timeBonusLbl_->getPositionY()));
  }
  TKNodeText::setText(trainPointsCountLbl_.get(), points);
}

// The station time is over: the popups over this one and this one close by identity (never
// whatever lies on top), then the next run's popup on the own farm.
void TKTrainOrdersPopUp::closeAtStationEnd() {
  engine::RefPtr<TKTrainOrdersPopUp> self = engine::RefPtr<TKTrainOrdersPopUp>::retain(this);
  // Stopped before anything is removed, so no further tick can start this close a second time.
  unschedule(ENGINE_SCHEDULE_SEL(TKTrainOrdersPopUp::updateTrainTimer));
  hideInformationBox();
  TKPopUpManager* popUps = popUpManager();
  if (popUps) {
    // The popups on top go first and this one last. Each is asked for by pointer, so a popup that
    // has nothing to do with the train stays open.
    if (TKTrainCastConfirmPopUp* confirm = m_castConfirm.get()) popUps->removeShownPopUp(confirm);
    TKControlLayer* hud = TKControlLayer::existingControlLayer();
    for (int tag : {kPopUpTagNotEnoughCurrency, kPopUpTagResourceNeeded}) {
      // The shortage popups are looked up by tag on the control layer, since no pointer to them is
      // kept here. A tag that isn't there, or a node of another type, is passed over.
      if (auto* shortage = hud ? dynamic_cast<TKBasePopUp*>(hud->getChildByTag(tag)) : nullptr)
        popUps->removeShownPopUp(shortage);
    }
    popUps->removeShownPopUp(this);
  }
  TKTrainOrdersManager* manager = trainManager();
  if (!onNeighbourSide()) {
    // The next run's popup needs a train object. At a neighbour's no popup follows, and the
    // station's sign is switched off instead.
    if (popUps && manager && manager->getTrainObject()) {
      if (TKTrainNextOrdersPopUp* next = TKTrainNextOrdersPopUp::getInstance()) popUps->addAndShowPopUp(next);
    }
  } else {
    refreshStationSign(false);
  }
}

// ---- touches ----

bool TKTrainOrdersPopUp::ccTouchBegan(engine::Touch* touch, engine::Event*) {
  // Each path returns true, so the popup claims the touch wherever it lands and ccTouchEnded or
  // ccTouchCancelled will follow.
  if (!itmTableNode_ || !backgroundSprite_ || !touch) return true;
  const float scale = backgroundSprite_->getScale();
  const engine::Rect background = backgroundSprite_->boundingBox();
  const engine::Size size = itmTableNode_->boundingBox().size;
  // The node's position is in the background's unscaled space, so it is scaled and then moved by
  // the background's corner. With a scale of 1.5 and a corner at 20, a node at 100 and 80 wide
  // covers 170 to 290.
  const engine::Rect area(itmTableNode_->getPositionX() * scale + background.origin.x,
                          itmTableNode_->getPositionY() * scale + background.origin.y, size.width * scale,
                          size.height * scale);
  if (!area.containsPoint(touch->getLocation())) return true;
  TKTrainOrdersManager* manager = trainManager();
  // With no order selected the picture still grows but no information box opens.
  TKTrainOrderModel* order = manager ? manager->getTrainOrderForId(m_selectedOrderId) : nullptr;
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer(); hud && order)
    hud->showInformationBox(order->getMetaId(), kInformationViewDescription);
  if (itemImg_) itemImg_->setScale(kPressedItemScale);
  return true;
}

// Undoes both effects of ccTouchBegan without checking where the touch started, as that method
// keeps no record of it.
void TKTrainOrdersPopUp::ccTouchEnded(engine::Touch*, engine::Event*) {
  if (itemImg_) itemImg_->setScale(1.0f);
  hideInformationBox();
}

// A cancelled touch ends like any other, or the picture would stay enlarged and the box open.
void TKTrainOrdersPopUp::ccTouchCancelled(engine::Touch* touch, engine::Event* event) { ccTouchEnded(touch, event); }

// ---- removal and layout ----

void TKTrainOrdersPopUp::leaveManager() {
  TKTrainOrdersManager* manager = trainManager();
  // Only the popup the manager currently knows may clear the entry. Otherwise an old popup,
  // destroyed late, would wipe out a newer one that has registered since.
  if (!manager || manager->getTrainOrdersPopUpIfAvailable() != this) return;
  manager->setTrainOrdersPopUp(nullptr);
  manager->setOrdersPopUpOpened(false);
}

// The manager is left first, because the removal may destroy this object. Nothing may use its
// members after that line.
void TKTrainOrdersPopUp::removePopUp() {
  leaveManager();
  removeFromParentAndCleanup(true);
}

engine::SEL_MenuHandler TKTrainOrdersPopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                           const char* selectorName) {
  // Selectors meant for another target are not answered here.
  if (target != this) return nullptr;
  // The names must match those in the layout exactly, with the colon at the end. A new button
  // needs an entry here before its press can reach a method.
  static const KWMenuSelector kSelectors[] = {
      {"shipButtonPressed:", ENGINE_MENU_SEL(TKTrainOrdersPopUp::shipButtonPressed)},
      {"orderFillButtonPressed:", ENGINE_MENU_SEL(TKTrainOrdersPopUp::orderFillButtonPressed)},
      {"askForHelpButtonPressed:", ENGINE_MENU_SEL(TKTrainOrdersPopUp::askForHelpButtonPressed)},
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKTrainOrdersPopUp::closeButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
