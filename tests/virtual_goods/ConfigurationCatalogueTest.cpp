// Store 2 read from a database written by the catalogue builder: the row class of every category
// id, ids without a class, and the columns of every row class with full, NULL, empty and
// malformed values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <typeinfo>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "StoreRowsFixture.h"
#include "Classes/Catalogue/Configuration/TKVGConfigurationCategory.h"
#include "Classes/Catalogue/Configuration/TKVGConfigurationStore.h"
#include "Classes/Catalogue/Configuration/TKVGDailyLoginBonus.h"
#include "Classes/Constants/TKVGGameConstants.h"
#include "Classes/Catalogue/Configuration/TKVGGiftCatalogItem.h"
#include "Classes/Catalogue/Configuration/TKVGInAppItem.h"
#include "Classes/Catalogue/Configuration/TKVGMetaJson.h"
#include "Classes/Backend/Models/TKVGNpcVisitor.h"
#include "Classes/Backend/Models/TKVGOrderClient.h"
#include "Classes/Backend/Models/TKVGQuestItem.h"
#include "Classes/Backend/Models/TKVGVideoAdsNewspaper.h"
#include "Classes/Backend/Models/TKVGVideoAdsTicket.h"
#include "tests/support/UtcTimeZone.h"
#include "virtual_goods/catalogue/VGCategory.h"
#include "virtual_goods/catalogue/VGItem.h"
#include "virtual_goods/VGUtil.h"

using farmtest::RowCells;
using farmtest::ownColumnDeclarations;
using farmtest::sqlText;

namespace {

// The one language whose columns the tables below are declared with.
const std::vector<kVGLangugaeCode> kEnglish = {kVGLangugaeCodeEnglish};

// Writes and reads the whole of store 2 before each test, so the tests only look rows up and
// compare. Rows are numbered by case within a category: row 1 is filled in, and where a row 2
// exists in a tested category of its own class it is often the all-NULL one.
class ConfigurationCatalogueTest : public farmtest::StoreRowsTest {
 protected:
  void SetUp() override {
    StoreRowsTest::SetUp();
    // The gift times are texts without a zone and are read as local time. The zone must therefore
    // be fixed before the store is read, and stay so until TearDown.
    m_utc.emplace();
    std::string path = writeStore();
    KWSqliteStatus status = farmtest::readStoreAs<TKVGConfigurationStore>(path, 2);
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
    // against a half-read store.
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
  }

  void TearDown() override {
    // Undone in the reverse order of SetUp: the time zone first, then the base fixture.
    m_utc.reset();
    StoreRowsTest::TearDown();
  }

  template <class T>
  void table(farmtest::CatalogueBuilder& b, int categoryId) {
    // The columns are taken from the row class T, leaving out those it shares with VGItem, so a
    // table follows its class when a column is added there.
    b.itemsTable(2, categoryId, "items", ownColumnDeclarations<T, VGItem>(kEnglish));
  }
  static void row(farmtest::CatalogueBuilder& b, int categoryId, int id, const RowCells& cells) {
    // Columns not named in the cells are NULL, so an empty list makes an all-NULL row. Cell values
    // are SQL literals: numbers are given bare and texts go through sqlText.
    insertRow(b, "store2cat" + std::to_string(categoryId) + "items", id, cells);
  }

  // Categories 1 to 14 and 20; 6, 14 and 20 have tables with a row that must not be read.
  std::string writeStore() {
    std::string path = m_folder + "2.sqlite";
    farmtest::CatalogueBuilder b(path);
    b.storesTable().store(2, "Configuration", "1,2,0,0");
    b.categoriesTable(2);
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 20}) {
      // Even ids are marked as simple-item categories and odd ids are not, while the tables
      // written below are all "items" tables. Categories 1 and 2 share a row class but differ in
      // this flag, so the flag must not change which table or class is used.
      b.category(2, id, ("cat" + std::to_string(id)).c_str(), id % 2 == 0, "1,4,0,0");
    }

    table<TKVGInAppItem>(b, 1);
    // The full row. The price tier 70001 is larger than 16 bits, the value "4.99,2" has a second
    // field after the price, and the JSON texts carry a backslash before each quote, as stored
    // text may. Row 5 has plain quotes, so both forms are covered.
    row(b, 1, 1,
        {{"bundle_identifier", sqlText("com.farm.gems1")}, {"description", sqlText("Pile of gems")},
         {"points", "100"}, {"price_tier", "70001"}, {"value", sqlText("4.99,2")}, {"type", "1"},
         {"display_order", "3"}, {"available_sale_sku", sqlText("10,20,50")}, {"min_version", "1.4"},
         {"max_version", "2.0"}, {"available_sale_values", sqlText("{\\\"30\\\":2.99,\\\"40\\\":-1,\\\"50\\\":0}")},
         {"rewarded_items", sqlText("[\\\"1_2_3\\\",\\\"3_2_1\\\"]")}, {"_resource_info", sqlText("1,3,0,0")}});
    row(b, 1, 2, {});
    // Empty texts, which must not be treated like NULL: the sale values give no map here but an
    // empty one in row 2. Both versions are below 1, so the minimum becomes 1 and the maximum -1.
    row(b, 1, 3,
        {{"value", sqlText("")}, {"available_sale_sku", sqlText("")}, {"available_sale_values", sqlText("")},
         {"rewarded_items", sqlText("")}, {"min_version", "0.5"}, {"max_version", "0.5"}});
    // Malformed texts. The list ",5,,x," splits into an empty piece, 5, an empty piece and x, and
    // the trailing comma adds nothing, so it reads as 0, 5, 0, 0. The two broken JSON texts give
    // no sale map and no rewarded items.
    row(b, 1, 4,
        {{"value", sqlText("abc")}, {"available_sale_sku", sqlText(",5,,x,")},
         {"available_sale_values", sqlText("{broken")}, {"rewarded_items", sqlText("[1,")}, {"max_version", "0"}});
    // Valid JSON whose prices are a text and an object, so the lookup finds the key but no number
    // and has to use the default price of 1.5.
    row(b, 1, 5, {{"available_sale_values", sqlText("{\"30\":\"x\",\"40\":{}}")}, {"value", sqlText("1.5")}});
    // This row and the next hold valid JSON that is not an object: a bare number, then a string
    // after a leading space.
    row(b, 1, 6, {{"available_sale_values", sqlText("7")}});
    row(b, 1, 7, {{"available_sale_values", sqlText(" \"x\"")}});
    table<TKVGInAppItem>(b, 2);
    row(b, 2, 1, {{"points", "500"}, {"type", "2"}});
    table<TKVGInAppItem>(b, 11);
    row(b, 11, 1, {{"type", "11"}});

