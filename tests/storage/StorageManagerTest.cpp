// The stored-good record, loading the barn and the silo, counts, taking goods and the delta.
#include <gtest/gtest.h>

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "StorageFixture.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/Storage/TKStorageItemModel.h"

namespace storagetest {
namespace {

// Feeds the barn and silo managers with JSON arrays, or with goods added through storage(), and
// reads the outcome back as counts, stored records and pending changes. JSON text runs through
// parse and load into loadFromServer, while storage() picks the building by the type of the good.
// The managers and the delta manager keep their state between the cases of one test. A test that
// adds goods and then expects no pending change therefore calls resetDelta in between.
KWRef<KWMap> parse(const std::string& json) { return KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(json)); }

// Loads the array under "a" of the JSON text into the manager.
bool load(TKStorageBaseManager* manager, const std::string& array) {
  // The holder must outlive the call, since the array passed on is a plain pointer into the parsed
  // map. A value that is no array becomes null in the cast.
  KWRef<KWMap> holder = parse("{\"a\":" + array + "}");
  return manager->loadFromServer(dynamic_cast<KWArray*>(holder->getValueForKey("a")));
}

using StorageManagerTest = StorageTest;

// A zero count is valid because a good that was used up keeps its record. Empty or absent ids, an
// absent count and counts outside 0 to 65535 are refused. In 16 bits 65536 would become 0 and look
// like an empty stock.
TEST_F(StorageManagerTest, RecordReadsOnlyCompleteServerMaps) {
  struct Case {
    const char* json;
    bool ok;
  } cases[] = {
      {R"({"cid":"c1","meta_id":"3_1_1","storage_id":"3","count":4})", true},
      {R"({"cid":"c1","meta_id":"3_1_1","storage_id":"3","count":0})", true},
      {R"({"cid":"","meta_id":"3_1_1","storage_id":"3","count":4})", false},
      {R"({"cid":"c1","meta_id":"","storage_id":"3","count":4})", false},
      {R"({"cid":"c1","meta_id":"3_1_1","count":4})", false},
      {R"({"cid":"c1","meta_id":"3_1_1","storage_id":"3"})", false},
      {R"({"cid":"c1","meta_id":"3_1_1","storage_id":"3","count":-3})", false},
      {R"({"cid":"c1","meta_id":"3_1_1","storage_id":"3","count":65536})", false},  // would wrap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    KWRef<KWMap> map = parse(c.json);
    // A fresh record per case, so that members read from an earlier map cannot make an incomplete
    // one pass.
    KWRef<TKStorageItemModel> record = KWMakeRef<TKStorageItemModel>();
    EXPECT_EQ(record->populate(map.get()), c.ok);
  }
}

// The JSON form is compared as exact text, so reordering its members breaks this test even if the
// values stay right.
TEST_F(StorageManagerTest, RecordFormsKeepTheirMembersAndOrder) {
  KWRef<TKStorageItemModel> record = KWMakeRef<TKStorageItemModel>("3_1_1", 7, "3", "u1_4");
  EXPECT_EQ(record->getAsJSON(), R"({"cid":"u1_4","meta_id":"3_1_1","count":7,"storage_id":"3"})");
  // Both map getters hand their result over to the caller, hence adopt; retaining it would leave
  // one reference too many.
  KWRef<KWMap> change = KWRef<KWMap>::adopt(record->getMapR());
  EXPECT_EQ(change->getStringValueForKey("cid", ""), "u1_4");
  EXPECT_EQ(change->getStringValueForKey("storage_id", ""), "3");
  EXPECT_EQ(change->getIntValueForKey("count", 0), 7);
  KWRef<KWMap> log = KWRef<KWMap>::adopt(record->getLogMapR());
  EXPECT_EQ(log->count(), 2);
  EXPECT_EQ(log->getStringValueForKey("meta_id", ""), "3_1_1");
}

// Records a and b share a key and become one of 4 + 3 = 7, so three entries leave two records.
// Slots count pieces, not records: 7 + 2 = 9, which leaves 1 free of the barn's 10. Loaded goods
// came from the server, so nothing may be queued to go back.
TEST_F(StorageManagerTest, LoadMergesDuplicatesAndRecordsNoDelta) {
  ASSERT_TRUE(load(barnManager(), R"([{"cid":"a","meta_id":"3_1_1","storage_id":"3","count":4},
                                      {"cid":"b","meta_id":"3_1_1","storage_id":"3","count":3},
                                      {"cid":"c","meta_id":"3_1_4","storage_id":"3","count":2}])"));
  ASSERT_TRUE(load(siloManager(), R"([{"cid":"s","meta_id":"3_1_2","storage_id":"2","count":5}])"));
  EXPECT_EQ(barnManager()->getCountForStorageKey("3", kBarnGood), 7);
  EXPECT_EQ(barnManager()->getStoredCount(), 2);
  EXPECT_EQ(barnManager()->getConsumedSlotsCount("3"), 9);
  EXPECT_EQ(barnManager()->getAvailableStorageCount(), 1);
  EXPECT_EQ(siloManager()->getCountForKey(kSiloGood), 5);
  // The first record of a key is kept: its client id stays.
  auto* held = dynamic_cast<TKStorageItemModel*>(barnManager()->getMapforStorageId("3")->getValueForKey(kBarnGood));
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->getClientId(), "a");
  EXPECT_FALSE(recordsPending());
}

