// TKSocialScene: opening, the four tabs and their lists, row presses and taps (visits, the
// Facebook connect, the fan page), the refresh after a connect, and sliding out.
#include "TKSocialScene.h"

#include <cmath>

#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/Social/TKFacebookManager.h"
#include "Classes/Social/TKNeighborVisitManager.h"
#include "Classes/Social/TKSocialModelTwo.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/InviteFriends/TKInviteFriendsPopUp.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "TKSocialItemCell.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableView.h"
#include "platform/engine/Touch.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "virtual_goods/config/VGGameConfig.h"

namespace {

// Runs the social panel: a table of users under four tabs, where the chosen tab lives in the
// shared store and shownList holds the list the table draws from. kTabs ties a tab to its list,
// texts, buttons and visit log, and tabFor looks it up. getInstance builds the table and then
// loads it; selectTab stores a choice and loads again. A row is picked in ccTouchBegan and acts in
// ccTouchEnded, provided ready is set. removeSocialPanel starts the slide out, and the end of that
// animation takes the panel off its parent.
constexpr const char* kLayoutFile = "TKSocialScene.ccbi";
constexpr const char* kSlideOut = "socialSlideOut";
constexpr const char* kFriendRequestEvent = "FBFRIENDREQUEST";
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);

TKSocialManagerTwo* store() { return TKSocialManagerTwo::getSharedInstance(); }

// A node that the layout didn't supply, or that has no parent, is passed over.
void reorderInParent(engine::Node* node, int zOrder) {
  if (node && node->getParent()) node->getParent()->reorderChild(node, zOrder);
}

void playTap() { SoundManager::sharedSoundManager()->playButtonTapMusic(); }

// The HUD does the closing, and this panel may be released by it; a caller that goes on using
// members afterwards must hold a reference.
void closeThroughHud() {
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->closeSocialUiIfOpen();
}

bool held(const engine::RefPtr<engine::MenuItemSprite>& item) { return item && item->isSelected(); }

}  // namespace

// One row per tab: its list in the store, its texts, its members and how a visit from it logs.
struct TKSocialScene::Tab {
  kGSocialTabType tab;
  // A plain function pointer, filled by lambdas without captures. The list it returns is not
  // retained here; loadData and setTabSelected do that.
  KWArray* (*list)(TKSocialManagerTwo* store);
  const char* emptyKey;
  // Pointers to members, not to objects: one static table serves any panel, and this->* picks that
  // panel's own button.
  KWLayoutMember<engine::MenuItemSprite> TKSocialScene::*button;
  KWLayoutMember<engine::Menu> TKSocialScene::*menu;
  KWLayoutMember<engine::LabelTTF> TKSocialScene::*caption;  // none: the button has no caption
  // The other tab's button the HUD gate watches while this tab is shown.
  KWLayoutMember<engine::MenuItemSprite> TKSocialScene::*watched;
  const char* visitEvent;
  int visitKind;
};

using Panel = TKSocialScene;

// The order of the rows has no meaning, since tabFor searches by value. The watched buttons form
// two pairs: helpers with needy, friends with followers. A new tab needs a row here and an entry
// in the list in resetButtonStates.
const TKSocialScene::Tab TKSocialScene::kTabs[4] = {
    {kGSocialTabLatestHelpers, [](TKSocialManagerTwo* s) { return s->getHelpers(); },
     "SOCAIL_NO_RECORD_MSG_1", &Panel::latestHelpersMenuItem_, &Panel::latestHelpersMenu_,
     &Panel::latestHelperMenuLabel_, &Panel::needyTabMenuItem, "VISITHELPERFARM", 3},
    {kGSocialTabFriends, [](TKSocialManagerTwo* s) { return s->getFriends(); },
     "SOCAIL_NO_RECORD_MSG_2", &Panel::friendsMenuItem_, &Panel::friendsMenu_, &Panel::friendsMenuLabel_,
     &Panel::followersMenuItem_, "VISITFRIENDFARM", 2},
    {kGSocialTabFollowers, [](TKSocialManagerTwo* s) { return s->getFollowers(); },
     "SOCAIL_NO_RECORD_MSG_3", &Panel::followersMenuItem_, &Panel::followersMenu_, &Panel::followersMenuLabel_,
     &Panel::friendsMenuItem_, "VISITFOLLOWERFARM", 1},
    {kGSocialTabNeedy, [](TKSocialManagerTwo* s) { return s->getNeedy(); },
     "SOCAIL_NO_RECORD_MSG_4", &Panel::needyTabMenuItem, &Panel::needyMenu_, nullptr, &Panel::latestHelpersMenuItem_,
     "VISITHELPEREQUESTERFARM", 4},
};

