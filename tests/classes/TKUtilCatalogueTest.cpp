// The game utilities over a catalogue read from store databases made by the catalogue builder:
// currencies, resource folders, product lists by level and display order, unlocked products,
// the spending group; and the switch of the game language over the loader's store parse.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/CatalogueBuilder.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWNull.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "tests/support/StoreReadFixture.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/Configuration/TKVGConfigurationStore.h"
#include "Classes/Catalogue/FarmObjects/TKVGDecorationProduct.h"
#include "Classes/Constants/TKVGGameConstants.h"
#include "Classes/Catalogue/Configuration/TKVGInAppItem.h"
#include "Classes/Catalogue/FarmObjects/TKVGStore.h"
#include "tests/support/UtilTestFixture.h"
#include "virtual_goods/loader/VGConfigObject.h"
#include "virtual_goods/loader/VGConnectObject.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/loader/VGGameLoaderDelegate.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGProduct.h"
#include "virtual_goods/VGUtil.h"

namespace {

// Builds small SQLite stores in a temporary folder, reads them into the catalogue and checks what
// TKUtil makes of them. In the first fixture SetUp writes and reads the same rows before each
// test, and the tests then reach the objects through VGObject's static lookups. The second fixture
// uses no database: a delegate answers the loader's store parse, so a language switch can be made
// to succeed or fail. Catalogue, loader, locale texts, user defaults and resource path are shared
// by the whole process, which is why both fixtures clear what they touch.
const char* const kCore = "com/vrl/kitewing/core/KWJCoreHelper";
const char* const kUtil = "com/vrl/kitewing/modules/UtilHelper";
// The tables get their language columns for this list, and SetUp switches the loader to the same
// language before the stores are read.
const std::vector<kVGLangugaeCode> kEnglish = {kVGLangugaeCodeEnglish};

class TKUtilCatalogueTest : public UtilTestFixture {
 protected:
  void SetUp() override {
    UtilTestFixture::SetUp();
    useFileHelper();
    answer(kCore, "moveAssetsFileToExternalAssets", "(Ljava/lang/String;)Z", true);
    // The version limits of the products are measured against this 2.0: product 4 starts at 5.0
    // and is out, product 5 ends at 2.0 and is still in.
    answer(kUtil, "getAppVersion", "()F", 2.0f);
    std::filesystem::create_directories(tempDir() + "document");
    // The path is static and outlives a fixture, so one left from an earlier test would point into
    // that test's folder.
    VGUtil::sResourcePath_.clear();
    VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeEnglish);
    writeAndRead();
  }
  void TearDown() override {
    // The objects read from the stores are found through a static map that would otherwise carry
    // over into the next test.
    VGObject::freeAccessMap();
    VGUtil::sResourcePath_.clear();
    UtilTestFixture::TearDown();
  }

  // Inserts one row, named after its id. Cell values are pasted in as SQL, so text must bring its
  // own quotes: id 1 with points 100 becomes (_id, _name, points) VALUES (1, 'row1', 100).
  static void row(farmtest::CatalogueBuilder& b, const std::string& table, int id, const farmtest::Cells& cells) {
    std::string columns = "_id, _name", values = std::to_string(id) + ", 'row" + std::to_string(id) + "'";
    for (const auto& cell : cells) {
      columns += ", " + cell.first;
      values += ", " + cell.second;
    }
    b.sql("INSERT INTO " + table + " (" + columns + ") VALUES (" + values + ");");
  }

  // The assertion sits in a helper, so a failed read returns from here alone and SetUp runs on;
  // GoogleTest then skips the test body because a fatal failure was recorded.
  template <class Store>
  static void read(const std::string& path, int storeId) {
    const KWSqliteStatus status = farmtest::readStoreAs<Store>(path, storeId);
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
  }

