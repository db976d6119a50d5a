// Shared set-up of the storage tests: the HUD scene, a catalogue with a barn, a silo and a maker
// (store 1) and goods of the barn, the silo and neither (store 3), the barn ("3") and the silo
// ("2") on the own farm with a capacity of 10, analytics events read back from the partner SDK,
// and fresh storage singletons afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/CatalogueBuilder.h"
#include "tests/hud/HudFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbManager.h"
#include "tests/support/StoreReadFixture.h"
#include "services/analytics/TKAnalyticsHooks.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/Storage/TKBarnManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Backend/Models/TKStorage.h"
#include "Classes/Storage/TKStorageController.h"
#include "Classes/Storage/TKStorageManager.h"
#include "Classes/Catalogue/Goods/TKVGBarnProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGMakerProduct.h"
#include "Classes/Catalogue/Goods/TKVGOperationsStore.h"
#include "Classes/Catalogue/Goods/TKVGStorageOperationProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGStorageProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGStore.h"
#include "services/tessera/TesseraX.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGProduct.h"

namespace storagetest {

// Goods: 3_1_1 and 3_1_4 to 3_1_6 go to the barn, 3_1_2 to the silo, 3_1_3 to neither.
inline const char* kBarnGood = "3_1_1";
inline const char* kSiloGood = "3_1_2";
inline const char* kOtherGood = "3_1_3";
// No store or table is written for this key, so a lookup finds no product. kOtherGood differs: it
// has a row, but with storage type 0.
inline const char* kNoRowKey = "9_9_9";
// Keys are built from store, category and row id: 1_7_1 is the row with _id 1 in store1cat7prods.
inline const char* kBarnKey = "1_7_1";
inline const char* kSiloKey = "1_7_2";
inline const char* kMakerKey = "1_6_1";

// SetUp puts the analytics hooks, the catalogue and the two buildings in place and then empties
// the change set, so a test sees only its own changes. Tests act through storage() or the managers
// and read the outcome with pending(), recordsPending() and events(). TearDown purges the
// singletons they touched.
class StorageTest : public hudtests::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // A copy by value, so TearDown can restore the hooks however the test has changed them.
    savedHooks_ = TKAnalyticsHooks::shared();
    // Reports the partner SDK as present, so that events are passed to it and events() can read
    // them back.
    TKAnalyticsHooks::shared().tesseraIntegrated = [] { return true; };
    TKAnalyticsHooks::shared().commonFieldsR = []() -> KWMap* { return new KWMap(); };
    // Comes before the buildings because their keys refer to products of this catalogue.
    writeCatalogue();
    barn = addBuilding("3", kBarnKey, kObjectTypeBarn);
    silo = addBuilding("2", kSiloKey, kObjectTypeSilo);
    // Comes last, so nothing filed while the buildings were placed is left for a test to find.
    TKDeltaManager::sharedDeltaManager()->resetDelta();
  }
  // Some record is filed in the change set (the user record's own changes aside).
  static bool recordsPending() {
    TKDeltaManager* delta = TKDeltaManager::sharedDeltaManager();
    // A record in any one of the three maps is enough, so a test that expects false covers puts,
    // grid changes and deletions at once.
    return delta->getPutMap()->count() + delta->getGridMap()->count() + delta->getDeleteDelatMap()->count() > 0;
  }
  void TearDown() override {
    // The fixture's own references go first, before the singletons are purged.
    barn.reset();
    silo.reset();
    TKStorageController::purgeSharedInstance();
    TKBarnManager::purgeSharedInstance();
    TKStorageManager::purgeSharedInstance();
    TKDeltaManager::purgeSharedInstance();
    TKAnalyticsManager::purgeSharedInstance();
    TesseraX::purgeSharedInstance();
    // Restored only after the analytics manager and the SDK wrapper are gone, so they see the
    // test's hooks to the end.
    TKAnalyticsHooks::shared() = savedHooks_;
    // Forgets the products read by writeCatalogue(), so the next test starts from the catalogue it
    // writes itself.
    VGObject::freeAccessMap();
    HudTest::TearDown();
  }

  // These accessors fetch the singleton on each call instead of keeping a pointer, which would
  // dangle once TearDown has purged the managers.
  static TKCentralStorageWrapper* storage() { return TKCentralStorageWrapper::sharedStorageWrapper(); }
  static TKBarnManager* barnManager() { return TKBarnManager::sharedBarnManager(); }
  static TKStorageManager* siloManager() { return TKStorageManager::sharedStorageManager(); }

  // The pending change maps of a put section, in order.
  static std::vector<std::string> pending(const char* section) {
    std::vector<std::string> out;
    // A section without changes gives null here; the loop condition tests for that, so the result
    // is an empty list and not a crash.
    auto* array = dynamic_cast<KWArray*>(TKDeltaManager::sharedDeltaManager()->getPutMap()->getValueForKey(section));
    for (int i = 0; array && i < array->count(); ++i) {
      auto* map = dynamic_cast<KWMap*>(array->getValueAtIndex(i));
      // Sections name their entries differently, so meta_id is tried first and cid second. Ten
      // barn goods read as "3_1_1:10"; an entry without a count shows -1.
      out.push_back(map->getStringValueForKey("meta_id", map->getStringValueForKey("cid", "")) + ":" +
                    std::to_string(map->getIntValueForKey("count", -1)));
    }
    return out;
  }

  // The ids of the events the partner SDK got.
  std::vector<std::string> events() {
    std::vector<std::string> out;
    // The first argument of the reporting call is the event id, for example BARNFULL; the
    // parameters after it are left out.
    for (const javaside::JavaCall& call : script().calls("reportEventWithParams")) out.push_back(call.args[0].asString());
    return out;
  }

  // Kept so that a test can reach the records directly; the farm manager is given the same
  // objects.
  KWRef<TKStorage> barn;
  KWRef<TKStorage> silo;

 private:
  KWRef<TKStorage> addBuilding(const char* cid, const char* key, tk_kObjectType type) {
    KWRef<TKStorage> record = KWMakeRef<TKStorage>(cid, GridPoint{18, 8}, key, type);
    // Overrides the 50 in the catalogue rows, so a test can fill a building with 10 items and
    // overflow it with one more.
    record->setCurrentCapacity(10);
    TKGameState::sharedGameState()->getOwnFarmManager()->addObject(record.get(), type);
    return record;
  }

  template <class Store>
  static void read(const std::string& path, int storeId) {
    const KWSqliteStatus status = farmtest::readStoreAs<Store>(path, storeId);
    // A failed ASSERT leaves only the function it stands in and needs a void return type, which is
    // why the status is checked here and not returned.
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
  }

  void writeCatalogue() {
    // Product tables declare their text columns per language, and one language is enough here.
    const std::vector<kVGLangugaeCode> english = {kVGLangugaeCodeEnglish};
    const std::string farm = app.folder() + "1.sqlite";
    {
      // The inner block ends the builder before read() opens the same file.
      farmtest::CatalogueBuilder b(farm);
      b.storesTable().store(1, "Farm", "1,3,0,0");
      b.categoriesTable(1).category(1, 7, "Storage", false, "1,5,1,0").category(1, 6, "Makers", false, "1,5,1,0");
      // The columns come from the product class itself, so the table keeps matching what the class
      // reads when its columns change.
      b.productsTable(1, 7, farmtest::ownColumnDeclarations<TKVGStorageProduct, VGProduct>(english));
      b.productsTable(1, 6, farmtest::ownColumnDeclarations<TKVGMakerProduct, VGProduct>(english));
      // Barn steps: level 2 takes two of each material; level 3 changes the picture to 3.
      b.sql("INSERT INTO store1cat7prods (_id, _name, type_, initial_storage_capacity, storage_upgrade_info) "
            "VALUES (1, 'Barn', 6, 50, '2,75,3_1_4,2,3_1_5,2,3_1_6,2,0|3,100,3_1_4,1,3_1_5,1,3_1_6,1,1')");
      // Silo step: one material named twice.
      b.sql("INSERT INTO store1cat7prods (_id, _name, type_, initial_storage_capacity, storage_upgrade_info) "
            "VALUES (2, 'Silo', 7, 50, '2,60,3_1_4,1,3_1_4,1,3_1_5,1,0')");
      b.sql("INSERT INTO store1cat6prods (_id, _name, type_) VALUES (1, 'Bakery', 2)");
    }
    read<TKVGStore>(farm, 1);
    const std::string goods = app.folder() + "3.sqlite";
    {
      farmtest::CatalogueBuilder b(goods);
      b.storesTable().store(3, "Goods", "1,6,0,0");
      b.categoriesTable(3).category(3, 1, "goods", false, "1,2,0,0");
      b.productsTable(3, 1, farmtest::ownColumnDeclarations<TKVGBarnProduct, VGProduct>(english));
      // Storage type per good: 1 is the barn, 2 the silo, 0 neither. Row ids start at 1 and the
      // array at 0, so good 3 takes types[2], which is 0.
      const int types[] = {1, 2, 0, 1, 1, 1};
      for (int id = 1; id <= 6; ++id) {
        b.sql("INSERT INTO store3cat1prods (_id, _name, storage_type_) VALUES (" + std::to_string(id) + ", 'good" +
              std::to_string(id) + "', " + std::to_string(types[id - 1]) + ")");
      }
    }
    read<TKVGOperationsStore>(goods, 3);
    // Spot checks on one product of each store. The cast fails both for a missing key and for a
    // product of the wrong class, so a broken catalogue shows up here and not as a puzzling
    // refusal later.
    ASSERT_NE(dynamic_cast<TKVGStorageProduct*>(VGObject::getObjectForKey(kBarnKey)), nullptr);
    ASSERT_NE(dynamic_cast<TKVGStorageOperationProduct*>(VGObject::getObjectForKey(kSiloGood)), nullptr);
  }

  TKAnalyticsHooks savedHooks_;
};

}  // namespace storagetest
