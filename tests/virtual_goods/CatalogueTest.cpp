// The catalogue object model read from store databases written by the catalogue builder: keys,
// paths, buckets, version windows, roles, resources, level filters, failures and a second parse.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "tests/support/CatalogueBuilder.h"
#include "tests/support/StoreReadFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbManager.h"
#include "virtual_goods/catalogue/VGBuyBucket.h"
#include "virtual_goods/catalogue/VGCategory.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/catalogue/VGItem.h"
#include "virtual_goods/catalogue/VGProduct.h"
#include "virtual_goods/catalogue/VGSellBucket.h"
#include "virtual_goods/catalogue/VGStore.h"

using farmtest::CatalogueBuilder;

namespace {

// Product rows: id, buy buckets, sell buckets, min and max version, visible-to, new, active, level.
struct ProductRow {
  int id;
  // Entries are split at "|" and fields at ",". The first field is the currency and the second the
  // value, so "1,100,0,0|2,5,0,0" gives a bucket of 100 for currency 1 and one of 5 for currency
  // 2. A null pointer stands for SQL NULL, which is a different case from the empty text.
  const char* buy;
  const char* sell;
  // Both versions are pasted into the INSERT without quotes, so they must be SQL literals: "1.5"
  // becomes a number and "NULL" a real NULL, not a four-letter text.
  const char* minVersion;
  const char* maxVersion;
  // The first number is a switch and the rest are roles: "1|3|4" shows the product to roles 3 and
  // 4, while "0|3|4" leaves the roles unused.
  const char* visibleTo;
  int isNew;
  int active;
  int level;
  // Each entry reads index, version, local flag, extension: "2,7,0,2" is resource 2 at version 7,
  // not local, with extension 2.
  const char* resources;
};

// The expectations in the tests below are worked out from these rows by id, so a changed cell
// needs the matching table changed too. The levels 5, 10, 7 and 12 are out of id order on purpose
// for the level filters, and 14 is the one inactive product.
const ProductRow kCategory4[] = {
    {12, "1,100,0,0|2,5,0,0", "1,40", "NULL", "0", "0|3|4", 1, 1, 5, "1,3,1,0|2,7,0,2"},
    {13, nullptr, nullptr, "0.5", "NULL", "1|3|4", 0, 1, 10, "5"},
    {14, "3,9,1,1|3,11,0,0|", "", "1.5", "2.5", nullptr, 0, 0, 7, nullptr},
    {15, "", "2,8|", "2", "2.5", "1", 0, 1, 12, ""},
};

// Writes a small store database and reads it back through VGStore. A test calls writeFixtureStore
// first and readStore second, then looks the objects up through the static maps of VGObject.
class CatalogueTest : public farmtest::StoreReadFixture {
 protected:
  // Store 1: category 4 (products above), category 2 (simple items), category 6 (no rows).
  std::string writeFixtureStore(const std::vector<std::string>& languages = {}) {
    std::string path = m_folder + "1.sqlite";
    CatalogueBuilder builder(path);
    builder.storesTable(languages).store(1, "Farm", "1,2,0,0");
    // The flag after the name marks a simple-item category. It is set for category 2 alone, whose
    // rows then become VGItem objects instead of products.
    builder.categoriesTable(1, languages)
        .category(1, 4, "Animals", false, "1,1,1,0")
        .category(1, 2, "Trees", true)
        .category(1, 6, "Makers", false);
    builder.productsTable(1, 4, "", languages);
    for (const ProductRow& row : kCategory4) {
      // The INSERT names no columns, so the values must follow the table's column order and match
      // its column count. A column added to the products table needs a value at the same place
      // here.
      builder.sql("INSERT INTO store1cat4prods VALUES (" + std::to_string(row.id) + ", 'p" + std::to_string(row.id) +
                  "', " + fr(languages, row.id) + CatalogueBuilder::quote(row.resources) + ", " +
                  CatalogueBuilder::quote(row.buy) + ", " + CatalogueBuilder::quote(row.sell) + ", " + row.minVersion +
                  ", " + row.maxVersion + ", " + CatalogueBuilder::quote(row.visibleTo) + ", " +
                  std::to_string(row.isNew) + ", " + std::to_string(row.active) + ", " + std::to_string(row.level) +
                  ");");
    }
    builder.productsTable(1, 2, "", languages);
    // Naming the columns lets this statement work with and without a language column, and leaves
    // the other cells to the table's defaults.
    builder.sql("INSERT INTO store1cat2prods (_id, _name, _visible_from_level) VALUES (1, 'apple', 0), (2, NULL, 0);");
    // Category 6 gets a table without rows. Leaving the table out would be a different case: the
    // read would end in an SQL error, as AFailingCategoryTableStillReadsTheOthers shows.
    builder.productsTable(1, 6, "", languages);
    return path;
  }

