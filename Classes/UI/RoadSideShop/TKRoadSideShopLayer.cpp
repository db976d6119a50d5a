// TKRoadSideShopLayer: opening, the table and its add cells, touches and taps, buying from a
// neighbour, collecting a sale, further slots, the friends strip and its visits, and closing.
#include "TKRoadSideShopLayer.h"

#include <algorithm>
#include <cmath>

#include "Classes/Backend/Models/TKRoadsideShop.h"
#include "Classes/Catalogue/FarmObjects/TKVGUnlockInfo.h"
#include "Classes/Common/TKAssetNames.h"
#include "Classes/Common/TKCustomTableView.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Social/TKFacebookManager.h"
#include "Classes/Social/TKNeighborVisitManager.h"
#include "Classes/Social/TKProfileImageDelegateInfo.h"
#include "Classes/Social/TKProfileImageManager.h"
#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/Social/TKSocialModelTwo.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/TKControlLayer/TKBezierEffectControlLayer.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/RoadSideShop/TKRoadSideItemSelectionPanel.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopManager.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopTVCell.h"
#include "Classes/UI/RoadSideShop/TKRssItemDeleteLayer.h"
#include "Classes/UI/RoadSideShop/TKShopGameStateManager.h"
#include "Classes/UI/RoadSideShop/TKUIRoadsideShop.h"
#include "Classes/UI/SocialUI/TKSocialItemCell.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableView.h"
#include "platform/engine/Touch.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "services/marketing/marketingSdksX.h"
#include "services/social/SLCSocialWrapper.h"
#include "services/tessera/TesseraX.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace {

constexpr const char* kLayoutFile = "TKRoadSideShop.ccbi";
constexpr const char* kCrossNormal = "TK_cmn_popup_cross_Btn_Normal.png";
constexpr const char* kCrossPressed = "TK_cmn_popup_cross_Btn_Pressed.png";
constexpr float kTitleMinSize = 10;
constexpr float kTitleMaxSize = 38;
constexpr float kNameMinSize = 15;
constexpr float kNameMaxSize = 25;
// Cells the table scrolls past the index it shows.
constexpr int kVisibleCells = 3;
constexpr float kCoinFlyTime = 0.7f;
constexpr float kStoredGoodsDelay = 1.5f;
// The coin layer starts 200 above the touch and moves down by 150, so it ends 50 above it.
constexpr float kCoinDeductRise = 200;
constexpr float kCoinDeductDrop = -150;
constexpr float kCoinDeductSeconds = 0.5f;
constexpr int kCoinDeductZ = 30000;
constexpr float kCoinDeductFontSize = 25;
constexpr float kShortCoinsBubbleRise = 220;
constexpr float kShortCoinsBubbleMinX = 480;
constexpr float kShortCoinsBubbleMinY = 310;
// Modes of the new-slot analytics event.
constexpr int kSlotPaidMode = 1;
constexpr int kSlotFriendsMode = 2;
// Stands for having no current friend, as 0 is already the index of the first one.
constexpr int kNoFriend = -1;

}  // namespace

// ---- creation ----

TKRoadSideShopLayer* TKRoadSideShopLayer::create() { return engine::createAutoreleased<TKRoadSideShopLayer>(); }

TKRoadSideShopLayer::TKRoadSideShopLayer() : TKLayoutPopUp(kTouchPriority) {}

// Builds the popup ready to show, or nothing without its layout. The order matters: the table must
// exist before checkSlotUnlockWithFriends() edits its cells, and numberOfCellsInTableView() must
// have set m_hasPaidAddCell before m_reloadDone is taken from it.
TKRoadSideShopLayer* TKRoadSideShopLayer::getInstance(TKUIRoadsideShop* stall, int index) {
  TKRoadSideShopLayer* popUp = KWReadLayoutView<TKRoadSideShopLayer>(kLayoutFile);
  if (!popUp) return nullptr;
  popUp->setTouchEnabled(true);
  popUp->m_stall = engine::RefPtr<TKUIRoadsideShop>::retain(stall);
  if (popUp->boardSp_) TKUtil::exactFitResolution(popUp->boardSp_.get());
  for (engine::Menu* menu : {popUp->leftButtonsMenu_.get(), popUp->rightButtonsMenu_.get()})
    if (menu) menu->setHandlerPriority(kTouchPriority);

  int start = index;
  if (visiting()) {
    // A visitor starts at the first advertised slot.
    TKRoadSideShopManager* manager = shops();
    // Without an advertised slot the start stays at the index passed in.
    for (int i = 0; manager && i < manager->getAvaliableSlotsCount(); ++i) {
      TKShopSlotModel* slot = manager->getSlotAtIndex(i);
      if (slot && slot->getStatus() == kShopSlotStatusAdvertised) {
        start = i;
        break;
      }
    }
  }
  popUp->initializeLayer();
  popUp->createTableView(start);
  if (!visiting()) popUp->checkSlotUnlockWithFriends();
  // With no paid add cell at the start there is nothing to take out later, so the single reload in
  // ccTouchEnded() counts as done.
  popUp->m_reloadDone = !popUp->m_hasPaidAddCell;
  if (!TKTutorialManager::stepDone(kTutorialStepRoadsideShopIntro))
    if (TKTutorialManager* tutorial = TKTutorialManager::current()) tutorial->playTutorial(kTutorialStepRoadsideShopIntro);
  return popUp;
}