const TKSocialScene::Tab* TKSocialScene::tabFor(int tab) {
  for (const Tab& row : kTabs) {
    if (row.tab == tab) return &row;
  }
  // A tab value without a row gives null, so callers that pass a value from the store or an
  // argument have to test for it.
  return nullptr;
}

// ---- opening and closing ----

TKSocialScene* TKSocialScene::getInstance(int newFollowerCount) {
  TKSocialScene* panel = KWReadLayoutView<TKSocialScene>(kLayoutFile);
  if (!panel) return nullptr;
  // Kept now so that playAnimation can run the slide out later.
  panel->keepLayoutAnimationManager(panel);
  if (panel->socialBackground) TKUtil::exactFitResolution(panel->socialBackground.get());
  panel->setTouchEnabled(true);
  panel->shownTab = store()->getSelectedTab();
  for (engine::LabelTTF* caption :
       {panel->friendsMenuLabel_.get(), panel->followersMenuLabel_.get(), panel->latestHelperMenuLabel_.get()}) {
    reorderInParent(caption, kCaptionZOrder);
  }
  for (engine::Menu* menu : {panel->friendsMenu_.get(), panel->fbButtonMenu_.get(), panel->followersMenu_.get(),
                             panel->latestHelpersMenu_.get(), panel->needyMenu_.get()}) {
    if (menu) menu->setHandlerPriority(kTouchPriority);
  }
  // A count of 0 leaves the follower bubble as the layout has it, without a call to hide it.
  if (newFollowerCount > 0) panel->setFollowerNotificationCount(newFollowerCount);
  panel->setLabelsText();
  // The table must exist before loadData, which ends by reloading it.
  panel->createTableView();
  panel->loadData();
  return panel;
}

TKSocialScene* TKSocialScene::create() { return engine::createAutoreleased<TKSocialScene>(); }

TKSocialScene::TKSocialScene()
    : TKTableLayer<TKLayoutLayer<engine::Layer>>(kTouchPriority, engine::Size(kCellWidth, kCellHeight)) {}

bool TKSocialScene::init() { return true; }

// The scheduler may still hold the refresh set up by onFacebookConnectSuccess, so it is cancelled
// before the object goes. The table and the animation manager are let go of for the same reason:
// neither may call back into a destroyed panel.
TKSocialScene::~TKSocialScene() {
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance()) scheduler->unscheduleAllForTarget(this);
  dropTableView();
  stopListeningToAnimationManager();
}

// Listening is tied to being on stage; onExit ends it.
void TKSocialScene::onEnter() {
  engine::Layer::onEnter();
  listenToAnimationManager();
}

void TKSocialScene::onExit() {
  stopListeningToAnimationManager();
  engine::Layer::onExit();
}

// Only starts the closing: the panel stays on its parent until completedAnimationSequenceNamed
// hears that the slide out is over. closing stops setTabSelected from setting ready again
// meanwhile, and clearing ready blocks row taps.
void TKSocialScene::removeSocialPanel() {
  touchCount = 0;
  closing = true;
  ready = false;
  playAnimation(kSlideOut, 0);
}

void TKSocialScene::playAnimation(const char* name, float tweenDuration) {
  // Tries once more to get the manager if none is kept. When the panel is already on stage,
  // onEnter has passed, so listening has to start here; without it the end of the slide out would
  // go unheard and the panel would stay. If there is still no manager, nothing plays.
  if (!getAnimationManager()) {
    if (!keepLayoutAnimationManager(this)) return;
    if (isRunning()) listenToAnimationManager();
  }
  getAnimationManager()->runAnimationsForSequenceNamedTweenDuration(name, tweenDuration);
}