  // Gives the extra name value for a table with a language column, for example "'fr13', " for id
  // 13, and nothing when the list is empty, so that the value count fits either table. It adds one
  // value however long the list is.
  static std::string fr(const std::vector<std::string>& languages, int id) {
    return languages.empty() ? std::string() : "'fr" + std::to_string(id) + "', ";
  }

  // Reads store 1 the way the game's loader does; the status of the read.
  static KWSqliteStatus readStore(const std::string& path, int storeId = 1) {
    return farmtest::readStoreAs<VGStore>(path, storeId);
  }

  // Null both for a missing row and for a row that is not a VGProduct, so a null check in a test
  // covers the two cases at once.
  static VGProduct* product(int id) { return dynamic_cast<VGProduct*>(VGObject::getProduct(1, 4, id)); }
};

// Keys join the ids with "_" and paths join them with "/", from the store down: product 12 of
// category 4 in store 1 is "1_4_12" and "1/4/12".
TEST_F(CatalogueTest, KeysAndPaths) {
  EXPECT_EQ(VGObject::getObjectForKey("1_4_12"), nullptr);  // nothing before the first parse
  KWSqliteStatus status = readStore(writeFixtureStore());
  // The message is streamed so that a failed read names the SQL error instead of just a status
  // number.
  ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;

  VGObject* store = VGObject::getObjectForKey("1");
  ASSERT_NE(store, nullptr);
  // The stores map is keyed by the numeric id and the access map by the text key, yet both must
  // hold the same object.
  EXPECT_EQ(VGObject::sVGStoresMap_->getValueForKey(1), store);
  EXPECT_EQ(store->getName(), "Farm");
  EXPECT_EQ(store->getPath(), "1");

  VGObject* category = VGObject::getCategory(1, 4);
  ASSERT_NE(category, nullptr);
  EXPECT_EQ(category, VGObject::getObjectForKey("1_4"));
  EXPECT_EQ(category->getKey(), "1_4");
  EXPECT_EQ(category->getPath(), "1/4");

  VGProduct* p = product(12);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p, VGObject::getObjectForKey("1_4_12"));
  EXPECT_EQ(VGObject::getItem(1, 4, 12), VGObject::getProduct(1, 4, 12));
  EXPECT_EQ(p->getKey(), "1_4_12");
  EXPECT_EQ(p->getPath(), "1/4/12");
  EXPECT_EQ(p->getID(), 12);
  EXPECT_EQ(p->getCatId(), 4);
  EXPECT_EQ(p->getName(), "p12");
  EXPECT_EQ(p->getParentCategory(), category);

  // Store, categories and items: 1 + 3 + 4 + 2.
  EXPECT_EQ(VGObject::sVGAccessMap_->count(), 10);
  EXPECT_EQ(VGObject::getObjectForKey("1_9_1"), nullptr);
}

