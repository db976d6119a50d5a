// Small catalogues for the train: the game-constants row "2_5_1" with a train group of the
// test's own, and goods of store 3 with their train group, car type and order rewards.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/Catalogue/Configuration/TKVGConfigurationStore.h"
#include "Classes/Catalogue/Configuration/TKVGMetaJson.h"
#include "Classes/Catalogue/Goods/TKVGOperationsStore.h"
#include "Classes/Catalogue/Goods/TKVGOutputProducts.h"
#include "Classes/Constants/TKVGGameConstants.h"
#include "tests/support/CatalogueBuilder.h"
#include "tests/support/StoreReadFixture.h"

namespace traintest {

// One good of category 3 of store 3, item key "3_3_<id>".
struct Good {
  int id;
  const char* group;
  int carType;
  int rewardCoins;
  int rewardXp;
  int level;  // visible from
  int storageType = 0;  // 1 barn, 2 silo; 0 neither (not storable)
};

inline std::string sqlText(const std::string& text) { return farmtest::CatalogueBuilder::quote(text.c_str()); }

template <class Store>
void readStore(const std::string& path, int storeId) {
  const KWSqliteStatus status = farmtest::readStoreAs<Store>(path, storeId);
  ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
}

// Store 2 with the row "2_5_1" whose "train_order_constants" is the text, and the coin table's row;
// more adds its own categories and rows to the same store.
inline void readTrainConstants(const std::string& folder, const std::string& json,
                               const std::function<void(farmtest::CatalogueBuilder&)>& more = nullptr) {
  const std::string path = folder + "2.sqlite";
  {
    farmtest::CatalogueBuilder b(path);
    b.storesTable().store(2, "Configuration", "1,2,0,0");
    b.categoriesTable(2);
    b.category(2, 5, "Constants", true, "1,4,0,0");
    b.itemsTable(2, 5, "items", farmtest::ownColumnDeclarations<TKVGGameConstants, VGItem>({kVGLangugaeCodeEnglish}));
    b.sql("INSERT INTO store2cat5items (_id, _name, train_order_constants) VALUES (1, 'constants', " + sqlText(json) +
          ");");
    // The coin table's row "2_4_7", whose pack holds "coinsInfo.json".
    b.category(2, 4, "Data tables", true, "1,4,0,0");
    b.itemsTable(2, 4, "items", farmtest::ownColumnDeclarations<TKVGMetaJson, VGItem>({kVGLangugaeCodeEnglish}));
    b.sql("INSERT INTO store2cat4items (_id, _name, _resource_info) VALUES (7, 'coins', '2,1,0,0');");
    if (more) more(b);
  }
  readStore<TKVGConfigurationStore>(path, 2);
}

// Store 3 with the goods, all in category 3, valid for every app version.
inline void readGoods(const std::string& folder, const std::vector<Good>& goods) {
  const std::string path = folder + "3.sqlite";
  {
    farmtest::CatalogueBuilder b(path);
    b.storesTable().store(3, "Goods", "1,6,0,0");
    b.categoriesTable(3);
    b.category(3, 3, "Produce", false, "1,2,0,0");
    b.productsTable(3, 3, farmtest::ownColumnDeclarations<TKVGOutputProducts, VGProduct>({kVGLangugaeCodeEnglish}));
    for (const Good& good : goods) {
      b.sql("INSERT INTO store3cat3prods (_id, _name, _min_version, _max_version, _is_active, _visible_from_level,"
            " order_reward_xp_, order_reward_coins_, train_order_car_type_, train_order_group_, storage_type_) VALUES (" +
            std::to_string(good.id) + ", 'good', 1.0, -1.0, 1, " + std::to_string(good.level) + ", " +
            std::to_string(good.rewardXp) + ", " + std::to_string(good.rewardCoins) + ", " +
            std::to_string(good.carType) + ", " + sqlText(good.group) + ", " + std::to_string(good.storageType) + ");");
    }
  }
  readStore<TKVGOperationsStore>(path, 3);
}

}  // namespace traintest
