// The game's post against a server that stops and starts again on its port, as after a kill:
// the post finds it gone, its retry one post interval later finds it back and is stored, and
// no dialog stops the posts that follow.
#include <gtest/gtest.h>

#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "LiveClientFixture.h"
#include "platform/os/os.h"

namespace devtest {
namespace {

class PostAfterRestartLiveTest : public LiveClientTest {
 protected:
  static TKGameStateHandler* poster() { return TKGameState::sharedGameState()->getGameStateHandler(); }
  static void changeOrders(const std::string& cid) {
    const std::string orders = R"([{"cid": ")" + cid + R"(", "meta_id": "3_2_1", "state": 1, "count": 2}])";
    KWRef<KWArray> list = KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(orders));
    TKDeltaManager::sharedDeltaManager()->getPutMap()->setKeyValue("train_orders", list.get());
  }
  static bool settled() { return poster()->getPostDataStatus() != tk_kPostDataStatusInProgress; }
};

TEST_F(PostAfterRestartLiveTest, ThePostAfterTheServerIsBackOnItsPortIsStored) {
  const double interval = TKGameConstants::sharedGameConstants()->getDeltaPostInterval();
  changeOrders("restart-1");
  server().stop();
  ASSERT_EQ(poster()->postGameState(), tk_kPostDataStatusInProgress);
  runUntil([] { return os::testing::logContains("failed with"); });
  ASSERT_TRUE(os::testing::logContains("failed with")) << os::testing::logText();
  restartServer(true);

  app_.advanceSeconds(interval + 0.5);
  runUntil(settled);
  ASSERT_TRUE(settled()) << os::testing::logText();
  EXPECT_EQ(poster()->getFailedPostCount(), 0) << os::testing::logText();
  EXPECT_EQ(poster()->getDialog(), nullptr);
  EXPECT_NE(storedSection("train_orders").find("restart-1"), std::string::npos);

  // The next post goes as usual.
  changeOrders("restart-2");
  ASSERT_EQ(poster()->postGameState(), tk_kPostDataStatusInProgress);
  runUntil(settled);
  EXPECT_NE(storedSection("train_orders").find("restart-2"), std::string::npos) << os::testing::logText();
}

}  // namespace
}  // namespace devtest
