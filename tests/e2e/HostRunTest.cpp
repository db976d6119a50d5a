// The desktop host against the development server, both as the run script starts them: the host
// boots to the farm, downloading the catalogue's pictures and packs with its progress, posts while
// it runs and once more at its end, leaves a snapshot of an isometric farm drawn from the
// downloaded pictures, and a second run of both finds the same farm and downloads nothing. Scripts
// under scripts/ play the game through its screen in fast mode: a decoration bought in the shop
// stands where it was dropped after both start again; a crop sown, grown and harvested leaves one
// more in the silo; a video ticket on the road pays its gems for a watched video; the orders board
// opens its popup and ships a complete order; a friend's help shows on a withered tree and the
// owner's taps send the friend's voucher; a donation bought in the desktop's store is thanked and
// kept; the invite hub opens the friend import, busy while the partner service is asked; the gift
// catalogue object tells a friend's gift cards, then shows the catalogue and a gift's
// confirmation. A script with a bad line, or whose wait for a log line runs out, ends with
// status 2.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <fstream>
#include <string>
#include <vector>

#include <httplib.h>

#include "devserver/Digest.h"
#include "devserver/PlayerStore.h"
#include "devserver/RelationStore.h"
#include "devserver/SocialRoutes.h"
#include "devserver/StarterFarm.h"
#include "devserver/StateStore.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "platform/os/SharedClock.h"
#include "tests/e2e/HostProcess.h"
#include "tests/e2e/PastTutorial.h"
#include "tests/e2e/StoredPlayer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/SourcePaths.h"


namespace {

using e2e::countOf;
using e2e::Frame;
using e2e::readText;

// The pixels of the square of side 2 * half about a point (origin top left), row by row.
std::vector<Frame::Colour> square(const Frame& frame, int x, int y, int half) {
  std::vector<Frame::Colour> pixels;
  for (int row = y - half; row < y + half; ++row)
    for (int column = x - half; column < x + half; ++column) pixels.push_back(frame.at(column, row));
  return pixels;
}

bool isBlack(const Frame::Colour& c) { return c[0] + c[1] + c[2] < 30; }
bool isWhite(const Frame::Colour& c) { return c[0] > 240 && c[1] > 240 && c[2] > 240; }

// The farm's frame: the tile map fills the ground, farm objects stand on it in colours of their
// own, and the HUD's balances (with their figures in white) run along the top, its buttons sit in
// the bottom corners.
void expectFarmFrame(const Frame& frame) {
  ASSERT_TRUE(frame.loaded());
  ASSERT_EQ(frame.width(), 960);
  ASSERT_EQ(frame.height(), 640);
  const int groundPixels = 960 * (540 - 100);
  std::map<Frame::Colour, int> ground = frame.colours(0, 100, 960, 540);
  Frame::Colour tile{};
  int tileCount = 0;
  for (const auto& entry : ground)
    if (entry.second > tileCount) tile = entry.first, tileCount = entry.second;
  EXPECT_FALSE(isBlack(tile));
  EXPECT_GT(tileCount, groundPixels / 2) << "the tile map does not cover the ground";
  // Besides the tiles and their outlines (the second colour), whole boxes of other colours.
  ground.erase(tile);
  Frame::Colour outline{};
  int outlineCount = 0;
  for (const auto& entry : ground)
    if (entry.second > outlineCount) outline = entry.first, outlineCount = entry.second;
  ground.erase(outline);
  int objectColours = 0;
  for (const auto& entry : ground)
    if (entry.second >= 500 && !isBlack(entry.first)) ++objectColours;
  EXPECT_GE(objectColours, 3) << "too few farm objects on the map";

  // The coin balance, top left: a dark bar with white figures.
  int white = 0, dark = 0;
  for (const auto& entry : frame.colours(40, 14, 200, 56)) {
    if (isWhite(entry.first)) white += entry.second;
    if (entry.first[0] + entry.first[1] + entry.first[2] < 200) dark += entry.second;
  }
  EXPECT_GT(white, 40) << "no figures in the coin bar";
  EXPECT_GT(dark, (160 * 42) / 3) << "no coin bar at the top left";
  for (const auto& corner : {std::array<int, 2>{60, 580}, std::array<int, 2>{900, 580}}) {
    const Frame::Colour button = frame.at(corner[0], corner[1]);
    EXPECT_TRUE(button != tile && button != outline && !isBlack(button)) << "no HUD button at " << corner[0];
  }
}

// The ground's tiles are diamonds: the outline of the commonest tile (its commonest darker shade)
// runs in short steps of a 2:1 slope, never along long rows or down columns as boxes' edges do.
void expectDiamondTiles(const Frame& frame) {
  std::map<Frame::Colour, int> ground = frame.colours(0, 100, 960, 540);
  Frame::Colour tile{}, outline{};
  int tileCount = 0, outlineCount = 0;
  for (const auto& entry : ground)
    if (entry.second > tileCount) tile = entry.first, tileCount = entry.second;
  for (const auto& entry : ground) {
    const Frame::Colour& c = entry.first;
    const bool darker = c[0] < tile[0] && c[1] < tile[1] && c[2] < tile[2] && !isBlack(c);
    if (darker && entry.second > outlineCount) outline = c, outlineCount = entry.second;
  }
  int pixels = 0, belowToo = 0, longestRow = 0;
  for (int y = 100; y < 540; ++y) {
    int run = 0;
    for (int x = 0; x < 960; ++x) {
      if (frame.at(x, y) != outline) {
        run = 0;
        continue;
      }
      ++pixels;
      longestRow = std::max(longestRow, ++run);
      if (frame.at(x, y + 1) == outline) ++belowToo;
    }
  }
  EXPECT_GT(pixels, 2000) << "no tile edges on the ground";
  EXPECT_LE(longestRow, 8) << "tile edges run along rows";
  EXPECT_LT(belowToo, pixels / 5) << "tile edges run down columns";
}

// The starter farm's downloaded pictures that the frame shows: each picture's own commonest
// colour covers a patch of the frame.
std::vector<std::string> picturesShown(const Frame& frame, const std::string& resources) {
  const char* const pictures[] = {"1/7/1/2/1/1.png", "1/7/2/2/1/1.png", "1/3/4/2/1.png",
                                  "1/8/1/2/obstacle.png", "1/8/2/2/obstacle.png", "1/9/1/"};
  std::map<Frame::Colour, int> all = frame.colours(0, 0, frame.width(), frame.height());
  std::vector<std::string> shown;
  for (std::string picture : pictures) {
    if (picture.back() == '/') {  // the item's own picture, named by its version
      for (const auto& file : std::filesystem::directory_iterator(resources + picture))
        if (file.path().filename().string().rfind("1_", 0) == 0) picture += file.path().filename().string();
    }
    Frame art(resources + picture);
    EXPECT_TRUE(art.loaded()) << picture << " was not downloaded";
    if (art.loaded() && all[art.commonestOpaque()] >= 150) shown.push_back(picture);
  }
  return shown;
}

// "missing picture" lines of the device log that name a starter farm's picture: one of the
// downloaded resources or an app-package picture the farm's objects draw.
std::vector<std::string> missingFarmPictures(const std::string& output) {
  std::vector<std::string> missing;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("missing picture") == std::string::npos) continue;
    for (const char* name : {"_resources/", "\"base.png\"", "coinsGemsTransparentLayer.png", "stone_0.png"})
      if (line.find(name) != std::string::npos) missing.push_back(line);
  }
  return missing;
}

// The user_version of an SQLite file, or -1 when it cannot be read.
int userVersionOf(const std::string& file) { return static_cast<int>(e2e::queryCount(file, "PRAGMA user_version")); }

class HostRunTest : public ::testing::Test {
 protected:
  static constexpr const char* kSalt = "end-to-end-salt-0123456789";
  static constexpr int kPostInterval = 1;  // seconds
  // Where the test's clock starts: noon UTC of 15 January 2027, so no run crosses a day's end.
  static constexpr int64_t kClockStart = 1800014400;

  // The server and the fast hosts share the test's clock file: the game clock starts at the
  // file's time and moves it, so what the test stores against that time is as old at the farm's
  // start however long the machine takes to get there.
  void SetUp() override { std::ofstream(path("clock")) << kClockStart * 1000 << "\n"; }
  void TearDown() override { stopServer(); }

  // The test's clock, in seconds.
  int64_t clockNow() {
    int64_t seconds = 0;
    EXPECT_TRUE(e2e::readClockSeconds(path("clock"), &seconds));
    return seconds;
  }
  // Moves the test's clock on, as a day passing moves the server and the next fast host.
  void moveClock(int64_t seconds) { ASSERT_TRUE(e2e::moveClockOn(path("clock"), seconds)); }

  std::string path(const char* name) const { return folder_.path() + name; }

  // The server's game constants: its own document with a post every second, so a short run
  // sees the timer post, and what the test changes.
  void writeConstants() {
    rapidjson::Document constants;
    const std::string text = readText(FARM_SOURCE_DIR "/devserver/catalogue/config.json");
    constants.Parse(text.c_str(), text.size());
    ASSERT_TRUE(!constants.HasParseError() && constants.IsObject()) << text;
    constants.RemoveMember("delta_post_interval");
    constants.AddMember("delta_post_interval", kPostInterval, constants.GetAllocator());
    if (changeConstants_) changeConstants_(constants);
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> writer(out);
    constants.Accept(writer);
    std::ofstream(path("constants.json")) << out.GetString();
  }

  // The server on a free port; its settings are the host's, so both sign with one salt.
  void startServer() {
    writeSettings(8480);
    writeConstants();
    const std::string db = path("server.sqlite"), log = path("server.log"), settings = path("settings.json");
    std::vector<std::string> options = {"--db", db, "--log", log, "--settings", settings, "--config",
                                        path("constants.json")};
    if (!realClock_) options.insert(options.end(), {"--clock", path("clock")});
    std::string error;
    const int port = server_.start(options, &error);
    ASSERT_NE(port, 0) << error;
    writeSettings(port);
    port_ = port;
  }

  void stopServer() { EXPECT_TRUE(server_.stop()) << "the server did not end cleanly"; }

  void writeSettings(int port) {
    e2e::writeHostSettings(path("settings.json"), port, path("device/"), kSalt, moreSettings_);
  }

  // Runs the host to its end in the test's folder with the options; its output goes to the named
  // file. A fast run keeps to the test's clock. Returns the exit status.
  int runHost(std::vector<std::string> options, const std::string& outputName) {
    if (std::find(options.begin(), options.end(), "--fast") != options.end())
      options.insert(options.end(), {"--clock", path("clock")});
    return e2e::runHost(path("settings.json"), options, path(outputName.c_str()), folder_.path());
  }
  // Runs the host in fast mode until the farm stands and the script's lines (a script of its own,
  // "quit" when empty) are played; the device log goes to the output's name + ".log".
  int bootHost(const std::string& outputName, const std::string& script = "quit\n") {
    return runHost({"--fast", "--log", path((outputName + ".log").c_str()), "--play",
                    writeScript(outputName + ".txt", script)},
                   outputName);
  }
  // Plays a script of scripts/ in fast mode.
  int playScript(const std::string& script, const std::string& outputName) {
    return runHost({"--fast", "--play", std::string(FARM_SOURCE_DIR) + "/tests/e2e/scripts/" + script}, outputName);
  }
  // A script of the test's own, written into its folder.
  std::string writeScript(const std::string& name, const std::string& text) {
    std::ofstream(path(name.c_str())) << text;
    return path(name.c_str());
  }

