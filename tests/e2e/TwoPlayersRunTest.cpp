// Two players on one development server, each a desktop host of its own (its own settings, user
// key and writable folder), meeting through the game's screens. The hosts take turns: each turn
// is one run of a player's script in fast mode, which waits with "until" on its own device log
// for the line that shows what the other player did; the next turn starts when the run before
// it has posted and ended, so no wait depends on how fast the machine runs either host. Each
// flow checks both players' device logs, the server's tables and a snapshot from each side.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "devserver/PlayerStore.h"
#include "devserver/RankStore.h"
#include "devserver/RelationStore.h"
#include "devserver/SocialRoutes.h"
#include "devserver/StarterFarm.h"
#include "platform/os/SharedClock.h"
#include "tests/e2e/HostProcess.h"
#include "tests/e2e/StoredPlayer.h"
#include "tests/support/SourcePaths.h"
#include "tests/support/TempFolder.h"

namespace {

using e2e::countOf;
using e2e::Frame;
using e2e::readText;

Frame::Colour resourceColour(const char* name) {
  return Frame(std::string(FARM_RESOURCES_DIR) + "/" + name).commonestOpaque();
}

// Where the tests' clock starts: noon UTC of 15 January 2027, so a flow that plays a day on
// crosses one day's end only.
constexpr int64_t kClockStart = 1800014400;
constexpr int64_t kDay = 24 * 3600;

class TwoPlayersRunTest : public ::testing::Test {
 protected:
  static constexpr const char* kSalt = "end-to-end-salt-0123456789";

  // One player: a host with its own folder (its settings, device folder, scripts' snapshots and
  // logs) and the key and invite code it is stored under.
  struct Player {
    std::string key, name, code, folder;
    std::string path(const std::string& name) const { return folder + name; }
    std::string settings() const { return path("settings.json"); }
    std::string gameDb() const { return path("device/document/_meta/gamedb.sqlite"); }
  };

  void SetUp() override {
    a_ = {"player-anna", "Anna", "ANNA01", folder_.path() + "anna/"};
    b_ = {"player-bert", "Bert", "BERT02", folder_.path() + "bert/"};
    for (const Player* player : {&a_, &b_}) mkdir(player->folder.c_str(), 0755);
    std::ofstream(path("clock")) << kClockStart * 1000 << "\n";
  }
  void TearDown() override { stopServer(); }

  std::string path(const char* name) const { return folder_.path() + name; }

  // The server and both fast hosts share the test's clock file: each host's game clock starts at
  // the file's time and moves it, so the server's time is the game's, and moving the file moves
  // both players and the server on together.
  int64_t clockNow() {
    int64_t seconds = 0;
    EXPECT_TRUE(e2e::readClockSeconds(path("clock"), &seconds));
    return seconds;
  }
  void moveClock(int64_t seconds) { ASSERT_TRUE(e2e::moveClockOn(path("clock"), seconds)); }

  // The server on a free port, signing with the hosts' salt; each player's settings point at it.
  void startServer() {
    e2e::writeHostSettings(path("server-settings.json"), 8480, path("server-device/"), kSalt);
    writeConstants();
    std::string error;
    port_ = server_.start({"--db", path("server.sqlite"), "--log", path("server.log"), "--settings",
                           path("server-settings.json"), "--config", path("constants.json"), "--clock", path("clock")},
                          &error);
    ASSERT_NE(port_, 0) << error;
    for (const Player* player : {&a_, &b_}) writeSettings(*player);
  }

  void stopServer() { EXPECT_TRUE(server_.stop()) << "the server did not end cleanly"; }

  // The catalogue's constants with a post every second, so a turn's changes and the replies that
  // carry the other player's reach each side within a script's second.
  void writeConstants() {
    rapidjson::Document constants;
    const std::string text = readText(FARM_SOURCE_DIR "/devserver/catalogue/config.json");
    constants.Parse(text.c_str(), text.size());
    ASSERT_TRUE(!constants.HasParseError() && constants.IsObject()) << text;
    constants.RemoveMember("delta_post_interval");
    constants.AddMember("delta_post_interval", 1, constants.GetAllocator());
    if (changeConstants_) changeConstants_(constants);
    std::string out;
    {
      rapidjson::StringBuffer buffer;
      rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
      constants.Accept(writer);
      out = buffer.GetString();
    }
    std::ofstream(path("constants.json")) << out;
  }

  // The host's settings with the player's own login: its user key and name.
  void writeSettings(const Player& player) {
    e2e::writeHostSettings(player.settings(), port_, player.path("device/"), kSalt);
    std::string text = readText(player.settings());
    const auto replace = [&text](const std::string& from, const std::string& to) {
      const size_t at = text.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      text.replace(at, from.size(), to);
    };
    replace(R"("id": "desktop-guest")", "\"id\": \"" + player.key + "\"");
    replace(R"("username": "Guest")", "\"username\": \"" + player.name + "\"");
    std::ofstream(player.settings()) << text;
  }

