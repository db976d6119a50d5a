// Shared set-up of the player and farm model tests: the scripted Java side with a device platform
// and a push token, a temporary writable folder, the manual clock with a set server clock, fresh
// shared instances, and a small catalogue (farm objects and crops) read as the loader reads it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/CatalogueBuilder.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbManager.h"
#include "tests/support/ServerClock.h"
#include "tests/support/StoreReadFixture.h"
#include "Classes/Loader/TKSingletons.h"
#include "Classes/Catalogue/Goods/TKVGCropProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGDecorationProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGHabitantProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGMakerProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGObstacleItem.h"
#include "Classes/Catalogue/Goods/TKVGOperationsStore.h"
#include "Classes/Catalogue/FarmObjects/TKVGStore.h"
#include "Classes/Catalogue/FarmObjects/TKVGTreeProduct.h"
#include "tests/support/UtilTestFixture.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/catalogue/VGItem.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGProduct.h"
#include "virtual_goods/VGUtil.h"
#include "platform/os/os.h"

namespace gamestatetests {

// Java class names in JNI slash form. SetUp pairs each with a method name and a JNI signature to
// script the reply that the native code gets.
constexpr const char* kCoreHelper = "com/vrl/kitewing/core/KWJCoreHelper";
constexpr const char* kUtilHelper = "com/vrl/kitewing/modules/UtilHelper";
constexpr const char* kPushHelper = "com/vrl/kitewing/modules/PushNotificationsHelper";
constexpr int kDevicePlatform = 2;
constexpr const char* kDeviceToken = "device-token-1";
// The server clock of every test, unless it moves it.
constexpr int32_t kServerTime = 1800000000;

// The catalogue every model test reads, by item key:
//   1_1_1 decoration, 2 x 3, picture version 6     1_2_1 pen, 4 x 4
//   1_5_1 tree, grows 600 s, 3 harvests            1_6_1, 1_6_2 makers
//   1_8_1, 1_8_3 rocks, 1_8_2 cactus (items, 2 x 1) 3_2_1 crop, grows 600 s
class GameStateTest : public UtilTestFixture {
 protected:
  // The base set-up runs first because the steps after it use its scripted answers and its
  // temporary folder. The catalogue is not read here; a test that needs it calls readCatalogue()
  // itself.
  void SetUp() override {
    UtilTestFixture::SetUp();
    TKSingletons::resetForTests();
    useFileHelper();
    // Each reply's C++ type follows the return type that ends its signature: a bool for Z, an int
    // for I, a string for Ljava/lang/String;.
    answer(kCoreHelper, "moveAssetsFileToExternalAssets", "(Ljava/lang/String;)Z", true);
    answer(kUtilHelper, "getDevicePlatform", "()I", kDevicePlatform);
    answer(kPushHelper, "getGCMToken", "()Ljava/lang/String;", std::string(kDeviceToken));
    std::filesystem::create_directories(tempDir() + "document");
    // This path is static and outlives the fixture object, so it is cleared here and again in
    // TearDown; otherwise one test's path would carry over into the next.
    VGUtil::sResourcePath_.clear();
    VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeEnglish);
    setServerTime(kServerTime);
  }
  // Undoes the process-wide state first and leaves the base, which SetUp started first, until
  // last.
  void TearDown() override {
    VGObject::freeAccessMap();
    TKSingletons::resetForTests();
    VGUtil::sResourcePath_.clear();
    UtilTestFixture::TearDown();
  }

  static void setServerTime(int64_t time) { testsupport::synchroniseServerClock(time); }

