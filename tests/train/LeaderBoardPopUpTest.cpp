// The leaderboard popup and its rows: loading, rows or the empty text, the own panel and its
// tips, the own row's colour, row taps and the Android tap slop, the tabs, the visit button
// (another farm, or home for the own row) and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/GameState/TKUserState.h"
#include "Classes/Social/TKNeighborVisitManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/TrainOrders/TKLeaderBoardCell.h"
#include "Classes/UI/TrainOrders/TKLeaderBoardPopUp.h"
#include "Classes/UI/TrainOrders/TKPlayerRankManager.h"
#include "Classes/UI/TrainOrders/TKPlayerRankModel.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "TrainFixture.h"
#include "platform/engine/Array.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/TableView.h"
#include "services/analytics/TKAnalyticsHooks.h"
#include "services/analytics/TKAnalyticsManager.h"

namespace traintest {
namespace {

const engine::Color3B kOwnNameColour(4, 252, 255);
const engine::Color3B kWhite(255, 255, 255);

// A popup of another feature, stacked under the leaderboard.
class OtherPopUp : public TKBasePopUp {
 public:
  static OtherPopUp* create() { return engine::createAutoreleased<OtherPopUp>(); }
  bool init() override { return TKBasePopUp::init(); }
  void removePopUp() override { removeFromParentAndCleanup(true); }
};

// row("a", 1, 50) gives {"cid": "a", "user_name": "farm a", "rank": 1, "points": 50, "level": 3}.
// The id is pasted unescaped, so it must not hold quotes.
std::string row(const char* id, int rank, int points, int level = 3) {
  return std::string(R"({"cid": ")") + id + R"(", "user_name": "farm )" + id + R"(", "rank": )" +
         std::to_string(rank) + R"(, "points": )" + std::to_string(points) + R"(, "level": )" + std::to_string(level) +
         "}";
}

// The tests drive the real popup through the headless app: open shows it, reply answers its
// request and steps one frame, and wobbleTap touches a row. Results are read from the popup's own
// labels and menus, from the popup stack and from the calls recorded by the scripted Java side.
class LeaderBoardPopUpTest : public TrainTest {
 protected:
  void SetUp() override {
    TrainTest::SetUp();
    useConstants(R"({"train_unlockLevel": 4})");
    // The hooks are shared by the whole process, so a copy is taken before one is replaced, and
    // TearDown puts it back.
    savedHooks_ = TKAnalyticsHooks::shared();
    TKAnalyticsHooks::shared().tesseraIntegrated = [] { return true; };
    popUps = state()->getPopUpManager();
    hud = TKControlLayer::sharedControlLayer();
  }
  void TearDown() override {
    TKAnalyticsHooks::shared() = savedHooks_;
    // The analytics manager is purged while the base fixture is still set up, so the next test
    // does not inherit it.
    TKAnalyticsManager::purgeSharedInstance();
    TrainTest::TearDown();
  }

  TKLeaderBoardPopUp* open() {
    TKLeaderBoardPopUp* popUp = TKLeaderBoardPopUp::getInstance();
    EXPECT_NE(popUp, nullptr);
    popUps->addAndShowPopUp(popUp);
    return popUp;
  }
  // Answers the board in flight and lets the popup show it on the next frame.
  void reply(const std::string& response) {
    answer(response);
    app.step();
  }
  static TKPlayerRankManager* ranks() { return state()->getPlayerRankManager(); }
  static void ownPoints(uint32_t points) { state()->getUserStats()->setTrainPoints(points); }
  // Adds up the requests for both boards, so a test can show that a reopening asked for neither.
  size_t boardFetches() { return fetchesTo("/rank/friends/1").size() + fetchesTo("/rank/global/1").size(); }
  // The shown cell of the row index.
  static TKLeaderBoardCell* cell(TKLeaderBoardPopUp* popUp, unsigned index) {
    // The result is null when the table gives no cell for the index or one of another class, so
    // callers check it before use.
    return dynamic_cast<TKLeaderBoardCell*>(popUp->getTableView()->cellAtIndex(index));
  }
  // A touch on the row that wobbles by the distance in steps of 5 points, never 10 from where it
  // began, so the table itself never scrolls.
  void wobbleTap(TKLeaderBoardCell* target, int distance) {
    const engine::Point at = testsupport::HeadlessApp::centreOf(target->bgSlotImage.get());
    app.press(at);
    for (int moved = 0; moved < distance; moved += 5)
      app.move(engine::Point(at.x + ((moved / 5) % 2 == 0 ? 5.0f : 0.0f), at.y));
    app.release(engine::Point(at.x + ((distance / 5) % 2 == 0 ? 0.0f : 5.0f), at.y));
  }
  static bool visitShown(TKLeaderBoardCell* c) { return c->visitFarmMenuItem->isVisible(); }
  std::vector<std::string> events() {
    // Time moves on a little first, so that events reported a few frames after the action are in
    // the list too.
    app.advanceSeconds(0.2);
    std::vector<std::string> out;
    for (const javaside::JavaCall& call : script().calls("reportEventWithParams")) out.push_back(call.args[0].asString());
    return out;
  }
  // The friends board of a player with train points: the client adds the own row to the friends.
  static std::string threeRows() {
    // The player's own entry stands only under "me": rank 2 with 20 points, between a with 50 and
    // c with 10.
    return R"({"me": {"rank": 2, "points": 20, "actual_points": 20}, "ranks": [)" + row("a", 1, 50) + ", " +
           row("c", 3, 10) + "]}";
  }

  // The visit of another row from the tab: the visit asked for, the analytics event of the tab
  // (the visited id under idField; none for user type 5), the popup removed and the one below
  // kept.
  void visitFromTab(bool world, const char* event, const char* idField) {
    // The points are set before the reply, since the own row is added to the friends only for a
    // player with train points. That row is why c has index 2 on the friends tab and index 1 on
    // the world tab.
    ownPoints(20);
    popUps->addAndShowPopUp(OtherPopUp::create());
    TKLeaderBoardPopUp* popUp = open();
    if (world) popUp->worldTabPressed(nullptr);
    reply(threeRows());
    // The world board lists the player only once it ranks (here: a and c).
    TKLeaderBoardCell* other = cell(popUp, world ? 1 : 2);
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(other->getRow()->getPlayerId(), "c");
    // The visit button is hidden until its row is selected, so a plain tap comes before the tap on
    // the button.
    wobbleTap(other, 0);
    ASSERT_TRUE(visitShown(other));
    app.tap(testsupport::HeadlessApp::centreOf(other->visitFarmMenuItem.get()));
    EXPECT_EQ(state()->getNeighborVisitFrom(), TKLeaderBoardCell::kVisitFromLeaderBoard);
    EXPECT_EQ(state()->getNeighborManager()->getTargetId(), "c");
    EXPECT_FALSE(state()->getNeighborManager()->getIsFBFriend());
    EXPECT_EQ(popUps->getStackedPopUpCount(), 1u) << "the popup below stays";
    // The popup must be gone from the layer's children as well as from the stack, so both are
    // checked.
    bool shown = false;
    for (engine::Ref* child : *hud->getChildren()) shown = shown || dynamic_cast<TKLeaderBoardPopUp*>(child);
    EXPECT_FALSE(shown);
    app.advanceSeconds(0.2);
    int visits = 0;
    for (const javaside::JavaCall& call : script().calls("reportEventWithParams")) {
      // Other events may be recorded too, so only those with the expected name are counted, and
      // exactly one is required.
      if (call.args[0].asString() != event) continue;
      ++visits;
      KWRef<KWMap> fields = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(call.args[1].asString()));
      ASSERT_TRUE(fields);
      // A null idField means that the event is expected but no visited id is looked for in it.
      if (idField) {
        EXPECT_EQ(fields->getStringValueForKey(idField, ""), "c");
      }
    }
    EXPECT_EQ(visits, 1);
  }

  TKPopUpManager* popUps = nullptr;
  TKControlLayer* hud = nullptr;

 private:
  TKAnalyticsHooks savedHooks_;
};

// Follows one board from request to reuse: the loading text, the rows on the frame after the
// answer, then a second opening 100 seconds later that shows the same three rows with the request
// count still at 1.
TEST_F(LeaderBoardPopUpTest, OpeningLoadsTheFriendsBoardAndAReopeningShowsTheRowsInHand) {
  TKLeaderBoardPopUp* popUp = open();
  EXPECT_EQ(app.readerComplaints(), "");
  EXPECT_EQ(fetchesTo("/u77/rank/friends/1").size(), 1u);
  EXPECT_STREQ(popUp->titleLabel->getString(), "LEADERBOARD_TITLE_TEXT");
  EXPECT_STREQ(popUp->bodyLabel->getString(), "FRIEND_RANK_TEXT");
  EXPECT_TRUE(popUp->noRankLabel->isVisible());
  EXPECT_STREQ(popUp->noRankLabel->getString(), "LOADING");
  EXPECT_FALSE(popUp->friendsTab->isEnabled());
  EXPECT_TRUE(popUp->worldTab->isEnabled());
  EXPECT_EQ(popUp->worldMenu->getZOrder(), TKLeaderBoardPopUp::kLoweredTabZ);
  EXPECT_EQ(popUp->otherMenu->getTouchPriority(), TKLeaderBoardPopUp::kTouchPriority);
  const std::vector<std::string> sent = events();
  EXPECT_NE(std::find(sent.begin(), sent.end(), "TRAINLEADERBOARD"), sent.end());

  ownPoints(20);
  // Uses answer rather than reply, because reply also steps a frame and would hide that the table
  // appears only then.
  answer(threeRows());
  EXPECT_EQ(popUp->getTableView(), nullptr) << "shown on the next frame";
  app.step();
  ASSERT_NE(popUp->getTableView(), nullptr);
  EXPECT_EQ(popUp->getTableView()->getTouchPriority(), TKLeaderBoardPopUp::kTablePriority);
  EXPECT_EQ(popUp->numberOfCellsInTableView(popUp->getTableView()), 3u) << "the own row once";
  EXPECT_FALSE(popUp->noRankLabel->isVisible());
  // The position counts from 1, so 2 is the row at index 1.
  EXPECT_EQ(popUp->getFriendsOwnPosition(), 2);

  popUp->closeButtonPressed(nullptr);
  EXPECT_EQ(popUps->getStackedPopUpCount(), 0u);
  app.advanceSeconds(100, 1000);
  TKLeaderBoardPopUp* again = open();
  EXPECT_EQ(boardFetches(), 1u);
  ASSERT_NE(again->getTableView(), nullptr);
  EXPECT_EQ(again->numberOfCellsInTableView(again->getTableView()), 3u);
}

// The answer arrives while no popup is open. The second opening has its table at once and the
// count of requests stays at 1, so the board was kept outside the popup.
TEST_F(LeaderBoardPopUpTest, ABoardThatArrivesAfterThePopUpClosedShowsAtTheNextOpening) {
  ownPoints(20);
  open()->closeButtonPressed(nullptr);
  answer(threeRows());
  app.step();
  TKLeaderBoardPopUp* again = open();
  EXPECT_EQ(boardFetches(), 1u);
  ASSERT_NE(again->getTableView(), nullptr);
  EXPECT_EQ(again->numberOfCellsInTableView(again->getTableView()), 3u);
}

TEST_F(LeaderBoardPopUpTest, AnEmptyOrFailedBoardShowsTheNoRankTextAndTheTableHides) {
  TKLeaderBoardPopUp* popUp = open();
  reply(threeRows());
  // The table is shown first, so that the later checks prove it was hidden and not merely never
  // made.
  ASSERT_TRUE(popUp->getTableView()->isVisible());
  // The first round answers with an empty board and the second fails the network; both must end in
  // the same text.
  for (bool failed : {false, true}) {
    SCOPED_TRACE(failed);
    // The other test reopens after 100 seconds without a new request; here 600 seconds pass, so
    // that a new board is asked for and can be answered.
    app.advanceSeconds(600, 1000);
    // The friends tab is the one already open, so the test leaves it and comes back to have its
    // board shown anew.
    popUp->worldTabPressed(nullptr);
    popUp->friendsTabPressed(nullptr);
    if (failed) {
      failNetwork();
      app.step();
    } else {
      reply(R"({"me": {"rank": 0}, "ranks": []})");
    }
    EXPECT_FALSE(popUp->getTableView()->isVisible());
    EXPECT_TRUE(popUp->noRankLabel->isVisible());
    EXPECT_STREQ(popUp->noRankLabel->getString(), "NO_RANK_TEXT");
  }
}

// SetUp puts the unlock level at 4, so an unranked player gets the help tip at level 3 and the
// shipment tip at level 4. Ranks 0 and -5 both count as unranked. The last case has rank 7 at
// level 2: a rank brings up the own panel even below the unlock level.
TEST_F(LeaderBoardPopUpTest, AnUnrankedPlayerSeesATipByLevelAndARankedOneTheOwnPanel) {
  const struct {
    int level;
    int rank;
    const char* tip;  // null: the own panel shows
    const char* rankText;
  } cases[] = {
      {3, 0, "LEADER_BOARD_TRAIN_HELP_TIP", nullptr},
      {4, 0, "LEADER_BOARD_TRAIN_SHIPMENT_TIP", nullptr},
      {4, -5, "LEADER_BOARD_TRAIN_SHIPMENT_TIP", nullptr},
      {2, 7, nullptr, "7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rank);
    setLevel(c.level);
    // The wait lets every case have its own board instead of the one left by the case before.
    app.advanceSeconds(600, 1000);
    TKLeaderBoardPopUp* popUp = open();
    popUp->worldTabPressed(nullptr);
    ownPoints(6);
    reply(std::string(R"({"me": {"rank": )") + std::to_string(c.rank) + R"(, "points": 6, "actual_points": 6}, "ranks": [)" +
          row("a", 1, 50) + "]}");
    const bool panel = c.tip == nullptr;
    EXPECT_EQ(popUp->userTipLabel->isVisible(), !panel);
    // The four parts of the own panel show and hide together, always opposite to the tip.
    for (engine::Node* n : {static_cast<engine::Node*>(popUp->xpIcon.get()), static_cast<engine::Node*>(popUp->userNameLabel.get()),
                            static_cast<engine::Node*>(popUp->rankLabel.get()), static_cast<engine::Node*>(popUp->xpLevelLabel.get())})
      EXPECT_EQ(n->isVisible(), panel);
    if (panel) {
      EXPECT_STREQ(popUp->rankLabel->getString(), c.rankText);
      EXPECT_STREQ(popUp->xpLevelLabel->getString(), std::to_string(c.level).c_str());
    } else {
      EXPECT_STREQ(popUp->userTipLabel->getString(), c.tip);
    }
    // The points are shown in every case, beside the tip as well as in the panel.
    EXPECT_STREQ(popUp->trainPointsLabel->getString(), "6");
    popUp->closeButtonPressed(nullptr);
  }
}

TEST_F(LeaderBoardPopUpTest, RowsShowTheirPlaceAndTheOwnNameInItsColour) {
  ownPoints(20);
  TKLeaderBoardPopUp* popUp = open();
  reply(threeRows());
  // Index i must show place i + 1, and only index 1, the own row u77, has the special colour. No
  // row shows its visit button before it has been tapped.
  for (unsigned i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    TKLeaderBoardCell* c = cell(popUp, i);
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->rankLabel->getString(), std::to_string(i + 1).c_str());
    EXPECT_EQ(c->mainMenu->getTouchPriority(), TKLeaderBoardCell::kMenuPriority);
    EXPECT_FALSE(visitShown(c));
    const bool own = c->getRow()->getPlayerId() == "u77";
    EXPECT_EQ(own, i == 1);
    EXPECT_EQ(c->userNameLabel->getColor(), own ? kOwnNameColour : kWhite);
  }
  EXPECT_STREQ(cell(popUp, 0)->trainPointsLabel->getString(), "50");
  EXPECT_STREQ(cell(popUp, 0)->userNameLabel->getString(), "farm a");
}

// The cases run on one popup and build on each other. Row 0 is selected, then row 2 takes over
// after a wobble of 30. The drag of 40 and the tap on the own row change nothing, so row 2 is
// still selected at the end.
TEST_F(LeaderBoardPopUpTest, ATapSelectsARowUnlessItDraggedOrIsTheOwn) {
  ownPoints(20);
  TKLeaderBoardPopUp* popUp = open();
  reply(threeRows());
  const struct {
    unsigned index;
    int moved;
    bool selects;
  } cases[] = {
      {0, 0, true},
      {2, 30, true},   // Android: 39 or less is a tap
      {0, 40, false},  // a drag leaves the selection
      {1, 0, false},   // the own row
  };
  TKLeaderBoardCell* selected = nullptr;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.index << " moved " << c.moved);
    wobbleTap(cell(popUp, c.index), c.moved);
    if (c.selects) selected = cell(popUp, c.index);
    EXPECT_EQ(popUp->getSelectedRow(), selected);
    // At most one visit button may show, and it must be the one of the selected row, so every row
    // is checked after each touch.
    for (unsigned i = 0; i < 3; ++i) EXPECT_EQ(visitShown(cell(popUp, i)), cell(popUp, i) == selected) << i;
  }
  // A tab switch hides the visit button.
  popUp->worldTabPressed(nullptr);
  EXPECT_FALSE(visitShown(selected));
  EXPECT_EQ(popUp->getSelectedRow(), nullptr);
  EXPECT_FALSE(popUp->worldTab->isEnabled());
  EXPECT_TRUE(popUp->friendsTab->isEnabled());
  // The open tab is raised and the other lowered, the reverse of the state just after opening.
  EXPECT_EQ(popUp->worldMenu->getZOrder(), TKLeaderBoardPopUp::kRaisedTabZ);
  EXPECT_EQ(popUp->friendMenu->getZOrder(), TKLeaderBoardPopUp::kLoweredTabZ);
  EXPECT_STREQ(popUp->bodyLabel->getString(), "WORLD_RANK_TEXT");
  EXPECT_EQ(fetchesTo("/u77/rank/global/1").size(), 1u);
}

