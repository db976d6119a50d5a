// Shared set-up of the visitor tests: the level tests' HUD, storage and level table, with the
// visitor constants ("npc_constants" of 2_5_1), three visitor kinds (2_8_1 always fillable, 2_8_2
// never, 2_8_3 half), priced goods and the goods file of level band "_1" in pack 2_4_8.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Classes/Backend/Models/TKVGNpcVisitor.h"
#include "Classes/Catalogue/Goods/TKVGBarnProduct.h"
#include "Classes/Catalogue/Goods/TKVGOperationsStore.h"
#include "Classes/Constants/TKVGGameConstants.h"
#include "Classes/UI/Visitors/TKNpcVisitorManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "tests/levels/LevelFixture.h"
#include "tests/support/ServerClock.h"

namespace visitortest {

// Builds the world the visitor tests run in. Visitor constants and kinds enter the configuration
// catalogue through an overridden hook, while the goods are written to a database of their own and
// read back during set-up. Helpers then put single pieces in place for a test: stock in the
// storage, a goods file for one level, or visitors loaded from JSON. The clock and the random
// seeds are fixed, so that arrival times and random choices can be checked.
inline const char* kAlways = "2_8_1";
inline const char* kNever = "2_8_2";
inline const char* kHalf = "2_8_3";
// Goods of store 3: barn goods 3_1_1, 3_1_4, 3_1_5 (max sell price 10, 20, 0), silo good 3_1_2
// (max 5). 3_1_6 ends at app version 1.5 (the app is 2.0).
inline const char* kTen = "3_1_1";
inline const char* kFive = "3_1_2";
inline const char* kTwenty = "3_1_4";
inline const char* kUnpriced = "3_1_5";
inline const char* kOld = "3_1_6";

// Visitors from level 2, two of them, 60 to 120 s apart, 5 xp; levels 1-10 pay 100-300 coins.
inline const char* kConstants =
    R"({"unlock_level": 2, "max_npc": 2, "min_time_interval": 60, "max_time_interval": 120, "xp_awarded": 5,)"
    R"( "coins_awarded": {"1_10": {"min_coins": 100, "max_coins": 300}, "11_20": {"min_coins": 1, "max_coins": 2}}})";

// Visitors and storage are reached through shared singletons, which is why the helpers that touch
// them can be static.
class VisitorTest : public leveltest::LevelTest {
 protected:
  static constexpr int64_t kStart = 1700000000;

  void SetUp() override {
    LevelTest::SetUp();
    // Answers the platform's version query; goods whose version range does not hold 2.0 cannot be
    // offered.
    answer("com/vrl/kitewing/modules/UtilHelper", "getAppVersion", "()F", 2.0f);
    testsupport::synchroniseServerClock(kStart);
    writeGoods();
    user->setLevel(2);
    // Both generators get a fixed seed, so choices drawn from them repeat from run to run.
    os::srand48(7);
    os::srand(7);
    // Comes last, so that changes queued by the set-up itself are not counted as a test's pending
    // visitors.
    TKDeltaManager::sharedDeltaManager()->resetDelta();
  }

  void addConfigurationRows(farmtest::CatalogueBuilder& b) override {
    const std::vector<kVGLangugaeCode> english = {kVGLangugaeCodeEnglish};
    b.sql("INSERT INTO store2cat4items (_id, _name) VALUES (8, 'Visitor goods')");
    b.category(2, 5, "Constants", true, "1,4,0,0");
    b.itemsTable(2, 5, "items", farmtest::ownColumnDeclarations<TKVGGameConstants, VGItem>(english));
    b.sql("INSERT INTO store2cat5items (_id, _name, npc_constants) VALUES (1, 'constants', " +
          farmtest::CatalogueBuilder::quote(kConstants) + ")");
    b.category(2, 8, "Visitors", true, "1,4,0,0");
    b.itemsTable(2, 8, "items", farmtest::ownColumnDeclarations<TKVGNpcVisitor, VGItem>(english));
    // The numbers are used by the tests: a multiplier of 1.25 makes a good with maximum price 10
    // cost 12.5 coins, and the idle interval of 2.9 checks how fractions of a second are treated.
    b.sql("INSERT INTO store2cat8items (_id, _name, dialog_text, walking_speed, idle_interval, success_rate,"
          " coin_multiplier) VALUES (1, 'Ann', 'Hello', 300, 2.9, 100, 1.25), (2, 'Bob', 'Hi', 240, 5, 0, 1.25),"
          " (3, 'Cat', 'Hey', 0, 5, 50, 1.25)");
  }