  // The desktop's player stored before the server's first start: the starter farm with the guided
  // tutorial's fields as the tutorial leaves them (e2e::finishGuidedTutorial; TutorialRunTest
  // compares them with a played tutorial's), and the silo holding the goods given (meta id,
  // count), so a script can tap the farm's objects. The record is made at the test's time.
  void storePlayerPastTheTutorial(const std::vector<std::pair<std::string, int>>& silo,
                                  const std::function<void(rapidjson::Document&)>& change = {}) {
    const int64_t now = clockNow();
    rapidjson::Document state;
    e2e::buildPastTheTutorial("desktop-guest", "E2EGUEST", now, &state);
    rapidjson::Document::AllocatorType& allocator = state.GetAllocator();
    int next = 0;
    for (const auto& good : silo) {
      rapidjson::Value record(rapidjson::kObjectType);
      const std::string cid = "seeded_" + std::to_string(++next);
      record.AddMember("cid", rapidjson::Value(cid.c_str(), allocator), allocator);
      record.AddMember("meta_id", rapidjson::Value(good.first.c_str(), allocator), allocator);
      record.AddMember("storage_id", "2", allocator);
      record.AddMember("count", good.second, allocator);
      state["silo_items"].PushBack(record, allocator);
    }
    if (change) change(state);
    ASSERT_TRUE(e2e::storePlayerState(path("server.sqlite"), "desktop-guest", "E2EGUEST", state, now));
  }
  // The player of storePlayerPastTheTutorial at the train's level, its intro done, with a train
  // standing at the station (its time running out the seconds after now), nine open orders of
  // wheat and the cars: a maker car, an animal car, a crops car and the last car.
  void storeStandingTrain(int64_t now, int64_t secondsLeft) {
    storePlayerPastTheTutorial({}, [now, secondsLeft](rapidjson::Document& state) {
      e2e::standTrainAtStation(&state, "desktop-guest", now - e2e::kTrainStationSeconds + secondsLeft,
                               R"({"0": {"carType": 1, "carColor": 1}, "1": {"carType": 4, "carColor": 2},)"
                               R"( "2": {"carType": 3, "carColor": 3}, "3": {"carType": 5, "carColor": 0}})");
    });
  }
  // A POST to the running server signed for the player as the game signs it; the reply's body, or
  // "(no reply)".
  std::string signedPost(const std::string& userKey, const std::string& tail, const std::string& body) {
    const std::string stamp = std::to_string(clockNow());
    const std::string sum = devserver::Digest::sha256Hex(std::string(kSalt) + "farm" + stamp + "1" + userKey + "0" +
                                                         "1" + body);
    httplib::Headers headers{{"X-ZAR-GAME-CODE", "farm"},     {"X-ZAR-GAME-VERSION", "1"},
                             {"X-ZAR-USER-KEY", userKey},     {"X-ZAR-USER-TYPE", "0"},
                             {"X-ZAR-DEVICE-PLATFORM", "1"}, {"X-ZAR-TIMESTAMP", stamp},
                             {"X-ZAR-CHECKSUM", sum}};
    httplib::Client client("127.0.0.1", port_);
    // Long enough for a loaded machine; it only ends a test whose server hangs.
    client.set_read_timeout(120);
    httplib::Result reply = client.Post(("/user/" + userKey + tail).c_str(), headers, body, "application/json");
    return reply ? reply->body : "(no reply)";
  }
  // Another player stored with a starter farm under the user name.
  void storeOtherPlayer(const std::string& userKey, const std::string& userName) {
    const int64_t now = clockNow();
    rapidjson::Document state;
    devserver::StarterFarm::build({userKey, userKey + "-CODE", 0, now}, &state);
    state["user"]["user_name"].SetString(userName.c_str(), state.GetAllocator());
    ASSERT_TRUE(e2e::storePlayerState(path("server.sqlite"), userKey, userKey + "-CODE", state, now));
  }

  // The count of the good in the player's stored silo; 0 when it holds none, -1 without a state.
  int storedSiloCount(const std::string& metaId) {
    rapidjson::Document state;
    if (!storedState(&state) || !state.HasMember("silo_items") || !state["silo_items"].IsArray()) return -1;
    int count = 0;
    for (const rapidjson::Value& item : state["silo_items"].GetArray())
      if (item.HasMember("meta_id") && item["meta_id"] == metaId.c_str() && item["count"].IsInt())
        count += item["count"].GetInt();
    return count;
  }

  int storedBarnCount(const std::string& metaId) {
    rapidjson::Document state;
    if (!storedState(&state) || !state.HasMember("barn_items") || !state["barn_items"].IsArray()) return -1;
    int count = 0;
    for (const rapidjson::Value& item : state["barn_items"].GetArray())
      if (item.HasMember("meta_id") && item["meta_id"] == metaId.c_str() && item["count"].IsInt())
        count += item["count"].GetInt();
    return count;
  }

  // The only player's stored game state, parsed.
  bool storedState(rapidjson::Document* state) {
    sqlite3* db = nullptr;
    std::string userKey;
    std::string error;
    bool loaded = false;
    if (sqlite3_open_v2(path("server.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* row = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT user_key FROM players", -1, &row, nullptr) == SQLITE_OK &&
          sqlite3_step(row) == SQLITE_ROW) {
        userKey = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
      }
      sqlite3_finalize(row);
      loaded = !userKey.empty() && devserver::StateStore(db, userKey, 0).load(state, &error);
    }
    sqlite3_close(db);
    return loaded && state->IsObject();
  }
  // The player's stored grid section (the only player's), parsed.
  bool storedGrid(rapidjson::Document* grid) {
    rapidjson::Document state;
    if (!storedState(&state) || !state.HasMember("grid_objs")) return false;
    grid->CopyFrom(state["grid_objs"], grid->GetAllocator());
    return grid->IsObject();
  }
  // One integer from a query of the server's database; -1 when it gives none.
  int64_t serverCount(const std::string& query) { return e2e::queryCount(path("server.sqlite"), query); }
  // Stores the guided tutorial's end, up to its last step, the daily login (30), in the only
  // player's stored user record, as playing it through would; the server is stopped meanwhile.
  void markDailyLoginStepDone() {
    rapidjson::Document state;
    ASSERT_TRUE(storedState(&state));
    rapidjson::Document body;
    body.Parse(R"({"put_data": {"user": {}}})");
    e2e::finishGuidedTutorial(&body["put_data"]["user"], body.GetAllocator());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path("server.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* row = nullptr;
    std::string userKey, error;
    if (sqlite3_prepare_v2(db, "SELECT user_key FROM players", -1, &row, nullptr) == SQLITE_OK &&
        sqlite3_step(row) == SQLITE_ROW)
      userKey = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    sqlite3_finalize(row);
    EXPECT_TRUE(devserver::StateStore(db, userKey, 0).apply(body, &error)) << error;
    sqlite3_close(db);
  }
  // The popup's panel covers the middle of the snapshot: its commonest colour is the panel's.
  static void expectPanelShown(const Frame& frame) {
    ASSERT_TRUE(frame.loaded());
    const Frame panel(std::string(FARM_RESOURCES_DIR) + "/Popups/popup_bg.png");
    ASSERT_TRUE(panel.loaded());
    std::map<Frame::Colour, int> middle = frame.colours(160, 120, 800, 500);
    Frame::Colour commonest{};
    int most = 0;
    for (const auto& entry : middle)
      if (entry.second > most) commonest = entry.first, most = entry.second;
    EXPECT_EQ(commonest, panel.commonestOpaque());
  }

  testsupport::TempFolder folder_;
  std::function<void(rapidjson::Document&)> changeConstants_;
  std::string moreSettings_;  // more members of the host's settings, as JSON text
  bool realClock_ = false;  // the server on the real clock instead of the test's
  e2e::ServerProcess server_;
  int port_ = 0;
};

// Real time, as the run command runs both: the host's script waits on log lines, and the time
// limits only bound a start that never comes.
TEST_F(HostRunTest, BootsToTheFarmPostsWhileRunningAndAgainAtTheEndThenFindsTheSameFarm) {
  realClock_ = true;
  startServer();
  // Until the timer's post is sent after the farm stands; a new player's farm stands behind the
  // opening story (12 s of its timeline), whose end plays the tutorial's welcome.
  const std::string firstScript =
      writeScript("first.txt", "until \"playTutorial 0\" 60\nuntil \"Posted Data :: url user/\" 60\n");
  ASSERT_EQ(runHost({"--seconds", "120", "--log", path("first.out.log"), "--snapshot", path("farm.png"), "--play",
                     firstScript},
                    "first.out"),
            0)
      << readText(path("first.out"));
  const std::string first = readText(path("first.out"));
  const size_t built = first.find("farmhost: game state loaded, farm built");
  ASSERT_NE(built, std::string::npos) << first;
  const size_t ending = first.find("farmhost: posting what is pending before the end");
  ASSERT_NE(ending, std::string::npos) << first;
  // A post of the timer while running, then the last one after the time ran out.
  EXPECT_NE(first.find("farmhost: game state posted to user/", built), std::string::npos) << first;
  EXPECT_LT(first.find("farmhost: game state posted to user/", built), ending) << first;
  EXPECT_NE(first.find("farmhost: game state posted to user/", ending), std::string::npos) << first;
  EXPECT_EQ(first.find("failed"), std::string::npos) << first;
  EXPECT_NE(first.find("farmhost: snapshot " + path("farm.png")), std::string::npos) << first;
  // The resource download ran between the loaded state and the farm, up to its end.
  const size_t resources = first.find("farmhost: resource download, progress");
  EXPECT_LT(first.find("farmhost: loader step 6 (loaded)"), resources) << first;
  EXPECT_LT(resources, built) << first;
  EXPECT_GE(countOf(first, "farmhost: resource download, progress"), 5u) << first;
  EXPECT_NE(first.find("farmhost: resource download, progress 100"), std::string::npos) << first;
  EXPECT_EQ(missingFarmPictures(readText(path("first.out.log"))), std::vector<std::string>());
  const Frame farm(path("farm.png"));
  expectFarmFrame(farm);
  expectDiamondTiles(farm);
  EXPECT_GE(picturesShown(farm, path("device/cache/_resources/")).size(), 5u);
  // The terminal gets the host's own lines; the device log, the game's and the engine's.
  std::istringstream lines(first);
  for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.rfind("farmhost: ", 0), 0u) << line;
  const std::string device = readText(path("first.out.log"));
  EXPECT_NE(device.find("Posted Data :: url user/desktop-guest/gamestate"), std::string::npos) << device;
  EXPECT_NE(device.find("D/engine: "), std::string::npos);
  EXPECT_EQ(userVersionOf(path("device/document/_meta/gamedb.sqlite")), 4);

  const std::string log = readText(path("server.log"));
  EXPECT_EQ(countOf(log, "created a starter farm for a new player"), 1u) << log;
  EXPECT_GE(countOf(log, "POST /user/"), 2u) << log;
  EXPECT_EQ(log.find("refused"), std::string::npos) << log;

  EXPECT_GE(countOf(log, "GET /storage/assets/virtual_goods/"), 10u) << log;

  // Both start again on the same database and device folder.
  stopServer();
  const size_t firstLog = readText(path("server.log")).size();
  startServer();
  const std::string secondScript = writeScript("second.txt", "quit\n");
  ASSERT_EQ(runHost({"--seconds", "120", "--log", path("second.out.log"), "--play", secondScript}, "second.out"), 0)
      << readText(path("second.out"));
  const std::string second = readText(path("second.out"));
  EXPECT_NE(second.find("farmhost: game state loaded, farm built"), std::string::npos) << second;
  EXPECT_NE(second.find("farmhost: game state posted to user/"), std::string::npos) << second;
  EXPECT_EQ(countOf(readText(path("server.log")), "created a starter farm for a new player"), 1u);
  const std::string secondLog = readText(path("server.log")).substr(firstLog);
  EXPECT_EQ(countOf(secondLog, "/storage/assets/virtual_goods/"), 0u) << "the packs were fetched again: " << secondLog;
}

