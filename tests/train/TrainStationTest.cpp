// The station on the farm: the help sign on the own and on a neighbour's farm, taps on the board
// and on the station, and the reward effects of a help the player gave on a neighbour's train.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/Farm/HelloWorld.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/TKControlLayer/TKBezierEffectControlLayer.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/TKControlLayer/TKUIStar.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/TrainOrders/TKLeaderBoardPopUp.h"
#include "Classes/UI/TrainOrders/TKTrainStation.h"
#include "Classes/UI/TrainOrders/TKTrainStationLeaderboard.h"
#include "Classes/UI/TrainOrders/TKUITrain.h"
#include "TrainRunFixture.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"

namespace traintest {
namespace {

// Builds the station on the main layer and checks its help sign, how it shares taps with its
// leaderboard, and the icons that fly after a help. Own-farm tests load a run and then the
// station; visits go through visitRun, which also builds the train. fillWithHelp carries a fill
// through to the server's reply, which leads to the reward effects and, after the last request, to
// the hiding of the sign. Effects run on the manual clock, so a test has to advance it before
// looking at them.
class TrainStationTest : public TrainRunTest {
 protected:
  void SetUp() override {
    TrainRunTest::SetUp();
    introDone();
  }
  // Popups and the visit are cleared before the base teardown, which still advances the clock.
  // Tests that visit a neighbour therefore needn't return by themselves, even when an assertion
  // ends them early.
  void TearDown() override {
    state()->getPopUpManager()->removeAllPopUps();
    if (state()->getGameMode() != kGameModeOwnFarm) {
      state()->resetNeighborGameState();
      state()->setGameMode(kGameModeOwnFarm);
    }
    TrainRunTest::TearDown();
  }

  // Visits the neighbour n5 with its run standing at the station, its train and station built.
  TKTrainOrdersManager* visitRun(const std::vector<int>& states) {
    state()->setGameMode(kGameModeVisitingNeighbour);
    KWRef<KWMap> reply = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
        R"({"data": {"user": {"cid": "n5", "coins": 50, "bucks": 5, "level": 9, "obj_max_id": 12,)"
        R"( "tutorial_step": 27, "tutorial_substep": 0, "updated": 1700000000, "vouchers_ts": 1700000100,)"
        R"( "language": "en"}, "following": 0}})"));
    EXPECT_TRUE(state()->loadGameStateFromServer(reply.get())) << os::testing::logText();
    TKTrainOrdersManager* neighbours = state()->getTrainOrdersManager();
    // The run comes before the station, because the sign is shown from the station's creation when
    // orders are already requested.
    loadRun(neighbours, kNow - 600, states);
    neighbours->loadStation();
    neighbours->loadUITrain();
    return neighbours;
  }
  // Looks the station up by its tag on each call and gives null when none has been built, so tests
  // check it before use.
  static TKTrainStation* station() {
    return dynamic_cast<TKTrainStation*>(
        TKMainController::getMainController()->getMainLayer()->getChildByTag(TKTrainStation::kStationTag));
  }
  // A visitor's fill of the order that the server takes, with the level the reply gives.
  void fillWithHelp(TKTrainOrdersManager* neighbours, const char* id) {
    // Adds exactly the two goods the fill takes, so the stock ends where it began. The good is
    // that of the first car, which limits id to "0", "1" or "2".
    ASSERT_TRUE(storage()->addItem(kGoods[0], 2));
    // Forgets earlier help calls, so a second fill in the same test again finds exactly one.
    script().clearCalls();
    ASSERT_TRUE(neighbours->checkAndFillOrderForOrderId(id, nullptr));
    // Gives the help request time to go out before it is looked for.
    app.advanceSeconds(0.25);
    const std::vector<javaside::JavaCall> helps = fetchesTo("user/u77/train/help");
    ASSERT_EQ(helps.size(), 1u);
    answerCall(helps[0], R"({"action_data": {"is_help": true, "user_level": 2, "user_xps": 150}})");
  }
  std::vector<TKUIStar*> icons() const {
    return app.findAll<TKUIStar>(TKControlLayer::sharedControlLayer()->getContainerNode());
  }
};

// Even with two requests loaded and the sign asked for directly, the own farm doesn't create the
// sprite, so the getter stays null.
TEST_F(TrainStationTest, HelpSignNeverShowsOnTheOwnFarm) {
  loadRun(manager(), kNow - 600, {1, 1});
  manager()->loadStation();
  ASSERT_NE(station(), nullptr);
  station()->displayNotificationIcon(true);
  EXPECT_EQ(station()->getNotificationIcon(), nullptr);
}