  // Store 1, decorations: five products of levels 3, 1, 0, 3 and 2. Store 2, in-app packs.
  void writeAndRead() {
    std::string farm = tempDir() + "1.sqlite";
    {
      // The inner block ends the builder's life before the store is read from the same file.
      farmtest::CatalogueBuilder b(farm);
      b.storesTable().store(1, "Farm", "1,3,0,0");
      b.categoriesTable(1);
      b.category(1, 1, "Decorations", false, "1,5,1,0");
      b.productsTable(1, 1, farmtest::ownColumnDeclarations<TKVGDecorationProduct, VGProduct>(kEnglish));
      const char* table = "store1cat1prods";
      // Currency 3 is written before currency 1, so a getter that took the last price as written
      // would answer 1 instead of 3.
      row(b, table, 1,
          {{"_buy_buckets", "'3,10|1,50'"}, {"_sell_buckets", "'2,5'"}, {"_visible_from_level", "3"},
           {"_is_active", "1"}, {"display_order_", "5"}, {"_min_version", "1.0"}, {"_max_version", "-1"},
           {"_resource_info", "'1,6,0,0'"}});
      // Has no prices, which is the case where the currency getters answer 0.
      row(b, table, 2,
          {{"_visible_from_level", "1"}, {"_is_active", "1"}, {"display_order_", "2"}, {"_min_version", "1.0"},
           {"_max_version", "-1"}});
      // The one product of level 0: the sort by level drops it, while the unlocked list includes
      // it even though it is inactive.
      row(b, table, 3,
          {{"_visible_from_level", "0"}, {"_is_active", "0"}, {"display_order_", "1"}, {"_min_version", "1.0"},
           {"_max_version", "-1"}});
      // Shares level 3 with product 1 to show how a tie is ordered, and needs a newer app than the
      // fixture reports.
      row(b, table, 4,
          {{"_visible_from_level", "3"}, {"_is_active", "1"}, {"display_order_", "1"}, {"_min_version", "5.0"},
           {"_max_version", "-1"}});
      // Display order 0 would put this product first if it were active; as it is inactive it ends
      // up last.
      row(b, table, 5,
          {{"_visible_from_level", "2"}, {"_is_active", "0"}, {"display_order_", "0"}, {"_min_version", "1.0"},
           {"_max_version", "2.0"}});
    }
    read<TKVGStore>(farm, 1);
    std::string configuration = tempDir() + "2.sqlite";
    {
      farmtest::CatalogueBuilder b(configuration);
      b.storesTable().store(2, "Configuration", "1,2,0,0");
      b.categoriesTable(2);
      b.category(2, 1, "InApp", false, "1,4,0,0");
      b.itemsTable(2, 1, "items", farmtest::ownColumnDeclarations<TKVGInAppItem, VGItem>(kEnglish));
      // Items 1 and 3 both have 100 points, so a search for 100 has two candidates.
      for (int id : {1, 2, 3}) row(b, "store2cat1items", id, {{"points", id == 2 ? "500" : "100"}});
      // The game-constants item "2_5_1" and one row per variant of a group's text, in every column.
      b.category(2, 5, "Constants", true, "1,4,0,0");
      b.itemsTable(2, 5, "items", farmtest::ownColumnDeclarations<TKVGGameConstants, VGItem>(kEnglish));
      const char* variants[] = {
          "'{\"max_npc\":4,\"coins_awarded\":{\"1_5\":10}}'",          // plain
          "'{\\\"max_npc\\\":4,\\\"coins_awarded\\\":{\\\"1_5\\\":10}}'",  // escaped
          "NULL", "'{}'", "'not json'", "'[1,2]'", "'7'", "''",
      };
      // The ids run from 1 to 8 in the order of the variants, and the case table of the constants
      // test counts on that order.
      int id = 1;
      for (const char* variant : variants) {
        // The same text goes into four columns, so one row tests four getters on the same input.
        row(b, "store2cat5items", id++,
            {{"npc_constants", variant}, {"invite_constants", variant}, {"rate_us_constants", variant},
             {"train_order_constants", variant}});
      }
    }
    read<TKVGConfigurationStore>(configuration, 2);
  }

  // The cast gives null both for a product that is not there and for an object of another class.
  static VGProduct* product(int id) { return dynamic_cast<VGProduct*>(VGObject::getProduct(1, 1, id)); }

