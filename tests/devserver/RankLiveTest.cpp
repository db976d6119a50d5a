// The leaderboards between the library and the running development server: two players ship a
// train each, and the first one's leaderboard popup shows the world board in points order with
// its own place, drawn on the screen.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/TrainOrders/TKLeaderBoardCell.h"
#include "Classes/UI/TrainOrders/TKLeaderBoardPopUp.h"
#include "Classes/UI/TrainOrders/TKPlayerRankManager.h"
#include "Classes/UI/TrainOrders/TKPlayerRankModel.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersManager.h"
#include "Classes/UI/TrainOrders/TKUITrain.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "LiveClientFixture.h"
#include "platform/engine/Array.h"
#include "platform/engine/FrameCapture.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/TableView.h"
#include "platform/java/JavaSide.h"
#include "platform/os/os.h"
#include "tests/train/TrainCatalogue.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace devtest {
namespace {

class RankLiveTest : public LiveClientTest {
 protected:
  void SetUp() override {
    LiveClientTest::SetUp();
    // The Java side is only a script in this test, so the value the client is to get from it is
    // set before a player signs in.
    javaside::JavaSide::instance().script().setReturn(javaside::kUtilHelper, "getAppVersion", 1.5f);
    // The unlock level of 2 is the level that become() gives the player, and the 30 base points
    // are part of the totals the test expects.
    traintest::readTrainConstants(device_.path(), R"({"train_unlockLevel": 2, "train_base_points": 30})");
  }
  void TearDown() override {
    VGObject::freeAccessMap();
    LiveClientTest::TearDown();
  }
  static TKGameState* state() { return TKGameState::sharedGameState(); }
  // The client becomes the player of the key at level 2, past the train's introduction.
  void become(const std::string& key, const std::string& name) {
    // The game state of the previous player is dropped before the sign-in, so neither points nor
    // managers carry over. A pointer taken from state() before this call must not be used after
    // it.
    TKGameState::purgeSharedInstance();
    signIn(key, name);
    state()->getUser()->setLevel(2);
    state()->getTutorialManager()->embedTutorialBit(kTutorialStepTrainIntro);
  }
  // Ships a complete train that arrived that long ago, and waits for the points to be stored.
  void ship(const std::string& key, int64_t arrivedAgo, int64_t expected) {
    TKTrainOrdersManager* train = state()->getOwnTrainOrdersManager();
    // The arrival is counted back from the loader's server time, so the train's age does not
    // depend on the moment or the machine the test runs on.
    const int64_t arrivedAt = VGGameLoader::sharedInstance()->getServerTime() - arrivedAgo;
    KWRef<KWMap> section = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
        R"({"arrived_at": )" + std::to_string(arrivedAt) +
        R"(, "session_num": 2, "departed_at": 0, "help_used_count": 0, "reward_xps": 0, "reward_vouchers": 0,)"
        R"( "reward_train_points": 30})"));
    // The section with the train's own values goes in first, then its orders, then the train's
    // view; shipping comes last and works on all three. The references adopted here only have to
    // live until the end of this helper.
    ASSERT_TRUE(train->populateTrainModel(section.get()));
    std::string orders = "[";
    // Nine orders with the cids 0 to 8, all in the same session as the train and each worth one
    // train point on top of the train's own 30.
    for (int i = 0; i < 9; ++i)
      orders += std::string(i ? ", " : "") + R"({"state": 3, "meta_id": "3_2_1", "cid": ")" + std::to_string(i) +
                R"(", "user_id": ")" + key + R"(", "session_num": 2, "count": 1, "reward_xps": 1, "reward_coins": 5,)"
                R"( "reward_train_points": 1})";
    KWRef<KWArray> list = KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(orders + "]"));
    ASSERT_TRUE(train->loadArrayFromServer(list.get()));
    train->loadUITrain();
    ASSERT_TRUE(train->shipTrainOrders(false));
    // The client's own total is right as soon as the train is shipped, while the server learns of
    // it later. A mistake in the points therefore fails here, before the wait.
    ASSERT_EQ(state()->getUserStats()->getTrainPoints(), static_cast<uint32_t>(expected));
    int64_t stored = -1;
    bool found = false;
    runUntil([&] {
      std::string error;
      // The wait goes on while the player has no stored balance and while the balance is still
      // another one; a failed lookup also counts as not yet there.
      return server().ranks().pointsOf(key, &stored, &found, &error) && found && stored == expected;
    });
    // Repeats the comparison after the wait, so a wait that ended without the points fails with
    // the client's log. Starting from -1 keeps a balance that was never found apart from a stored
    // 0.
    ASSERT_EQ(stored, expected) << os::testing::logText();
  }
};

