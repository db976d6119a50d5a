// Store 1 read from a database written by the catalogue builder: the row class of every category
// id, an unknown id, and the columns of every row class with full, NULL, empty and malformed
// composite values.
#include <gtest/gtest.h>

#include <typeinfo>

#include "FarmObjectStoreFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "Classes/Catalogue/FarmObjects/ObstacleOperation.h"
#include "Classes/Common/Settings/TKPoint.h"
#include "Classes/Catalogue/FarmObjects/TKVGAnimalProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGCategory.h"
#include "Classes/Catalogue/FarmObjects/TKVGContentSize.h"
#include "Classes/Catalogue/FarmObjects/TKVGDecorationProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGExpansionItem.h"
#include "Classes/Backend/Models/TKVGFeaturedItemProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGFeedInfo.h"
#include "Classes/Catalogue/FarmObjects/TKVGHabitantProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGMakerOperations.h"
#include "Classes/Catalogue/FarmObjects/TKVGMakerProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGObstacleItem.h"
#include "Classes/Backend/Models/TKVGOperationInformation.h"
#include "Classes/Catalogue/FarmObjects/TKVGOutputInfo.h"
#include "Classes/Catalogue/FarmObjects/TKVGPathPoints.h"
#include "Classes/Backend/Models/TKVGRoadsideShopProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGSlotsInfo.h"
#include "Classes/Catalogue/FarmObjects/TKVGStorageProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGTreeProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGUnlockInfo.h"
#include "Classes/Catalogue/FarmObjects/TKVGUpgradeInfo.h"
#include "virtual_goods/catalogue/VGCategory.h"

using farmtest::Cells;
using farmtest::text;

namespace {

// The language list given to the table builders in both fixtures, so the tables are built for
// English alone.
const std::vector<kVGLangugaeCode> kEnglish = {kVGLangugaeCodeEnglish};

// Writes a store file, reads it, and leaves the result in the static maps behind VGObject, where
// the tests look rows up by key or by store, category and row id. The tests change nothing in the
// catalogue; a new column case starts in writeStore and is then checked in the test of its
// category.
class FarmObjectCatalogueTest : public farmtest::FarmObjectStoreTest {
 protected:
  // The base SetUp goes first because writeStore builds its path from the base's m_folder. A
  // failed read trips the ASSERT, and googletest then skips the test body, so no test looks up
  // rows of a catalogue that was not read.
  void SetUp() override {
    FarmObjectStoreTest::SetUp();
    std::string path = writeStore();
    KWSqliteStatus status = readStore(path);
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
  }

