// TKRoadSideItemSelectionPanel: opening, the two tabs with their goods table and capacity bar,
// touches on the goods and on the chosen good's picture, and closing.
#include "TKRoadSideItemSelectionPanel.h"

#include <string>

#include "Classes/Catalogue/Goods/TKVGStorageOperationProduct.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/Common/TKCustomTableView.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/Storage/TKBarnManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/Storage/TKStorageController.h"
#include "Classes/Storage/TKStorageItemModel.h"
#include "Classes/Storage/TKStorageManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Common/TKLabelStyle.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/RoadSideShop/TKRoadSideItemSelectionCell.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopLayer.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopManager.h"
#include "Classes/UI/RoadSideShop/TKUIRoadsideShop.h"
#include "Classes/UI/StoragePopUp/TKStoragePopUpInfo.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableView.h"
#include "platform/engine/Touch.h"
#include "virtual_goods/catalogue/VGObject.h"

namespace {

// Runs the panel where the player picks a stored good to put on sale. Choosing a tab rebuilds the
// list of goods from barn or silo, redraws the capacity bar and refreshes the table, whose rows
// show two goods each. A touch presses a picture in a row, and its release makes that good the
// chosen one and renders the sale controls for it. The shop layer and the stall are held weakly
// and must be tested before use. On removal the shop's slot is reloaded before the panel leaves
// its parent.
constexpr const char* kLayoutFile = "TKRoadSideItemSelectionPanel.ccbi";
constexpr float kLabelStroke = 1.3f;

// Lets callers pass laid-out members directly, since a button the layout lacks is skipped.
void setSelected(engine::MenuItem* item, bool selected) {
  if (!item) return;
  if (selected) {
    item->selected();
  } else {
    item->unselected();
  }
}

// The goods held under the storage id in key order; a good without a catalogue row has no prices
// and is left out.
KWRef<KWArray> listedGoods(TKStorageBaseManager* storage, const char* storageId) {
  // adopt takes over the reference the call hands out, so the array is released with this holder;
  // listed keeps the goods that pass the filter.
  KWRef<KWArray> held = KWRef<KWArray>::adopt(storage->getAllStorageItemsForStorageIdR(storageId));
  KWRef<KWArray> listed = KWMakeRef<KWArray>();
  for (int i = 0; held && i < held->count(); ++i) {
    auto* item = dynamic_cast<TKStorageItemModel*>(held->getValueAtIndex(i));
    if (item && dynamic_cast<TKVGStorageOperationProduct*>(VGObject::getObjectForKey(item->getMetaId())))
      listed->addValue(item);
  }
  return listed;
}

// Drawing order belongs to the parent, so a node that is missing or not yet attached is left
// alone.
void reorder(engine::Node* node, int z) {
  if (node && node->getParent()) node->getParent()->reorderChild(node, z);
}

}  // namespace

// ---- creation ----

TKRoadSideItemSelectionPanel* TKRoadSideItemSelectionPanel::create() {
  return engine::createAutoreleased<TKRoadSideItemSelectionPanel>();
}

TKRoadSideItemSelectionPanel::TKRoadSideItemSelectionPanel() : TKLayoutLayer<TKLayer>(kTouchPriority) {}

bool TKRoadSideItemSelectionPanel::init() { return TKLayer::init(); }

int TKRoadSideItemSelectionPanel::getObjectType() {
  // The number the resource popups are told; the panel stands for no farm object.
  return kObjectTypeOrder;
}

TKRoadSideShopManager* TKRoadSideItemSelectionPanel::shops() {
  return TKGameState::sharedGameState()->getRoadsideShopMananger();
}