    table<TKVGQuestItem>(b, 3);
    // Stage lists pair a stage with its value, so "1,10|2,25|3,50" asks for 10, 25 and 50 in
    // stages 1 to 3. The currency list has three fields: stage, currency and amount. Some lists
    // skip stages on purpose, such as the timer, which covers stage 2 alone.
    row(b, 3, 1,
        {{"description", sqlText("Harvest _ crops")}, {"hint_description", sqlText("Sell _ goods in - minutes")},
         {"type", "4"}, {"sub_type", "2"}, {"count", sqlText("1,10|2,25|3,50")}, {"item_key", sqlText("3_2_1")},
         {"reward_xp", sqlText("1,5|2,10")}, {"reward_currency", sqlText("1,2,100|3,1,5")},
         {"reward_items", sqlText("1,3_2_1|2,3_2_2")}, {"unlock_level", "7"}, {"pre_req_quest_id", sqlText("9")},
         {"sorting_order", "2"}, {"stage_timer", sqlText("2,30")}, {"min_version", "0"}, {"max_version", "0"}});
    row(b, 3, 2, {});
    // Damaged lists: an empty piece, a piece without numbers, a piece with a field too many, a
    // repeated stage, and entries that stop before their value.
    row(b, 3, 3,
        {{"description", sqlText("Sell _ goods in - minutes")}, {"count", sqlText("|x,y|2,7,9|2,8")},
         {"reward_xp", sqlText("")}, {"reward_currency", sqlText("junk|2,1")}, {"reward_items", sqlText("1")},
         {"stage_timer", sqlText("")}, {"min_version", "1.5"}, {"max_version", "3"}});

    table<TKVGMetaJson>(b, 4);
    // Two resources with different versions and extensions, used to check how a path depends on
    // the index.
    row(b, 4, 1, {{"_resource_info", sqlText("1,3,0,0|2,4,0,2")}});

    table<TKVGGameConstants>(b, 5);
    // Three groups in three states: an object with escaped quotes and a nested object, a text that
    // is not JSON, and a JSON array.
    row(b, 5, 1,
        {{"npc_constants", sqlText("{\\\"max_npc\\\":4,\\\"coins_awarded\\\":{\\\"1_5\\\":10}}")},
         {"rate_us_constants", sqlText("not json")}, {"train_order_constants", sqlText("[1,2]")}});
    // The same groups with an empty object, plain quotes, a bare number and an empty text.
    row(b, 5, 2,
        {{"npc_constants", sqlText("{}")}, {"invite_constants", sqlText("5")},
         {"rate_us_constants", sqlText("{\"rate_us\":1}")}, {"train_order_constants", sqlText("")}});

    // The table exists and has a row, so a query on it would succeed and leave one item. An empty
    // category therefore shows that the id has no row class, not that the table was missing. The
    // declaration starts with a comma because it is appended to the fixed columns.
    b.itemsTable(2, 6, "items", ", extra");
    row(b, 6, 1, {});

    table<TKVGOrderClient>(b, 7);
    row(b, 7, 1, {{"xp_multiplier", "1.5"}, {"coin_multiplier", "2"}, {"_resource_info", sqlText("1,8,0,0")}});
    row(b, 7, 2, {});

    table<TKVGNpcVisitor>(b, 8);
    row(b, 8, 1,
        {{"dialog_text", sqlText("Got any eggs?")}, {"walking_speed", "90.5"}, {"idle_interval", "12.75"},
         {"success_rate", "60"}, {"coin_multiplier", "1.25"}, {"_resource_info", sqlText("1,2,0,0|2,5,0,2")}});
    row(b, 8, 2, {});

    table<TKVGGiftCatalogItem>(b, 9);
    // A start with a time of day and an end that is a date alone, which covers both text forms.
    // The weights 30 and 70 add up to 100.
    row(b, 9, 1,
        {{"description", sqlText("Gift box")}, {"no_of_vouchers", "2"}, {"gems_awarded", "5"},
         {"start_time", sqlText("2014-03-05 10:20:30")}, {"end_time", sqlText("2014-04-01")},
         {"display_order", "4"},
         {"probabilities",
          sqlText("[{\\\"meta_id\\\":\\\"3_2_1\\\",\\\"probability\\\":30,\\\"type\\\":1,\\\"quantity\\\":2},"
                  "{\\\"meta_id\\\":\\\"3_2_2\\\",\\\"probability\\\":70,\\\"type\\\":2,\\\"quantity\\\":5}]")},
         {"min_version", "1.4"}, {"max_version", "2"}});
    row(b, 9, 2, {});
    // Has a start but no end, and a probability list with a number between two objects that share
    // the key "a". The number must be skipped, and the two objects meet in one map entry.
    row(b, 9, 3,
        {{"display_order", "-1"}, {"start_time", sqlText("2014-03-05")},
         {"probabilities",
          sqlText("[{\"meta_id\":\"a\",\"probability\":10,\"type\":1,\"quantity\":1},7,"
                  "{\"meta_id\":\"a\",\"probability\":20,\"type\":3,\"quantity\":4}]")}});
    // The JSON is cut off in the middle, which must read like an empty list. The display order is
    // set so that the row also has a place in the sorting test.
    row(b, 9, 4, {{"display_order", "2"}, {"probabilities", sqlText("[{\"meta_id\":")}});

