// The world around the farm, played through the screen against the development server in fast
// mode: the station beyond the track takes a tap and opens the standing train's orders, its board
// opens the leaderboard, a player without friends visits a bot's farm from the social panel (no
// follow button), looks at its stall and comes home, and a followed farm shows its follow button
// selected. No run logs a train orders reply that the game cannot read.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "devserver/PlayerStore.h"
#include "devserver/RelationStore.h"
#include "devserver/SocialRoutes.h"
#include "devserver/StarterFarm.h"
#include "tests/e2e/HostProcess.h"
#include "tests/e2e/StoredPlayer.h"
#include "tests/support/SourcePaths.h"
#include "tests/support/TempFolder.h"

namespace {

using e2e::countOf;
using e2e::Frame;
using e2e::readText;

constexpr const char* kSalt = "end-to-end-salt-0123456789";

class WorldRunTest : public ::testing::Test {
 protected:
  void TearDown() override { stopServer(); }

  std::string path(const char* name) const { return folder_.path() + name; }

  void startServer() {
    writeSettings(8480);
    std::string error;
    const int port = server_.start(
        {"--db", path("server.sqlite"), "--log", path("server.log"), "--settings", path("settings.json")}, &error);
    ASSERT_NE(port, 0) << error;
    writeSettings(port);
  }

  void stopServer() { EXPECT_TRUE(server_.stop()) << "the server did not end cleanly"; }

  void writeSettings(int port) { e2e::writeHostSettings(path("settings.json"), port, path("device/"), kSalt); }

  // Plays a script of scripts/ in fast mode; its output goes to the named file. The device log
  // of every run holds no unreadable train orders reply.
  int playScript(const std::string& script, const std::string& outputName) {
    const int status =
        e2e::runHost(path("settings.json"),
                     {"--fast", "--play", std::string(FARM_SOURCE_DIR) + "/tests/e2e/scripts/" + script},
                     path(outputName.c_str()), folder_.path());
    EXPECT_EQ(countOf(readText(path("device/device.log")), "Parsing Fail"), 0u);
    return status;
  }

  // The desktop's player stored before the server's first start with the guided tutorial and
  // the features' intros done (as a player who has played through them), then changed.
  void storePlayer(const std::string& userKey, const std::function<void(rapidjson::Document&)>& change = {}) {
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    rapidjson::Document state;
    e2e::buildPastTheTutorial(userKey, userKey + "-CODE", now, &state);
    if (change) change(state);
    ASSERT_TRUE(e2e::storePlayerState(path("server.sqlite"), userKey, userKey + "-CODE", state, now));
  }

  // The desktop player at the train's level, its intro done, with the train standing at the
  // station for an hour more, nine open orders of wheat and its cars.
  void storePlayerWithStandingTrain() {
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    storePlayer("desktop-guest", [now](rapidjson::Document& state) {
      e2e::standTrainAtStation(&state, "desktop-guest", now - e2e::kTrainStationSeconds + 3600,
                               R"({"0": {"carType": 1, "carColor": 1}, "1": {"carType": 3, "carColor": 3},)"
                               R"( "2": {"carType": 5, "carColor": 0}})");
    });
  }

  // One integer from a query of the server's database; -1 when it gives none.
  int64_t serverCount(const std::string& query) { return e2e::queryCount(path("server.sqlite"), query); }