TKRoadSideShopLayer::~TKRoadSideShopLayer() {
  // Pending calls, such as reloadTableViewForUpdate(), must not reach a layer that is gone.
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance()) scheduler->unscheduleAllForTarget(this);
  if (amazonAdsWanted()) marketingSdksX::sharedInstance()->removeAmazonAds();
  // The table keeps no reference back to its data source.
  if (m_tableView) {
    m_tableView->setDataSource(nullptr);
    m_tableView->setDelegate(nullptr);
  }
}

// Can be null. slotCount() then gives 0, which is what lets code behind an index < slotCount()
// test use the result unchecked.
TKRoadSideShopManager* TKRoadSideShopLayer::shops() { return TKGameState::sharedGameState()->getRoadsideShopMananger(); }

bool TKRoadSideShopLayer::visiting() {
  return TKGameState::sharedGameState()->getGameMode() == kGameModeVisitingNeighbour;
}

int TKRoadSideShopLayer::slotCount() const {
  TKRoadSideShopManager* manager = shops();
  return manager ? std::max(0, manager->getAvaliableSlotsCount()) : 0;
}

bool TKRoadSideShopLayer::amazonAdsWanted() const {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  VGGameConfig* config = VGGameConfig::sharedInstance();
  return user && TKGameConstants::sharedGameConstants()->getIsAmazonSimpleAdsEnable(user->getIsPayingUser(), user->getLevel()) &&
         config->shouldShowAds() && !config->isPublisherBuild();
}

// Marks the shop as open, which closeShopView() takes back, and sets up the title and the strip
// for the owner of the stall: the neighbour on a visit, else the player.
void TKRoadSideShopLayer::initializeLayer() {
  TKGameState* state = TKGameState::sharedGameState();
  if (TKRoadSideShopManager* manager = shops()) manager->setIsRoadSideShopOpened(true);
  TKUser* owner = state->getUser();
  int current = kNoFriend;
  if (visiting()) {
    owner = state->getNeighborUser();
    current = state->getFriendNeighborIndex();
  } else {
    // On the own farm a friend index left from an earlier visit is cleared, and the strip starts
    // without a current friend.
    state->setFriendNeighborIndex(kNoFriend);
  }
  if (titleLabel_) {
    // The owner's name fills the text's placeholder; the text itself is never a format.
    titleLabel_->setString(
        KWLocaleManager::formatText(TKUtil::localisedText("RSSHOP_TITLE_POSTFIX"), {owner ? owner->getUserName() : std::string()}));
    TKUtil::adjustLabelFontSize(titleLabel_.get(), kTitleMinSize, kTitleMaxSize);
  }
  refreshFriendsOnShop(current);
  if (amazonAdsWanted()) marketingSdksX::sharedInstance()->loadAmazonAds(this);
}

// Builds the table once: a second call finds m_tableView and returns. This layer is both data
// source and delegate, which is why the destructor clears both links.
void TKRoadSideShopLayer::createTableView(int startIndex) {
  if (!tableViewNode_ || m_tableView) return;
  m_tableView = engine::RefPtr<engine::TableView>::retain(engine::TableView::create(this, tableViewNode_->getContentSize()));
  m_tableView->setDirection(engine::ScrollViewDirection::kHorizontal);
  m_tableView->setDelegate(this);
  m_tableView->setBounceable(true);
  m_tableView->setTouchEnabled(true);
  m_tableView->setAnchorPoint(engine::Point(0.5f, 0.5f));
  m_tableView->setTouchPriority(kTablePriority);
  tableViewNode_->addChild(m_tableView.get());
  reloadTableView(startIndex);
}

// ---- the table ----

engine::Size TKRoadSideShopLayer::cellSizeForTable(engine::TableView*) { return engine::Size(kCellWidth, kCellHeight); }

// Besides counting, this refreshes the two add cell flags that the tap handling reads. With 6
// slots and both add cells the table has 8 cells: slots at 0 to 5, friends at 6, paid at 7.
// Without the friends cell the paid one stands at 6.
unsigned int TKRoadSideShopLayer::numberOfCellsInTableView(engine::TableView*) {
  const int n = slotCount();
  // A neighbour's stall shows its slots alone and leaves the flags untouched.
  if (visiting()) return static_cast<unsigned int>(n);
  TKUIRoadsideShop* stall = m_stall.get();
  m_hasFriendsAddCell = stall && stall->getCurrentUnlockFriendCount() >= 1;
  TKVGUnlockInfo* paid = stall ? stall->getCurrentUnlockPremiumCostInfo() : nullptr;
  m_hasPaidAddCell = paid && paid->getCost() >= 1;
  return static_cast<unsigned int>(n + (m_hasFriendsAddCell ? 1 : 0) + (m_hasPaidAddCell ? 1 : 0));
}