// A load is not rolled back on failure: the 4 pieces of the first entry stay. The third entry is
// valid in all three cases, so finding none of it proves that the load ended at the second. In the
// last case 4 + 65535 = 65539 no longer fits in 16 bits.
TEST_F(StorageManagerTest, MalformedEntryStopsTheLoadAndKeepsWhatCameBefore) {
  struct Case {
    const char* name;
    const char* array;
  } cases[] = {
      {"no count", R"([{"cid":"a","meta_id":"3_1_1","storage_id":"3","count":4},
                       {"cid":"b","meta_id":"3_1_4","storage_id":"3"},
                       {"cid":"c","meta_id":"3_1_5","storage_id":"3","count":1}])"},
      {"not a map", R"([{"cid":"a","meta_id":"3_1_1","storage_id":"3","count":4}, 7,
                        {"cid":"c","meta_id":"3_1_5","storage_id":"3","count":1}])"},
      {"sum past 16 bits", R"([{"cid":"a","meta_id":"3_1_1","storage_id":"3","count":4},
                              {"cid":"b","meta_id":"3_1_1","storage_id":"3","count":65535},
                              {"cid":"c","meta_id":"3_1_5","storage_id":"3","count":1}])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the first entry would merge with the 4 pieces left by the case before and give
    // 8.
    barnManager()->emptyStorage();
    EXPECT_FALSE(load(barnManager(), c.array));
    EXPECT_EQ(barnManager()->getCountForStorageKey("3", kBarnGood), 4);
    EXPECT_EQ(barnManager()->getCountForStorageKey("3", "3_1_5"), 0) << "the load went on";
  }
  EXPECT_FALSE(barnManager()->loadFromServer(nullptr));
}

TEST_F(StorageManagerTest, TakingTheWholeStockKeepsAZeroRecordThatTheNextAddReuses) {
  ASSERT_TRUE(storage()->addItem(kBarnGood, 3));
  // Copied before the stock is used up, to show later that the same record was filled again.
  const std::string cid =
      dynamic_cast<TKStorageItemModel*>(barnManager()->getMapforStorageId("3")->getValueForKey(kBarnGood))->getClientId();
  ASSERT_FALSE(cid.empty());
  ASSERT_TRUE(storage()->consumeItemForKey(kBarnGood, 3, engine::Point(0, 0)));

  // The stored count includes the record at zero, while the item and log lists below leave it out.
  EXPECT_EQ(barnManager()->getStoredCount(), 1);
  EXPECT_EQ(storage()->getCountForKey(kBarnGood), 0);
  EXPECT_EQ(barnManager()->getConsumedSlotsCount("3"), 0);
  KWRef<KWArray> items = KWRef<KWArray>::adopt(barnManager()->getAllStorageItemsForStorageIdR("3"));
  KWRef<KWArray> logs = KWRef<KWArray>::adopt(barnManager()->getAllStorageItemsLogMapForStorageIdR("3"));
  EXPECT_EQ(items->count(), 0);
  EXPECT_EQ(logs->count(), 0);
  // The add and the take share one pending entry that carries the final count. The zero has to be
  // recorded, as it is what tells that the stock is gone.
  EXPECT_EQ(pending("barn_items"), std::vector<std::string>{"3_1_1:0"});  // one record, last change

  ASSERT_TRUE(storage()->addItem(kBarnGood, 2));
  auto* again = dynamic_cast<TKStorageItemModel*>(barnManager()->getMapforStorageId("3")->getValueForKey(kBarnGood));
  EXPECT_EQ(again->getClientId(), cid);
  EXPECT_EQ(again->getCount(), 2);
}

