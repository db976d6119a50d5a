// The roadside stall between the library and the running development server: the slots one
// player put up come back to another player visiting that farm, read by the library.
#include <gtest/gtest.h>

#include <string>

#include "Classes/Backend/Models/TKShopSlotModel.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "LiveClientFixture.h"
#include "devserver/JsonText.h"
#include "platform/os/os.h"

namespace devtest {
namespace {

class StallLiveTest : public LiveClientTest {};

TEST_F(StallLiveTest, AVisitorReadsTheSlotsTheOwnerPutUp) {
  // B puts two goods on sale through the stall's path.
  const std::string slots =
      R"([{"cid": "1", "meta_id": "3_1_1", "position": 0, "price": 30, "unlock_level": 1, "quantity": 3,)"
      R"( "status": 2, "created_at": 1749990000, "facebook_id": "", "shop_id": "s", "user_name": "Bea"},)"
      R"( {"cid": "3", "meta_id": "3_1_2", "position": 2, "price": 12, "unlock_level": 1, "quantity": 1,)"
      R"( "status": 4, "created_at": 1749990100, "facebook_id": "", "shop_id": "s", "user_name": "Bea"}])";
  Answer added = gameAs(kSecondUserKey, "POST", "/user/" + std::string(kSecondUserKey) + "/shop/add",
                        R"({"shop_items": )" + slots + R"(, "facebook_id": ""})");
  ASSERT_TRUE(added.status) << added.body;

  // A visits B's farm: the load of B's state asks the server for B's slots.
  rapidjson::Document data = connect(kSecondUserKey);
  ASSERT_TRUE(data.IsObject());
  KWRef<KWMap> reply = KWRef<KWMap>::adopt(
      KWJsonUtil::createKWMapFromString(R"({"data": )" + devserver::JsonText::write(data) + "}"));
  ASSERT_TRUE(reply);
  TKGameState* state = TKGameState::sharedGameState();
  state->setGameMode(kGameModeVisitingNeighbour);
  ASSERT_TRUE(state->loadGameStateFromServer(reply.get())) << os::testing::logText();
  TKRoadSideShopManager* shops = state->getRoadsideShopMananger();
  ASSERT_EQ(shops->getAvaliableSlotsCount(), 3) << "the starter stall";
  runUntil([shops] { return shops->getFetchState() != TKRoadSideShopManager::kRequestFetchRunning; });
  ASSERT_EQ(shops->getFetchState(), TKRoadSideShopManager::kRequestSucceeded) << os::testing::logText();

  TKShopSlotModel* first = shops->getSlotAtIndex(0);
  EXPECT_EQ(first->getMetaId(), "3_1_1");
  EXPECT_EQ(first->getStatus(), kShopSlotStatusAdvertised);
  EXPECT_EQ(first->getPrice(), 30u);
  EXPECT_EQ(first->getQuantity(), 3);
  EXPECT_EQ(shops->getSlotAtIndex(1)->getStatus(), kShopSlotStatusEmpty);
  EXPECT_EQ(shops->getSlotAtIndex(2)->getMetaId(), "3_1_2");
  EXPECT_EQ(shops->getSlotAtIndex(2)->getStatus(), kShopSlotStatusOnSale);
  EXPECT_FALSE(os::testing::logContains("refused")) << os::testing::logText();
  state->resetNeighborGameState();
  state->setGameMode(kGameModeOwnFarm);
}

}  // namespace
}  // namespace devtest
