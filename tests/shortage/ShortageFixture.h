// Shared set-up of the shortage tests: the HUD scene with a player, a catalogue with a barn and a
// silo (store 1), barn goods priced in gems or coins and silo crops (store 3), the two buildings
// on the own farm, a calling layer that records what it hears, the currency records read back
// from the analytics hooks and the partner SDK's events.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/hud/HudFixture.h"
#include "tests/support/CatalogueBuilder.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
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
#include "Classes/GameState/TKFarm.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/PopUpFramework/TKLayer.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Backend/Models/TKStorage.h"
#include "Classes/Storage/TKStorageController.h"
#include "Classes/Storage/TKStorageManager.h"
#include "Classes/Catalogue/Goods/TKVGBarnProduct.h"
#include "Classes/Catalogue/Goods/TKVGCropProduct.h"
#include "Classes/Catalogue/Goods/TKVGOperationsStore.h"
#include "Classes/Catalogue/FarmObjects/TKVGStorageProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGStore.h"
#include "services/tessera/TesseraX.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGProduct.h"

namespace shortagetest {

// Barn goods: bread 4 gems, cake 7 gems, butter 3 coins. Silo crops: wheat, corn, carrot.
inline const char* kBread = "3_1_1";
// A key is made of store, category and row id, so these constants have to follow the ids that
// writeCatalogue inserts. Changing a row id there without changing its key here makes lookups miss
// or hit another product.
inline const char* kCake = "3_1_2";
inline const char* kButter = "3_1_3";
inline const char* kWheat = "3_2_1";
inline const char* kCorn = "3_2_2";
inline const char* kCarrot = "3_2_3";
// Made from 2 wheat and 1 bread.
inline const char* kPie = "3_1_4";

// A calling layer that keeps every result it hears and may act on it.
class RecordingLayer : public TKLayer {
 public:
  // The type is only a starting value. A test may set objectType afterwards to make the layer pass
  // for another kind of caller.
  explicit RecordingLayer(int type) : objectType(type) {}
  int getObjectType() override { return objectType; }
  void resourceNeededCallback(bool bought, int gemsPaid) override {
    // The result is stored before the callback runs, so a callback that itself spends or checks
    // something cannot hide or reorder it.
    results.emplace_back(bought, gemsPaid);
    // Calling an empty std::function throws, and most tests leave onResult unset.
    if (onResult) onResult(bought, gemsPaid);
  }
  int objectType;
  std::vector<std::pair<bool, int>> results;
  std::function<void(bool, int)> onResult;
};

using Results = std::vector<std::pair<bool, int>>;

class ShortageTest : public hudtests::HudTest {
 protected:
  // The order matters: the hooks are saved before hearCurrencyRecords is called, and the catalogue
  // is read before buildings are added whose keys refer to it. The delta reset comes last, so that
  // what the set-up changed is not mixed with what a test changes.
  void SetUp() override {
    HudTest::SetUp();
    savedHooks_ = TKAnalyticsHooks::shared();
    // The listener is given a pointer into this fixture, so it must not stay in use after the
    // fixture is gone; TearDown puts the saved hooks back.
    hudtests::hearCurrencyRecords(&currencyLog_);
    writeCatalogue();
    addBuilding("3", "1_7_1", kObjectTypeBarn);
    addBuilding("2", "1_7_2", kObjectTypeSilo);
    // The popups open only while this gate is open, so a test that wants silence closes it itself.
    controller->setShowShortagePopUp(true);
    layer = engine::RefPtr<RecordingLayer>::adopt(new RecordingLayer(kObjectTypeMaker));
    layer->init();
    TKDeltaManager::sharedDeltaManager()->resetDelta();
  }
  // The layer and the storage records are let go first, then the shared instances, and the base
  // class goes last because this set-up was built on top of it.
  void TearDown() override {
    layer = engine::RefPtr<RecordingLayer>();
    buildings_.clear();
    TKStorageController::purgeSharedInstance();
    TKBarnManager::purgeSharedInstance();
    TKStorageManager::purgeSharedInstance();
    TKDeltaManager::purgeSharedInstance();
    TKAnalyticsManager::purgeSharedInstance();
    TesseraX::purgeSharedInstance();
    TKAnalyticsHooks::shared() = savedHooks_;
    // Catalogue objects are found through a static lookup, so entries left in it would still be
    // there when the next test reads its own catalogue.
    VGObject::freeAccessMap();
    HudTest::TearDown();
  }

  static TKCentralStorageWrapper* storage() { return TKCentralStorageWrapper::sharedStorageWrapper(); }
  // Adds to what is already held instead of setting the amount. A failed assertion ends only this
  // helper, not the test that called it.
  static void hold(const char* key, int count) { ASSERT_TRUE(storage()->addItem(key, count)); }
  static void growOnSomePatch(const char* key) {
    // Raises the farm's seed count by one without planting anything, which is enough for a crop to
    // count as growing. A test that goes on with the same crop has to lower it again.
    TKGameState::sharedGameState()->getOwnFarmManager()->getCurrentFarm()->updateseedCountForCrop(key, 1);
  }
  static KWRef<KWMap> needs(std::initializer_list<std::pair<const char*, int>> entries) {
    KWRef<KWMap> map = KWMakeRef<KWMap>();
    // Counts are boxed as KWInt, and the box is a temporary here, so the map's own reference is
    // what keeps it alive.
    for (const auto& entry : entries) map->setKeyValue(entry.first, KWMakeRef<KWInt>(entry.second).get());
    return map;
  }