// A request failure reports code 0; the host still prints it with its step and ends with status 1
// instead of idling to its time limit.
TEST_F(HostRunTest, AFailedRequestIsPrintedWithItsStepAndEndsTheRunWithStatusOne) {
  // A loopback port that nobody listens on: the socket stays bound without listening until the
  // host has ended, so no server or client of a test running beside this one takes the port
  // meanwhile, and a connection to it is refused.
  struct Probe {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ~Probe() {
      if (fd >= 0) close(fd);
    }
  } probe;
  ASSERT_GE(probe.fd, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(probe.fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  ASSERT_EQ(getsockname(probe.fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
  writeSettings(ntohs(address.sin_port));

  EXPECT_EQ(runHost({"--fast", "--seconds", "60", "--log", path("failed.out.log")}, "failed.out"), 1);
  const std::string output = readText(path("failed.out"));
  EXPECT_NE(output.find("farmhost: loader failed in step 2 (server configuration) with code 0"), std::string::npos)
      << output;
  EXPECT_EQ(output.find("farm built"), std::string::npos) << output;
}

TEST_F(HostRunTest, ADecorationDroppedFromTheShopStandsAtItsCellAfterBothStartAgain) {
  storePlayerPastTheTutorial({});
  startServer();
  ASSERT_EQ(playScript("place-decoration.txt", "place.out"), 0) << readText(path("place.out"));
  const std::string place = readText(path("place.out"));
  EXPECT_NE(place.find("farmhost: step 9 (line 22): quit"), std::string::npos) << place;
  EXPECT_NE(place.find("farmhost: game state posted to user/"), std::string::npos) << place;
  rapidjson::Document grid;
  ASSERT_TRUE(storedGrid(&grid));
  const rapidjson::Value& decorations = grid["decorations"];
  ASSERT_TRUE(decorations.IsArray());
  ASSERT_EQ(decorations.Size(), 1u) << readText(path("device/device.log"));
  EXPECT_STREQ(decorations[0]["meta_id"].GetString(), "1_1_1");
  EXPECT_EQ(decorations[0]["pos_x"].GetInt(), 23);
  EXPECT_EQ(decorations[0]["pos_y"].GetInt(), 10);

  stopServer();
  startServer();
  ASSERT_EQ(playScript("find-decoration.txt", "find.out"), 0) << readText(path("find.out"));
  // The cell (23, 10) is at (704, 304) of the design space, row 336 of the picture; the fence
  // stands on it, so the square just above the point shows it.
  const Frame before(path("before.png")), placed(path("placed.png")), found(path("found.png"));
  ASSERT_TRUE(before.loaded() && placed.loaded() && found.loaded());
  EXPECT_NE(square(before, 704, 320, 16), square(placed, 704, 320, 16)) << "nothing was placed at the cell";
  EXPECT_EQ(square(found, 704, 320, 16), square(placed, 704, 320, 16)) << "the cell looks different after the restart";
  EXPECT_EQ(countOf(readText(path("server.log")), "created a starter farm for a new player"), 0u)
      << "both starts load the stored player";
}

// A player past the guided tutorial sows a crop from a patch's window, waits its growing
// time and harvests it with the cutter: the seed left the silo and the harvest brought two, so
// the silo holds one more wheat, the patch is empty again and the silo's panel is open.
TEST_F(HostRunTest, TheFirstCropSownGrownAndHarvestedLeavesOneMoreInTheSilo) {
  // The crops the tutorial sowed are harvested and the patches of the front row (14, 16) and
  // (16, 16), under the script's drag, were removed: four empty patches are left.
  storePlayerPastTheTutorial({{"3_2_1", 3}}, [](rapidjson::Document& state) {
    rapidjson::Value& patches = state["grid_objs"]["patches"];
    for (rapidjson::SizeType i = patches.Size(); i-- > 0;) {
      rapidjson::Value& patch = patches[i];
      if (patch["pos_y"].GetInt() == 16 && patch["pos_x"].GetInt() > 12) {
        patches.Erase(patches.Begin() + i);
        continue;
      }
      patch.RemoveMember("crop_id");
      patch.RemoveMember("started_at");
    }
  });
  startServer();
  ASSERT_EQ(playScript("harvest-crop.txt", "harvest.out"), 0) << readText(path("harvest.out"));
  EXPECT_EQ(storedSiloCount("3_2_1"), 4) << readText(path("device/device.log"));
  rapidjson::Document grid;
  ASSERT_TRUE(storedGrid(&grid));
  for (const rapidjson::Value& patch : grid["patches"].GetArray()) {
    const bool started = patch.HasMember("started_at") && patch["started_at"].GetInt64() != 0;
    EXPECT_FALSE(started) << "a patch still grows at (" << patch["pos_x"].GetInt() << ", " << patch["pos_y"].GetInt()
                          << ")";
  }
  // The sown patch (its middle at row 315 of the picture) shows sprouts, the harvested one its soil.
  const Frame sown(path("sown.png")), harvested(path("harvested.png"));
  ASSERT_TRUE(sown.loaded() && harvested.loaded());
  expectFarmFrame(harvested);
  EXPECT_NE(square(sown, 222, 305, 16), square(harvested, 222, 305, 16)) << "the patch looks the same";
  expectPanelShown(Frame(path("silo.png")));
  EXPECT_EQ(readText(path("server.log")).find("refused"), std::string::npos) << readText(path("server.log"));
}

// Script faults: a bad line stops the run before anything starts; a wait for a log line that does
// not come fails the run at its line, which still ends cleanly.
TEST_F(HostRunTest, ABadLineOrAWaitThatRunsOutEndsWithStatusTwoAndTheLine) {
  const std::string bad = writeScript("bad.txt", "tap 10 10\n# fine so far\ndrag 1 2 3 4\n");
  EXPECT_EQ(runHost({"--fast", "--play", bad}, "bad.out"), 2);
  const std::string refused = readText(path("bad.out"));
  EXPECT_NE(refused.find("line 3: the step is written drag X1 Y1 X2 Y2 SECONDS"), std::string::npos) << refused;
  EXPECT_EQ(refused.find("farmhost: started"), std::string::npos) << refused;

  startServer();
  const std::string waits = writeScript("waits.txt", "wait 1\nuntil \"a line nobody writes\" 3\ntap 480 320\n");
  EXPECT_EQ(runHost({"--fast", "--play", waits}, "waits.out"), 2);
  const std::string ranOut = readText(path("waits.out"));
  EXPECT_NE(ranOut.find("farmhost: script line 2: no device log line with \"a line nobody writes\" came in time"),
            std::string::npos)
      << ranOut;
  EXPECT_EQ(ranOut.find("(line 3)"), std::string::npos) << ranOut;
  EXPECT_NE(ranOut.find("farmhost: game state posted to user/"), std::string::npos) << ranOut;
}

// The settings lead to both account popups, which a finger and the keyboard fill: a renamed farm
// keeps its name on the server, and the desktop's guest becomes a registered player.
TEST_F(HostRunTest, TheFarmIsRenamedAndTheGuestRegistersFromTheSettings) {
  storePlayerPastTheTutorial({});
  startServer();
  ASSERT_EQ(playScript("rename-farm.txt", "rename.out"), 0) << readText(path("rename.out"));
  expectPanelShown(Frame(path("farm-name.png")));
  rapidjson::Document state;
  ASSERT_TRUE(storedState(&state));
  ASSERT_TRUE(state.HasMember("user") && state["user"].HasMember("farm_name")) << readText(path("rename.out"));
  EXPECT_STREQ(state["user"]["farm_name"].GetString(), "Guest Sunny Side") << readText(path("device/device.log"));

  ASSERT_EQ(playScript("register-guest.txt", "register.out"), 0)
      << readText(path("register.out")) << readText(path("device/device.log"));
  expectPanelShown(Frame(path("guest-account.png")));
  EXPECT_TRUE(Frame(path("account-created.png")).loaded());
  EXPECT_EQ(serverCount("SELECT count(*) FROM social_accounts WHERE email = 'guest@example.org'"), 1);
  const std::string device = readText(path("device/device.log"));
  for (const char* secret : {"Secret7", "U2VjcmV0Nw==", "VTJWamNtVjBOdz09"}) {
    EXPECT_EQ(countOf(device, secret), 0u) << secret;
    EXPECT_EQ(countOf(readText(path("server.log")), secret), 0u) << secret;
  }
}

TEST_F(HostRunTest, TheStarShowsTheFarmStatisticsFromTheServer) {
  storePlayerPastTheTutorial({});
  startServer();
  ASSERT_EQ(playScript("farm-stats.txt", "stats.out"), 0) << readText(path("stats.out"));
  expectPanelShown(Frame(path("farm-stats.png")));
  const std::string device = readText(path("device/device.log"));
  EXPECT_EQ(countOf(device, "no \"farm_stats\""), 0u) << device;
  EXPECT_NE(countOf(readText(path("server.log")), "/stats"), 0u) << readText(path("server.log"));
}

// A new player starts inside the guided tutorial: the saved welcome step is played again and its
// box comes 0.7 s after the farm, taking every touch, so the star opens no statistics; the taps go
// on through the harvest card to the raccoon at the first plow patch.
TEST_F(HostRunTest, ANewPlayersTutorialShowsTheWelcomeBoxThenTheHarvestCardAndTheRaccoon) {
  startServer();
  ASSERT_EQ(playScript("tutorial-welcome.txt", "tutorial.out"), 0) << readText(path("tutorial.out"));
  const Frame farm(path("tutorial-farm.png")), welcome(path("tutorial-welcome.png"));
  const Frame harvest(path("tutorial-harvest.png")), racoon(path("tutorial-racoon.png"));
  ASSERT_TRUE(farm.loaded() && welcome.loaded() && harvest.loaded() && racoon.loaded());
  // The placeholder pictures' colours (tools/make_tutorial_layouts.py).
  const Frame::Colour bubble{255, 255, 250}, guide{120, 120, 130}, card{250, 236, 200}, arrow{240, 60, 40};
  auto share = [](const Frame& frame, const Frame::Colour& colour) {
    return frame.colours(0, 0, frame.width(), frame.height())[colour];
  };
  EXPECT_EQ(share(farm, bubble), 0) << "no box before 0.7 s";
  EXPECT_GT(share(welcome, bubble), 10000) << "the welcome box";
  EXPECT_GT(share(welcome, guide), 5000);
  EXPECT_GT(share(harvest, card), 100000) << "the harvest card";
  EXPECT_EQ(share(racoon, card), 0) << "the card is gone";
  EXPECT_GT(share(racoon, guide), 1000) << "the raccoon on the farm";
  EXPECT_GT(share(racoon, arrow), 500) << "the arrow";
  const std::string device = readText(path("device/device.log"));
  for (const char* played : {"TKTutorialManager::playTutorial 0", "TKTutorialManager::playTutorial 1",
                             "TKTutorialManager::playTutorial 2"})
    EXPECT_NE(countOf(device, played), 0u) << played << device;
  EXPECT_EQ(countOf(readText(path("server.log")), "/stats"), 0u) << readText(path("server.log"));
}

// The HUD's social button opens the panel on the friends tab with its rows; the needy tab of a
// new player has none, and a tap above the panel closes it.
TEST_F(HostRunTest, TheSocialButtonShowsTheFriendsTabAndAnEmptyTab) {
  storePlayerPastTheTutorial({});
  startServer();
  ASSERT_EQ(playScript("social-panel.txt", "social.out"), 0) << readText(path("social.out"));
  const Frame friends(path("social-friends.png"));
  const Frame empty(path("social-empty.png"));
  ASSERT_TRUE(friends.loaded() && empty.loaded());
  const Frame panel(std::string(FARM_RESOURCES_DIR) + "/Social/panel_bg.png");
  const Frame row(std::string(FARM_RESOURCES_DIR) + "/Social/cell_bg.png");
  ASSERT_TRUE(panel.loaded() && row.loaded());
  // The panel's strip along the bottom, and its table's rows: the fixed rows of the friends tab
  // and the game's bots, which a player without links is given.
  for (const Frame* frame : {&friends, &empty}) {
    EXPECT_GT(frame->colours(130, 380, 950, 625)[panel.commonestOpaque()], 30000);
  }
  EXPECT_GT(friends.colours(135, 460, 945, 618)[row.commonestOpaque()], 10000);
  EXPECT_EQ(empty.colours(135, 460, 945, 618)[row.commonestOpaque()], 0);
}

// The social panel's invite button opens the invite hub with its three channel buttons; the hub's
// import button opens the friend import popup, whose typed code shows the busy indicator over it
// until the desktop's partner service answers that it is unavailable, told in the invite alert.
TEST_F(HostRunTest, TheInviteHubOpensTheFriendImportWhoseCodeShowsTheBusyIndicator) {
  storePlayerPastTheTutorial({});
  startServer();
  ASSERT_EQ(playScript("invite-hub.txt", "invite.out"), 0) << readText(path("invite.out"));
  const Frame hub(path("invite-hub.png")), typed(path("invite-import.png"));
  const Frame busy(path("invite-busy.png")), failed(path("invite-failed.png"));
  ASSERT_TRUE(hub.loaded() && typed.loaded() && busy.loaded() && failed.loaded());
  const std::string art = std::string(FARM_RESOURCES_DIR) + "/";
  // The hub's SMS, e-mail and Facebook buttons, 180 x 90 each, along y 260 (from the bottom).
  const struct {
    const char* picture;
    int x;
  } channels[] = {{"Invite/sms_button.png", 240}, {"Invite/email_button.png", 480}, {"Invite/fb_button.png", 720}};
  for (const auto& channel : channels) {
    SCOPED_TRACE(channel.picture);
    const Frame button(art + channel.picture);
    ASSERT_TRUE(button.loaded());
    EXPECT_GT(hub.colours(channel.x - 80, 340, channel.x + 80, 420)[button.commonestOpaque()], 10000);
    EXPECT_EQ(typed.colours(channel.x - 80, 340, channel.x + 80, 420)[button.commonestOpaque()], 0);
  }
  // The import popup's field frame shows, under the indicator's shade while it is busy; the
  // spinner stands at the centre only then.
  const Frame field(art + "Invite/code_field.png"), spinner(art + "KitewingUI/kw_indicator.png");
  ASSERT_TRUE(field.loaded() && spinner.loaded());
  EXPECT_GT(typed.colours(330, 340, 640, 380)[field.commonestOpaque()], 5000);
  EXPECT_EQ(busy.colours(330, 340, 640, 380)[field.commonestOpaque()], 0) << "no shade over the popup";
  EXPECT_EQ(typed.colours(400, 240, 560, 400)[spinner.commonestOpaque()], 0);
  EXPECT_GT(busy.colours(400, 240, 560, 400)[spinner.commonestOpaque()], 100);
  EXPECT_EQ(failed.colours(400, 240, 560, 400)[spinner.commonestOpaque()], 0);
  const std::string device = readText(path("device/device.log"));
  EXPECT_NE(countOf(device, "TKInviteCodeFriendsPopUp:: SERVER_IS_NOT_RESPONDING_MSG"), 0u) << device;
}

// The server knows the player under another Facebook account: connecting Facebook from the
// settings is refused (1021), the error alert names the stored account, and nothing changes.
TEST_F(HostRunTest, AFacebookConnectForAnotherAccountShowsTheErrorAlert) {
  storePlayerPastTheTutorial({});
  startServer();
  ASSERT_EQ(bootHost("boot.out"), 0) << readText(path("boot.out"));
  stopServer();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path("server.sqlite").c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db,
                         "UPDATE sections SET body = json_set(body, '$.facebook_id', 'fb-old', '$.facebook_name',"
                         " 'Old Farmer') WHERE name = 'user'",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  startServer();
  // The desktop's Facebook answers with a profile of its own.
  std::string settings = readText(path("settings.json"));
  settings.insert(settings.rfind('}'),
                  R"(, "facebookProfile": {"id": "fb-new", "name": "Farmer"}, "facebookFriends": {"data": []})");
  std::ofstream(path("settings.json")) << settings;

  ASSERT_EQ(playScript("facebook-error.txt", "facebook.out"), 0)
      << readText(path("facebook.out")) << readText(path("device/device.log"));
  expectPanelShown(Frame(path("facebook-error.png")));
  const std::string device = readText(path("device/device.log"));
  EXPECT_EQ(countOf(device, "TKFacebookManager request 1 failed with 1021"), 1u) << device;
  EXPECT_NE(countOf(device, "logoutFacebook"), 0u) << device;
  rapidjson::Document state;
  ASSERT_TRUE(storedState(&state));
  EXPECT_STREQ(state["user"]["facebook_id"].GetString(), "fb-old");
}

// The new player's stored record is given the guided tutorial's end (TutorialRunTest plays it),
// which finishes the daily-login step. The raccoon then opens the card game, the free card's
// post carries its time and the next load that day places no raccoon; a day later it is back.
TEST_F(HostRunTest, TheRaccoonOpensTheDailyCardGameOnceADay) {
  startServer();
  ASSERT_EQ(bootHost("boot.out"), 0) << readText(path("boot.out"));
  stopServer();
  markDailyLoginStepDone();
  startServer();
  const std::string script = std::string(FARM_SOURCE_DIR) + "/tests/e2e/scripts/daily-login.txt";
  ASSERT_EQ(runHost({"--fast", "--log", path("daily.log"), "--play", script}, "daily.out"), 0)
      << readText(path("daily.out"));
  const std::string played = readText(path("daily.log"));
  EXPECT_EQ(countOf(played, ">>>> Available login Bonus"), 1u) << played;
  EXPECT_EQ(countOf(played, "Available login Bonus not available"), 0u);
  EXPECT_EQ(countOf(played, "TKQuestManager:: action 19 for 0_0_0 amount 1"), 1u);
  expectPanelShown(Frame(path("daily-ready.png")));
  expectPanelShown(Frame(path("daily-prize.png")));
  rapidjson::Document state;
  ASSERT_TRUE(storedState(&state));
  ASSERT_TRUE(state.HasMember("user_info") && state["user_info"].HasMember("last_login_bonus_time")) << played;
  EXPECT_GT(state["user_info"]["last_login_bonus_time"].GetInt64(), 0);

  const std::string dailyCheck = "until \">>>> Available login Bonus\" 5\nquit\n";
  ASSERT_EQ(bootHost("next.out", dailyCheck), 0) << readText(path("next.out"));
  EXPECT_EQ(countOf(readText(path("next.out.log")), "Available login Bonus not available"), 1u);

  // The server, running on, and the next host a day later.
  moveClock(24 * 3600);
  ASSERT_EQ(bootHost("tomorrow.out", dailyCheck), 0) << readText(path("tomorrow.out"));
  const std::string tomorrow = readText(path("tomorrow.out.log"));
  EXPECT_EQ(countOf(tomorrow, ">>>> Available login Bonus"), 1u) << tomorrow;
  EXPECT_EQ(countOf(tomorrow, "Available login Bonus not available"), 0u) << tomorrow;
}

// The free box shows on its road cell, its animation covers the screen after the tap, and the
// cell is bare again after the first touch; the server keeps the open.
TEST_F(HostRunTest, AFreeMysteryBoxOnTheRoadIsOpenedByATap) {
  changeConstants_ = [](rapidjson::Document& constants) {
    rapidjson::Document box;
    box.Parse(R"({"feature_unlock_level": 1, "probabilities": {"2_1_1": {"probability": 1, "quantity": 2}},)"
              R"( "own_farm": {"spawn_time_open": {"min_value": 2, "max_value": 2}, "spawn_time_close": {}},)"
              R"( "neighbour_farm": {"spawn_time_open": {}, "spawn_time_close": {}}})");
    ASSERT_FALSE(box.HasParseError());
    auto& allocator = box.GetAllocator();
    rapidjson::Value restricted(rapidjson::kObjectType);
    auto restrict = [&](int x, int y) {
      if (x == 22 && y == 15) return;
      const std::string key = std::to_string(x) + "_" + std::to_string(y);
      restricted.AddMember(rapidjson::Value(key.c_str(), allocator), rapidjson::Value(true), allocator);
    };
    for (int x = 34; x <= 36; ++x)
      for (int y = 0; y <= 50; ++y) restrict(x, y);
    for (int y = 14; y <= 16; ++y)
      for (int x = 0; x <= 37; ++x) restrict(x, y);
    box.AddMember("restricted_points", restricted, allocator);
    constants["mysteryBoxConfig"]["mysteryBox"].CopyFrom(box, constants.GetAllocator());
  };
  // Past the tutorial, whose message box would take the tap.
  storePlayerPastTheTutorial({});
  startServer();
  ASSERT_EQ(playScript("open-mystery-box.txt", "box.out"), 0) << readText(path("box.out"));
  const std::string output = readText(path("box.out"));
  EXPECT_NE(output.find("farmhost: game state posted to user/"), std::string::npos) << output;
  const Frame box(path("box.png")), reward(path("reward.png")), opened(path("opened.png"));
  ASSERT_TRUE(box.loaded() && reward.loaded() && opened.loaded());
  // The cell (22, 15) is at (512, 240) of the design space, row 400 of the picture; the box
  // stands just above it.
  EXPECT_NE(square(box, 512, 378, 12), square(opened, 512, 378, 12)) << "the box did not stand on its cell or stayed";
  EXPECT_NE(square(reward, 480, 320, 40), square(box, 480, 320, 40)) << "no reward on the screen";
  rapidjson::Document state;
  ASSERT_TRUE(storedState(&state));
  ASSERT_TRUE(state.HasMember("mystery_box") && state["mystery_box"].IsObject());
  EXPECT_EQ(state["mystery_box"]["open_count"].GetInt(), 1) << "the open reached the server";
}

// The stall shows the coins of a sold batch waiting: with a sold slot stored, the farm's frame
// differs from the one before the sale only in a small square above the stall, where the sold
// icon pulses.
TEST_F(HostRunTest, ASoldBatchMakesTheStallsSoldIconPulse) {
  // The charity button's notice mark shows at the first farm load only: no charity here.
  changeConstants_ = [](rapidjson::Document& constants) {
    constants["charity_water"]["charity_water_enable"].SetBool(false);
  };
  storePlayerPastTheTutorial({});
  startServer();
  ASSERT_EQ(playScript("stall-sold.txt", "before.out"), 0) << readText(path("before.out"));
  std::filesystem::rename(path("stall.png"), path("stall-before.png"));
  stopServer();
  rapidjson::Document sold;
  sold.Parse(R"({"put_data": {"shop_items": [{"cid": "1", "meta_id": "3_2_1", "position": 0, "price": 20,)"
             R"( "unlock_level": 1, "quantity": 2, "status": 3, "created_at": 1700000000, "facebook_id": "",)"
             R"( "buyer_id": "guest-2", "buyer_name": "Bo"}]}})");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path("server.sqlite").c_str(), &db), SQLITE_OK);
  std::string error;
  EXPECT_TRUE(devserver::StateStore(db, "desktop-guest", 0).apply(sold, &error)) << error;
  sqlite3_close(db);
  startServer();
  ASSERT_EQ(playScript("stall-sold.txt", "sold.out"), 0) << readText(path("sold.out"));

  const Frame before(path("stall-before.png")), after(path("stall.png"));
  ASSERT_TRUE(before.loaded() && after.loaded());
  expectFarmFrame(after);
  int left = after.width(), top = after.height(), right = -1, bottom = -1, changed = 0;
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x) {
      if (before.at(x, y) == after.at(x, y)) continue;
      ++changed;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  EXPECT_GT(changed, 200) << "no sold icon";
  EXPECT_LT(right - left, 80) << left << ".." << right;
  EXPECT_LT(bottom - top, 80) << top << ".." << bottom;
  EXPECT_EQ(countOf(readText(path("device/device.log")), "Shop items Parsing Fail"), 0u);
}

// The video ticket comes on a road cell 20 seconds after the farm opens while a video is
// available; its offer plays the video, which the desktop reports watched, and 3 seconds later the
// gems of the ticket's colour come with their popup. The used ticket leaves its cell and the
// server keeps it used, with the gems. The road cell is drawn at random: the host's seed fixes it.
TEST_F(HostRunTest, AVideoTicketOnTheRoadPaysItsGemsForAWatchedVideo) {
  changeConstants_ = [](rapidjson::Document& constants) {
    constants.RemoveMember("video_ticket_unlock_level");
    constants.AddMember("video_ticket_unlock_level", 1, constants.GetAllocator());
  };
  moreSettings_ = R"("rewardedVideoAvailable": 1, "rewardedVideoOutcome": "complete")";
  storePlayerPastTheTutorial({});
  rapidjson::Document before;
  ASSERT_TRUE(storedState(&before));
  const int gemsBefore = before["user"]["bucks"].GetInt();
  EXPECT_FALSE(before.HasMember("video_ads_ticket")) << "the player is meant to have no ticket yet";
  startServer();
  const std::string script = std::string(FARM_SOURCE_DIR) + "/tests/e2e/scripts/watch-video-ticket.txt";
  ASSERT_EQ(runHost({"--fast", "--seed", "99", "--log", path("video.log"), "--play", script}, "video.out"), 0)
      << readText(path("video.out"));
  const std::string device = readText(path("video.log"));
  EXPECT_EQ(countOf(device, "video ticket placed at"), 1u) << device;
  EXPECT_EQ(countOf(device, "rewarded video report onAdComplete"), 1u) << device;

  const Frame ticket(path("ticket.png")), watched(path("watched.png"));
  ASSERT_TRUE(ticket.loaded() && watched.loaded());
  // The cell (22, 15) is at (512, 240) of the design space, row 400 of the picture; the ticket
  // stands just above it.
  EXPECT_NE(square(ticket, 512, 378, 12), square(watched, 512, 378, 12)) << "no ticket on its cell, or it stayed";
  expectPanelShown(Frame(path("offer.png")));
  expectPanelShown(Frame(path("gems.png")));
  expectFarmFrame(watched);

  rapidjson::Document state;
  ASSERT_TRUE(storedState(&state));
  ASSERT_TRUE(state.HasMember("video_ads_ticket") && state["video_ads_ticket"].IsObject()) << device;
  const rapidjson::Value& used = state["video_ads_ticket"];
  EXPECT_EQ(used["ticket_status"].GetInt(), 0);
  EXPECT_GT(used["last_spawn_time"].GetInt64(), 0) << "the ticket's use reached the server";
  // Yellow (1) pays 3 gems, red (2) 6, as the server's catalogue rows say.
  const int type = used["ticket_type_id"].GetInt();
  ASSERT_TRUE(type == 1 || type == 2) << type;
  EXPECT_EQ(state["user"]["bucks"].GetInt(), gemsBefore + (type == 2 ? 6 : 3));
  EXPECT_EQ(readText(path("server.log")).find("refused"), std::string::npos);
}

// The train stands at the station stop with its engine, three freight cars in the pictures of
// their types and colours and the last car; its station time runs out 20 s after the farm is
// stored and it leaves along the track to the right, while the server gets the next run.
TEST_F(HostRunTest, TheTrainStandsAtTheStationAndLeavesWhenItsTimeIsOver) {
  const int64_t now = clockNow();
  storeStandingTrain(now, 20);
  startServer();
  ASSERT_EQ(playScript("train-station.txt", "train.out"), 0) << readText(path("train.out"));

  const Frame standing(path("train-station.png")), leaving(path("train-leaving.png"));
  ASSERT_TRUE(standing.loaded() && leaving.loaded());
  auto pictureColour = [](const char* name) { return Frame(std::string(FARM_RESOURCES_DIR) + "/" + name).commonestOpaque(); };
  // The pixels of a colour and the leftmost column holding one.
  struct Spread {
    int pixels = 0;
    int left = 1 << 20;
  };
  auto spreadOf = [](const Frame& frame, const Frame::Colour& colour) {
    Spread spread;
    for (int y = 0; y < frame.height(); ++y)
      for (int x = 0; x < frame.width(); ++x)
        if (frame.at(x, y) == colour) ++spread.pixels, spread.left = std::min(spread.left, x);
    return spread;
  };
  const Frame::Colour engine = pictureColour("TrainOrders/train_engine.png");
  // After the drag the stop is at (720, 179) of the design space, (720, 461) of the picture: the
  // engine stands right of it, the cars up and to the left, each in the picture of its type and
  // colour.
  EXPECT_GT(standing.colours(730, 290, 950, 450)[engine], 30000) << "no engine at the stop";
  // Leaving, the cars move right along the track; the ones in front may have left the window.
  int moved = 0;
  for (const char* car : {"maker_carA.png", "animal_car_02.png", "crops_fruit_car_03.png"}) {
    SCOPED_TRACE(car);
    const Frame::Colour colour = pictureColour(car);
    const Spread before = spreadOf(standing, colour), after = spreadOf(leaving, colour);
    EXPECT_GT(before.pixels, 20000) << "the car is not drawn in its picture";
    if (after.pixels > 2000 && after.left > before.left + 50) ++moved;
  }
  EXPECT_GE(moved, 1) << "no car moved to the right";
  EXPECT_LT(leaving.colours(730, 290, 950, 450)[engine], 20000) << "the engine is still at the stop";

  rapidjson::Document state;
  ASSERT_TRUE(storedState(&state));
  ASSERT_TRUE(state.HasMember("train") && state["train"].IsObject());
  EXPECT_GT(state["train"]["arrived_at"].GetInt64(), now) << "the next run did not reach the server";
}

// A tap on the standing train opens its orders popup with the nine cells; the ship button with
// no order filled opens the cast-off confirmation above it, and confirming sends the train off:
// both popups close and the server gets the next run.
TEST_F(HostRunTest, TheTrainsOrdersPopUpOpensFromTheTrainAndCastsOffAfterTheConfirmation) {
  const int64_t now = clockNow();
  storeStandingTrain(now, 3600);
  startServer();
  ASSERT_EQ(playScript("train-orders.txt", "orders.out"), 0) << readText(path("orders.out"));

  const Frame orders(path("train-orders.png")), confirmation(path("train-cast-off.png")), sent(path("train-sent.png"));
  ASSERT_TRUE(orders.loaded() && confirmation.loaded() && sent.loaded());
  auto pictureColour = [](const char* name) { return Frame(std::string(FARM_RESOURCES_DIR) + "/" + name).commonestOpaque(); };
  const Frame::Colour panel = pictureColour("TrainOrders/train_orders_panel.png"), cell = pictureColour("frame_4.png"),
                      castPanel = pictureColour("TrainOrders/train_cast_panel.png");
  // The panel (880 x 560) fills the screen's middle; the nine cells (130 x 130) stand in three
  // rows of three on its left.
  EXPECT_GT(orders.colours(40, 40, 920, 600)[panel], 150000) << "no orders popup";
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      SCOPED_TRACE(std::to_string(row) + "/" + std::to_string(column));
      // The cell of row r, column c is centred at (180 + 150 c, 175 + 150 r) of the picture.
      const int x = 180 + 150 * column, y = 175 + 150 * row;
      EXPECT_GT(orders.colours(x - 60, y - 40, x + 60, y + 60)[cell], 4000) << "no cell";
    }
  EXPECT_EQ(orders.colours(160, 120, 800, 500)[castPanel], 0);
  EXPECT_GT(confirmation.colours(200, 150, 760, 490)[castPanel], 100000) << "no confirmation";
  EXPECT_LT(sent.colours(0, 0, 960, 640)[panel], 1000) << "the orders popup stayed";
  EXPECT_LT(sent.colours(0, 0, 960, 640)[castPanel], 1000) << "the confirmation stayed";

  rapidjson::Document state;
  ASSERT_TRUE(storedState(&state));
  ASSERT_TRUE(state.HasMember("train") && state["train"].IsObject());
  EXPECT_GT(state["train"]["arrived_at"].GetInt64(), now) << "the next run did not reach the server";
}

// The orders popup open when the station time ends closes, and the next train's preview opens
// with its countdown over the goods' backdrop.
TEST_F(HostRunTest, TheEndOfTheStationTimeTurnsTheOrdersPopUpIntoTheNextTrainsPreview) {
  const int64_t now = clockNow();
  storeStandingTrain(now, 20);
  startServer();
  ASSERT_EQ(playScript("train-next-orders.txt", "next.out"), 0) << readText(path("next.out"));
  const Frame open(path("train-open-orders.png")), next(path("train-next.png"));
  ASSERT_TRUE(open.loaded() && next.loaded());
  auto pictureColour = [](const char* name) { return Frame(std::string(FARM_RESOURCES_DIR) + "/" + name).commonestOpaque(); };
  const Frame::Colour orders = pictureColour("TrainOrders/train_orders_panel.png"),
                      preview = pictureColour("TrainOrders/train_next_panel.png"),
                      backdrop = pictureColour("TrainOrders/train_next_goods_bg.png");
  EXPECT_GT(open.colours(40, 40, 920, 600)[orders], 150000) << "no orders popup";
  EXPECT_LT(next.colours(0, 0, 960, 640)[orders], 1000) << "the orders popup stayed";
  // The preview's panel (640 x 480) centred; its backdrop (545 x 260) holds the row of pictures.
  EXPECT_GT(next.colours(160, 80, 800, 560)[preview], 60000) << "no preview";
  EXPECT_GT(next.colours(207, 240, 752, 500)[backdrop], 30000);
}

// The orders board stands at its catalogue cell (28, 12) with a complete order at position 1 (two
// of the three wheat in the silo) and a slot at position 2 that waits an hour for its order. The
// popup shows both cards, the complete one with its products once selected; the board then shows
// the completed page alone; shipped from the reopened popup, the order takes its wheat, leaves its
// reward on the truck and gives its slot a new open order, which the board shows as a plain page.
TEST_F(HostRunTest, TheOrdersBoardShowsACompleteOrderAndAWaitingSlotAndShipsTheOrder) {
  const int64_t now = clockNow();
  const int64_t waitsUntil = now + 3600;
  storePlayerPastTheTutorial({{"3_2_1", 3}}, [waitsUntil](rapidjson::Document& state) {
    auto& allocator = state.GetAllocator();
    // Orders the game placed carry their position as client id.
    const std::string saved =
        R"([{"cid": "1", "meta_id": "", "time": 0, "coins": 30, "xp": 5, "speedup_cost": 1, "position": 1,)"
        R"( "order_name": "Ann", "order_items": [{"meta_id": "3_2_1", "count": 2}]},)"
        R"( {"cid": "2", "meta_id": "", "time": )" + std::to_string(waitsUntil) +
        R"(, "coins": 40, "xp": 6, "speedup_cost": 1, "position": 2, "order_name": "Bo",)"
        R"( "order_items": [{"meta_id": "3_2_1", "count": 5}]}])";
    rapidjson::Document orders;
    orders.Parse(saved.c_str());
    ASSERT_FALSE(orders.HasParseError());
    state["orders"].CopyFrom(orders, allocator);
    // The starter farm's board, moved to the cell (28, 12).
    for (rapidjson::Value& item : state["grid_objs"]["featured_items"].GetArray()) {
      if (std::string(item["meta_id"].GetString()) != "1_3_3") continue;
      item["pos_x"].SetInt(28);
      item["pos_y"].SetInt(12);
    }
    // The board answers taps once the truck's tutorial steps are done.
    const int32_t flags = state["user"]["tutorial_completion_flag"].GetInt();
    const uint32_t truckSteps = (1u << kTutorialStepWaitForTruck) | (1u << kTutorialStepCollectTruck) |
                                (1u << kTutorialStepThankYou);
    state["user"]["tutorial_completion_flag"].SetInt(static_cast<int32_t>(static_cast<uint32_t>(flags) | truckSteps));
  });
  startServer();
  const std::string script = std::string(FARM_SOURCE_DIR) + "/tests/e2e/scripts/orders-board.txt";
  ASSERT_EQ(runHost({"--fast", "--seed", "7", "--log", path("orders.log"), "--play", script}, "orders.out"), 0)
      << readText(path("orders.out"));

  auto pictureColour = [](const char* name) {
    return Frame(std::string(FARM_RESOURCES_DIR) + "/Orders/" + name).commonestOpaque();
  };
  const Frame::Colour card = pictureColour("order_card.png"), waiting = pictureColour("order_card_waiting.png"),
                      bubble = pictureColour("order_bubble.png"), page = pictureColour("order_page.png"),
                      done = pictureColour("order_page_done.png"), panel = pictureColour("orders_panel.png");
  // Pixels of a colour in a rectangle (origin top left).
  auto pixelsOf = [](const Frame& frame, const Frame::Colour& colour, int left, int top, int right, int bottom) {
    return frame.colours(left, top, right, bottom)[colour];
  };
  const Frame opened(path("orders-popup.png")), selected(path("orders-selected.png")),
      board(path("orders-board.png")), shipped(path("orders-shipped.png"));
  ASSERT_TRUE(opened.loaded() && selected.loaded() && board.loaded() && shipped.loaded());
  // The panel fills the screen's middle; the cards of positions 1 and 2 (140 x 140, centred at
  // (170, 145) and (324, 145)) are the open card and the waiting one; the products' bubbles
  // (around (645, 284)) show only once an order is selected.
  std::map<Frame::Colour, int> middle = opened.colours(160, 120, 800, 500);
  EXPECT_EQ(std::max_element(middle.begin(), middle.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; })->first,
            panel);
  EXPECT_GT(pixelsOf(opened, card, 100, 75, 240, 215), 10000);
  EXPECT_GT(pixelsOf(opened, waiting, 254, 75, 394, 215), 10000);
  EXPECT_EQ(pixelsOf(opened, card, 254, 75, 394, 215), 0) << "the waiting slot looks open";
  EXPECT_EQ(pixelsOf(opened, bubble, 590, 225, 890, 455), 0) << "products shown with no order selected";
  EXPECT_GT(pixelsOf(selected, bubble, 590, 225, 890, 455), 2000) << "the selected order shows no product";
  // The board (128 x 134 above its cell's point (800, 192)) shows the completed page of position 1
  // and no page for the waiting slot; after the shipment, the new order's plain page.
  EXPECT_GT(pixelsOf(board, done, 736, 314, 864, 448), 500);
  EXPECT_EQ(pixelsOf(board, page, 736, 314, 864, 448), 0);
  EXPECT_GT(pixelsOf(shipped, page, 736, 314, 864, 448), 500);
  EXPECT_EQ(pixelsOf(shipped, done, 736, 314, 864, 448), 0);

  rapidjson::Document state;
  ASSERT_TRUE(storedState(&state));
  EXPECT_EQ(storedSiloCount("3_2_1"), 1) << readText(path("orders.log"));
  ASSERT_TRUE(state["orders"].IsArray());
  std::map<std::string, int64_t> publishTimes;
  for (const rapidjson::Value& order : state["orders"].GetArray())
    publishTimes[order["cid"].GetString()] = order["time"].GetInt64();
  ASSERT_EQ(publishTimes.size(), 2u);
  // Open at once: a deleted order's slot would wait the level's 60 seconds (the run takes a few
  // seconds of the test's clock).
  EXPECT_GE(publishTimes["1"], now) << "no new order at position 1";
  EXPECT_LT(publishTimes["1"], now + 60) << "the new order waits";
  EXPECT_EQ(publishTimes["2"], waitsUntil);
  ASSERT_TRUE(state.HasMember("truck") && state["truck"].IsObject());
  EXPECT_EQ(state["truck"]["coins"].GetInt(), 30);
  EXPECT_EQ(state["truck"]["xp"].GetInt(), 5);
  EXPECT_EQ(readText(path("server.log")).find("refused"), std::string::npos);
}