TEST_F(RankLiveTest, TwoShipmentsGiveAWorldBoardInPointsOrderWithTheOwnPlace) {
  // Arrived 2 h 30 min ago: 47 points; B's train 10 min ago: 30 + 19 bonus points.
  become(kUserKey, "Ann");
  // 9000 seconds are the 2 h 30 min, and 600 the 10 min of the second train. The older arrival
  // earns two points less, which puts Ann behind Bob on the board.
  ship(kUserKey, 9000, 47);
  become(kSecondUserKey, "Bob");
  ship(kSecondUserKey, 600, 49);

  using Farm = std::pair<const char*, const char*>;
  // The farm names are written straight into the stored user sections. They differ from the names
  // used at sign-in, so the row reading "Bob Barn" proves that the board shows the stored farm
  // name.
  for (auto [key, farm] : {Farm{kUserKey, "Ann Acres"}, Farm{kSecondUserKey, "Bob Barn"}})
    ASSERT_TRUE(sql(std::string("UPDATE sections SET body = json_set(body, '$.farm_name', '") + farm +
                    "') WHERE name = 'user' AND user_key = '" + key + "'"));
  become(kUserKey, "Ann");
  // Signing in again has started a fresh state, so the total is set back to the 47 the server
  // holds. With both sides equal the client has no points to post.
  state()->getUserStats()->setTrainPoints(47);
  // Both shipments have filled the log by now; clearing it makes the later check for a post of
  // points cover the leaderboard alone.
  os::testing::clearLog();
  TKPlayerRankManager* ranks = state()->getPlayerRankManager();
  TKLeaderBoardPopUp* popUp = TKLeaderBoardPopUp::getInstance();
  ASSERT_NE(popUp, nullptr);
  state()->getPopUpManager()->addAndShowPopUp(popUp);
  popUp->worldTabPressed(nullptr);
  // The manager holds its request until it is answered, so null marks the end of the loading. The
  // extra step gives the popup a frame with the new board before labels and pixels are read.
  runUntil([ranks] { return ranks->getRequest() == nullptr; });
  app_.step();
  engine::Array* world = ranks->getWorldRankArray();
  ASSERT_NE(world, nullptr) << os::testing::logText();
  ASSERT_EQ(world->count(), 2u);
  // 49 points come before 47, so the order is the reverse of the order in which the two trains
  // were shipped.
  EXPECT_EQ(static_cast<TKPlayerRankModel*>(world->objectAtIndex(0))->getPlayerId(), kSecondUserKey);
  EXPECT_EQ(static_cast<TKPlayerRankModel*>(world->objectAtIndex(0))->getPlayerTrainPoints(), 49u);
  EXPECT_EQ(static_cast<TKPlayerRankModel*>(world->objectAtIndex(1))->getPlayerId(), kUserKey);
  EXPECT_EQ(ranks->getOwnRankMode()->getPlayerRank(), 2);
  EXPECT_EQ(ranks->getOwnRankMode()->getPlayerTrainPoints(), 47u);
  EXPECT_TRUE(ranks->isOwnRankInWorld());
  EXPECT_FALSE(os::testing::logContains("/rank/post_points")) << "the stored points are the player's";

  ASSERT_NE(popUp->getTableView(), nullptr);
  EXPECT_EQ(popUp->numberOfCellsInTableView(popUp->getTableView()), 2u);
  // The own place is checked in the popup as well as in the manager, since the labels below show
  // what the popup made of it.
  EXPECT_EQ(popUp->getWorldOwnPosition(), 2);
  EXPECT_STREQ(popUp->rankLabel->getString(), "2");
  EXPECT_STREQ(popUp->trainPointsLabel->getString(), "47");
  // The table hands out its general cell type; the cast gives null for a missing cell as well as
  // for one of another type, and the next line catches both.
  auto* first = dynamic_cast<TKLeaderBoardCell*>(popUp->getTableView()->cellAtIndex(0));
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->trainPointsLabel->getString(), "49");
  EXPECT_STREQ(first->userNameLabel->getString(), "Bob Barn");

  // The snapshot: the popup with its two rows on the screen.
  ASSERT_TRUE(engine::FrameCapture::saveFrame(device_.path() + "leaderboard.png"));
  // The new frame comes with a reference that the caller owns, so it is adopted and not retained
  // once more.
  engine::RefPtr<engine::RenderTexture> frame = engine::RefPtr<engine::RenderTexture>::adopt(engine::FrameCapture::newFrame());
  ASSERT_TRUE(frame);
  int slotPixels = 0;
  // The colour of a row's background; pixels are compared with it exactly, so blended edges do not
  // count.
  const engine::Color4B slot(90, 60, 30, 255);
  // Only every second pixel in both directions is read, a quarter of the screen. The 2000 matches
  // asked for below stand for about 8000 pixels, or 4000 for each row.
  for (int y = 0; y < frame->getPixelsHigh(); y += 2)
    for (int x = 0; x < frame->getPixelsWide(); x += 2) slotPixels += frame->readPixel(x, y) == slot ? 1 : 0;
  EXPECT_GT(slotPixels, 2 * 1000) << "two row backgrounds drawn";
}

}  // namespace
}  // namespace devtest
