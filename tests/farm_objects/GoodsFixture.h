// The farm object fixture with goods in storage: store 3 holds 3_1_1 (bread, made in 60 s,
// 5 experience), 3_1_2 (feed), 3_1_3 (egg, 2 experience) and 3_1_4 (cake, made in 60 s from two
// feed) in the barn, and the barn (capacity
// 20) stands on the own farm. The manual server clock starts at kNow.
#pragma once

#include <string>

#include "FarmObjectsFixture.h"
#include "tests/support/ServerClock.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/Storage/TKBarnManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/UI/PopUpFramework/TKCustomClassLoader.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Backend/Models/TKStorage.h"
#include "Classes/Storage/TKStorageController.h"
#include "Classes/Storage/TKStorageManager.h"
#include "Classes/Catalogue/Goods/TKVGOperationsStore.h"
#include "Classes/Catalogue/Goods/TKVGBarnProduct.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/catalogue/VGProduct.h"

namespace farmobjects {

// The last number of each key is the _id that writeGoods inserts, so the two must stay in step.
constexpr const char* kBread = "3_1_1";
constexpr const char* kFeed = "3_1_2";
constexpr const char* kEgg = "3_1_3";
constexpr const char* kCake = "3_1_4";
constexpr int kBreadTime = 60;
constexpr int32_t kNow = 1700000000;

// Adds a second store and a barn to the farm of the base fixture. Barn, clock and goods are in
// place before a test starts, and its change set starts empty.
class GoodsTest : public FarmObjectsTest {
 protected:
  void SetUp() override {
    FarmObjectsTest::SetUp();
    // The shortage popups are read from their layout documents.
    TKCustomClassLoader::loadAllCCBCustomClasses();
    testsupport::synchroniseServerClock(kNow);
    writeGoods();
    // Made after the base SetUp, which purges the game state; a barn added before that would be
    // lost with it.
    barn = KWMakeRef<TKStorage>("3", GridPoint{18, 8}, kBarn, kObjectTypeBarn);
    barn->setCurrentCapacity(20);
    TKGameState::sharedGameState()->getOwnFarmManager()->addObject(barn.get(), kObjectTypeBarn);
    // Comes last, so anything recorded while setting up is dropped and a test finds only its own
    // changes pending.
    TKDeltaManager::sharedDeltaManager()->resetDelta();
  }
  void TearDown() override {
    // The fixture lets go of the barn before the managers are purged. The storage wrapper is
    // purged after the base TearDown, so it is still there while the controller is flushed.
    barn.reset();
    TKStorageController::purgeSharedInstance();
    TKBarnManager::purgeSharedInstance();
    TKStorageManager::purgeSharedInstance();
    TKAnalyticsManager::purgeSharedInstance();
    FarmObjectsTest::TearDown();
    TKCentralStorageWrapper::purgeSharedInstance();
  }

  static TKCentralStorageWrapper* storage() { return TKCentralStorageWrapper::sharedStorageWrapper(); }
  // Narrowed to the type of kNow so that the two compare directly.
  static int32_t serverNow() { return static_cast<int32_t>(VGGameLoader::sharedInstance()->getServerTime()); }

  KWRef<TKStorage> barn;

 private:
  void writeGoods() {
    const std::string path = m_folder + "3.sqlite";
    {
      farmtest::CatalogueBuilder b(path);
      b.storesTable().store(3, "Goods", "1,6,0,0");
      b.categoriesTable(3).category(3, 1, "goods", false, "1,2,0,0");
      // The columns are declared from the product classes themselves, so the inserts below can
      // name just those they need.
      b.productsTable(3, 1, farmtest::ownColumnDeclarations<TKVGBarnProduct, VGProduct>({kVGLangugaeCodeEnglish}));
      b.sql("INSERT INTO store3cat1prods (_id, _name, storage_type_, processing_time, output_count, completion_xp_) "
            "VALUES (1, 'bread', 1, " + std::to_string(kBreadTime) + ", 1, 5), (2, 'feed', 1, 0, 1, 0), "
            "(3, 'egg', 1, 0, 1, 2)");
      // A separate insert because the cake names an input and no experience: 3,1,2,2 is the good
      // 3_1_2 and the amount 2.
      b.sql("INSERT INTO store3cat1prods (_id, _name, storage_type_, processing_time, output_count, input) "
            "VALUES (4, 'cake', 1, " + std::to_string(kBreadTime) + ", 1, '3,1,2,2')");
    }
    // The builder's block has ended, so the file is complete when it is read as store 3.
    KWSqliteStatus status = farmtest::readStoreAs<TKVGOperationsStore>(path, 3);
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
  }
};

}  // namespace farmobjects