engine::TableViewCell* TKRoadSideShopLayer::tableCellAtIndex(engine::TableView* table, unsigned int idx) {
  auto* cell = dynamic_cast<TKRoadSideShopTVCell*>(table->dequeueCell());
  if (!cell) cell = TKRoadSideShopTVCell::getInstance();
  if (!cell) return nullptr;
  const int i = static_cast<int>(idx);
  const int n = slotCount();
  TKUIRoadsideShop* stall = m_stall.get();
  // Index n + 1 can only be the paid cell. Index n is the friends cell while friends are still
  // asked for, and otherwise the paid one.
  bool paidCell = i == n + 1;
  if (i < n) {
    cell->updateCell(shops()->getSlotAtIndex(i));
  } else if (i == n) {
    const int need = stall ? stall->getCurrentUnlockFriendCount() : 0;
    if (need > 0) {
      cell->updateCellForAddCell(kAddMoreCellsFriends, need);
    } else {
      paidCell = true;
    }
  }
  if (paidCell) {
    TKVGUnlockInfo* paid = stall ? stall->getCurrentUnlockPremiumCostInfo() : nullptr;
    if (paid && paid->getCost() >= 1) {
      cell->updateCellForAddCell(static_cast<tk_kAddMoreCells>(paid->getCurrancyType()), paid->getCost());
    } else {
      // The paid stage has gone since the cells were counted; clearing the flag lets
      // ccTouchEnded() reload the table without this cell.
      m_hasPaidAddCell = false;
    }
  }
  // A reused cell may still be shrunk from an earlier press.
  cell->scaleToNormalCell();
  return cell;
}

// Small indexes need no scrolling. With 12 slots, index 5 is scrolled to as it is, while 9 is not
// below 8 and scrolls to 7 instead, which keeps the target away from the end of the table.
void TKRoadSideShopLayer::reloadTableView(int index) {
  if (!m_tableView) return;
  m_tableView->reloadData();
  const int n = slotCount();
  if (index > kVisibleCells && index < n - 4) {
    TKCustomTableView::scrollToIndex(m_tableView.get(), index, kVisibleCells);
  } else if (index > 4) {
    TKCustomTableView::scrollToIndex(m_tableView.get(), n - 5, kVisibleCells);
  }
}

void TKRoadSideShopLayer::reloadTableViewForUpdate(float) {
  if (m_tableView) m_tableView->reloadData();
}

void TKRoadSideShopLayer::itemsSold(KWArray*) {
  // The reload waits for the scheduler instead of running inside the report of the sale.
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKRoadSideShopLayer::reloadTableViewForUpdate), 0);
}

// An index that has no cell at the moment, as when it is scrolled away, is skipped;
// tableCellAtIndex() draws it afresh when it comes into view.
void TKRoadSideShopLayer::redrawCell(int index) {
  if (m_tableView && index >= 0 && m_tableView->cellAtIndex(static_cast<unsigned int>(index)))
    m_tableView->updateCellAtIndex(static_cast<unsigned int>(index));
}

// ---- further slots ----

void TKRoadSideShopLayer::checkSlotUnlockWithFriends() {
  // Adds slots as long as the manager accepts the friends requirement, so several stages can pass
  // in one opening. The loop ends when no stage is left, when addNewSlot() refuses or when the
  // requirement does not change.
  TKUIRoadsideShop* stall = m_stall.get();
  TKRoadSideShopManager* manager = shops();
  if (!stall || !manager) return;
  int added = 0;
  while (true) {
    const int n = slotCount();
    const int need = stall->getCurrentUnlockFriendCount();
    if (need < 1) {
      m_hasFriendsAddCell = false;
      break;
    }
    m_hasFriendsAddCell = true;
    if (!manager->addNewSlot(kAddMoreCellsFriends, need)) break;
    ++added;
    // Both counters must move before the table is touched, since inserting a cell asks the data
    // source for the new state.
    stall->increamentAvaliableSlotCount();
    stall->increamentSocialInfoIndex();
    if (m_tableView) {
      // With 6 slots the friends cell is at 6. After the last stage it is removed and the slot is
      // inserted there; otherwise the slot goes in at 6 and pushes the friends cell to 7.
      if (stall->getCurrentUnlockFriendCount() == 0) m_tableView->removeCellAtIndex(static_cast<unsigned int>(n));
      m_tableView->insertCellAtIndex(static_cast<unsigned int>(n));
    }
    TKAnalyticsManager::sharedTKAnalyticsManager()->logNewSlotAdded("ROADSIDEADDSLOTFRIENDS", n + 1, need,
                                                                    kSlotFriendsMode);
    redrawCell(n);
    // A requirement that stays the same (the last stage) adds no further slot.
    if (stall->getCurrentUnlockFriendCount() == need) break;
  }
  // One delta of the stall covers all slots added by the loop, and none is made when nothing was
  // added.
  if (added == 0) return;
  TKGameState* state = TKGameState::sharedGameState();
  state->stopPosting();
  TKDeltaManager::sharedDeltaManager()->addObject(stall->getobjectModel(), kObjectTypeRoadsideShop);
  state->resumePosting();
}

// Only starts the login. The invitation follows from onFacebookConnectSuccess(), and the slot
// itself comes from checkSlotUnlockWithFriends(), which getInstance() calls.
void TKRoadSideShopLayer::addSlotThroughFriendsCellClicked() {
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  TKFacebookManager::getSharedInstance()->facebookConnectWithDelegate(this);
}

