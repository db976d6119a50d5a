// Shared set-up of the production tests: the game-state fixture's catalogue (farm objects, the
// crop 3_2_1 of 600 s) plus a goods store 4 with two products of different processing times, the
// own farm made current, and helpers to read what the change set holds.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "tests/support/StoreReadFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Catalogue/Goods/TKVGCropProduct.h"
#include "tests/game_state/GameStateFixture.h"

namespace production {

// Products of store 4 and their processing times.
constexpr const char* kBread = "4_2_1";
constexpr int32_t kBreadTime = 600;
constexpr const char* kButter = "4_2_2";
constexpr int32_t kButterTime = 90;
constexpr const char* kMakerKey = "1_6_1";

inline KWRef<KWArray> arrayFromJson(const std::string& json) {
  KWRef<KWArray> array = KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(json));
  EXPECT_TRUE(array) << json;
  return array;
}

inline KWRef<KWMap> mapFromJson(const std::string& json) {
  KWRef<KWMap> map = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(json));
  EXPECT_TRUE(map) << json;
  return map;
}

class ProductionTest : public gamestatetests::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    readCatalogue();
    readGoods();
    state()->getFarmManager()->setCurrentFarm();
  }

  static TKGameState* state() { return TKGameState::sharedGameState(); }
  static TKFarm* farm() { return state()->getFarmManager()->getCurrentFarm(); }

  // The pending entries of a section in the put or delete map; 0 when none.
  static int pending(KWMap* map, const char* section) {
    KWArray* entries = asKWArray(map->getValueForKey(section));
    return entries ? entries->count() : 0;
  }
  static int pendingPut(const char* section) {
    return pending(TKDeltaManager::sharedDeltaManager()->getPutMap(), section);
  }
  static int pendingDelete(const char* section) {
    return pending(TKDeltaManager::sharedDeltaManager()->getDeleteDelatMap(), section);
  }

 private:
  void readGoods() {
    const std::string path = tempDir() + "4.sqlite";
    {
      farmtest::CatalogueBuilder b(path);
      b.storesTable().store(4, "Goods", "1,6,0,0");
      b.categoriesTable(4);
      b.category(4, 2, "Crops", false, "1,2,0,0");
      b.productsTable(4, 2, farmtest::ownColumnDeclarations<TKVGCropProduct, VGProduct>({kVGLangugaeCodeEnglish}));
      b.sql("INSERT INTO store4cat2prods (_id, _name, processing_time, total_states) VALUES (1, 'Bread', " +
            std::to_string(kBreadTime) + ", 3);");
      b.sql("INSERT INTO store4cat2prods (_id, _name, processing_time, total_states) VALUES (2, 'Butter', " +
            std::to_string(kButterTime) + ", 3);");
    }
    const KWSqliteStatus status = farmtest::readStoreAs<TKVGOperationsStore>(path, 4);
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
  }
};

}  // namespace production
