// Shared set-up of the tap and placement tests: the HUD scene with a player (120 coins, 7 gems,
// level 1 with 5 experience), the currency records read back from the analytics hooks, and a small
// build-shop store: a bench that costs 30 coins and gives 3 experience, a fence piece for 1 coin and
// featured items and a tree.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/Farm/HelloWorld.h"
#include "tests/support/StoreReadFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/Farm/TKExtendedGridController.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Farm/TKUIObject.h"
#include "Classes/Farm/TKUIObjectFactory.h"
#include "Classes/Catalogue/FarmObjects/TKVGDecorationProduct.h"
#include "Classes/Backend/Models/TKVGFeaturedItemProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGTreeProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGStore.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/TMXLayer.h"
#include "tests/shortage/ShortageFixture.h"

namespace placementtest {

inline const char* kBench = "2_1_1";
inline const char* kFence = "2_1_2";
inline const char* kLateMailbox = "2_3_1";
inline const char* kClosedHome = "2_3_2";
inline const char* kMailbox = "2_3_3";
inline const char* kGiftShop = "2_3_4";
inline const char* kTree = "2_5_1";
constexpr int kBenchPrice = 30;
constexpr int kBenchXp = 3;

class PlacementTest : public shortagetest::ShortageTest {
 protected:
  void SetUp() override {
    ShortageTest::SetUp();
    writeDecorations();
    tiles = controller->getBackgroundTMXLayer();
    ASSERT_NE(tiles, nullptr);
    grid = controller->getGridController();
    farmLayer = controller->getMainLayer();
    TKFarmManager* farms = TKGameState::sharedGameState()->getFarmManager();
    if (!farms->getCurrentFarm()) farms->setCurrentFarm();
    farm = farms->getCurrentFarm();
    ASSERT_NE(farm, nullptr);
    TKDeltaManager::sharedDeltaManager()->resetDelta();
  }

  void writeDecorations() {
    const std::vector<kVGLangugaeCode> english = {kVGLangugaeCodeEnglish};
    const std::string path = app.folder() + "2.sqlite";
    {
      farmtest::CatalogueBuilder b(path);
      b.storesTable().store(2, "Build", "1,3,0,0");
      b.categoriesTable(2).category(2, 1, "Decorations", false, "1,5,1,0");
      b.productsTable(2, 1, farmtest::ownColumnDeclarations<TKVGDecorationProduct, VGProduct>(english));
      b.sql("INSERT INTO store2cat1prods (_id, _name, _is_active, type_, xp_, width, height, is_movable, "
            "_buy_buckets) VALUES (1, 'Bench', 1, 3, " + std::to_string(kBenchXp) +
            ", 2, 2, 1, '2," + std::to_string(kBenchPrice) + "')");
      b.sql("INSERT INTO store2cat1prods (_id, _name, _is_active, type_, width, height, is_movable, is_fence, "
            "_buy_buckets) VALUES (2, 'Fence', 1, 3, 1, 1, 1, 1, '2,1')");
      // Featured items: a mailbox from level 7, a home under maintenance, a mailbox and a gift
      // shop open to everyone.
      b.category(2, 3, "Featured", false, "1,5,1,0");
      b.productsTable(2, 3, farmtest::ownColumnDeclarations<TKVGFeaturedItemProduct, VGProduct>(english));
      b.sql("INSERT INTO store2cat3prods (_id, _name, _is_active, _visible_from_level, type_, width, height) VALUES "
            "(1, 'Mailbox', 1, 7, 17, 2, 2), (2, 'Home', 0, 1, 9, 2, 2), (3, 'Open mailbox', 1, 1, 17, 2, 2), "
            "(4, 'Gift shop', 1, 1, 31, 2, 2)");
      b.category(2, 5, "Trees", false, "1,5,1,0");
      b.productsTable(2, 5, farmtest::ownColumnDeclarations<TKVGTreeProduct, VGProduct>(english));
      b.sql("INSERT INTO store2cat5prods (_id, _name, _is_active, type_, width, height, growing_time, "
            "harvest_frequency) VALUES (1, 'Apple tree', 1, 8, 1, 1, 100, 3)");
    }
    const KWSqliteStatus status = farmtest::readStoreAs<TKVGStore>(path, 2);
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
    ASSERT_NE(VGObject::getObjectForKey(kBench), nullptr);
  }

  // A new object of the catalogue item, proposed for placement as the build shop does.
  TKUIObject* propose(const char* key) {
    TKUIObject* object = TKUIObjectFactory::createObject(VGObject::getObjectForKey(key), makeGridPoint(255, 255),
                                                         engine::Point(0, 0), kObjectTypeDecoration);
    EXPECT_NE(object, nullptr);
    if (!object) return nullptr;
    controller->addAndProposeObject(object);
    object->release();
    return object;
  }
  // The finger drags the moving object to the cell and lifts there.
  bool dragAndDrop(GridPoint cell) {
    controller->applyCurrentActionOnTouchesMovedAtModelPoint(cell);
    return controller->applyCurrentActionOnTouchesEndAfterMoveAtModelPoint(cell, false);
  }
  // A bench bought and placed at the cell, with the records of that purchase cleared.
  TKUIObject* placedBench(GridPoint cell) {
    TKUIObject* bench = propose(kBench);
    EXPECT_TRUE(dragAndDrop(cell));
    EXPECT_EQ(grid->getUIObjectAtModelPoint(cell), bench);
    logMark = currencyLog().size();
    TKDeltaManager::sharedDeltaManager()->resetDelta();
    return bench;
  }
  // Entries of the section in the pending grid map.
  static int pendingCount(const char* section) {
    auto* entries =
        dynamic_cast<KWArray*>(TKDeltaManager::sharedDeltaManager()->getGridMap()->getValueForKey(section));
    return entries ? entries->count() : 0;
  }
  // The currency records since the last placed bench.
  std::vector<std::string> newCurrencyRecords() {
    std::vector<std::string> all = currencyLog();
    return std::vector<std::string>(all.begin() + static_cast<long>(std::min(logMark, all.size())), all.end());
  }
  bool freeFor(GridPoint cell, TKUIObject* object) {
    return controller->getExtendedGridController()->isValidLocationToMove(cell, object, tiles);
  }
  int farmDecorations() const {
    KWArray* list = farm->getDecorations();
    return list ? list->count() : 0;
  }
  // The floating message's text, or empty while none is up.
  std::string floatingMessage() {
    engine::Node* container = hud->getContainerNode();
    auto* label = container ? dynamic_cast<engine::LabelTTF*>(container->getChildByTag(TKMainController::kBubbleLabelTag))
                            : nullptr;
    return label ? label->getString() : "";
  }
  void clearFloatingMessage() {
    if (engine::Node* container = hud->getContainerNode()) {
      if (container->getChildByTag(TKMainController::kBubbleLabelTag)) {
        container->removeChildByTag(TKMainController::kBubbleLabelTag, true);
      }
    }
  }

  engine::TMXLayer* tiles = nullptr;
  TKGridController* grid = nullptr;
  HelloWorld* farmLayer = nullptr;
  TKFarm* farm = nullptr;
  size_t logMark = 0;
};

}  // namespace placementtest
