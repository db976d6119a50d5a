// The desktop host against the development server, both as the run script starts them: the host
// boots to the farm, posts while it runs and once more at its end, leaves a snapshot of the farm,
// and a second run of both finds the same farm.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <map>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "platform/engine/Image.h"
#include "platform/engine/Ref.h"
#include "tests/support/SourcePaths.h"

extern char** environ;

namespace {

std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

size_t countOf(const std::string& text, const std::string& fragment) {
  size_t count = 0;
  for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++count;
  return count;
}

// A frame read back from its PNG, pixels addressed from the top left.
class Frame {
 public:
  using Colour = std::array<int, 3>;
  explicit Frame(const std::string& file) {
    image_ = engine::RefPtr<engine::Image>::adopt(new engine::Image());
    if (!image_->initWithImageFile(file)) image_.reset();
  }
  bool loaded() const { return image_ && image_->getWidth() > 0; }
  int width() const { return image_->getWidth(); }
  int height() const { return image_->getHeight(); }
  Colour at(int x, int y) const {
    const unsigned char* p = image_->getData() + (static_cast<size_t>(y) * width() + x) * 4;
    return {p[0], p[1], p[2]};
  }
  // How often each colour occurs in the rectangle.
  std::map<Colour, int> colours(int left, int top, int right, int bottom) const {
    std::map<Colour, int> counts;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) ++counts[at(x, y)];
    return counts;
  }

 private:
  engine::RefPtr<engine::Image> image_;
};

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

// The user_version of an SQLite file, or -1 when it cannot be read.
int userVersionOf(const std::string& file) {
  sqlite3* db = nullptr;
  int version = -1;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    version = sqlite3_column_int(statement, 0);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return version;
}

class HostRunTest : public ::testing::Test {
 protected:
  static constexpr const char* kSalt = "end-to-end-salt-0123456789";

  void TearDown() override { stopServer(); }

  std::string path(const char* name) const { return folder_.path() + name; }

  // The server on a free port; its settings are the host's, so both sign with one salt.
  void startServer() {
    writeSettings(8480);
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const std::string db = path("server.sqlite"), log = path("server.log"), settings = path("settings.json");
    const char* argv[] = {FARM_DEVSERVER_PATH, "--port", "0", "--db", db.c_str(), "--log", log.c_str(),
                          "--settings", settings.c_str(), nullptr};
    ASSERT_EQ(posix_spawn(&server_, FARM_DEVSERVER_PATH, &actions, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    serverOutput_ = fdopen(output[0], "r");
    char first[256] = {0};
    ASSERT_NE(std::fgets(first, sizeof(first), serverOutput_), nullptr) << "the server printed nothing";
    int port = 0;
    ASSERT_EQ(std::sscanf(first, "farmdevserver: listening on http://127.0.0.1:%d/", &port), 1) << first;
    writeSettings(port);
  }

  void stopServer() {
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    int status = 0;
    waitpid(server_, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    server_ = 0;
    if (serverOutput_) std::fclose(serverOutput_);
    serverOutput_ = nullptr;
  }

  void writeSettings(int port) {
    const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/";
    std::ofstream(path("settings.json"))
        << R"({"deviceName": "farmhost", "osVersion": "desktop", "externalWritablePath": ")" << path("device/")
        << R"(", "assetsPath": ")" << FARM_RESOURCES_DIR << R"(",)"
        << R"( "socialLogin": {"id": "desktop-guest", "username": "Guest", "userType": "1", "loginType": "0"},)"
        << R"( "gameConfigurations": {"game_id": 1, "app_key": "desktop", "game_code": "farm",)"
        << R"( "game_server_url": ")" << base << R"(", "social_server_url": ")" << base << R"(social/",)"
        << R"( "game_log_server_url": ")" << base << R"(log/", "in_app_log_server_url": ")" << base << R"(iap/",)"
        << R"( "request_salt": ")" << kSalt << R"(", "social_server_key": "end-to-end-social-key-0123456789abcdefghij"}})";
  }

  // Runs the host to its end; its output goes to the named file. Returns the exit status.
  int runHost(double seconds, const std::string& outputName, const std::string& snapshot) {
    const std::string output = path(outputName.c_str());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string settings = path("settings.json"), time = std::to_string(seconds);
    std::vector<const char*> argv = {FARM_HOST_PATH, "--settings", settings.c_str(), "--seconds", time.c_str()};
    if (!snapshot.empty()) {
      argv.push_back("--snapshot");
      argv.push_back(snapshot.c_str());
    }
    argv.push_back(nullptr);
    pid_t host = 0;
    const int spawned = posix_spawn(&host, FARM_HOST_PATH, &actions, nullptr, const_cast<char**>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(host, &status, 0) != host) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  testsupport::TempFolder folder_;
  pid_t server_ = 0;
  std::FILE* serverOutput_ = nullptr;
};

TEST_F(HostRunTest, BootsToTheFarmPostsWhileRunningAndAgainAtTheEndThenFindsTheSameFarm) {
  startServer();
  // Longer than the configured post interval (10 s) after the farm stands.
  ASSERT_EQ(runHost(20, "first.out", path("farm.png")), 0) << readText(path("first.out"));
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
  expectFarmFrame(Frame(path("farm.png")));
  EXPECT_EQ(userVersionOf(path("device/document/_meta/gamedb.sqlite")), 4);

  const std::string log = readText(path("server.log"));
  EXPECT_EQ(countOf(log, "created a starter farm for a new player"), 1u) << log;
  EXPECT_GE(countOf(log, "POST /user/"), 2u) << log;
  EXPECT_EQ(log.find("refused"), std::string::npos) << log;

  // Both start again on the same database and device folder.
  stopServer();
  startServer();
  ASSERT_EQ(runHost(10, "second.out", ""), 0) << readText(path("second.out"));
  const std::string second = readText(path("second.out"));
  EXPECT_NE(second.find("farmhost: game state loaded, farm built"), std::string::npos) << second;
  EXPECT_NE(second.find("farmhost: game state posted to user/"), std::string::npos) << second;
  EXPECT_EQ(countOf(readText(path("server.log")), "created a starter farm for a new player"), 1u);
}

// A request failure reports code 0; the host still prints it with its step and ends with status 1
// instead of idling to its time limit.
TEST_F(HostRunTest, AFailedRequestIsPrintedWithItsStepAndEndsTheRunWithStatusOne) {
  // A loopback port that nobody listens on.
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(probe, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  ASSERT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
  close(probe);
  writeSettings(ntohs(address.sin_port));

  EXPECT_EQ(runHost(60, "failed.out", ""), 1);
  const std::string output = readText(path("failed.out"));
  EXPECT_NE(output.find("farmhost: loader failed in step 2 (server configuration) with code 0"), std::string::npos)
      << output;
  EXPECT_EQ(output.find("farm built"), std::string::npos) << output;
}

}  // namespace