void TKRoadSideShopLayer::onFacebookConnectSuccess() {
  // The invitation is put off to the scheduler, so the login callback can finish and this layer
  // can be withdrawn as its delegate first.
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKRoadSideShopLayer::inviteFacebookFriends), 0);
  TKFacebookManager::getSharedInstance()->nullifySocialManagerDelegate();
}

void TKRoadSideShopLayer::onFacebookConnectFailed() { TKFacebookManager::getSharedInstance()->nullifySocialManagerDelegate(); }

// Uses one of two services: Tessera when it is integrated, and otherwise the social wrapper, which
// is given the invitation texts with the localised game name filled in.
void TKRoadSideShopLayer::inviteFacebookFriends(float) {
  VGGameConfig* config = VGGameConfig::sharedInstance();
  if (config->isTesseraIntegrated()) {
    TesseraX::sharedInstance()->inviteFacebookFriendsWithDelegate(this);
    return;
  }
  const std::string game = config->getLocalizedGameName(VGGameLoader::sharedInstance()->getCurrentLanguageCode());
  const std::string description = KWLocaleManager::formatText(TKUtil::localisedText("FACEBOOK_INVITE_DESCRIPTION"), {game});
  const std::string footer = KWLocaleManager::formatText(TKUtil::localisedText("TREE_REVIVE_FACEBOOK_POST_FOOTER"), {game});
  SLCSocialWrapper::sharedInstance()->loadFriendListWithDelegate(this, description, footer);
}

// Buys the slot of the current paid stage. The table changes only when addNewSlot() agrees, while
// posting is resumed either way.
void TKRoadSideShopLayer::addSlotThroughGemsCellClicked(int index) {
  TKUIRoadsideShop* stall = m_stall.get();
  TKRoadSideShopManager* manager = shops();
  TKVGUnlockInfo* info = stall ? stall->getCurrentUnlockPremiumCostInfo() : nullptr;
  if (!info || !manager) return;
  // Cost and currency are read now, because moving the premium index on makes the stall return the
  // next stage.
  const int32_t cost = info->getCost();
  const auto kind = static_cast<tk_kAddMoreCells>(info->getCurrancyType());
  TKGameState* state = TKGameState::sharedGameState();
  state->stopPosting();
  if (manager->addNewSlot(kind, cost)) {
    stall->increamentAvaliableSlotCount();
    stall->increamentPremiumInfoIndex();
    TKVGUnlockInfo* next = stall->getCurrentUnlockPremiumCostInfo();
    if (m_tableView) {
      // The last paid stage: the add cell gives way to the new slot.
      if (!next || next->getCost() < 1) m_tableView->removeCellAtIndex(static_cast<unsigned int>(index));
      m_tableView->insertCellAtIndex(static_cast<unsigned int>(index));
    }
    TKAnalyticsManager::sharedTKAnalyticsManager()->logNewSlotAdded("ROADSIDEADDSLOTGEMS", index, cost, kSlotPaidMode);
    // When a friends cell stood before the paid one, its index now belongs to the new slot. With 6
    // slots the paid cell was 7; afterwards the new slot is 6 and the friends cell is 7, so 6 has
    // to be drawn again.
    redrawCell(index - 1);
    TKDeltaManager::sharedDeltaManager()->addObject(stall->getobjectModel(), kObjectTypeRoadsideShop);
    SoundManager::sharedSoundManager()->playSpeedUpEffect();
  }
  state->resumePosting();
}

// ---- touches ----

engine::Rect TKRoadSideShopLayer::boardArea(engine::Node* member) const {
  if (!member || !boardSp_) return engine::Rect();
  // A member's box is in the board's own unscaled units and has to be brought into this layer's.
  // With the board at (100, 50) and a scale of 0.5, a member at (40, 20) sized 200 x 100 gives
  // (120, 60) sized 100 x 50.
  const engine::Rect board = boardSp_->getBoundingBox();
  const engine::Rect own = member->getBoundingBox();
  const float sx = boardSp_->getScaleX();
  const float sy = boardSp_->getScaleY();
  return engine::Rect(board.origin.x + own.origin.x * sx, board.origin.y + own.origin.y * sy, own.size.width * sx,
                      own.size.height * sy);
}

// Takes the start of the touch through world space into the farm's space, where the effects and
// stored goods are placed; without a farm the world point is used.
engine::Point TKRoadSideShopLayer::farmPoint() const {
  TKMainController* controller = TKMainController::getMainController();
  HelloWorld* farm = controller ? controller->getMainLayer() : nullptr;
  const engine::Point world = convertToWorldSpace(m_touchPoint);
  return farm ? farm->convertToNodeSpace(world) : world;
}

// Remembers the cell for ccTouchEnded() in each case, but shrinks it only for add cells, own empty
// or sold slots, and adverts that the visitor's level allows. At level 10 an advert for a level 12
// item stays at full size.
void TKRoadSideShopLayer::pressCell(TKRoadSideShopTVCell* cell) {
  m_pressedCell = engine::WeakPtr<TKRoadSideShopTVCell>(cell);
  const int index = static_cast<int>(cell->getIdx());
  const int n = slotCount();
  bool shrink = index >= n;
  if (index < n) {
    TKShopSlotModel* slot = shops()->getSlotAtIndex(index);
    const tk_kShopSlotStatus status = slot ? slot->getStatus() : kShopSlotStatusEmpty;
    TKUser* player = TKGameState::sharedGameState()->getUser();
    if (!visiting()) {
      shrink = status == kShopSlotStatusEmpty || status == kShopSlotStatusSold;
    } else {
      shrink = status == kShopSlotStatusAdvertised && player && slot && player->getLevel() >= slot->getItemLevel();
    }
  }
  if (shrink) cell->scaleDownCell();
}