TKRoadSideItemSelectionPanel* TKRoadSideItemSelectionPanel::getInstance(TKRoadSideShopLayer* shop, int index,
                                                                        TKUIRoadsideShop* stall) {
  TKRoadSideItemSelectionPanel* panel = KWReadLayoutView<TKRoadSideItemSelectionPanel>(kLayoutFile);
  if (!panel) return nullptr;
  panel->setTouchEnabled(true);
  // Opens on the barn tab, which already fills the list, the capacity bar and the table. Nothing
  // on that path in this file reads the shop, the stall or the slot index, which are set just
  // after.
  panel->setTabSelected(kGStorageTypeBarn);
  panel->m_stall = engine::WeakPtr<TKUIRoadsideShop>(stall);
  panel->m_shop = engine::WeakPtr<TKRoadSideShopLayer>(shop);
  panel->m_slotIndex = index;
  // The menus get the panel's own priority constant. The cast gives the list a single element
  // type, as the stepper menu is of a derived class.
  for (engine::Menu* menu : {panel->crossMenu.get(), panel->siloTabMenu.get(), panel->barnTabMenu.get(),
                             panel->saleButtonMenu.get(), static_cast<engine::Menu*>(panel->adjustCountPriceMenu.get())})
    if (menu) menu->setHandlerPriority(kTouchPriority);
  if (BubbleAnimatedMenu* steppers = panel->adjustCountPriceMenu.get()) {
    steppers->setShouldAnimate(false);
    // The steppers report touches to the panel through this link, which the destructor has to cut
    // again.
    steppers->setTouchDelegate(panel);
  }
  if (panel->backgroundSprite) TKUtil::exactFitResolution(panel->backgroundSprite.get());
  panel->setupUIControls();
  // Comes last so that the tutorial step starts on a panel whose controls are already set up. It
  // plays only while the step is not done and a tutorial object exists.
  if (!TKTutorialManager::stepDone(kTutorialStepAdjustPrice))
    if (TKTutorialManager* tutorial = TKTutorialManager::current()) tutorial->playTutorial(kTutorialStepAdjustPrice);
  return panel;
}

TKRoadSideItemSelectionPanel::~TKRoadSideItemSelectionPanel() {
  // Asks for the existing scheduler only, so that tearing down after the scheduler has gone does
  // not call for a new one. It ends the timer that setupAdvertControls may have started.
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance()) scheduler->unscheduleAllForTarget(this);
  if (adjustCountPriceMenu) adjustCountPriceMenu->setTouchDelegate(nullptr);
  if (m_tableView) {
    // The table was given this panel as data source and delegate. Both links are cut before it is
    // removed, so a table kept alive by some other holder cannot call into a destroyed panel.
    m_tableView->setDataSource(nullptr);
    m_tableView->setDelegate(nullptr);
    m_tableView->removeFromParentAndCleanup(true);
  }
}

// ---- opening ----

void TKRoadSideItemSelectionPanel::setupUIControls() {
  for (engine::LabelTTF* label : {itemCountLabel.get(), itemPriceLabel.get(), capacityStatusLabel_.get()})
    if (label) label->enableStroke(engine::Color3B(255, 255, 255), kLabelStroke);
  computeTableTouchRect();
  setupAdvertControls();
}

// Computes the table's area in the panel's own space, the space in which ccTouchBegan tests its
// point. If one of the three nodes is missing the rectangle keeps its earlier value.
void TKRoadSideItemSelectionPanel::computeTableTouchRect() {
  if (!tableNode || !backgroundSprite || !itemSelectionBG) return;
  // The table stands on the list's background, which stands on the scaled panel background.
  const float sx = backgroundSprite->getScaleX();
  const float sy = backgroundSprite->getScaleY();
  const engine::Rect list = itemSelectionBG->getBoundingBox();
  const engine::Rect board = backgroundSprite->getBoundingBox();
  const engine::Rect table = tableNode->getBoundingBox();
  // The board's origin is already in panel space and is only added, while offsets inside the board
  // are multiplied by its scale. With a scale of 2, a board at 5, a list at 10 and a table at 3
  // with width 100, the left edge is 20 + 5 + 6 = 31 and the width 200.
  m_tableTouchRect = engine::Rect(list.origin.x * sx + board.origin.x + table.origin.x * sx,
                                  list.origin.y * sy + board.origin.y + table.origin.y * sy, table.size.width * sx,
                                  table.size.height * sy);
}