    table<TKVGDailyLoginBonus>(b, 10);
    // The cost list mixes a text, a number and an object, so two of its three entries have no
    // usable number.
    row(b, 10, 1,
        {{"premium_plays_day", "3"}, {"number_of_goods_items", "4"}, {"number_of_tools_items", "5"},
         {"number_of_expansion_items", "6"}, {"number_of_gems_items", "7"}, {"number_of_coins_items", "8"},
         {"prob_goods", "40"}, {"prob_tools", "20"}, {"prob_expansions", "10"}, {"prob_gems", "5"},
         {"prob_coins", "25"}, {"coin_base_amount", "50"}, {"coin_rand_min", "0.5"}, {"coin_rand_max", "1.5"},
         {"gems_amount", sqlText("[5,10,15]")}, {"premium_cost_list", sqlText("[\\\"x\\\",4,{}]")}});
    row(b, 10, 2, {});
    row(b, 10, 3, {{"gems_amount", sqlText("oops")}, {"premium_cost_list", sqlText("[]")}});

    table<TKVGVideoAdsTicket>(b, 12);
    b.sql("UPDATE store2cat12items SET _name = 'x';");
    row(b, 12, 1, {{"probability", "3"}, {"reward_gems", "5"}, {"spawn_time", "600"},
                   {"_resource_info", sqlText("1,3,0,0")}});
    // The ticket's type follows from its name, so the name is set after the insert. Row 2 is added
    // afterwards without this step and reads as yellow.
    b.sql("UPDATE store2cat12items SET _name = 'Red' WHERE _id = 1;");
    row(b, 12, 2, {});

    table<TKVGVideoAdsNewspaper>(b, 13);
    row(b, 13, 1, {{"meta_id", sqlText("3_4_2")}, {"probability", "20"}, {"spawn_time", "300"}, {"quantity", "4"}});
    row(b, 13, 2, {});
    // Explicit zeros and an empty key, to tell them apart from row 2, where NULL cells are
    // replaced by defaults.
    row(b, 13, 3, {{"meta_id", sqlText("")}, {"probability", "0"}, {"spawn_time", "0"}});

    b.itemsTable(2, 14, "items", ", extra");
    row(b, 14, 1, {});
    b.itemsTable(2, 20, "items", ", extra");
    row(b, 20, 1, {});
    return path;
  }

  // Optional so that the zone change starts and ends inside SetUp and TearDown instead of lasting
  // as long as the fixture object.
  std::optional<testsupport::UtcTimeZone> m_utc;
};

struct RowClassCase {
  int categoryId;
  // A reference, because type_info cannot be copied. The objects behind typeid live until the
  // program ends, so the table can hold them.
  const std::type_info& rowClass;
};
// Ids 6, 14 and 20 are left out since they have no row class. Each id listed here needs a row 1 in
// writeStore, because the test looks that row up.
const RowClassCase kRowClasses[] = {
    {1, typeid(TKVGInAppItem)},        {2, typeid(TKVGInAppItem)},          {3, typeid(TKVGQuestItem)},
    {4, typeid(TKVGMetaJson)},         {5, typeid(TKVGGameConstants)},      {7, typeid(TKVGOrderClient)},
    {8, typeid(TKVGNpcVisitor)},       {9, typeid(TKVGGiftCatalogItem)},    {10, typeid(TKVGDailyLoginBonus)},
    {11, typeid(TKVGInAppItem)},       {12, typeid(TKVGVideoAdsTicket)},    {13, typeid(TKVGVideoAdsNewspaper)},
};

// Compares typeid instead of using dynamic_cast, so an object of a class derived from the expected
// one would fail as well.
TEST_F(ConfigurationCatalogueTest, EveryCategoryIdReadsItsRowClass) {
  VGObject* store = VGObject::getObjectForKey("2");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(typeid(*store), typeid(TKVGConfigurationStore));
  for (const RowClassCase& c : kRowClasses) {
    VGObject* category = VGObject::getCategory(2, c.categoryId);
    ASSERT_NE(category, nullptr) << c.categoryId;
    EXPECT_EQ(typeid(*category), typeid(TKVGConfigurationCategory)) << c.categoryId;
    VGObject* item = VGObject::getItem(2, c.categoryId, 1);
    ASSERT_NE(item, nullptr) << c.categoryId;
    EXPECT_EQ(typeid(*item), c.rowClass) << c.categoryId;
    EXPECT_EQ(item->getKey(), "2_" + std::to_string(c.categoryId) + "_1");
  }
}

TEST_F(ConfigurationCatalogueTest, IdsWithoutRowClassStayEmptyAndLogNothing) {
  for (int id : {6, 14, 20}) {
    auto* category = dynamic_cast<VGCategory*>(VGObject::getCategory(2, id));
    ASSERT_NE(category, nullptr) << id;
    // The items map must exist even when nothing was read into it, so callers can count it without
    // a null check.
    ASSERT_NE(category->getItems(), nullptr) << id;
    EXPECT_EQ(category->getItems()->count(), 0) << id;
    // The log shows that no query was made at all. An empty map alone would not tell that apart
    // from a query whose rows were thrown away.
    EXPECT_FALSE(os::testing::logContains("store2cat" + std::to_string(id) + "items")) << id;
  }
  EXPECT_TRUE(os::testing::logContains("store2cat13items"));  // the read rows are logged as queries
}