  // Categories 1 to 10 with rows 1 (full), 2 (NULL composites), 3 (empty composites) and
  // 4 (malformed composites) where the class has composites; categories 11 and 0 have no table.
  std::string writeStore() {
    std::string path = m_folder + "1.sqlite";
    farmtest::CatalogueBuilder b(path);
    // The second number of the first piece is the version ResourceCheckPaths expects for the
    // store: "1,3,0,0" leads to "1_3.png".
    b.storesTable().store(1, "Farm", "1,3,0,0|2,4,0,2");
    b.categoriesTable(1);
    const char* names[] = {"", "Decorations", "Habitats", "Featured", "Animals", "Trees", "Makers", "Storage",
                           "Obstacles", "Stall", "Expansions", "Unknown"};
    // The empty first name makes the array index equal the category id. The flag is true for 8 and
    // 10, the two ids whose tables are made with itemTable below instead of productTable. Id 11 is
    // listed here but gets no table, which is what UnknownCategoryIdIsLoggedAndStaysEmpty relies
    // on.
    for (int id = 1; id <= 11; ++id) b.category(1, id, names[id], id == 8 || id == 10, "1,5,1,0");
    // Category 0 gets no resource text, unlike those of the loop; ResourceCheckPaths uses it as
    // the category without a version, with path "1_-1.png".
    b.category(1, 0, "Zero", false);

    productTable<TKVGDecorationProduct>(b, 1, kEnglish, {});
    // Some values probe conversions: 70000 does not fit in 16 bits, and 7 is a flag that is
    // neither 0 nor 1. The anchors 0.5 and 0.25 are exact in binary, so rounding plays no part in
    // their checks.
    row(b, 1, 1,
        {{"description_", text("A fence")}, {"xp_", "12"}, {"type_", "5"}, {"price_rate_", "1.5"},
         {"display_order_", "3"}, {"width", "70000"}, {"height", "2"}, {"pos_x", "4"}, {"pos_y", "5"},
         {"anchor_x", "0.5"}, {"anchor_y", "0.25"}, {"is_rotatable", "1"}, {"is_animatable", "0"},
         {"is_movable", "1"}, {"is_deletable", "7"}, {"total_states", "3"}, {"movable_to_inventory", "1"},
         {"is_fence", "1"}, {"_resource_info", text("1,6,0,0")}});
    row(b, 1, 2, {});

    productTable<TKVGHabitantProduct>(b, 2, kEnglish, {});
    // Composite texts separate entries with "|" and fields with ",". In feed_info and output the
    // fields are store, category, product and quantity, so "3,1,6,2" is two of item 3_1_6.
    // speedup_cost is a currency type and an amount.
    row(b, 2, 1,
        {{"animal_count", "6"}, {"animal_type", "2"}, {"is_fenced", "1"}, {"production_time", "3600"},
         {"speedup_cost", text("1,5")}, {"feed_info", text("3,2,1,1")}, {"path_points", text("1,2|3,4|5,6")},
         {"production_xp", "7"}, {"output", text("3,1,5,1|3,1,6,2")},
         {"content_size", text("10,20|30,40|50,60|70,80")}});
    row(b, 2, 2, {});
    // An empty text is a different case from the NULL of row 2: a list column gives an empty array
    // here and a null pointer there.
    row(b, 2, 3,
        {{"speedup_cost", text("")}, {"feed_info", text("")}, {"path_points", text("")}, {"output", text("")},
         {"content_size", text("")}});
    // "||x,y" has two empty pieces before its last one and makes three entries, while the "|" that
    // ends "3,1|" adds none. The other texts put letters where numbers belong, or leave fields
    // out.
    row(b, 2, 4,
        {{"speedup_cost", text("1,5|2,9")}, {"feed_info", text("||x,y")}, {"path_points", text("a,b|1")},
         {"output", text("3,1|")}, {"content_size", text("w,h")}});

    productTable<TKVGFeaturedItemProduct>(b, 3, kEnglish, {});
    row(b, 3, 1, {{"type_", "9"}, {"width", "3"}, {"total_states", "2"}});

    productTable<TKVGAnimalProduct>(b, 4, kEnglish, {});
    row(b, 4, 1, {{"xp_", "2"}, {"animal_type", "2"}, {"animal_velocity", "30"}});
    row(b, 4, 2, {});

    productTable<TKVGTreeProduct>(b, 5, kEnglish, {});
    // The two output pieces have different quantities and products, so the test can tell the sum
    // (2 + 3) from the key that is kept (the last one, 3_2_8). speedup_cost and withered_operation
    // also have two pieces, but there the first one counts.
    row(b, 5, 1,
        {{"growing_time", "600"}, {"speedup_cost", text("1,5|2,9")}, {"growing_xp", "4"},
         {"harvest_frequency", "3"}, {"output", text("3,2,7,2|3,2,8,3")},
         {"withered_operation", text("3,5,2|3,5,3")}, {"poly_points", text("10,20|30.5,40")}, {"tree_type", "2"}});
    row(b, 5, 2, {});
    row(b, 5, 3,
        {{"speedup_cost", text("")}, {"output", text("")}, {"withered_operation", text("")},
         {"poly_points", text("")}});
    // The quantities 65535 and 2 add up to 65537, one more than 65536, to show the 16-bit wrap of
    // the total. "|3,5,3" starts with an empty piece, so a reader that skipped empty pieces would
    // wrongly find a tool in it.
    row(b, 5, 4,
        {{"speedup_cost", text("x")}, {"output", text("3,2,7,65535|3,2,9,2")},
         {"withered_operation", text("|3,5,3")}, {"poly_points", text("12|a,b")}});

    productTable<TKVGMakerProduct>(b, 6, kEnglish, {});
    // A slots_info entry is price type, price and unlock level. With 2 slots available and 3
    // entries, the entries reach slot 4 although total_slots is 6, which leaves a slot without a
    // price for the test.
    row(b, 6, 1,
        {{"total_slots", "6"}, {"available_slots", "2"}, {"operations", text("3,4,1,1|3,4,2,1")},
         {"construction_time", "120"}, {"construction_speedup_cost", text("2,70000")}, {"makers_type", "3"},
         {"slots_info", text("1,10,5|1,20,10|2,30,15")}, {"max_count", "1"}});
    row(b, 6, 2, {});
    row(b, 6, 3,
        {{"operations", text("")}, {"construction_speedup_cost", text("")}, {"slots_info", text("")}});
    // The cost "3|4,5" is cut at the comma and not at the bar, giving the fields "3|4" and "5". In
    // slots_info the first closing bar is followed by an empty piece that counts as an entry, the
    // second by nothing, so two entries result.
    row(b, 6, 4,
        {{"operations", text("x|")}, {"construction_speedup_cost", text("3|4,5")},
         {"slots_info", text("1,10,5||")}});

    productTable<TKVGStorageProduct>(b, 7, kEnglish, {});
    // A step is its level, its capacity, three pairs of item key and number, and last the image
    // flag. Of the three steps the one for level 3 has the flag set.
    row(b, 7, 1,
        {{"initial_storage_capacity", "50"},
         {"storage_upgrade_info",
          text("2,75,3_4_1,1,3_4_2,1,3_4_3,1,0|3,100,3_4_1,2,3_4_2,2,3_4_3,2,1|4,125,3_4_1,3,3_4_2,3,3_4_3,3,0")}});
    row(b, 7, 2, {});
    row(b, 7, 3, {{"storage_upgrade_info", text("")}});
    // Two steps share level 2 but differ in capacity, 75 and 80, so the test sees which one the
    // map keeps. "junk" has no number to read as a level and ends up under 0.
    row(b, 7, 4, {{"storage_upgrade_info", text("2,75,a,1,b,1,c,1,0|2,80,a,2,b,2,c,2,1|junk")}});

    // Item tables name their columns without the trailing underscore of the product tables: "type"
    // and "xp" here and in category 10, "type_" and "xp_" above.
    itemTable<TKVGObstacleItem>(b, 8, kEnglish, {});
    // Width and height get the same 70000 on purpose: the row class keeps the two in fields of
    // different size, and the test expects 70000 for one and 4464 for the other.
    row(b, 8, 1,
        {{"type", "10"}, {"width", "70000"}, {"height", "70000"}, {"pos_x", "1"}, {"pos_y", "2"},
         {"anchor_x", "0.5"}, {"anchor_y", "0.75"}, {"operations", text("3,5,2|3,5,3")}, {"obstacle_type", "1"},
         {"is_animatable", "1"}, {"poly_points", text("0,0|64,32|0,64")}, {"_resource_info", text("1,2,0,0")}});
    row(b, 8, 2, {});
    row(b, 8, 3, {{"operations", text("")}, {"poly_points", text("")}});
    row(b, 8, 4, {{"operations", text("a,b,c")}, {"poly_points", text("12|a,b|")}});

    productTable<TKVGRoadsideShopProduct>(b, 9, kEnglish, {});
    // slot_unlock_info holds pairs of currency type and cost, whereas slot_social_unlock_info
    // holds one plain number per piece and becomes an array of integers.
    row(b, 9, 1,
        {{"slot_unlock_info", text("2,10|2,20")}, {"slot_social_unlock_info", text("3|5")},
         {"sale_delete_cost", "5"}, {"free_ad_time_interval", "3600"}, {"free_ad_cost", "70000"}});
    row(b, 9, 2, {});
    row(b, 9, 3, {{"slot_unlock_info", text("")}, {"slot_social_unlock_info", text("")}});
    row(b, 9, 4, {{"slot_unlock_info", text("x||2")}, {"slot_social_unlock_info", text("x|7,8|")}});

    itemTable<TKVGExpansionItem>(b, 10, kEnglish, {});
    // An unlock_info entry is an item key, kept as text, and a quantity: "3_4_1,5" asks for five
    // of 3_4_1.
    row(b, 10, 1,
        {{"type", "22"}, {"min_version", "2"}, {"unlock_info", text("3_4_1,5|3_4_2,3")}, {"unlock_level", "10"},
         {"description", text("Hills")}, {"xp", "40"}});
    row(b, 10, 2, {});
    row(b, 10, 3, {{"unlock_info", text("")}});
    row(b, 10, 4, {{"unlock_info", text("x||,3|3_4_1")}});
    return path;
  }
};

// The exact class of row 1 of every category id.
struct RowClassCase {
  int categoryId;
  // A reference, because std::type_info cannot be copied. The object that typeid yields lives
  // until the program ends, so the table may hold references to it.
  const std::type_info& rowClass;
};
// A category added here also needs a row 1 in writeStore, since the test below looks that row up.
const RowClassCase kRowClasses[] = {
    {1, typeid(TKVGDecorationProduct)}, {2, typeid(TKVGHabitantProduct)},
    {3, typeid(TKVGFeaturedItemProduct)}, {4, typeid(TKVGAnimalProduct)},
    {5, typeid(TKVGTreeProduct)}, {6, typeid(TKVGMakerProduct)},
    {7, typeid(TKVGStorageProduct)}, {8, typeid(TKVGObstacleItem)},
    {9, typeid(TKVGRoadsideShopProduct)}, {10, typeid(TKVGExpansionItem)},
};

// The typeid comparisons ask for the exact dynamic class. A dynamic_cast would also accept a class
// derived from the expected one, and so would miss a row read as too special a type.
TEST_F(FarmObjectCatalogueTest, EveryCategoryIdReadsItsRowClass) {
  // Keys grow with depth: "1" is the store, "1_5" a category in it and "1_5_1" a row of that
  // category.
  VGObject* store = VGObject::getObjectForKey("1");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(typeid(*store), typeid(TKVGStore));
  for (const RowClassCase& c : kRowClasses) {
    VGObject* category = VGObject::getCategory(1, c.categoryId);
    ASSERT_NE(category, nullptr) << c.categoryId;
    EXPECT_EQ(typeid(*category), typeid(TKVGCategory)) << c.categoryId;
    VGObject* item = VGObject::getItem(1, c.categoryId, 1);
    ASSERT_NE(item, nullptr) << c.categoryId;
    EXPECT_EQ(typeid(*item), c.rowClass) << c.categoryId;
    EXPECT_EQ(item->getKey(), "1_" + std::to_string(c.categoryId) + "_1");
    // The static_cast is unchecked and relies on the row classes in the table deriving from
    // VGItem.
    EXPECT_EQ(static_cast<VGItem*>(item)->getCatId(), c.categoryId);
  }
  // Obstacles and expansions are plain items although their tables end in "prods".
  EXPECT_EQ(dynamic_cast<VGProduct*>(VGObject::getItem(1, 8, 1)), nullptr);
  EXPECT_EQ(dynamic_cast<VGProduct*>(VGObject::getItem(1, 10, 1)), nullptr);
}

// An unknown id does not fail the read: SetUp has already seen status OK with both ids in the
// file. The category object is still made and found by its key, and its item array exists with a
// count of 0, so code walking the items needs no special case.
TEST_F(FarmObjectCatalogueTest, UnknownCategoryIdIsLoggedAndStaysEmpty) {
  for (int id : {11, 0}) {
    VGCategory* category = dynamic_cast<VGCategory*>(VGObject::getObjectForKey("1_" + std::to_string(id)));
    ASSERT_NE(category, nullptr) << id;
    ASSERT_NE(category->getItems(), nullptr);
    EXPECT_EQ(category->getItems()->count(), 0);
    EXPECT_TRUE(os::testing::logContains("\n LOG: Invalid CategoryId " + std::to_string(id))) << id;
  }
  EXPECT_FALSE(os::testing::logContains("Invalid CategoryId 1\n"));
}

// rowOf takes the category id first and the row id second, both within store 1.
TEST_F(FarmObjectCatalogueTest, ProductAndGridColumns) {
  auto* deco = rowOf<TKVGDecorationProduct>(1, 1);
  ASSERT_NE(deco, nullptr);
  EXPECT_EQ(deco->getDescription(), "A fence");
  EXPECT_EQ(deco->getXP(), 12);
  EXPECT_EQ(deco->getType(), 5);
  EXPECT_EQ(deco->getDisplayOrder(), 3);
  EXPECT_EQ(deco->getWidth(), 4464);  // 70000 keeps its low 16 bits
  EXPECT_EQ(deco->getHeight(), 2);
  EXPECT_EQ(deco->getPositionX(), 4);
  EXPECT_EQ(deco->getPositionY(), 5);
  EXPECT_FLOAT_EQ(deco->getAnchorX(), 0.5f);
  EXPECT_FLOAT_EQ(deco->getAnchorY(), 0.25f);
  EXPECT_TRUE(deco->getIsRotatable());
  EXPECT_FALSE(deco->getIsAnimatable());
  EXPECT_TRUE(deco->getIsMovable());
  EXPECT_TRUE(deco->getIsDeletable());  // any nonzero flag is true
  EXPECT_EQ(deco->getTotalStates(), 3);
  EXPECT_TRUE(deco->getMovableToInventory());
  EXPECT_TRUE(deco->getIsFence());
  EXPECT_FLOAT_EQ(deco->getMinVersion(), 1.0f);  // the product columns still read first

  // Row 2 was written without column values: numbers read as 0, flags as false and texts as "".
  auto* empty = rowOf<TKVGDecorationProduct>(1, 2);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->getDescription(), "");
  EXPECT_EQ(empty->getXP(), 0);
  EXPECT_EQ(empty->getWidth(), 0);
  EXPECT_FALSE(empty->getIsFence());