  // The caller owns the returned array and adopts it into a KWRef. The ids must exist in the
  // catalogue, as the lookup is not checked here.
  static KWArray* productsN(const std::vector<int>& ids) {
    KWArray* array = new KWArray();
    for (int id : ids) array->addValue(product(id));
    return array;
  }

  // A null array gives an empty list, so tests that must tell null from empty compare the pointer
  // themselves. The static cast requires that the array holds products and nothing else.
  static std::vector<int> idsOf(KWArray* array) {
    std::vector<int> ids;
    if (array == nullptr) return ids;
    for (KWObject* object : *array) ids.push_back(static_cast<VGProduct*>(object)->getID());
    return ids;
  }
};

TEST_F(TKUtilCatalogueTest, CurrenciesAndResourceFolders) {
  ASSERT_NE(product(1), nullptr);
  EXPECT_EQ(TKUtil::getBuyCurrencyType(product(1)), 3);  // the last in ascending currency order
  EXPECT_EQ(TKUtil::getSellCurrencyType(product(1)), 2);
  EXPECT_EQ(TKUtil::getBuyCurrencyType(product(2)), 0);
  EXPECT_EQ(TKUtil::getSellCurrencyType(nullptr), 0);
  EXPECT_EQ(TKUtil::getBuyPrice(product(1)), 10) << "the price in the buy currency 3, not in gems";
  EXPECT_EQ(TKUtil::getBuyPrice(product(2)), 0);
  EXPECT_EQ(TKUtil::getBuyPrice(nullptr), 0);

  std::string folder = VGUtil::getResourcesPath() + "1/1/1";
  EXPECT_EQ(TKUtil::getResourceFolderPath(product(1), 1), folder);
  EXPECT_EQ(TKUtil::getResourceFolderPath(product(1), 2), folder + "/2/");
  EXPECT_EQ(TKUtil::getResourceFolderPath("1_1_1", 2), folder + "/2/");

  std::filesystem::create_directories(folder);
  writeFile(folder + "/1_6.png", "png");
  EXPECT_EQ(TKUtil::getThumnailImagePath("1_1_1"), folder + "/1_6.png");
  EXPECT_EQ(TKUtil::getThumnailImagePath("1_1_99"), "");
}

TEST_F(TKUtilCatalogueTest, ProductListsByLevelAndDisplayOrder) {
  KWRef<KWArray> all = KWRef<KWArray>::adopt(productsN({1, 2, 3, 4, 5}));
  // The result is a new array owned by the caller. Levels 3, 1, 0, 3, 2 become 1, 2, 3, 3:
  // products 1 and 4 tie and keep their input order. Neither the inactive product 5 nor the too
  // new product 4 is filtered out.
  KWRef<KWArray> byLevel = KWRef<KWArray>::adopt(TKUtil::getSortedVgProductsByLevelR(all.get()));
  EXPECT_EQ(idsOf(byLevel.get()), (std::vector<int>{2, 5, 1, 4}));  // level 0 left out
  KWRef<KWArray> levelZero = KWRef<KWArray>::adopt(productsN({3}));
  // When nothing is left after dropping level 0 the answer is null, not an empty array.
  EXPECT_FALSE(KWRef<KWArray>::adopt(TKUtil::getSortedVgProductsByLevelR(levelZero.get())));
  EXPECT_EQ(TKUtil::getSortedVgProductsByLevelR(nullptr), nullptr);

  // Active products go before the first of a higher display order; inactive ones go last.
  KWRef<KWArray> ordered = KWRef<KWArray>::adopt(TKUtil::reorderArrayAccordingToDisplayOrderR(all.get()));
  // Step by step: 1 (order 5) starts the list, 2 (order 2) goes before it, 3 is inactive and goes
  // to the end, 4 (order 1) goes before 2, and 5 is inactive and follows 3.
  EXPECT_EQ(idsOf(ordered.get()), (std::vector<int>{4, 2, 1, 3, 5}));
  EXPECT_EQ(TKUtil::reorderArrayAccordingToDisplayOrderR(nullptr), nullptr);
}

