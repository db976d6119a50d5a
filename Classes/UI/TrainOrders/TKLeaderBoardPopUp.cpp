// TKLeaderBoardPopUp: opening, the tabs, the rows and the own panel, row taps and closing.
#include "TKLeaderBoardPopUp.h"

#include <algorithm>
#include <string>

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "TKLeaderBoardCell.h"
#include "TKPlayerRankModel.h"
#include "platform/engine/Array.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableView.h"
#include "platform/engine/Touch.h"
#include "services/analytics/TKAnalyticsManager.h"

namespace {

// Runs the leaderboard popup from opening to closing. getInstance reads the layout, and initView
// hands the popup and the remembered tab to the rank manager, which either calls
// updateDataSourcesAndView at once or fetches the board and schedules that update for a later
// frame. The update takes the manager's rows, fills or creates the table, and then fills the
// player's own panel. The manager owns the selected tab, so switching tabs goes through it too and
// the popup reads the tab back from there. Touches are sorted into drags and taps, and a tap moves
// the selection from one row cell to another.
constexpr const char* kLayoutFile = "TKLeaderBoardPopUp.ccbi";

// The order belongs to the parent's list of children, so a node without a parent is left alone.
void setZ(engine::Node* node, int z) {
  if (node && node->getParent()) node->getParent()->reorderChild(node, z);
}

TKPlayerRankManager* ranks() { return TKGameState::sharedGameState()->getPlayerRankManager(); }

TKUser* ownUser() { return TKGameState::sharedGameState()->getUser(); }

std::string ownUserId() {
  TKUser* user = ownUser();
  return user ? user->getUserId() : std::string();
}

uint32_t ownTrainPoints() {
  TKUserState* stats = TKGameState::sharedGameState()->getUserStats();
  return stats ? stats->getTrainPoints() : 0;
}

// Without a manager the friends board counts as selected, the same tab a new manager starts with.
kGLeaderBoardTabType selectedTab() {
  TKPlayerRankManager* manager = ranks();
  return manager ? manager->getSelectedTab() : kGLeaderBoardTabFriends;
}

// Gives null for a missing array or an index past its end, so callers with an index from a cell
// need only one check. With 10 rows, index 9 gives the last row and index 10 gives null.
TKPlayerRankModel* rowAt(engine::Array* rows, unsigned index) {
  return rows && index < rows->count() ? static_cast<TKPlayerRankModel*>(rows->objectAtIndex(index)) : nullptr;
}

}  // namespace

TKLeaderBoardPopUp* TKLeaderBoardPopUp::getInstance() {
  TKLeaderBoardPopUp* popUp = KWReadLayoutView<TKLeaderBoardPopUp>(kLayoutFile);
  if (!popUp) return nullptr;
  if (popUp->backgroundImage) TKUtil::exactFitResolution(popUp->backgroundImage.get());
  // Each menu is checked on its own, since a member the layout did not fill is null.
  for (engine::Menu* menu : {popUp->friendMenu.get(), popUp->worldMenu.get(), popUp->otherMenu.get()})
    if (menu) menu->setHandlerPriority(kTouchPriority);
  popUp->setTouchEnabled(true);
  TKNodeText::setLocalisedText(popUp->titleLabel.get(), "LEADERBOARD_TITLE_TEXT");
  // Must come before initView: with rows already in hand, initView runs the whole update, which
  // hides this label or puts "NO_RANK_TEXT" in it.
  TKNodeText::setLocalisedText(popUp->noRankLabel.get(), "LOADING");
  popUp->initView();
  TKAnalyticsManager::sharedTKAnalyticsManager()->logTrainLeaderBoard("TRAINLEADERBOARD");
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  return popUp;
}

// Makes the bare node for the layout reader. No board is asked for here; that starts in
// getInstance, once the laid-out members are filled.
TKLeaderBoardPopUp* TKLeaderBoardPopUp::create() { return engine::createAutoreleased<TKLeaderBoardPopUp>(); }