// A reward waits on the truck of a player past the tutorial, on a device where the truck never
// drove: it drives in and parks by the board with both coin sacks; a tap collects the reward, the
// sacks go and the server keeps the emptied truck and the paid coins.
TEST_F(HostRunTest, TheTruckBringsItsRewardHomeAndATapCollectsIt) {
  storePlayerPastTheTutorial({}, [](rapidjson::Document& state) {
    auto& allocator = state.GetAllocator();
    rapidjson::Value truck(rapidjson::kObjectType);
    truck.AddMember("cid", "1", allocator);
    truck.AddMember("coins", 30, allocator);
    truck.AddMember("xp", 5, allocator);
    state.RemoveMember("truck");
    state.AddMember("truck", truck, allocator);
    const int32_t flags = state["user"]["tutorial_completion_flag"].GetInt();
    const uint32_t truckSteps = (1u << kTutorialStepWaitForTruck) | (1u << kTutorialStepCollectTruck) |
                                (1u << kTutorialStepThankYou);
    state["user"]["tutorial_completion_flag"].SetInt(static_cast<int32_t>(static_cast<uint32_t>(flags) | truckSteps));
  });
  rapidjson::Document before;
  ASSERT_TRUE(storedState(&before));
  const int coins = before["user"]["coins"].GetInt();
  startServer();
  ASSERT_EQ(runHost({"--fast", "--log", path("truck.log"), "--play",
                     std::string(FARM_SOURCE_DIR) + "/tests/e2e/scripts/truck-parked.txt"},
                    "truck.out"),
            0)
      << readText(path("truck.out"));

  const Frame::Colour sack = Frame(std::string(FARM_RESOURCES_DIR) + "/Orders/truck_sack.png").commonestOpaque();
  const Frame::Colour body = Frame(std::string(FARM_RESOURCES_DIR) + "/Orders/truck_body.png").commonestOpaque();
  const Frame parked(path("truck-parked.png")), collected(path("truck-collected.png"));
  ASSERT_TRUE(parked.loaded() && collected.loaded());
  // Around the parking spot's point (448, 304 from the bottom): the truck and its load above it.
  auto pixels = [](const Frame& frame, const Frame::Colour& colour) {
    return frame.colours(368, 226, 528, 346)[colour];
  };
  EXPECT_GT(pixels(parked, body), 2000) << "no truck at the board";
  EXPECT_GT(pixels(parked, sack), 400) << "the sacks are missing";
  EXPECT_GT(pixels(collected, body), 2000);
  EXPECT_EQ(pixels(collected, sack), 0) << "the sacks stayed after the collection";

  rapidjson::Document state;
  ASSERT_TRUE(storedState(&state));
  ASSERT_TRUE(state.HasMember("truck") && state["truck"].IsObject());
  EXPECT_EQ(state["truck"]["coins"].GetInt(), 0) << readText(path("truck.log"));
  EXPECT_EQ(state["truck"]["xp"].GetInt(), 0);
  EXPECT_EQ(state["user"]["coins"].GetInt(), coins + 30);
  EXPECT_EQ(readText(path("server.log")).find("refused"), std::string::npos);
}