// Dropping the weak pointer is what cancels the tap, as ccTouchEnded() acts only on a remembered
// cell.
void TKRoadSideShopLayer::releasePressedCell() {
  if (TKRoadSideShopTVCell* cell = m_pressedCell.get()) cell->scaleToNormalCell();
  m_pressedCell = engine::WeakPtr<TKRoadSideShopTVCell>();
}

// Claims each touch by returning true, so that the count raised here is lowered again by the
// matching end or cancel. The cross is tested before the table.
bool TKRoadSideShopLayer::ccTouchBegan(engine::Touch* touch, engine::Event*) {
  ++m_touchCount;
  m_touchPoint = convertToNodeSpace(touch->getLocation());
  if (boardArea(crossButtonSp_.get()).containsPoint(m_touchPoint)) {
    m_closePressed = true;
    TKUtil::setSpriteTexture(crossButtonSp_.get(), kCrossPressed);
    return true;
  }
  // One cell is pressed at a time: a second finger is counted but does not take over.
  if (m_tableView && !m_pressedCell.get() && boardArea(tableViewNode_.get()).containsPoint(m_touchPoint)) {
    if (auto* cell = dynamic_cast<TKRoadSideShopTVCell*>(TKCustomTableView::getCellForTouch(m_tableView.get(), touch)))
      pressCell(cell);
  }
  return true;
}

void TKRoadSideShopLayer::ccTouchMoved(engine::Touch* touch, engine::Event*) {
  const engine::Point point = convertToNodeSpace(touch->getLocation());
  // Only sideways movement counts, as the table scrolls horizontally. The allowance grows with the
  // screen's scale factor, and the distance is measured from the latest touch start.
  if (std::fabs(point.x - m_touchPoint.x) > kTapSlop * TKUtil::getScaleFactorX()) releasePressedCell();
}

void TKRoadSideShopLayer::ccTouchEnded(engine::Touch* touch, engine::Event*) {
  // A tap may close the popup or open another one above it.
  engine::RefPtr<TKRoadSideShopLayer> self = engine::RefPtr<TKRoadSideShopLayer>::retain(this);
  // Lowered before anything else, because closeShopView() refuses while a finger is still counted.
  --m_touchCount;
  const engine::Point point = convertToNodeSpace(touch->getLocation());
  // The touch has to begin and end on the cross, and the shop must not be covered by the selection
  // panel.
  const bool closeTap = isShopViewActive && m_closePressed && boardArea(crossButtonSp_.get()).containsPoint(point);
  m_closePressed = false;
  TKUtil::setSpriteTexture(crossButtonSp_.get(), kCrossNormal);
  if (closeTap) closeShopView(false);
  if (TKRoadSideShopTVCell* cell = m_pressedCell.get()) {
    engine::RefPtr<TKRoadSideShopTVCell> held = engine::RefPtr<TKRoadSideShopTVCell>::retain(cell);
    // The press is forgotten before the tap is carried out, and the cell is held, because the tap
    // can redraw the table or open another popup.
    m_pressedCell = engine::WeakPtr<TKRoadSideShopTVCell>();
    tableCellClickedOperation(static_cast<int>(held->getIdx()));
    held->scaleToNormalCell();
  }
  if (!m_reloadDone && !m_hasPaidAddCell && m_tableView) {
    // The last paid slot was bought: the table loses its paid add cell once.
    m_tableView->reloadData();
    m_reloadDone = true;
  }
}

// A cancelled touch ends without a tap, yet it must lower the count, or the popup could no longer
// be closed.
void TKRoadSideShopLayer::ccTouchCancelled(engine::Touch*, engine::Event*) {
  --m_touchCount;
  m_closePressed = false;
  releasePressedCell();
}

// ---- taps ----

void TKRoadSideShopLayer::tableCellClickedOperation(int index) {
  // Indexes below n are slots and those from n on are add cells. The slot's status and the mode
  // together choose the action; a visitor's tap on an empty or sold slot does nothing.
  const int n = slotCount();
  if (index < 0) return;
  if (index < n) {
    TKShopSlotModel* slot = shops()->getSlotAtIndex(index);
    if (!slot) return;
    const bool own = !visiting();
    switch (slot->getStatus()) {
      case kShopSlotStatusEmpty:
        if (own && m_touchCount <= 1) openItemSelection(index);
        break;
      case kShopSlotStatusAdvertised:
      case kShopSlotStatusOnSale:
        if (own) {
          openSlotEditor(slot);
        } else {
          buySlot(slot, index);
        }
        break;
      case kShopSlotStatusSold:
        if (own) collectSoldSlot(slot, index);
        break;
    }
    return;
  }
  if (visiting()) return;
  if (index == n && m_hasFriendsAddCell) {
    addSlotThroughFriendsCellClicked();
  } else if ((index == n && m_hasPaidAddCell) || index == n + 1) {
    addSlotThroughGemsCellClicked(index);
  }
}