// The category's flag decides the row class: with it set, rows are built as VGItem and the cast to
// VGProduct must fail.
TEST_F(CatalogueTest, SimpleItemCategoryBuildsItems) {
  ASSERT_EQ(readStore(writeFixtureStore()).code, kKWSqliteStatusOK);
  VGCategory* trees = dynamic_cast<VGCategory*>(VGObject::getCategory(1, 2));
  ASSERT_NE(trees, nullptr);
  EXPECT_TRUE(trees->isSimpleItem());
  VGObject* apple = VGObject::getItem(1, 2, 1);
  ASSERT_NE(apple, nullptr);
  EXPECT_EQ(dynamic_cast<VGProduct*>(apple), nullptr);
  EXPECT_NE(dynamic_cast<VGItem*>(apple), nullptr);
  EXPECT_EQ(VGObject::getItem(1, 2, 2)->getName(), "");  // a NULL name stays empty

  VGStore* store = dynamic_cast<VGStore*>(VGObject::getObjectForKey("1"));
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getCategories()->count(), 3);
  // The store hands out the category's own map, not a copy, which is why the pointers can be
  // compared.
  EXPECT_EQ(store->getItemsForCategory(2), trees->getItems());
  EXPECT_EQ(store->getItemsForCategory(6), nullptr);  // no rows
  EXPECT_EQ(store->getItemsForCategory(9), nullptr);  // no category
  VGCategory* makers = dynamic_cast<VGCategory*>(VGObject::getCategory(1, 6));
  ASSERT_NE(makers, nullptr);
  // The category itself holds an empty map here, although the store's getter answers null for the
  // same category. Callers of getItemsForCategory need a null check, not a count check.
  EXPECT_EQ(makers->getItems()->count(), 0);
}

// A minimum that is NULL or below 1 reads as 1, and a maximum that is NULL or 0 reads as -1.
// Values such as 1.5 and 2.5 are kept.
TEST_F(CatalogueTest, VersionWindowsFlagsAndLevels) {
  ASSERT_EQ(readStore(writeFixtureStore()).code, kKWSqliteStatusOK);
  struct Expect {
    int id;
    float minVersion, maxVersion;
    bool isNew, active;
    int level;
  } cases[] = {
      {12, 1.0f, -1.0f, true, true, 5},    // min NULL, max 0
      {13, 1.0f, -1.0f, false, true, 10},  // min 0.5, max NULL
      {14, 1.5f, 2.5f, false, false, 7},
      {15, 2.0f, 2.5f, false, true, 12},
  };
  for (const Expect& e : cases) {
    VGProduct* p = product(e.id);
    ASSERT_NE(p, nullptr) << e.id;
    EXPECT_FLOAT_EQ(p->getMinVersion(), e.minVersion) << e.id;
    EXPECT_FLOAT_EQ(p->getMaxVersion(), e.maxVersion) << e.id;
    EXPECT_EQ(p->isNew(), e.isNew) << e.id;
    EXPECT_EQ(p->isActive(), e.active) << e.id;
    EXPECT_EQ(p->getVisibleFromLevel(), e.level) << e.id;
  }
}

// Uses -1 in the tables for a null bucket, so that a missing bucket and a wrong value fail in the
// same comparison. In "3,9,1,1|3,11,0,0|" the second entry replaces the first, leaving 11 for
// currency 3.
TEST_F(CatalogueTest, BucketsPerCurrency) {
  ASSERT_EQ(readStore(writeFixtureStore()).code, kKWSqliteStatusOK);
  struct Expect {
    int id;
    int16_t currency;
    int buyValue;   // -1: no bucket
    int sellValue;  // -1: no bucket
  } cases[] = {
      {12, 1, 100, 40}, {12, 2, 5, -1}, {12, 3, -1, -1},
      {13, 1, -1, -1},               // NULL columns: no buckets at all
      {14, 3, 11, -1},               // the later entry for one currency wins; a trailing "|" adds nothing
      {14, 0, -1, -1},               // an empty text gives no entry
      {15, 2, -1, 8},
  };
  for (const Expect& e : cases) {
    VGProduct* p = product(e.id);
    ASSERT_NE(p, nullptr);
    VGBuyBucket* buy = p->getBuyBucketForCurrency(e.currency);
    VGSellBucket* sell = p->getSellBucketForCurrency(e.currency);
    EXPECT_EQ(buy ? buy->getValue() : -1, e.buyValue) << e.id << "/" << e.currency;
    EXPECT_EQ(sell ? sell->getValue() : -1, e.sellValue) << e.id << "/" << e.currency;
    if (buy) {
      // A bucket's id is its currency, the first field of its entry.
      EXPECT_EQ(buy->getID(), e.currency);
    }
  }
}

