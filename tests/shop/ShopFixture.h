// Shared set-up of the build shop tests: the HUD scene of the HUD tests, a store 1 with a row of
// every kind the shop lists (decorations with charity and special ones, pens, animals, trees and
// a maker), three charity packs naming three of the decorations, a level table with the shop's
// allowed counts and the level controller's seen state cleared.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/hud/HudFixture.h"
#include "tests/support/CatalogueBuilder.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "tests/support/StoreReadFixture.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/Backend/Models/TKHabitant.h"
#include "Classes/Storage/TKInventoryManager.h"
#include "Classes/Levels/TKLevelController.h"
#include "Classes/Levels/TKLevelManager.h"
#include "Classes/UI/ShopUI/TKShopCell.h"
#include "Classes/UI/ShopUI/TKShopScene.h"
#include "Classes/Catalogue/FarmObjects/TKVGAnimalProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGDecorationProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGHabitantProduct.h"
#include "Classes/Catalogue/Configuration/TKVGInAppItem.h"
#include "Classes/Catalogue/FarmObjects/TKVGMakerProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGStore.h"
#include "Classes/Catalogue/FarmObjects/TKVGTreeProduct.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "platform/engine/TableView.h"

namespace shoptest {

// Decorations (tab 1), in display order.
inline const char* kBench = "1_1_1";        // coins 50
inline const char* kStatue = "1_1_2";       // special (type 27)
inline const char* kOldFence = "1_1_3";     // inactive
inline const char* kFutureLamp = "1_1_4";   // only from app version 2
inline const char* kWell = "1_1_5";         // charity
inline const char* kPump = "1_1_6";         // charity
inline const char* kTank = "1_1_7";         // charity
inline const char* kGarden = "1_1_8";       // gems 5, visible from level 3
// Pens (tab 2): chickens (animal type 1) and cows (animal type 2), limited by the level.
inline const char* kCoop = "1_2_1";
inline const char* kCowPen = "1_2_2";
// Animals (tab 4), trees (tab 5), makers (tab 6).
inline const char* kChicken = "1_4_1";
inline const char* kCow = "1_4_2";
inline const char* kAppleTree = "1_5_1";
inline const char* kBakery = "1_6_1";

// Level 1 allows one coop; level 2 two coops and a cow pen and makes the well new.
inline const char* kShopLevels = R"({
  "1": {"xps": 10, "storeItems": {"1_2_1": 1, "1_6_1": 1}},
  "2": {"xps": 20, "storeItems": {"1_2_1": 2, "1_2_2": 1, "1_6_1": 1, "1_1_5": 1}},
  "3": {"xps": 30, "storeItems": {"1_2_1": 2, "1_2_2": 1, "1_6_1": 1, "1_1_5": 1}},
  "4": {"xps": 40}})";

class ShopTest : public hudtests::HudTest {
 protected:
  static constexpr float kAppVersion = 1.5f;

  void SetUp() override {
    HudTest::SetUp();
    answer("com/vrl/kitewing/modules/UtilHelper", "getAppVersion", "()F", kAppVersion);
    TKLevelManager::purgeSharedInstance();
    hudtests::loadLevels(kShopLevels);
    writeCatalogue();
    setCharityPacks({kWell, kPump, kTank});
    setCharityEnabled(true);
    TKLevelController::purgeSharedInstance();
  }
  void TearDown() override {
    removePens();
    VGGameConfig::purgeSharedInstance();
    VGObject::freeAccessMap();
    HudTest::TearDown();
  }

  static TKVGProduct* item(const char* key) { return dynamic_cast<TKVGProduct*>(VGObject::getObjectForKey(key)); }
  static TKInventoryManager* inventory() { return TKGameState::sharedGameState()->getInventoryManager(); }
  static TKLevelController* levels() { return TKLevelController::sharedTKLevelController(); }
  static void own(const char* key, int count = 1) {
    ASSERT_TRUE(inventory()->addItemForKey(key, count, engine::Point(0, 0), true));
  }
  // A pen of the key placed on the own farm.
  void placePen(const char* key) {
    KWRef<TKHabitant> pen =
        KWMakeRef<TKHabitant>(std::to_string(900 + habitats.size()), GridPoint{10, 10}, key, kObjectTypeHabitat);
    TKGameState::sharedGameState()->getOwnFarmManager()->addObject(pen.get(), kObjectTypeHabitat);
    habitats.push_back(pen);
  }

  void removePens() {
    for (const KWRef<TKHabitant>& pen : habitats)
      TKGameState::sharedGameState()->getOwnFarmManager()->removeObject(pen.get(), kObjectTypeHabitat);
    habitats.clear();
  }

