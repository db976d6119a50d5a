// A train run between the library and the running development server: the run the library
// generates goes out with the next game-state post, and after a restart of the client it comes
// back from the connect's "train" and from the orders path, read by the library again; a
// complete shipment's train points are stored for the leaderboards.
#include <gtest/gtest.h>

#include <string>

#include "Classes/Backend/Models/TKTrainModel.h"
#include "Classes/Backend/Models/TKTrainOrderModel.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersManager.h"
#include "Classes/UI/TrainOrders/TKUITrain.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/GameState/TKUserState.h"
#include "virtual_goods/loader/VGGameLoader.h"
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

TEST_F(TrainLiveTest, ACompleteShipmentsPointsAreStored) {
  javaside::JavaSide::instance().script().setReturn(javaside::kUtilHelper, "getAppVersion", 1.5f);
  traintest::readTrainConstants(device_.path(), R"({"train_unlockLevel": 2, "train_base_points": 30})");
  TKGameState* state = TKGameState::sharedGameState();
  state->getUser()->setLevel(2);
  state->getTutorialManager()->embedTutorialBit(kTutorialStepTrainIntro);
  // Arrived 2 h 30 min ago: 17 h 30 min of station time left, 17 bonus points.
  const int64_t arrivedAt = VGGameLoader::sharedInstance()->getServerTime() - 9000;
  KWRef<KWMap> section = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
      R"({"arrived_at": )" + std::to_string(arrivedAt) +
      R"(, "session_num": 2, "departed_at": 0, "help_used_count": 0, "reward_xps": 0, "reward_vouchers": 0,)"
      R"( "reward_train_points": 30})"));
  ASSERT_TRUE(train()->populateTrainModel(section.get()));
  std::string orders = "[";
  for (int i = 0; i < 9; ++i)
    orders += std::string(i ? ", " : "") + R"({"state": 3, "meta_id": "3_2_1", "cid": ")" + std::to_string(i) +
              R"(", "user_id": "guest-1", "session_num": 2, "count": 1, "reward_xps": 1, "reward_coins": 5,)"
              R"( "reward_train_points": 1})";
  KWRef<KWArray> list = KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(orders + "]"));
  ASSERT_TRUE(train()->loadArrayFromServer(list.get()));
  train()->loadUITrain();
  ASSERT_NE(train()->getTrainView(), nullptr);
  ASSERT_TRUE(train()->getTrainView()->isAtStation());

  ASSERT_TRUE(train()->shipTrainOrders(false));
  EXPECT_EQ(state->getUserStats()->getTrainPoints(), 47u);
  int64_t stored = -1;
  bool found = false;
  runUntil([&] {
    std::string error;
    return server().ranks().pointsOf(kUserKey, &stored, &found, &error) && found;
  });
  ASSERT_TRUE(found) << os::testing::logText();
  EXPECT_EQ(stored, 47);
  EXPECT_FALSE(os::testing::logContains("refused")) << os::testing::logText();
}

}  // namespace
}  // namespace devtest