// Bo, a game friend, wrote to the player: the social panel's row opens the message reader on
// Bo's message, deleting it leaves the reader empty, and closing it brings the panel back.
TEST_F(HostRunTest, AGameFriendsMessageOpensInTheReaderFromThePanel) {
  storePlayerPastTheTutorial({});
  storeOtherPlayer("guest-2", "Bo");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path("server.sqlite").c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db,
                         "INSERT INTO relations (kind, from_key, to_key, status, time) VALUES ('gamefriend',"
                         " 'guest-2', 'desktop-guest', 'friends', 1)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  startServer();
  const std::string sent = signedPost("guest-2", "/messages/send",
                                      R"({"message": "my cows miss you", "receiver_id": "desktop-guest",)"
                                      R"( "sender_name": "Bo"})");
  ASSERT_NE(sent.find("\"status\":true"), std::string::npos) << sent;

  ASSERT_EQ(playScript("read-message.txt", "read.out"), 0) << readText(path("read.out"));
  const Frame message(path("read-message.png")), empty(path("read-empty.png"));
  expectPanelShown(message);
  expectPanelShown(empty);
  // Only the message's own lines change: its text, count and time give way to the empty text.
  EXPECT_NE(square(message, 560, 405, 30), square(empty, 560, 405, 30)) << "the count stayed";
  EXPECT_EQ(square(message, 215, 210, 40), square(empty, 215, 210, 40)) << "the picture changed";
  EXPECT_EQ(readText(path("server.log")).find("refused"), std::string::npos) << readText(path("server.log"));
}

