// The guided tutorial through the screen, against a fresh development server: a brand-new player
// plays it from the opening story to the daily-login note (scripts/tutorial-complete.txt), the
// server keeps every step done with what the steps pay, a second start resumes nothing, and the
// record that the other scripts store for a player past the tutorial is the one the played
// tutorial leaves. With the server's skip constant on, the HUD's skip button ends it
// (scripts/tutorial-skip.txt).
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "devserver/StarterFarm.h"
#include "devserver/StateStore.h"
#include "tests/e2e/HostProcess.h"
#include "tests/e2e/PastTutorial.h"
#include "tests/support/SourcePaths.h"
#include "tests/support/TempFolder.h"

namespace {

using e2e::countOf;
using e2e::Frame;
using e2e::readText;

constexpr const char* kSalt = "end-to-end-salt-0123456789";

class TutorialRunTest : public ::testing::Test {
 protected:
  static constexpr int64_t kClockStart = 1800014400;

  // The server and the fast hosts share the test's clock file, so the minutes of game time the
  // tutorial takes keep them together.
  void SetUp() override { std::ofstream(path("clock")) << kClockStart * 1000 << "\n"; }
  void TearDown() override { stopServer(); }

  std::string path(const std::string& name) const { return folder_.path() + name; }

  // The server on a free port with the catalogue's game constants, the skip constant as given;
  // nothing is stored beforehand.
  void startServer(bool skipEnabled) {
    rapidjson::Document constants;
    const std::string text = readText(FARM_SOURCE_DIR "/devserver/catalogue/config.json");
    constants.Parse(text.c_str(), text.size());
    ASSERT_TRUE(!constants.HasParseError() && constants.IsObject());
    constants.RemoveMember("skip_tutorial_enable");
    constants.AddMember("skip_tutorial_enable", skipEnabled, constants.GetAllocator());
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> writer(out);
    constants.Accept(writer);
    std::ofstream(path("constants.json")) << out.GetString();
    e2e::writeHostSettings(path("settings.json"), 8480, path("device/"), kSalt);

    std::string error;
    const int port = server_.start({"--db", path("server.sqlite"), "--log", path("server.log"), "--settings",
                                    path("settings.json"), "--config", path("constants.json"), "--clock", path("clock")},
                                   &error);
    ASSERT_NE(port, 0) << error;
    e2e::writeHostSettings(path("settings.json"), port, path("device/"), kSalt);
  }

  void stopServer() { EXPECT_TRUE(server_.stop()) << "the server did not end cleanly"; }

  // Plays the script in fast mode with the seed the scripts were measured with; the device log
  // goes to the output's name + ".log". The exit status.
  int play(const std::string& script, const std::string& outputName) {
    return e2e::runHost(path("settings.json"),
                        {"--fast", "--clock", path("clock"), "--seed", "1", "--log", path(outputName + ".log"),
                         "--play", script},
                        path(outputName), folder_.path());
  }
  std::string scriptOf(const char* name) const { return std::string(FARM_SOURCE_DIR) + "/tests/e2e/scripts/" + name; }

  // The only player's stored game state.
  bool storedState(rapidjson::Document* state) {
    sqlite3* db = nullptr;
    std::string userKey, error;
    bool loaded = false;
    if (sqlite3_open_v2(path("server.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* row = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT user_key FROM players", -1, &row, nullptr) == SQLITE_OK &&
          sqlite3_step(row) == SQLITE_ROW)
        userKey = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
      sqlite3_finalize(row);
      loaded = !userKey.empty() && devserver::StateStore(db, userKey, 0).load(state, &error);
    }
    sqlite3_close(db);
    return loaded && state->IsObject() && state->HasMember("user");
  }