  testsupport::TempFolder folder_;
  e2e::ServerProcess server_;
};

// The colour most of a picture of the resources' opaque pixels have.
Frame::Colour resourceColour(const std::string& picture) {
  return Frame(std::string(FARM_RESOURCES_DIR) + "/" + picture).commonestOpaque();
}

TEST_F(WorldRunTest, TheStationTakesATapAndOpensTheStandingTrainsOrders) {
  storePlayerWithStandingTrain();
  startServer();
  ASSERT_EQ(playScript("station-orders.txt", "station.out"), 0) << readText(path("station.out"));
  const Frame orders(path("station-orders.png"));
  ASSERT_TRUE(orders.loaded());
  // The orders panel (880 x 560) fills the screen's middle.
  EXPECT_GT(orders.colours(40, 40, 920, 600)[resourceColour("TrainOrders/train_orders_panel.png")], 150000);
}

TEST_F(WorldRunTest, TheStationsBoardOpensTheTrainPointsLeaderboard) {
  storePlayerWithStandingTrain();
  startServer();
  ASSERT_EQ(playScript("station-leaderboard.txt", "board.out"), 0) << readText(path("board.out"));
  const Frame board(path("station-leaderboard.png"));
  ASSERT_TRUE(board.loaded());
  EXPECT_GT(board.colours(40, 40, 920, 600)[resourceColour("TrainOrders/leaderboard_panel.png")], 150000);
  // Its two tabs stand above the panel's top left, not the orders' cells.
  EXPECT_GT(board.colours(120, 25, 480, 70)[resourceColour("TrainOrders/leaderboard_tab_selected.png")], 2000);
  EXPECT_EQ(board.colours(40, 40, 920, 600)[resourceColour("frame_4.png")], 0) << "the station's orders opened";
}

// A player without friends finds the four bots on the friends tab, visits the first one's farm
// (stored by the server on that visit, with no follow button), looks at its stall's goods and
// comes home.
TEST_F(WorldRunTest, ANewPlayerVisitsABotFarmSeesItsStallAndComesHome) {
  storePlayer("desktop-guest");
  startServer();
  ASSERT_EQ(playScript("botfarm-visit.txt", "bot.out"), 0) << readText(path("bot.out"));
  const Frame friends(path("botfarm-friends.png")), visited(path("botfarm-visited.png")),
      stall(path("botfarm-stall.png")), home(path("botfarm-home.png"));
  ASSERT_TRUE(friends.loaded() && visited.loaded() && stall.loaded() && home.loaded());
  // The bots' cells, right of the two fixed rows, each with the bot's picture.
  for (const char* bot : {"bot50.png", "bot55.png", "bot60.png"}) {
    SCOPED_TRACE(bot);
    EXPECT_GT(friends.colours(425, 460, 860, 620)[resourceColour(bot)], 1000);
  }

  const std::string log = readText(path("device/device.log"));
  EXPECT_NE(log.find("visited farm 50: follow button hidden"), std::string::npos);
  for (const char* button : {"HUD/follow_button.png", "HUD/follow_button_selected.png"}) {
    EXPECT_EQ(visited.colours(0, 0, 960, 200)[resourceColour(button)], 0) << button;
  }
  // The stall's three slots on sale.
  EXPECT_GT(stall.colours(140, 240, 820, 480)[resourceColour("shopCell.png")], 20000);
  EXPECT_EQ(stall.colours(140, 240, 820, 480)[resourceColour("addSlotCellBg.png")], 0) << "an add cell on a bot's stall";
  // Home again: the own farm's social button stands at its corner.
  EXPECT_GT(home.colours(20, 540, 100, 620)[resourceColour("HUD/social_button.png")], 2000);
  EXPECT_EQ(serverCount("SELECT COUNT(*) FROM players WHERE user_key = '50'"), 1) << "the bot's farm was not stored";
}

// The followed friend's farm shows the follow button selected and the gift box delivered to it.
TEST_F(WorldRunTest, AFollowedFarmShowsItsFollowButtonSelectedAndItsGiftBox) {
  storePlayer("desktop-guest");
  storePlayer("bea-1", [](rapidjson::Document& state) {
    rapidjson::Document::AllocatorType& allocator = state.GetAllocator();
    state["user"]["user_name"].SetString("Bea");
    rapidjson::Value box(rapidjson::kObjectType);
    box.AddMember("cid", "1", allocator).AddMember("meta_id", "2_9_1", allocator);
    box.AddMember("pos_x", 18, allocator).AddMember("pos_y", 16, allocator);
    rapidjson::Value boxes(rapidjson::kArrayType);
    boxes.PushBack(box, allocator);
    state.AddMember("gift_boxes", boxes, allocator);
  });
  {
    devserver::PlayerStore store;
    std::string error;
    ASSERT_TRUE(store.open(path("server.sqlite"), &error)) << error;
    devserver::RelationStore relations(&store);
    int64_t id = 0;
    ASSERT_TRUE(relations.save({0, devserver::SocialRoutes::kFollowKind, "desktop-guest", "bea-1",
                                devserver::SocialRoutes::kFollowing, static_cast<int64_t>(std::time(nullptr))},
                               &id, &error))
        << error;
  }
  startServer();
  ASSERT_EQ(playScript("followed-farm-visit.txt", "followed.out"), 0) << readText(path("followed.out"));
  EXPECT_NE(readText(path("device/device.log")).find("visited farm bea-1: follow button selected"), std::string::npos);
  const Frame visited(path("followed-visited.png"));
  ASSERT_TRUE(visited.loaded());
  EXPECT_GT(visited.colours(0, 0, 960, 200)[resourceColour("HUD/follow_button_selected.png")], 500);
  // The box stands on its cell (18, 16), at (352, 352) of the picture.
  EXPECT_GT(visited.colours(322, 290, 382, 356)[resourceColour("M_Box_1.png")], 300) << "no gift box";
}

}  // namespace