// Chooses between the free and the paid advertisement controls and sets the sale status to match.
// With a free one available the sale starts out as advertised and no timer is needed; otherwise it
// starts as plain on sale, with the price and the waiting time shown.
void TKRoadSideItemSelectionPanel::setupAdvertControls() {
  if (shops() && shops()->getIsFreeAdAvaliable()) {
    for (engine::Node* node : {static_cast<engine::Node*>(freeAdGemSp.get()), static_cast<engine::Node*>(freeAdTimerLabel.get()),
                               static_cast<engine::Node*>(freeAdPriceLabel.get()),
                               static_cast<engine::Node*>(adPurchaseButton.get()),
                               static_cast<engine::Node*>(adPurchaseStripButton.get())})
      TKNodeText::setShown(node, false);
    TKNodeText::setShown(freeAdLabel.get(), true);
    TKNodeText::setShown(putOnAdButton.get(), true);
    m_saleStatus = kShopSlotStatusAdvertised;
    TKNodeText::setLocalisedText(freeAdLabel.get(), "RSS_SALE_FREE_AD_TIME");
    return;
  }
  TKNodeText::setShown(freeAdLabel.get(), true);
  TKNodeText::setShown(freeAdTimerLabel.get(), true);
  showAdvertPriceGroup(adPurchaseButton && adPurchaseButton->isEnabled());
  TKNodeText::setShown(putOnAdButton.get(), false);
  TKNodeText::setShown(adPurchaseButton.get(), true);
  // Called once by hand because the scheduled calls begin only after the first second, and the
  // label would show its old text until then.
  updateEventTimer(0);
  schedule(ENGINE_SCHEDULE_SEL(TKRoadSideItemSelectionPanel::updateEventTimer), 1.0f);
  TKNodeText::setText(freeAdPriceLabel.get(), std::to_string(shops() ? shops()->getBuyAdCost() : 0));
  m_saleStatus = kShopSlotStatusOnSale;
  TKNodeText::setLocalisedText(freeAdLabel.get(), "RSS_SALE_FREE_AD");
}

// ---- tabs ----

void TKRoadSideItemSelectionPanel::resetButtonStates() {
  for (engine::MenuItem* item : {barnIcon.get(), barnTabButton.get(), siloIcon.get(), siloTabButton.get()})
    setSelected(item, false);
  reorder(barnTabMenu.get(), kZOrderTabOther);
  reorder(siloTabMenu.get(), kZOrderTabOther);
}

// Records the tab, clears both buttons and switches the sale controls off before it looks at which
// tab was asked for. A value that is neither barn nor silo therefore ends with no tab highlighted
// and the goods list untouched.
void TKRoadSideItemSelectionPanel::setTabSelected(int tab) {
  m_selectedTab = tab;
  resetButtonStates();
  enableSalePanelControls(false);
  if (tab == kGStorageTypeBarn) {
    setSelected(barnIcon.get(), true);
    setSelected(barnTabButton.get(), true);
    reorder(barnTabMenu.get(), kZOrderTabSelected);
  } else if (tab == kGStorageTypeSilo) {
    setSelected(siloIcon.get(), true);
    setSelected(siloTabButton.get(), true);
    reorder(siloTabMenu.get(), kZOrderTabSelected);
  } else {
    return;
  }
  initViewFor(tab);
}

void TKRoadSideItemSelectionPanel::initViewFor(int tab) {
  // The old list is emptied and let go before the new one is built, so goods of the previous tab
  // cannot mix with those of this one.
  if (m_goods) m_goods->emptyVector();
  m_goods = KWRef<KWArray>();
  if (titleLabel) titleLabel->setText(TKUtil::localisedText("RSSHOP_ITEM_SELECTION_PANEL_TITLE").c_str());
  TKNodeText::setLocalisedText(saleButtonLabel_.get(), "RSSHOP_PUT_ON_SALE");
  TKNodeText::setLocalisedText(noItemAvaliableLabel_.get(), "RSSHOP_NO_ITEM_AVAILABLE");
  const bool barn = tab == kGStorageTypeBarn;
  // Both managers are used through their common base, so listedGoods needs no separate code for
  // barn and silo. The casts give the two branches of the conditional one type.
  TKStorageBaseManager* storage = barn ? static_cast<TKStorageBaseManager*>(TKBarnManager::sharedBarnManager())
                                       : static_cast<TKStorageBaseManager*>(TKStorageManager::sharedStorageManager());
  m_goods = listedGoods(storage, barn ? TKCentralStorageWrapper::kBarnStorageId : TKCentralStorageWrapper::kSiloStorageId);
  TKNodeText::setShown(barnIconProgressBar_.get(), barn);
  TKNodeText::setShown(siloIconProgressBar_.get(), !barn);
  TKStorageController* controller = TKStorageController::sharedTKStorageController();
  TKUIObject* building = controller->getStorageUIObject(tab);
  if (!building) return;
  // A scratch object: the controller writes the used and total capacity into it, the bar and the
  // label read them, and it is released when the method returns.
  KWRef<TKStoragePopUpInfo> info = KWMakeRef<TKStoragePopUpInfo>();
  controller->populateStorageInfo(info.get(), building, false);
  updateProgressBar(info->getUsedCap(), info->getStorageCap());
  TKNodeText::setText(capacityStatusLabel_.get(),
                      std::to_string(info->getUsedCap()) + " / " + std::to_string(info->getStorageCap()));
  createTableView();
}

