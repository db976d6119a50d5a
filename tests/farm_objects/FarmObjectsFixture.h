// Shared set-up of the farm object tests: a small store 1 written by the catalogue builder
// (decorations and fences, featured items, a tree, locked land and one row of every other kind)
// and the farm scene of a fresh main controller, with the game state, change set and constants
// made afresh for each test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/HeadlessApp.h"
#include "Classes/Farm/HelloWorld.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Catalogue/FarmObjects/TKVGDecorationProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGExpansionItem.h"
#include "Classes/Backend/Models/TKVGFeaturedItemProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGHabitantProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGMakerProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGObstacleItem.h"
#include "Classes/Backend/Models/TKVGRoadsideShopProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGStorageProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGTreeProduct.h"
#include "virtual_goods/VGUtil.h"
#include "platform/engine/TMXLayer.h"
#include "tests/virtual_goods/FarmObjectStoreFixture.h"

namespace farmobjects {

using farmtest::text;

// Item keys of the store.
constexpr const char* kDecoration2x2 = "1_1_1";
// The three numbers of a key are the store, the category and the row's id, so 1_1_2 is the row
// that writeAndReadStore writes with row(b, 1, 2, fence). A key and its row must change together.
constexpr const char* kFenceA = "1_1_2";
constexpr const char* kFenceB = "1_1_3";
constexpr const char* kSpecialDecoration = "1_1_4";
constexpr const char* kDecoration3x3 = "1_1_5";
constexpr const char* kDecoration1x2 = "1_1_6";
constexpr const char* kPatch = "1_1_7";
constexpr const char* kAnimatedDecoration = "1_1_8";
// The numbers of the featured keys follow the order of featuredTypes in writeAndReadStore: 1_3_1
// gets type 9, 1_3_2 type 11, and so on to 1_3_5 with type 42.
constexpr const char* kHome = "1_3_1";
constexpr const char* kOrdersBoard = "1_3_2";
constexpr const char* kMailbox = "1_3_3";
constexpr const char* kGiftShop = "1_3_4";
constexpr const char* kNoticeBoard = "1_3_5";
constexpr const char* kPen = "1_2_1";
constexpr const char* kCoop = "1_2_2";
constexpr const char* kTree = "1_5_1";
constexpr const char* kMaker = "1_6_1";
constexpr const char* kBarn = "1_7_1";
constexpr const char* kSilo = "1_7_2";
constexpr const char* kRock = "1_8_1";
// A tree that gives two of the barn good 3_1_1, withers after two harvests and is chopped with the
// axe; a rock cleared with dynamite and an animated cactus cleared with the axe.
constexpr const char* kFruitTree = "1_5_2";
constexpr const char* kDynamiteRock = "1_8_2";
constexpr const char* kCactus = "1_8_3";
constexpr const char* kStall = "1_9_1";
constexpr const char* kLockedLand = "1_10_1";
constexpr const char* kComingSoonLand = "1_10_2";
constexpr const char* kLevel10Land = "1_10_3";
constexpr const char* kUnlockableLand = "1_10_4";
// Catalogue times of the pen and the maker, in seconds.
constexpr int kPenProductionTime = 120;
constexpr int kMakerConstructionTime = 60;

// The result takes over the reference of the freshly created map. A text that does not parse fails
// the test without ending it and gives back an empty reference, so a caller that goes on must
// expect null.
inline KWRef<KWMap> mapFromJson(const std::string& json) {
  KWRef<KWMap> map = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(json));
  EXPECT_TRUE(map) << json;
  return map;
}