  auto* featured = rowOf<TKVGFeaturedItemProduct>(3, 1);
  ASSERT_NE(featured, nullptr);
  EXPECT_EQ(featured->getType(), 9);
  EXPECT_EQ(featured->getWidth(), 3);
  EXPECT_EQ(featured->getTotalStates(), 2);

  auto* animal = rowOf<TKVGAnimalProduct>(4, 1);
  ASSERT_NE(animal, nullptr);
  EXPECT_EQ(animal->getXP(), 2);
  EXPECT_EQ(animal->getAnimalType(), 2);
  EXPECT_EQ(animal->getAnimalVelocity(), 30);
  EXPECT_EQ(rowOf<TKVGAnimalProduct>(4, 2)->getAnimalVelocity(), 0);
}

TEST_F(FarmObjectCatalogueTest, HabitatColumns) {
  auto* full = rowOf<TKVGHabitantProduct>(2, 1);
  ASSERT_NE(full, nullptr);
  // The limit is filled from the animal_count column; the getter does not share the column's name.
  EXPECT_EQ(full->getLimitCount(), 6);
  EXPECT_EQ(full->getAnimalType(), 2);
  EXPECT_TRUE(full->getIsFenced());
  EXPECT_EQ(full->getProductionTime(), 3600);
  EXPECT_EQ(full->getSpeedUpCurrencyType(), 1);
  EXPECT_EQ(full->getSpeedupCost(), 5);
  EXPECT_EQ(full->getProductionXp(), 7);
  ASSERT_EQ(full->getFeedInfo()->count(), 1);
  // The array hands out base pointers, so the cast to the entry class is unchecked here and in the
  // later tests. It has to match the class the column's parser creates.
  auto* feed = static_cast<TKVGFeedInfo*>(full->getFeedInfo()->getValueAtIndex(0));
  EXPECT_EQ(feed->getStoreId(), 3);
  EXPECT_EQ(feed->getCategoryId(), 2);
  EXPECT_EQ(feed->getProductId(), 1);
  EXPECT_EQ(feed->getQuantity(), 1);
  ASSERT_EQ(full->getPathPoints()->count(), 3);
  EXPECT_EQ(static_cast<TKVGPathPoints*>(full->getPathPoints()->getValueAtIndex(2))->getX(), 5);
  EXPECT_EQ(static_cast<TKVGPathPoints*>(full->getPathPoints()->getValueAtIndex(2))->getY(), 6);
  ASSERT_EQ(full->getOutput()->count(), 2);
  // The id joins store, category and product with underscores and leaves the quantity out:
  // "3,1,6,2" gives "3_1_6".
  EXPECT_EQ(static_cast<TKVGOutputInfo*>(full->getOutput()->getValueAtIndex(1))->getId(), "3_1_6");
  EXPECT_EQ(static_cast<TKVGOutputInfo*>(full->getOutput()->getValueAtIndex(1))->getQuantity(), 2);
  ASSERT_EQ(full->getContentSizeArray()->count(), 4);  // animal states 0 to 3
  EXPECT_EQ(static_cast<TKVGContentSize*>(full->getContentSizeArray()->getValueAtIndex(3))->getWidth(), 70);
  EXPECT_EQ(static_cast<TKVGContentSize*>(full->getContentSizeArray()->getValueAtIndex(3))->getHeight(), 80);

  auto* nulls = rowOf<TKVGHabitantProduct>(2, 2);
  EXPECT_EQ(nulls->getSpeedupCost(), 0);
  EXPECT_EQ(nulls->getSpeedUpCurrencyType(), 0);
  // A NULL list column leaves the pointer null instead of an empty array, so users of these
  // getters must test the pointer before they call count.
  EXPECT_EQ(nulls->getFeedInfo(), nullptr);
  EXPECT_EQ(nulls->getPathPoints(), nullptr);
  EXPECT_EQ(nulls->getOutput(), nullptr);
  EXPECT_EQ(nulls->getContentSizeArray(), nullptr);

  auto* empties = rowOf<TKVGHabitantProduct>(2, 3);
  EXPECT_EQ(empties->getSpeedupCost(), 0);
  EXPECT_EQ(empties->getFeedInfo()->count(), 0);
  EXPECT_EQ(empties->getPathPoints()->count(), 0);
  EXPECT_EQ(empties->getOutput()->count(), 0);
  EXPECT_EQ(empties->getContentSizeArray()->count(), 0);

  auto* bad = rowOf<TKVGHabitantProduct>(2, 4);
  EXPECT_EQ(bad->getSpeedUpCurrencyType(), 1);  // the whole text is one pair; "|" ends the cost
  EXPECT_EQ(bad->getSpeedupCost(), 5);
  ASSERT_EQ(bad->getFeedInfo()->count(), 3);  // "", "", "x,y": every piece is an entry of zeros
  EXPECT_EQ(static_cast<TKVGFeedInfo*>(bad->getFeedInfo()->getValueAtIndex(2))->getStoreId(), 0);
  ASSERT_EQ(bad->getPathPoints()->count(), 2);
  EXPECT_EQ(static_cast<TKVGPathPoints*>(bad->getPathPoints()->getValueAtIndex(0))->getX(), 0);
  // The piece "1" has an x and no y and is still a point; the text "a" in the piece before it
  // reads as 0.
  EXPECT_EQ(static_cast<TKVGPathPoints*>(bad->getPathPoints()->getValueAtIndex(1))->getX(), 1);
  ASSERT_EQ(bad->getOutput()->count(), 1);
  // The piece "3,1" has no product field, and the key stops after the two ids that are there
  // instead of ending in "_0".
  EXPECT_EQ(static_cast<TKVGOutputInfo*>(bad->getOutput()->getValueAtIndex(0))->getId(), "3_1");
  ASSERT_EQ(bad->getContentSizeArray()->count(), 1);
  EXPECT_EQ(static_cast<TKVGContentSize*>(bad->getContentSizeArray()->getValueAtIndex(0))->getWidth(), 0);
}

