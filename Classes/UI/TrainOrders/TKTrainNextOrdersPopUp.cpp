// TKTrainNextOrdersPopUp: reading the layout, the preview's rows, the countdown and its price, the
// two buttons, the pictures' press and removal.
#include "TKTrainNextOrdersPopUp.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Classes/Backend/Models/TKTrainModel.h"
#include "Classes/Backend/Models/TKTrainOrderModel.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "TKTrainNextOrdersCell.h"
#include "TKTrainOrdersManager.h"
#include "TKTrainOrdersPopUp.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableView.h"
#include "platform/engine/Touch.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace {

// Previews the next train's goods while a timer counts down to its arrival. initView turns the
// manager's orders map into the sorted m_itemKeys, starts the timer and builds the table, whose
// rows read those keys. Each tick of updateTrainTimer refreshes the time and the shortcut price,
// and once the train is in, arrived() swaps this popup for the orders popup. The manager holds a
// pointer to the open popup from getInstance until leaveManager, which both removePopUp and the
// destructor call.
constexpr float kButtonFontMin = 10;
constexpr float kButtonFontMax = 35;
constexpr float kTitleFontMin = 10;
constexpr float kTitleFontMax = 40;
// More product groups than this need a table above the popup's other touch handlers.
constexpr int kManyGroups = 6;
constexpr int kOneRowGroups = 3;

// May return null, so callers check it; the destructor gets here too, through leaveManager.
TKTrainOrdersManager* trainManager() {
  TKGameState* state = TKGameState::existingGameState();
  return state ? state->getTrainOrdersManager() : nullptr;
}

// A missing game state counts as not the own farm, which keeps the purchase button hidden.
bool onOwnFarm() {
  TKGameState* state = TKGameState::existingGameState();
  return state && state->getGameMode() == kGameModeOwnFarm;
}

void hideInformationBox() {
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->hideInformationBox(false);
}

}  // namespace

TKTrainNextOrdersPopUp* TKTrainNextOrdersPopUp::create() { return engine::createAutoreleased<TKTrainNextOrdersPopUp>(); }

TKTrainNextOrdersPopUp::TKTrainNextOrdersPopUp()
    : TKTablePopUp(kTouchPriority, engine::Size(kCellWidth, kCellHeight)) {}

bool TKTrainNextOrdersPopUp::init() { return TKBasePopUp::init(); }

TKTrainNextOrdersPopUp* TKTrainNextOrdersPopUp::getInstance() {
  TKTrainNextOrdersPopUp* popUp = KWReadLayoutView<TKTrainNextOrdersPopUp>(kLayoutFile);
  if (!popUp) return nullptr;
  popUp->initView();
  popUp->setTouchEnabled(true);
  if (popUp->buttonsMenu_) popUp->buttonsMenu_->setHandlerPriority(kTouchPriority);
  popUp->updateLabelsText();
  if (popUp->backgroundSprite_) TKUtil::exactFitResolution(popUp->backgroundSprite_.get());
  SoundManager::sharedSoundManager()->playOrderItemsMissingEffect();
  // The popup is made known to the manager only after its view is built; leaveManager undoes both
  // settings.
  if (TKTrainOrdersManager* manager = trainManager()) {
    manager->setNextTrainOrdersPopUp(popUp);
    manager->setNextOrdersPopUpOpened(true);
  }
  return popUp;
}

// Covers a popup that is destroyed without removePopUp, so the manager does not keep a pointer to
// it.
TKTrainNextOrdersPopUp::~TKTrainNextOrdersPopUp() { leaveManager(); }

void TKTrainNextOrdersPopUp::updateLabelsText() {
  TKNodeText::setLocalisedText(titleLbl_.get(), "TRAIN_ORDERS_TITLE");
  TKNodeText::setLocalisedText(buttonTextLbl_.get(), "TRAIN_ORDERS_SHORT_CUT_BUTTON_MESG");
  if (buttonTextLbl_) TKUtil::adjustLabelFontSize(buttonTextLbl_.get(), kButtonFontMin, kButtonFontMax);
  if (titleLbl_) TKUtil::adjustLabelFontSize(titleLbl_.get(), kTitleFontMin, kTitleFontMax);
}