void TKSocialScene::completedAnimationSequenceNamed(const char* name) {
  // Other sequences end here too and are ignored. The comparison disregards case, and a null name
  // counts as empty.
  if (TKUtil::makeLower(name ? name : "") != TKUtil::makeLower(kSlideOut)) return;
  // Removal from the parent can drop the last reference; keep lets this method finish first.
  engine::RefPtr<TKSocialScene> keep = engine::RefPtr<TKSocialScene>::retain(this);
  TKControlLayer* hud = TKControlLayer::existingControlLayer();
  if (hud) hud->showSocialUnreadMessageCount();
  removeFromParentAndCleanup(true);
  if (hud) hud->showShopOrHomeButton();
}

// False while the panel is not ready, a row is pressed, or the connect button or the watched tab
// button is held down. On the friends tab, for example, a finger on the followers button makes it
// false.
bool TKSocialScene::getIsClickable() const {
  const Tab* row = tabFor(shownTab);
  const bool watchedHeld = row && held(this->*row->watched);
  return ready && !pressedCell && !watchedHeld && !held(facebookConnectMenuItem_);
}

// ---- tabs ----

void TKSocialScene::loadData() {
  shownTab = store()->getSelectedTab();
  shownList.reset();
  const Tab* row = tabFor(shownTab);
  // Retained, because the table asks for rows long after this call and the store may replace its
  // list in between.
  if (row) shownList = KWRef<KWArray>::retain(row->list(store()));
  if (shownList && shownList->count() > 0) {
    TKNodeText::setShown(noRecordLabel.get(), false);
  } else {
    // An unknown tab has no message, so the label is shown with empty text. A missing list is
    // treated like an empty one.
    TKNodeText::setText(noRecordLabel.get(), row ? TKUtil::localisedText(row->emptyKey) : "");
    TKNodeText::setShown(noRecordLabel.get(), true);
  }
  // -1 stands for a tab without an introduction, and the test below then skips the tutorial.
  const int step = shownTab == kGSocialTabFriends     ? kTutorialStepFriendsIntro
                   : shownTab == kGSocialTabFollowers ? kTutorialStepFollowersIntro
                                                      : -1;
  TKTutorialManager* tutorial = TKTutorialManager::current();
  if (step >= 0 && tutorial && !tutorial->isDone(step)) tutorial->playTutorial(step);
  setButtonsStateFor(shownTab);
  // Reloaded last: the table answers by calling numberOfCellsInTableView and createCellForIndex,
  // which read shownList. ready is left as it was.
  if (m_tableView) m_tableView->reloadData();
}

void TKSocialScene::updateUiOnResponse(float) { setTabSelected(); }

// Refreshes the list once data is there and lets rows be tapped. Unlike loadData it sets ready,
// and it leaves the tab buttons, shownTab and the tutorial alone.
void TKSocialScene::setTabSelected() {
  // A late refresh must not make a panel that is sliding out tappable again.
  if (closing) return;
  shownList.reset();
  const Tab* row = tabFor(store()->getSelectedTab());
  KWArray* list = row ? row->list(store()) : nullptr;
  TKNodeText::setText(noRecordLabel.get(), row ? TKUtil::localisedText(row->emptyKey) : "");
  ready = true;
  shownList = KWRef<KWArray>::retain(list);
  if (m_tableView) m_tableView->reloadData();
  // Shown for a list that exists and is empty; with no list at all the message is hidden here,
  // whereas loadData shows it.
  TKNodeText::setShown(noRecordLabel.get(), shownList && shownList->count() == 0);
}

void TKSocialScene::resetButtonStates() {
  for (kGSocialTabType tab : {kGSocialTabLatestHelpers, kGSocialTabNeedy, kGSocialTabFriends, kGSocialTabFollowers}) {
    // Not tested for null, as the four values in the loop all have a row in kTabs.
    const Tab* row = tabFor(tab);
    if (this->*row->button) (this->*row->button)->setEnabled(true);
    reorderInParent((this->*row->menu).get(), kZOrderTabOther);
    // The needy tab has a null caption pointer, so that is tested before it is applied to this;
    // applying a null member pointer is undefined.
    if (row->caption && this->*row->caption) (this->*row->caption)->setColor(kWhite);
  }
}