TEST_F(FarmObjectCatalogueTest, TreeColumnsAndFruit) {
  auto* full = rowOf<TKVGTreeProduct>(5, 1);
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->getGrowingTime(), 600);
  EXPECT_EQ(full->getSpeedupCurrencyType(), 1);  // only the first piece
  EXPECT_EQ(full->getSpeedupCost(), 5);
  EXPECT_EQ(full->getGrowingXP(), 4);
  EXPECT_EQ(full->getHarvestFrequency(), 3);
  EXPECT_EQ(full->getTreeType(), 2);
  // The count is the total over the pieces, 2 + 3 = 5, while the string below holds one key, that
  // of the last piece. A tree with two kinds of fruit therefore reports the total under a single
  // product.
  EXPECT_EQ(full->getOutputCount(), 5);
  EXPECT_EQ(full->getOutputString(), "3_2_8");
  ASSERT_NE(full->getWitheredOperation(), nullptr);
  EXPECT_EQ(full->getWitheredOperation()->getKey(), "3_5_2");
  ASSERT_EQ(full->getPolyPoints()->count(), 2);
  EXPECT_FLOAT_EQ(static_cast<TKPoint*>(full->getPolyPoints()->getValueAtIndex(1))->x, 30.5f);
  EXPECT_FLOAT_EQ(static_cast<TKPoint*>(full->getPolyPoints()->getValueAtIndex(1))->y, 40.0f);
  engine::Point crown = static_cast<TKPoint*>(full->getPolyPoints()->getValueAtIndex(1))->getCCPoint();
  EXPECT_FLOAT_EQ(crown.x, 30.5f);
  EXPECT_FLOAT_EQ(crown.y, 40.0f);

  auto* nulls = rowOf<TKVGTreeProduct>(5, 2);
  EXPECT_EQ(nulls->getSpeedupCost(), 0);
  EXPECT_EQ(nulls->getSpeedupCurrencyType(), 0);
  // Without output the array is null, but the count and the string derived from it still read as 0
  // and "", so those two can be used without a check of the array.
  EXPECT_EQ(nulls->getOutput(), nullptr);
  EXPECT_EQ(nulls->getOutputCount(), 0);
  EXPECT_EQ(nulls->getOutputString(), "");
  EXPECT_EQ(nulls->getWitheredOperation(), nullptr);
  EXPECT_EQ(nulls->getPolyPoints(), nullptr);

  auto* empties = rowOf<TKVGTreeProduct>(5, 3);
  EXPECT_EQ(empties->getOutput()->count(), 0);
  EXPECT_EQ(empties->getOutputCount(), 0);
  EXPECT_EQ(empties->getOutputString(), "");
  ASSERT_NE(empties->getWitheredOperation(), nullptr);  // an empty text is still one tool, all ids 0
  // The pointer alone does not tell whether a tree has a tool: NULL gives no object, an empty text
  // gives an object with an empty key.
  EXPECT_EQ(empties->getWitheredOperation()->getKey(), "");
  EXPECT_EQ(empties->getPolyPoints()->count(), 0);

  auto* bad = rowOf<TKVGTreeProduct>(5, 4);
  EXPECT_EQ(bad->getSpeedupCurrencyType(), 0);
  EXPECT_EQ(bad->getSpeedupCost(), 0);
  EXPECT_EQ(bad->getOutputCount(), 1);  // 65535 + 2 added in 16 bits
  EXPECT_EQ(bad->getOutputString(), "3_2_9");
  // The empty first piece is taken as the tool, and the valid "3,5,3" after it is not tried.
  EXPECT_EQ(bad->getWitheredOperation()->getProductId(), 0);
  ASSERT_EQ(bad->getPolyPoints()->count(), 2);
  EXPECT_FLOAT_EQ(static_cast<TKPoint*>(bad->getPolyPoints()->getValueAtIndex(0))->x, 12.0f);
  // The piece "12" has no second field, so y is 0.
  EXPECT_FLOAT_EQ(static_cast<TKPoint*>(bad->getPolyPoints()->getValueAtIndex(0))->y, 0.0f);
  EXPECT_FLOAT_EQ(static_cast<TKPoint*>(bad->getPolyPoints()->getValueAtIndex(1))->x, 0.0f);
}

