// Store 3 read from a database written by the catalogue builder: the row class of every category
// id, ids without a class, the composite columns of every good and the order values each kind of
// good answers for itself.
#include <gtest/gtest.h>

#include <typeinfo>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "StoreRowsFixture.h"
#include "Classes/Catalogue/Goods/TKVGBarnProduct.h"
#include "Classes/Catalogue/Goods/TKVGCropProduct.h"
#include "Classes/Catalogue/Goods/TKVGInputInfo.h"
#include "Classes/Catalogue/Goods/TKVGObstacleProduct.h"
#include "Classes/Catalogue/Goods/TKVGOperationsCategory.h"
#include "Classes/Catalogue/Goods/TKVGOperationsStore.h"
#include "Classes/Catalogue/Goods/TKVGOutputProducts.h"
#include "virtual_goods/catalogue/VGCategory.h"
#include "virtual_goods/catalogue/VGProduct.h"

using farmtest::RowCells;
using farmtest::ownColumnDeclarations;
using farmtest::sqlText;

namespace {

// The declarations are built for English alone, so the tables of this store have no localized
// columns.
const std::vector<kVGLangugaeCode> kEnglish = {kVGLangugaeCodeEnglish};

// Order and production columns every produced good of the fixture carries.
const RowCells kOrderCells = {{"processing_time", "300"},     {"order_reward_xp_", "4"},
                              {"order_reward_coins_", "12"}, {"train_order_car_type_", "2"},
                              {"train_order_group_", sqlText("dairy")}};

// Joins a row's own cells with the shared order cells. The left side is taken by value, so
// appending to it changes neither operand.
RowCells operator+(RowCells a, const RowCells& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Every test starts from a store freshly written and read, then looks its objects up by id through
// VGObject instead of holding on to the read's result.
class GoodsCatalogueTest : public farmtest::StoreRowsTest {
 protected:
  // The base set-up comes first because writeStore builds its path from the base's folder. A
  // failed assertion here makes gtest skip the test body, so the tests may rely on the store being
  // loaded.
  void SetUp() override {
    StoreRowsTest::SetUp();
    std::string path = writeStore();
    KWSqliteStatus status = farmtest::readStoreAs<TKVGOperationsStore>(path, 3);
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
  }

  // Declares the columns T adds to VGProduct; the builder supplies the common ones. The columns
  // follow the row class, so a new column there reaches the table without a change here.
  template <class T>
  void table(farmtest::CatalogueBuilder& b, int categoryId) {
    b.productsTable(3, categoryId, ownColumnDeclarations<T, VGProduct>(kEnglish));
  }
  static void row(farmtest::CatalogueBuilder& b, int categoryId, int id, const RowCells& cells) {
    // Table names join the store and category ids, so category 1 lives in "store3cat1prods".
    insertRow(b, "store3cat" + std::to_string(categoryId) + "prods", id, cells);
  }

  // Lays out the cases the tests refer to by category and row id. Changing a row here means
  // changing the expected values in the tables below.
  std::string writeStore() {
    std::string path = m_folder + "3.sqlite";
    farmtest::CatalogueBuilder b(path);
    b.storesTable().store(3, "Goods", "1,6,0,0");
    b.categoriesTable(3);
    // Categories 1 to 7 are all registered, but only the first six get a product table. Category 3
    // alone is flagged as simple, to show that the flag does not choose the row class.
    for (int id = 1; id <= 7; ++id) b.category(3, id, ("cat" + std::to_string(id)).c_str(), id == 3, "1,2,0,0");

    table<TKVGBarnProduct>(b, 1);
    // The fully filled row. Its price range has a fourth field on purpose, to show that it is
    // ignored.
    row(b, 1, 1,
        RowCells{{"storage_type_", "1"}, {"sell_price_type_", "2"}, {"sell_price_range_", sqlText("5,8,12,99")},
                 {"sell_price_count_factor_", "3"}, {"description_", sqlText("Fresh bread")},
                 {"completion_xp_", "6"}, {"speedup_cost", sqlText("1,10")}, {"output_count", "2"},
                 {"input", sqlText("3,2,1,2|3,2,2,1")}, {"_resource_info", sqlText("1,9,0,0")}} +
            kOrderCells);
    // No cells at all, so the composite columns are NULL. Row 3 holds empty strings in the same
    // columns, and both must read as nothing.
    row(b, 1, 2, {});
    row(b, 1, 3, {{"sell_price_range_", sqlText("")}, {"speedup_cost", sqlText("")}, {"input", sqlText("")}});
    // The irregular texts: a price range with one field, a currency that is not a number, and an
    // input list with an empty record, a record of zeros with a quantity, an unreadable record and
    // a final bar.
    row(b, 1, 4,
        {{"sell_price_range_", sqlText("5")}, {"speedup_cost", sqlText("x,7")},
         {"input", sqlText("3,0,5,1||0,0,0,4|a,b|")}});

    table<TKVGCropProduct>(b, 2);
    // 65540 is 65536 + 4, so it reads back as 4 from a 16-bit field.
    row(b, 2, 1, RowCells{{"total_states", "65540"}, {"storage_type_", "2"}} + kOrderCells);
    row(b, 2, 2, {});

    table<TKVGOutputProducts>(b, 3);
    row(b, 3, 1, RowCells{{"storage_type_", "1"}} + kOrderCells);
    table<TKVGOutputProducts>(b, 4);
    // Fills only two of the order columns; the others stay NULL and must read 0 or empty.
    row(b, 4, 1, {{"order_reward_coins_", "30"}, {"processing_time", "60"}});

    table<TKVGObstacleProduct>(b, 5);
    row(b, 5, 1, {{"type", "70000"}, {"sell_price_range_", sqlText("1,2,3")}});

    // Category 6 gets a real table with a row, so its empty item list below comes from having no
    // row class and not from having no data.
    b.productsTable(3, 6, ", extra");
    row(b, 6, 1, {});
    return path;
  }

  // Casts to the base the goods share, so tests can call the common getters without knowing the
  // row class. Null means the row is missing or is no such good.
  static TKVGStorageOperationProduct* good(int categoryId, int id) {
    return rowOf<TKVGStorageOperationProduct>(3, categoryId, id);
  }
};

// typeid on the dereferenced pointer names the exact class of the object. A dynamic_cast would
// also accept a subclass and could hide a wrong choice of class.
TEST_F(GoodsCatalogueTest, EveryCategoryIdReadsItsRowClass) {
  VGObject* store = VGObject::getObjectForKey("3");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(typeid(*store), typeid(TKVGOperationsStore));
  struct Case {
    int categoryId;
    // A reference, because type_info objects cannot be copied.
    const std::type_info& rowClass;
  } cases[] = {{1, typeid(TKVGBarnProduct)},
               {2, typeid(TKVGCropProduct)},
               {3, typeid(TKVGOutputProducts)},  // the simple-item flag plays no part
               {4, typeid(TKVGOutputProducts)},
               {5, typeid(TKVGObstacleProduct)}};
  for (const Case& c : cases) {
    VGObject* category = VGObject::getCategory(3, c.categoryId);
    ASSERT_NE(category, nullptr) << c.categoryId;
    EXPECT_EQ(typeid(*category), typeid(TKVGOperationsCategory)) << c.categoryId;
    VGObject* item = VGObject::getItem(3, c.categoryId, 1);
    ASSERT_NE(item, nullptr) << c.categoryId;
    EXPECT_EQ(typeid(*item), c.rowClass) << c.categoryId;
    EXPECT_EQ(item->getKey(), "3_" + std::to_string(c.categoryId) + "_1");
  }
  for (int id : {6, 7}) {  // 6 has a table with a row, 7 none at all
    auto* category = dynamic_cast<VGCategory*>(VGObject::getCategory(3, id));
    ASSERT_NE(category, nullptr) << id;
    EXPECT_EQ(category->getItems()->count(), 0) << id;
    // An empty list alone would not tell a table that was left alone from one that was tried and
    // reported, so the log must not name the table either.
    EXPECT_FALSE(os::testing::logContains("store3cat" + std::to_string(id) + "prods")) << id;
  }
}

// The range text holds the minimum, default and maximum price in that order, so "5,8,12,99" gives
// 5, 8 and 12. Missing fields read 0: "5" sets just the minimum.
TEST_F(GoodsCatalogueTest, StorageColumnsAndPriceRanges) {
  struct Case {
    int categoryId, id;
    int32_t storage, minPrice, defaultPrice, maxPrice;
  } cases[] = {
      {1, 1, 1, 5, 8, 12},  // further fields ignored
      {1, 2, 0, 0, 0, 0},   // NULL
      {1, 3, 0, 0, 0, 0},   // empty
      {1, 4, 0, 5, 0, 0},   // one field
      {5, 1, 0, 1, 2, 3},
  };
  for (const Case& c : cases) {
    auto* g = good(c.categoryId, c.id);
    ASSERT_NE(g, nullptr) << c.categoryId << "_" << c.id;
    EXPECT_EQ(g->getStorageType(), c.storage) << c.id;
    EXPECT_EQ(g->getMinSellPrice(), c.minPrice) << c.id;
    EXPECT_EQ(g->getDefaultSellPrice(), c.defaultPrice) << c.id;
    EXPECT_EQ(g->getMaxSellPrice(), c.maxPrice) << c.id;
  }
  auto* bread = good(1, 1);
  EXPECT_EQ(bread->getSellPriceType(), 2);
  EXPECT_EQ(bread->getSellPriceCountFactor(), 3);
  EXPECT_EQ(bread->getDescription(), "Fresh bread");
  EXPECT_EQ(bread->getCompletionXp(), 6);
  // The resource text of the row is "1,9,0,0", and its first two numbers form the file name. The
  // store and the category, checked at the end, carry "1,6,0,0" and "1,2,0,0" and must each answer
  // from their own text.
  EXPECT_EQ(bread->getResourceCheckPath(1), "1_9.png");
  EXPECT_EQ(bread->getResourceCheckPath(2), "/2/");
  // A NULL text column reads as an empty string.
  EXPECT_EQ(good(1, 2)->getDescription(), "");
  EXPECT_EQ(VGObject::getObjectForKey("3")->getResourceCheckPath(1), "1_6.png");
  EXPECT_EQ(VGObject::getCategory(3, 1)->getResourceCheckPath(1), "1_2.png");
}

// The speed-up text is a currency followed by a cost. In "x,7" the unreadable currency becomes 0
// without moving the cost, so row 4 still costs 7.
TEST_F(GoodsCatalogueTest, SpeedUpCostsAndOutputs) {
  struct Case {
    int id;
    int32_t currency, cost;
  } cases[] = {{1, 1, 10}, {2, 0, 0}, {3, 0, 0}, {4, 0, 7}};
  for (const Case& c : cases) {
    auto* made = rowOf<TKVGBarnProduct>(3, 1, c.id);
    ASSERT_NE(made, nullptr) << c.id;
    EXPECT_EQ(made->getSpeedUpCurrencyType(), c.currency) << c.id;
    EXPECT_EQ(made->getSpeedUpCost(), c.cost) << c.id;
  }
  EXPECT_EQ(rowOf<TKVGBarnProduct>(3, 1, 1)->getOutputCount(), 2);
  EXPECT_EQ(rowOf<TKVGCropProduct>(3, 2, 1)->getTotalStates(), 4);  // low 16 bits of 65540
  EXPECT_EQ(rowOf<TKVGCropProduct>(3, 2, 2)->getTotalStates(), 0);
  // The type is also kept in 16 bits, which leaves 4464 of 70000.
  EXPECT_EQ(rowOf<TKVGObstacleProduct>(3, 5, 1)->getType(), 70000 - 65536);
}

// Every record between bars becomes one input, whatever it contains. Row 4 splits
// "3,0,5,1||0,0,0,4|a,b|" into four: key "3_5" with quantity 1, an empty record, a record without
// a key that keeps its quantity of 4, and an unreadable one.
TEST_F(GoodsCatalogueTest, InputLists) {
  struct Input {
    const char* key;
    int32_t quantity;
  };
  struct Case {
    int id;
    std::vector<Input> inputs;
  } cases[] = {
      {1, {{"3_2_1", 2}, {"3_2_2", 1}}},
      {2, {}},  // NULL
      {3, {}},  // empty
      // A zero id is left out of the key; empty and non-numeric records read all 0; a final "|"
      // adds nothing.
      {4, {{"3_5", 1}, {"", 0}, {"", 4}, {"", 0}}},
  };
  for (const Case& c : cases) {
    KWArray* inputs = rowOf<TKVGBarnProduct>(3, 1, c.id)->getInput();
    // The list exists even when the column is NULL or empty, so callers can loop over it without a
    // null check.
    ASSERT_NE(inputs, nullptr) << c.id;
    ASSERT_EQ(inputs->count(), static_cast<int>(c.inputs.size())) << c.id;
    for (size_t i = 0; i < c.inputs.size(); ++i) {
      auto* input = dynamic_cast<TKVGInputInfo*>(inputs->getValueAtIndex(static_cast<int>(i)));
      ASSERT_NE(input, nullptr);
      EXPECT_EQ(input->getId(), c.inputs[i].key) << c.id << " " << i;
      EXPECT_EQ(input->getQuantity(), c.inputs[i].quantity) << c.id << " " << i;
    }
  }
}

// All calls go through the shared base pointer, so the values show which override answers for each
// kind of good. Category 4 has only coins and a processing time in its row, and the obstacle in
// category 5 has none of the order columns filled.
TEST_F(GoodsCatalogueTest, OrderValuesDispatchOnTheKindOfGood) {
  struct Case {
    int categoryId;
    int32_t coins, xp, carType;
    const char* group;
    int32_t processing;
  } cases[] = {
      {1, 12, 4, 2, "dairy", 300},  // maker goods and crops: the production columns
      {2, 12, 4, 2, "dairy", 300},
      {3, 12, 4, 2, "dairy", 300},  // goods without inputs: their own columns
      {4, 30, 0, 0, "", 60},
      {5, 0, 0, 0, "", 0},  // tools answer nothing
  };
  for (const Case& c : cases) {
    TKVGStorageOperationProduct* g = good(c.categoryId, 1);
    ASSERT_NE(g, nullptr) << c.categoryId;
    EXPECT_EQ(g->getOrderRewardCoins(), c.coins) << c.categoryId;
    EXPECT_EQ(g->getOrderRewardXps(), c.xp) << c.categoryId;
    EXPECT_EQ(g->getTrainOrderCarType(), c.carType) << c.categoryId;
    EXPECT_EQ(g->getTrainOrderGroup(), c.group) << c.categoryId;
    EXPECT_EQ(g->getProcessingTime(), c.processing) << c.categoryId;
  }
}

// Needs no store, because the lists are static. Comparing whole strings also pins the order of the
// columns, which a count alone would not.
TEST(GoodsColumnLists, EachClassAppendsToItsBase) {
  EXPECT_EQ(TKVGStorageOperationProduct::getQueryColCount(), 17);
  // The 24 columns are the 17 of TKVGStorageOperationProduct plus 7 for production and orders. The
  // barn and crop lists then add one column each at the end.
  EXPECT_EQ(TKVGOperationProduct::getQueryColCount(), 24);
  EXPECT_EQ(TKVGBarnProduct::getQueryCols(), TKVGOperationProduct::getQueryCols() + ",input");
  EXPECT_EQ(TKVGCropProduct::getQueryCols(), TKVGOperationProduct::getQueryCols() + ",total_states");
  EXPECT_EQ(TKVGObstacleProduct::getQueryCols(), TKVGStorageOperationProduct::getQueryCols() + ",type");
  // Six names are appended here, so 11 of the 17 columns come from VGProduct. A column added to
  // VGProduct would change both counts above but not this comparison.
  EXPECT_EQ(TKVGStorageOperationProduct::getQueryCols(),
            VGProduct::getQueryCols() +
                ",storage_type_,sell_price_type_,sell_price_range_,sell_price_count_factor_,description_,completion_xp_");
}

}  // namespace
