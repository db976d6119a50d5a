// Shared set-up of the roadside stall tests: the posting tests' loaded player u77 on the farm
// scene with the scripted Java side, a store 1 with the stall row and two goods (one only for a
// later app version) and the player's stall loaded with its slots.
#pragma once

#include <string>
#include <vector>

#include "Classes/Backend/Models/TKRoadsideShop.h"
#include "Classes/Backend/Models/TKShopSlotModel.h"
#include "Classes/Catalogue/FarmObjects/TKVGDecorationProduct.h"
#include "Classes/Backend/Models/TKVGRoadsideShopProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGStore.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "tests/posting/PostingFixture.h"
#include "tests/support/CatalogueBuilder.h"
#include "tests/support/StoreReadFixture.h"
#include "virtual_goods/catalogue/VGObject.h"

namespace stalltest {

constexpr const char* kStallKey = "1_9_1";
// Visible from level 3, for every app version.
constexpr const char* kGood = "1_1_1";
// Only from app version 9 on (the tests run 1.5).
constexpr const char* kLaterGood = "1_1_2";
// The stall row's free-advert rules.
constexpr int kFreeAdInterval = 300;
constexpr int kFreeAdCost = 3;

// Store 1: the stall row (paid stages 5 and 10 gems, friends stages 2 and 4) and the two goods.
inline void readStallStore(const std::string& folder) {
  const std::string path = folder + "1.sqlite";
  {
    farmtest::CatalogueBuilder b(path);
    b.storesTable().store(1, "Farm");
    b.categoriesTable(1);
    b.category(1, 1, "Decorations", false);
    b.category(1, 9, "Stall", false);
    const std::vector<kVGLangugaeCode> en = {kVGLangugaeCodeEnglish};
    b.productsTable(1, 1, farmtest::ownColumnDeclarations<TKVGDecorationProduct, VGProduct>(en));
    b.productsTable(1, 9, farmtest::ownColumnDeclarations<TKVGRoadsideShopProduct, VGProduct>(en));
    b.sql("INSERT INTO store1cat1prods (_id, _name, _visible_from_level, type_, width, height) VALUES"
          " (1, 'good', 3, 3, 1, 1);");
    b.sql("INSERT INTO store1cat1prods (_id, _name, _min_version, _visible_from_level, type_, width, height) VALUES"
          " (2, 'later good', 9.0, 1, 3, 1, 1);");
    b.sql("INSERT INTO store1cat9prods (_id, _name, type_, width, height, slot_unlock_info, slot_social_unlock_info,"
          " sale_delete_cost, free_ad_time_interval, free_ad_cost) VALUES (1, 'stall', 16, 2, 2, '1,5|1,10',"
          " '2|4', 1, " + std::to_string(kFreeAdInterval) + ", " + std::to_string(kFreeAdCost) + ");");
  }
  const KWSqliteStatus status = farmtest::readStoreAs<TKVGStore>(path, 1);
  ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
}

// A stall record with three slots and the stages given.
inline std::string stallJson(int friendsStage = 0, int cashStage = 0, const char* key = kStallKey) {
  return std::string(R"({"cid": "u77_9", "meta_id": ")") + key +
         R"(", "pos_x": 26, "pos_y": 16, "orientation": 2, "cash_upgrade_stage": )" + std::to_string(cashStage) +
         R"(, "friends_upgrade_stage": )" + std::to_string(friendsStage) + R"(, "available_slots": 3})";
}

// A slot map of the server.
inline std::string slotJson(int position, int status, int createdAt, const char* key = kGood,
                            const std::string& extra = "") {
  return R"({"meta_id": ")" + std::string(key) + R"(", "position": )" + std::to_string(position) +
         R"(, "price": 40, "cid": ")" + std::to_string(position + 1) +
         R"(", "unlock_level": 3, "quantity": 5, "created_at": )" + std::to_string(createdAt) +
         R"(, "status": )" + std::to_string(status) + extra + "}";
}

class StallTest : public postingtests::PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    readStallStore(tempDir());
  }
  void TearDown() override {
    VGObject::freeAccessMap();
    PostingTest::TearDown();
  }

  static TKRoadSideShopManager* shops() { return state()->getRoadsideShopMananger(); }
  static TKRoadsideShop* stallModel() { return shops()->getRoadSideShopModel(); }

  // The own farm with the stall record (none for an empty text), and its empty slots.
  static bool loadOwnStall(const std::string& stall = stallJson()) {
    KWRef<KWMap> grid = parse(stall.empty() ? "{}" : R"({"shop": )" + stall + "}");
    if (!state()->getFarmManager()->loadGridObjectsFromServer(grid.get())) return false;
    shops()->loadAvaliableSoltsFromModel();
    return true;
  }
  // A visit to n5's farm with the stall record; the load asks for n5's slots.
  static bool visitStall(const std::string& stall = stallJson()) {
    state()->setGameMode(kGameModeVisitingNeighbour);
    KWRef<KWMap> reply = parse(
        R"({"data": {"user": {"cid": "n5", "coins": 50, "bucks": 5, "level": 9, "obj_max_id": 12,)"
        R"( "tutorial_step": 27, "tutorial_substep": 0, "updated": 1700000000, "vouchers_ts": 1700000100,)"
        R"( "language": "en"}, "following": 2, "grid_objs": {"shop": )" + stall + "}}}");
    return state()->loadGameStateFromServer(reply.get());
  }
  static KWRef<KWMap> parse(const std::string& json) {
    KWRef<KWMap> map = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(json));
    EXPECT_TRUE(map) << json;
    return map;
  }
  // The list under "list" of the JSON {"list": text}, held by the returned map.
  static KWRef<KWMap> listOf(const std::string& items) { return parse(R"({"list": [)" + items + "]}"); }
  static KWArray* list(const KWRef<KWMap>& holder) { return asKWArray(holder->getValueForKey("list")); }

  static tk_kShopSlotStatus statusAt(int index) {
    TKShopSlotModel* slot = shops()->getSlotAtIndex(index);
    return slot ? slot->getStatus() : static_cast<tk_kShopSlotStatus>(0);
  }
};

}  // namespace stalltest
