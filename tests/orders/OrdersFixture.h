// Shared set-up of the truck order tests: the level tests' HUD, storage and level table (with
// order counts, delete times and speed-up prices), goods with order rewards, two order clients,
// the three order tables written for level band "_1", a manual server clock, and the board's
// orders read back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/Backend/Models/TKOrderItemModel.h"
#include "Classes/Backend/Models/TKOrdersModel.h"
#include "Classes/Backend/Models/TKOrdersTruckModel.h"
#include "Classes/Backend/Models/TKVGOrderClient.h"
#include "Classes/Catalogue/Goods/TKVGBarnProduct.h"
#include "Classes/Catalogue/Goods/TKVGOperationsStore.h"
#include "Classes/UI/Orders/TKOrderTemplateManager.h"
#include "Classes/UI/Orders/TKOrdersManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "tests/levels/LevelFixture.h"
#include "tests/support/ServerClock.h"

namespace orderstest {

// Goods (store 3): 3_1_1 and 3_1_4 to 3_1_8 go to the barn, 3_1_2 to the silo. Rewards per unit:
// 3_1_4 pays 4 coins and 2 xp, 3_1_5 10 coins and 3 xp, 3_1_6 nothing, 3_1_7 ends with app
// version 1.5 (the app is 2.0), 3_1_8 1 coin and 1 xp.
inline const char* kFourCoins = "3_1_4";
inline const char* kTenCoins = "3_1_5";
inline const char* kFree = "3_1_6";
inline const char* kOldVersion = "3_1_7";
inline const char* kOneCoin = "3_1_8";
// Order clients (store 2, category 7): Ann (xp x1.5, coins x1.0) and Bob (coin factor NULL).
inline const char* kAnn = "2_7_1";
inline const char* kBob = "2_7_2";

// Levels: 1 holds 4 orders (delete 1800 s, speed-up 5 gems), 2 holds 1, 3 holds 5, 4 holds 3.
inline const char* kOrderLevels = R"({
  "1": {"xps": 10, "orders": 4, "Delete_Order_Time": 1800, "Speedup_cost": 5},
  "2": {"xps": 20, "orders": 1, "Delete_Order_Time": 60, "Speedup_cost": 3},
  "3": {"xps": 30, "orders": 5, "Delete_Order_Time": 60, "Speedup_cost": 3},
  "4": {"xps": 40, "orders": 3, "Delete_Order_Time": 60, "Speedup_cost": 3},
  "5": {"xps": 50, "orders": 3}
})";

class OrdersTest : public leveltest::LevelTest {
 protected:
  static constexpr int64_t kStart = 1700000000;

  void SetUp() override {
    LevelTest::SetUp();
    answer("com/vrl/kitewing/modules/UtilHelper", "getAppVersion", "()F", 2.0f);
    testsupport::synchroniseServerClock(kStart);
    writeGoods();
    writeTable(kOrderLevels);
    TKLevelManager::purgeSharedInstance();
    user->setLevel(1);
    os::srand48(7);
    os::srand(7);
    TKDeltaManager::sharedDeltaManager()->resetDelta();
  }

  void addConfigurationRows(farmtest::CatalogueBuilder& b) override {
    b.sql("INSERT INTO store2cat4items (_id, _name) VALUES (2, 'Order counts'), (3, 'Order kinds'),"
          " (4, 'Order goods')");
    b.category(2, 7, "Order clients", false, "1,4,0,0");
    b.itemsTable(2, 7, "items", farmtest::ownColumnDeclarations<TKVGOrderClient, VGItem>({kVGLangugaeCodeEnglish}));
    b.sql("INSERT INTO store2cat7items (_id, _name, xp_multiplier, coin_multiplier) VALUES"
          " (1, 'Ann', 1.5, 1.0), (2, 'Bob', 1.0, NULL)");
  }

  static TKOrdersManager* orders() { return TKGameState::sharedGameState()->getOrdersManager(); }

  // The three tables, each text the entry of every level 1 to 5 (band "_1"), or of the one level
  // given (in its band's files).
  static void writeOrderTables(const std::string& counts, const std::string& kinds, const std::string& goods,
                               int level = 0) {
    auto table = [level](const std::string& entry) {
      if (level > 0) return "{\"" + std::to_string(level) + "\": " + entry + "}";
      std::string out;
      for (int l = 1; l <= 5; ++l) out += std::string(l > 1 ? ", " : "{") + "\"" + std::to_string(l) + "\": " + entry;
      return out + "}";
    };
    const int band = level > 0 ? level : 1;
    writeFile(TKOrderTemplateManager::kCountTableItem, TKOrderTemplateManager::kCountTableName, table(counts), band);
    writeFile(TKOrderTemplateManager::kTypeTableItem, TKOrderTemplateManager::kTypeTableName, table(kinds), band);
    writeFile(TKOrderTemplateManager::kProductTableItem, TKOrderTemplateManager::kProductTableName, table(goods), band);
  }
  static void writeFile(const char* item, const char* name, const std::string& text, int level) {
    const std::string folder = TKUtil::getResourceFolderPath(item, 2);
    std::filesystem::create_directories(folder);
    std::ofstream(folder + name + TKUtil::getJsonSuffixByLevel(level), std::ios::binary) << text;
  }
  // A product entry of the goods table: its weight and, for kindCount kinds, its count range.
  static std::string good(const char* key, int weight, int kindCount, int min, int max) {
    return std::string("\"") + key + "\": {\"prob\": " + std::to_string(weight) + ", \"count_range\": {\"" +
           std::to_string(kindCount) + "\": {\"min\": " + std::to_string(min) + ", \"max\": " + std::to_string(max) +
           "}}}";
  }
  // Tables that give every order one line of two 3_1_8 (one coin, one xp each), through nine
  // crop kinds so that a batch never runs out of them.
  static void writeSimpleTables() {
    std::string kinds;
    for (int i = 1; i <= 9; ++i) kinds += std::string(i > 1 ? ", " : "{") + "\"CROPS_" + std::to_string(i) + "\": 1";
    writeOrderTables(R"({"1": 1})", kinds + "}", "{\"CROPS\": {" + good(kOneCoin, 1, 1, 2, 2) + "}}");
  }
  // The player's level, with the level table read around it.
  void setLevel(int level) {
    user->setLevel(level);
    TKLevelManager::purgeSharedInstance();
  }