// Clears the marks on all tabs first, so that two can't look chosen at once. The shown tab's
// button is disabled, which keeps it from being pressed again. For an unknown tab all buttons stay
// enabled.
void TKSocialScene::setButtonsStateFor(int tab) {
  resetButtonStates();
  const Tab* row = tabFor(tab);
  if (!row) return;
  if (this->*row->button) (this->*row->button)->setEnabled(false);
  reorderInParent((this->*row->menu).get(), kZOrderTabSelected);
  if (row->caption && this->*row->caption) (this->*row->caption)->setColor(kBlack);
  // Opening the followers tab also updates the user's follower time; the other tabs stop here.
  if (tab != kGSocialTabFollowers) return;
  if (TKUserState* stats = TKGameState::sharedGameState()->getUserStats()) stats->updateFollowerParsedTime();
}

void TKSocialScene::setFollowerNotificationCount(int count) {
  const bool shown = count >= 1;
  TKNodeText::setShown(notificationSp_.get(), shown);
  TKNodeText::setShown(notificationLabel_.get(), shown);
  if (shown) TKNodeText::setText(notificationLabel_.get(), KWUtil::intToString(count));
}

void TKSocialScene::setLabelsText() {
  TKNodeText::setLocalisedText(friendsMenuLabel_.get(), "FRIENDS");
  TKNodeText::setLocalisedText(followersMenuLabel_.get(), "FOLLOWERS");
  TKNodeText::setLocalisedText(latestHelperMenuLabel_.get(), "HELPERS");
}

void TKSocialScene::selectTab(kGSocialTabType tab) {
  playTap();
  // Stored before loadData, which takes the tab from the store and not from an argument. On the
  // helpers tab the server is asked as well, and loadData then shows the list the store has at
  // that moment.
  store()->setSelectedTab(tab);
  if (tab == kGSocialTabLatestHelpers) store()->requestServerForLastHelpers();
  loadData();
}

void TKSocialScene::latestHelpersTabPressed(engine::Ref*) { selectTab(kGSocialTabLatestHelpers); }
void TKSocialScene::friendsTabPressed(engine::Ref*) { selectTab(kGSocialTabFriends); }
void TKSocialScene::followersTabPressed(engine::Ref*) { selectTab(kGSocialTabFollowers); }
void TKSocialScene::needyTabPressed(engine::Ref*) { selectTab(kGSocialTabNeedy); }

void TKSocialScene::fbPressed(engine::Ref*) {
  // Ignored while a finger holds a row, so that one gesture can't both press a row and open the
  // invite popup.
  if (pressedCell || !ready) return;
  playTap();
  if (TKPopUpManager* popUps = TKGameState::sharedGameState()->getPopUpManager()) {
    popUps->addAndShowPopUp(TKInviteFriendsPopUp::getInstance());
  }
  closeThroughHud();
}

// ---- table ----

void TKSocialScene::createTableView() {
  if (!tableNode_ || m_tableView) return;
  makeTableView(tableNode_.get(), kTablePriority, TableShape::kStrip);
}

TKSocialModelTwo* TKSocialScene::rowAt(int index) const {
  // Guards against an index the list no longer covers: with 3 entries, 0 to 2 pass and 3 gives
  // null. An element of another type gives null as well.
  if (!shownList || index < 0 || index >= shownList->count()) return nullptr;
  return dynamic_cast<TKSocialModelTwo*>(shownList->getValueAtIndex(index));
}

unsigned int TKSocialScene::numberOfCellsInTableView(engine::TableView*) {
  return shownList ? static_cast<unsigned int>(shownList->count()) : 0;
}

engine::TableViewCell* TKSocialScene::createCellForIndex(engine::TableView* table, unsigned int idx) {
  TKSocialModelTwo* row = rowAt(static_cast<int>(idx));
  if (!row) return nullptr;
  auto* cell = reusedCell<TKSocialItemCell>(table);
  if (!cell) return nullptr;
  // Fills new and reused cells alike, so updateCell has to reset whatever the last user left.
  cell->updateCell(row, store()->getSelectedTab() == kGSocialTabNeedy);
  return cell;
}

