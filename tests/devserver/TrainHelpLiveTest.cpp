// Help on a train order between three clients and the running development server: A asks for
// help, B (A's farm loaded as a neighbour) fills the order, A's next post reply makes it filled
// with B's ids, and C filling it afterwards is refused and gets back what the fill took.
#include <gtest/gtest.h>

#include <string>

#include "Classes/Backend/Models/TKStorage.h"
#include "Classes/Backend/Models/TKTrainOrderModel.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersHelpManager.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "LiveClientFixture.h"
#include "devserver/JsonText.h"
#include "platform/os/os.h"
#include "tests/train/TrainCatalogue.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace devtest {
namespace {

constexpr const char* kGood = "3_3_1";

class TrainHelpLiveTest : public LiveClientTest {
 protected:
  void SetUp() override {
    LiveClientTest::SetUp();
    ASSERT_FALSE(makePlayer(kThirdUserKey).empty());
    traintest::readTrainConstants(device_.path(), R"({"train_unlockLevel": 2})");
    traintest::readGoods(device_.path(), {{1, "A", 4, 20, 2, 1, 1}});
    arrivedAt_ = VGGameLoader::sharedInstance()->getServerTime() - 600;
    // A's run 2 as A's posts stored it: nine open orders of two goods each.
    std::string orders;
    for (int i = 0; i < 9; ++i)
      orders += std::string(i ? ", " : "") + R"({"state": 0, "meta_id": ")" + kGood + R"(", "cid": ")" +
                std::to_string(i) + R"(", "user_id": ")" + kUserKey +
                R"(", "session_num": 2, "count": 2, "reward_xps": 4, "reward_coins": 20, "reward_train_points": 1})";
    ordersJson_ = "[" + orders + "]";
    Answer seeded = post(R"({"put_data": {"train_orders": )" + ordersJson_ + "}}");
    ASSERT_TRUE(seeded.status) << seeded.body;
  }
  void TearDown() override {
    TKGameState* state = TKGameState::sharedGameState();
    if (state->getGameMode() != kGameModeOwnFarm) {
      state->resetNeighborGameState();
      state->setGameMode(kGameModeOwnFarm);
    }
    VGObject::freeAccessMap();
    LiveClientTest::TearDown();
  }

  static TKGameState* state() { return TKGameState::sharedGameState(); }
  std::string trainSection() const {
    return R"({"arrived_at": )" + std::to_string(arrivedAt_) +
           R"(, "session_num": 2, "departed_at": 0, "help_used_count": 0, "reward_xps": 0, "reward_vouchers": 0,)"
           R"( "reward_train_points": 30})";
  }
  // The orders as the server has them now.
  KWArray* storedOrdersR(const std::string& signer) {
    Answer orders = gameAs(signer, "GET", "/user/" + std::string(kUserKey) + "/train/orders");
    EXPECT_TRUE(orders.status) << orders.body;
    return KWJsonUtil::createKWArrayFromString(devserver::JsonText::write(orders.response()));
  }
  void loadRun(TKTrainOrdersManager* train, KWArray* orders) {
    KWRef<KWMap> section = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(trainSection()));
    ASSERT_TRUE(train->populateTrainModel(section.get()));
    ASSERT_TRUE(train->loadArrayFromServer(orders));
  }
  // The client becomes the player of the key, on its own farm at level 2.
  void become(const std::string& key, const std::string& name) {
    TKGameState::purgeSharedInstance();
    signIn(key, name);
    state()->getUser()->setLevel(2);
  }
  // The client of the key visits A: A's user and run as the neighbour's; goods in the barn.
  TKTrainOrdersManager* visitA(const std::string& key) {
    KWRef<TKStorage> barn = KWMakeRef<TKStorage>("3", GridPoint{18, 8}, "1_7_1", kObjectTypeBarn);
    barn->setCurrentCapacity(50);
    state()->getFarmManager()->addObject(barn.get(), kObjectTypeBarn);
    EXPECT_TRUE(storage()->addItem(kGood, 2));
    state()->setGameMode(kGameModeVisitingNeighbour);
    KWRef<KWMap> reply = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
        R"({"data": {"user": {"cid": ")" + std::string(kUserKey) +
        R"(", "coins": 50, "bucks": 5, "level": 9, "obj_max_id": 12, "tutorial_step": 27, "tutorial_substep": 0,)"
        R"( "updated": 1700000000, "vouchers_ts": 1700000100, "language": "en"}, "following": 0}})"));
    EXPECT_TRUE(state()->loadGameStateFromServer(reply.get())) << os::testing::logText();
    TKTrainOrdersManager* neighbours = state()->getTrainOrdersManager();
    runUntil([neighbours] { return !neighbours->isLoadingOrders(); });
    KWRef<KWArray> orders = KWRef<KWArray>::adopt(storedOrdersR(key));
    loadRun(neighbours, orders.get());
    return neighbours;
  }
  static TKCentralStorageWrapper* storage() { return TKCentralStorageWrapper::sharedStorageWrapper(); }
  // Frames and replies until the help queue of the manager is empty.
  void settleHelp(TKTrainOrdersManager* train) {
    for (int round = 0; round < 50; ++round) {
      app_.advanceSeconds(0.25);
      runUntil([train] { return train->getHelpManager()->getRequestQueue().empty(); });
      if (train->getHelpManager()->getRequestQueue().empty()) return;
    }
  }

  int64_t arrivedAt_ = 0;
  std::string ordersJson_;
};