// Roles count only behind a switch of 1. For row 15 the text is "1" alone, and role 1 stays
// hidden, so the switch itself must not be taken for a role.
TEST_F(CatalogueTest, VisibleToRoles) {
  ASSERT_EQ(readStore(writeFixtureStore()).code, kKWSqliteStatusOK);
  struct Expect {
    int id;
    int role;
    bool visible;
  } cases[] = {
      {12, 3, false},  // "0|3|4": no role list
      {13, 3, true}, {13, 4, true}, {13, 5, false},
      {14, 3, false},  // NULL
      {15, 1, false},  // a switch without roles
  };
  for (const Expect& e : cases) EXPECT_EQ(product(e.id)->isVisibleTo(e.role), e.visible) << e.id << "/" << e.role;
}

// An index without an entry reads as not local, version -1 and extension 1. An entry that holds
// the index alone, such as "5", exists and reads 0 for the fields it lacks.
TEST_F(CatalogueTest, ResourceInfo) {
  ASSERT_EQ(readStore(writeFixtureStore()).code, kKWSqliteStatusOK);
  struct Expect {
    const char* key;
    int16_t index;
    bool local;
    int version;
    int extension;
  } cases[] = {
      {"1_4_12", 1, true, 3, 0}, {"1_4_12", 2, false, 7, 2},
      {"1_4_12", 3, false, -1, 1},  // no such resource
      {"1_4_13", 5, false, 0, 0},   // "5" alone
      {"1_4_14", 1, false, -1, 1},  // NULL column
      {"1_4", 1, true, 1, 0},       {"1", 1, false, 2, 0},
  };
  for (const Expect& e : cases) {
    VGObject* object = VGObject::getObjectForKey(e.key);
    ASSERT_NE(object, nullptr) << e.key;
    EXPECT_EQ(object->isResourceLocal(e.index), e.local) << e.key << "/" << e.index;
    EXPECT_EQ(object->getResourceVersion(e.index), e.version) << e.key << "/" << e.index;
    EXPECT_EQ(object->getResourceExtension(e.index), e.extension) << e.key << "/" << e.index;
  }
  // NULL and empty text both leave a map with no entries rather than a null pointer, so the map
  // can be used without a check.
  EXPECT_EQ(VGObject::getObjectForKey("1_4_14")->getResourcesMap()->count(), 0);
  EXPECT_EQ(VGObject::getObjectForKey("1_4_15")->getResourcesMap()->count(), 0);
  EXPECT_EQ(VGObject::getObjectForKey("1_4_12")->getResourceCheckPath(1), "");
}