void TKSocialScene::tableCellWillRecycle(engine::TableView* table, engine::TableViewCell* cell) {
  // Withdrawn as the cell leaves the screen, so that a picture still on its way isn't delivered to
  // a cell waiting for reuse.
  if (auto* row = dynamic_cast<TKSocialItemCell*>(cell)) row->resetProfilePictureDelegate();
  engine::TableViewDelegate::tableCellWillRecycle(table, cell);
}

// ---- row taps ----

void TKSocialScene::tableCellClicked(TKSocialItemCell* cell) {
  if (!ready || !cell) return;
  playTap();
  const int index = cell->getIdx();
  TKSocialModelTwo* row = rowAt(index);
  if (!row) return;
  const int tab = store()->getSelectedTab();
  // The connect and fan page rows are looked for on the friends tab alone; on the other tabs a tap
  // is a visit.
  if (tab != kGSocialTabFriends) {
    visitFromRow(row, tab);
  } else if (row->isFBIcon()) {
    TKFacebookManager::getSharedInstance()->facebookConnectWithDelegate(this);
  } else if (row->isFanPage()) {
    // Told to the restart manager before the page opens, because opening it can send the game to
    // the background.
    tesseraProcessStarted();
    KWUtil::openFanPage(VGGameConfig::sharedInstance()->getFacebookFanpageLinkId());
  } else {
    visitFriend(row, index);
  }
}

void TKSocialScene::visitFromRow(TKSocialModelTwo* row, int tab) {
  const Tab* entry = tabFor(tab);
  if (!entry) return;
  TKGameState* state = TKGameState::sharedGameState();
  TKNeighborVisitManager* visits = state->getNeighborManager();
  // Copied, so the log call below doesn't depend on the row still existing once a visit has begun.
  const std::string userId = row->getUserId();
  state->setNeighborVisitFrom(kVisitFromSocialPanel);
  // Cleared before the call, so further row taps are ignored while a visit starts. If
  // visitNeighbor refuses, it is set again and the panel stays usable.
  ready = false;
  visits->setIsFBFriend(false);
  if (!visits->visitNeighbor(userId)) ready = true;
  TKAnalyticsManager::sharedTKAnalyticsManager()->logVistFriendOrFollowerForm(entry->visitEvent, userId,
                                                                              entry->visitKind);
}

void TKSocialScene::visitFriend(TKSocialModelTwo* row, int index) {
  TKGameState* state = TKGameState::sharedGameState();
  const std::string userId = row->getUserId();
  state->setNeighborVisitFrom(kVisitFromSocialPanel);
  ready = false;
  // A refused visit returns here, so neither the friend index nor the visit event is recorded for
  // it.
  if (!state->getNeighborManager()->visitNeighbor(userId)) {
    ready = true;
    return;
  }
  // The friend index is one less than the table row: a tap on row 3 stores 2.
  state->setFriendNeighborIndex(index - 1);
  const Tab* entry = tabFor(kGSocialTabFriends);
  TKAnalyticsManager::sharedTKAnalyticsManager()->logVistFriendOrFollowerForm(entry->visitEvent, userId,
                                                                              entry->visitKind);
}

// ---- touches ----

void TKSocialScene::letCellGo() {
  if (pressedCell) pressedCell->scaleToNormalCell();
  pressedCell = nullptr;
}

bool TKSocialScene::ccTouchBegan(engine::Touch* touch, engine::Event*) {
  ++touchCount;
  // Claimed, so that its end arrives and lowers touchCount again; pressedCell and pressTouchId
  // stay with the first finger.
  if (touchCount >= 2) return true;  // a second finger: held, and nothing else
  touchStart = convertTouchToNodeSpace(touch);
  // A bounding box is given in the parent's space, so the touch is converted to the space of the
  // background's parent before the test. touchStart stays in the panel's own space, which
  // ccTouchMoved uses too.
  engine::Node* space = socialBackground ? socialBackground->getParent() : nullptr;
  const engine::Point at = space ? space->convertTouchToNodeSpace(touch) : touchStart;
  if (!socialBackground || !socialBackground->getBoundingBox().containsPoint(at)) {
    --touchCount;  // not claimed: its end never comes here
    // A touch outside the background closes the panel, which may release it while this method
    // still runs.
    engine::RefPtr<TKSocialScene> keep = engine::RefPtr<TKSocialScene>::retain(this);
    closeThroughHud();
    return false;
  }
  pressedCell = nullptr;
  if (m_tableView && tableNode_) {
    const engine::Rect box = socialBackground->getBoundingBox();
    const engine::Rect frame = tableNode_->getBoundingBox();
    const float scale = socialBackground->getScale();
    // Takes the table's frame from the background's space to that of its parent. With scale 0.5, a
    // background box at (100, 20) and a frame at (40, 60) sized 200 by 80, the area starts at
    // (120, 50) and measures 100 by 40.
    const engine::Rect area(frame.origin.x * scale + box.origin.x, frame.origin.y * scale + box.origin.y,
                            frame.size.width * scale, frame.size.height * scale);
    if (area.containsPoint(at)) {
      pressedCell = dynamic_cast<TKSocialItemCell*>(cellForTouch(touch));
      pressTouchId = touch->getID();
      if (pressedCell) pressedCell->scaleDownCell();
    }
  }
  return true;
}