TKLeaderBoardPopUp::TKLeaderBoardPopUp() : TKTablePopUp(kTouchPriority, engine::Size(kCellWidth, kCellHeight)) {}

bool TKLeaderBoardPopUp::init() { return TKBasePopUp::init(); }

void TKLeaderBoardPopUp::initView() {
  // The manager outlives the popup and keeps its tab, so a reopened popup starts on the board that
  // was last selected.
  const kGLeaderBoardTabType tab = selectedTab();
  if (tab == kGLeaderBoardTabWorld) {
    // The tab of the board on show is disabled, so only the other one can be pressed.
    TKNodeText::setEnabled(worldTab.get(), false);
    setZ(worldMenu.get(), kRaisedTabZ);
    setZ(friendMenu.get(), kLoweredTabZ);
    TKNodeText::setLocalisedText(bodyLabel.get(), "WORLD_RANK_TEXT");
  } else {
    TKNodeText::setEnabled(friendsTab.get(), false);
    setZ(worldMenu.get(), kLoweredTabZ);
    TKNodeText::setLocalisedText(bodyLabel.get(), "FRIEND_RANK_TEXT");
  }
  // Comes last because the manager may call straight back into updateDataSourcesAndView, which
  // writes to the labels and the table.
  if (TKPlayerRankManager* manager = ranks()) manager->handleRankingRequest(this, tab);
}

void TKLeaderBoardPopUp::selectTab(kGLeaderBoardTabType tab) {
  // Holds the popup until the method ends, whatever the calls below release.
  engine::RefPtr<TKLeaderBoardPopUp> self = engine::RefPtr<TKLeaderBoardPopUp>::retain(this);
  const bool friends = tab == kGLeaderBoardTabFriends;
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  TKNodeText::setText(bodyLabel.get(), TKUtil::localisedText(friends ? "FRIEND_RANK_TEXT" : "WORLD_RANK_TEXT"));
  TKNodeText::setLocalisedText(noRankLabel.get(), "LOADING");
  TKNodeText::setEnabled(friendsTab.get(), !friends);
  TKNodeText::setEnabled(worldTab.get(), friends);
  setZ(friendMenu.get(), friends ? kRaisedTabZ : kLoweredTabZ);
  setZ(worldMenu.get(), friends ? kLoweredTabZ : kRaisedTabZ);
  // The cells are reused for the other board's rows, so the visit button is hidden and the
  // selection dropped before new rows come in.
  if (TKLeaderBoardCell* selected = m_selectedRow.get()) selected->setFarmVisit(false);
  m_selectedRow.reset();
  // Passing the tab here is what changes selectedTab(); until this call the manager still reports
  // the board being left.
  if (TKPlayerRankManager* manager = ranks()) manager->handleRankingRequest(this, tab);
}

void TKLeaderBoardPopUp::friendsTabPressed(engine::Ref*) { selectTab(kGLeaderBoardTabFriends); }

void TKLeaderBoardPopUp::worldTabPressed(engine::Ref*) { selectTab(kGLeaderBoardTabWorld); }

void TKLeaderBoardPopUp::closeButtonPressed(engine::Ref*) {
  // Removing the popup may drop its last outside reference, and the lines after the removal still
  // run in this object.
  engine::RefPtr<TKLeaderBoardPopUp> self = engine::RefPtr<TKLeaderBoardPopUp>::retain(this);
  TKPopUpManager* manager = TKGameState::sharedGameState()->getPopUpManager();
  if (manager && manager->shouldRemovePopUp() && manager->canRemoveCurrentPopUp()) manager->removeCurrentPopUp();
  // Unhooks the popup from the manager, so a reply that comes later is stored without scheduling
  // an update here.
  if (TKPlayerRankManager* rankManager = ranks()) rankManager->makeDelegateNull();
  SoundManager::sharedSoundManager()->playCancelEffect();
}

void TKLeaderBoardPopUp::removePopUp() { removeFromParentAndCleanup(true); }