// Index 1 gives a picture name made of the index and its version, so the entry "1,3,0,0" becomes
// "1_3.png". Index 2 gives the folder "/2/" in the row classes checked here.
TEST_F(ConfigurationCatalogueTest, ResourceCheckPaths) {
  auto* store = dynamic_cast<VGObject*>(VGObject::getObjectForKey("2"));
  EXPECT_EQ(store->getResourceCheckPath(1), "1_2.png");
  EXPECT_EQ(VGObject::getCategory(2, 1)->getResourceCheckPath(1), "1_4.png");
  EXPECT_EQ(rowOf<TKVGInAppItem>(2, 1, 1)->getResourceCheckPath(1), "1_3.png");
  // Without resource info the version reads -1, and it goes into the name as it is.
  EXPECT_EQ(rowOf<TKVGInAppItem>(2, 1, 2)->getResourceCheckPath(1), "1_-1.png");
  EXPECT_EQ(rowOf<TKVGMetaJson>(2, 4, 1)->getResourceCheckPath(2), "/2/");
  EXPECT_EQ(rowOf<TKVGMetaJson>(2, 4, 1)->getResourceCheckPath(1), "1_3.png");
  EXPECT_EQ(rowOf<TKVGOrderClient>(2, 7, 1)->getResourceCheckPath(1), "1_8.png");
  EXPECT_EQ(rowOf<TKVGNpcVisitor>(2, 8, 1)->getResourceCheckPath(2), "/2/");
  EXPECT_EQ(rowOf<TKVGNpcVisitor>(2, 8, 1)->getResourceCheckPath(1), "1_2.png");
  // This quest has no resource info, so the folder form comes from the index and not from a stored
  // entry.
  EXPECT_EQ(rowOf<TKVGQuestItem>(2, 3, 1)->getResourceCheckPath(2), "/2/");
  // Gifts and the daily-login settings keep the base's empty path.
  EXPECT_EQ(rowOf<TKVGGiftCatalogItem>(2, 9, 1)->getResourceCheckPath(1), "");
  EXPECT_EQ(rowOf<TKVGDailyLoginBonus>(2, 10, 1)->getResourceCheckPath(2), "");
}

// ---- in-app packs ----

struct InAppCase {
  int id;
  const char* bundle;
  int32_t points;
  // Sixteen bits wide, like the getter's expected value, so the table holds the number after it
  // has wrapped.
  uint16_t priceTier;
  float price;
  int32_t type;
  std::vector<int> skus;
  float minVersion, maxVersion;
  // Whether the sale map exists at all. An existing but empty map counts as true.
  bool hasSaleValues;
  std::vector<std::string> rewarded;
};

TEST_F(ConfigurationCatalogueTest, InAppColumns) {
  // The tier 70001 does not fit into 16 bits and wraps to 70001 - 65536 = 4465. Row 5 is missing
  // from this table because the price test below covers it.
  const InAppCase cases[] = {
      {1, "com.farm.gems1", 100, 4465, 4.99f, 1, {10, 20, 50}, 1.4f, 2.0f, true, {"1_2_3", "3_2_1"}},
      {2, "", 0, 0, 0.0f, 0, {}, 1.0f, -1.0f, true, {}},   // NULL everywhere: "{}" gives an empty map
      {3, "", 0, 0, 0.0f, 0, {}, 1.0f, -1.0f, false, {}},  // empty texts
      {4, "", 0, 0, 0.0f, 0, {0, 5, 0, 0}, 1.0f, -1.0f, false, {}},
      {6, "", 0, 0, 0.0f, 0, {}, 1.0f, -1.0f, false, {}},  // JSON, but no object
      {7, "", 0, 0, 0.0f, 0, {}, 1.0f, -1.0f, false, {}},
  };
  for (const InAppCase& c : cases) {
    SCOPED_TRACE(c.id);
    auto* pack = rowOf<TKVGInAppItem>(2, 1, c.id);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->getBundleIdentifier(), c.bundle);
    EXPECT_EQ(pack->getPoints(), c.points);
    EXPECT_EQ(pack->getPriceTier(), c.priceTier);
    EXPECT_FLOAT_EQ(pack->getDefaultPrice(), c.price);
    EXPECT_EQ(pack->getPremiumItemType(), c.type);
    // The list exists for NULL, empty and broken texts too. Only the sale map can be null.
    ASSERT_NE(pack->getAvailableSaleSku(), nullptr);
    ASSERT_EQ(pack->getAvailableSaleSku()->count(), static_cast<int>(c.skus.size()));
    for (size_t i = 0; i < c.skus.size(); ++i) {
      // The fallback is -1 and not 0, because 0 is the real result for a piece that is not a
      // number.
      EXPECT_EQ(pack->getAvailableSaleSku()->getIntValueAtIndex(static_cast<int>(i), -1), c.skus[i]);
    }
    EXPECT_FLOAT_EQ(pack->getMinmumVersion(), c.minVersion);
    EXPECT_FLOAT_EQ(pack->getMaximumVersion(), c.maxVersion);
    EXPECT_EQ(pack->getSaleValuesMap() != nullptr, c.hasSaleValues);
    ASSERT_NE(pack->getRewardedItems(), nullptr);
    ASSERT_EQ(pack->getRewardedItems()->count(), static_cast<int>(c.rewarded.size()));
    for (size_t i = 0; i < c.rewarded.size(); ++i) {
      EXPECT_EQ(pack->getRewardedItems()->getStringValueAtIndex(static_cast<int>(i), ""), c.rewarded[i]);
    }
  }
  auto* full = rowOf<TKVGInAppItem>(2, 1, 1);
  EXPECT_EQ(full->getDescription(), "Pile of gems");
  EXPECT_EQ(full->getDisplayOrder(), 3);
  // Categories 2 and 11 use the same row class as category 1, and the type comes from the row's
  // own column.
  EXPECT_EQ(rowOf<TKVGInAppItem>(2, 2, 1)->getPremiumItemType(), 2);
  EXPECT_EQ(rowOf<TKVGInAppItem>(2, 11, 1)->getPremiumItemType(), 11);
}