TEST_F(TKUtilCatalogueTest, UnlockedProductsTillLevel) {
  // The first entry alone leads to products. The others name an absent category, are no object,
  // have store 0 or lack the store key, and must be skipped without spoiling the call.
  const std::string list =
      "[{\"store_key\":1,\"category_key\":1},{\"store_key\":1,\"category_key\":9},\"x\","
      "{\"store_key\":0,\"category_key\":1},{\"category_key\":1}]";
  // The level limit is inclusive, the products come in id order, and inactive ones (3 and 5) count
  // as unlocked.
  struct Case {
    int level;
    std::vector<int> ids;
  } cases[] = {{0, {3}}, {2, {2, 3, 5}}, {3, {1, 2, 3, 5}}};  // 4 needs version 5
  for (const Case& c : cases) {
    KWRef<KWArray> unlocked = KWRef<KWArray>::adopt(TKUtil::getUnlockedProductsTillLevelR(c.level, list));
    EXPECT_EQ(idsOf(unlocked.get()), c.ids) << c.level;
  }
  answer(kUtil, "getAppVersion", "()F", 2.5f);  // above the maximum of 5
  KWRef<KWArray> newer = KWRef<KWArray>::adopt(TKUtil::getUnlockedProductsTillLevelR(3, list));
  // Product 5 passed at 2.0, equal to its maximum, and drops out at 2.5. The upper version limit
  // is therefore inclusive, and the version is not kept from the earlier calls.
  EXPECT_EQ(idsOf(newer.get()), (std::vector<int>{1, 2, 3}));
  // Valid JSON that is not an array gives null, just like text that does not parse.
  EXPECT_EQ(TKUtil::getUnlockedProductsTillLevelR(3, "{\"store_key\":1}"), nullptr);
  EXPECT_EQ(TKUtil::getUnlockedProductsTillLevelR(3, "not json"), nullptr);
}

TEST_F(TKUtilCatalogueTest, GameConstantGroupsFromEveryColumnVariant) {
  auto* found = dynamic_cast<TKVGGameConstants*>(TKUtil::getGameConstants());
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->getKey(), "2_5_1");
  // The expected text has its keys in sorted order, so coins_awarded comes first although the rows
  // write max_npc first.
  struct Case {
    int row;
    const char* group;  // the group as JSON, or "none"
  } cases[] = {
      {1, "{\"coins_awarded\":{\"1_5\":10},\"max_npc\":4}"},
      {2, "{\"coins_awarded\":{\"1_5\":10},\"max_npc\":4}"},  // escaped quotes read as plain ones
      {3, "{}"},                                                    // NULL
      {4, "{}"},
      {5, "none"},  // not JSON
      {6, "none"},  // an array is no group
      {7, "none"},
      {8, "none"},  // empty text
  };
  // Keeps a null group apart from an empty one: a NULL column gives an empty map, while unusable
  // text gives no map at all.
  auto text = [](KWMap* group) { return group ? KWJsonUtil::getStringFromMap(group) : std::string("none"); };
  for (const Case& c : cases) {
    auto* constants = dynamic_cast<TKVGGameConstants*>(VGObject::getItem(2, 5, c.row));
    ASSERT_NE(constants, nullptr) << c.row;
    EXPECT_EQ(text(constants->getNPCConstants()), c.group) << c.row;
    EXPECT_EQ(text(constants->getInviteConstants()), c.group) << c.row;
    EXPECT_EQ(text(constants->getRateUsConstants()), c.group) << c.row;
    EXPECT_EQ(text(constants->getTrainOrderConstants()), c.group) << c.row;
    // No row fills this group, and its getter answers null where the NULL text of row 3 gives an
    // empty group.
    EXPECT_EQ(constants->getMoleMineConstants(), nullptr) << c.row;
  }
}

