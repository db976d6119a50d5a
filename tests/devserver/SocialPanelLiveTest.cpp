// The social panel over the store synced from the running development server: the friends tab
// lists the followed player, a tap on that row lands on the player's farm, and the friends tab
// and an empty tab are drawn as the screen shows them.
#include <gtest/gtest.h>

#include <string>

#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Social/TKGameDBManager.h"
#include "Classes/Social/TKNeighborVisitManager.h"
#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/Social/TKSocialModelTwo.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/SocialUI/TKSocialItemCell.h"
#include "Classes/UI/SocialUI/TKSocialScene.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "LiveClientFixture.h"
#include "platform/engine/Director.h"
#include "platform/engine/EngineThreadQueue.h"
#include "platform/engine/FrameCapture.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableView.h"
#include "platform/java/JavaSide.h"
#include "platform/os/os.h"

namespace devtest {
namespace {

// This test takes one followed player from the server, through the synced game database and the
// social panel, to a visit on that player's farm. The follow is made directly on the server, so
// the row can appear only if the sync brings it. Panel and scene are then driven by button
// handlers and a tap, with settle() running the work that spans threads and frames. Two screens
// are saved as pictures on the way. The order matters because each tab change refills the table
// and the visit rebuilds the scene.
class SocialPanelLiveTest : public LiveClientTest {
 protected:
  void SetUp() override {
    LiveClientTest::SetUp();
    ASSERT_TRUE(sql("UPDATE sections SET body = json_set(body, '$.user_name', 'Cat') WHERE user_key = '" +
                    std::string(kSecondUserKey) + "' AND name = 'user'"));
    // The name is stored before the game database is filled and the sync runs, so the row can show
    // Cat.
    TKGameDBManager::sharedInstance()->populateGameDB();
  }
  void TearDown() override {
    // A rebuilt farm scene has a controller of its own.
    controller_ = TKMainController::getMainController();
    // The base teardown comes after the controller is looked up again, so that it works with the
    // current one.
    LiveClientTest::TearDown();
  }
  static TKSocialManagerTwo* social() { return TKSocialManagerTwo::getSharedInstance(); }
  static TKNeighborVisitManager* visits() { return TKGameState::sharedGameState()->getNeighborManager(); }
  static TKControlLayer* hud() { return TKControlLayer::existingControlLayer(); }
  // Each round waits for the Java-side workers, runs what they queued for the engine thread and
  // then steps one frame. It gives up quietly after 400 rounds, so callers check the outcome
  // themselves.
  void settle(const std::function<bool()>& done) {
    for (int round = 0; round < 400 && !done(); ++round) {
      javaside::JavaSide::instance().waitForWorkers();
      engine::drainEngineThreadQueue();
      app_.step();
    }
  }
  // Draws the screen into the device folder; the path written.
  std::string snapshot(const std::string& name) {
    // A frame is stepped first so that the picture shows changes made just before the call.
    app_.step();
    const std::string picture = device_.path() + name;
    EXPECT_TRUE(engine::FrameCapture::saveFrame(picture));
    EXPECT_TRUE(KWFileUtil::doFileExist(picture)) << picture;
    return picture;
  }
};

TEST_F(SocialPanelLiveTest, AFriendRowOfTheSyncedStoreLandsOnThatPlayersFarm) {
  Answer followed =
      gameAs(kUserKey, "POST", "/user/" + std::string(kUserKey) + "/v2/follow", R"({"cid": ")" + std::string(kSecondUserKey) + R"("})");
  ASSERT_TRUE(followed.status) << followed.body;
  social()->requestServerForFriendsAndFollowers();
  settle([] { return !social()->getPagingRequest() && !social()->getLevelsRequest(); });

  // The panel's intros were seen, so no intro box takes the row's tap.
  TKUser* player = TKGameState::sharedGameState()->getUser();
  // Steps from 32 on live in the second flag word, so a step numbered 35 would be bit 3, value 8.
  // The bits are ORed into the present value, which keeps other steps' flags, and this must happen
  // before the panel opens.
  player->updateTutorialFlag2(player->getTutorialFlag2() | (1 << (kTutorialStepFriendsIntro - 32)) | (1 << (kTutorialStepFollowersIntro - 32)));
  social()->setSelectedTab(kGSocialTabFriends);
  hud()->socialClicked(nullptr);
  app_.step();
  TKSocialScene* panel = hud()->getSocialScene();
  ASSERT_NE(panel, nullptr);
  // -1 stands for not found. The position in the shown list is also used as the table's cell index
  // below.
  int row = -1;
  KWArray* shown = panel->getShownList();
  for (int i = 0; shown && i < shown->count(); ++i)
    if (static_cast<TKSocialModelTwo*>(shown->getValueAtIndex(i))->getUserId() == kSecondUserKey) row = i;
  ASSERT_GE(row, 0) << "the followed player is a friend";
  auto* cell = dynamic_cast<TKSocialItemCell*>(panel->getTableView()->cellAtIndex(row));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(std::string(cell->userLabel_->getString()), "Cat");
  snapshot("social-friends.png");

  // The needy tab: nobody asked for help.
  panel->needyTabPressed(nullptr);
  EXPECT_TRUE(panel->noRecordLabel->isVisible());
  EXPECT_EQ(panel->getTableView()->cellsInUse().size(), 0u);
  snapshot("social-empty.png");

  panel->friendsTabPressed(nullptr);
  // The cell is fetched again because the needy tab left the table without cells; the pointer from
  // before the switch must not be used.
  cell = dynamic_cast<TKSocialItemCell*>(panel->getTableView()->cellAtIndex(row));
  ASSERT_NE(cell, nullptr);
  app_.tap(testsupport::HeadlessApp::centreOf(cell->cellBGSp_.get()));
  EXPECT_EQ(TKGameState::sharedGameState()->getGameMode(), kGameModeVisitingNeighbour);
  // The neighbour index is one less than the row, so a friend in row 1 has index 0.
  EXPECT_EQ(TKGameState::sharedGameState()->getFriendNeighborIndex(), row - 1);
  settle([] { return !visits()->getGameStateRequest(); });
  // The wait also ends when a dialog appears, so a failed visit doesn't use up all the rounds; the
  // mode check that follows tells the two apart.
  settle([] { return !visits()->getLoadingView() || visits()->getDialog(); });
  ASSERT_EQ(visits()->getInternalMode(), kVisitModeVisiting) << os::testing::logText();
  ASSERT_NE(TKGameState::sharedGameState()->getNeighborUser(), nullptr);
  EXPECT_EQ(TKGameState::sharedGameState()->getNeighborUser()->getUserId(), kSecondUserKey);
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene(),
            TKMainController::getMainController()->getMainScene());
  EXPECT_FALSE(hud()->getIsSocialOpen()) << "the farm was rebuilt without the panel";
  // The server counted the visit exactly once.
  EXPECT_EQ(count("SELECT value FROM counters WHERE name = 'player_visits:" + std::string(kSecondUserKey) + "'"), 1);
}

}  // namespace
}  // namespace devtest
