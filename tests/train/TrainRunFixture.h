// A train run to fill, ship and settle on the manual clock: trains from level 2 with 30 base
// points, three barn goods of store 3 (one per car, 20 coins and 4 XP an order), the model read
// as the game state's "train" section, nine orders in the states a test asks for, and the
// analytics events the partner SDK got.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Backend/Models/TKTrainModel.h"
#include "Classes/Backend/Models/TKStorage.h"
#include "Classes/Backend/Models/TKTrainOrderModel.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "TrainFixture.h"
#include "services/analytics/TKAnalyticsHooks.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "services/tessera/TesseraX.h"
#include "tests/support/ServerClock.h"

namespace traintest {

constexpr int64_t kNow = 1800000000;
constexpr int kBasePoints = 30;
constexpr int kTrainXp = 12;
constexpr const char* kGoods[] = {"3_3_1", "3_3_2", "3_3_3"};

class TrainRunTest : public TrainTest {
 protected:
  void SetUp() override {
    TrainTest::SetUp();
    savedHooks_ = TKAnalyticsHooks::shared();
    TKAnalyticsHooks::shared().tesseraIntegrated = [] { return true; };
    testsupport::synchroniseServerClock(kNow);
    useConstants(R"({"train_unlockLevel": 2, "train_base_points": 30})");
    useGoods({{1, "A", 4, 10, 2, 1, 1}, {2, "A", 3, 10, 2, 1, 1}, {3, "A", 1, 10, 2, 1, 1}});
    setLevel(2);
    // The barn that holds the goods.
    KWRef<TKStorage> barn = KWMakeRef<TKStorage>("3", GridPoint{18, 8}, "1_7_1", kObjectTypeBarn);
    barn->setCurrentCapacity(50);
    state()->getFarmManager()->addObject(barn.get(), kObjectTypeBarn);
  }
  void TearDown() override {
    // Fly effects land and let go of themselves.
    app.advanceSeconds(5, 100);
    TKAnalyticsHooks::shared() = savedHooks_;
    TesseraX::purgeSharedInstance();
    TrainTest::TearDown();
  }

  static void setNow(int64_t now) { testsupport::synchroniseServerClock(now); }
  static void introDone() { state()->getTutorialManager()->embedTutorialBit(kTutorialStepTrainIntro); }

  // The "train" section: arrived at the time, its arrival recorded unless told otherwise.
  static std::string trainSection(int64_t arrivedAt, bool recorded = true) {
    return R"({"arrived_at": )" + std::to_string(arrivedAt) +
           R"(, "session_num": 4, "departed_at": 0, "help_used_count": 0, "reward_xps": )" +
           std::to_string(kTrainXp) + R"(, "reward_vouchers": 0, "reward_train_points": )" +
           std::to_string(recorded ? kBasePoints : 0) + "}";
  }
  // Nine orders "0" to "8" of u77, order i in states[i] (0 when the list is short), two of the
  // good of its car each.
  static std::string ordersList(const std::vector<int>& states) {
    std::string text = "[";
    for (int i = 0; i < 9; ++i) {
      const int orderState = i < static_cast<int>(states.size()) ? states[static_cast<size_t>(i)] : 0;
      text += std::string(i ? ", " : "") + R"({"state": )" + std::to_string(orderState) + R"(, "meta_id": ")" +
              kGoods[i / 3] + R"(", "cid": ")" + std::to_string(i) +
              R"(", "user_id": "u77", "session_num": 4, "count": 2, "reward_xps": 4, "reward_coins": 20,)"
              R"( "reward_train_points": 1})";
    }
    return text + "]";
  }
  // The manager's model and orders as a load gives them.
  static void loadRun(TKTrainOrdersManager* train, int64_t arrivedAt, const std::vector<int>& states,
                      bool recorded = true) {
    KWRef<KWMap> section = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(trainSection(arrivedAt, recorded)));
    ASSERT_TRUE(train->populateTrainModel(section.get()));
    KWRef<KWArray> orders = KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(ordersList(states)));
    ASSERT_TRUE(train->loadArrayFromServer(orders.get()));
  }
  static std::vector<int> filled(int count) { return std::vector<int>(static_cast<size_t>(count), 3); }

  static TKCentralStorageWrapper* storage() { return TKCentralStorageWrapper::sharedStorageWrapper(); }
  static int coins() { return state()->getUser()->getCoins(); }
  static uint64_t experience() { return state()->getUser()->getExperience(); }
  static uint32_t trainPoints() { return state()->getUserStats()->getTrainPoints(); }

  // The fields of each event of the id the partner SDK got, oldest first.
  std::vector<std::string> events(const std::string& id) {
    std::vector<std::string> found;
    for (const javaside::JavaCall& call : script().calls("reportEventWithParams")) {
      if (call.args.size() > 1 && call.args[0].asString() == id) found.push_back(call.args[1].asString());
    }
    return found;
  }
  // The field of the last event of the id, as JSON text ("" when none).
  std::string lastField(const std::string& id, const char* field) {
    std::vector<std::string> all = events(id);
    if (all.empty()) return "";
    KWRef<KWMap> fields = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(all.back()));
    KWObject* value = fields ? fields->getValueForKey(field) : nullptr;
    if (!value) return "";
    KWRef<KWMap> one = KWMakeRef<KWMap>();
    one->setKeyValue("v", value);
    const std::string text = KWJsonUtil::getStringFromMap(one.get());
    return text.substr(5, text.size() - 6);
  }
  // The recorded change map of the order, as JSON ("" when none is pending).
  static std::string pendingOrder(const std::string& cid) {
    KWArray* list = pendingList("train_orders");
    for (int i = 0; list && i < list->count(); ++i) {
      KWMap* order = asKWMap(list->getValueAtIndex(i));
      if (order && order->getStringValueForKey("cid", "") == cid) return KWJsonUtil::getStringFromMap(order);
    }
    return "";
  }

 private:
  TKAnalyticsHooks savedHooks_;
};

}  // namespace traintest