// Called by the manager just before it sends a request. The order matters:
// updateDataSourcesAndView writes "NO_RANK_TEXT" when there are no rows, so "LOADING" has to be
// set after it to be what the player reads.
void TKLeaderBoardPopUp::resetDataBeforeServerCall() {
  m_rows.reset();
  updateDataSourcesAndView();
  TKNodeText::setLocalisedText(noRankLabel.get(), "LOADING");
}

// Has the signature the scheduler needs; the elapsed time is not used.
void TKLeaderBoardPopUp::updateDataSourcesAndViewOnNextFrame(float) { updateDataSourcesAndView(); }

void TKLeaderBoardPopUp::updateDataSourcesAndView() {
  engine::RefPtr<TKLeaderBoardPopUp> self = engine::RefPtr<TKLeaderBoardPopUp>::retain(this);
  TKPlayerRankManager* manager = ranks();
  const kGLeaderBoardTabType tab = selectedTab();
  engine::Array* rows = nullptr;
  if (manager) rows = tab == kGLeaderBoardTabFriends ? manager->getFriendsRankArray() : manager->getWorldRankArray();
  // The manager puts a new array in place when a reply comes, so the popup keeps its own
  // reference. The table goes on reading the rows it was loaded with until the next update.
  m_rows = engine::RefPtr<engine::Array>::retain(rows);
  if (m_rows && m_rows->count() > 0) {
    // The rows for the log, the own one as "<user>" as the request lines show the own key.
    const std::string own = ownUserId();
    std::string listed;
    for (unsigned i = 0; i < m_rows->count(); ++i) {
      const auto* row = dynamic_cast<const TKPlayerRankModel*>(m_rows->objectAtIndex(i));
      if (!row) continue;
      // Keeps the player's own id out of the log; the other rows are listed by id and points, as
      // in "<user> (120), 77 (95)".
      const std::string id = row->getPlayerId() == own ? std::string("<user>") : row->getPlayerId();
      listed += (listed.empty() ? "" : ", ") + id + " (" + std::to_string(row->getPlayerTrainPoints()) + ")";
    }
    KWLog::log("\n LOG: TKLeaderBoardPopUp:: %s board lists %u: %s", tab == kGLeaderBoardTabFriends ? "friends" : "world",
               m_rows->count(), listed.c_str());
    TKNodeText::setShown(noRankLabel.get(), false);
    // Must run before updateOwnRankNode below, which reads the position stored here.
    updateSelfRankIfRequired(m_rows.get(), tab == kGLeaderBoardTabFriends);
    // The table is made on the first update that has rows and is reloaded from then on. An empty
    // board only hides it.
    if (m_tableView) {
      m_tableView->reloadData();
    } else {
      createTableView();
    }
    TKNodeText::setShown(m_tableView.get(), true);
  } else {
    TKNodeText::setShown(m_tableView.get(), false);
    TKNodeText::setShown(noRankLabel.get(), true);
    TKNodeText::setLocalisedText(noRankLabel.get(), "NO_RANK_TEXT");
  }
  if (manager && manager->getOwnRankMode()) {
    updateOwnRankNode();
    return;
  }
  TKUser* user = ownUser();
  TKNodeText::setText(userNameLabel.get(), user ? user->getUserName() : std::string());
  TKNodeText::setText(rankLabel.get(), "0");
  TKNodeText::setText(xpLevelLabel.get(), std::to_string(user ? user->getLevel() : 0));
  TKNodeText::setText(trainPointsLabel.get(), std::to_string(ownTrainPoints()));
}

// Does nothing when the table exists already or the layout gave no node to hold it.
void TKLeaderBoardPopUp::createTableView() {
  if (m_tableView || !tableViewNode) return;
  makeTableView(tableViewNode.get(), kTablePriority);
}

// Stores the position under the selected tab, so it must be called only for rows of the board on
// show.
void TKLeaderBoardPopUp::showOwnPosition(int position) {
  if (selectedTab() == kGLeaderBoardTabFriends) {
    m_friendsOwnPosition = position;
  } else {
    m_worldOwnPosition = position;
  }
  TKNodeText::setText(rankLabel.get(), std::to_string(position));
}