  // One turn: the player's script of scripts/ in fast mode, in the player's folder (its
  // snapshots land there); the device log goes to <turn>.log, the host's lines to <turn>.out.
  // Returns the exit status.
  int play(const Player& player, const std::string& script, const std::string& turn) {
    const std::vector<std::string> options = {"--fast", "--clock", path("clock"), "--seed", "5", "--log",
                                              player.path(turn + ".log"), "--play",
                                              std::string(FARM_SOURCE_DIR) + "/tests/e2e/scripts/" + script};
    return e2e::runHost(player.settings(), options, player.path(turn + ".out"), player.folder);
  }
  // A turn's device log and the host's lines, for failure messages.
  static std::string turnText(const Player& player, const std::string& turn) {
    return readText(player.path(turn + ".out")) + "\n--- device log ---\n" + readText(player.path(turn + ".log"));
  }
  // The player stored before the server starts, past the guided tutorial as a player who played
  // it is (every guided step and the features' intros done, the saved step one with no
  // successor), on the starter farm under its name and invite code; change edits the state.
  void storePlayer(const Player& player, const std::function<void(rapidjson::Document&)>& change = {}) {
    const int64_t now = clockNow();
    rapidjson::Document state;
    e2e::buildPastTheTutorial(player.key, player.code, now, &state);
    state["user"]["user_name"].SetString(player.name.c_str(), state.GetAllocator());
    if (change) change(state);
    ASSERT_TRUE(e2e::storePlayerState(path("server.sqlite"), player.key, player.code, state, now));
  }

  // A link stored before the server starts, as the server's routes keep it.
  void storeLink(const char* kind, const Player& from, const Player& to, const char* status) {
    devserver::PlayerStore store;
    std::string error;
    ASSERT_TRUE(store.open(path("server.sqlite"), &error)) << error;
    int64_t id = 0;
    const int64_t now = clockNow();
    ASSERT_TRUE(devserver::RelationStore(&store).save({0, kind, from.key, to.key, status, now}, &id, &error)) << error;
  }
  // A follow, as the follow button on a visit keeps it.
  void storeFollow(const Player& follower, const Player& followed) {
    storeLink(devserver::SocialRoutes::kFollowKind, follower, followed, devserver::SocialRoutes::kFollowing);
  }
  // A game friendship, as the taker's invite code popup makes it.
  void storeGameFriends(const Player& taker, const Player& owner) {
    storeLink(devserver::SocialRoutes::kGameFriendKind, taker, owner, devserver::SocialRoutes::kGameFriends);
  }

