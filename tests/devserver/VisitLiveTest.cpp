// Visits between two players on the running development server: player A leaves the own farm
// for B's after posting its changes, likes and follows B's farm, goes home without a request,
// is refused B, the farm being loaded and the own farm, and sees the one-button dialog for an
// unknown farm; and the farm statistics popup against the same server.
#include <gtest/gtest.h>

#include <string>

#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "Classes/GameState/TKNeighbourGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Social/TKNeighborVisitManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/FarmStatsUI/TKFarmStatsManager.h"
#include "Classes/UI/FarmStatsUI/TKFarmStatsPopup.h"
#include "Classes/UI/Orders/TKOrderTruck.h"
#include "KitewingSuite/DialogUI/KWDialogView.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWWeak.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "LiveClientFixture.h"
#include "platform/engine/Director.h"
#include "platform/engine/EngineThreadQueue.h"
#include "platform/engine/FrameCapture.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "platform/java/JavaSide.h"
#include "platform/os/os.h"
#include "virtual_goods/network/VGRequestHandler.h"

namespace devtest {
namespace {

class VisitLiveTest : public LiveClientTest {
 protected:
  void TearDown() override {
    // A rebuilt farm scene has a controller of its own.
    controller_ = TKMainController::getMainController();
    LiveClientTest::TearDown();
  }
  static TKGameState* state() { return TKGameState::sharedGameState(); }
  static TKNeighborVisitManager* visits() { return state()->getNeighborManager(); }
  static TKControlLayer* hud() { return TKControlLayer::existingControlLayer(); }
  // Replies and frames until the condition holds.
  void settle(const std::function<bool()>& done) {
    for (int round = 0; round < 400 && !done(); ++round) {
      javaside::JavaSide::instance().waitForWorkers();
      engine::drainEngineThreadQueue();
      app_.step();
    }
  }
  // The visit's fetch answered and, a second later, the farm scene rebuilt.
  void settleVisit() {
    settle([] { return !visits()->getGameStateRequest(); });
    settle([] { return !visits()->getLoadingView() || visits()->getDialog(); });
  }
  static std::string bubbleText() {
    TKControlLayer* layer = hud();
    auto* label = layer ? dynamic_cast<engine::LabelTTF*>(layer->getContainerNode()->getChildByTag(
                              TKMainController::kBubbleLabelTag))
                        : nullptr;
    return label ? label->getString() : "";
  }
  static engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }
};

TEST_F(VisitLiveTest, AVisitsBLikesFollowsAndGoesHome) {
  // A pending change of A's own farm goes out before A leaves it.
  state()->getUser()->setFarmName("Ann's acres");
  ASSERT_TRUE(visits()->visitNeighbor(kSecondUserKey));
  EXPECT_EQ(visits()->getInternalMode(), kVisitModeLeavingOwnFarm);
  EXPECT_EQ(state()->getGameMode(), kGameModeVisitingNeighbour);
  ASSERT_NE(visits()->getLoadingScene(), nullptr);
  app_.step();
  EXPECT_EQ(runningScene(), visits()->getLoadingScene());
  // The post is in flight: the fetch waits for it.
  EXPECT_EQ(state()->getGameStateHandler()->getPostDataStatus(), tk_kPostDataStatusInProgress);
  EXPECT_EQ(visits()->getGameStateRequest(), nullptr);

  settle([] { return visits()->getGameStateRequest() != nullptr; });
  EXPECT_NE(storedSection("user").find("Ann's acres"), std::string::npos) << "posted before leaving";
  settleVisit();
  ASSERT_EQ(visits()->getInternalMode(), kVisitModeVisiting) << os::testing::logText();
  ASSERT_NE(state()->getNeighborUser(), nullptr);
  EXPECT_EQ(state()->getNeighborUser()->getUserId(), kSecondUserKey);
  ASSERT_NE(TKMainController::getMainController(), nullptr);
  EXPECT_EQ(runningScene(), TKMainController::getMainController()->getMainScene());
  EXPECT_TRUE(hud()->homeButton_->isVisible()) << "the neighbour layout";
  EXPECT_TRUE(hud()->neighborLikeButton_->isEnabled());
  EXPECT_EQ(count("SELECT value FROM counters WHERE name = 'player_visits:" + std::string(kSecondUserKey) + "'"), 1);
  // B's farm with the neighbour HUD, drawn as the screen shows it.
  app_.step();
  const std::string picture = device_.path() + "b-farm.png";
  ASSERT_TRUE(engine::FrameCapture::saveFrame(picture));
  EXPECT_TRUE(KWFileUtil::doFileExist(picture));

  // Refused while B is shown, and A's own farm always.
  EXPECT_FALSE(visits()->visitNeighbor(kSecondUserKey));
  EXPECT_FALSE(visits()->visitNeighbor(kUserKey));
  EXPECT_EQ(visits()->getInternalMode(), kVisitModeVisiting);
  EXPECT_EQ(visits()->getLoadingView(), nullptr);

  visits()->likeNeighborFarm();
  visits()->likeNeighborFarm();  // one like in flight at a time
  EXPECT_EQ(bubbleText(), "") << "the text waits for the server";
  settle([] { return !visits()->getLikeInFlight() && !bubbleText().empty(); });
  EXPECT_NE(bubbleText().find("LIKED"), std::string::npos) << bubbleText();
  EXPECT_FALSE(hud()->neighborLikeButton_->isEnabled());
  EXPECT_EQ(count("SELECT COUNT(*) FROM relations WHERE kind = 'like'"), 1);

  visits()->followNeighbor();
  settle([] { return !visits()->getFollowInFlight(); });
  EXPECT_EQ(state()->getIsFollowing(), 1);
  EXPECT_TRUE(hud()->neighborFollowButton->isSelected());
  app_.advanceSeconds(1.5);  // another second: not the follow again for the server
  visits()->unfollowNeighbor();
  settle([] { return !visits()->getFollowInFlight(); });
  EXPECT_EQ(state()->getIsFollowing(), 0);
  EXPECT_FALSE(hud()->neighborFollowButton->isSelected());
  // The ended follow keeps its row, so the friends sync hears of it.
  EXPECT_EQ(count("SELECT COUNT(*) FROM relations WHERE kind = 'follow' AND status = 'following'"), 0);

  // Home: A's farm from memory, no request.
  visits()->loadHome();
  EXPECT_EQ(visits()->getInternalMode(), kVisitModeGoingHome);
  EXPECT_EQ(state()->getGameMode(), kGameModeOwnFarm);
  EXPECT_EQ(state()->getNeighbourGameState(), nullptr);
  EXPECT_EQ(visits()->getGameStateRequest(), nullptr);
  settle([] { return visits()->getInternalMode() == kVisitModeIdle; });
  EXPECT_EQ(runningScene(), TKMainController::getMainController()->getMainScene());
  EXPECT_FALSE(hud()->homeButton_->isVisible());
  EXPECT_EQ(state()->getUser()->getFarmName(), "Ann's acres");
}

TEST_F(VisitLiveTest, AnUnknownFarmGivesTheOneButtonDialogThatEndsTheVisit) {
  // Its characters are no reason to refuse it: it travels as one segment.
  ASSERT_TRUE(visits()->visitNeighbor("x/../y"));
  EXPECT_FALSE(visits()->visitNeighbor("x/../y")) << "the farm being loaded";
  settle([] { return visits()->getDialog() && visits()->getDialog()->getParent(); });
  EXPECT_TRUE(app_.logContains("x%2F..%2Fy")) << os::testing::logText();
  ASSERT_NE(visits()->getDialog(), nullptr);

  // Retry fetches again; cancel then ends the visit.
  visits()->clickButtonAtIndex(0, visits()->getDialog());
  EXPECT_NE(visits()->getGameStateRequest(), nullptr);
  settle([] { return visits()->getDialog() && visits()->getDialog()->getParent(); });
  visits()->clickButtonAtIndex(1, visits()->getDialog());
  EXPECT_EQ(state()->getGameMode(), kGameModeOwnFarm);
  ASSERT_TRUE(visits()->visitNeighbor("nobody-1"));
  settle([] { return visits()->getDialog() && visits()->getDialog()->getParent(); });
  EXPECT_EQ(visits()->getErrorCode(), TKNeighborVisitManager::kStatusUserNotExist);
  visits()->clickButtonAtIndex(0, visits()->getDialog());
  EXPECT_EQ(visits()->getTargetId(), "");
  EXPECT_EQ(state()->getGameMode(), kGameModeOwnFarm);
  EXPECT_EQ(visits()->getInternalMode(), kVisitModeIdle);
  EXPECT_EQ(visits()->getDialog(), nullptr);
  app_.step();
  EXPECT_EQ(runningScene(), TKMainController::getMainController()->getMainScene());
}

TEST_F(VisitLiveTest, OnBsFarmFailuresKeepTheVisitAndHomeWaitsForStallPosts) {
  ASSERT_TRUE(visits()->visitNeighbor(kSecondUserKey));
  settle([] { return visits()->getGameStateRequest() != nullptr; });
  settleVisit();
  ASSERT_EQ(visits()->getInternalMode(), kVisitModeVisiting);

  // The statistics on B's farm are B's, without the own-farm rows.
  engine::RefPtr<TKFarmStatsPopup> popUp = engine::RefPtr<TKFarmStatsPopup>::retain(TKFarmStatsPopup::getInstance(false));
  ASSERT_NE(popUp, nullptr);
  settle([&] { return !popUp->loadingLabel_->isVisible(); });
  app_.step();
  EXPECT_TRUE(popUp->likeCount_->isVisible());
  EXPECT_FALSE(popUp->trainPoints_->isVisible());
  EXPECT_FALSE(popUp->inviteCodeValueLabel_->isVisible());
  EXPECT_EQ(std::string(popUp->farmName_->getString()), state()->getNeighborUser()->getFarmName());
  popUp.reset();

  // A refused like shows nothing and leaves the button usable.
  // B leaves the server: its like and its statistics are refused.
  ASSERT_TRUE(sql("DELETE FROM players WHERE user_key = '" + std::string(kSecondUserKey) + "'"));
  visits()->likeNeighborFarm();
  settle([] { return !visits()->getLikeInFlight(); });
  app_.step();
  EXPECT_EQ(bubbleText(), "");
  EXPECT_TRUE(hud()->neighborLikeButton_->isEnabled());

  engine::RefPtr<TKFarmStatsPopup> failed =
      engine::RefPtr<TKFarmStatsPopup>::retain(TKFarmStatsPopup::getInstance(false));
  ASSERT_NE(failed, nullptr);
  settle([&] { return failed->noFarmStatsLabel_->isVisible(); });
  EXPECT_FALSE(failed->loadingLabel_->isVisible());
  EXPECT_FALSE(failed->likeCount_->isVisible());
  EXPECT_FALSE(failed->truckDeliveriesLabel_->isVisible());
  failed.reset();

  // A failed farm-to-farm fetch ends on B's farm, still visiting.
  // It waits for the stall's purchase posts to end.
  state()->setSocialPostInProgress(true);
  ASSERT_TRUE(visits()->visitNeighbor("nobody-2"));
  EXPECT_EQ(visits()->getInternalMode(), kVisitModeFarmToFarm);
  EXPECT_EQ(visits()->getGameStateRequest(), nullptr);
  state()->setSocialPostInProgress(false);
  visits()->postSocialDataSuccessCb();
  EXPECT_NE(visits()->getGameStateRequest(), nullptr);
  settle([] { return visits()->getDialog() && visits()->getDialog()->getParent(); });
  visits()->clickButtonAtIndex(1, visits()->getDialog());
  EXPECT_EQ(state()->getGameMode(), kGameModeVisitingNeighbour);
  ASSERT_NE(state()->getNeighborUser(), nullptr);
  EXPECT_EQ(state()->getNeighborUser()->getUserId(), kSecondUserKey);

  // Home during the stall's purchase posts goes on when they end.
  state()->setSocialPostInProgress(true);
  visits()->loadHome();
  app_.advanceSeconds(2);
  EXPECT_TRUE(visits()->getHomeWaitsForShopPosts());
  EXPECT_EQ(state()->getGameMode(), kGameModeVisitingNeighbour);
  state()->setSocialPostInProgress(false);
  visits()->postSocialDataSuccessCb();
  settle([] { return visits()->getInternalMode() == kVisitModeIdle; });
  EXPECT_EQ(state()->getGameMode(), kGameModeOwnFarm);
  EXPECT_EQ(state()->getNeighbourGameState(), nullptr);
  app_.step();
  EXPECT_EQ(runningScene(), TKMainController::getMainController()->getMainScene());
}

TEST_F(VisitLiveTest, TheStatisticsPopupShowsTheFarmShown) {
  for (int i = 0; i < 2; ++i) {
    gameAs(kSecondUserKey, "GET", std::string("/user/") + kSecondUserKey + "/gamestate?seeker_id=" + kSecondUserKey);
    gameAs(kUserKey, "GET", std::string("/user/") + kUserKey + "/gamestate?seeker_id=" + kUserKey);
  }
  gameAs(kSecondUserKey, "GET", std::string("/user/") + kUserKey + "/gamestate?seeker_id=" + kSecondUserKey);
  gameAs(kSecondUserKey, "POST", std::string("/user/") + kUserKey + "/like",
         std::string(R"({"user_id": ")") + kSecondUserKey + "\"}");
  // Two quick departures of the truck: the second post replaces the first in flight.
  TKOrderTruck* truck = TKOrderTruck::sharedInstance();
  truck->deliverOrder(0);
  KWWeak<TKFarmStatsManager> first(truck->getDeliveryStatsManager());
  ASSERT_TRUE(first && first->getRequest());
  app_.advanceSeconds(1.5);
  truck->deliverOrder(0);
  EXPECT_EQ(first.get(), nullptr) << "the first manager and its post in flight were dropped";
  ASSERT_NE(truck->getDeliveryStatsManager(), nullptr);
  EXPECT_NE(truck->getDeliveryStatsManager()->getRequest(), nullptr);
  settle([&] { return !truck->getDeliveryStatsManager()->getRequest(); });

  engine::RefPtr<TKFarmStatsPopup> popUp = engine::RefPtr<TKFarmStatsPopup>::retain(TKFarmStatsPopup::getInstance(false));
  ASSERT_NE(popUp, nullptr);
  EXPECT_TRUE(popUp->loadingLabel_->isVisible());
  settle([&] { return !popUp->loadingLabel_->isVisible(); });
  app_.step();
  const std::string deliveries = popUp->truckDeliveriesCount_->getString();
  EXPECT_TRUE(deliveries == "1" || deliveries == "2") << deliveries;
  EXPECT_STREQ(popUp->playerVisitsCount_->getString(), "1");
  EXPECT_STREQ(popUp->likeCount_->getString(), "1");
  EXPECT_STREQ(popUp->rssMaxRevenueCount_->getString(), "0");
  EXPECT_TRUE(popUp->trainPoints_->isVisible());
  EXPECT_TRUE(popUp->inviteCodeValueLabel_->isVisible());
  EXPECT_EQ(std::string(popUp->inviteCodeValueLabel_->getString()), state()->getUser()->getUserInviteCode());
  EXPECT_FALSE(popUp->noFarmStatsLabel_->isVisible());
}

}  // namespace
}  // namespace devtest