// Opens the picker for an empty slot. While it is up, isShopViewActive is false, so a tap on the
// cross is not taken; the panel makes the shop active again when it goes.
void TKRoadSideShopLayer::openItemSelection(int index) {
  TKRoadSideItemSelectionPanel* panel = TKRoadSideItemSelectionPanel::getInstance(this, index, m_stall.get());
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->hideTopHud(false);
  TKPopUpManager* popups = TKGameState::sharedGameState()->getPopUpManager();
  if (!panel || m_removed || !popups) return;
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  isShopViewActive = false;
  popups->addAndShowPopUp(panel);
}

void TKRoadSideShopLayer::openSlotEditor(TKShopSlotModel* slot) {
  TKRssItemDeleteLayer* editor = TKRssItemDeleteLayer::getInstance();
  TKPopUpManager* popups = TKGameState::sharedGameState()->getPopUpManager();
  if (!editor || !popups) return;
  editor->setDelegateWithSlotModel(slot, this);
  popups->addAndShowPopUp(editor);
}

void TKRoadSideShopLayer::collectSoldSlot(TKShopSlotModel* slot, int index) {
  KWRef<TKShopSlotModel> held = KWRef<TKShopSlotModel>::retain(slot);
  TKGameState* state = TKGameState::sharedGameState();
  state->stopPosting();
  TKDeltaManager::sharedDeltaManager()->removeObject(slot, kObjectTypeShopSlot);
  shops()->changeSlotStatusAtIndex(slot->getPostion(), kShopSlotStatusEmpty);
  redrawCell(index);
  // The effect layer keeps itself until its icons have landed.
  auto* effect = new TKBezierEffectControlLayer();
  effect->createBezierStars(farmPoint(), static_cast<int>(slot->getPrice()), kBezierEffectTypeCoins, TKAsset::kCoinIcon,
                            kCoinFlyTime);
  shops()->CollectSoldItemReward(slot);
  // A sold report that comes again no longer matches the slot and pays nothing.
  slot->clearSale();
  state->resumePosting();
}

// Tests level, coins and storage room in this order, and nothing is paid before all three pass.
void TKRoadSideShopLayer::buySlot(TKShopSlotModel* slot, int index) {
  TKUser* player = TKGameState::sharedGameState()->getUser();
  if (!player || player->getLevel() < slot->getItemLevel()) return;
  KWRef<TKResourceChecker> checker = KWRef<TKResourceChecker>::adopt(new TKResourceChecker(nullptr));
  const int price = static_cast<int>(slot->getPrice());
  if (!checker->canPurchaseItemWithPrice(price, kGPremiumItemTypeCoins, true, false)) {
    if (slot->getStatus() != kShopSlotStatusOnSale) return;
    TKMainController* controller = TKMainController::getMainController();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // The bubble sits at the window's centre, but each coordinate has a minimum: an 800 x 480
    // window gives (480, 310) instead of (400, 240).
    if (controller)
      controller->addBubbleLabel(TKUtil::localisedText("DONT_HAVE_CURRANCY"),
                                 engine::Point(std::max(window.width / 2, kShortCoinsBubbleMinX),
                                               std::max(window.height / 2, kShortCoinsBubbleMinY)),
                                 0, kShortCoinsBubbleRise, true, engine::Color3B(255, 255, 255), false);
    return;
  }
  TKCentralStorageWrapper* storage = TKCentralStorageWrapper::sharedStorageWrapper();
  if (!storage || !storage->checkCapacityForItem(slot->getMetaId(), slot->getQuantity(), farmPoint())) return;
  // PayForPurchase() empties the slot in the manager, so the reference keeps the model valid for
  // postShopData().
  KWRef<TKShopSlotModel> held = KWRef<TKShopSlotModel>::retain(slot);
  PayForPurchase(slot, index);
  if (TKShopGameStateManager* purchases = TKGameState::sharedGameState()->getShopStateManager())
    purchases->postShopData(slot);
}

void TKRoadSideShopLayer::PayForPurchase(TKShopSlotModel* slot, int index) {
  TKMainController::updateAndLogCurrency(static_cast<int32_t>(slot->getPrice()), kGArithmaticOperationTypeSubtract,
                                         kGPremiumItemTypeCoins, "ROADSIDEPURCHASEITEM");
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->updatePlayerHud();
  TKCentralStorageWrapper::sharedStorageWrapper()->addItem(slot->getMetaId(), slot->getQuantity(), farmPoint(), true,
                                                          kStoredGoodsDelay);
  PlayCoinsDedutionAnimation(slot);
  // Only the device shows the neighbour's slot empty; the server learns of it from the purchase.
  shops()->changeSlotStatusAtIndex(slot->getPostion(), kShopSlotStatusEmpty);
  redrawCell(index);
  SoundManager::sharedSoundManager()->playTruckCollectEffect();
}