TEST_F(TrainStationTest, HelpSignPulsesOnANeighboursFarmUntilTheLastRequestIsFilled) {
  TKTrainOrdersManager* neighbours = visitRun({1, 1});
  ASSERT_NE(station(), nullptr);
  ASSERT_EQ(neighbours->getCurrentlyRequestedOrderCount(), 2);
  ASSERT_TRUE(station()->isNotificationIconShown()) << "shown from the station's creation";
  engine::Sprite* sign = station()->getNotificationIcon();
  EXPECT_EQ(sign->getParent(), station());
  EXPECT_EQ(sign->getZOrder(), 0);
  EXPECT_EQ(sign->getPosition(), engine::Point(-50, 450));
  // The sign grows to 1.4 in a quarter of a second and shrinks to 1.1 in the next. The third step
  // checks that the pulse repeats instead of stopping after one round.
  app.advanceSeconds(0.25);
  EXPECT_NEAR(sign->getScale(), 1.4f, 0.05f);
  app.advanceSeconds(0.25);
  EXPECT_NEAR(sign->getScale(), 1.1f, 0.05f);
  app.advanceSeconds(0.25);
  EXPECT_NEAR(sign->getScale(), 1.4f, 0.05f) << "the pulse goes on";

  fillWithHelp(neighbours, "0");
  // The reply's effects run a little later, so the clock moves on before the sign is checked.
  app.advanceSeconds(0.1);
  EXPECT_TRUE(station()->isNotificationIconShown()) << "one request is still open";
  fillWithHelp(neighbours, "1");
  app.advanceSeconds(0.1);
  EXPECT_EQ(neighbours->getCurrentlyRequestedOrderCount(), 0);
  EXPECT_FALSE(station()->isNotificationIconShown()) << "hidden after the last request is filled";
  // The same sprite is only hidden, not removed, so the pointer taken at the start must still
  // match.
  EXPECT_EQ(station()->getNotificationIcon(), sign) << "the sign is kept for its next showing";
}

// Where board and station overlap, the board wins. On the station's lower edge a tap 50 up is
// taken but one 30 up is not.
TEST_F(TrainStationTest, TapsOnTheBoardOpenTheLeaderboardAndOnTheStationTheOrders) {
  loadRun(manager(), kNow - 600, {});
  manager()->loadStation();
  TKTrainStation* building = station();
  ASSERT_NE(building, nullptr);
  TKTrainStationLeaderboard* board = building->getBoard();
  ASSERT_NE(board, nullptr);
  ASSERT_NE(board->getBoardImage(), nullptr);
  // The board's lower left part overlaps the station's picture: (150, 60) on the board is (-250,
  // 480) on the station.
  const struct {
    const char* name;
    engine::Node* space;
    engine::Point local;
    bool taken;
    bool leaderboard;
    bool orders;
  } cases[] = {
      {"board over the station", board, {150, 60}, true, true, false},
      {"board alone", board, {100, 150}, true, true, false},
      {"station, 50 up", building, {0, 50}, true, false, true},
      {"station, 30 up", building, {0, 30}, false, false, false},
      {"left of the station", building, {-320, 100}, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Point touch = c.space->convertToWorldSpace(c.local);
    // The grid cell is the same in each case, so only the world point can decide what is hit.
    EXPECT_EQ(building->handleSingleTouchEvent(GridPoint{40, -8}, touch), c.taken);
    app.advanceSeconds(0.3);  // the board's press effect
    EXPECT_EQ(dynamic_cast<TKLeaderBoardPopUp*>(state()->getPopUpManager()->getCurrentPopUp()) != nullptr,
              c.leaderboard);
    EXPECT_EQ(manager()->isOrdersPopUpOpened(), c.orders);
    // Closing has to reset the orders popup's flag too: the tap 30 up expects it false right after
    // the tap 50 up has opened the orders.
    state()->getPopUpManager()->removeAllPopUps();
    EXPECT_FLOAT_EQ(board->getScale(), 1.0f) << "the press comes back";
  }
}

TEST_F(TrainStationTest, HelpRewardFliesItsStarsCoinsAndTrainPoints) {
  TKTrainOrdersManager* neighbours = visitRun({1, 0});
  fillWithHelp(neighbours, "0");
  // The fill may have put icons of its own on the layer. They are noted before the reward starts,
  // so that only the later ones count as the reward.
  std::vector<TKUIStar*> fromFill = icons();
  app.advanceSeconds(0.05);  // the reward runs a moment after the reply
  std::vector<TKUIStar*> added;
  for (TKUIStar* icon : icons())
    if (std::find(fromFill.begin(), fromFill.end(), icon) == fromFill.end()) added.push_back(icon);
  const struct {
    const char* image;
    int count;
  } wanted[] = {{"xpStar.png", 4}, {"coin_icon.png", 20}, {"train_icon.png", 1}};
  // The reward adds one icon per kind, not one per unit; the amount is in the effect layer's
  // count, matching the order's 4 XP, 20 coins and 1 train point.
  ASSERT_EQ(added.size(), 3u);
  for (const auto& w : wanted) {
    SCOPED_TRACE(w.image);
    engine::Texture2D* picture = engine::TextureCache::getInstance()->addImage(w.image);
    ASSERT_NE(picture, nullptr) << "the icon's picture is missing";
    // Icons are told apart by texture pointer, which works because the cache returns the same
    // texture for the same image name.
    const auto found = std::find_if(added.begin(), added.end(),
                                    [&](TKUIStar* icon) { return icon->getTexture() == picture; });
    ASSERT_NE(found, added.end());
    EXPECT_EQ((*found)->effectLayer->getCount(), w.count);
  }
  // The stored reply is used up when its reward plays. If it stayed, the next update would add
  // three more icons and the last check would fail.
  EXPECT_EQ(neighbours->getResponseDataAfterHelpDone()->count(), 0) << "each reward plays once";
  app.advanceSeconds(0.1);
  EXPECT_EQ(icons().size(), fromFill.size() + 3) << "nothing plays again";
}

}  // namespace
}  // namespace traintest