  // Charity packs "1" to "3" granting the keys in order; an empty key gives a pack that grants
  // nothing, a null one no pack.
  static void setCharityPacks(const std::vector<const char*>& keys) {
    VGGameConfig* config = VGGameConfig::sharedInstance();
    config->populateCharityItems();
    KWMap* packs = config->getCharityItems();
    ASSERT_NE(packs, nullptr);
    packs->emptyMap();
    for (size_t i = 0; i < keys.size(); ++i) {
      if (!keys[i]) continue;
      KWRef<TKVGInAppItem> pack = KWMakeRef<TKVGInAppItem>();
      if (*keys[i]) pack->getRewardedItems()->addValue(KWMakeRef<KWString>(keys[i]).get());
      packs->setKeyValue(std::to_string(i + 1), pack.get());
    }
  }
  static void setCharityEnabled(bool on) {
    const std::string reply = std::string(R"({"CustomConfig": {"charity_water": {"charity_water_enable": )") +
                              (on ? "true" : "false") + "}}}";
    KWRef<KWMap> map = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(reply));
    TKGameConstants::sharedGameConstants()->populateCustomObj(map.get());
  }

  // The keys of the rows a panel lists, in order.
  static std::vector<std::string> keysOf(TKShopScene* shop) {
    std::vector<std::string> keys;
    KWArray* list = shop->getItemList();
    for (int i = 0; list && i < list->count(); ++i) keys.push_back(dynamic_cast<VGObject*>(list->getValueAtIndex(i))->getKey());
    return keys;
  }

  // The shop opened by the HUD on the tab, slid in.
  TKShopScene* openShop(int tab) {
    hud->openShop(tab, "");
    app.advanceSeconds(0.5);
    return hud->getShopScene();
  }

  std::vector<KWRef<TKHabitant>> habitats;

 private:
  void writeCatalogue() {
    const std::vector<kVGLangugaeCode> english = {kVGLangugaeCodeEnglish};
    const std::string path = app.folder() + "1.sqlite";
    {
      farmtest::CatalogueBuilder b(path);
      b.storesTable().store(1, "Farm", "1,3,0,0");
      b.categoriesTable(1)
          .category(1, 1, "Decorations", false, "1,5,1,0")
          .category(1, 2, "Pens", false, "1,5,1,0")
          .category(1, 4, "Animals", false, "1,5,1,0")
          .category(1, 5, "Trees", false, "1,5,1,0")
          .category(1, 6, "Makers", false, "1,5,1,0");
      b.productsTable(1, 1, farmtest::ownColumnDeclarations<TKVGDecorationProduct, VGProduct>(english));
      b.productsTable(1, 2, farmtest::ownColumnDeclarations<TKVGHabitantProduct, VGProduct>(english));
      b.productsTable(1, 4, farmtest::ownColumnDeclarations<TKVGAnimalProduct, VGProduct>(english));
      b.productsTable(1, 5, farmtest::ownColumnDeclarations<TKVGTreeProduct, VGProduct>(english));
      b.productsTable(1, 6, farmtest::ownColumnDeclarations<TKVGMakerProduct, VGProduct>(english));
      const char* columns =
          " (_id, _name, type_, display_order_, _is_active, _buy_buckets, _min_version, _max_version,"
          " _visible_from_level, width, height) VALUES ";
      b.sql(std::string("INSERT INTO store1cat1prods") + columns +
            "(1, 'Bench', 3, 1, 1, '2,50', 1, -1, 0, 1, 1), (2, 'Statue', 27, 2, 1, '2,10', 1, -1, 0, 1, 1),"
            "(3, 'Old fence', 3, 3, 0, '2,5', 1, -1, 0, 1, 1), (4, 'Lamp', 3, 4, 1, '2,5', 2, -1, 0, 1, 1),"
            "(5, 'Well', 3, 5, 1, '2,1', 1, -1, 0, 1, 1), (6, 'Pump', 3, 6, 1, '2,1', 1, -1, 0, 1, 1),"
            "(7, 'Tank', 3, 7, 1, '2,1', 1, -1, 0, 1, 1), (8, 'Garden', 3, 8, 1, '1,5', 1, -1, 3, 1, 1)");
      b.sql(std::string("INSERT INTO store1cat2prods") + columns +
            "(1, 'Coop', 4, 1, 1, '2,100', 1, -1, 0, 3, 3), (2, 'Cow pen', 4, 2, 1, '2,200', 1, -1, 0, 3, 3)");
      b.sql("UPDATE store1cat2prods SET animal_type = _id");
      b.sql("INSERT INTO store1cat4prods (_id, _name, type_, display_order_, _is_active, _buy_buckets, _min_version,"
            " _max_version, _visible_from_level) VALUES (1, 'Chicken', 5, 1, 1, '2,20', 1, -1, 0),"
            " (2, 'Cow', 5, 2, 1, '2,40', 1, -1, 0)");
      b.sql(std::string("INSERT INTO store1cat5prods") + columns + "(1, 'Apple tree', 8, 1, 1, '2,30', 1, -1, 0, 1, 1)");
      b.sql(std::string("INSERT INTO store1cat6prods") + columns + "(1, 'Bakery', 2, 1, 1, '1,9', 1, -1, 0, 2, 2)");
    }
    const KWSqliteStatus status = farmtest::readStoreAs<TKVGStore>(path, 1);
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
    ASSERT_NE(item(kBench), nullptr);
    ASSERT_NE(item(kBakery), nullptr);
  }
};

}  // namespace shoptest