  // Gift cards the sender sent the receiver a minute before the server starts, as the sender's
  // voucher for a help keeps them.
  void storeVoucher(const Player& receiver, const Player& sender, int amount) {
    devserver::PlayerStore store;
    std::string error;
    ASSERT_TRUE(store.open(path("server.sqlite"), &error)) << error;
    const std::string sent = std::to_string(clockNow() - 60);
    ASSERT_EQ(sqlite3_exec(store.handle(),
                           ("INSERT INTO vouchers (receiver_key, sender_key, sender_name, amount, sent) VALUES ('" +
                            receiver.key + "', '" + sender.key + "', '" + sender.name + "', " +
                            std::to_string(amount) + ", " + sent + ")")
                               .c_str(),
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
  }

  // Train points on the server's board, as the player's client posts its balance.
  void storeTrainPoints(const Player& player, int64_t points) {
    devserver::PlayerStore store;
    std::string error;
    ASSERT_TRUE(store.open(path("server.sqlite"), &error)) << error;
    ASSERT_TRUE(devserver::RankStore(&store).storePoints(player.key, points, clockNow(), &error)) << error;
  }

  int64_t serverCount(const std::string& query) { return e2e::queryCount(path("server.sqlite"), query); }
  static int64_t deviceCount(const Player& player, const std::string& query) {
    return e2e::queryCount(player.gameDb(), query);
  }
  // The server's log holds no refusal.
  void expectNoRefusal() {
    const std::string log = readText(path("server.log"));
    EXPECT_EQ(log.find("refused"), std::string::npos) << log;
  }

  testsupport::TempFolder folder_;
  Player a_, b_;
  std::function<void(rapidjson::Document&)> changeConstants_;
  e2e::ServerProcess server_;
  int port_ = 0;
};

// The player at the train's level, its intro seen, with the train standing at the station (its
// time running out an hour after now) and nine open orders of two wheat each.
void standingTrain(rapidjson::Document& state, const std::string& userKey, int64_t now) {
  e2e::standTrainAtStation(&state, userKey, now - e2e::kTrainStationSeconds + 3600,
                      R"({"0": {"carType": 1, "carColor": 1}, "1": {"carType": 4, "carColor": 2},)"
                      R"( "2": {"carType": 3, "carColor": 3}, "3": {"carType": 5, "carColor": 0}})");
}

// Goods in the stored silo, as a harvest leaves them.
void addToSilo(rapidjson::Document& state, const char* metaId, int count) {
  auto& allocator = state.GetAllocator();
  rapidjson::Value record(rapidjson::kObjectType);
  const std::string cid = std::string("silo_") + metaId;
  record.AddMember("cid", rapidjson::Value(cid.c_str(), allocator), allocator);
  record.AddMember("meta_id", rapidjson::StringRef(metaId), allocator);
  record.AddMember("storage_id", "2", allocator);
  record.AddMember("count", count, allocator);
  state["silo_items"].PushBack(record, allocator);
}

// A turn that must end well, or the test stops with its output and device log.
#define PLAY(player, script, turn) ASSERT_EQ(play(player, script, turn), 0) << turnText(player, turn)

// The social panel's friends tab: rows of cell pictures along the panel's table.
int friendRowPixels(const Frame& frame) {
  return frame.colours(135, 460, 945, 618)[resourceColour("Social/cell_bg.png")];
}

// Anna's invite hub shows her code; Bert types it into the hub's invite-code popup and the server
// makes them game friends, one link that each lists under its own relation: Bert, who took the
// code, sees Anna as 7, Anna, whose code it was, sees Bert as 8. Bert's friends tab shows Anna
// after the alert, and Anna's shows Bert at her next start, each at the tab's end after the bots
// their first start listed.
TEST_F(TwoPlayersRunTest, TwoPlayersBecomeGameFriendsThroughAnInviteCode) {
  storePlayer(a_);
  storePlayer(b_);
  startServer();
  PLAY(a_, "twoplayers-invite-owner.txt", "hub");
  PLAY(b_, "twoplayers-invite-taker.txt", "take");
  PLAY(a_, "twoplayers-invite-friends.txt", "friends");

  // The server: one game-friend link from the taker to the owner, listed to each.
  EXPECT_EQ(serverCount("SELECT COUNT(*) FROM relations WHERE kind = 'gamefriend' AND from_key = 'player-bert'"
                        " AND to_key = 'player-anna' AND status = 'friends'"),
            1);
  EXPECT_EQ(serverCount("SELECT COUNT(*) FROM relations WHERE kind = 'gamefriend'"), 1);
  // Each device keeps the other under its relation, with the link's one social id.
  EXPECT_EQ(deviceCount(b_, "SELECT relation FROM social_linked_users WHERE cid = 'player-anna'"), 7)
      << turnText(b_, "take");
  EXPECT_EQ(deviceCount(a_, "SELECT relation FROM social_linked_users WHERE cid = 'player-bert'"), 8)
      << turnText(a_, "friends");
  EXPECT_EQ(deviceCount(a_, "SELECT social_id FROM social_linked_users WHERE cid = 'player-bert'"),
            deviceCount(b_, "SELECT social_id FROM social_linked_users WHERE cid = 'player-anna'"));

  // The device logs: Bert's accept went to the invite route and asked for the updates; Anna's
  // start paged her links.
  const std::string take = readText(b_.path("take.log"));
  EXPECT_EQ(countOf(take, "VGRequestHandler::start user/<user>/social/invite"), 1u) << take;
  EXPECT_NE(countOf(take, "TKSocialManagerTwo::requestServerForSocialUpdate"), 0u) << take;
  const std::string friends = readText(a_.path("friends.log"));
  EXPECT_NE(countOf(friends, "VGRequestHandler::start user/<user>/social/"), 0u) << friends;

  // The snapshots: Anna's hub with her code; Bert's alert over the code popup; and each friends
  // tab, dragged to its end, with the new friend's row past the fan page, Facebook and bot rows,
  // where before the link the last bot's row ended it.
  const Frame hub(a_.path("invite-hub.png")), added(b_.path("invite-added.png"));
  const Frame bertBefore(b_.path("invite-before.png")), bertBeforeEnd(b_.path("invite-before-end.png"));
  const Frame bertAfterEnd(b_.path("invite-friends-end.png")), annaAfterEnd(a_.path("invite-friends-end.png"));
  ASSERT_TRUE(hub.loaded() && added.loaded() && bertBefore.loaded() && bertBeforeEnd.loaded() &&
              bertAfterEnd.loaded() && annaAfterEnd.loaded());
  EXPECT_GT(hub.colours(200, 190, 760, 250)[resourceColour("Invite/code_strip.png")], 5000) << "no code strip";
  EXPECT_GT(added.colours(160, 120, 800, 500)[resourceColour("Popups/popup_bg.png")], 100000) << "no alert";
  EXPECT_GT(friendRowPixels(bertBefore), 0);
  const auto lastRow = [](const Frame& frame) { return frame.colours(805, 470, 940, 610); };
  EXPECT_GT(lastRow(bertAfterEnd)[resourceColour("Social/cell_bg.png")], 5000) << "no last row";
  EXPECT_NE(lastRow(bertAfterEnd), lastRow(bertBeforeEnd)) << "no row for Anna";
  EXPECT_NE(lastRow(annaAfterEnd), lastRow(bertBeforeEnd)) << "no row for Bert";
  expectNoRefusal();
}

// Bert follows Anna, so she finds him on her followers tab: she visits his farm from the row,
// likes it, follows it from the neighbour's HUD and goes home. The server keeps her like, her
// follow and the visit; Bert's farm statistics, opened from the star, show them.
TEST_F(TwoPlayersRunTest, TwoPlayersVisitLikeAndFollowAndTheVisitedFarmCountsIt) {
  storePlayer(a_);
  storePlayer(b_);
  storeFollow(b_, a_);
  startServer();
  PLAY(a_, "twoplayers-visit-visitor.txt", "visit");
  PLAY(b_, "twoplayers-visit-host.txt", "stats");

  EXPECT_EQ(serverCount("SELECT value FROM counters WHERE name = 'player_visits:player-bert'"), 1);
  EXPECT_EQ(serverCount("SELECT COUNT(*) FROM counters WHERE name = 'player_visits:player-anna'"), 0);
  EXPECT_EQ(serverCount("SELECT COUNT(*) FROM relations WHERE kind = 'like' AND from_key = 'player-anna'"
                        " AND to_key = 'player-bert'"),
            1);
  EXPECT_EQ(serverCount("SELECT COUNT(*) FROM relations WHERE kind = 'follow' AND from_key = 'player-anna'"
                        " AND to_key = 'player-bert' AND status = 'following'"),
            1);
  // Anna's device keeps Bert as the friend she follows as well as her follower.
  EXPECT_EQ(deviceCount(a_, "SELECT MIN(relation) FROM social_linked_users WHERE cid = 'player-bert'"), 3)
      << turnText(a_, "visit");

  const std::string visit = readText(a_.path("visit.log"));
  // Home again: the own farm is built from the state in memory, with no second fetch of it.
  EXPECT_EQ(countOf(visit, "VGRequestHandler::start user/player-bert/gamestate"), 1u) << visit;
  const std::string stats = readText(b_.path("stats.log"));
  EXPECT_EQ(countOf(stats, "no \"farm_stats\""), 0u) << stats;

  const Frame followers(a_.path("visit-followers.png")), farm(a_.path("visit-farm.png"));
  const Frame liked(a_.path("visit-liked.png")), home(a_.path("visit-home.png")), shown(b_.path("visit-stats.png"));
  ASSERT_TRUE(followers.loaded() && farm.loaded() && liked.loaded() && home.loaded() && shown.loaded());
  EXPECT_GT(friendRowPixels(followers), 10000) << "no row on the followers tab";
  // The neighbour's panel at the top of the visited farm, gone at home, where the shop button is
  // back in the home button's place.
  const Frame::Colour neighbourPanel = resourceColour("HUD/neighbor_panel.png");
  EXPECT_GT(farm.colours(320, 62, 640, 158)[neighbourPanel], 5000) << "no neighbour panel";
  EXPECT_EQ(home.colours(320, 62, 640, 158)[neighbourPanel], 0) << "still visiting";
  EXPECT_NE(liked.colours(590, 90, 630, 130), farm.colours(590, 90, 630, 130)) << "the follow button did not change";
  EXPECT_GT(home.colours(860, 540, 940, 620)[resourceColour("HUD/shop_button.png")], 500) << "no shop button";
  EXPECT_GT(shown.colours(160, 120, 800, 500)[resourceColour("Popups/popup_bg.png")], 50000) << "no statistics";
  expectNoRefusal();
}

// Bert puts wheat on sale at his stall; a day of game time later Anna, who follows him, visits
// his farm, opens the stall and buys the slot; Bert's next start shows the stall's sold icon, and
// a tap on the sold slot collects its coins. The day passes on the shared clock, which moves the
// server and both hosts on together, so every request of the next day is signed within the
// server's five minutes.
TEST_F(TwoPlayersRunTest, TwoPlayersSellAtTheStallAndTheBuyerComesTheNextDay) {
  storePlayer(a_);
  storePlayer(b_, [](rapidjson::Document& state) { addToSilo(state, "3_2_1", 6); });
  storeFollow(a_, b_);
  startServer();
  const std::string slot = "SELECT json_extract(body, '$.%s') FROM records WHERE user_key = 'player-bert'"
                           " AND list = 'shop_items' AND cid = '1'";
  auto slotField = [&](const char* field) {
    std::string query = slot;
    query.replace(query.find("%s"), 2, field);
    return serverCount(query);
  };
  auto coinsOf = [&](const Player& player) {
    return serverCount("SELECT json_extract(body, '$.coins') FROM sections WHERE user_key = '" + player.key +
                       "' AND name = 'user'");
  };
  const int64_t annaCoins = coinsOf(a_), bertCoins = coinsOf(b_);

  PLAY(b_, "twoplayers-stall-seller.txt", "sell");
  const int64_t price = slotField("price"), quantity = slotField("quantity");
  EXPECT_GT(price, 0) << turnText(b_, "sell");
  EXPECT_GT(quantity, 0);
  const int64_t onSale = slotField("status");
  EXPECT_TRUE(onSale == 2 || onSale == 4) << onSale;

  const int64_t putOnSale = clockNow();
  moveClock(kDay);
  PLAY(a_, "twoplayers-stall-buyer.txt", "buy");
  EXPECT_EQ(slotField("status"), 3) << turnText(a_, "buy");
  // Sold the next day, by the server's clock.
  const int64_t soldAt = serverCount("SELECT sold_at FROM shop_sales WHERE seller_key = 'player-bert' AND cid = '1'");
  EXPECT_GE(soldAt, putOnSale + kDay);
  EXPECT_LT(soldAt, putOnSale + kDay + 300);
  EXPECT_EQ(serverCount("SELECT COUNT(*) FROM records WHERE user_key = 'player-bert' AND list = 'shop_items'"
                        " AND json_extract(body, '$.buyer_id') = 'player-anna'"),
            1);
  EXPECT_EQ(coinsOf(a_), annaCoins - price);

  PLAY(b_, "twoplayers-stall-collect.txt", "collect");
  EXPECT_EQ(coinsOf(b_), bertCoins + price) << turnText(b_, "collect");
  EXPECT_NE(slotField("status"), 3) << "the sold slot stayed";

  const std::string buy = readText(a_.path("buy.log"));
  EXPECT_EQ(countOf(buy, "VGRequestHandler::start user/<user>/shop/purchase"), 1u) << buy;
  const Frame onSaleFrame(b_.path("stall-on-sale.png")), visited(a_.path("stall-visited.png"));
  const Frame sold(b_.path("stall-sold-slot.png"));
  ASSERT_TRUE(onSaleFrame.loaded() && visited.loaded() && sold.loaded());
  const Frame::Colour slotCell = resourceColour("shopCell.png");
  for (const Frame* frame : {&onSaleFrame, &visited, &sold})
    EXPECT_GT(frame->colours(140, 240, 820, 480)[slotCell], 20000) << "no slots on the stall";
  expectNoRefusal();
}

// Anna and Bert are game friends. Anna writes him a canned sentence naming her silo's wheat and,
// once the resend wait is over, a free text; Bert's poll brings both, the reader shows them one
// after the other and his answer goes back from its reply button; Anna's poll brings the answer.
TEST_F(TwoPlayersRunTest, TwoPlayersWriteCannedAndFreeMessagesAndReadTheAnswer) {
  storePlayer(a_, [](rapidjson::Document& state) { addToSilo(state, "3_2_1", 3); });
  storePlayer(b_, [](rapidjson::Document& state) { addToSilo(state, "3_2_1", 3); });
  storeGameFriends(b_, a_);
  startServer();
  PLAY(a_, "twoplayers-message-write.txt", "write");
  const std::string fromAnna = "FROM messages WHERE sender_key = 'player-anna' AND receiver_key = 'player-bert'";
  EXPECT_EQ(serverCount("SELECT COUNT(*) " + fromAnna), 2) << turnText(a_, "write");
  EXPECT_EQ(serverCount("SELECT COUNT(*) " + fromAnna + " AND message = 'Meet me at the stall'"), 1);
  EXPECT_EQ(serverCount("SELECT COUNT(*) " + fromAnna + " AND sender_name = 'Anna'"), 2);
  // The canned sentence goes out in words, naming Bert and the good, not as its text key.
  EXPECT_EQ(serverCount("SELECT COUNT(*) " + fromAnna + " AND message = 'Hi Bert, could you spare some Wheat?'"), 1);

  PLAY(b_, "twoplayers-message-answer.txt", "answer");
  EXPECT_EQ(deviceCount(b_, "SELECT COUNT(*) FROM social_messages WHERE sender_id = 'player-anna'"
                            " AND receiver_id = 'player-bert'"),
            2)
      << turnText(b_, "answer");
  EXPECT_EQ(deviceCount(b_, "SELECT COUNT(*) FROM social_messages WHERE msg_text = 'Meet me at the stall'"), 1);
  EXPECT_EQ(deviceCount(b_, "SELECT COUNT(*) FROM social_messages WHERE msg_text = 'Hi Bert, could you spare some Wheat?'"),
            1);
  const std::string fromBert = "FROM messages WHERE sender_key = 'player-bert' AND receiver_key = 'player-anna'";
  EXPECT_EQ(serverCount("SELECT COUNT(*) " + fromBert), 1);

  PLAY(a_, "twoplayers-message-read.txt", "read");
  EXPECT_EQ(deviceCount(a_, "SELECT COUNT(*) FROM social_messages WHERE sender_id = 'player-bert'"), 1)
      << turnText(a_, "read");
  EXPECT_EQ(deviceCount(a_, "SELECT SUM(is_read) FROM social_messages WHERE sender_id = 'player-bert'"), 1);

  const std::string write = readText(a_.path("write.log")), answer = readText(b_.path("answer.log"));
  EXPECT_EQ(countOf(write, "VGRequestHandler::start user/<user>/messages/send"), 2u) << write;
  EXPECT_EQ(countOf(answer, "VGRequestHandler::start user/<user>/messages/send"), 1u) << answer;

  const Frame canned(a_.path("message-canned.png")), custom(a_.path("message-custom.png"));
  const Frame first(b_.path("message-first.png")), second(b_.path("message-second.png"));
  const Frame reply(a_.path("message-answer.png"));
  ASSERT_TRUE(canned.loaded() && custom.loaded() && first.loaded() && second.loaded() && reply.loaded());
  const Frame::Colour popup = resourceColour("Popups/popup_bg.png");
  for (const Frame* frame : {&canned, &custom, &first, &second, &reply})
    EXPECT_GT(frame->colours(160, 120, 800, 500)[popup], 50000) << "no popup";
  // The reader's second page shows another text than its first.
  EXPECT_NE(first.colours(200, 250, 760, 400), second.colours(200, 250, 760, 400)) << "the same message twice";
  expectNoRefusal();
}

// Bert's tree withered: he asks for help from its operations, Anna visits his farm and waters it,
// and Bert's farm shows her help; his first tap revives the tree, the second sends her voucher,
// which her next start credits.
TEST_F(TwoPlayersRunTest, TwoPlayersHelpAWitheredTreeAndTheOwnerSendsTheVoucher) {
  const std::string tree = "player-bert_40";
  storePlayer(a_);
  storePlayer(b_, [&tree](rapidjson::Document& state) {
    e2e::addWitheredTree(&state, tree, 26, 10);
  });
  storeGameFriends(b_, a_);
  startServer();
  const std::string help = "SELECT %s FROM help_requests WHERE owner_key = 'player-bert' AND cid = '" + tree + "'";
  auto helpField = [&](const char* field) {
    std::string query = help;
    query.replace(query.find("%s"), 2, field);
    return serverCount(query);
  };

  PLAY(b_, "twoplayers-tree-ask.txt", "ask");
  EXPECT_EQ(helpField("status"), 1) << turnText(b_, "ask");
  PLAY(a_, "twoplayers-tree-help.txt", "help");
  EXPECT_EQ(helpField("status"), 2) << turnText(a_, "help");
  EXPECT_EQ(serverCount("SELECT COUNT(*) FROM help_requests WHERE helper_key = 'player-anna'"), 1);
  PLAY(b_, "twoplayers-tree-voucher.txt", "voucher");
  EXPECT_EQ(helpField("COUNT(*)"), 0) << "the help stayed open\n" << turnText(b_, "voucher");
  EXPECT_EQ(serverCount("SELECT COUNT(*) FROM vouchers WHERE receiver_key = 'player-anna' AND sender_key = 'player-bert'"
                        " AND amount = 1"),
            1);
  EXPECT_EQ(serverCount("SELECT json_extract(body, '$.revive_count') FROM records WHERE user_key = 'player-bert'"
                        " AND cid = '" + tree + "'"),
            1);

  const std::string ask = readText(b_.path("ask.log")), helped = readText(a_.path("help.log"));
  const std::string voucher = readText(b_.path("voucher.log"));
  EXPECT_EQ(countOf(ask, "VGRequestHandler::start user/<user>/revive/request"), 1u) << ask;
  EXPECT_EQ(countOf(helped, "VGRequestHandler::start user/<user>/revive/help"), 1u) << helped;
  EXPECT_EQ(countOf(voucher, "VGRequestHandler::start user/<user>/voucher/send"), 1u) << voucher;

  const Frame asked(b_.path("tree-asked.png")), visited(a_.path("tree-visited.png"));
  const Frame watered(a_.path("tree-watered.png")), shown(b_.path("tree-helped.png"));
  const Frame revived(b_.path("tree-revived.png"));
  ASSERT_TRUE(asked.loaded() && visited.loaded() && watered.loaded() && shown.loaded() && revived.loaded());
  // The tree's cell point is (800, 384) of the picture: Anna's tap grows its crown above it on her
  // visit; Bert's farm then shows her name under the help's icon, and his first tap the crown.
  const auto crown = [](const Frame& frame) { return frame.colours(770, 280, 830, 340); };
  const auto helper = [](const Frame& frame) { return frame.colours(770, 350, 830, 370); };
  EXPECT_NE(crown(watered), crown(visited)) << "the tree did not change on the visit";
  EXPECT_NE(helper(shown), helper(asked)) << "no helper under the icon";
  EXPECT_NE(crown(revived), crown(shown)) << "the tree still looks withered";
  expectNoRefusal();
}

// Bert's gift cards, the vouchers two helps on his trees sent Anna, are told at her gift
// catalogue and buy its Seed Basket; the postman brings the box to her farm, where Bert sees it
// when he drops by. Her next start finds the box on its spot, and she opens it and collects its
// gems.
TEST_F(TwoPlayersRunTest, TwoPlayersGiftCardsBuyAGiftBoxThePostmanBrings) {
  // Anna saw the daily-login note, the last intro before boxes stand on the farm at its start.
  const auto giftShopAtTheTree = [](rapidjson::Document& state) {
    rapidjson::Value& flags = state["user"]["tutorial_completion_flag"];
    flags.SetInt(flags.GetInt() | (1 << kTutorialStepDailyLoginNote));
    for (rapidjson::Value& item : state["grid_objs"]["featured_items"].GetArray()) {
      if (std::string(item["meta_id"].GetString()) != "1_3_4") continue;
      item["pos_x"].SetInt(26);
      item["pos_y"].SetInt(10);
    }
  };
  storePlayer(a_, giftShopAtTheTree);
  storePlayer(b_);
  storeGameFriends(b_, a_);
  storeVoucher(a_, b_, 1);
  storeVoucher(a_, b_, 1);
  startServer();
  auto userField = [&](const char* field) {
    return serverCount(std::string("SELECT json_extract(body, '$.") + field +
                       "') FROM sections WHERE user_key = 'player-anna' AND name = 'user'");
  };
  const std::string box = "FROM records WHERE user_key = 'player-anna' AND list = 'gift_boxes'";
  const int64_t gems = userField("bucks");

  PLAY(a_, "twoplayers-gift-buy.txt", "buy");
  EXPECT_EQ(userField("vouchers"), 0) << "the cards did not pay the gift\n" << turnText(a_, "buy");
  EXPECT_EQ(userField("bucks"), gems) << "gems paid for cards she had";
  // The box on the first delivery spot, as the postman put it down.
  EXPECT_EQ(serverCount("SELECT COUNT(*) " + box + " AND json_extract(body, '$.meta_id') = '2_9_1'"
                        " AND json_extract(body, '$.pos_x') = 18 AND json_extract(body, '$.pos_y') = 16"),
            1);
  PLAY(b_, "twoplayers-gift-visit.txt", "visit");
  PLAY(a_, "twoplayers-gift-open.txt", "open");
  EXPECT_EQ(serverCount("SELECT COUNT(*) " + box), 0) << "the box stayed\n" << turnText(a_, "open");
  EXPECT_EQ(userField("bucks"), gems + 5) << "the Seed Basket's gems";

  const std::string buy = readText(a_.path("buy.log")), open = readText(a_.path("open.log"));
  const std::string visit = readText(b_.path("visit.log"));
  EXPECT_EQ(countOf(buy, "TKGiftManager:: gift box 1 put down"), 1u) << buy;
  EXPECT_EQ(countOf(open, "TKGiftManager:: gift box removed"), 1u) << open;
  EXPECT_EQ(countOf(visit, "VGRequestHandler::start user/player-anna/gamestate"), 1u) << visit;

  const Frame received(a_.path("gift-received.png")), bought(a_.path("gift-bought.png"));
  const Frame delivered(a_.path("gift-delivered.png")), visited(b_.path("gift-visited.png"));
  const Frame opening(a_.path("gift-opening.png")), collected(a_.path("gift-collected.png"));
  ASSERT_TRUE(received.loaded() && bought.loaded() && delivered.loaded() && visited.loaded() && opening.loaded() &&
              collected.loaded());
  EXPECT_GT(received.colours(240, 160, 720, 480)[resourceColour("Gifts/received_panel.png")], 100000)
      << "no cards told";
  EXPECT_GT(bought.colours(140, 120, 440, 520)[resourceColour("Gifts/gift_card.png")], 60000) << "no catalogue";
  // The box stands on its spot's point, (352, 352) of the picture, and is gone once collected;
  // opened, its picture covers the middle of the screen.
  const auto spot = [](const Frame& frame) { return frame.colours(332, 322, 372, 352); };
  EXPECT_NE(spot(delivered), spot(collected)) << "no box on the spot";
  EXPECT_NE(opening.colours(440, 270, 520, 350), collected.colours(440, 270, 520, 350)) << "no opening picture";
  EXPECT_GT(visited.colours(320, 62, 640, 158)[resourceColour("HUD/neighbor_panel.png")], 5000) << "no visit";
  // The visiting friend sees the delivered box on its spot too.
  EXPECT_GT(visited.colours(322, 290, 382, 356)[resourceColour("M_Box_1.png")], 300) << "no gift box on the visit";
  expectNoRefusal();
}

// Anna asks for help on an order of her standing train; Bert visits her farm, opens her train's
// orders and fills the order from his silo; Anna's next start brings the fill, which her orders
// show.
TEST_F(TwoPlayersRunTest, TwoPlayersFillAFriendsTrainOrderOnAVisit) {
  storePlayer(a_, [this](rapidjson::Document& state) { standingTrain(state, a_.key, clockNow()); });
  storePlayer(b_, [](rapidjson::Document& state) { addToSilo(state, "3_2_1", 6); });
  storeGameFriends(b_, a_);
  startServer();
  const std::string help = "SELECT %s FROM train_help WHERE owner_key = 'player-anna' AND cid = '0'";
  auto helpField = [&](const char* field) {
    std::string query = help;
    query.replace(query.find("%s"), 2, field);
    return serverCount(query);
  };
  const std::string wheat = "SELECT SUM(json_extract(body, '$.count')) FROM records WHERE user_key = 'player-bert'"
                            " AND list = 'silo_items' AND json_extract(body, '$.meta_id') = '3_2_1'";

  PLAY(a_, "twoplayers-train-ask.txt", "ask");
  EXPECT_EQ(helpField("status"), 1) << turnText(a_, "ask");
  EXPECT_EQ(serverCount("SELECT COUNT(*) FROM train_help"), 1) << "help asked on one order only";
  PLAY(b_, "twoplayers-train-fill.txt", "fill");
  EXPECT_EQ(helpField("status"), 2) << turnText(b_, "fill");
  EXPECT_EQ(helpField("helper_key = 'player-bert'"), 1);
  EXPECT_EQ(serverCount(wheat), 4) << "the order's two wheat came from Bert's silo";
  EXPECT_EQ(helpField("delivered"), 0);
  PLAY(a_, "twoplayers-train-filled.txt", "filled");
  EXPECT_EQ(helpField("delivered"), 1) << "the fill did not reach Anna\n" << turnText(a_, "filled");

  const std::string ask = readText(a_.path("ask.log")), fill = readText(b_.path("fill.log"));
  EXPECT_EQ(countOf(ask, "VGRequestHandler::start user/<user>/train/request"), 1u) << ask;
  EXPECT_EQ(countOf(fill, "VGRequestHandler::start user/<user>/train/help"), 1u) << fill;
  EXPECT_EQ(countOf(fill, "VGRequestHandler::start user/player-anna/train/orders"), 1u) << fill;

  const Frame asked(a_.path("train-orders.png")), friendOrders(b_.path("train-friend-orders.png"));
  const Frame filled(b_.path("train-filled.png")), helped(a_.path("train-helped.png"));
  ASSERT_TRUE(asked.loaded() && friendOrders.loaded() && filled.loaded() && helped.loaded());
  const Frame::Colour panel = resourceColour("TrainOrders/train_orders_panel.png");
  for (const Frame* frame : {&asked, &friendOrders, &filled, &helped})
    EXPECT_GT(frame->colours(40, 40, 920, 600)[panel], 150000) << "no orders popup";
  // The first order's cell, centred at (180, 175) of the picture, shows the helper once filled,
  // on both sides.
  const auto cell = [](const Frame& frame) { return frame.colours(120, 100, 240, 220); };
  EXPECT_NE(cell(filled), cell(friendOrders)) << "the fill did not show on the visit";
  EXPECT_NE(cell(helped), cell(asked)) << "Anna's order does not show the fill";
  expectNoRefusal();
}

// Anna and Bert are game friends, each with a train at the station and train points of its own
// shipments. Each taps the board beside the station: the leaderboard opens on its friends tab,
// which lists both, Bert's higher points first, whichever of the two took the other's code.
TEST_F(TwoPlayersRunTest, TwoPlayersFindEachOtherOnTheTrainLeaderboardsFriendsBoard) {
  const auto trainer = [this](const Player& player, int points) {
    return [this, &player, points](rapidjson::Document& state) {
      standingTrain(state, player.key, clockNow());
      state["user_info"].AddMember("train_points", points, state.GetAllocator());
    };
  };
  storePlayer(a_, trainer(a_, 40));
  storePlayer(b_, trainer(b_, 55));
  storeTrainPoints(a_, 40);
  storeTrainPoints(b_, 55);
  storeGameFriends(b_, a_);
  startServer();
  PLAY(a_, "twoplayers-leaderboard.txt", "board");
  PLAY(b_, "twoplayers-leaderboard.txt", "board");

  // The server's board: both balances as posted, and the one friendship.
  EXPECT_EQ(serverCount("SELECT points FROM train_points WHERE user_key = 'player-anna'"), 40);
  EXPECT_EQ(serverCount("SELECT points FROM train_points WHERE user_key = 'player-bert'"), 55);
  EXPECT_EQ(serverCount("SELECT COUNT(*) FROM relations WHERE kind = 'gamefriend' AND status = 'friends'"), 1);

  // Each board lists both, Bert first, the own row under the log's mask of the own key.
  const std::map<const Player*, std::string> listed = {{&a_, "player-bert (55), <user> (40)"},
                                                       {&b_, "<user> (55), player-anna (40)"}};
  for (const Player* player : {&a_, &b_}) {
    SCOPED_TRACE(player->name);
    const std::string log = readText(player->path("board.log"));
    EXPECT_EQ(countOf(log, "VGRequestHandler::start <user>/rank/friends/1"), 1u) << log;
    EXPECT_EQ(countOf(log, "TKLeaderBoardPopUp:: friends board lists 2: " + listed.at(player)), 1u) << log;
    const Frame board(player->path("leaderboard-friends.png"));
    ASSERT_TRUE(board.loaded());
    EXPECT_GT(board.colours(40, 40, 920, 600)[resourceColour("TrainOrders/leaderboard_panel.png")], 150000)
        << "no leaderboard";
    // A row's slot for each of the two, not one.
    const Frame slot(std::string(FARM_RESOURCES_DIR) + "/TrainOrders/leaderboard_slot.png");
    const Frame::Colour slotColour = slot.commonestOpaque();
    const int oneSlot = slot.colours(0, 0, slot.width(), slot.height())[slotColour];
    EXPECT_GT(board.colours(40, 40, 920, 600)[slotColour], oneSlot + oneSlot / 2) << "fewer than two rows";
  }
  expectNoRefusal();
}

}  // namespace
