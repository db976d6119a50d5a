// Shared set-up of the level tests: the storage tests' HUD, catalogue, barn and silo, a level
// table item (store 2, category 4, item 1) whose folder holds the fixture's "level.json", level
// reward caps among the game constants, and the currency records and analytics events heard.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/Catalogue/Configuration/TKVGConfigurationStore.h"
#include "Classes/Catalogue/Configuration/TKVGMetaJson.h"
#include "Classes/Common/TKItemKeys.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/Levels/TKLevelController.h"
#include "Classes/Levels/TKLevelManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "tests/storage/StorageFixture.h"
#include "platform/java/JavaSide.h"
#include "virtual_goods/VGUtil.h"

namespace leveltest {

// Levels 1 to 5; 5 is the top. Goods 3_1_1 and 3_1_4 to 3_1_6 go to the barn, 3_1_2 to the silo;
// 1_6_1 is a maker, 1_7_1 the barn and 1_7_2 the silo (both counted as decorations).
inline const char* kLevelTable = R"({
  "1": {"xps": 10, "coins": 500, "bucks": 2, "orders": 2, "Delete_Order_Time": 60, "Speedup_cost": 3,
        "storeItems": {"1_6_1": 1}, "siloItems": {"3_1_1": 1, "1_6_1": 9}},
  "2": {"xps": 20, "coins": 40, "bucks": 2, "orders": 3,
        "storeItems": {"1_6_1": 2, "1_7_2": 1}, "siloItems": {"3_1_1": 3, "3_1_2": 5, "9_9_9": 4}},
  "3": {"xps": 30, "coins": 20, "bucks": 1, "orders": -1,
        "storeItems": {"1_6_1": 2, "1_7_2": 1}, "siloItems": {"3_1_1": 3, "3_1_2": 5}},
  "4": {"xps": 40, "coins": 0, "storeItems": {"1_6_1": 2}, "siloItems": {"3_1_1": 2, "3_1_2": 2}},
  "5": {"xps": 50, "coins": 500, "siloItems": {"3_1_1": 2, "3_1_2": 5, "3_1_4": 3}, "obstacles": {"3_1_5": 3}}
})";

class LevelTest : public storagetest::StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    script().useDesktop(javaside::kCoreHelper);  // files on disk
    VGUtil::sResourcePath_ = app.folder() + "resources/";
    writeLevelTableItem();
    constants(R"({"level_coins_map": {"1_4": 300}, "level_gems_map": {"2_3": 5}})");
    hudtests::hearCurrencyRecords(&currencyRecords);
    TKLevelManager::purgeSharedInstance();
    TKLevelController::purgeSharedInstance();
  }
  void TearDown() override {
    TKLevelManager::purgeSharedInstance();
    VGUtil::sResourcePath_.clear();
    StorageTest::TearDown();
  }

  // The table file in the level table item's folder, where the manager reads it.
  void writeTable(const std::string& text) {
    const std::string folder = TKUtil::getResourceFolderPath(TKItemKey::kLevelTable, 2);
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "level.json", std::ios::binary) << text;
  }
  // A fresh manager that reads the table around the player at the level.
  TKLevelManager* managerAt(int level) {
    user->setLevel(level);
    TKLevelManager::purgeSharedInstance();
    return TKLevelManager::sharedTKLevelManager();
  }
  static void constants(const std::string& custom) {
    KWRef<KWMap> reply = KWRef<KWMap>::adopt(
        KWJsonUtil::createKWMapFromString(R"({"GlobalConfig": {}, "CustomConfig": )" + custom + "}"));
    TKGameConstants::sharedGameConstants()->populateCustomObj(reply.get());
  }
  static TKLevelController* controller() { return TKLevelController::sharedTKLevelController(); }
  int records(const std::string& entry) const {
    int n = 0;
    for (const std::string& r : currencyRecords) n += r == entry;
    return n;
  }

  std::vector<std::string> currencyRecords;

 private:
  void writeLevelTableItem() {
    const std::string path = app.folder() + "2.sqlite";
    {
      farmtest::CatalogueBuilder b(path);
      b.storesTable().store(2, "Configuration", "1,2,0,0");
      b.categoriesTable(2).category(2, 4, "Data files", false, "1,4,0,0");
      b.itemsTable(2, 4, "items");
      b.sql("INSERT INTO store2cat4items (_id, _name) VALUES (1, 'Level table')");
    }
    ASSERT_EQ(farmtest::readStoreAs<TKVGConfigurationStore>(path, 2).code, kKWSqliteStatusOK);
    ASSERT_NE(VGObject::getObjectForKey(TKItemKey::kLevelTable), nullptr);
    writeTable(kLevelTable);
  }
};

}  // namespace leveltest