// The owner's withered apple tree at (26, 10) and a friend, Bo: the owner's call for help and Bo's
// help go to the server as the games send them, and the help waits for the owner's next post
// reply. The host shows the tree bare, then with Bo's help icon once the first post reply brought
// the help; the owner's first tap takes the revival, the second ends the request with Bo's
// voucher, and the server keeps the voucher and closes its record.
TEST_F(HostRunTest, AFriendsHelpShowsOnTheWitheredTreeAndTheOwnersTapsSendTheVoucher) {
  const std::string tree = "desktop-guest_40";
  storePlayerPastTheTutorial({}, [&tree](rapidjson::Document& state) {
    e2e::addWitheredTree(&state, tree, 26, 10);
  });
  storeOtherPlayer("guest-2", "Bo");
  startServer();
  const std::string asked = signedPost("desktop-guest", "/revive/request",
                                       R"({"cid": ")" + tree + R"(", "put_data": {"tree_revival": [{"cid": ")" + tree +
                                           R"(", "help_status": 1}]}})");
  ASSERT_NE(asked.find("\"status\":true"), std::string::npos) << asked;
  const std::string helped = signedPost("guest-2", "/revive/help",
                                        R"({"helped_uid": "desktop-guest", "tree_revival": {"cid": ")" + tree +
                                            R"(", "helper_id": "guest-2", "helper_name": "Bo", "help_status": 2}})");
  ASSERT_NE(helped.find("\"status\":true"), std::string::npos) << helped;

  const std::string script = std::string(FARM_SOURCE_DIR) + "/tests/e2e/scripts/tree-help.txt";
  ASSERT_EQ(runHost({"--fast", "--log", path("tree.log"), "--play", script}, "tree.out"), 0)
      << readText(path("tree.out"));
  const std::string device = readText(path("tree.log"));
  const Frame withered(path("tree-withered.png")), helpedTree(path("tree-helped.png")),
      revived(path("tree-revived.png"));
  ASSERT_TRUE(withered.loaded() && helpedTree.loaded() && revived.loaded());
  expectFarmFrame(helpedTree);
  // The help icon is the only change, a small box over the tree's foot (the cell's point is row
  // 384 of the picture).
  int left = withered.width(), top = withered.height(), right = -1, bottom = -1, changed = 0;
  for (int y = 0; y < withered.height(); ++y)
    for (int x = 0; x < withered.width(); ++x) {
      if (withered.at(x, y) == helpedTree.at(x, y)) continue;
      ++changed;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  EXPECT_GT(changed, 200) << "no help icon on the tree\n" << device;
  EXPECT_LT(right - left, 80) << left << ".." << right;
  EXPECT_LT(bottom - top, 80) << top << ".." << bottom;
  EXPECT_LT(std::abs((left + right) / 2 - 800), 40) << left << ".." << right;
  EXPECT_LT(std::abs((top + bottom) / 2 - 340), 60) << top << ".." << bottom;
  // Revived, the tree grows its crown again above the icon.
  EXPECT_NE(square(revived, 800, 310, 16), square(helpedTree, 800, 310, 16)) << "the tree still looks withered";

  rapidjson::Document grid;
  ASSERT_TRUE(storedGrid(&grid));
  ASSERT_EQ(grid["trees"].Size(), 1u);
  EXPECT_EQ(grid["trees"][0]["revive_count"].GetInt(), 1) << device;
  EXPECT_EQ(serverCount("SELECT count(*) FROM vouchers WHERE receiver_key = 'guest-2' AND sender_key = 'desktop-guest'"),
            1)
      << device;
  EXPECT_EQ(serverCount("SELECT count(*) FROM help_requests"), 0);
}

// A feed mill out of the opening view with a finished chicken feed: scrolled into view it shows
// its building with the output on it, and a tap there stores the feed in the barn.
TEST_F(HostRunTest, AMakerOutOfTheOpeningViewShowsItsOutputWhenScrolledInAndATapCollectsIt) {
  const std::string mill = "desktop-guest_41";
  storePlayerPastTheTutorial({}, [&mill](rapidjson::Document& state) {
    rapidjson::Document::AllocatorType& allocator = state.GetAllocator();
    rapidjson::Value maker(rapidjson::kObjectType);
    maker.AddMember("cid", rapidjson::Value(mill.c_str(), allocator), allocator);
    maker.AddMember("meta_id", "1_6_1", allocator);
    maker.AddMember("pos_x", 36, allocator);
    maker.AddMember("pos_y", 6, allocator);
    maker.AddMember("state", 3, allocator);  // built, its construction long over
    maker.AddMember("created_at", 1, allocator);
    maker.AddMember("started_at", 0, allocator);
    maker.AddMember("available_slots", 2, allocator);
    state["grid_objs"]["makers"].PushBack(maker, allocator);
    rapidjson::Value output(rapidjson::kObjectType);
    output.AddMember("cid", "desktop-guest_42", allocator);
    output.AddMember("maker_id", rapidjson::Value(mill.c_str(), allocator), allocator);
    output.AddMember("meta_id", "3_1_3", allocator);
    output.AddMember("order_id", 1, allocator);
    state["maker_outputs"].PushBack(output, allocator);
  });
  const int feedBefore = storedBarnCount("3_1_3");
  startServer();
  ASSERT_EQ(playScript("maker-off-view.txt", "maker.out"), 0) << readText(path("maker.out"));
  const Frame away(path("maker-away.png")), shown(path("maker-shown.png")), collected(path("maker-collected.png"));
  ASSERT_TRUE(away.loaded() && shown.loaded() && collected.loaded());
  // The mill's building stands over its cell's point (row 480 of the picture).
  int changed = 0;
  for (int y = 380; y < 480; ++y)
    for (int x = 760; x < 936; ++x) changed += shown.at(x, y) != away.at(x - 400, y);
  EXPECT_GT(changed, 2000) << "no mill where the drag brought it";
  // The output's icon stands 60 above the building's foot on a glow that lights the mill's
  // orange yellow; collected, it goes (the farm may have slid on under the tap).
  const auto glowing = [](const Frame& frame, int x0, int y0, int x1, int y1) {
    int lit = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Frame::Colour c = frame.at(x, y);
        lit += c[0] > 150 && c[2] * 2 < c[0] && c[1] * 10 > c[0] * 6;
      }
    return lit;
  };
  EXPECT_GT(glowing(shown, 809, 396, 857, 444), 500) << "the next output does not glow";
  EXPECT_EQ(glowing(collected, 560, 330, 960, 480), 0) << "the output still shows";
  // The chicken feed comes three at a time.
  EXPECT_EQ(storedBarnCount("3_1_3"), feedBefore + 3) << readText(path("server.log"));
  rapidjson::Document state;
  ASSERT_TRUE(storedState(&state));
  EXPECT_EQ(state["maker_outputs"].Size(), 0u);
}

// The HUD's charity button opens the filled donations popup; a floor fountain bought from it in
// the desktop's store is posted with its order id, the thank-you popup takes the donations
// popup's place, and the server keeps the fountain in the inventory.
TEST_F(HostRunTest, ADonationFromTheCharityButtonIsThankedAndItsDecorationKept) {
  storePlayerPastTheTutorial({});
  startServer();
  const std::string script = std::string(FARM_SOURCE_DIR) + "/tests/e2e/scripts/charity-donation.txt";
  ASSERT_EQ(runHost({"--fast", "--log", path("charity.log"), "--play", script}, "charity.out"), 0)
      << readText(path("charity.out")) << readText(path("charity.log"));

  auto pictureColour = [](const char* name) {
    return Frame(std::string(FARM_RESOURCES_DIR) + "/Charity/" + name).commonestOpaque();
  };
  const Frame::Colour donationsPanel = pictureColour("donations_panel.png");
  const Frame::Colour thanksPanel = pictureColour("thank_you_panel.png");
  const Frame::Colour donateButton = pictureColour("donate_button.png");
  const Frame donations(path("donations.png")), thanks(path("thanks.png"));
  ASSERT_TRUE(donations.loaded() && thanks.loaded());
  // The donations panel (900 x 580) fills the screen with its three donate buttons in a row.
  EXPECT_GT(donations.colours(0, 0, 960, 640)[donationsPanel], 200000);
  EXPECT_GT(donations.colours(80, 420, 680, 480)[donateButton], 3 * 6000);
  // Then the thank-you panel (720 x 480) instead.
  EXPECT_GT(thanks.colours(0, 0, 960, 640)[thanksPanel], 100000);
  EXPECT_EQ(thanks.colours(0, 0, 960, 640)[donateButton], 0);

  EXPECT_EQ(serverCount("SELECT count(*) FROM purchases WHERE transaction_id = 'host-order-1'"), 1);
  rapidjson::Document state;
  ASSERT_TRUE(storedState(&state));
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> writer(text);
  state.Accept(writer);
  EXPECT_NE(std::string(text.GetString()).find("1_1_5"), std::string::npos) << "no floor fountain stored";
}