// A request beyond the stock is refused whole: asking for 4 of 3 does not take the 3.
TEST_F(StorageManagerTest, TakingMoreThanHeldOrABadCountChangesNothing) {
  ASSERT_TRUE(storage()->addItem(kBarnGood, 3));
  ASSERT_TRUE(storage()->addItem(kSiloGood, 3));
  // Drops the changes from the two adds, so that the last check sees just what the refused calls
  // leave behind.
  TKDeltaManager::sharedDeltaManager()->resetDelta();
  struct Case {
    const char* key;
    int count;
  } cases[] = {{kBarnGood, 4}, {kBarnGood, -1}, {kBarnGood, 0}, {kSiloGood, 4}, {kSiloGood, -2}, {kOtherGood, 1},
               {kNoRowKey, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.count));
    EXPECT_FALSE(storage()->consumeItemForKey(c.key, c.count, engine::Point(0, 0)));
    // The barn manager is also called directly, to show that it refuses by itself. It holds none
    // of the silo's goods, so those cases fail here for lack of stock.
    EXPECT_FALSE(barnManager()->deleteObject("3", c.key, c.count));
  }
  EXPECT_EQ(storage()->getCountForKey(kBarnGood), 3);
  EXPECT_EQ(storage()->getCountForKey(kSiloGood), 3);
  EXPECT_FALSE(recordsPending());
}

// The limit applies to the sum: 65000 + 536 = 65536 is one too many, while 65000 + 535 = 65535
// just fits. A refused add leaves the old count as it was instead of filling up to the limit.
TEST_F(StorageManagerTest, AddingABadCountOrPastSixteenBitsChangesNothing) {
  ASSERT_TRUE(storage()->addItem(kBarnGood, 65000));
  TKDeltaManager::sharedDeltaManager()->resetDelta();
  const int counts[] = {-1, 0, 536, 70000};
  for (int count : counts) {
    SCOPED_TRACE(count);
    EXPECT_FALSE(storage()->addItem(kBarnGood, count));
    EXPECT_FALSE(barnManager()->addItem(kBarnGood, count, "3"));
  }
  EXPECT_EQ(storage()->getCountForKey(kBarnGood), 65000);
  EXPECT_FALSE(recordsPending());
  EXPECT_TRUE(storage()->addItem(kBarnGood, 535));
  EXPECT_EQ(storage()->getCountForKey(kBarnGood), 65535);
}

TEST_F(StorageManagerTest, CountsRouteByStorageType) {
  ASSERT_TRUE(storage()->addItem(kBarnGood, 2));
  ASSERT_TRUE(storage()->addItem(kSiloGood, 5));
  EXPECT_TRUE(storage()->addItem(kOtherGood, 4)) << "accepted, stored nowhere";
  EXPECT_EQ(storage()->getCountForKey(kBarnGood), 2);
  EXPECT_EQ(storage()->getCountForKey(kSiloGood), 5);
  EXPECT_EQ(siloManager()->getCountForStorageKey("2", kSiloGood), 5);
  EXPECT_EQ(barnManager()->getCountForStorageKey("3", kSiloGood), 0);
  EXPECT_EQ(storage()->getCountForKey(kOtherGood), 0);
  // The answer -99 stands apart from the 0 of a known good that is not held, so callers must not
  // treat the result as a plain quantity.
  EXPECT_EQ(storage()->getCountForKey(kNoRowKey), -99);
  EXPECT_EQ(pending("barn_items"), std::vector<std::string>{"3_1_1:2"});
  EXPECT_EQ(pending("silo_items"), std::vector<std::string>{"3_1_2:5"});
  // A good of neither building added through the manager is kept but never recorded.
  EXPECT_TRUE(barnManager()->addItem(kOtherGood, 1, "3"));
  EXPECT_EQ(barnManager()->getCountForStorageKey("3", kOtherGood), 1);
  EXPECT_EQ(pending("barn_items").size(), 1u);
}

TEST_F(StorageManagerTest, FreeSpaceNeedsABuilding) {
  ASSERT_TRUE(storage()->addItem(kBarnGood, 10));
  // Here 0 means full, 10 pieces in 10 places; after the removal the same 0 means that there is no
  // barn.
  EXPECT_EQ(barnManager()->getAvailableStorageCount(), 0);
  TKGameState::sharedGameState()->getOwnFarmManager()->getCurrentFarm()->removeObject(barn.get(), kObjectTypeBarn);
  EXPECT_EQ(barnManager()->getAvailableStorageCount(), 0);
  EXPECT_EQ(barnManager()->getCountForKey(kBarnGood), 0) << "no building holds it";
  // Taking goods by key alone also depends on the building, so it fails although one piece is
  // asked for and ten were added.
  EXPECT_FALSE(barnManager()->consumeItemForKey(kBarnGood, 1));
}

}  // namespace
}  // namespace storagetest