TEST_F(ConfigurationCatalogueTest, InAppSalePercentagesAndPrices) {
  auto* pack = rowOf<TKVGInAppItem>(2, 1, 1);
  EXPECT_TRUE(pack->isSaleSKUAddedForSalePercent(20));
  EXPECT_FALSE(pack->isSaleSKUAddedForSalePercent(25));
  // An empty list contains no percentage, and 0 must not match by way of a default value.
  EXPECT_FALSE(rowOf<TKVGInAppItem>(2, 1, 2)->isSaleSKUAddedForSalePercent(0));
  // The rate is looked up as a key of the sale map. A price of 0 or more is used as listed, while
  // a negative, missing or non-numeric one gives way to the row's default price.
  struct Rate {
    int id;
    int32_t rate;
    float price;
  } rates[] = {
      {1, 30, 2.99f},  // listed
      {1, 40, 4.99f},  // listed below 0: the default price
      {1, 50, 0.0f},   // 0 is a price
      {1, 60, 4.99f},  // not listed
      {2, 30, 0.0f},   // an empty map: the default price, 0
      {4, 30, 0.0f},   // no map at all
      {5, 30, 1.5f},   // a text that is not a number
      {5, 40, 1.5f},   // an object
  };
  for (const Rate& r : rates) {
    EXPECT_FLOAT_EQ(rowOf<TKVGInAppItem>(2, 1, r.id)->getOfferValueForRate(r.rate), r.price) << r.id << " " << r.rate;
  }
}

// ---- achievements ----

TEST_F(ConfigurationCatalogueTest, QuestStageLists) {
  auto* quest = rowOf<TKVGQuestItem>(2, 3, 1);
  ASSERT_NE(quest, nullptr);
  EXPECT_EQ(quest->getType(), 4);
  EXPECT_EQ(quest->getSubType(), 2);
  EXPECT_EQ(quest->getItemId(), "3_2_1");
  EXPECT_EQ(quest->getUnlockLevel(), 7);
  EXPECT_EQ(quest->getSortingOrder(), 2);
  EXPECT_TRUE(quest->isTimeBased());
  // A stored 0 is not a version: the minimum becomes 1 and the maximum -1, the same as for NULL.
  EXPECT_FLOAT_EQ(quest->getMinimumVersion(), 1.0f);
  EXPECT_FLOAT_EQ(quest->getMaximumVersion(), -1.0f);
  // What a list leaves out reads as 0, or as an empty key for the item. Stage 4 is past the end of
  // every list and checks just that.
  struct Stage {
    int32_t stage, count, xp, minutes, currency, amount;
    const char* item;
  } stages[] = {
      {1, 10, 5, 0, 2, 100, "3_2_1"},
      {2, 25, 10, 30, 0, 0, "3_2_2"},
      {3, 50, 0, 0, 1, 5, ""},
      {4, 0, 0, 0, 0, 0, ""},
  };
  for (const Stage& s : stages) {
    SCOPED_TRACE(s.stage);
    EXPECT_EQ(quest->getCount(s.stage), s.count);
    EXPECT_EQ(quest->getXP(s.stage), s.xp);
    EXPECT_EQ(quest->getTimerMinutes(s.stage), s.minutes);
    EXPECT_EQ(quest->getCurrencyType(s.stage), s.currency);
    EXPECT_EQ(quest->getCurrencyValue(s.stage), s.amount);
    EXPECT_EQ(quest->getRewardItemMetaKey(s.stage), s.item);
  }
  // The stage fills the placeholders: "_" takes the count and "-" the timer minutes. Stage 2
  // therefore turns "Harvest _ crops" into "Harvest 25 crops".
  EXPECT_EQ(quest->getDescription(2), "Harvest 25 crops");
  EXPECT_EQ(quest->getHintDescription(2), "Sell 25 goods in 30 minutes");
}