void TKRoadSideShopLayer::PlayCoinsDedutionAnimation(TKShopSlotModel* slot) {
  engine::Layer* layer = engine::Layer::create();
  layer->setPosition(m_touchPoint + engine::Point(0, kCoinDeductRise));
  addChild(layer, kCoinDeductZ);
  engine::Sprite* coin = engine::Sprite::create(TKAsset::kCoinIcon);
  if (coin) {
    coin->setPosition(engine::Point(0, 50));
    layer->addChild(coin);
    coin->runAction(engine::FadeOut::create(kCoinDeductSeconds));
  }
  engine::LabelTTF* amount =
      engine::LabelTTF::create("- " + std::to_string(slot->getPrice()), TKAsset::kGameFont, kCoinDeductFontSize);
  amount->setPosition(engine::Point(0, 0));
  layer->addChild(amount);
  amount->runAction(engine::FadeOut::create(kCoinDeductSeconds));
  layer->runAction(engine::Sequence::create(engine::MoveBy::create(kCoinDeductSeconds, engine::Point(0, kCoinDeductDrop)),
                                            engine::RemoveSelf::create(), nullptr));
}

// ---- the friends strip ----

void TKRoadSideShopLayer::refreshFriendsOnShop(int current) {
  if (m_removed) return;
  m_friends = KWMakeRef<KWArray>();
  KWArray* all = TKSocialManagerTwo::getSharedInstance()->getFriends();
  for (int i = 0; all && i < all->count(); ++i) {
    auto* friendModel = dynamic_cast<TKSocialModelTwo*>(all->getValueAtIndex(i));
    if (friendModel && !friendModel->isFBIcon() && !friendModel->isFanPage()) m_friends->addValue(friendModel);
  }
  TKNodeText::setShown(leftFriendNode.get(), false);
  TKNodeText::setShown(rightFriendNode.get(), false);
  const int count = m_friends->count();
  auto at = [this](int i) { return dynamic_cast<TKSocialModelTwo*>(m_friends->getValueAtIndex(i)); };
  const tk_kGameMode mode = TKGameState::sharedGameState()->getGameMode();
  if (count == 0) return;
  if (count == 1) {
    m_rightFriendIndex = 0;
    TKUser* neighbour = TKGameState::sharedGameState()->getNeighborUser();
    // On a visit to the only friend there is nobody else to offer, so the strip stays empty.
    if (mode == kGameModeOwnFarm || (mode == kGameModeVisitingNeighbour && neighbour &&
                                     neighbour->getUserId() != at(0)->getUserId()))
      updateFriendTwo(at(0), kRightFriend);
    return;
  }
  if (count == 2) {
    // At home both friends are shown; on a visit only the other one is, on the right.
    if (!visiting() || current == kNoFriend) {
      m_rightFriendIndex = 0;
      m_leftFriendIndex = 1;
      updateFriendTwo(at(0), kRightFriend);
      updateFriendTwo(at(1), kLeftFriend);
    } else if (current == 0) {
      m_rightFriendIndex = 1;
      updateFriendTwo(at(1), kRightFriend);
    } else if (current == 1) {
      m_rightFriendIndex = 0;
      updateFriendTwo(at(0), kRightFriend);
    }
    return;
  }
  // The strip wraps around: with 5 friends and current 0, the right is 4 and the left is 1.
  // Without a current friend the value is -1, which gives 4 on the right and 0 on the left.
  m_rightFriendIndex = current - 1 < 0 ? count - 1 : current - 1;
  m_leftFriendIndex = current + 1 >= count ? 0 : current + 1;
  updateFriendTwo(at(m_leftFriendIndex), kLeftFriend);
  updateFriendTwo(at(m_rightFriendIndex), kRightFriend);
}

// The friend is stored before a picture is asked for, because updateImageTextureForId() finds the
// side by comparing ids with the stored friends.
void TKRoadSideShopLayer::updateFriendTwo(TKSocialModelTwo* friendModel, FriendSide side) {
  if (!friendModel) return;
  const bool left = side == kLeftFriend;
  (left ? m_leftFriend : m_rightFriend) = KWRef<TKSocialModelTwo>::retain(friendModel);
  TKNodeText::setShown(left ? leftFriendNode.get() : rightFriendNode.get(), true);
  if (engine::LabelTTF* name = left ? leftFrindNameLabel_.get() : rightFrindNameLabel_.get()) {
    name->setString(friendModel->getUserName());
    TKUtil::adjustLabelFontSize(name, kNameMinSize, kNameMaxSize);
  }
  if (friendModel->getIsBot()) {
    engine::Sprite* picture = left ? leftFriendDP_.get() : rightFriendDP_.get();
    // The id comes from the server: only letters and digits make a bot picture's file name.
    engine::Texture2D* texture = TKUtil::textureFromFile(TKSocialItemCell::botPictureFor(friendModel->getUserId()));
    if (picture && texture) picture->setTexture(texture);
    return;
  }
  if (!left || !friendModel->getFacebookId().empty())
    setFriendProfilePicture(friendModel->getFacebookId(), friendModel->getUserId());
}