  // The popup on top of the manager's stack as the HUD child with that tag, or none.
  template <class T>
  T* shown(int tag) {
    // Null means either that no child has the tag or that the child is of another type, so a wrong
    // popup under the right tag is not mistaken for the expected one.
    return dynamic_cast<T*>(hud->getChildByTag(tag));
  }

  // The currency records of the changes so far ("amount reason"), once delivered.
  std::vector<std::string> currencyLog() {
    // Records arrive a little after the change that causes them, so the app clock is moved on
    // before the log is copied. Anything else that is due within that time runs too.
    app.advanceSeconds(0.2);
    return currencyLog_;
  }
  // The ids of the events the partner SDK got.
  std::vector<std::string> events() {
    app.advanceSeconds(0.2);
    std::vector<std::string> out;
    // The event id is the first argument of each recorded call.
    for (const javaside::JavaCall& call : script().calls("reportEventWithParams")) out.push_back(call.args[0].asString());
    return out;
  }

  engine::RefPtr<RecordingLayer> layer;

 private:
  void addBuilding(const char* cid, const char* key, tk_kObjectType type) {
    KWRef<TKStorage> record = KWMakeRef<TKStorage>(cid, GridPoint{18, 8}, key, type);
    // A capacity of 100 leaves ample room for the handful of units the tests hold, so hold does
    // not fail for lack of space.
    record->setCurrentCapacity(100);
    TKGameState::sharedGameState()->getOwnFarmManager()->addObject(record.get(), type);
    // Keeps a reference to the record until TearDown clears the list.
    buildings_.push_back(record);
  }

  // The template argument chooses the store class that the file is read into: TKVGStore for the
  // buildings, TKVGOperationsStore for goods and crops.
  template <class Store>
  static void read(const std::string& path, int storeId) {
    const KWSqliteStatus status = farmtest::readStoreAs<Store>(path, storeId);
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
  }

  void writeCatalogue() {
    const std::vector<kVGLangugaeCode> english = {kVGLangugaeCodeEnglish};
    const std::string farm = app.folder() + "1.sqlite";
    {
      // The builder lives in its own block so that it is destroyed, and done with the file, before
      // read opens the same path.
      farmtest::CatalogueBuilder b(farm);
      b.storesTable().store(1, "Farm", "1,3,0,0");
      b.categoriesTable(1).category(1, 7, "Storage", false, "1,5,1,0");
      b.productsTable(1, 7, farmtest::ownColumnDeclarations<TKVGStorageProduct, VGProduct>(english));
      b.sql("INSERT INTO store1cat7prods (_id, _name, type_, initial_storage_capacity) VALUES (1, 'Barn', 6, 100)");
      b.sql("INSERT INTO store1cat7prods (_id, _name, type_, initial_storage_capacity) VALUES (2, 'Silo', 7, 100)");
    }
    read<TKVGStore>(farm, 1);
    const std::string goods = app.folder() + "3.sqlite";
    {
      farmtest::CatalogueBuilder b(goods);
      b.storesTable().store(3, "Goods", "1,6,0,0");
      b.categoriesTable(3).category(3, 1, "goods", false, "1,2,0,0").category(3, 2, "crops", false, "1,2,0,0");
      b.productsTable(3, 1, farmtest::ownColumnDeclarations<TKVGBarnProduct, VGProduct>(english));
      b.productsTable(3, 2, farmtest::ownColumnDeclarations<TKVGCropProduct, VGProduct>(english));
      // A price is written as currency and amount, where 1 stands for gems and 2 for coins: '1,4'
      // is 4 gems for bread and '2,3' is 3 coins for butter.
      b.sql("INSERT INTO store3cat1prods (_id, _name, storage_type_, _buy_buckets) VALUES "
            "(1, 'Bread', 1, '1,4'), (2, 'Cake', 1, '1,7'), (3, 'Butter', 1, '2,3')");
      // Each input is a key in three parts followed by a count, with a bar between inputs. So
      // '3,2,1,2|3,1,1,1' reads as 2 of 3_2_1 and 1 of 3_1_1. The pie is given no price.
      b.sql("INSERT INTO store3cat1prods (_id, _name, storage_type_, input) VALUES (4, 'Pie', 1, '3,2,1,2|3,1,1,1')");
      b.sql("INSERT INTO store3cat2prods (_id, _name, storage_type_, _buy_buckets) VALUES "
            "(1, 'Wheat', 2, '1,2'), (2, 'Corn', 2, '1,3'), (3, 'Carrot', 2, '1,5')");
    }
    read<TKVGOperationsStore>(goods, 3);
    // Looks up one product from each goods category, so that a catalogue that was not read
    // properly shows up here and not as a puzzling shortage later.
    ASSERT_NE(VGObject::getObjectForKey(kWheat), nullptr);
    ASSERT_NE(VGObject::getObjectForKey(kBread), nullptr);
  }

  TKAnalyticsHooks savedHooks_;
  std::vector<KWRef<TKStorage>> buildings_;
  std::vector<std::string> currencyLog_;
};

}  // namespace shortagetest
