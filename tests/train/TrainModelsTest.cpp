// The train and train order models: their reads of the server's maps with every way a map can
// fall short, their change maps and the session number's wrap.
#include <gtest/gtest.h>

#include <string>

#include "Classes/Backend/Models/TKTrainModel.h"
#include "Classes/Backend/Models/TKTrainOrderModel.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"

namespace {

KWRef<KWMap> parse(const std::string& json) { return KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(json)); }

// A null map reads as "(none)", which lets a missing map be compared like any other text.
std::string text(KWMap* map) { return map ? KWJsonUtil::getStringFromMap(map) : "(none)"; }

// Holds exactly the keys the order's change map writes, because a test below compares the two as
// text. A new field in the model needs its key here too.
constexpr const char* kWholeOrder =
    R"({"state": 1, "meta_id": "3_2_1", "cid": "4", "user_id": "u7", "session_num": 9, "helper_id": "h",)"
    R"( "helper_facebook_id": "fb", "helper_name": "Hal", "count": 3, "reward_xps": 6, "reward_coins": 30,)"
    R"( "reward_train_points": 2})";

// The whole order with one key replaced (or removed for a null value).
std::string orderWith(const char* key, const char* value) {
  KWRef<KWMap> map = parse(kWholeOrder);
  if (value) {
    // The value is JSON text, so "0" means a number and "\"\"" an empty string. It is wrapped in a
    // map because the parser used here reads maps, and taken out again under "v".
    KWRef<KWMap> replacement = parse(std::string("{\"v\": ") + value + "}");
    map->setKeyValue(key, replacement->getValueForKey("v"));
  } else {
    map->deleteValueForKey(key);
  }
  return text(map.get());
}