void TKTrainNextOrdersPopUp::initView() {
  // Cleared first, so that a second call does not list the goods twice.
  m_itemKeys.clear();
  TKTrainOrdersManager* manager = trainManager();
  KWMap* orders = manager ? manager->getOrdersMap() : nullptr;
  // Without an orders map only the loading text is shown, and the method returns below before
  // starting the timer or the table.
  displayLoading(orders != nullptr);
  if (orders) {
    // The products in the order of their cars: by the id of each one's first order.
    std::vector<std::pair<std::string, std::string>> firstIds;
    for (const auto& entry : *orders) {
      KWArray* list = asKWArray(entry.second);
      // A product whose list is empty, or whose first entry is not an order, gets no picture, so
      // m_itemKeys can be shorter than the map.
      auto* first = list && list->count() > 0 ? dynamic_cast<TKTrainOrderModel*>(list->getValueAtIndex(0)) : nullptr;
      if (first) firstIds.emplace_back(first->getOrderId(), entry.first);
    }
    // Pairs compare by order id first and by product key on a tie. The ids compare as text: "101"
    // comes before "102", but "10" also comes before "9".
    std::sort(firstIds.begin(), firstIds.end());
    for (const auto& id : firstIds) m_itemKeys.push_back(id.second);
  } else {
    return;
  }
  // Called once by hand, so that the time and price are filled in before the first tick.
  updateTrainTimer(0);
  // Removes the timer of an earlier call before adding the new one, so a rebuild does not leave
  // two requests.
  unschedule(ENGINE_SCHEDULE_SEL(TKTrainNextOrdersPopUp::updateTrainTimer));
  schedule(ENGINE_SCHEDULE_SEL(TKTrainNextOrdersPopUp::updateTrainTimer), kTimerInterval);
  // On another farm the shortcut is hidden at once; later ticks keep it hidden, because they ask
  // onOwnFarm() as well.
  if (!onOwnFarm()) {
    if (purchaseMenuItem_) purchaseMenuItem_->setEnabled(false);
    for (engine::Node* node : {static_cast<engine::Node*>(purchaseMenuItem_.get()),
                               static_cast<engine::Node*>(priceIcon.get()), static_cast<engine::Node*>(priceLabel.get()),
                               static_cast<engine::Node*>(buttonTextLbl_.get())})
      TKNodeText::setShown(node, false);
  }
  createTableView();
}

// The argument speaks of the content, not of the loading text: true hides the text and shows the
// rest, false does the reverse.
void TKTrainNextOrdersPopUp::displayLoading(bool shown) {
  TKNodeText::setLocalisedText(trainLoadingLbl_.get(), "LOADING");
  TKNodeText::setShown(trainLoadingLbl_.get(), !shown);
  engine::Node* content[] = {itemImgsBG.get(), priceIcon.get(), trainTimeLbl_.get(), purchaseMenuItem_.get(),
                             trainTimeTitleLbl_.get(), priceLabel.get(), buttonTextLbl_.get()};
  for (engine::Node* node : content) TKNodeText::setShown(node, shown);
}

void TKTrainNextOrdersPopUp::createTableView() {
  TKTrainOrdersManager* manager = trainManager();
  KWMap* orders = manager ? manager->getOrdersMap() : nullptr;
  const int groups = orders ? orders->count() : 0;
  const int priority = groups > kManyGroups ? kManyRowsTablePriority : kTablePriority;
  // Dropped once for a single row, back up when a rebuild shows more.
  const bool dropped = groups <= kOneRowGroups;
  // Comparing with the stored flag moves the node once per change. With the flag unset, two groups
  // lower it; a second rebuild with two groups leaves it there, and one with five raises it by the
  // same amount.
  if (tableNode && dropped != m_singleRowDropped) {
    tableNode->setPositionY(tableNode->getPositionY() + (dropped ? -kSingleRowDrop : kSingleRowDrop));
    m_singleRowDropped = dropped;
  }
  // An existing table is reloaded while there are groups and dropped when there are none. A new
  // one is made only when there are groups and a node to hold it.
  if (m_tableView && groups > 0) {
    m_tableView->reloadData();
  } else if (m_tableView) {
    dropTableView();
  } else if (groups > 0 && tableNode) {
    makeTableView(tableNode.get(), priority);
  }
}

// Counts the sorted keys rather than the map, so initView has to fill them before the table is
// built or reloaded.
unsigned int TKTrainNextOrdersPopUp::numberOfCellsInTableView(engine::TableView*) {
  return rowsFor(static_cast<int>(m_itemKeys.size()), kPicturesPerRow);
}