void TKLeaderBoardPopUp::updateSelfRankIfRequired(engine::Array* rows, bool friends) {
  const std::string ownId = ownUserId();
  // Finds the own row by player id and stores its position counted from 1: index 4 gives position
  // 5. If the own row is not listed, the stored position and the label stay as they are.
  for (unsigned i = 0; rows && i < rows->count(); ++i) {
    if (rowAt(rows, i)->getPlayerId() != ownId) continue;
    (friends ? m_friendsOwnPosition : m_worldOwnPosition) = static_cast<int>(i) + 1;
    TKNodeText::setText(rankLabel.get(), std::to_string(i + 1));
    return;
  }
}

void TKLeaderBoardPopUp::updateOwnRankNode() {
  TKPlayerRankManager* manager = ranks();
  TKPlayerRankModel* own = manager ? manager->getOwnRankMode() : nullptr;
  if (!own) return;
  TKUser* user = ownUser();
  const int level = user ? user->getLevel() : 0;
  // The position within the board on show; -1 until the own row has been found there.
  const int tabPosition = selectedTab() == kGLeaderBoardTabFriends ? m_friendsOwnPosition : m_worldOwnPosition;
  // The place in the world rows wins over the rank the server sent, as those rows may have been
  // sorted again since. With no world position and a server rank of 5210, the standing is 5210.
  const int standing = m_worldOwnPosition > 0 ? m_worldOwnPosition : own->getPlayerRank();
  const bool ranked = standing >= 1;
  // The world standing alone decides between tip and rank. A player listed among friends but
  // without a standing still gets the tip, whose text depends on whether the train's unlock level
  // is reached.
  if (!ranked) {
    TKTrainOrdersManager* train = TKGameState::sharedGameState()->getTrainOrdersManager();
    const int unlock = train ? train->getTrainUnlockLevel() : 0;
    TKNodeText::setText(userTipLabel.get(), TKUtil::localisedText(level < unlock ? "LEADER_BOARD_TRAIN_HELP_TIP"
                                                                                 : "LEADER_BOARD_TRAIN_SHIPMENT_TIP"));
  } else {
    const std::string name = own->getPlayerFarmName();
    TKNodeText::setText(userNameLabel.get(), !name.empty() ? name : (user ? user->getUserName() : std::string()));
    // A position in this board comes first, then the standing. On the friends tab with position 3
    // and standing 5210 the label says 3; without a friends position it says 5210.
    TKNodeText::setText(rankLabel.get(), std::to_string(tabPosition >= 1 ? tabPosition : std::max(standing, 0)));
    TKNodeText::setText(xpLevelLabel.get(), std::to_string(own->getPlayerLevel() >= 0 ? own->getPlayerLevel() : level));
  }
  TKNodeText::setText(trainPointsLabel.get(), std::to_string(own->getPlayerTrainPoints()));
  // Name, rank, level and icon share their place with the tip: one group is shown and the other
  // hidden. The train points stay in both cases.
  for (engine::Node* node : {static_cast<engine::Node*>(xpIcon.get()), static_cast<engine::Node*>(userNameLabel.get()),
                             static_cast<engine::Node*>(rankLabel.get()), static_cast<engine::Node*>(xpLevelLabel.get())})
    TKNodeText::setShown(node, ranked);
  TKNodeText::setShown(userTipLabel.get(), !ranked);
}

unsigned int TKLeaderBoardPopUp::numberOfCellsInTableView(engine::TableView*) { return m_rows ? m_rows->count() : 0; }

engine::TableViewCell* TKLeaderBoardPopUp::createCellForIndex(engine::TableView* table, unsigned int index) {
  auto* cell = reusedCell<TKLeaderBoardCell>(table, this);
  TKLeaderBoardCell* selected = m_selectedRow.get();
  // A selected cell without a valid index no longer stands for a row, so its visit button is
  // hidden before the cell can be filled with another player's data.
  if (selected && selected->getIdx() == engine::TableViewCell::kInvalidIndex) selected->setFarmVisit(false);
  if (!cell) return nullptr;
  if (TKPlayerRankModel* row = rowAt(m_rows.get(), index)) {
    // Building the own row's cell also brings the panel's rank in line with where that row is
    // listed.
    if (row->getPlayerId() == ownUserId()) showOwnPosition(static_cast<int>(index) + 1);
    cell->updateCell(static_cast<int>(index), row);
  }
  return cell;
}