void TKRoadSideShopLayer::setFriendProfilePicture(const std::string& facebookId, const std::string& userId) {
  engine::Texture2D* texture = nullptr;
  if (!facebookId.empty()) {
    TKProfileImageManager* pictures = TKProfileImageManager::sharedInstance();
    KWRef<TKProfileImageDelegateInfo> info = KWMakeRef<TKProfileImageDelegateInfo>(userId, this);
    const int tag = pictures->setDelegateAndGetTag(info.get());
    m_pictureTags.push_back(tag);
    texture = pictures->getTextureForId(facebookId, tag);
  } else {
    texture = TKUtil::textureFromFile(TKAsset::kDefaultProfilePicture);
  }
  updateImageTextureForId(facebookId, userId, texture);
}

void TKRoadSideShopLayer::updateImageTextureForId(const std::string&, const std::string& userId,
                                                  engine::Texture2D* texture) {
  if (!texture) texture = TKUtil::textureFromFile(TKAsset::kDefaultProfilePicture);
  if (!texture) return;
  if (m_leftFriend && m_leftFriend->getUserId() == userId) {
    if (leftFriendDP_) leftFriendDP_->setTexture(texture);
  } else if (m_rightFriend && m_rightFriend->getUserId() == userId) {
    if (rightFriendDP_) rightFriendDP_->setTexture(texture);
  }
}

// Withdraws this layer from the picture requests; a second call finds no tags and returns.
void TKRoadSideShopLayer::resetDelegate() {
  if (m_pictureTags.empty()) return;
  // A manager purged before this layer goes has nothing to withdraw; none is made for it.
  if (TKProfileImageManager* pictures = TKProfileImageManager::existingInstance())
    for (int tag : m_pictureTags) pictures->resetDelegateForTag(tag);
  m_pictureTags.clear();
}

void TKRoadSideShopLayer::leftFriendButtonClicked(engine::Ref*) { visitFriend(m_leftFriend.get(), m_leftFriendIndex); }

void TKRoadSideShopLayer::rightFriendButtonClicked(engine::Ref*) {
  visitFriend(m_rightFriend.get(), m_rightFriendIndex);
}

// The index goes into the game state, from where initializeLayer() takes it as the current friend
// when the neighbour's shop is opened.
void TKRoadSideShopLayer::visitFriend(TKSocialModelTwo* friendModel, int index) {
  if (!friendModel) return;
  engine::RefPtr<TKRoadSideShopLayer> self = engine::RefPtr<TKRoadSideShopLayer>::retain(this);
  // The friend is held because the visit or the closing may drop the strip's own reference while
  // the id is still in use.
  KWRef<TKSocialModelTwo> held = KWRef<TKSocialModelTwo>::retain(friendModel);
  TKGameState* state = TKGameState::sharedGameState();
  state->setFriendNeighborIndex(index);
  state->setNeighborVisitFrom(kNeighborVisitFromRoadSideShop);
  TKNeighborVisitManager* visits = state->getNeighborManager();
  visits->setIsFBFriend(false);
  visits->visitNeighbor(held->getUserId());
  closeShopView(true);
}

// ---- closing ----

void TKRoadSideShopLayer::closeShopView(bool byFriendButton) {
  if (m_touchCount > 0) return;
  engine::RefPtr<TKRoadSideShopLayer> self = engine::RefPtr<TKRoadSideShopLayer>::retain(this);
  // Set before anything is taken down, so that refreshFriendsOnShop() and openItemSelection() put
  // up nothing new from here on.
  m_removed = true;
  if (byFriendButton) {
    SoundManager::sharedSoundManager()->playButtonTapMusic();
    resetDelegate();
  } else {
    SoundManager::sharedSoundManager()->playCancelEffect();
  }
  TKGameState* state = TKGameState::sharedGameState();
  // A visitor who leaves without having liked the farm is shown this tutorial step while it is
  // still due.
  if (!TKTutorialManager::stepDone(kTutorialStepVisitLike) && visiting() && !state->getNeighbourLiked())
    if (TKTutorialManager* tutorial = TKTutorialManager::current()) tutorial->playTutorial(kTutorialStepVisitLike);
  if (TKPopUpManager* popups = state->getPopUpManager()) popups->removeCurrentPopUp();
  // Takes back the open mark that initializeLayer() set, then asks for the stall's notification.
  if (TKRoadSideShopManager* manager = shops()) {
    manager->setIsRoadSideShopOpened(false);
    manager->showBlinkNotificationOnshop();
  }
}

void TKRoadSideShopLayer::removePopUp() { removeFromParentAndCleanup(true); }

// ---- social and partner SDKs ----

void TKRoadSideShopLayer::socialProcessStarted() { TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume(); }

void TKRoadSideShopLayer::tesseraProcessStarted() { TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume(); }

void TKRoadSideShopLayer::onMarketingSDKsProcessStarted() {
  KWLog::log("\n LOG: TKRoadSideShopLayer::onMarketingSDKsProcessStarted() called");
  TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume();
}

// ---- layout ----

engine::SEL_MenuHandler TKRoadSideShopLayer::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                           const char* selectorName) {
  // Only selectors meant for this layer are resolved. The names in the table carry a trailing
  // colon, which is part of the name looked up.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"leftFriendButtonClicked:", ENGINE_MENU_SEL(TKRoadSideShopLayer::leftFriendButtonClicked)},
      {"rightFriendButtonClicked:", ENGINE_MENU_SEL(TKRoadSideShopLayer::rightFriendButtonClicked)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