  // A saved order map at the position, asking for the lines ("key:count,...").
  static std::string savedOrder(int position, const std::string& lines = "3_1_1:1", const char* client = "2_7_1") {
    std::string items;
    size_t at = 0;
    while (at < lines.size()) {
      size_t end = lines.find(',', at);
      if (end == std::string::npos) end = lines.size();
      const std::string line = lines.substr(at, end - at);
      const size_t colon = line.find(':');
      items += std::string(items.empty() ? "" : ",") + "{\"meta_id\": \"" + line.substr(0, colon) +
               "\", \"count\": " + line.substr(colon + 1) + "}";
      at = end + 1;
    }
    const std::string p = std::to_string(position);
    return "{\"cid\": \"" + p + "\", \"meta_id\": \"" + client + "\", \"time\": " + std::to_string(kStart) +
           ", \"coins\": 9, \"xp\": 4, \"position\": " + p +
           ", \"speedup_cost\": 0, \"order_name\": \"Ann\", \"order_items\": [" + items + "]}";
  }
  static bool loadOrders(const std::string& json) {
    KWRef<KWArray> array = KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(json));
    return orders()->loadArrayFromServer(array.get(), false);
  }
  static TKOrdersModel* orderAt(int position) {
    return dynamic_cast<TKOrdersModel*>(orders()->getOrdersMap()->getValueForKey(std::to_string(position)));
  }
  // The positions on the board, in key order, as "1,2,...".
  static std::string positions() {
    std::string out;
    for (const auto& entry : *orders()->getOrdersMap()) out += (out.empty() ? "" : ",") + entry.first;
    return out;
  }
  // Fills free positions as the farm does.
  static void fill() {
    KWRef<KWMap> filled = KWRef<KWMap>::adopt(orders()->getFilledPosMapR());
    orders()->addOrderToMapIfAvailable(filled.get());
  }
  // "key:count,..." of an order's lines.
  static std::string lines(TKOrdersModel* order) {
    std::string out;
    KWArray* items = order ? order->getOrderItems() : nullptr;
    for (int i = 0; items && i < items->count(); ++i) {
      auto* item = static_cast<TKOrderItemModel*>(items->getValueAtIndex(i));
      out += (out.empty() ? "" : ",") + item->getMetaId() + ":" + std::to_string(item->getCount());
    }
    return out;
  }
  // The pending change maps of a put section.
  static KWArray* pendingSection(const char* section) {
    return dynamic_cast<KWArray*>(TKDeltaManager::sharedDeltaManager()->getPutMap()->getValueForKey(section));
  }
  // Moves the server clock on; the device clock moves with it.
  static void at(int64_t serverSeconds) { testsupport::synchroniseServerClock(serverSeconds); }

 private:
  void writeGoods() {
    const std::string path = app.folder() + "orders-goods.sqlite";
    {
      farmtest::CatalogueBuilder b(path);
      b.storesTable().store(3, "Goods", "1,6,0,0");
      b.categoriesTable(3).category(3, 1, "goods", false, "1,2,0,0");
      b.productsTable(3, 1, farmtest::ownColumnDeclarations<TKVGBarnProduct, VGProduct>({kVGLangugaeCodeEnglish}));
      struct Row {
        int id, storage, xp, coins;
        const char* maxVersion;
      };
      const Row rows[] = {{1, 1, 0, 0, "-1"}, {2, 2, 0, 0, "-1"}, {3, 0, 0, 0, "-1"}, {4, 1, 2, 4, "-1"},
                          {5, 1, 3, 10, "-1"}, {6, 1, 0, 0, "-1"}, {7, 1, 1, 1, "1.5"}, {8, 1, 1, 1, "-1"}};
      for (const Row& r : rows) {
        b.sql("INSERT INTO store3cat1prods (_id, _name, storage_type_, order_reward_xp_, order_reward_coins_,"
              " _min_version, _max_version) VALUES (" +
              std::to_string(r.id) + ", 'good" + std::to_string(r.id) + "', " + std::to_string(r.storage) + ", " +
              std::to_string(r.xp) + ", " + std::to_string(r.coins) + ", 0, " + r.maxVersion + ")");
      }
    }
    ASSERT_EQ(farmtest::readStoreAs<TKVGOperationsStore>(path, 3).code, kKWSqliteStatusOK);
    ASSERT_NE(dynamic_cast<TKVGStorageOperationProduct*>(VGObject::getObjectForKey(kOneCoin)), nullptr);
  }
};

}  // namespace orderstest