// Products unlock at levels 5 (12), 10 (13), 7 (14) and 12 (15). The "till" filter includes its
// bound and ignores the active flag, which is how 14 appears for level 7.
TEST_F(CatalogueTest, LevelFilters) {
  ASSERT_EQ(readStore(writeFixtureStore()).code, kKWSqliteStatusOK);
  VGCategory* animals = dynamic_cast<VGCategory*>(VGObject::getCategory(1, 4));
  VGCategory* trees = dynamic_cast<VGCategory*>(VGObject::getCategory(1, 2));
  ASSERT_TRUE(animals && trees);
  // Takes over the caller's reference: the filters return a map that the caller must release, and
  // this does so after copying the ids. The later comparisons depend on order, so they also check
  // that the map iterates by rising id.
  auto ids = [](KWMapI* map) {
    std::vector<int> found;
    if (map == nullptr) return found;
    for (const auto& entry : *map) found.push_back(entry.first);
    map->release();
    return found;
  };
  using V = std::vector<int>;
  EXPECT_EQ(ids(animals->getProductsTillLevelN(7)), (V{12, 14}));
  EXPECT_EQ(ids(animals->getProductsTillLevelN(100)), (V{12, 13, 14, 15}));
  EXPECT_EQ(animals->getProductsTillLevelN(4), nullptr);  // none unlocked
  KWMapI* simple = trees->getProductsTillLevelN(100);
  ASSERT_NE(simple, nullptr);  // a simple-item category gives an empty map, not null
  EXPECT_EQ(simple->count(), 0);
  simple->release();
  // Active only, both bounds included, the upper bound first.
  EXPECT_EQ(ids(animals->getActiveProductsBetweenLevels(10, 5)), (V{12, 13}));
  EXPECT_EQ(ids(animals->getActiveProductsBetweenLevels(12, 7)), (V{13, 15}));
  EXPECT_EQ(animals->getActiveProductsBetweenLevels(7, 6), nullptr);  // 14 is inactive
  // This local hides the fixture's product() helper for the rest of the test. The map is keyed by
  // item id and holds the catalogue's own objects, and it is released only after the lookup.
  KWMapI* product = animals->getProductsTillLevelN(5);
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(product->getValueForKey(12), VGObject::getProduct(1, 4, 12));
  product->release();
}

// One missing table must not stop the read: the status reports the error, category 1 still exists
// as an object, and the products of category 2 are there.
TEST_F(CatalogueTest, AFailingCategoryTableStillReadsTheOthers) {
  std::string path = m_folder + "broken.sqlite";
  {
    // The inner block ends the builder's life before the file is read, as the return from
    // writeFixtureStore does in the other tests.
    CatalogueBuilder builder(path);
    builder.storesTable().store(1, "Farm");
    builder.categoriesTable(1).category(1, 1, "first", false).category(1, 2, "second", false);
    // store1cat1prods is missing
    builder.productsTable(1, 2).sql("INSERT INTO store1cat2prods (_id, _name) VALUES (5, 'kept');");
  }
  KWSqliteStatus status = readStore(path);
  EXPECT_EQ(status.code, kKWSqliteStatusSQLError);
  EXPECT_NE(status.message.find("no such table: store1cat1prods"), std::string::npos) << status.message;
  ASSERT_NE(VGObject::getCategory(1, 1), nullptr);
  ASSERT_NE(VGObject::getProduct(1, 2, 5), nullptr);
  EXPECT_EQ(VGObject::getProduct(1, 2, 5)->getName(), "kept");
}

TEST_F(CatalogueTest, FrenchReadsTheFrenchNameColumns) {
  // The language is set on the shared loader, so it steers both reads below. It swaps the name
  // column for "_name_fr" instead of adding one.
  VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeFrench);
  EXPECT_EQ(VGObject::getQueryCols(), "_id,_name_fr,_resource_info");
  EXPECT_EQ(VGCategory::getQueryCols(), "_id,_name_fr,_resource_info,_is_simple_item");
  ASSERT_EQ(readStore(writeFixtureStore({"_fr"})).code, kKWSqliteStatusOK);
  EXPECT_EQ(VGObject::getProduct(1, 4, 13)->getName(), "fr13");

  // Empties the maps so that nothing from the first read is left. The next file goes to the same
  // path, "1.sqlite", without the French column, and the read must fail instead of falling back to
  // "_name".
  VGObject::freeAccessMap();
  KWSqliteStatus status = readStore(writeFixtureStore());  // an English-only file
  EXPECT_EQ(status.code, kKWSqliteStatusSQLError);
  EXPECT_NE(status.message.find("_name_fr"), std::string::npos) << status.message;
}