TEST_F(FarmObjectCatalogueTest, MakerColumnsAndSlotPrices) {
  auto* full = rowOf<TKVGMakerProduct>(6, 1);
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->getTotalSlots(), 6);
  EXPECT_EQ(full->getAvailableSlots(), 2);
  EXPECT_EQ(full->getConstructionTime(), 120);
  EXPECT_EQ(full->getConstructionSpeedupCostType(), 2);
  EXPECT_EQ(full->getConstructionSpeedupCost(), 70000);  // 32 bits here
  EXPECT_EQ(full->getMakersType(), 3);
  EXPECT_EQ(full->getMaxCount(), 1);
  ASSERT_EQ(full->getOperations()->count(), 2);
  EXPECT_EQ(static_cast<TKVGMakerOperations*>(full->getOperations()->getValueAtIndex(1))->getId(), "3_4_2");
  // Entry k prices slot available + k: slots 2, 3 and 4; slot 5 has no entry.
  KWArray* slots = full->getSlotsInfo();
  // Stops the test before the indexed reads below if entries are missing.
  ASSERT_EQ(slots->count(), 3);
  const uint16_t prices[] = {10, 20, 30};
  for (int k = 0; k < 3; ++k) EXPECT_EQ(static_cast<TKVGSlotsInfo*>(slots->getValueAtIndex(k))->getPrice(), prices[k]);
  EXPECT_EQ(static_cast<TKVGSlotsInfo*>(slots->getValueAtIndex(2))->getPriceType(), 2);
  EXPECT_EQ(static_cast<TKVGSlotsInfo*>(slots->getValueAtIndex(0))->getUnlockLevel(), 5);
  // The index for a slot is the slot minus the available ones. For slot 5 that is 5 - 2 = 3, which
  // is already outside an array of three, so a price lookup has to compare its index with count
  // first even though the maker has six slots.
  EXPECT_GE(5 - full->getAvailableSlots(), slots->count());

  auto* nulls = rowOf<TKVGMakerProduct>(6, 2);
  EXPECT_EQ(nulls->getOperations(), nullptr);
  EXPECT_EQ(nulls->getSlotsInfo(), nullptr);
  EXPECT_EQ(nulls->getConstructionSpeedupCost(), 0);
  EXPECT_EQ(nulls->getConstructionSpeedupCostType(), 0);

  auto* empties = rowOf<TKVGMakerProduct>(6, 3);
  EXPECT_EQ(empties->getOperations()->count(), 0);
  EXPECT_EQ(empties->getSlotsInfo()->count(), 0);

  auto* bad = rowOf<TKVGMakerProduct>(6, 4);
  ASSERT_EQ(bad->getOperations()->count(), 1);
  // An id text that is not a number leaves nothing in the key, so a malformed operation has the
  // empty id.
  EXPECT_EQ(static_cast<TKVGMakerOperations*>(bad->getOperations()->getValueAtIndex(0))->getId(), "");
  EXPECT_EQ(bad->getConstructionSpeedupCostType(), 3);  // "3|4" reads 3, then "5"
  EXPECT_EQ(bad->getConstructionSpeedupCost(), 5);
  EXPECT_EQ(bad->getSlotsInfo()->count(), 2);
}