engine::TableViewCell* TKTrainNextOrdersPopUp::createCellForIndex(engine::TableView* table, unsigned int idx) {
  auto* cell = reusedCell<TKTrainNextOrdersCell>(table);
  if (!cell) return nullptr;
  // Past the end it gives an empty key, which hides that picture. With three pictures per row and
  // five goods, row 1 starts at index 3 and gets two keys and one empty one.
  const auto keyAt = [this](size_t i) { return i < m_itemKeys.size() ? m_itemKeys[i] : std::string(); };
  // A single product goes into the middle picture, with both sides hidden.
  if (m_itemKeys.size() == 1) {
    cell->updateCell("", m_itemKeys[0], "");
  } else {
    const size_t first = static_cast<size_t>(idx) * kPicturesPerRow;
    cell->updateCell(keyAt(first), keyAt(first + 1), keyAt(first + 2));
  }
  return cell;
}

void TKTrainNextOrdersPopUp::updateTrainTimer(float) {
  // Stays true when there is no train: arrived() then closes the popup and stops before opening
  // the orders.
  bool done = true;
  int64_t remaining = 0;
  double price = 0;
  TKTrainOrdersManager* manager = trainManager();
  TKTrainModel* train = manager ? manager->getTrainObject() : nullptr;
  if (train) {
    const int64_t now = VGGameLoader::sharedInstance()->getServerTime();
    const int64_t arrival = train->getTrainArrivedAt();
    const int64_t stay = manager->getTrainOnStationInterval();
    int64_t interval = stay;
    // With arrival at 1000 and a stay of 300, a time of 900 leaves 100 to wait. At 1100 the train
    // is in the station for another 200, so done stays true. At 1400 the stay is over and this
    // branch applies again.
    if (now < arrival || arrival + stay - now < 0) {
      done = false;
      // The price is the share of this interval still to wait times the full cost, rounded up: 450
      // left of 1800 at a cost of 10 gives 2.5, so 3. It therefore falls as the arrival comes
      // nearer.
      interval = manager->getTrainArrivalInterval();
      remaining = arrival - now;
      TKNodeText::setLocalisedText(trainTimeTitleLbl_.get(), "TRAIN_ORDERS_ARRIVE_MESG");
    } else {
      remaining = arrival + stay - now;
      TKNodeText::setLocalisedText(trainTimeTitleLbl_.get(), "TRAIN_ORDERS_LEAVE_MESG");
    }
    // A zero interval from data would divide by zero: no price then.
    if (interval > 0)
      price = std::ceil(static_cast<double>(remaining) / static_cast<double>(interval) * manager->getTrainShortcutCost());
    TKNodeText::setText(priceLabel.get(), std::to_string(static_cast<int64_t>(price)));
  }
  TKNodeText::setText(trainTimeLbl_.get(), TKUtil::getDigitalFormattedTime(static_cast<int>(remaining)));
  if (done) {
    arrived();
    return;
  }
  // The shortcut is offered only for a standing train on the own farm with a price above zero; it
  // is decided anew on each tick.
  showShortcut(manager && !manager->isTrainMoving() && onOwnFarm() && price > 0);
}

void TKTrainNextOrdersPopUp::showShortcut(bool available) {
  TKNodeText::setShown(purchaseMenuItem_.get(), available);
  if (purchaseMenuItem_) purchaseMenuItem_->setEnabled(available);
  TKNodeText::setShown(priceIcon.get(), available);
  TKNodeText::setShown(priceLabel.get(), available);
  TKNodeText::setShown(buttonTextLbl_.get(), available);
}

// The train is in: this popup goes (by identity) and the orders popup comes.
void TKTrainNextOrdersPopUp::arrived() {
  // The popup manager may drop the last reference in removeShownPopUp, while this method still has
  // work to do.
  engine::RefPtr<TKTrainNextOrdersPopUp> self = engine::RefPtr<TKTrainNextOrdersPopUp>::retain(this);
  // Stopped before the popups are swapped, so that another tick cannot start the swap again.
  unschedule(ENGINE_SCHEDULE_SEL(TKTrainNextOrdersPopUp::updateTrainTimer));
  hideInformationBox();
  TKGameState* state = TKGameState::existingGameState();
  TKPopUpManager* popUps = state ? state->getPopUpManager() : nullptr;
  if (!popUps) return;
  popUps->removeShownPopUp(this);
  TKTrainOrdersManager* manager = trainManager();
  // Without a train there is nothing for the orders popup to show, so the swap ends with the
  // removal.
  if (!manager || !manager->getTrainObject()) return;
  if (TKTrainOrdersPopUp* orders = TKTrainOrdersPopUp::getInstance()) {
    popUps->addAndShowPopUp(orders);
    orders->populateOrdersView();
  }
}