  // Builds one SQLite file per store in the temporary folder, then loads each through its store
  // class. A failed load marks the test as failed but does not stop this method, since the
  // assertion in read() returns only from read().
  void readCatalogue() {
    std::string farm = tempDir() + "1.sqlite";
    {
      // The inner block ends the builder's life before read() opens the same file.
      farmtest::CatalogueBuilder b(farm);
      b.storesTable().store(1, "Farm", "1,3,0,0");
      b.categoriesTable(1);
      // Indexed by category id, so the ids not used here (0, 3, 4 and 7) hold blanks. The flag id
      // == 8 is true just for the obstacles, the one category filled through itemsTable.
      const char* names[] = {"", "Decorations", "Pens", "", "", "Trees", "Makers", "", "Obstacles"};
      for (int id : {1, 2, 5, 6, 8}) b.category(1, id, names[id], id == 8, "1,5,1,0");
      b.productsTable(1, 1, farmtest::ownColumnDeclarations<TKVGDecorationProduct, VGProduct>(kEnglish));
      // Values are pasted into the SQL as they stand, so a text value brings its own single quotes
      // while numbers go bare.
      row(b, "store1cat1prods", 1, {{"type_", "3"}, {"width", "2"}, {"height", "3"}, {"_resource_info", "'1,6,0,0'"}});
      b.productsTable(1, 2, farmtest::ownColumnDeclarations<TKVGHabitantProduct, VGProduct>(kEnglish));
      row(b, "store1cat2prods", 1, {{"type_", "4"}, {"width", "4"}, {"height", "4"}});
      b.productsTable(1, 5, farmtest::ownColumnDeclarations<TKVGTreeProduct, VGProduct>(kEnglish));
      row(b, "store1cat5prods", 1,
          {{"type_", "8"}, {"width", "1"}, {"height", "1"}, {"growing_time", "600"}, {"harvest_frequency", "3"}});
      b.productsTable(1, 6, farmtest::ownColumnDeclarations<TKVGMakerProduct, VGProduct>(kEnglish));
      for (int id : {1, 2}) row(b, "store1cat6prods", id, {{"type_", "2"}, {"width", "3"}, {"height", "3"}});
      // Item rows name their type column "type", where the product rows above use "type_".
      b.itemsTable(1, 8, "prods", farmtest::ownColumnDeclarations<TKVGObstacleItem, VGItem>(kEnglish));
      for (int id : {1, 2, 3}) {
        // Row 2 gets obstacle type 2, the cactus; rows 1 and 3 get type 1, the rocks.
        row(b, "store1cat8prods", id,
            {{"type", "10"}, {"width", "2"}, {"height", "1"}, {"obstacle_type", id == 2 ? "2" : "1"}});
      }
    }
    read<TKVGStore>(farm, 1);
    std::string goods = tempDir() + "3.sqlite";
    {
      farmtest::CatalogueBuilder b(goods);
      b.storesTable().store(3, "Goods", "1,6,0,0");
      b.categoriesTable(3);
      b.category(3, 2, "Crops", false, "1,2,0,0");
      b.productsTable(3, 2, farmtest::ownColumnDeclarations<TKVGCropProduct, VGProduct>(kEnglish));
      // Store 3, category 2 and row 1 make up the item key 3_2_1.
      row(b, "store3cat2prods", 1, {{"processing_time", "600"}, {"total_states", "3"}});
    }
    read<TKVGOperationsStore>(goods, 3);
  }

 private:
  // Inserts one row into a table that must already exist, naming it after its id. The crop's call
  // becomes INSERT INTO store3cat2prods (_id, _name, processing_time, total_states) VALUES (1,
  // 'row1', 600, 3); and columns not listed are left to the table's declaration.
  static void row(farmtest::CatalogueBuilder& b, const std::string& table, int id, const farmtest::Cells& cells) {
    std::string columns = "_id, _name", values = std::to_string(id) + ", 'row" + std::to_string(id) + "'";
    for (const auto& cell : cells) {
      columns += ", " + cell.first;
      values += ", " + cell.second;
    }
    b.sql("INSERT INTO " + table + " (" + columns + ") VALUES (" + values + ");");
  }

  // Store picks the class that the file is read as. The function must return void, because
  // ASSERT_EQ leaves it with a plain return.
  template <class Store>
  static void read(const std::string& path, int storeId) {
    const KWSqliteStatus status = farmtest::readStoreAs<Store>(path, storeId);
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
  }

  // Passed to every column declaration above; it has to include the language SetUp selects.
  const std::vector<kVGLangugaeCode> kEnglish = {kVGLangugaeCodeEnglish};
};

}  // namespace gamestatetests