TEST_F(FarmObjectCatalogueTest, StorageUpgradeSteps) {
  auto* full = rowOf<TKVGStorageProduct>(7, 1);
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->getInitialStorageCapacity(), 50);
  // The steps are a map and not an array; the key is the level written as decimal text.
  KWMap* steps = full->getUpgradeInfo();
  ASSERT_NE(steps, nullptr);
  EXPECT_EQ(steps->count(), 3);
  for (int level : {2, 3, 4}) {
    auto* step = static_cast<TKVGUpgradeInfo*>(steps->getValueForKey(std::to_string(level)));
    ASSERT_NE(step, nullptr) << level;
    EXPECT_EQ(step->getUpgradeLevel(), level);
    // The capacities rise by 25 a level from 75 at level 2: 75, 100 and 125.
    EXPECT_EQ(step->getUpgradeCapacity(), 75 + 25 * (level - 2));
    EXPECT_EQ(step->getItem3Key(), "3_4_3");
  }
  EXPECT_TRUE(static_cast<TKVGUpgradeInfo*>(steps->getValueForKey("3"))->isImageUpdateRequired());
  // A level beyond the last step has no entry and gives null, which is how a caller can tell that
  // no upgrade follows.
  EXPECT_EQ(steps->getValueForKey("5"), nullptr);

  EXPECT_EQ(rowOf<TKVGStorageProduct>(7, 2)->getUpgradeInfo(), nullptr);
  ASSERT_NE(rowOf<TKVGStorageProduct>(7, 3)->getUpgradeInfo(), nullptr);
  EXPECT_EQ(rowOf<TKVGStorageProduct>(7, 3)->getUpgradeInfo()->count(), 0);

  // The later step of level 2 replaces the earlier; the malformed piece is a step of level 0.
  KWMap* mixed = rowOf<TKVGStorageProduct>(7, 4)->getUpgradeInfo();
  // Three pieces leave two entries, since the two steps of level 2 share the key "2".
  ASSERT_EQ(mixed->count(), 2);
  EXPECT_EQ(static_cast<TKVGUpgradeInfo*>(mixed->getValueForKey("2"))->getUpgradeCapacity(), 80);
  EXPECT_EQ(static_cast<TKVGUpgradeInfo*>(mixed->getValueForKey("0"))->getUpgradeCapacity(), 0);
}