// The counts must follow the lists: a category adds 1 column to the base's 3, and a product adds
// 8, which makes 11.
TEST_F(CatalogueTest, QueryColumnsAndCounts) {
  EXPECT_EQ(VGObject::getQueryCols(), "_id,_name,_resource_info");
  EXPECT_EQ(VGItem::getQueryCols(), VGObject::getQueryCols());
  EXPECT_EQ(VGProduct::getQueryCols(),
            "_id,_name,_resource_info,_buy_buckets,_sell_buckets,_min_version,_max_version,_visible_to,_is_new,"
            "_is_active,_visible_from_level");
  EXPECT_EQ(VGObject::getQueryColCount(), 3);
  EXPECT_EQ(VGCategory::getQueryColCount(), 4);
  EXPECT_EQ(VGProduct::getQueryColCount(), 11);
}

TEST_F(CatalogueTest, SecondParseReplacesTheObjectsUnderTheSameKeys) {
  std::string path = writeFixtureStore();
  ASSERT_EQ(readStore(path).code, kKWSqliteStatusOK);
  VGObject* firstStore = VGObject::getObjectForKey("1");
  // The extra reference keeps the old product alive through the second read, so its address cannot
  // be reused and the comparison of pointers below means something.
  KWRef<VGObject> heldProduct = KWRef<VGObject>::retain(VGObject::getProduct(1, 4, 12));
  ASSERT_EQ(readStore(path).code, kKWSqliteStatusOK);

  EXPECT_NE(VGObject::getObjectForKey("1"), firstStore);
  EXPECT_EQ(VGObject::sVGStoresMap_->getValueForKey(1), VGObject::getObjectForKey("1"));
  EXPECT_NE(VGObject::getProduct(1, 4, 12), heldProduct.get());
  // Still 10, not 20: equal keys replace their entries.
  EXPECT_EQ(VGObject::sVGAccessMap_->count(), 10);
  // An old row still held elsewhere keeps its key and parents.
  EXPECT_EQ(heldProduct->getKey(), "1_4_12");
  EXPECT_EQ(heldProduct->getPath(), "1/4/12");
}

TEST_F(CatalogueTest, FreeAccessMapEmptiesBothMaps) {
  ASSERT_EQ(readStore(writeFixtureStore()).code, kKWSqliteStatusOK);
  KWRef<VGObject> held = KWRef<VGObject>::retain(VGObject::getProduct(1, 4, 13));
  VGObject::freeAccessMap();
  // The maps stay allocated and are only emptied, so lookups after this call give null and a new
  // read can fill them again.
  EXPECT_EQ(VGObject::sVGAccessMap_->count(), 0);
  EXPECT_EQ(VGObject::sVGStoresMap_->count(), 0);
  EXPECT_EQ(VGObject::getObjectForKey("1_4_13"), nullptr);
  EXPECT_EQ(held->getKey(), "1_4_13");
  // The test's own reference is the last one, which shows that neither the maps nor the old
  // category still hold the product.
  EXPECT_EQ(held->getRetainCount(), 1);
}

// Objects read from the database give an empty JSON text. A plain VGObject filled through populate
// writes back its id and name.
TEST_F(CatalogueTest, TextFormsAndJson) {
  ASSERT_EQ(readStore(writeFixtureStore()).code, kKWSqliteStatusOK);
  VGObject* store = VGObject::getObjectForKey("1");
  EXPECT_EQ(store->toStr(), "retaincount_ =" + std::to_string(store->getRetainCount()) + "id_=1 name=Farm");
  EXPECT_EQ(store->toJson(), "");
  EXPECT_EQ(VGObject::getProduct(1, 4, 12)->toJson(), "");

  KWRef<VGObject> plain = KWRef<VGObject>::adopt(new VGObject());
  rapidjson::Document node;
  // The name contains real quotes after parsing, so the output must escape them again. The field
  // "other" is unknown to the object and is dropped.
  node.Parse("{\"id\":7,\"name\":\"Bar \\\"n\\\"\",\"other\":1}");
  plain->populate(node);
  EXPECT_EQ(plain->getID(), 7);
  EXPECT_EQ(plain->toJson(), "{\"id\":7,\"name\":\"Bar \\\"n\\\"\"}");
}

}  // namespace