// The newspaper opens from the starter farm's mailbox: with the special item sale running and a
// followed player's advertised slot stored, its first page shows the advert at position 0 and the
// sale at 1; a tap on the sale opens its confirmation over the page.
TEST_F(HostRunTest, TheNewspaperShowsAFriendsAdvertAndTheSaleWhoseConfirmationOpens) {
  const int64_t now = clockNow();
  changeConstants_ = [now](rapidjson::Document& constants) {
    rapidjson::Document sale;
    sale.Parse((R"({"type": 1, "min_level": 1, "offer_duration": 3600, "discount": 20, "meta_id": "3_2_1",)"
                R"( "count": 10, "start_time": )" + std::to_string(now - 100) + R"(, "end_time": )" +
                std::to_string(now + 86400) + "}").c_str());
    constants.RemoveMember("specialItemSale");
    constants.AddMember("specialItemSale", rapidjson::Value(sale, constants.GetAllocator()), constants.GetAllocator());
  };
  // The newspaper's introduction (step 39, bit 7 of the second word) is done too.
  storePlayerPastTheTutorial({}, [](rapidjson::Document& state) {
    state["user"]["tutorial_completion_flag2"].SetInt(1 << (kTutorialStepNewspaperAdIntro - 32));
  });
  {
    devserver::PlayerStore store;
    std::string error;
    ASSERT_TRUE(store.open(path("server.sqlite"), &error)) << error;
    rapidjson::Document seller;
    devserver::StarterFarm::build({"seller-1", "SELLER01", 0, now}, &seller);
    rapidjson::Document slots;
    slots.Parse(R"([{"cid": "1", "meta_id": "3_2_1", "position": 0, "price": 25, "unlock_level": 1, "quantity": 4,)"
                R"( "status": 2, "created_at": 1700000000, "facebook_id": "", "user_name": "Sal"}])");
    seller.RemoveMember("shop_items");
    seller.AddMember("shop_items", rapidjson::Value(slots, seller.GetAllocator()), seller.GetAllocator());
    devserver::Player player;
    player.userKey = "seller-1";
    player.inviteCode = "SELLER01";
    ASSERT_TRUE(store.createPlayer(player, seller, now, &error)) << error;
    devserver::Relation follow;
    follow.kind = "follow";
    follow.from = "desktop-guest";
    follow.to = "seller-1";
    follow.status = "following";
    follow.time = now;
    int64_t id = 0;
    ASSERT_TRUE(devserver::RelationStore(&store).save(follow, &id, &error)) << error;
  }
  startServer();
  ASSERT_EQ(playScript("newspaper-sale.txt", "newspaper.out"), 0) << readText(path("newspaper.out"));

  const Frame page(path("newspaper.png")), confirmation(path("sale-confirm.png"));
  ASSERT_TRUE(page.loaded() && confirmation.loaded());
  // The lower right corners of the entries at positions 0 and 1 (rows from the top).
  const Frame advertCell(std::string(FARM_RESOURCES_DIR) + "/NewsPaper/news_cell.png");
  const Frame saleCell(std::string(FARM_RESOURCES_DIR) + "/NewsPaper/sale_cell.png");
  EXPECT_EQ(page.at(460, 640 - 315), advertCell.commonestOpaque()) << "no advert at position 0";
  EXPECT_EQ(page.at(880, 640 - 315), saleCell.commonestOpaque()) << "no sale at position 1";
  expectPanelShown(confirmation);
  EXPECT_NE(readText(path("server.log")).find("/news"), std::string::npos) << "the newspaper was not fetched";
  EXPECT_EQ(readText(path("server.log")).find("refused"), std::string::npos);
}

// The roadside shop popup on the own farm shows the player's slots and the add cells; its friend
// button walks to the stall of the friend the player follows, whose popup shows only the slots,
// and a tap on the first one buys it from the server's stall.
TEST_F(HostRunTest, TheStallPopUpShowsTheOwnSlotsThenAFriendsStallThatSells) {
  auto slot = [](rapidjson::Document& state, const char* cid, int position, int status) {
    rapidjson::Document::AllocatorType& allocator = state.GetAllocator();
    rapidjson::Value record(rapidjson::kObjectType);
    record.AddMember("cid", rapidjson::StringRef(cid), allocator);
    record.AddMember("meta_id", "3_2_1", allocator);
    record.AddMember("position", position, allocator);
    record.AddMember("price", 20, allocator);
    record.AddMember("unlock_level", 1, allocator);
    record.AddMember("quantity", 2, allocator);
    record.AddMember("status", status, allocator);
    record.AddMember("created_at", 1700000000, allocator);
    record.AddMember("facebook_id", "", allocator);
    if (status == 3) {
      record.AddMember("buyer_id", "guest-2", allocator);
      record.AddMember("buyer_name", "Bo", allocator);
    }
    if (!state.HasMember("shop_items")) state.AddMember("shop_items", rapidjson::Value(rapidjson::kArrayType), allocator);
    state["shop_items"].PushBack(record, allocator);
  };
  storePlayerPastTheTutorial({}, [&](rapidjson::Document& state) {
    slot(state, "1", 0, 4);
    slot(state, "2", 1, 3);
    state["user"]["coins"].SetInt(500);
  });
  {
    // Bea, whom the player follows, sells wheat on her starter farm.
    const int64_t now = clockNow();
    rapidjson::Document bea;
    devserver::StarterFarm::build({"bea-1", "BEAINVIT", 0, now}, &bea);
    bea["user"]["user_name"].SetString("Bea");
    slot(bea, "7", 0, 2);
    devserver::PlayerStore store;
    std::string error;
    ASSERT_TRUE(store.open(path("server.sqlite"), &error)) << error;
    devserver::Player player;
    player.userKey = "bea-1";
    player.inviteCode = "BEAINVIT";
    ASSERT_TRUE(store.createPlayer(player, bea, now, &error)) << error;
    int64_t id = 0;
    devserver::RelationStore relations(&store);
    ASSERT_TRUE(relations.save({0, devserver::SocialRoutes::kFollowKind, "desktop-guest", "bea-1",
                                devserver::SocialRoutes::kFollowing, now},
                               &id, &error))
        << error;
  }
  startServer();
  ASSERT_EQ(playScript("stall-popup.txt", "stall.out"), 0) << readText(path("stall.out"));

  auto colourOf = [](const char* name) { return Frame(std::string(FARM_RESOURCES_DIR) + "/" + name).commonestOpaque(); };
  const Frame::Colour slotCell = colourOf("shopCell.png"), addCell = colourOf("addSlotCellBg.png");
  const Frame own(path("stall-own.png")), visited(path("stall-visited.png"));
  ASSERT_TRUE(own.loaded() && visited.loaded());
  // The table fills (140, 240) to (820, 480) of the screen: slot cells, and on the own farm the
  // friends add cell from x = 680 on.
  std::map<Frame::Colour, int> ownTable = own.colours(140, 240, 820, 480);
  std::map<Frame::Colour, int> visitedTable = visited.colours(140, 240, 820, 480);
  EXPECT_GT(ownTable[slotCell], 20000);
  EXPECT_GT(ownTable[addCell], 2000) << "no add cell on the own farm";
  EXPECT_GT(visitedTable[slotCell], 20000) << "no slots on the friend's stall";
  EXPECT_EQ(visitedTable[addCell], 0) << "an add cell on the friend's stall";

  // The purchase reached the server: Bea's slot is sold to the player, and the player paid.
  EXPECT_EQ(serverCount("SELECT json_extract(body, '$.status') FROM records WHERE user_key = 'bea-1' AND cid = '7'"), 3);
  EXPECT_EQ(serverCount("SELECT COUNT(*) FROM records WHERE user_key = 'bea-1' AND cid = '7'"
                        " AND json_extract(body, '$.buyer_id') = 'desktop-guest'"),
            1);
  EXPECT_EQ(serverCount("SELECT json_extract(body, '$.coins') FROM sections WHERE user_key = 'desktop-guest'"
                        " AND name = 'user'"),
            480);
  EXPECT_EQ(readText(path("server.log")).find("refused"), std::string::npos) << readText(path("server.log"));
}

// The colour of a picture of the resources, as its commonest opaque pixel.
Frame::Colour resourceColour(const char* name) {
  return Frame(std::string(FARM_RESOURCES_DIR) + "/" + name).commonestOpaque();
}

// One experience point short of level 2, the player buys a fence: the level-up popup greets the
// new level with its rows of unlocked items and rewards over its panel, and once closed the farm
// shows again; the server keeps the level and the level's coins.
TEST_F(HostRunTest, AFencesPointOpensTheLevelUpPopUpWithTheNewLevelsRows) {
  int coinsBefore = 0;
  storePlayerPastTheTutorial({}, [&coinsBefore](rapidjson::Document& state) {
    state["user"]["xp"].SetInt(19);  // level 2 needs 20
    coinsBefore = static_cast<int>(state["user"]["coins"].GetInt64());
  });
  startServer();
  ASSERT_EQ(playScript("level-up.txt", "level-up.out"), 0) << readText(path("level-up.out"));
  const Frame popUp(path("level-up.png")), closed(path("level-up-closed.png"));
  ASSERT_TRUE(popUp.loaded() && closed.loaded());
  // The panel fills the middle around the table; the table area (330, 188) to (630, 560) of the
  // picture (origin top left) holds the rows' slot frames.
  std::map<Frame::Colour, int> middle = popUp.colours(170, 60, 790, 590);
  EXPECT_GT(middle[resourceColour("LevelUp/levelup_panel.png")], 100000) << "no level-up panel";
  EXPECT_GT(popUp.colours(330, 188, 630, 560)[resourceColour("LevelUp/levelup_slot.png")], 20000)
      << "no rows of unlocked items";
  EXPECT_EQ(closed.colours(170, 60, 790, 590)[resourceColour("LevelUp/levelup_panel.png")], 0) << "the popup stayed";

  rapidjson::Document state;
  ASSERT_TRUE(storedState(&state));
  EXPECT_EQ(state["user"]["level"].GetInt(), 2);
  // The fence costs 10 coins; level 2 pays 100 (the server's level table).
  EXPECT_EQ(state["user"]["coins"].GetInt64(), coinsBefore - 10 + 100);
  EXPECT_EQ(readText(path("server.log")).find("refused"), std::string::npos) << readText(path("server.log"));
}

// The farm house (the achievements building) opens the achievements popup with a row per
// achievement; the first row's claimable stage is claimed from its button, and the server keeps
// the next stage and the stage's coins.
TEST_F(HostRunTest, TheFarmHouseOpensTheAchievementsAndAClaimReachesTheServer) {
  int coinsBefore = 0;
  storePlayerPastTheTutorial({}, [&coinsBefore](rapidjson::Document& state) {
    auto& allocator = state.GetAllocator();
    coinsBefore = static_cast<int>(state["user"]["coins"].GetInt64());
    rapidjson::Value house(rapidjson::kObjectType);
    house.AddMember("cid", "desktop-guest_50", allocator);
    house.AddMember("meta_id", "1_3_2", allocator);
    house.AddMember("pos_x", 20, allocator);
    house.AddMember("pos_y", 20, allocator);
    state["grid_objs"]["featured_items"].PushBack(house, allocator);
    // The achievements intro is done (bit 43 - 32 of the second flag word).
    const int32_t introBit = int32_t{1} << (kTutorialStepAchievementsIntro - 32);
    rapidjson::Value& user = state["user"];
    if (user.HasMember("tutorial_completion_flag2")) user["tutorial_completion_flag2"].SetInt(introBit);
    else user.AddMember("tutorial_completion_flag2", introBit, allocator);
    // "Green Thumb" (5 crops planted) waits to be claimed.
    rapidjson::Document progress;
    progress.Parse(R"([{"cid": "2_3_1", "meta_id": "2_3_1", "status": 2, "stage": 1, "count": 5}])");
    ASSERT_FALSE(progress.HasParseError());
    state.RemoveMember("achievements");
    state.AddMember("achievements", rapidjson::Value(progress, allocator), allocator);
  });
  startServer();
  ASSERT_EQ(playScript("achievements.txt", "achievements.out"), 0) << readText(path("achievements.out"));
  const Frame listed(path("achievements.png")), claimed(path("achievement-claimed.png"));
  ASSERT_TRUE(listed.loaded() && claimed.loaded());
  // The table area (82, 126) to (877, 570) of the picture (origin top left) holds three rows; the
  // first row's claim button (Popups/button.png) gives way to the bar once claimed.
  EXPECT_GT(listed.colours(82, 126, 877, 570)[resourceColour("Quests/quest_row.png")], 150000) << "no rows";
  const Frame::Colour button = resourceColour("Popups/button.png");
  EXPECT_GT(listed.colours(662, 200, 862, 240)[button], 3000) << "no claim button on the first row";
  EXPECT_EQ(claimed.colours(662, 200, 862, 240)[button], 0) << "the claim button stayed";

  rapidjson::Document state;
  ASSERT_TRUE(storedState(&state));
  ASSERT_TRUE(state.HasMember("achievements") && state["achievements"].IsArray());
  bool found = false;
  for (const rapidjson::Value& entry : state["achievements"].GetArray()) {
    if (std::string(entry["meta_id"].GetString()) != "2_3_1") continue;
    found = true;
    EXPECT_EQ(entry["stage"].GetInt(), 2);
    EXPECT_EQ(entry["status"].GetInt(), 1);
  }
  EXPECT_TRUE(found) << readText(path("device/device.log"));
  EXPECT_EQ(state["user"]["coins"].GetInt64(), coinsBefore + 50) << "stage 1 pays 50 coins";
  EXPECT_EQ(readText(path("server.log")).find("refused"), std::string::npos) << readText(path("server.log"));
}