class FarmObjectsTest : public farmtest::FarmObjectStoreTest {
 protected:
  void SetUp() override {
    FarmObjectStoreTest::SetUp();
    // Items' resource folders lie in the test's own folder.
    KWFileUtil::setExternalWriteablePath(m_folder + "/");
    // A static string, so it would carry over from an earlier test; it is emptied at both ends of
    // a test.
    VGUtil::sResourcePath_.clear();
    // Old state goes before the store is read and the controller is asked for, so neither starts
    // on the change set or game state of an earlier test.
    resetShared();
    writeAndReadStore();
    controller = TKMainController::sharedMainController();
    app.runScene(controller->getMainScene());
    layer = controller->getBackgroundTMXLayer();
    // A fatal failure here ends SetUp and skips the test body, but TearDown still runs, with grid
    // and farmLayer still null.
    ASSERT_NE(layer, nullptr);
    grid = controller->getGridController();
    farmLayer = controller->getMainLayer();
  }
  // Undoes SetUp from the top down: the controller is flushed and released while the game state
  // and change set still exist, then those are purged, and the store's own fixture is torn down
  // last.
  void TearDown() override {
    controller->flushMainController();
    controller->release();
    resetShared();
    VGUtil::sResourcePath_.clear();
    KWFileUtil::setExternalWriteablePath("");
    FarmObjectStoreTest::TearDown();
  }

  static void resetShared() {
    TKDeltaManager::purgeSharedInstance();
    TKGameState::purgeSharedInstance();
    TKGameConstants::purgeSharedInstance();
  }

  // The section of the pending grid map, or null.
  static KWArray* pendingGrid(const char* section) {
    // The cast gives null for a section that is absent and also for one that holds something other
    // than an array.
    return dynamic_cast<KWArray*>(TKDeltaManager::sharedDeltaManager()->getGridMap()->getValueForKey(section));
  }
  // A missing section counts as 0, so a test can compare counts without first asking whether
  // anything was recorded.
  static int pendingCount(const char* section) {
    KWArray* entries = pendingGrid(section);
    return entries ? entries->count() : 0;
  }