TEST(TrainModelTest, ReadsOfTheTrainRecord) {
  struct Case {
    const char* name;
    const char* json;
    bool read;
    // Null skips the check of the cars for cases that are about other fields.
    const char* cars;  // the cars map afterwards
    int32_t arrivedAt;
    int32_t session;
    int32_t rewardXps;
  };
  // The record is read in order and stops at the first bad value. Without arrived_at the given
  // session 3 is never reached and stays 0. Without reward_vouchers the reward_xps of 8 read
  // before it is kept. A missing departed_at stops nothing. The wide clock 4294967396 is 2^32 +
  // 100 and so reads as 100.
  const Case cases[] = {
      {"whole", R"({"train_cars_map": {"0": {"carType": 2, "carColor": 3}}, "arrived_at": 100, "session_num": 7,)"
                R"( "departed_at": 50, "help_used_count": 1, "reward_xps": 40, "reward_vouchers": 0,)"
                R"( "reward_train_points": 5})",
       true, R"({"0":{"carColor":3,"carType":2}})", 100, 7, 40},
      {"no cars map: the four default cars", R"({"arrived_at": 100, "help_used_count": 0, "reward_xps": 1,)"
                                             R"( "reward_vouchers": 0, "reward_train_points": 0})",
       true,
       R"({"0":{"carColor":0,"carType":4},"1":{"carColor":0,"carType":3},"2":{"carColor":0,"carType":1},)"
       R"("3":{"carColor":0,"carType":5}})",
       100, 0, 1},
      {"no arrived_at", R"({"session_num": 3, "reward_xps": 1})", false, nullptr, -1, 0, 0},
      {"session -1 reads as 0", R"({"arrived_at": 100, "session_num": -1, "help_used_count": 0, "reward_xps": 2,)"
                                R"( "reward_vouchers": 0, "reward_train_points": 0})",
       true, nullptr, 100, 0, 2},
      {"stops at the first missing count, keeping those before", R"({"arrived_at": 100, "help_used_count": 2,)"
                                                                 R"( "reward_xps": 8, "reward_train_points": 1})",
       false, nullptr, 100, 0, 8},
      {"a negative reward is as bad as a missing one", R"({"arrived_at": 100, "help_used_count": 0, "reward_xps": -5,)"
                                                       R"( "reward_vouchers": 0, "reward_train_points": 0})",
       false, nullptr, 100, 0, 0},
      {"a wider clock keeps its low 32 bits", R"({"arrived_at": 4294967396, "help_used_count": 0, "reward_xps": 0,)"
                                              R"( "reward_vouchers": 0, "reward_train_points": 0})",
       true, nullptr, 100, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KWRef<KWMap> map = parse(c.json);
    KWRef<TKTrainModel> train = KWMakeRef<TKTrainModel>();
    // A failed read still leaves the fields it got to, so the values below are checked for refused
    // records as well.
    EXPECT_EQ(train->populateModel(map.get()), c.read);
    if (c.cars) {
      EXPECT_EQ(text(train->getTrainCarsMap()), c.cars);
    }
    EXPECT_EQ(train->getTrainArrivedAt(), c.arrivedAt);
    EXPECT_EQ(train->getTrainSessionNum(), c.session);
    EXPECT_EQ(train->getTrainOrderRewardXps(), c.rewardXps);
  }
  // A null map is refused and not read.
  EXPECT_FALSE(KWMakeRef<TKTrainModel>()->populateModel(nullptr));
}

TEST(TrainModelTest, ManagerKeepsATrainWhoseRecordIsIncomplete) {
  engine::RefPtr<TKTrainOrdersManager> manager = engine::RefPtr<TKTrainOrdersManager>::adopt(new TKTrainOrdersManager());
  KWRef<KWMap> map = parse(R"({"session_num": 3})");
  // The manager reports success although the same map fails the model's own read for want of
  // arrived_at, so its true does not mean a complete record.
  EXPECT_TRUE(manager->populateTrainModel(map.get()));
  ASSERT_NE(manager->getTrainObject(), nullptr);
  EXPECT_EQ(manager->getTrainObject()->getTrainArrivedAt(), -1);
  // The first five characters, {"0":, are enough to tell the default cars from an empty map.
  EXPECT_EQ(text(manager->getTrainObject()->getTrainCarsMap()).substr(0, 5), R"({"0":)") << "the default cars";
}

TEST(TrainModelTest, SessionNumberAdvancesAndWraps) {
  // Numbers run from 1 to 25000. A train without a run has 0, and the wrap goes back to 1, so it
  // does not return to that value.
  const struct {
    int32_t from;
    int32_t to;
  } cases[] = {{0, 1}, {1, 2}, {24999, 25000}, {25000, 1}};
  for (const auto& c : cases) {
    KWRef<TKTrainModel> train = KWMakeRef<TKTrainModel>();
    KWRef<KWMap> map = parse(R"({"arrived_at": 1, "session_num": )" + std::to_string(c.from) + "}");
    // The result is not checked, since the map has no counts and the read ends early. The session
    // number is read before them, which is all this test needs.
    train->populateModel(map.get());
    train->updateTrainSessionNum();
    EXPECT_EQ(train->getTrainSessionNum(), c.to) << c.from;
  }
}

TEST(TrainModelTest, ChangeMapCarriesTheFixedIdAndTheCarsOrAnEmptyMap) {
  KWRef<TKTrainModel> train = KWMakeRef<TKTrainModel>();
  // A fresh model has arrived_at 0, unlike the -1 left by a read that finds none. Its cars go out
  // as an empty map, so the key is present even without cars.
  EXPECT_EQ(text(KWRef<KWMap>::adopt(train->getMapR()).get()),
            R"({"arrived_at":0,"cid":"1","departed_at":0,"help_used_count":0,"reward_train_points":0,)"
            R"("reward_vouchers":0,"reward_xps":0,"session_num":0,"train_cars_map":{}})");
  train->updateTrainCar("0", kTrainCarsTypeAnimal, kTrainCarsColorSecond);
  train->setTrainArrivedAt(500);
  train->setTrainOrderRewardTrainPoints(3);
  EXPECT_TRUE(train->isTrainPointsSet());
  // The caller owns the map it gets, hence the adopt. It is kept across the reset below to show
  // that the cars in it are not shared with the model.
  KWRef<KWMap> taken = KWRef<KWMap>::adopt(train->getMapR());
  EXPECT_EQ(text(asKWMap(taken->getValueForKey("train_cars_map"))), R"({"0":{"carColor":2,"carType":4}})");
  EXPECT_EQ(taken->getIntValueForKey("arrived_at", 0), 500);

  train->resetCarsMap();
  // After the reset the model has no cars map at all, yet the change map still writes {} for it.
  EXPECT_EQ(train->getTrainCarsMap(), nullptr);
  // The adopted map is a temporary that lives to the end of this statement, long enough for the
  // cars inside it to be turned into text.
  EXPECT_EQ(text(asKWMap(KWRef<KWMap>::adopt(train->getMapR())->getValueForKey("train_cars_map"))), "{}");
  EXPECT_EQ(text(asKWMap(taken->getValueForKey("train_cars_map"))), R"({"0":{"carColor":2,"carType":4}})")
      << "a change map taken before the reset keeps its cars";
  // Adding a car after the reset starts a new map, so the old car "0" does not come back.
  train->updateTrainCar("1", kTrainCarsTypeLast, kTrainCarsColorPlain);
  EXPECT_EQ(text(train->getTrainCarsMap()), R"({"1":{"carColor":0,"carType":5}})");
}

TEST(TrainOrderModelTest, ReadsOfAnOrderMap) {
  struct Case {
    const char* name;
    std::string json;
    bool read;
  };
  // The limits are at zero: a count of 0 reads, while a count of -2 is refused like a missing one.
  // The session number is the one key here that may be left out.
  const Case cases[] = {
      {"whole", kWholeOrder, true},
      {"count 0 is accepted", orderWith("count", "0"), true},
      {"no session reads as 0", orderWith("session_num", nullptr), true},
      {"empty cid", orderWith("cid", "\"\""), false},
      {"no meta_id", orderWith("meta_id", nullptr), false},
      {"no state", orderWith("state", nullptr), false},
      {"negative state", orderWith("state", "-3"), false},
      {"no count", orderWith("count", nullptr), false},
      {"negative count", orderWith("count", "-2"), false},
      {"negative coins", orderWith("reward_coins", "-30"), false},
      {"no train points", orderWith("reward_train_points", nullptr), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KWRef<KWMap> map = parse(c.json);
    KWRef<TKTrainOrderModel> order = KWMakeRef<TKTrainOrderModel>();
    // Only the result is checked, so this says nothing about which fields a refused order still
    // holds.
    EXPECT_EQ(order->populateModel(map.get()), c.read);
  }
  EXPECT_FALSE(KWMakeRef<TKTrainOrderModel>()->populateModel(nullptr));
}

TEST(TrainOrderModelTest, ChangeMapGivesBackWhatWasReadAndTheLogMapItsRewards) {
  KWRef<KWMap> map = parse(kWholeOrder);
  KWRef<TKTrainOrderModel> order = KWMakeRef<TKTrainOrderModel>();
  ASSERT_TRUE(order->populateModel(map.get()));
  EXPECT_EQ(order->getOrderState(), kTrainOrderStateHelpRequested);
  // Both sides are written by the same function from parsed maps, so the comparison is of keys and
  // values and not of the layout in kWholeOrder.
  EXPECT_EQ(text(KWRef<KWMap>::adopt(order->getMapR()).get()), text(map.get()));
  // The log map renames its fields: product_id is the meta_id and product_num the count. The train
  // points are not logged.
  EXPECT_EQ(text(KWRef<KWMap>::adopt(order->getLogMapR()).get()),
            R"({"coins_reward":30,"product_id":"3_2_1","product_num":3,"xp_reward":6})");
  KWRef<KWMap> fresh = KWRef<KWMap>::adopt(KWMakeRef<TKTrainOrderModel>()->getMapR());
  // The fallbacks -1 and "?" differ from the expected 0 and "", so a key missing from the map
  // would fail the check and not pass by its default.
  EXPECT_EQ(fresh->getIntValueForKey("state", -1), 0);
  EXPECT_EQ(fresh->getStringValueForKey("cid", "?"), "");
}

}  // namespace
