// The screens a player opens, played against the live server: each script fails on a picture or a
// text the device log says is missing, and the build shop draws every tab, the unselected ones
// behind its board, with the whole tab taking its touch, and the settings open after the shop is
// closed with the back key. The server runs in this process.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <ctime>
#include <map>
#include <memory>
#include <string>

#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "devserver/DevServer.h"
#include "devserver/PlayerStore.h"
#include "devserver/ServerLog.h"
#include "devserver/StarterFarm.h"
#include "tests/e2e/HostProcess.h"
#include "tests/e2e/StoredPlayer.h"
#include "tests/support/SourcePaths.h"
#include "tests/support/TempFolder.h"

namespace {

using e2e::Frame;
using e2e::readText;

constexpr const char* kSalt = "screens-salt-0123456789abcd";

class ScreensRunTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return folder_.path() + name; }

  // The desktop's player with the guided tutorial and the features' intros done, so the script's
  // taps reach the screens.
  void storePlayerPastTheTutorial() {
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    rapidjson::Document state;
    e2e::buildPastTheTutorial("desktop-guest", "E2EGUEST", now, &state);
    ASSERT_TRUE(e2e::storePlayerState(path("server.sqlite"), "desktop-guest", "E2EGUEST", state, now));
  }

  void startServer() {
    std::string error;
    ASSERT_TRUE(log_.openFile(path("server.log"), &error)) << error;
    devserver::ServerSettings settings;
    settings.requestSalt = kSalt;
    settings.socialKey = "end-to-end-social-key-0123456789abcdefghij";
    settings.gameCode = "farm";
    server_ = std::make_unique<devserver::DevServer>(settings, &log_);
    server_->setResourcesFolder(std::string(FARM_SOURCE_DIR) + "/devserver/resources/");
    ASSERT_TRUE(server_->open(path("server.sqlite"), FARM_DEVSERVER_CATALOGUE_DIR, &error)) << error;
    ASSERT_TRUE(server_->listen(0, &error)) << error;
    server_->start();
    e2e::writeHostSettings(path("settings.json"), server_->port(), path("device/"), kSalt);
  }
  void TearDown() override {
    if (server_) server_->stop();
  }

  int playScript(const std::string& script, const std::string& output) {
    return e2e::runHost(path("settings.json"),
                        {"--fast", "--play", std::string(FARM_SOURCE_DIR) + "/tests/e2e/scripts/" + script},
                        path(output), folder_.path());
  }

  testsupport::TempFolder folder_;
  devserver::ServerLog log_;
  std::unique_ptr<devserver::DevServer> server_;
};

// A frame's pixel at a design point (origin bottom left; frames are the design size).
Frame::Colour at(const Frame& frame, int x, int y) { return frame.at(x, frame.height() - 1 - y); }

TEST_F(ScreensRunTest, TheBuildShopDrawsEveryTabAndAnIconsTapSelectsItsTab) {
  storePlayerPastTheTutorial();
  startServer();
  ASSERT_EQ(playScript("screens-shop-settings-barn.txt", "screens.out"), 0) << readText(path("screens.out"));

  Frame second(path("shop-second-tab.png")), animals(path("shop-animals-tab.png"));
  ASSERT_TRUE(second.loaded() && animals.loaded());
  ASSERT_EQ(second.width(), 960);
  const Frame tab(std::string(FARM_SOURCE_DIR) + "/Resources/Shop/tab.png");
  const Frame selected(std::string(FARM_SOURCE_DIR) + "/Resources/Shop/tab_selected.png");
  ASSERT_TRUE(tab.loaded() && selected.loaded());
  // Each tab's upper half shows above the board, in the colour of its state; the icon stands in
  // the middle, so the tab's colour is looked for beside it.
  const int tabs[] = {50, 140, 230, 320, 410};
  for (int i = 0; i < 5; ++i) {
    const int x = tabs[i] - 34, y = 566;
    const bool animalsSelected = i == 2;
    EXPECT_EQ(at(animals, x, y), animalsSelected ? selected.commonestOpaque() : tab.commonestOpaque()) << "tab " << i;
    const Frame::Colour before = at(second, x, y);
    EXPECT_TRUE(before == tab.commonestOpaque() || before == selected.commonestOpaque()) << "tab " << i;
  }
  // The shop's rows changed with the tab.
  EXPECT_NE(second.colours(20, 125, 440, 620), animals.colours(20, 125, 440, 620));

  // Closed by the back key, the shop gives the settings button back, and its first tap opens the
  // settings: their board covers the middle of the frame, which showed the farm before.
  Frame closed(path("shop-closed.png")), settings(path("settings.png"));
  ASSERT_TRUE(closed.loaded() && settings.loaded());
  const Frame board(std::string(FARM_SOURCE_DIR) + "/Resources/Popups/popup_bg.png");
  ASSERT_TRUE(board.loaded());
  const auto boardShare = [&board](const Frame& frame) {
    const std::map<Frame::Colour, int> middle = frame.colours(380, 260, 580, 380);
    const auto found = middle.find(board.commonestOpaque());
    return found == middle.end() ? 0 : found->second;
  };
  EXPECT_EQ(boardShare(closed), 0);
  EXPECT_GT(boardShare(settings), 200 * 120 / 4);
}

}  // namespace
