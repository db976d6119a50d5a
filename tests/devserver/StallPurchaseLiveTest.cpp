// Buying from a friend's roadside stall between two players on the running development server:
// A visits B's farm and buys a slot, the purchase post marks B's slot sold to A, and B's next post
// reply reports the sale once.
#include <gtest/gtest.h>

#include <string>

#include "Classes/Backend/Models/TKShopSlotModel.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Social/TKNeighborVisitManager.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopManager.h"
#include "Classes/UI/RoadSideShop/TKShopGameStateManager.h"
#include "LiveClientFixture.h"
#include "devserver/JsonText.h"
#include "platform/engine/EngineThreadQueue.h"
#include "platform/java/JavaSide.h"
#include "platform/os/os.h"

namespace devtest {
namespace {

constexpr const char* kWheat = "3_2_1";

class StallPurchaseLiveTest : public LiveClientTest {
 protected:
  void TearDown() override {
    // A rebuilt farm scene has a controller of its own.
    controller_ = TKMainController::getMainController();
    LiveClientTest::TearDown();
  }
  static TKGameState* state() { return TKGameState::sharedGameState(); }
  static TKRoadSideShopManager* shops() { return state()->getRoadsideShopMananger(); }
  void settle(const std::function<bool()>& done) {
    for (int round = 0; round < 400 && !done(); ++round) {
      javaside::JavaSide::instance().waitForWorkers();
      engine::drainEngineThreadQueue();
      app_.step();
    }
  }
  std::string storedSlot(const std::string& owner, const char* cid) {
    return text("SELECT body FROM records WHERE user_key = '" + owner + "' AND list = 'shop_items' AND cid = '" +
                cid + "'");
  }
};

TEST_F(StallPurchaseLiveTest, ABuysBsSlotAndBsNextPostReplyTellsOfItOnce) {
  // B puts three wheat up for 30 coins, advertised.
  const std::string slot = std::string(R"({"cid": "1", "meta_id": ")") + kWheat +
                           R"(", "position": 0, "price": 30, "unlock_level": 1, "quantity": 3, "status": 2,)"
                           R"( "created_at": 1749990000, "facebook_id": "", "shop_id": "s", "user_name": "Bea"})";
  ASSERT_TRUE(gameAs(kSecondUserKey, "POST", "/user/" + std::string(kSecondUserKey) + "/shop/add",
                     R"({"shop_items": [)" + slot + R"(], "facebook_id": ""})")
                  .status);

  // A visits B and buys the slot.
  state()->getUser()->setCoins(100);
  TKNeighborVisitManager* visits = state()->getNeighborManager();
  ASSERT_TRUE(visits->visitNeighbor(kSecondUserKey));
  settle([&] { return visits->getInternalMode() == kVisitModeVisiting && !visits->getLoadingView(); });
  ASSERT_EQ(state()->getGameMode(), kGameModeVisitingNeighbour) << os::testing::logText();
  settle([] { return shops()->getFetchState() != TKRoadSideShopManager::kRequestFetchRunning; });
  ASSERT_EQ(shops()->getSlotAtIndex(0)->getStatus(), kShopSlotStatusAdvertised);
  // This client has no catalogue for the storage's checks: the purchase is applied here as the
  // popup applies it, then handed to the stall purchase manager.
  TKShopSlotModel* bought = shops()->getSlotAtIndex(0);
  state()->getUser()->setCoins(state()->getUser()->getCoins() - static_cast<int32_t>(bought->getPrice()));
  shops()->changeSlotStatusAtIndex(0, kShopSlotStatusEmpty);
  state()->getShopStateManager()->postShopData(bought);
  EXPECT_TRUE(state()->getSocialPostInProgress());
  settle([] { return !state()->getSocialPostInProgress(); });
  EXPECT_TRUE(state()->getShopStateManager()->getHandlers().empty());
  const std::string sold = storedSlot(kSecondUserKey, "1");
  EXPECT_NE(sold.find(R"("status":3)"), std::string::npos) << sold;
  EXPECT_NE(sold.find(std::string(R"("buyer_id":")") + kUserKey + "\""), std::string::npos) << sold;

  // B's next post reply reports the sale once, as stored: sold to A.
  auto soldInPost = [this]() {
    Answer posted = post(std::string(R"({"user_id": ")") + kSecondUserKey + "\"}", kSecondUserKey);
    EXPECT_TRUE(posted.status) << posted.body;
    const rapidjson::Value& updates = posted.response()["server_updates"];
    return updates.HasMember("shop_items") ? devserver::JsonText::write(updates["shop_items"]) : std::string();
  };
  const std::string reported = soldInPost();
  EXPECT_NE(reported.find(R"("cid":"1")"), std::string::npos) << reported;
  EXPECT_NE(reported.find(R"("status":3)"), std::string::npos) << reported;
  EXPECT_NE(reported.find(std::string(R"("buyer_id":")") + kUserKey + "\""), std::string::npos) << reported;
  EXPECT_EQ(soldInPost(), "") << "told once";
}

}  // namespace
}  // namespace devtest