void TKLeaderBoardPopUp::tableCellRowTouched(TKLeaderBoardCell* cell) {
  if (!cell || !m_rows || m_rows->count() == 0) return;
  // The index comes from the cell and the rows may have changed since it was built, so an index
  // past the end ends the tap here.
  TKPlayerRankModel* row = rowAt(m_rows.get(), static_cast<unsigned>(cell->getIdx()));
  if (!row) return;
  TKGameState* state = TKGameState::sharedGameState();
  // The farm the player is on cannot be picked: normally the own one, on a visit the neighbour's.
  // During a visit the own row can therefore be selected.
  std::string unselectable = ownUserId();
  if (state->getGameMode() == kGameModeVisitingNeighbour && state->getNeighborUser())
    unselectable = state->getNeighborUser()->getUserId();
  if (row->getPlayerId() == unselectable) return;
  TKLeaderBoardCell* earlier = m_selectedRow.get();
  // At most one row shows its visit button. A second tap on the same row leaves it selected and
  // plays no sound.
  if (earlier && earlier != cell) earlier->setFarmVisit(false);
  if (earlier != cell) SoundManager::sharedSoundManager()->playButtonTapMusic();
  m_selectedRow = cell;
  cell->setFarmVisit(true);
}

bool TKLeaderBoardPopUp::ccTouchBegan(engine::Touch*, engine::Event*) {
  m_isDragging = false;
  m_dragDistance = 0;
  return true;
}

void TKLeaderBoardPopUp::ccTouchMoved(engine::Touch* touch, engine::Event*) {
  const float step = touch->getPreviousLocation().getDistance(touch->getLocation());
  // Adds up the length of the path, not the distance from the start, so moving back and forth
  // counts in full.
  m_dragDistance = static_cast<int>(static_cast<float>(m_dragDistance) + step);
  // On Android steps of 20, 15 and 5 make 40, which is over kTapSlop (39), so the touch becomes a
  // drag. On other platforms the first move event is enough.
  const bool android = engine::Director::getInstance()->getTargetPlatform() == engine::TargetPlatform::kAndroid;
  if (!android || m_dragDistance > kTapSlop) m_isDragging = true;
}

void TKLeaderBoardPopUp::ccTouchEnded(engine::Touch* touch, engine::Event*) {
  engine::RefPtr<TKLeaderBoardPopUp> self = engine::RefPtr<TKLeaderBoardPopUp>::retain(this);
  m_dragDistance = 0;
  // Only a touch that stayed a tap and ended within the table selects a row. The drag flag is
  // cleared after this test because the test needs it.
  if (!m_isDragging && touchInTable(touch, tableViewNode.get(), backgroundImage.get())) {
    if (auto* cell = dynamic_cast<TKLeaderBoardCell*>(cellForTouch(touch))) tableCellRowTouched(cell);
  }
  m_isDragging = false;
}

// The distance can stay as it is, since ccTouchBegan sets it to 0 for the next touch.
void TKLeaderBoardPopUp::ccTouchCancelled(engine::Touch*, engine::Event*) { m_isDragging = false; }

engine::SEL_MenuHandler TKLeaderBoardPopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  // Answers only for selectors aimed at this popup; for other targets null says it has no handler.
  if (target != this) return nullptr;
  // These strings must match the selector names used in the layout file, colon included, or the
  // button finds no handler.
  static const KWMenuSelector kSelectors[] = {
      {"friendsTabPressed:", ENGINE_MENU_SEL(TKLeaderBoardPopUp::friendsTabPressed)},
      {"worldTabPressed:", ENGINE_MENU_SEL(TKLeaderBoardPopUp::worldTabPressed)},
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKLeaderBoardPopUp::closeButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