TEST_F(FarmObjectCatalogueTest, ObstacleColumns) {
  auto* full = rowOf<TKVGObstacleItem>(8, 1);
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->getType(), 10);
  EXPECT_EQ(full->getWidth(), 70000);   // 32 bits in a grid item
  EXPECT_EQ(full->getHeight(), 4464);   // 16 bits
  EXPECT_EQ(full->getPositionX(), 1);
  EXPECT_EQ(full->getPositionY(), 2);
  EXPECT_FLOAT_EQ(full->getAnchorX(), 0.5f);
  EXPECT_FLOAT_EQ(full->getAnchorY(), 0.75f);
  EXPECT_EQ(full->getObstacleType(), 1);
  EXPECT_TRUE(full->getIsAnimatable());
  // On an obstacle getOperations is a single object, while on a maker the getter of the same name
  // returns an array. An empty or malformed text therefore gives an object with an empty key here,
  // and not an empty list.
  ASSERT_NE(full->getOperations(), nullptr);
  EXPECT_EQ(full->getOperations()->getKey(), "3_5_2");  // further pieces are ignored
  KWArray* polygon = full->getPolyPoints();
  ASSERT_EQ(polygon->count(), 3);
  const float expected[][2] = {{0, 0}, {64, 32}, {0, 64}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(static_cast<TKPoint*>(polygon->getValueAtIndex(i))->x, expected[i][0]);
    EXPECT_FLOAT_EQ(static_cast<TKPoint*>(polygon->getValueAtIndex(i))->y, expected[i][1]);
  }

  auto* nulls = rowOf<TKVGObstacleItem>(8, 2);
  EXPECT_EQ(nulls->getOperations(), nullptr);
  EXPECT_EQ(nulls->getPolyPoints(), nullptr);
  EXPECT_FALSE(nulls->getIsAnimatable());

  auto* empties = rowOf<TKVGObstacleItem>(8, 3);
  ASSERT_NE(empties->getOperations(), nullptr);
  EXPECT_EQ(empties->getOperations()->getStoreId(), 0);
  EXPECT_EQ(empties->getOperations()->getKey(), "");
  EXPECT_EQ(empties->getPolyPoints()->count(), 0);

  auto* bad = rowOf<TKVGObstacleItem>(8, 4);
  EXPECT_EQ(bad->getOperations()->getKey(), "");
  // Of "12|a,b|" the closing bar adds no third point; a spare corner at 0,0 would change the
  // outline.
  ASSERT_EQ(bad->getPolyPoints()->count(), 2);
  EXPECT_FLOAT_EQ(static_cast<TKPoint*>(bad->getPolyPoints()->getValueAtIndex(0))->x, 12.0f);
  EXPECT_FLOAT_EQ(static_cast<TKPoint*>(bad->getPolyPoints()->getValueAtIndex(0))->y, 0.0f);
}

TEST_F(FarmObjectCatalogueTest, StallColumns) {
  auto* full = rowOf<TKVGRoadsideShopProduct>(9, 1);
  ASSERT_NE(full, nullptr);
  ASSERT_EQ(full->getSlotsUnlockInfo()->count(), 2);
  auto* second = static_cast<TKVGUnlockInfo*>(full->getSlotsUnlockInfo()->getValueAtIndex(1));
  EXPECT_EQ(second->getCurrancyType(), 2);
  EXPECT_EQ(second->getCost(), 20);
  ASSERT_EQ(full->getSlotsSocialUnlockInfo()->count(), 2);
  // The second argument, -1, differs from the values expected in this test, so a fallback result
  // could not pass for a parsed number, above all not for the 0 of the malformed row.
  EXPECT_EQ(full->getSlotsSocialUnlockInfo()->getIntValueAtIndex(1, -1), 5);
  EXPECT_EQ(full->getSaleDeleteCost(), 5);
  EXPECT_EQ(full->getFreeAdTimeInterval(), 3600);
  // 70000 - 65536 = 4464: this cost is kept in 16 bits, unlike the construction cost of a maker,
  // which holds 70000 in full.
  EXPECT_EQ(full->getFreeAdCost(), 4464);

  auto* nulls = rowOf<TKVGRoadsideShopProduct>(9, 2);
  EXPECT_EQ(nulls->getSlotsUnlockInfo(), nullptr);
  EXPECT_EQ(nulls->getSlotsSocialUnlockInfo(), nullptr);
  EXPECT_EQ(nulls->getSaleDeleteCost(), 0);

  auto* empties = rowOf<TKVGRoadsideShopProduct>(9, 3);
  EXPECT_EQ(empties->getSlotsUnlockInfo()->count(), 0);
  EXPECT_EQ(empties->getSlotsSocialUnlockInfo()->count(), 0);

  auto* bad = rowOf<TKVGRoadsideShopProduct>(9, 4);
  ASSERT_EQ(bad->getSlotsUnlockInfo()->count(), 3);
  EXPECT_EQ(static_cast<TKVGUnlockInfo*>(bad->getSlotsUnlockInfo()->getValueAtIndex(0))->getCost(), 0);
  // The last piece of "x||2" is a lone "2", which fills the first field, the currency type.
  EXPECT_EQ(static_cast<TKVGUnlockInfo*>(bad->getSlotsUnlockInfo()->getValueAtIndex(2))->getCurrancyType(), 2);
  KWArray* friends = bad->getSlotsSocialUnlockInfo();
  ASSERT_EQ(friends->count(), 2);
  // The malformed "x" must still be stored as an integer object. Checking the class id first shows
  // that the 0 read next is the entry's own value.
  EXPECT_EQ(friends->getValueAtIndex(0)->getCID(), kKWClassIdInt);
  EXPECT_EQ(friends->getIntValueAtIndex(0, -1), 0);
  EXPECT_EQ(friends->getIntValueAtIndex(1, -1), 7);  // the first field of "7,8"
}