// The item picker over the own stall puts the silo's wheat on sale with the free advert, the slot
// editor opens on the advertised second slot, and the sale reaches the server with the next post.
TEST_F(HostRunTest, TheItemPickerPutsWheatOnSaleAndTheSlotEditorOpensOnASale) {
  storePlayerPastTheTutorial({{"3_2_1", 6}}, [](rapidjson::Document& state) {
    rapidjson::Document::AllocatorType& allocator = state.GetAllocator();
    rapidjson::Value record(rapidjson::kObjectType);
    record.AddMember("cid", "2", allocator);
    record.AddMember("meta_id", "3_2_1", allocator);
    record.AddMember("position", 1, allocator);
    record.AddMember("price", 20, allocator);
    record.AddMember("unlock_level", 1, allocator);
    record.AddMember("quantity", 2, allocator);
    record.AddMember("status", 2, allocator);
    record.AddMember("created_at", 1700000000, allocator);
    record.AddMember("facebook_id", "", allocator);
    if (!state.HasMember("shop_items")) state.AddMember("shop_items", rapidjson::Value(rapidjson::kArrayType), allocator);
    state["shop_items"].PushBack(record, allocator);
  });
  startServer();
  ASSERT_EQ(playScript("stall-picker.txt", "picker.out"), 0) << readText(path("picker.out"));

  auto colourOf = [](const char* name) { return Frame(std::string(FARM_RESOURCES_DIR) + "/" + name).commonestOpaque(); };
  const Frame picker(path("stall-picker.png")), editor(path("stall-editor.png"));
  ASSERT_TRUE(picker.loaded() && editor.loaded());
  // Rows from the top: the goods list above its table, the wheat's cell beside its count, the
  // sale section right of its steppers, and the editor's board above its bin.
  EXPECT_EQ(picker.at(300, 640 - 470), colourOf("RoadSide/list_bg.png")) << "no picker";
  EXPECT_EQ(picker.at(300, 640 - 407), colourOf("RoadSide/goods_cell.png")) << "no goods cell";
  EXPECT_EQ(picker.at(850, 640 - 300), colourOf("RoadSide/sale_bg.png")) << "no sale section";
  EXPECT_EQ(editor.at(600, 640 - 470), colourOf("RoadSide/editor_bg.png")) << "no slot editor";

  // Three of the six wheat went on sale in the first slot, advertised.
  EXPECT_EQ(serverCount("SELECT json_extract(body, '$.status') FROM records WHERE user_key = 'desktop-guest'"
                        " AND list = 'shop_items' AND cid = '1'"),
            2);
  EXPECT_EQ(serverCount("SELECT json_extract(body, '$.quantity') FROM records WHERE user_key = 'desktop-guest'"
                        " AND list = 'shop_items' AND cid = '1'"),
            3);
  EXPECT_EQ(readText(path("server.log")).find("refused"), std::string::npos) << readText(path("server.log"));
}

// A box delivered before the game was closed stands on the first spot; a tap opens it with its
// picture over the farm and grants its gems, the next touch elsewhere takes the box away, and
// the server forgets the box.
TEST_F(HostRunTest, ADeliveredGiftBoxOpensWithItsPictureAndTheNextTouchCollectsIt) {
  storePlayerPastTheTutorial({}, [](rapidjson::Document& state) {
    rapidjson::Document::AllocatorType& allocator = state.GetAllocator();
    rapidjson::Value& flags = state["user"]["tutorial_completion_flag"];
    flags.SetInt(flags.GetInt() | (1 << kTutorialStepDailyLoginNote));
    rapidjson::Value box(rapidjson::kObjectType);
    box.AddMember("cid", "1", allocator).AddMember("meta_id", "2_9_1", allocator);
    box.AddMember("pos_x", 18, allocator).AddMember("pos_y", 16, allocator);
    rapidjson::Value boxes(rapidjson::kArrayType);
    boxes.PushBack(box, allocator);
    state.AddMember("gift_boxes", boxes, allocator);
  });
  startServer();
  ASSERT_EQ(playScript("gift-box.txt", "gift.out"), 0) << readText(path("gift.out"));
  const Frame delivered(path("gift-delivered.png")), opening(path("gift-opening.png")),
      collected(path("gift-collected.png"));
  ASSERT_TRUE(delivered.loaded() && opening.loaded() && collected.loaded());
  expectFarmFrame(delivered);
  // The spot's point is row 352 of the picture; the box stands just above it.
  EXPECT_NE(square(delivered, 352, 328, 12), square(collected, 352, 328, 12)) << "the box did not stand or stayed";
  EXPECT_NE(square(opening, 480, 310, 40), square(delivered, 480, 310, 40)) << "no opening picture";
  rapidjson::Document state;
  ASSERT_TRUE(storedState(&state));
  EXPECT_TRUE(!state.HasMember("gift_boxes") || state["gift_boxes"].Empty()) << "the open reached the server";
}

// A friend sent three gift cards, credited as the farm loads: the gift catalogue object wears its
// badge; its tap tells the cards in the received popup over the farm, whose OK opens the catalogue
// with the gifts on offer as cards; the left card asks its confirmation over the catalogue, and
// its cross leaves the catalogue as it was. The server keeps the three vouchers and no gift box.
TEST_F(HostRunTest, TheGiftShopTellsAFriendsCardsThenShowsTheCatalogueAndAConfirmation) {
  storePlayerPastTheTutorial({}, [](rapidjson::Document& state) {
    for (rapidjson::Value& item : state["grid_objs"]["featured_items"].GetArray()) {
      if (std::string(item["meta_id"].GetString()) != "1_3_4") continue;
      item["pos_x"].SetInt(26);
      item["pos_y"].SetInt(10);
    }
  });
  storeOtherPlayer("guest-2", "Bo");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path("server.sqlite").c_str(), &db), SQLITE_OK);
  const std::string sent = std::to_string(clockNow() - 60);
  EXPECT_EQ(sqlite3_exec(db,
                         ("INSERT INTO vouchers (receiver_key, sender_key, sender_name, amount, sent) VALUES"
                          " ('desktop-guest', 'guest-2', 'Bo', 3, " + sent + ")").c_str(),
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  startServer();
  ASSERT_EQ(playScript("gift-catalogue.txt", "gift-catalogue.out"), 0) << readText(path("gift-catalogue.out"));
  const Frame badge(path("gift-badge.png")), received(path("gift-received.png")),
      catalogue(path("gift-catalogue.png")), confirm(path("gift-confirm.png")),
      cancelled(path("gift-cancelled.png"));
  ASSERT_TRUE(badge.loaded() && received.loaded() && catalogue.loaded() && confirm.loaded() && cancelled.loaded());
  expectFarmFrame(badge);
  // Rows from the top: the received panel about the middle, the two cards on the catalogue's
  // background, the confirmation's panel over them, and the catalogue again once it closed.
  const Frame::Colour receivedPanel = resourceColour("Gifts/received_panel.png");
  const Frame::Colour card = resourceColour("Gifts/gift_card.png");
  const Frame::Colour confirmPanel = resourceColour("Gifts/confirm_panel.png");
  EXPECT_GT(received.colours(240, 160, 720, 480)[receivedPanel], 100000) << "no received popup";
  EXPECT_GT(catalogue.colours(140, 120, 440, 520)[card], 60000) << "no left card";
  EXPECT_GT(catalogue.colours(520, 120, 820, 520)[card], 60000) << "no right card";
  EXPECT_GT(confirm.colours(220, 150, 740, 490)[confirmPanel], 100000) << "no confirmation";
  EXPECT_EQ(cancelled.colours(220, 150, 740, 490)[confirmPanel], 0) << "the confirmation stayed";
  EXPECT_GT(cancelled.colours(140, 120, 440, 520)[card], 60000) << "the catalogue went";

  rapidjson::Document state;
  ASSERT_TRUE(storedState(&state));
  EXPECT_EQ(state["user"]["vouchers"].GetInt(), 3) << readText(path("gift-catalogue.out"));
  EXPECT_TRUE(!state.HasMember("gift_boxes") || state["gift_boxes"].Empty()) << "nothing was bought";
  EXPECT_EQ(readText(path("server.log")).find("refused"), std::string::npos) << readText(path("server.log"));
}

// A visitor stands on each of the six spots (more than the catalogue's two, so the top-up adds
// none), each asking two wheat of the three in the silo. A tap on one opens its offer dialog: the
// panel over the farm and the visitor's figure three times its size left of it; the wait button
// closes it and the visitor stays.
TEST_F(HostRunTest, ATappedVisitorShowsItsOfferDialog) {
  storePlayerPastTheTutorial({{"3_2_1", 3}}, [](rapidjson::Document& state) {
    auto& allocator = state.GetAllocator();
    state["user"]["level"].SetInt(5);  // visitors come from level 5
    // The intros of the later features are done too, so none moves the view or opens a message.
    rapidjson::Value& user = state["user"];
    if (user.HasMember("tutorial_completion_flag2")) user["tutorial_completion_flag2"].SetInt(-1);
    else user.AddMember("tutorial_completion_flag2", -1, allocator);
    for (int i = 1; i <= 6; ++i) {
      rapidjson::Value visitor(rapidjson::kObjectType);
      const std::string cid = std::to_string(i), kind = "2_8_" + std::to_string(1 + (i - 1) % 3);
      visitor.AddMember("cid", rapidjson::Value(cid.c_str(), allocator), allocator);
      visitor.AddMember("meta_id", rapidjson::Value(kind.c_str(), allocator), allocator);
      visitor.AddMember("pos_x", 0, allocator);
      visitor.AddMember("pos_y", 0, allocator);
      visitor.AddMember("item_meta_id", "3_2_1", allocator);
      visitor.AddMember("quantity", 2, allocator);
      visitor.AddMember("coins", 12, allocator);
      visitor.AddMember("status", 1, allocator);
      visitor.AddMember("arrival_time", 1, allocator);
      state["npc_visitors"].PushBack(visitor, allocator);
    }
  });
  startServer();
  const std::string script = std::string(FARM_SOURCE_DIR) + "/tests/e2e/scripts/visitor-offer.txt";
  ASSERT_EQ(runHost({"--fast", "--seed", "7", "--log", path("visitor.log"), "--play", script}, "visitor.out"), 0)
      << readText(path("visitor.out"));
  const Frame offer(path("visitor-offer.png")), waited(path("visitor-waited.png"));
  ASSERT_TRUE(offer.loaded() && waited.loaded());
  const Frame::Colour panel = Frame(std::string(FARM_RESOURCES_DIR) + "/Visitors/visitor_panel.png").commonestOpaque();
  // The panel (700 x 400 about (570, 330) of the design space) covers the screen's right middle.
  std::map<Frame::Colour, int> middle = offer.colours(230, 120, 910, 500);
  EXPECT_EQ(std::max_element(middle.begin(), middle.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; })->first,
            panel);
  EXPECT_EQ(waited.colours(230, 120, 910, 500)[panel], 0) << "the wait button left the dialog open";
  // The figure (60 x 96, scaled 3) stands on (200, 110): one kind's body fills its place (its
  // all but transparent tap area drawn over it shifts a channel by one at most).
  const std::map<Frame::Colour, int> figureArea = offer.colours(120, 250, 280, 520);
  int figure = 0;
  for (int kind = 1; kind <= 3; ++kind) {
    const Frame::Colour body = Frame(std::string(FARM_SOURCE_DIR) + "/devserver/resources/2/8/" +
                                     std::to_string(kind) + "/2/visitor_body.png")
                                   .commonestOpaque();
    int pixels = 0;
    for (const auto& [colour, count] : figureArea) {
      bool near = true;
      for (int channel = 0; channel < 3; ++channel) near = near && std::abs(colour[channel] - body[channel]) <= 1;
      if (near) pixels += count;
    }
    figure = std::max(figure, pixels);
  }
  EXPECT_GT(figure, 20000) << "no visitor's figure in the dialog";
  rapidjson::Document state;
  ASSERT_TRUE(storedState(&state));
  ASSERT_TRUE(state["npc_visitors"].IsArray());
  EXPECT_EQ(state["npc_visitors"].Size(), 6u) << "none added, none traded";
  EXPECT_EQ(readText(path("server.log")).find("refused"), std::string::npos);
}

}  // namespace