  testsupport::TempFolder folder_;
  e2e::ServerProcess server_;
};

int32_t numberOf(const rapidjson::Value& user, const char* key) {
  return user.HasMember(key) && user[key].IsInt64() ? static_cast<int32_t>(user[key].GetInt64()) : -12345;
}

bool stepDone(const rapidjson::Value& user, int step) {
  return ((static_cast<uint32_t>(numberOf(user, "tutorial_completion_flag")) >> step) & 1u) != 0;
}

int countOfKey(const rapidjson::Value& records, const char* metaId) {
  int count = 0;
  if (!records.IsArray()) return 0;
  for (const rapidjson::Value& record : records.GetArray())
    if (record.HasMember("meta_id") && record["meta_id"] == metaId) ++count;
  return count;
}

// The share of the frame that has the colour.
int pixelsOf(const Frame& frame, const Frame::Colour& colour) {
  return frame.colours(0, 0, frame.width(), frame.height())[colour];
}

TEST_F(TutorialRunTest, ANewPlayerPlaysTheGuidedTutorialFromTheStoryToTheDailyLoginNote) {
  startServer(false);
  ASSERT_EQ(play(scriptOf("tutorial-complete.txt"), "tutorial.out"), 0) << readText(path("tutorial.out"));
  const std::string device = readText(path("tutorial.out.log"));

  // Every step of the tutorial finished in its order: the story, then 0 to 16, 17, 19, 18, 20 to 29
  // (the truck's note, 23, only turns into the board's note, 24, and is stored done with it), the
  // guest's note (32) and the daily-login note (30).
  std::vector<int> order = {kTutorialStepStory};
  for (int step = kTutorialStepWelcome; step <= kTutorialStepBuyBreadMaker; ++step) order.push_back(step);
  for (int step : {kTutorialStepSpeedUpConstruction, kTutorialStepRemoveCover, kTutorialStepBreadMakerIntro})
    order.push_back(step);
  for (int step = kTutorialStepQueueBread; step <= kTutorialStepThankYou; ++step)
    if (step != kTutorialStepTruckNote) order.push_back(step);
  order.push_back(kTutorialStepGuestNote);
  order.push_back(kTutorialStepDailyLoginNote);
  size_t at = 0;
  for (int step : order) {
    const size_t found = device.find("TKTutorialManager::setDone " + std::to_string(step) + "\n", at);
    ASSERT_NE(found, std::string::npos) << "step " << step << " was not finished after the one before";
    at = found;
  }
  // The counted steps counted each action once; the eggs' speed-ups count until the last one,
  // which finds every chicken ready and finishes the step itself.
  for (const auto& counted : std::map<int, size_t>{{2, 6}, {4, 6}, {9, 3}, {11, 3}, {12, 2}, {14, 3}}) {
    const std::string line = "updateCounter " + std::to_string(counted.first) + ": ";
    EXPECT_EQ(countOf(device, line), counted.second) << line;
  }

  rapidjson::Document state;
  ASSERT_TRUE(storedState(&state));
  const rapidjson::Value& user = state["user"];
  for (int step = kTutorialStepWelcome; step <= kTutorialStepStory; ++step)
    EXPECT_TRUE(stepDone(user, step)) << "step " << step << " is not stored done";
  EXPECT_EQ(numberOf(user, "tutorial_step"), kTutorialStepDailyLoginNote);
  EXPECT_EQ(numberOf(user, "tutorial_substep"), 0);
  // The steps' pay: level 2 from 21 experience points (six harvests 6, three chickens 9, three eggs
  // 6); then the feed mill's 5 and the order's 2. Coins: 500 less three chickens (150) and the mill
  // (100), with level 2's 100 and the order's 3. Gems: 25 less three egg speed-ups (6), the
  // construction's (2) and the feed's (1), with level 2's 1.
  EXPECT_EQ(numberOf(user, "level"), 2);
  EXPECT_EQ(numberOf(user, "xp"), 1 + 5 + 2);
  EXPECT_EQ(numberOf(user, "coins"), 500 - 150 - 100 + 100 + 3);
  EXPECT_EQ(numberOf(user, "bucks"), 25 - 6 - 2 - 1 + 1);
  // What the farm holds now: three chickens, the built feed mill, the six patches sown again.
  EXPECT_EQ(countOfKey(state["animals"], "1_4_1"), 3);
  ASSERT_TRUE(state["grid_objs"].HasMember("makers"));
  EXPECT_EQ(countOfKey(state["grid_objs"]["makers"], "1_6_1"), 1);
  int sown = 0;
  for (const rapidjson::Value& patch : state["grid_objs"]["patches"].GetArray())
    if (patch.HasMember("crop_id") && patch["crop_id"] == "3_2_1") ++sown;
  EXPECT_EQ(sown, 6);

  // Snapshots: the welcome box over the farm, the level-up popup's panel, the mill's building site
  // and the daily-login note.
  const Frame welcome(path("tutorial-complete-welcome.png")), levelUp(path("tutorial-complete-level-up.png"));
  const Frame site(path("tutorial-complete-site.png")), note(path("tutorial-complete-daily-login.png"));
  const Frame end(path("tutorial-complete-end.png"));
  ASSERT_TRUE(welcome.loaded() && levelUp.loaded() && site.loaded() && note.loaded() && end.loaded());
  const Frame::Colour bubble{255, 255, 250};  // the message box's placeholder (tools/make_tutorial_layouts.py)
  EXPECT_GT(pixelsOf(welcome, bubble), 10000) << "the welcome box";
  EXPECT_GT(pixelsOf(note, bubble), 10000) << "the daily-login note";
  EXPECT_EQ(pixelsOf(end, bubble), 0) << "a box is left after the last note";
  const Frame panel(std::string(FARM_RESOURCES_DIR) + "/LevelUp/levelup_panel.png");
  ASSERT_TRUE(panel.loaded());
  EXPECT_GT(levelUp.colours(160, 40, 800, 600)[panel.commonestOpaque()], 100000) << "the level-up popup";
  const Frame building(std::string(FARM_RESOURCES_DIR) + "/Makers_Construction State.png");
  ASSERT_TRUE(building.loaded());
  EXPECT_GT(pixelsOf(site, building.commonestOpaque()), 2000) << "the mill's building site";

  // The record the other scripts store for a player past the tutorial is the played one's.
  rapidjson::Document helper;
  helper.SetObject();
  rapidjson::Value past(rapidjson::kObjectType);
  e2e::finishGuidedTutorial(&past, helper.GetAllocator());
  for (const char* key : {"tutorial_completion_flag", "tutorial_step", "tutorial_substep"})
    EXPECT_EQ(numberOf(past, key), numberOf(user, key)) << key;

  // A second start finds the tutorial over: no step is played or shown again, nothing changes.
  const std::string again = path("again.txt");
  std::ofstream(again) << "wait 3\nquit\n";
  ASSERT_EQ(play(again, "again.out"), 0) << readText(path("again.out"));
  const std::string second = readText(path("again.out.log"));
  EXPECT_NE(readText(path("again.out")).find("farm built"), std::string::npos) << readText(path("again.out"));
  EXPECT_EQ(countOf(second, "TKTutorialManager::playTutorial"), 0u) << second;
  EXPECT_EQ(countOf(second, "TKTutorialManager:: showing step"), 0u) << second;
  rapidjson::Document after;
  ASSERT_TRUE(storedState(&after));
  EXPECT_EQ(numberOf(after["user"], "tutorial_completion_flag"), numberOf(user, "tutorial_completion_flag"));
  EXPECT_EQ(numberOf(after["user"], "tutorial_step"), kTutorialStepDailyLoginNote);
  EXPECT_EQ(numberOf(after["user"], "level"), 2);
}

// The skip button shows on the HUD once the tutorial runs; its confirmation finishes steps 1 to
// 28 and the last note closes, so the tutorial no longer runs and the next start resumes nothing.
TEST_F(TutorialRunTest, TheSkipButtonEndsTheTutorialAfterItsConfirmation) {
  startServer(true);
  ASSERT_EQ(play(scriptOf("tutorial-skip.txt"), "skip.out"), 0) << readText(path("skip.out"));
  const Frame button(path("tutorial-skip-button.png")), confirm(path("tutorial-skip-confirm.png"));
  ASSERT_TRUE(button.loaded() && confirm.loaded());
  const Frame skip(std::string(FARM_RESOURCES_DIR) + "/HUD/skip_button.png");
  ASSERT_TRUE(skip.loaded());
  EXPECT_GT(button.colours(820, 90, 940, 150)[skip.commonestOpaque()], 2000) << "the skip button";
  const Frame panel(std::string(FARM_RESOURCES_DIR) + "/Popups/popup_bg.png");
  ASSERT_TRUE(panel.loaded());
  EXPECT_GT(confirm.colours(160, 120, 800, 500)[panel.commonestOpaque()], 50000) << "the confirmation";

  rapidjson::Document state;
  ASSERT_TRUE(storedState(&state));
  const rapidjson::Value& user = state["user"];
  for (int step = kTutorialStepHarvestIntro; step <= kTutorialStepCollectTruck; ++step)
    EXPECT_TRUE(stepDone(user, step)) << "step " << step;
  EXPECT_TRUE(stepDone(user, kTutorialStepDailyLoginNote));
  EXPECT_EQ(numberOf(user, "level"), 1) << "a skip pays no experience";
  EXPECT_EQ(numberOf(user, "coins"), 500);

  const std::string again = path("again.txt");
  std::ofstream(again) << "wait 3\nquit\n";
  ASSERT_EQ(play(again, "again.out"), 0) << readText(path("again.out"));
  EXPECT_EQ(countOf(readText(path("again.out.log")), "TKTutorialManager:: showing step"), 0u);
}

// Without the server's constant no skip button shows.
TEST_F(TutorialRunTest, NoSkipButtonShowsWhenTheServerDoesNotAllowIt) {
  startServer(false);
  const std::string script = path("no-skip.txt");
  std::ofstream(script) << "until \"playTutorial 0\" 60\nwait 1\ntap 478 605\nuntil \"showing step 1\" 5\nwait 0.5\n"
                           "tap 480 120\nuntil \"showing step 2\" 5\nwait 1.5\nsnapshot "
                        << path("no-skip.png") << "\nquit\n";
  ASSERT_EQ(play(script, "no-skip.out"), 0) << readText(path("no-skip.out"));
  const Frame frame(path("no-skip.png"));
  ASSERT_TRUE(frame.loaded());
  const Frame skip(std::string(FARM_RESOURCES_DIR) + "/HUD/skip_button.png");
  ASSERT_TRUE(skip.loaded());
  EXPECT_EQ(frame.colours(820, 90, 940, 150)[skip.commonestOpaque()], 0);
}

}  // namespace