TEST_F(TKUtilCatalogueTest, SpendingGroupAndCollections) {
  // The amount must equal an item's points exactly. For 100 both items 1 and 3 fit and the first
  // is taken; 7, 0 and -100 fit none.
  struct Case {
    int amount;
    const char* group;
  } cases[] = {{100, "2_1_1"}, {500, "2_1_2"}, {7, "non_spender"}, {0, "non_spender"}, {-100, "non_spender"}};
  for (const Case& c : cases) EXPECT_EQ(TKUtil::getUserSpendingBehaviour(c.amount), c.group) << c.amount;

  KWRef<KWArray> target = KWRef<KWArray>::adopt(productsN({1}));
  KWRef<KWArray> source = KWRef<KWArray>::adopt(productsN({2, 3}));
  TKUtil::mergeKWArrays(target.get(), source.get());
  // A null on either side leaves the target as it was, so the list below shows the effect of the
  // first merge alone.
  TKUtil::mergeKWArrays(target.get(), nullptr);
  TKUtil::mergeKWArrays(nullptr, source.get());
  EXPECT_EQ(idsOf(target.get()), (std::vector<int>{1, 2, 3}));

  KWRef<KWMap> map = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString("{\"a\":1,\"b\":{\"c\":2}}"));
  KWRef<KWMap> copy = KWRef<KWMap>::adopt(TKUtil::cloneMap(map.get()));
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.get(), map.get());
  EXPECT_EQ(copy->count(), 2);
  // The copy is shallow: both maps point to the same nested map, so a change inside it would show
  // in both.
  EXPECT_EQ(copy->getValueForKey("b"), map->getValueForKey("b"));  // values are shared
  // The entries themselves are separate, so removing one from the copy must leave the original
  // whole. The default of 0 below would reveal a lost entry.
  copy->deleteValueForKey("a");
  EXPECT_EQ(map->getIntValueForKey("a", 0), 1);
  EXPECT_EQ(TKUtil::cloneMap(nullptr), nullptr);
}

// Answers the loader's store parse and remembers the language each parse ran in.
class StoreParser : public VGGameLoaderDelegate {
 public:
  void gameLoaderSuccess(VGGameLoader*) override {}
  void gameLoaderFailed(VGGameLoader*, const std::string&, int) override {}
  void gameLoaderProgress(VGGameLoader*, kVGGameLoaderState) override {}
  // Notes the loader's language at the moment of the parse, which shows whether the switch sets
  // the language before it parses.
  bool startStorePopulateForStore(int) override {
    languages.push_back(VGGameLoader::sharedInstance()->getLangugeCodeNum());
    return parses;
  }
  // Set to false, it makes the parse of a store fail.
  bool parses = true;
  // Gets one entry per store parsed; the configuration below names a single store, so that is one
  // entry per pass.
  std::vector<int> languages;
};

// Brings the loader singleton into a configured state, in English and with one store, but leaves
// the delegate to the tests, because one case needs a loader without it.
class TKUtilLanguageTest : public UtilTestFixture {
 protected:
  void SetUp() override {
    UtilTestFixture::SetUp();
    useFileHelper();
    answer(kCore, "moveAssetsFileToExternalAssets", "(Ljava/lang/String;)Z", true);
    answer(kUtil, "saveUserLanguage", "(Ljava/lang/String;)V", jni::Value());
    std::filesystem::create_directories(tempDir() + "document");
    std::filesystem::create_directories(tempDir() + "assets/Localizable");
    // The name ends in the language's suffix. French and English have texts here, German has none.
    writeFile(tempDir() + "assets/Localizable/kw_local_fr", "{\"HELLO\":\"Bonjour\"}");
    writeFile(tempDir() + "assets/Localizable/kw_local_en", "{\"HELLO\":\"Hello\"}");
    VGUtil::sResourcePath_.clear();
    // A language number saved by an earlier test would otherwise be taken for one saved by the
    // switch.
    KWUserDefaults::purgeSharedInstance();
    VGGameLoader* loader = VGGameLoader::sharedInstance();
    loader->resetGameLoader();
    KWRef<KWMapI> liable = KWRef<KWMapI>::adopt(new KWMapI());
    KWRef<KWNull> mark = KWRef<KWNull>::adopt(new KWNull());
    // Uses the number of the store that the configuration reply below contains.
    liable->setKeyValue(1, mark.get());
    // English is the starting language, and so the one a failed switch must return to.
    loader->configure<VGConnectObject, VGConfigObject>(kVGLangugaeCodeEnglish, liable.get());
    KWRef<KWMap> reply = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString("{\"GameConfig\":{\"Stores\":{\"1\":{}}}}"));
    ASSERT_NE(loader->getConfigObj(), nullptr);
    loader->getConfigObj()->populate(reply.get());
  }
  void TearDown() override {
    // The loader may still hold a pointer to parser_, so it is reset while the fixture is alive.
    VGGameLoader::sharedInstance()->resetGameLoader();
    KWLocaleManager::purgeSharedInstance();
    KWUserDefaults::purgeSharedInstance();
    VGUtil::sResourcePath_.clear();
    UtilTestFixture::TearDown();
  }
  StoreParser parser_;
};