TEST_F(ConfigurationCatalogueTest, QuestNullEmptyAndMalformedLists) {
  auto* nulls = rowOf<TKVGQuestItem>(2, 3, 2);
  ASSERT_NE(nulls, nullptr);
  // NULL means not timed, whereas the empty timer text of row 3 counts as timed. Being timed
  // depends on the column having a text, not on it naming a stage.
  EXPECT_FALSE(nulls->isTimeBased());
  EXPECT_EQ(nulls->getCount(1), 0);
  EXPECT_EQ(nulls->getRewardItemMetaKey(1), "");
  EXPECT_EQ(nulls->getDescription(1), "");
  EXPECT_FLOAT_EQ(nulls->getMinimumVersion(), 1.0f);
  EXPECT_FLOAT_EQ(nulls->getMaximumVersion(), -1.0f);

  auto* odd = rowOf<TKVGQuestItem>(2, 3, 3);
  ASSERT_NE(odd, nullptr);
  EXPECT_TRUE(odd->isTimeBased());  // an empty timer text still makes it timed
  EXPECT_EQ(odd->getTimerMinutes(1), 0);
  EXPECT_EQ(odd->getCount(2), 8);  // the later entry of a stage wins; extra fields are ignored
  EXPECT_EQ(odd->getCount(0), 0);  // empty and non-numeric pieces read as stage 0, value 0
  EXPECT_EQ(odd->getXP(1), 0);
  // The entry "2,1" stops after the currency, so the type is kept and the amount reads 0.
  EXPECT_EQ(odd->getCurrencyType(2), 1);
  EXPECT_EQ(odd->getCurrencyValue(2), 0);
  EXPECT_EQ(odd->getRewardItemMetaKey(1), "");
  // The text is filled in even though no timer entry exists: the count 8 comes from the last "2,8"
  // and the minutes fall back to 0.
  EXPECT_EQ(odd->getDescription(2), "Sell 8 goods in 0 minutes");
  EXPECT_FLOAT_EQ(odd->getMinimumVersion(), 1.5f);
  EXPECT_FLOAT_EQ(odd->getMaximumVersion(), 3.0f);
}

// ---- game constants ----

TEST_F(ConfigurationCatalogueTest, GameConstantGroups) {
  auto* constants = rowOf<TKVGGameConstants>(2, 5, 1);
  ASSERT_NE(constants, nullptr);
  ASSERT_NE(constants->getNPCConstants(), nullptr);  // escaped quotes read as plain ones
  EXPECT_EQ(constants->getNPCConstants()->getIntValueForKey("max_npc", -1), 4);
  // A nested object is a KWMap as well, so its entries are read with the same getters.
  auto* coins = dynamic_cast<KWMap*>(constants->getNPCConstants()->getValueForKey("coins_awarded"));
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->getIntValueForKey("1_5", 0), 10);
  ASSERT_NE(constants->getInviteConstants(), nullptr);  // NULL reads as "{}"
  EXPECT_EQ(constants->getInviteConstants()->count(), 0);
  EXPECT_EQ(constants->getRateUsConstants(), nullptr);     // not JSON
  EXPECT_EQ(constants->getTrainOrderConstants(), nullptr);  // an array is no group
  // Neither row sets a cell for this group, and it is null in both. The invite group, also unset
  // in row 1, gives an empty map instead, so one group's result for a missing value must not be
  // assumed for another.
  EXPECT_EQ(constants->getMoleMineConstants(), nullptr);

  auto* second = rowOf<TKVGGameConstants>(2, 5, 2);
  ASSERT_NE(second->getNPCConstants(), nullptr);
  EXPECT_EQ(second->getNPCConstants()->count(), 0);
  EXPECT_EQ(second->getInviteConstants(), nullptr);  // a number is no group
  ASSERT_NE(second->getRateUsConstants(), nullptr);
  EXPECT_EQ(second->getRateUsConstants()->getIntValueForKey("rate_us", -1), 1);
  EXPECT_EQ(second->getTrainOrderConstants(), nullptr);  // empty text
  EXPECT_EQ(second->getMoleMineConstants(), nullptr);
}

// ---- order clients and visitors ----

TEST_F(ConfigurationCatalogueTest, OrderClientAndVisitorColumns) {
  auto* client = rowOf<TKVGOrderClient>(2, 7, 1);
  ASSERT_NE(client, nullptr);
  EXPECT_DOUBLE_EQ(client->getXpMultiplier(), 1.5);
  EXPECT_DOUBLE_EQ(client->getCoinMultiplier(), 2.0);
  EXPECT_DOUBLE_EQ(rowOf<TKVGOrderClient>(2, 7, 2)->getXpMultiplier(), 0.0);
  EXPECT_DOUBLE_EQ(rowOf<TKVGOrderClient>(2, 7, 2)->getCoinMultiplier(), 0.0);

  auto* visitor = rowOf<TKVGNpcVisitor>(2, 8, 1);
  ASSERT_NE(visitor, nullptr);
  EXPECT_EQ(visitor->getDialogText(), "Got any eggs?");
  EXPECT_DOUBLE_EQ(visitor->getWalkingSpeed(), 90.5);
  EXPECT_DOUBLE_EQ(visitor->getIdleInterval(), 12.75);
  EXPECT_EQ(visitor->getSuccessRate(), 60);
  EXPECT_DOUBLE_EQ(visitor->getCoinMultiplier(), 1.25);
  auto* blank = rowOf<TKVGNpcVisitor>(2, 8, 2);
  EXPECT_EQ(blank->getDialogText(), "");
  EXPECT_DOUBLE_EQ(blank->getWalkingSpeed(), 0.0);
  EXPECT_DOUBLE_EQ(blank->getIdleInterval(), 0.0);
  EXPECT_EQ(blank->getSuccessRate(), 0);
  EXPECT_DOUBLE_EQ(blank->getCoinMultiplier(), 0.0);
  // The folder path does not need resource info, so it is the same for the blank row as for the
  // full one.
  EXPECT_EQ(blank->getResourceCheckPath(2), "/2/");
}

// ---- gifts ----