void TKSocialScene::ccTouchMoved(engine::Touch* touch, engine::Event*) {
  if (touch->getID() != pressTouchId) return;
  const engine::Point at = convertTouchToNodeSpace(touch);
  // Sideways movement beyond kTapSlop turns the press into a scroll, so the row is let go and the
  // end of the touch opens nothing. Up and down movement is not counted.
  if (pressedCell && std::fabs(at.x - touchStart.x) > kTapSlop) letCellGo();
}

void TKSocialScene::ccTouchEnded(engine::Touch* touch, engine::Event*) {
  --touchCount;
  // removeSocialPanel has set the count to 0 already, so the decrement above would leave it at -1;
  // it is put back.
  if (closing) {
    touchCount = 0;
    return;
  }
  // A second finger's end is not a tap of the row the first one holds.
  if (!pressedCell || touch->getID() != pressTouchId) return;
  engine::RefPtr<TKSocialScene> keep = engine::RefPtr<TKSocialScene>::retain(this);
  // The tap may close the panel or reload the table, so both panel and cell are held until
  // letCellGo has run.
  engine::RefPtr<TKSocialItemCell> cell = engine::RefPtr<TKSocialItemCell>::retain(pressedCell.get());
  tableCellClicked(cell.get());
  letCellGo();
}

void TKSocialScene::ccTouchCancelled(engine::Touch* touch, engine::Event*) {
  --touchCount;
  if (closing) {
    touchCount = 0;
    return;
  }
  // A cancelled touch restores the row's size without acting on it, and only for the finger that
  // pressed it.
  if (touch->getID() == pressTouchId) letCellGo();
}

// ---- Facebook connect and the social layers ----

void TKSocialScene::onFacebookConnectSuccess() {
  // Never reloads inside the manager's call: the next frame does.
  schedule(ENGINE_SCHEDULE_SEL(TKSocialScene::updateUiOnResponse), 0, 0, 0);
  // Withdrawn once the answer is in, as in onFacebookConnectFailed, so the manager keeps no
  // pointer to a panel that may soon be gone.
  TKFacebookManager::forgetDelegate(this);
}

void TKSocialScene::onFacebookConnectFailed() { TKFacebookManager::forgetDelegate(this); }

void TKSocialScene::socialProcessStarted() { TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume(); }

void TKSocialScene::tesseraProcessStarted() {
  TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume();
}

void TKSocialScene::onSocialInviteSuccess(const std::string&) {
  TKAnalyticsManager::sharedTKAnalyticsManager()->logFriendRequestEvent(kFriendRequestEvent);
}

// ---- layout ----

engine::SEL_MenuHandler TKSocialScene::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  // Resolves handlers aimed at this panel and no others. The names in the table below must match
  // those in the layout, colon included.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"fbPressed:", ENGINE_MENU_SEL(TKSocialScene::fbPressed)},
      {"friendsTabPressed:", ENGINE_MENU_SEL(TKSocialScene::friendsTabPressed)},
      {"followersTabPressed:", ENGINE_MENU_SEL(TKSocialScene::followersTabPressed)},
      {"latestHelpersTabPressed:", ENGINE_MENU_SEL(TKSocialScene::latestHelpersTabPressed)},
      {"needyTabPressed:", ENGINE_MENU_SEL(TKSocialScene::needyTabPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