// Draws the bar from a start cap, a stretched middle and an end cap. An empty store, or one
// without capacity, hides both caps and shrinks the middle to nothing, which also keeps a total of
// zero out of the division below.
void TKRoadSideItemSelectionPanel::updateProgressBar(int used, int total) {
  if (used <= 0 || total <= 0) {
    TKNodeText::setShown(startBarFiller_.get(), false);
    TKNodeText::setShown(endFiller_.get(), false);
    if (middleFiller_) middleFiller_->setScaleX(0);
    return;
  }
  if (used > total) return;
  const float ratio = kCapacityBarWidth / static_cast<float>(total);
  TKNodeText::setShown(startBarFiller_.get(), true);
  // For 25 used of 100 the middle is scaled to a quarter of kCapacityBarWidth, and for 100 of 100
  // to the whole of it.
  if (middleFiller_) middleFiller_->setScaleX(ratio * static_cast<float>(used));
  // The end cap shows only when the store is exactly full.
  TKNodeText::setShown(endFiller_.get(), used == total);
}

// Brings the table in line with the current goods. An existing table is reloaded, or removed when
// the list is empty; a missing one is created once there are goods and a node to hold it. The
// label for no goods is kept opposite to the table in each case.
void TKRoadSideItemSelectionPanel::createTableView() {
  const bool empty = !m_goods || m_goods->count() == 0;
  if (m_tableView) {
    if (empty) {
      TKNodeText::setShown(noItemAvaliableLabel_.get(), true);
      m_tableView->removeFromParentAndCleanup(true);
      m_tableView = engine::RefPtr<engine::TableView>();
    } else {
      m_tableView->reloadData();
      TKNodeText::setShown(noItemAvaliableLabel_.get(), false);
    }
    return;
  }
  TKNodeText::setShown(noItemAvaliableLabel_.get(), empty);
  if (empty || !tableNode) return;
  // The panel keeps its own reference besides the one the parent node takes, so m_tableView stays
  // valid until it is reset here or the panel is destroyed.
  m_tableView = engine::RefPtr<engine::TableView>::retain(engine::TableView::create(this, tableNode->getContentSize()));
  m_tableView->setDirection(engine::ScrollViewDirection::kVertical);
  m_tableView->setClippingToBounds(true);
  m_tableView->setPosition(engine::Point(0, 0));
  m_tableView->setDelegate(this);
  m_tableView->setVerticalFillOrder(engine::TableViewVerticalFillOrder::kTopDown);
  m_tableView->setTouchEnabled(true);
  m_tableView->setBounceable(true);
  m_tableView->setTouchPriority(kTablePriority);
  tableNode->addChild(m_tableView.get());
  // Loads the rows after the direction, fill order and delegate are set, so the first layout
  // already follows them.
  m_tableView->reloadData();
}

void TKRoadSideItemSelectionPanel::barnTabPressed(engine::Ref*) { tabPressed(kGStorageTypeBarn, barnTabButton.get()); }

void TKRoadSideItemSelectionPanel::siloTabPressed(engine::Ref*) { tabPressed(kGStorageTypeSilo, siloTabButton.get()); }

void TKRoadSideItemSelectionPanel::tabPressed(int tab, engine::MenuItem* button) {
  // A press on the open tab only restores the button's selected look. Nothing is reloaded, so the
  // chosen good and its sale controls stay as they are.
  if (m_selectedTab == tab) {
    setSelected(button, true);
    return;
  }
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  setTabSelected(tab);
}