void TKTrainNextOrdersPopUp::crossButtonPressed(engine::Ref*) {
  engine::RefPtr<TKTrainNextOrdersPopUp> self = engine::RefPtr<TKTrainNextOrdersPopUp>::retain(this);
  // Takes away whatever popup is on top, unlike arrived() and purchaseButtonPressed, which name
  // this one.
  if (TKPopUpManager* popUps = TKGameState::sharedGameState()->getPopUpManager()) popUps->removeCurrentPopUp();
  SoundManager::sharedSoundManager()->playCancelEffect();
}

void TKTrainNextOrdersPopUp::purchaseButtonPressed(engine::Ref*) {
  engine::RefPtr<TKTrainNextOrdersPopUp> self = engine::RefPtr<TKTrainNextOrdersPopUp>::retain(this);
  TKTrainOrdersManager* manager = trainManager();
  const bool done = manager && manager->performTrainArrivalShortCutTask();
  SoundManager::sharedSoundManager()->playSpeedUpEffect();
  // A shortcut that did not go through leaves the popup open, though the sound has already played.
  if (!done) return;
  // Removed by identity, so that a popup which has meanwhile come on top is not taken instead.
  if (TKPopUpManager* popUps = TKGameState::sharedGameState()->getPopUpManager()) popUps->removeShownPopUp(this);
}

// ---- touches ----

bool TKTrainNextOrdersPopUp::touchOnTable(engine::Touch* touch) const {
  if (!m_tableView || !tableNode || !backgroundSprite_) return false;
  // The touch is in screen space while the table lies inside the scaled background, so the table's
  // size is scaled too: 600 wide at 0.5 covers 300.
  const float scale = backgroundSprite_->getScale();
  const engine::Rect background = backgroundSprite_->boundingBox();
  const engine::Size size = tableNode->boundingBox().size;
  const engine::Rect area(tableNode->getPositionX() / 2 + background.origin.x * scale,
                          tableNode->getPositionY() + background.origin.y * scale, size.width * scale,
                          size.height * scale);
  return area.containsPoint(touch->getLocation());
}

void TKTrainNextOrdersPopUp::iconPressed() {
  // Relies on the touched row having stored a key in cellIconTouched; both the information box and
  // the shrunken picture follow from that key.
  auto* cell = touchedCellAs<TKTrainNextOrdersCell>();
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer())
    hud->showInformationBox(cell->getSelectedItemKey(), kInformationViewDescription);
  cell->cellIconScaleDown(true);
}

// The box goes even when the row left the table under the finger.
void TKTrainNextOrdersPopUp::iconLifted() {
  hideInformationBox();
  if (auto* cell = touchedCellAs<TKTrainNextOrdersCell>()) cell->cellIconScaleDown(false);
}

// ---- removal and layout ----

void TKTrainNextOrdersPopUp::leaveManager() {
  TKTrainOrdersManager* manager = trainManager();
  // Only the popup the manager holds may clear the entry. If a newer one has registered, an older
  // one going away leaves it alone, and the destructor's call after removePopUp changes nothing.
  if (!manager || manager->getNextTrainOrdersPopUp() != this) return;
  manager->setNextTrainOrdersPopUp(nullptr);
  manager->setNextOrdersPopUpOpened(false);
}

void TKTrainNextOrdersPopUp::removePopUp() {
  // Leaving the parent can release the last reference, so the object is held until the end of the
  // method.
  engine::RefPtr<TKTrainNextOrdersPopUp> self = engine::RefPtr<TKTrainNextOrdersPopUp>::retain(this);
  if (TKTrainOrdersManager* manager = trainManager()) manager->resourceNeededCallback(false, 0);
  hideInformationBox();
  // Done before the node leaves its parent, so the manager no longer points to it when it may be
  // freed.
  leaveManager();
  removeFromParentAndCleanup(true);
}

engine::SEL_MenuHandler TKTrainNextOrdersPopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                               const char* selectorName) {
  // Only selectors aimed at this popup are looked up; a name missing from the table leaves its
  // button without a handler.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"crossButtonPressed:", ENGINE_MENU_SEL(TKTrainNextOrdersPopUp::crossButtonPressed)},
      {"purchaseButtonPressed:", ENGINE_MENU_SEL(TKTrainNextOrdersPopUp::purchaseButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