TEST_F(ConfigurationCatalogueTest, GiftColumnsAndTimes) {
  auto* gift = rowOf<TKVGGiftCatalogItem>(2, 9, 1);
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(gift->getGiftDesc(), "Gift box");
  EXPECT_EQ(gift->getNoOfVoucher(), 2);
  EXPECT_EQ(gift->getGemsAwarded(), 5);
  EXPECT_EQ(gift->getDisplayOrder(), 4);
  // In UTC, 2014-03-05 starts at 1393977600, and 10:20:30 adds 37230 seconds. In another zone the
  // same text would give a different number.
  EXPECT_EQ(gift->getStartTime(), 1394014830);  // local time is UTC here
  EXPECT_EQ(gift->getEndTime(), 1396310400);     // midnight
  // Both ends are needed to count as time-based: row 1 has them, row 2 has neither, and row 3 has
  // a start only.
  EXPECT_TRUE(gift->isTimeBase());
  EXPECT_FLOAT_EQ(gift->getMinimumVersion(), 1.4f);
  EXPECT_FLOAT_EQ(gift->getMaximumVersion(), 2.0f);

  auto* blank = rowOf<TKVGGiftCatalogItem>(2, 9, 2);
  EXPECT_EQ(blank->getStartTime(), 0);
  EXPECT_EQ(blank->getEndTime(), 0);
  EXPECT_FALSE(blank->isTimeBase());
  EXPECT_FLOAT_EQ(blank->getMinimumVersion(), 1.0f);
  EXPECT_FLOAT_EQ(blank->getMaximumVersion(), -1.0f);
  EXPECT_FALSE(rowOf<TKVGGiftCatalogItem>(2, 9, 3)->isTimeBase());  // a start without an end
}

// The total is summed over the list's objects and the map is keyed by meta id. In row 3 the
// weights 10 and 20 give a total of 30 but a single entry, because both objects use the key "a".
TEST_F(ConfigurationCatalogueTest, GiftWeightsAndPick) {
  struct WeightCase {
    int id;
    float total;
    int entries;
  } cases[] = {{1, 100.0f, 2}, {2, 0.0f, 0}, {3, 30.0f, 1}, {4, 0.0f, 0}};
  for (const WeightCase& c : cases) {
    // Starts at -1 so that the 0 expected for rows 2 and 4 proves that the call wrote the total,
    // even with nothing to add up.
    float total = -1.0f;
    // The call returns a map that the caller owns. Adopting takes over that reference without
    // adding one, where retaining would leak the map.
    KWRef<KWMap> weights = KWRef<KWMap>::adopt(rowOf<TKVGGiftCatalogItem>(2, 9, c.id)->getProbabilityMapWithSumR(total));
    ASSERT_TRUE(weights) << c.id;
    EXPECT_FLOAT_EQ(total, c.total) << c.id;
    EXPECT_EQ(weights->count(), c.entries) << c.id;
  }
  float total = 0;
  KWRef<KWMap> repeated = KWRef<KWMap>::adopt(rowOf<TKVGGiftCatalogItem>(2, 9, 3)->getProbabilityMapWithSumR(total));
  EXPECT_FLOAT_EQ(repeated->getFloatValueForKey("a", 0), 20.0f);  // the later entry's weight

  // A fixed seed makes the draws repeatable. The checks accept either gift, so they do not depend
  // on the exact sequence.
  os::srand48(7);
  for (int draw = 0; draw < 20; ++draw) {
    KWRef<KWMap> pick = KWRef<KWMap>::adopt(rowOf<TKVGGiftCatalogItem>(2, 9, 1)->getGiftItemInfoR());
    std::string key = pick->getStringValueForKey("meta_id", "");
    ASSERT_TRUE(key == "3_2_1" || key == "3_2_2") << key;
    // Type and quantity must come from the same object as the picked key: 1 and 2 for "3_2_1", 2
    // and 5 for "3_2_2".
    EXPECT_EQ(pick->getIntValueForKey("type", 0), key == "3_2_1" ? 1 : 2);
    EXPECT_EQ(pick->getIntValueForKey("quantity", 0), key == "3_2_1" ? 2 : 5);
  }
  // With "a" as the one key, the result of this draw is known, which leaves the choice between the
  // two objects that share it as the thing under test.
  KWRef<KWMap> last = KWRef<KWMap>::adopt(rowOf<TKVGGiftCatalogItem>(2, 9, 3)->getGiftItemInfoR());
  EXPECT_EQ(last->getStringValueForKey("meta_id", ""), "a");
  EXPECT_EQ(last->getIntValueForKey("type", 0), 3);  // the last matching object's values
  EXPECT_EQ(last->getIntValueForKey("quantity", 0), 4);
  // Without a usable list, whether NULL or broken, the pick is an empty map and not null.
  for (int id : {2, 4}) {
    KWRef<KWMap> none = KWRef<KWMap>::adopt(rowOf<TKVGGiftCatalogItem>(2, 9, id)->getGiftItemInfoR());
    EXPECT_EQ(none->count(), 0) << id;
  }
}

TEST_F(ConfigurationCatalogueTest, GiftsSortByDisplayOrder) {
  KWRef<KWArray> gifts = KWRef<KWArray>::adopt(new KWArray());
  for (int id : {1, 2, 3, 4}) gifts->addValue(rowOf<TKVGGiftCatalogItem>(2, 9, id));
  // With false the order is ascending. The rows come out as 3, 2, 4, 1, and row 2 sorts as 0
  // because its display order is NULL.
  gifts->sort(false);
  std::vector<int32_t> orders;
  for (KWObject* gift : *gifts) orders.push_back(static_cast<TKVGGiftCatalogItem*>(gift)->getDisplayOrder());
  EXPECT_EQ(orders, (std::vector<int32_t>{-1, 0, 2, 4}));
}

// ---- daily login ----

