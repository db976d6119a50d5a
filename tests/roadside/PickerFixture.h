// Shared set-up of the item picker and slot editor tests: the stall tests' player and own stall
// (three empty slots) with the stall row's free-advert rules given per test, a barn and a silo
// placed on the farm, priced barn goods and a silo crop (store 3), the shop popup on screen, and
// the currency records and partner SDK events read back.
#pragma once

#include <string>
#include <vector>

#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "Classes/Backend/Models/TKStorage.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/Catalogue/FarmObjects/TKVGStorageProduct.h"
#include "Classes/Catalogue/Goods/TKVGBarnProduct.h"
#include "Classes/Catalogue/Goods/TKVGCropProduct.h"
#include "Classes/Catalogue/Goods/TKVGOperationsStore.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/Farm/TKUIObjectFactory.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Storage/TKBarnManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/Storage/TKStorageController.h"
#include "Classes/Storage/TKStorageManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopLayer.h"
#include "Classes/UI/RoadSideShop/TKUIRoadsideShop.h"
#include "Classes/UI/StoragePopUp/TKUIStorage.h"
#include "StallFixture.h"
#include "services/analytics/TKAnalyticsHooks.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "services/tessera/TesseraX.h"
#include "tests/hud/HudFixture.h"

namespace stalltest {

// Barn goods with sell prices "minimum, default, maximum" and count factors: milk 1,5,10 factor 2;
// eggs 2,4,8 factor 0; wool 3,6,9 factor 1. The silo's wheat is a crop: 1,2,3 factor 0.
constexpr const char* kMilk = "3_1_1";
constexpr const char* kEggs = "3_1_2";
constexpr const char* kWool = "3_1_10";
constexpr const char* kWheat = "3_2_1";
// Stored in the barn, but no catalogue row names it.
constexpr const char* kUnknownGood = "3_1_99";
constexpr int kMilkDefault = 5;

class PickerTest : public StallTest {
 protected:
  void SetUp() override {
    StallTest::SetUp();
    // The stall's and the picker's intros were seen, so their boxes take no touches.
    player()->updateTutorialFlag2(player()->getTutorialFlag2() | (1 << (kTutorialStepRoadsideShopIntro - 32)) |
                                  (1 << (kTutorialStepAdjustPrice - 32)) | (1 << (kTutorialStepPostSale - 32)));
    savedHooks_ = TKAnalyticsHooks::shared();
    hudtests::hearCurrencyRecords(&currencyLog_);
    readStores(kFreeAdInterval, kFreeAdCost);
    // The stall's load replaces the farm's placed objects: the buildings come after it.
    ASSERT_TRUE(loadOwnStall());
    barn_ = addBuilding("3", "1_7_1", kObjectTypeBarn, GridPoint{18, 8});
    silo_ = addBuilding("2", "1_7_2", kObjectTypeSilo, GridPoint{24, 8});
    barnSprite_ = place(barn_.get());
    siloSprite_ = place(silo_.get());
    player()->setBucks(20);
    // The free advert was used long ago: available.
    stats()->setLastFreeAdUseTime(0);
    TKDeltaManager::sharedDeltaManager()->resetDelta();
  }
  void TearDown() override {
    if (TKPopUpManager* popups = state()->getPopUpManager()) popups->removeAllPopUps();
    if (stall_) stall_->removeFromParentAndCleanup(true);
    stall_.reset();
    TKGridController* grid = controller->getGridController();
    for (TKStorage* record : {barn_.get(), silo_.get()})
      grid->updateObjectAreaGrid(nullptr, record->getLocation(), GridSize{1, 1}, controller->getBackgroundTMXLayer());
    barnSprite_.reset();
    siloSprite_.reset();
    barn_.reset();
    silo_.reset();
    TKStorageController::purgeSharedInstance();
    TKBarnManager::purgeSharedInstance();
    TKStorageManager::purgeSharedInstance();
    TKCentralStorageWrapper::purgeSharedInstance();
    TKAnalyticsManager::purgeSharedInstance();
    TesseraX::purgeSharedInstance();
    TKAnalyticsHooks::shared() = savedHooks_;
    StallTest::TearDown();
  }

  static TKUser* player() { return state()->getUser(); }
  static TKUserState* stats() { return state()->getUserStats(); }
  static TKCentralStorageWrapper* storage() { return TKCentralStorageWrapper::sharedStorageWrapper(); }
  static TKDeltaManager* delta() { return TKDeltaManager::sharedDeltaManager(); }
  static TKPopUpManager* popups() { return state()->getPopUpManager(); }
  static void hold(const char* key, int count) { ASSERT_TRUE(storage()->addItem(key, count)) << key; }
  static uint32_t now() { return static_cast<uint32_t>(VGGameLoader::sharedInstance()->getServerTime()); }

