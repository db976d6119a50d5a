// The delivery truck against the running development server: a whole trip on the manual clock
// counts one delivery of the player, which the farm statistics then report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Farm/HelloWorld.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/FarmStatsUI/TKFarmStatsManager.h"
#include "Classes/UI/Orders/TKOrderTruck.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "LiveClientFixture.h"
#include "devserver/DevServer.h"
#include "platform/engine/EngineThreadQueue.h"
#include "platform/java/JavaSide.h"

namespace devtest {
namespace {

using devserver::DevServer;

// One truck trip is driven frame by frame, and the player's delivery count is read from the server
// before and after it. The truck hangs under a holder node in the main layer while frame feeds
// network replies and time to the client. The test records each change of the truck's view, then
// waits for the delivery request to end before it reads the count again.
class TruckLiveTest : public LiveClientTest {
 protected:
  void TearDown() override {
    TKOrderTruck::purgeSharedInstance();
    // The holder is still null when the test stops before creating it, for instance when the first
    // count fails.
    if (holder_) holder_->removeFromParentAndCleanup(true);
    holder_.reset();
    LiveClientTest::TearDown();
  }
  int deliveries() {
    Answer stats = gameAs(kUserKey, "GET", std::string("/user/") + kUserKey + "/stats");
    EXPECT_EQ(stats.code, DevServer::kOk) << stats.body;
    // EXPECT_EQ does not leave the function, so this return keeps a failed answer from being
    // indexed; the test's ASSERT_GE then stops on the -1.
    if (stats.code != DevServer::kOk) return -1;
    return stats.response()["farm_stats"]["most_truck_deliveries"].GetInt();
  }
  // One frame with the network's replies taken in.
  void frame() {
    // Workers finish first, so that what they queued for the engine thread is drained before the
    // step and takes effect in the same frame.
    javaside::JavaSide::instance().waitForWorkers();
    engine::drainEngineThreadQueue();
    app_.step(1, 20);
  }

  engine::RefPtr<engine::Node> holder_;
};

TEST_F(TruckLiveTest, AWholeTripCountsOneDeliveryOnTheServer) {
  const int before = deliveries();
  ASSERT_GE(before, 0);
  holder_ = engine::RefPtr<engine::Node>::retain(engine::Node::create());
  controller_->getMainLayer()->addChild(holder_.get(), 0, TKMainController::kTruckNodeTag);
  TKOrderTruck* truck = TKOrderTruck::sharedInstance();
  ASSERT_NE(truck, nullptr);
  truck->setParentNode(holder_.get());
  holder_->addChild(truck, 0, TKMainController::kTruckNodeTag);
  truck->resetTruckPosition(kTKtruckNormal);
  ASSERT_EQ(truck->getTruckView(), kTKtruckParkedEmpty);

  truck->deliverOrder(0.5f);
  std::vector<int> views{truck->getTruckView()};
  // Runs all 1700 frames without stopping at the reward view, so a further change of view after it
  // would lengthen the list and fail the comparison.
  for (int i = 0; i < 34 * 50; ++i) {
    frame();
    if (truck->getTruckView() != views.back()) views.push_back(truck->getTruckView());
  }
  EXPECT_EQ(views, (std::vector<int>{kTKtruckDeliverOrder, kTKtruckTurnDuringOrder, kTKtruckDeliverOrderAway,
                                     kTKtruckReturning, kTKtruckTurnDuringReturning, kTKtruckReturningToBoard,
                                     kTKtruckParkedWithReward}));
  // The default of -1 is what a key that was never written would give.
  EXPECT_EQ(KWUserDefaults::sharedInstance()->getIntForKey(TKOrderTruck::kReachedBoardKey, -1),
            TKOrderTruck::kMarkerDriven);
  ASSERT_NE(truck->getDeliveryStatsManager(), nullptr);
  // Waits at most 200 frames for the request to go away; the check after the loop tells a finished
  // post from a wait that ran out.
  for (int i = 0; i < 200 && truck->getDeliveryStatsManager()->getRequest(); ++i) frame();
  EXPECT_EQ(truck->getDeliveryStatsManager()->getRequest(), nullptr) << "the post ended";
  EXPECT_EQ(deliveries(), before + 1);
}

}  // namespace
}  // namespace devtest
