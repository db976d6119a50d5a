// A train run between the library and the running development server: the run the library
// generates goes out with the next game-state post, and after a restart of the client it comes
// back from the connect's "train" and from the orders path, read by the library again.
#include <gtest/gtest.h>

#include <string>

#include "Classes/Backend/Models/TKTrainModel.h"
#include "Classes/Backend/Models/TKTrainOrderModel.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "LiveClientFixture.h"
#include "devserver/JsonText.h"
#include "platform/java/JavaSide.h"
#include "platform/os/os.h"
#include "tests/train/TrainCatalogue.h"
#include "virtual_goods/catalogue/VGObject.h"

namespace devtest {
namespace {

class TrainLiveTest : public LiveClientTest {
 protected:
  void TearDown() override {
    VGObject::freeAccessMap();
    LiveClientTest::TearDown();
  }
  static TKTrainOrdersManager* train() { return TKGameState::sharedGameState()->getOwnTrainOrdersManager(); }
  // Every order of the manager as "cid:product:count:state", by product then order.
  static std::string ordersText(TKTrainOrdersManager* manager) {
    std::string text;
    KWMap* orders = manager->getOrdersMap();
    for (int slot = 0; orders && slot < 9; ++slot) {
      TKTrainOrderModel* order = manager->getTrainOrderForId(std::to_string(slot));
      if (!order) continue;
      text += order->getOrderId() + ":" + order->getMetaId() + ":" + std::to_string(order->getItemCount()) + ":" +
              std::to_string(order->getOrderState()) + " ";
    }
    return text;
  }
};

TEST_F(TrainLiveTest, AGeneratedRunIsPostedAndComesBackAfterAReconnect) {
  // The client's catalogue: trains from level 2, three goods in each group, so every hour of the
  // rotation fills the three cars.
  javaside::JavaSide::instance().script().setReturn(javaside::kUtilHelper, "getAppVersion", 1.5f);
  traintest::readTrainConstants(device_.path(), R"({"train_unlockLevel": 2})");
  std::vector<traintest::Good> goods;
  const char* groups[] = {"A", "B", "C"};
  for (int id = 1; id <= 9; ++id) goods.push_back({id, groups[(id - 1) / 3], 1 + id % 4, 3 + id, 2, 1});
  traintest::readGoods(device_.path(), goods);
  TKGameState::sharedGameState()->getUser()->setLevel(2);

  TKGameState::sharedGameState()->stopPosting();
  train()->generateNewTrainOrders(0, true, false);
  TKGameState::sharedGameState()->resumePosting();
  const std::string generated = ordersText(train());
  ASSERT_EQ(std::count(generated.begin(), generated.end(), ' '), 9) << generated;
  const int32_t arrival = train()->getTrainObject()->getTrainArrivedAt();
  const int32_t session = train()->getTrainObject()->getTrainSessionNum();
  const std::string cars = KWJsonUtil::getStringFromMap(train()->getTrainObject()->getTrainCarsMap());

  TKGameStateHandler* poster = TKGameState::sharedGameState()->getGameStateHandler();
  poster->postGameState();
  runUntil([poster] { return poster->getPostDataStatus() != tk_kPostDataStatusInProgress; });
  ASSERT_NE(storedSection("train").find("\"arrived_at\":" + std::to_string(arrival)), std::string::npos)
      << storedSection("train") << os::testing::logText();

  // The client starts again: a fresh game state, the train from the connect, the orders asked for.
  TKGameState::purgeSharedInstance();
  signIn(kUserKey, "Ann");
  TKGameState::sharedGameState()->getUser()->setLevel(2);
  rapidjson::Document data = connect();
  ASSERT_TRUE(data.IsObject() && data.HasMember("train"));
  KWRef<KWMap> section =
      KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(devserver::JsonText::write(data["train"])));
  ASSERT_TRUE(train()->populateTrainModel(section.get()));
  EXPECT_EQ(train()->getTrainObject()->getTrainArrivedAt(), arrival);
  EXPECT_EQ(train()->getTrainObject()->getTrainSessionNum(), session);
  EXPECT_EQ(KWJsonUtil::getStringFromMap(train()->getTrainObject()->getTrainCarsMap()), cars);
  train()->sendServerCallToLoadOrders();
  ASSERT_TRUE(train()->isLoadingOrders());
  runUntil([] { return !train()->isLoadingOrders(); });
  EXPECT_FALSE(train()->isLoadingOrders()) << os::testing::logText();
  EXPECT_EQ(ordersText(train()), generated);
  EXPECT_FALSE(os::testing::logContains("refused")) << os::testing::logText();
}

}  // namespace
}  // namespace devtest