TEST_F(ConfigurationCatalogueTest, DailyLoginColumns) {
  auto* bonus = rowOf<TKVGDailyLoginBonus>(2, 10, 1);
  ASSERT_NE(bonus, nullptr);
  EXPECT_EQ(bonus->getPremiumPlaysCount(), 3);
  EXPECT_EQ(bonus->getGoodsItemsCount(), 4);
  EXPECT_EQ(bonus->getToolssItemsCount(), 5);
  EXPECT_EQ(bonus->getExpsItemsCount(), 6);
  EXPECT_EQ(bonus->getGemsItemsCount(), 7);
  EXPECT_EQ(bonus->getCoinsItemsCount(), 8);
  EXPECT_EQ(bonus->getGoodsItemsProb(), 40);
  EXPECT_EQ(bonus->getToolssItemsProb(), 20);
  EXPECT_EQ(bonus->getExpsItemsProb(), 10);
  EXPECT_EQ(bonus->getGemsItemsProb(), 5);
  EXPECT_EQ(bonus->getCoinsItemsProb(), 25);
  EXPECT_EQ(bonus->getCoinsBaseAmount(), 50);
  EXPECT_DOUBLE_EQ(bonus->getCoinsMinRand(), 0.5);
  EXPECT_DOUBLE_EQ(bonus->getCoinsMaxRand(), 1.5);
  EXPECT_EQ(rowOf<TKVGDailyLoginBonus>(2, 10, 2)->getPremiumPlaysCount(), 0);
  EXPECT_DOUBLE_EQ(rowOf<TKVGDailyLoginBonus>(2, 10, 2)->getCoinsMaxRand(), 0.0);
}

// An index outside the list is moved to the nearest end, and an empty or unreadable list gives 0.
// With the gems list 5, 10, 15, index 7 gives 15 and index -1 gives 5. The smallest 32-bit value
// is included to check that no arithmetic on the index overflows.
TEST_F(ConfigurationCatalogueTest, DailyLoginListLookups) {
  struct Lookup {
    int id;
    int32_t index;
    int32_t gems;
    int32_t cost;
  } lookups[] = {
      {1, 0, 5, 0},    // a cost entry that is not a number reads 0
      {1, 1, 10, 4},
      {1, 2, 15, 0},
      {1, 7, 15, 0},   // past the end: the last entry
      {1, -1, 5, 0},   // below 0: the first entry
      {1, -2147483647 - 1, 5, 0},
      {2, 0, 0, 0},    // NULL lists
      {2, -1, 0, 0},
      {3, 3, 0, 0},    // not JSON; an empty array
  };
  for (const Lookup& l : lookups) {
    auto* bonus = rowOf<TKVGDailyLoginBonus>(2, 10, l.id);
    EXPECT_EQ(bonus->getGemsAmountAtLevel(l.index), l.gems) << l.id << " " << l.index;
    EXPECT_EQ(bonus->getcostForMove(l.index), l.cost) << l.id << " " << l.index;
  }
}

// ---- video ads ----

TEST_F(ConfigurationCatalogueTest, VideoTicketColumns) {
  auto* red = rowOf<TKVGVideoAdsTicket>(2, 12, 1);
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->getProbablity(), 3);
  EXPECT_EQ(red->getRewardGims(), 5);
  EXPECT_EQ(red->getSpawnTime(), 600);
  EXPECT_EQ(red->getTicketType(), kVideoAdsTicketTypeRed);
  EXPECT_EQ(red->getResourceCheckPath(2), "1_3.png");  // the picture whatever the index
  // The resource path is a static shared by the whole program, so it is cleared again below. The
  // check in between must stay an EXPECT, since a failing ASSERT would leave the test before the
  // clean-up.
  VGUtil::sResourcePath_ = "/res/";
  // The full path is the root, then store, category and row id, then the picture name: "/res/",
  // "2/12/1" and "1_3.png".
  EXPECT_EQ(red->getResourceDirPath(), "/res/2/12/1/1_3.png");
  VGUtil::sResourcePath_.clear();

  auto* blank = rowOf<TKVGVideoAdsTicket>(2, 12, 2);
  EXPECT_EQ(blank->getProbablity(), 1);
  EXPECT_EQ(blank->getRewardGims(), 0);
  EXPECT_EQ(blank->getSpawnTime(), 43200);
  EXPECT_EQ(blank->getTicketType(), kVideoAdsTicketTypeYellow);
  EXPECT_EQ(blank->getResourceCheckPath(1), "1_-1.png");
}

// NULL cells fall back to key "3_2_1", probability 50 and spawn time 100, with quantity 0. Row 3
// stores an empty key and zeros, and these must be kept and not replaced.
TEST_F(ConfigurationCatalogueTest, NewspaperOfferColumns) {
  struct OfferCase {
    int id;
    const char* metaId;
    int32_t probability, spawnTime, quantity;
  } cases[] = {{1, "3_4_2", 20, 300, 4}, {2, "3_2_1", 50, 100, 0}, {3, "", 0, 0, 0}};
  for (const OfferCase& c : cases) {
    auto* offer = rowOf<TKVGVideoAdsNewspaper>(2, 13, c.id);
    ASSERT_NE(offer, nullptr) << c.id;
    EXPECT_EQ(offer->getMetaId(), c.metaId) << c.id;
    EXPECT_EQ(offer->getProbablity(), c.probability) << c.id;
    EXPECT_EQ(offer->getQuantity(), c.quantity) << c.id;
    // Cleared right before the getter is called, so that the line found afterwards comes from this
    // call and not from an earlier one.
    os::testing::clearLog();
    EXPECT_EQ(offer->getSpawnTime(), c.spawnTime) << c.id;
    // Reading the spawn time also writes a log line with the value, "Time 300" for row 1, so the
    // getter has an effect besides its result.
    EXPECT_TRUE(os::testing::logContains("Event Fired getSpawnTime Time " + std::to_string(c.spawnTime))) << c.id;
  }
}

}  // namespace
