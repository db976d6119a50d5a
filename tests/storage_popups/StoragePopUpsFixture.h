// Shared set-up of the storage popup tests: the HUD scene with a player, a catalogue with a barn
// (three levels) and a silo (two levels), twelve goods of which three are upgrade materials priced
// in gems, coins and gems, the barn and the silo on the own farm and placed on the grid, and the
// partner SDK's events and the currency records read back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/hud/HudFixture.h"
#include "tests/support/CatalogueBuilder.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbManager.h"
#include "tests/support/StoreReadFixture.h"
#include "services/analytics/TKAnalyticsHooks.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/Storage/TKBarnManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/Analytics/TKEventLogManager.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Backend/Models/TKStorage.h"
#include "Classes/Storage/TKStorageController.h"
#include "Classes/Storage/TKStorageManager.h"
#include "Classes/UI/StoragePopUp/TKUIStorage.h"
#include "Classes/Catalogue/Goods/TKVGBarnProduct.h"
#include "Classes/Catalogue/Goods/TKVGOperationsStore.h"
#include "Classes/Catalogue/FarmObjects/TKVGStorageProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGStore.h"
#include "services/tessera/TesseraX.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGProduct.h"

namespace storagepopuptest {

// Materials of the barn's next step: 10 of the first (3 gems each), 2 of the second (25 coins
// each) and 2 of the third (2 gems each). The silo's step takes one of each.
inline const char* kGemMaterial = "3_1_4";
inline const char* kCoinMaterial = "3_1_5";
inline const char* kCheapMaterial = "3_1_6";
// Goods 3_1_1 to 3_1_10 go to the barn, 3_1_11 and 3_1_12 to the silo.
inline std::string good(int id) { return "3_1_" + std::to_string(id); }

// Builds on the HUD fixture and needs its order kept. The catalogue is written before the
// buildings, whose keys refer to it, and the records exist before the sprites made from them.
// TearDown goes the other way: grid cells, sprites, records, shared instances, hooks, the
// catalogue map and at last the HUD scene.
class StoragePopUpsTest : public hudtests::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // The hooks are copied before the currency listener is set, so TearDown can put back what was
    // there.
    savedHooks_ = TKAnalyticsHooks::shared();
    hudtests::hearCurrencyRecords(&currencyLog_);
    writeCatalogue();
    barn = addBuilding("3", "1_7_1", kObjectTypeBarn, GridPoint{18, 8});
    silo = addBuilding("2", "1_7_2", kObjectTypeSilo, GridPoint{24, 8});
    barnSprite = place(barn.get());
    siloSprite = place(silo.get());
    // Runs last, so whatever the set-up left in the delta manager is cleared before the test body
    // starts.
    TKDeltaManager::sharedDeltaManager()->resetDelta();
  }
  void TearDown() override {
    TKGridController* grid = controller->getGridController();
    // The cells are emptied while the sprites still exist, so the grid does not refer to them once
    // they are released. The records are needed here for their locations and are therefore
    // released later.
    for (TKStorage* record : {barn.get(), silo.get()}) {
      grid->updateObjectAreaGrid(nullptr, record->getLocation(), GridSize{1, 1}, controller->getBackgroundTMXLayer());
    }
    barnSprite.reset();
    siloSprite.reset();
    barn.reset();
    silo.reset();
    // These instances are shared by the whole process; without the purge, the next test would
    // start with this one's stock and levels.
    TKStorageController::purgeSharedInstance();
    TKBarnManager::purgeSharedInstance();
    TKStorageManager::purgeSharedInstance();
    TKDeltaManager::purgeSharedInstance();
    TKAnalyticsManager::purgeSharedInstance();
    TesseraX::purgeSharedInstance();
    TKAnalyticsHooks::shared() = savedHooks_;
    VGObject::freeAccessMap();
    HudTest::TearDown();
  }

  static TKCentralStorageWrapper* storage() { return TKCentralStorageWrapper::sharedStorageWrapper(); }
  // A failed ASSERT leaves only this helper. The test is marked as failed but runs on with the
  // good missing.
  static void hold(const std::string& key, int count) { ASSERT_TRUE(storage()->addItem(key, count)); }

  template <class T>
  T* shown(int tag) {
    // Null means either no child with the tag or one of another class, so the same call also
    // serves to check that a popup is gone.
    return dynamic_cast<T*>(hud->getChildByTag(tag));
  }

  // The ids of the events the partner SDK got.
  std::vector<std::string> events() {
    // Events do not arrive at once, so time runs for 0.2 s before the recorded calls are read. The
    // event id is the first argument of each call.
    app.advanceSeconds(0.2);
    std::vector<std::string> out;
    for (const javaside::JavaCall& call : script().calls("reportEventWithParams")) out.push_back(call.args[0].asString());
    return out;
  }
  bool sent(const std::string& id) {
    const std::vector<std::string> all = events();
    return std::find(all.begin(), all.end(), id) != all.end();
  }
  // The currency records so far ("amount reason"), once delivered.
  std::vector<std::string> currencyLog() {
    app.advanceSeconds(0.2);
    return currencyLog_;
  }

  KWRef<TKStorage> barn;
  KWRef<TKStorage> silo;
  engine::RefPtr<TKUIStorage> barnSprite;
  engine::RefPtr<TKUIStorage> siloSprite;

 private:
  KWRef<TKStorage> addBuilding(const char* cid, const char* key, tk_kObjectType type, GridPoint at) {
    KWRef<TKStorage> record = KWMakeRef<TKStorage>(cid, at, key, type);
    // Both buildings start with room for 10 units, the same figure as initial_storage_capacity in
    // the catalogue.
    record->setCurrentCapacity(10);
    TKGameState::sharedGameState()->getOwnFarmManager()->addObject(record.get(), type);
    return record;
  }
  // The sprite takes one grid cell at the record's location, the cell that TearDown empties again.
  engine::RefPtr<TKUIStorage> place(TKStorage* record) {
    engine::RefPtr<TKUIStorage> sprite =
        engine::RefPtr<TKUIStorage>::adopt(new TKUIStorage(record, engine::Point(100, 100)));
    controller->getGridController()->updateObjectAreaGrid(sprite.get(), record->getLocation(), GridSize{1, 1},
                                                          controller->getBackgroundTMXLayer());
    return sprite;
  }

  template <class Store>
  static void read(const std::string& path, int storeId) {
    // As in hold(), a failed check ends only this helper, not writeCatalogue().
    const KWSqliteStatus status = farmtest::readStoreAs<Store>(path, storeId);
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
  }

  void writeCatalogue() {
    const std::vector<kVGLangugaeCode> english = {kVGLangugaeCodeEnglish};
    const std::string farm = app.folder() + "1.sqlite";
    {
      // The inner block matters: the builder closes the database at its end, before the file is
      // read below.
      farmtest::CatalogueBuilder b(farm);
      b.storesTable().store(1, "Farm", "1,3,0,0");
      b.categoriesTable(1).category(1, 7, "Storage", false, "1,5,1,0");
      b.productsTable(1, 7, farmtest::ownColumnDeclarations<TKVGStorageProduct, VGProduct>(english));
      // Steps are separated by a bar. Each begins with the level it leads to and the new capacity,
      // followed by pairs of material and amount: the barn's first step leads to level 2 with 75
      // units of room and takes 10 of 3_1_4.
      b.sql("INSERT INTO store1cat7prods (_id, _name, type_, initial_storage_capacity, storage_upgrade_info) "
            "VALUES (1, 'Barn', 6, 10, '2,75,3_1_4,10,3_1_5,2,3_1_6,2,0|3,100,3_1_4,1,3_1_5,1,3_1_6,1,1')");
      // The silo has a single step, to level 2, so one unit of each material is enough to enable
      // its confirm button.
      b.sql("INSERT INTO store1cat7prods (_id, _name, type_, initial_storage_capacity, storage_upgrade_info) "
            "VALUES (2, 'Silo', 7, 10, '2,60,3_1_4,1,3_1_5,1,3_1_6,1,0')");
    }
    read<TKVGStore>(farm, 1);
    const std::string goods = app.folder() + "3.sqlite";
    {
      farmtest::CatalogueBuilder b(goods);
      b.storesTable().store(3, "Goods", "1,6,0,0");
      b.categoriesTable(3).category(3, 1, "goods", false, "1,2,0,0");
      b.productsTable(3, 1, farmtest::ownColumnDeclarations<TKVGBarnProduct, VGProduct>(english));
      for (int id = 1; id <= 12; ++id) {
        // The first number is the currency, 1 for gems and 2 for coins, and the second the price
        // of one unit. All other goods have no price, which the test of a material without one
        // relies on with good 7.
        const char* buckets = id == 4 ? "'1,3'" : id == 5 ? "'2,25'" : id == 6 ? "'1,2'" : "''";
        b.sql("INSERT INTO store3cat1prods (_id, _name, storage_type_, _buy_buckets) VALUES (" + std::to_string(id) +
              ", 'good" + std::to_string(id) + "', " + (id <= 10 ? "1" : "2") + ", " + buckets + ")");
      }
    }
    read<TKVGOperationsStore>(goods, 3);
    // Looks up one good to show that the products really reached the object map, before a test
    // fails on them further away from the cause.
    ASSERT_NE(VGObject::getObjectForKey(kGemMaterial), nullptr);
  }

  TKAnalyticsHooks savedHooks_;
  // The currency listener writes here through a pointer. TearDown puts the old hooks back before
  // this member is destroyed.
  std::vector<std::string> currencyLog_;
};

}  // namespace storagepopuptest