TEST_F(TKUtilLanguageTest, SwitchLoadsTheTextsAndRemembersTheLanguage) {
  // Hands the loader its delegate. The list checked below holds French alone, so this call parses
  // no store itself.
  VGGameLoader::sharedInstance()->loadGameConfiguraion(&parser_);
  ASSERT_TRUE(TKUtil::changeCurrentLanguageWith(kVGLangugaeCodeFrench));
  EXPECT_EQ(parser_.languages, std::vector<int>{kVGLangugaeCodeFrench});
  EXPECT_EQ(VGGameLoader::sharedInstance()->getLangugeCodeNum(), kVGLangugaeCodeFrench);
  EXPECT_EQ(KWLocaleManager::sharedInstance()->getValueForKey("HELLO"), "Bonjour");
  // The default of -1 is no language number the test uses, so a value that was not saved cannot
  // pass for French.
  EXPECT_EQ(KWUserDefaults::sharedInstance()->getIntForKey("currentLangCode", -1), kVGLangugaeCodeFrench);
  EXPECT_EQ(calls(kUtil, "saveUserLanguage"), (std::vector<std::vector<std::string>>{{"_fr"}}));

  // English has no suffix of its own: "_en" stands for it.
  ASSERT_TRUE(TKUtil::changeCurrentLanguageWith(kVGLangugaeCodeEnglish));
  EXPECT_EQ(KWLocaleManager::sharedInstance()->getValueForKey("HELLO"), "Hello");
  // The first call saved French, so the last one is looked at.
  EXPECT_EQ(calls(kUtil, "saveUserLanguage").back(), std::vector<std::string>{"_en"});
}

TEST_F(TKUtilLanguageTest, FailedParseRestoresThePreviousLanguage) {
  // Two ways to fail: the delegate refuses the store, or the loader has no delegate to ask.
  struct Case {
    bool withParser;
  } cases[] = {{true}, {false}};
  for (const Case& c : cases) {
    parser_.parses = false;
    parser_.languages.clear();
    if (c.withParser) VGGameLoader::sharedInstance()->loadGameConfiguraion(&parser_);
    EXPECT_FALSE(TKUtil::changeCurrentLanguageWith(kVGLangugaeCodeGerman));
    EXPECT_EQ(VGGameLoader::sharedInstance()->getLangugeCodeNum(), kVGLangugaeCodeEnglish);
    if (c.withParser) {
      // Parsed in German, then again in English.
      EXPECT_EQ(parser_.languages, (std::vector<int>{kVGLangugaeCodeGerman, kVGLangugaeCodeEnglish}));
    }
    // A failed switch must leave no trace: no saved number, no call to the Java side and no texts
    // loaded.
    EXPECT_EQ(KWUserDefaults::sharedInstance()->getIntForKey("currentLangCode", -1), -1);
    EXPECT_TRUE(calls(kUtil, "saveUserLanguage").empty());
    // A key without a text comes back as itself, which shows that no language file was read.
    EXPECT_EQ(KWLocaleManager::sharedInstance()->getValueForKey("HELLO"), "HELLO");
    // The loader is shared by both rounds, and the second one must not find the parser of the
    // first.
    VGGameLoader::sharedInstance()->resetGameLoader();
  }
}

}  // namespace