  // Store 1 again with the stall's free-advert interval and cost; the goods of store 3.
  void readStores(int adInterval, int adCost) {
    const std::vector<kVGLangugaeCode> en = {kVGLangugaeCodeEnglish};
    const std::string farm = tempDir() + "1.sqlite";
    std::remove(farm.c_str());
    {
      farmtest::CatalogueBuilder b(farm);
      b.storesTable().store(1, "Farm");
      b.categoriesTable(1).category(1, 7, "Storage", false).category(1, 9, "Stall", false);
      b.productsTable(1, 7, farmtest::ownColumnDeclarations<TKVGStorageProduct, VGProduct>(en));
      b.productsTable(1, 9, farmtest::ownColumnDeclarations<TKVGRoadsideShopProduct, VGProduct>(en));
      b.sql("INSERT INTO store1cat7prods (_id, _name, type_, initial_storage_capacity, storage_upgrade_info) VALUES"
            " (1, 'Barn', 6, 50, '2,75,3_1_1,1,3_1_2,1,3_1_10,1,0'), (2, 'Silo', 7, 50, '2,60,3_1_1,1,3_1_2,1,3_1_10,1,0')");
      b.sql("INSERT INTO store1cat9prods (_id, _name, type_, width, height, slot_unlock_info, slot_social_unlock_info,"
            " sale_delete_cost, free_ad_time_interval, free_ad_cost) VALUES (1, 'stall', 16, 2, 2, '1,5|1,10',"
            " '2|4', " + std::to_string(deleteCost) + ", " + std::to_string(adInterval) + ", " +
            std::to_string(adCost) + ");");
    }
    ASSERT_EQ(farmtest::readStoreAs<TKVGStore>(farm, 1).code, kKWSqliteStatusOK);
    const std::string goods = tempDir() + "3.sqlite";
    std::remove(goods.c_str());
    {
      farmtest::CatalogueBuilder b(goods);
      b.storesTable().store(3, "Goods");
      b.categoriesTable(3).category(3, 1, "goods", false).category(3, 2, "crops", false);
      b.productsTable(3, 1, farmtest::ownColumnDeclarations<TKVGBarnProduct, VGProduct>(en));
      b.productsTable(3, 2, farmtest::ownColumnDeclarations<TKVGCropProduct, VGProduct>(en));
      b.sql("INSERT INTO store3cat1prods (_id, _name, _visible_from_level, storage_type_, sell_price_range_,"
            " sell_price_count_factor_) VALUES (1, 'milk', 1, 1, '1,5,10', 2), (2, 'eggs', 1, 1, '2,4,8', 0),"
            " (10, 'wool', 1, 1, '3,6,9', 1)");
      b.sql("INSERT INTO store3cat2prods (_id, _name, _visible_from_level, storage_type_, sell_price_range_,"
            " sell_price_count_factor_) VALUES (1, 'wheat', 1, 2, '1,2,3', 0)");
    }
    ASSERT_EQ(farmtest::readStoreAs<TKVGOperationsStore>(goods, 3).code, kKWSqliteStatusOK);
  }

  // The shop popup of the own stall on screen, as the stall's tap opens it.
  TKRoadSideShopLayer* openShop() {
    if (!stall_) {
      auto* sprite = dynamic_cast<TKUIRoadsideShop*>(
          TKUIObjectFactory::createUIObjectFromModelR(stallModel(), controller->getBackgroundTMXLayer()));
      stall_ = engine::RefPtr<TKUIRoadsideShop>::adopt(sprite);
      controller->getMainLayer()->addChild(sprite);
    }
    TKRoadSideShopLayer* shop = TKRoadSideShopLayer::getInstance(stall_.get(), 0);
    EXPECT_NE(shop, nullptr);
    if (!shop) return nullptr;
    shop->setTag(kPopUpTagRoadsideShop);
    popups()->addAndShowPopUp(shop);
    app.step();
    return shop;
  }

  // The currency records so far ("amount reason"), once delivered.
  std::vector<std::string> currencyLog() {
    app.advanceSeconds(0.2);
    return currencyLog_;
  }
  // The ids of the events the partner SDK got.
  std::vector<std::string> events() {
    std::vector<std::string> out;
    for (const javaside::JavaCall& call : script().calls("reportEventWithParams")) out.push_back(call.args[0].asString());
    return out;
  }
  bool sentEvent(const std::string& id) {
    const std::vector<std::string> all = events();
    return std::find(all.begin(), all.end(), id) != all.end();
  }
  // The slot change maps recorded for the next post.
  KWArray* recordedSlots() { return asKWArray(delta()->getPutMap()->getValueForKey("shop_items")); }

  static engine::Point centre(engine::Node* node) { return testsupport::HeadlessApp::centreOf(node); }

  engine::RefPtr<TKUIRoadsideShop> stall_;
  int deleteCost = 1;

 private:
  KWRef<TKStorage> addBuilding(const char* cid, const char* key, tk_kObjectType type, GridPoint at) {
    KWRef<TKStorage> record = KWMakeRef<TKStorage>(cid, at, key, type);
    record->setCurrentCapacity(50);
    state()->getOwnFarmManager()->addObject(record.get(), type);
    return record;
  }
  engine::RefPtr<TKUIStorage> place(TKStorage* record) {
    engine::RefPtr<TKUIStorage> sprite =
        engine::RefPtr<TKUIStorage>::adopt(new TKUIStorage(record, engine::Point(100, 100)));
    controller->getGridController()->updateObjectAreaGrid(sprite.get(), record->getLocation(), GridSize{1, 1},
                                                          controller->getBackgroundTMXLayer());
    return sprite;
  }

  TKAnalyticsHooks savedHooks_;
  std::vector<std::string> currencyLog_;
  KWRef<TKStorage> barn_;
  KWRef<TKStorage> silo_;
  engine::RefPtr<TKUIStorage> barnSprite_;
  engine::RefPtr<TKUIStorage> siloSprite_;
};

}  // namespace stalltest