  void writeAndReadStore() {
    const std::string path = m_folder + "1.sqlite";
    {
      farmtest::CatalogueBuilder b(path);
      b.storesTable().store(1, "Farm");
      b.categoriesTable(1);
      const char* names[] = {"", "Decorations", "Habitats", "Featured", "Animals", "Trees",
                             "Makers", "Storage", "Obstacles", "Stall", "Expansions"};
      for (int id = 1; id <= 10; ++id) {
        if (id != 4) b.category(1, id, names[id], id == 8 || id == 10);  // no animals
      }
      const std::vector<kVGLangugaeCode> en = {kVGLangugaeCodeEnglish};
      productTable<TKVGDecorationProduct>(b, 1, en, {});
      auto placeable = [](int type, int w, int h) {
        return farmtest::Cells{{"type_", std::to_string(type)}, {"width", std::to_string(w)},
                               {"height", std::to_string(h)}, {"is_rotatable", "1"}, {"is_movable", "1"},
                               {"is_deletable", "1"}};
      };
      // Buy prices: the 2 x 2 decoration 3 gems, the mailbox 15 coins, the tree 40 coins, the maker
      // 9 gems, the pen 25 coins; the other rows have none.
      auto decoration = placeable(3, 2, 2);
      decoration.push_back({"_buy_buckets", text("1,3")});
      row(b, 1, 1, decoration);
      auto fence = placeable(3, 1, 1);
      fence.push_back({"is_fence", "1"});
      row(b, 1, 2, fence);
      row(b, 1, 3, fence);
      auto special = placeable(27, 1, 1);
      special.push_back({"movable_to_inventory", "1"});
      row(b, 1, 4, special);
      row(b, 1, 5, placeable(3, 3, 3));
      row(b, 1, 6, placeable(3, 1, 2));
      row(b, 1, 7, placeable(1, 1, 1));
      auto animated = placeable(3, 1, 1);
      animated.push_back({"is_animatable", "1"});
      row(b, 1, 8, animated);
      productTable<TKVGHabitantProduct>(b, 2, en, {});
      auto pen = placeable(4, 3, 3);
      pen.push_back({"animal_type", "2"});
      pen.push_back({"production_time", std::to_string(kPenProductionTime)});
      pen.push_back({"_buy_buckets", text("2,25")});
      row(b, 2, 1, pen);
      // A fenced chicken pen with three walk points, fed with 3_1_2 and giving 3_1_3.
      auto coop = placeable(4, 3, 3);
      for (auto cell : farmtest::Cells{{"animal_type", "1"}, {"animal_count", "6"}, {"is_fenced", "1"},
                                        {"production_time", std::to_string(kPenProductionTime)},
                                        {"path_points", "'10,10|50,10|90,10'"}, {"feed_info", "'3,1,2,1'"},
                                        {"output", "'3,1,3,1'"}, {"content_size", "'40,40|40,40|40,40'"}}) {
        coop.push_back(cell);
      }
      row(b, 2, 2, coop);
      productTable<TKVGFeaturedItemProduct>(b, 3, en, {});
      const int featuredTypes[] = {9, 11, 17, 31, 42};
      for (int i = 0; i < 5; ++i) {
        auto featured = placeable(featuredTypes[i], 2, 2);
        if (i == 2) featured.push_back({"_buy_buckets", text("2,15")});
        row(b, 3, i + 1, featured);
      }
      productTable<TKVGTreeProduct>(b, 5, en, {});
      auto tree = placeable(8, 2, 2);
      tree.push_back({"growing_time", "100"});
      tree.push_back({"harvest_frequency", "3"});
      tree.push_back({"_buy_buckets", text("2,40")});
      row(b, 5, 1, tree);
      auto fruitTree = placeable(8, 1, 1);
      for (const auto& cell : farmtest::Cells{{"growing_time", "100"}, {"harvest_frequency", "2"},
                                              {"growing_xp", "4"}, {"total_states", "3"},
                                              {"output", text("3,1,1,2")}, {"withered_operation", text("3,5,2")},
                                              {"poly_points", text("40,20|10,30")}}) {
        fruitTree.push_back(cell);
      }
      row(b, 5, 2, fruitTree);
      productTable<TKVGMakerProduct>(b, 6, en, {});
      auto maker = placeable(2, 2, 2);
      maker.push_back({"total_slots", "4"});
      maker.push_back({"available_slots", "2"});
      maker.push_back({"construction_time", std::to_string(kMakerConstructionTime)});
      maker.push_back({"slots_info", "'1,5,3|2,9,4'"});
      maker.push_back({"_buy_buckets", text("1,9")});
      row(b, 6, 1, maker);
      productTable<TKVGStorageProduct>(b, 7, en, {});
      row(b, 7, 1, placeable(6, 2, 2));
      row(b, 7, 2, placeable(7, 2, 2));
      itemTable<TKVGObstacleItem>(b, 8, en, {});
      row(b, 8, 1, {{"type", "10"}, {"width", "1"}, {"height", "1"}});
      row(b, 8, 2, {{"type", "10"}, {"width", "1"}, {"height", "1"}, {"obstacle_type", "1"},
                    {"operations", text("3,5,1")}, {"poly_points", text("-10,0|10,0|0,20")}});
      row(b, 8, 3, {{"type", "10"}, {"width", "1"}, {"height", "1"}, {"obstacle_type", "2"},
                    {"operations", text("3,5,2")}, {"is_animatable", "1"}});
      productTable<TKVGRoadsideShopProduct>(b, 9, en, {});
      row(b, 9, 1, placeable(16, 2, 2));
      itemTable<TKVGExpansionItem>(b, 10, en, {});
      row(b, 10, 1, {{"type", "22"}, {"width", "2"}, {"height", "2"}});
      // Locked land by unlock level: not yet available, level 10, level 1 needing two goods.
      row(b, 10, 2, {{"type", "22"}, {"width", "2"}, {"height", "2"}, {"unlock_level", "-1"}});
      row(b, 10, 3, {{"type", "22"}, {"width", "2"}, {"height", "2"}, {"unlock_level", "10"}});
      row(b, 10, 4, {{"type", "22"}, {"width", "2"}, {"height", "2"}, {"unlock_level", "1"},
                     {"unlock_info", "'3_1_1,5|3_1_2,2'"}});
    }
    KWSqliteStatus status = readStore(path);
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
  }

  // A member, so it is constructed before SetUp runs and destroyed after TearDown, and outlives
  // the scene that the controller runs in it.
  testsupport::HeadlessApp app;
  // Released by hand in TearDown. The three pointers below are borrowed from it, are not released
  // here, and must not be used once the controller is gone.
  TKMainController* controller = nullptr;
  engine::TMXLayer* layer = nullptr;
  TKGridController* grid = nullptr;
  HelloWorld* farmLayer = nullptr;
};

}  // namespace farmobjects