TEST_F(LeaderBoardPopUpTest, TheFriendsTabsVisitButtonVisitsTheFarmAndRemovesThePopUpOnce) {
  visitFromTab(false, "VISITFRIENDFARM", "friends_id");
}

// The world tab reports its own event name, and null is passed because no visited id is checked
// for it.
TEST_F(LeaderBoardPopUpTest, TheWorldTabsVisitButtonLogsAFollowerVisit) {
  visitFromTab(true, "VISITFOLLOWERFARM", nullptr);
}

TEST_F(LeaderBoardPopUpTest, TheOwnRowsVisitButtonWhileVisitingGoesHome) {
  ownPoints(20);
  TKLeaderBoardPopUp* popUp = open();
  reply(threeRows());
  // The mode is set by hand, standing in for a visit already under way; without it there would be
  // no farm to return from.
  state()->setGameMode(kGameModeVisitingNeighbour);
  TKLeaderBoardCell* own = cell(popUp, 1);
  // A tap never selects the own row, so its button stays hidden and the handler is called
  // directly.
  own->visitFarmPressed(nullptr);
  EXPECT_EQ(state()->getNeighborManager()->getInternalMode(), kVisitModeGoingHome);
  // Going home must bring back the own-farm mode, and the stack must be empty because the popup
  // closes as well.
  EXPECT_EQ(state()->getGameMode(), kGameModeOwnFarm);
  EXPECT_EQ(popUps->getStackedPopUpCount(), 0u);
}

}  // namespace
}  // namespace traintest