// ---- the table ----

engine::Size TKRoadSideItemSelectionPanel::cellSizeForTable(engine::TableView*) {
  return engine::Size(kCellWidth, kCellHeight);
}

engine::Size TKRoadSideItemSelectionPanel::cellSizeForIndex(engine::TableView* table, unsigned int) {
  return cellSizeForTable(table);
}

unsigned int TKRoadSideItemSelectionPanel::numberOfCellsInTableView(engine::TableView*) {
  const int goods = m_goods ? m_goods->count() : 0;
  // Rounds up so that an odd last good gets its own row: 5 goods give 3 rows, 4 give 2 and none
  // gives 0.
  return static_cast<unsigned int>((goods + 1) / 2);
}

engine::TableViewCell* TKRoadSideItemSelectionPanel::tableCellAtIndex(engine::TableView* table, unsigned int idx) {
  auto* cell = dynamic_cast<TKRoadSideItemSelectionCell*>(table->dequeueCell());
  if (!cell) cell = TKRoadSideItemSelectionCell::getInstance();
  if (!cell) return nullptr;
  // Row 2 shows goods 4 and 5. With five goods index 5 is past the end, so the lambda gives null
  // and updateCell hides the right half.
  const int left = static_cast<int>(idx) * 2;
  const int goods = m_goods ? m_goods->count() : 0;
  auto at = [this, goods](int i) {
    return i < goods ? dynamic_cast<TKStorageItemModel*>(m_goods->getValueAtIndex(i)) : nullptr;
  };
  cell->updateCell(at(left), at(left + 1));
  return cell;
}

// ---- touches ----

bool TKRoadSideItemSelectionPanel::touchOnItemPicture(engine::Touch* touch) const {
  if (!itemImageIcon || !itemImageIcon->isVisible() || !priceAdjustSectionBG) return false;
  // The picture's bounding box is in the space of its parent section, so the touch is converted to
  // that space and not to the panel's.
  const engine::Point point = priceAdjustSectionBG->convertToNodeSpace(touch->getLocation());
  return itemImageIcon->getBoundingBox().containsPoint(point);
}

// Claims every touch by returning true on all paths, including those that hit nothing. A touch
// inside the table area either presses a good or clears the pressed cell, and does not go on to
// the chosen good's picture.
bool TKRoadSideItemSelectionPanel::ccTouchBegan(engine::Touch* touch, engine::Event*) {
  const engine::Point point = convertToNodeSpace(touch->getLocation());
  if (m_tableView && m_tableTouchRect.containsPoint(point)) {
    // A second finger while a picture is pressed changes nothing.
    if (m_touchedCell.get()) return true;
    auto* cell = dynamic_cast<TKRoadSideItemSelectionCell*>(TKCustomTableView::getCellForTouch(m_tableView.get(), touch));
    // The hit test has to come before the scaling, because it sets the half that cellIconScaleDown
    // shrinks.
    if (cell && cell->cellIconTouched(TKCustomTableView::convertTouchToCellRect(m_tableView.get(), touch))) {
      cell->cellIconScaleDown(true);
      SoundManager::sharedSoundManager()->playButtonTapMusic();
      // Held weakly, as the table may drop the cell before the finger lifts; the release then
      // finds no cell and selects nothing.
      m_touchedCell = engine::WeakPtr<TKRoadSideItemSelectionCell>(cell);
    } else {
      m_touchedCell = engine::WeakPtr<TKRoadSideItemSelectionCell>();
    }
    return true;
  }
  if (touchOnItemPicture(touch))
    if (TKControlLayer* hud = TKControlLayer::existingControlLayer())
      hud->showInformationBox(m_chosenKey, kInformationViewDescription);
  return true;
}

void TKRoadSideItemSelectionPanel::ccTouchEnded(engine::Touch*, engine::Event*) {
  engine::RefPtr<TKRoadSideItemSelectionPanel> self = engine::RefPtr<TKRoadSideItemSelectionPanel>::retain(this);
  if (TKRoadSideItemSelectionCell* cell = m_touchedCell.get()) {
    // The scale is restored first, because handleCellTapped clears the pressed cell.
    cell->cellIconScaleDown(false);
    handleCellTapped();
  }
  // Runs for every release, whether or not this touch opened the box.
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->hideInformationBox(false);
}