TEST_F(FarmObjectCatalogueTest, ExpansionColumns) {
  auto* full = rowOf<TKVGExpansionItem>(10, 1);
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->getType(), 22);
  EXPECT_EQ(full->getMinVersion(), 2);
  EXPECT_EQ(full->getUnlockLevel(), 10);
  EXPECT_EQ(full->getDescription(), "Hills");
  EXPECT_EQ(full->getXp(), 40);
  KWArray* needs = full->getUnlockInformation();
  ASSERT_EQ(needs->count(), 2);
  // The key is the first field as written, not put together from numeric ids as for outputs and
  // operations.
  EXPECT_EQ(static_cast<TKVGOperationInformation*>(needs->getValueAtIndex(1))->getKey(), "3_4_2");
  EXPECT_EQ(static_cast<TKVGOperationInformation*>(needs->getValueAtIndex(1))->getQuantity(), 3);

  auto* nulls = rowOf<TKVGExpansionItem>(10, 2);
  EXPECT_EQ(nulls->getUnlockInformation(), nullptr);
  EXPECT_EQ(nulls->getDescription(), "");
  EXPECT_EQ(rowOf<TKVGExpansionItem>(10, 3)->getUnlockInformation()->count(), 0);

  KWArray* bad = rowOf<TKVGExpansionItem>(10, 4)->getUnlockInformation();
  ASSERT_EQ(bad->count(), 4);  // "x", "", ",3", "3_4_1"
  auto need = [bad](int i) { return static_cast<TKVGOperationInformation*>(bad->getValueAtIndex(i)); };
  // Since the key is plain text, "x" survives as a key here, where an operation with the same text
  // has an empty one. A user of these entries may meet a key that matches no item.
  EXPECT_EQ(need(0)->getKey(), "x");
  EXPECT_EQ(need(0)->getQuantity(), 0);
  EXPECT_EQ(need(1)->getKey(), "");
  // In ",3" the key is empty and the quantity is still read from the second field.
  EXPECT_EQ(need(2)->getQuantity(), 3);
  EXPECT_EQ(need(3)->getKey(), "3_4_1");
  EXPECT_EQ(need(3)->getQuantity(), 0);
}

// The version is the second number of a resource text: "1,6,0,0" of decoration 1 gives "1_6.png".
// An object without a resource text gets version -1. The path does not contain the object's key,
// so category 0, decoration 2 and expansion 1 share "1_-1.png".
TEST_F(FarmObjectCatalogueTest, ResourceCheckPaths) {
  // Store resource 1 has version 3, the categories version 5, decoration 1 version 6, obstacle 1
  // version 2; the rest have none.
  struct Case {
    const char* key;
    const char* path;
  } cases[] = {
      {"1", "1_3.png"}, {"1_5", "1_5.png"}, {"1_1_1", "1_6.png"}, {"1_8_1", "1_2.png"},
      {"1_0", "1_-1.png"}, {"1_1_2", "1_-1.png"}, {"1_10_1", "1_-1.png"},
  };
  for (const Case& c : cases) {
    VGObject* object = VGObject::getObjectForKey(c.key);
    ASSERT_NE(object, nullptr) << c.key;
    EXPECT_EQ(object->getResourceCheckPath(1), c.path) << c.key;
    // For argument 2 the result is "/2/" whatever the version, even for the store, whose resource
    // text has a piece starting with 2. Argument 3 gives the same path as 1.
    EXPECT_EQ(object->getResourceCheckPath(2), "/2/") << c.key;
    EXPECT_EQ(object->getResourceCheckPath(3), c.path) << c.key;
  }
}

// A category table that repeats an id: the later row takes the place of the earlier one, and the
// earlier one goes with its rows once the catalogue lets them go.
class RepeatedCategoryTest : public farmtest::FarmObjectStoreTest {
 protected:
  // Compares whole lines, so the text passed in must match the trace exactly, with its leading
  // newline and its spelling. It counts over the entire log, and a fixed expected number holds
  // only if the log starts without such lines.
  static int logCount(const std::string& text) {
    int count = 0;
    for (const os::LogLine& line : os::testing::logLines()) count += line.text == text ? 1 : 0;
    return count;
  }
};

TEST_F(RepeatedCategoryTest, TheReplacedCategoryAndItsRowsAreFreed) {
  std::string path = m_folder + "1.sqlite";
  {
    // The inner block destroys the builder before readStore opens the same file; in writeStore the
    // return does the same.
    farmtest::CatalogueBuilder b(path);
    b.storesTable().store(1, "Farm");
    b.categoriesTable(1);
    // Both category rows have id 1 and so share the key "1_1" and the one item table, whose rows
    // are then read once for each of them.
    b.category(1, 1, "Decorations", false).category(1, 1, "Decorations again", false);
    productTable<TKVGDecorationProduct>(b, 1, kEnglish, {});
    row(b, 1, 1, {{"is_fence", "1"}});
    row(b, 1, 2, {});
  }
  ASSERT_EQ(readStore(path).code, kKWSqliteStatusOK);
  EXPECT_EQ(VGObject::getCategory(1, 1)->getName(), "Decorations again");
  ASSERT_NE(rowOf<TKVGDecorationProduct>(1, 1), nullptr);
  EXPECT_TRUE(rowOf<TKVGDecorationProduct>(1, 1)->getIsFence());
  // The row found by key must point to the category that stayed. A parent pointer to the replaced
  // one would dangle once that category is freed. The cast brings both sides to the same pointer
  // type for the comparison.
  EXPECT_EQ(static_cast<VGObject*>(rowOf<TKVGDecorationProduct>(1, 1)->getParentCategory()),
            VGObject::getCategory(1, 1));

  // Pointers obtained from getCategory and rowOf are not to be used after this call, so the
  // lookups come before it and only the log is read afterwards.
  VGObject::freeAccessMap();
#ifndef NDEBUG
  // The row traces exist in debug builds only; there every row made is also freed.
  EXPECT_EQ(logCount("\n LOG: TKVGProduct Constrcutor"), 4);
  // Two category rows times two item rows make 4 products. Equal numbers of constructor and
  // destructor lines show that the two rows of the replaced category went too; a count of 2 here
  // would mean that they had leaked.
  EXPECT_EQ(logCount("\n LOG: TKVGProduct Destructor"), 4);
#endif
}

}  // namespace