TEST_F(TrainHelpLiveTest, AAsksBFillsAHearsOfItAndCsLaterFillIsUndone) {
  // A asks for help on order 1.
  TKTrainOrdersManager* own = state()->getOwnTrainOrdersManager();
  KWRef<KWArray> orders = KWRef<KWArray>::adopt(storedOrdersR(kUserKey));
  loadRun(own, orders.get());
  ASSERT_TRUE(own->makeHelpRequestForOrderId("1"));
  settleHelp(own);
  EXPECT_EQ(count("SELECT COUNT(*) FROM train_help WHERE status = 1"), 1) << os::testing::logText();

  // B fills it on A's farm.
  become(kSecondUserKey, "Bob");
  TKTrainOrdersManager* onA = visitA(kSecondUserKey);
  ASSERT_EQ(onA->getTrainOrderForId("1")->getOrderState(), kTrainOrderStateHelpRequested);
  ASSERT_TRUE(onA->checkAndFillOrderForOrderId("1", nullptr)) << os::testing::logText();
  settleHelp(onA);
  EXPECT_EQ(onA->getTrainOrderForId("1")->getOrderState(), kTrainOrderStateFilledWithHelp);
  EXPECT_EQ(count("SELECT COUNT(*) FROM train_help WHERE status = 2"), 1) << os::testing::logText();

  // A's next post reply tells A of B's help.
  become(kUserKey, "Ann");
  own = state()->getOwnTrainOrdersManager();
  orders = KWRef<KWArray>::adopt(storedOrdersR(kUserKey));
  loadRun(own, orders.get());
  TKGameStateHandler* poster = state()->getGameStateHandler();
  poster->postGameState();
  runUntil([poster] { return poster->getPostDataStatus() != tk_kPostDataStatusInProgress; });
  TKTrainOrderModel* helped = own->getTrainOrderForId("1");
  EXPECT_EQ(helped->getOrderState(), kTrainOrderStateFilledWithHelp) << os::testing::logText();
  EXPECT_EQ(helped->getHelpingUserId(), kSecondUserKey);

  // C comes later: refused, and the fill is undone.
  become(kThirdUserKey, "Cid");
  onA = visitA(kThirdUserKey);
  const int goods = storage()->getCountForKey(kGood);
  const int coins = state()->getUser()->getCoins();
  // A has not posted the filled order yet: C still sees it asked for.
  ASSERT_EQ(onA->getTrainOrderForId("1")->getOrderState(), kTrainOrderStateHelpRequested);
  ASSERT_TRUE(onA->checkAndFillOrderForOrderId("1", nullptr)) << os::testing::logText();
  EXPECT_EQ(storage()->getCountForKey(kGood), goods - 2);
  settleHelp(onA);
  EXPECT_TRUE(os::testing::logContains("1015")) << os::testing::logText();
  EXPECT_EQ(storage()->getCountForKey(kGood), goods);
  EXPECT_EQ(state()->getUser()->getCoins(), coins);
  EXPECT_EQ(onA->getTrainOrderForId("1")->getOrderState(), kTrainOrderStateFilledWithHelp);
  EXPECT_EQ(onA->getTrainOrderForId("1")->getHelpingUserId(), kSecondUserKey) << "the server's order";
}

}  // namespace
}  // namespace devtest