  static TKNpcVisitorManager* visitors() { return TKGameState::sharedGameState()->getOwnNPCVisitorManager(); }

  // The goods file of the level band holding the level, its entry for that level.
  static void writeGoodsFile(int level, const std::string& entry) {
    // The file is replaced whole on each call, so it knows one level at a time: writeGoodsFile(2,
    // ...) leaves {"2": ...}.
    const std::string folder = TKUtil::getResourceFolderPath(TKNpcVisitorManager::kGoodsPackKey, 2);
    std::filesystem::create_directories(folder);
    std::ofstream(folder + TKNpcVisitorManager::kGoodsFilePrefix + TKUtil::getNPCJsonSuffixByLevel(level),
                  std::ios::binary)
        << "{\"" << std::to_string(level) << "\": " << entry << "}";
  }
  static void hold(const std::string& key, int count) {
    TKCentralStorageWrapper* storage = TKCentralStorageWrapper::sharedStorageWrapper();
    // Ends with exactly the given count, whatever was held before: the old stock is consumed
    // first. The two guards keep requests for zero units away from the storage.
    const int now = storage->getCountForKey(key);
    if (now > 0) storage->consumeItemForKey(key, now, engine::Point(0, 0));
    if (count > 0) storage->addItem(key, count);
  }
  // A visitor map as the server keeps it.
  static std::string saved(const std::string& cid, const std::string& kind, const std::string& rest = "") {
    // Position 1,1 is a marker that loading has to replace with one of the manager's spots. The
    // rest is appended as it is, so it must begin with a comma.
    return "{\"cid\": \"" + cid + "\", \"meta_id\": \"" + kind + "\", \"pos_x\": 1, \"pos_y\": 1" + rest + "}";
  }
  static bool load(const std::string& json) {
    // adopt takes over the reference the parser hands out, so the array is released on return.
    KWRef<KWArray> array = KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(json));
    return visitors()->loadArrayFromServer(array.get());
  }
  static TKNpcVisitorModel* model(int i) {
    // The index must be below getCurrentNPCCount(), and the cast relies on the list holding
    // visitor models only.
    return static_cast<TKNpcVisitorModel*>(visitors()->getNPCVisitors()->getValueAtIndex(i));
  }

 private:
  void writeGoods() {
    const std::string path = app.folder() + "visitor-goods.sqlite";
    {
      // The builder's scope ends before the store is read below, so its work on the file is
      // finished by then.
      farmtest::CatalogueBuilder b(path);
      b.storesTable().store(3, "Goods", "1,6,0,0");
      b.categoriesTable(3).category(3, 1, "goods", false, "1,2,0,0");
      b.productsTable(3, 1, farmtest::ownColumnDeclarations<TKVGBarnProduct, VGProduct>({kVGLangugaeCodeEnglish}));
      struct Row {
        int id, storage;
        const char* prices;
        const char* maxVersion;
      };
      // The last of the three prices is the maximum sell price, so "1,5,10" gives 10. Storage type
      // 1 is the barn and 2 the silo.
      const Row rows[] = {{1, 1, "1,5,10", "-1"}, {2, 2, "1,3,5", "-1"},  {3, 0, "1,1,1", "-1"},
                          {4, 1, "1,9,20", "-1"}, {5, 1, "0,0,0", "-1"}, {6, 1, "1,5,10", "1.5"}};
      for (const Row& r : rows) {
        b.sql("INSERT INTO store3cat1prods (_id, _name, storage_type_, sell_price_range_, _min_version, _max_version)"
              " VALUES (" +
              std::to_string(r.id) + ", 'good" + std::to_string(r.id) + "', " + std::to_string(r.storage) + ", '" +
              r.prices + "', 0, " + r.maxVersion + ")");
      }
    }
    ASSERT_EQ(farmtest::readStoreAs<TKVGOperationsStore>(path, 3).code, kKWSqliteStatusOK);
    // Offers need a good that can be stored and priced; checking one here keeps a loading failure
    // from surfacing later as a wrong offer.
    ASSERT_NE(dynamic_cast<TKVGStorageOperationProduct*>(VGObject::getObjectForKey(kTen)), nullptr);
  }
};

}  // namespace visitortest