void TKRoadSideItemSelectionPanel::ccTouchCancelled(engine::Touch* touch, engine::Event* event) {
  // Shares the release path, so a cancel also restores the picture's scale and hides the
  // information box.
  ccTouchEnded(touch, event);
}

void TKRoadSideItemSelectionPanel::handleCellTapped() {
  // Takes a strong reference before the weak one is cleared, so the cell lasts while its good is
  // read. Clearing also matters for the next touch, since ccTouchBegan ignores new presses while a
  // cell is remembered.
  engine::RefPtr<TKRoadSideItemSelectionCell> cell = engine::RefPtr<TKRoadSideItemSelectionCell>::retain(m_touchedCell.get());
  m_touchedCell = engine::WeakPtr<TKRoadSideItemSelectionCell>();
  TKStorageItemModel* item = cell ? cell->getCurrentStorageItem() : nullptr;
  // Tapping the good already chosen does nothing, so the sale controls are not rendered again for
  // it.
  if (!item || item->getMetaId() == m_chosenKey) return;
  // Keeps the good alive through the rendering, even if the list or the cell lets go of it
  // meanwhile.
  KWRef<TKStorageItemModel> held = KWRef<TKStorageItemModel>::retain(item);
  m_chosenKey = item->getMetaId();
  renderSalePanelForStorageItem(item);
}

// ---- closing ----

void TKRoadSideItemSelectionPanel::closeButtonPressed(engine::Ref*) {
  // Removing the current popup can release this panel, so it is held until the handler returns.
  engine::RefPtr<TKRoadSideItemSelectionPanel> self = engine::RefPtr<TKRoadSideItemSelectionPanel>::retain(this);
  SoundManager::sharedSoundManager()->playCancelEffect();
  if (TKPopUpManager* popups = TKGameState::sharedGameState()->getPopUpManager()) popups->removeCurrentPopUp();
}

// Gives the screen back to the shop: the top HUD returns, the edited slot is reloaded and the shop
// view is marked active. Either part is skipped when its layer no longer exists.
void TKRoadSideItemSelectionPanel::closeItemSelectionPanel() {
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->showTopHud();
  if (TKRoadSideShopLayer* shop = m_shop.get()) {
    shop->reloadTableView(m_slotIndex);
    shop->isShopViewActive = true;
  }
}

void TKRoadSideItemSelectionPanel::removePopUp() {
  engine::RefPtr<TKRoadSideItemSelectionPanel> self = engine::RefPtr<TKRoadSideItemSelectionPanel>::retain(this);
  // Must precede the removal, as it still uses the panel's shop link and slot index.
  closeItemSelectionPanel();
  removeFromParentAndCleanup(true);
}

void TKRoadSideItemSelectionPanel::resourceNeededCallback(bool ok, int) {
  // A refusal leaves the panel open and unchanged; success goes on to the sale, with the panel
  // held in case that closes it.
  if (!ok) return;
  engine::RefPtr<TKRoadSideItemSelectionPanel> self = engine::RefPtr<TKRoadSideItemSelectionPanel>::retain(this);
  confirmSale();
}

// ---- layout ----

engine::SEL_MenuHandler TKRoadSideItemSelectionPanel::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                    const char* selectorName) {
  // Answers only for selectors aimed at this panel. The names in the table, colons included, must
  // match those in the layout document for a button to find its handler.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"barnTabPressed:", ENGINE_MENU_SEL(TKRoadSideItemSelectionPanel::barnTabPressed)},
      {"siloTabPressed:", ENGINE_MENU_SEL(TKRoadSideItemSelectionPanel::siloTabPressed)},
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKRoadSideItemSelectionPanel::closeButtonPressed)},
      {"confirmSalePressed:", ENGINE_MENU_SEL(TKRoadSideItemSelectionPanel::confirmSalePressed)},
      {"putOnAdButtonPressed:", ENGINE_MENU_SEL(TKRoadSideItemSelectionPanel::putOnAdButtonPressed)},
      {"adPurchaseButtonPressed:", ENGINE_MENU_SEL(TKRoadSideItemSelectionPanel::adPurchaseButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
