// Column lists of the farm-object rows in English and French, a French store read from its
// "_fr" columns, a French read of a file without them, and the trace lines of the product bases.
#include <gtest/gtest.h>

#include "FarmObjectStoreFixture.h"
#include "Classes/Catalogue/FarmObjects/TKVGAnimalProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGCategory.h"
#include "Classes/Catalogue/FarmObjects/TKVGDecorationProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGExpansionItem.h"
#include "Classes/Backend/Models/TKVGFeaturedItemProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGHabitantProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGMakerProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGObstacleItem.h"
#include "Classes/Backend/Models/TKVGRoadsideShopProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGStorageProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGTreeProduct.h"
#include "virtual_goods/catalogue/VGCategory.h"

using farmtest::Cells;
using farmtest::columnNames;
using farmtest::text;

namespace {

// Each class's list, its length (the position after its last column) and its last column.
struct ColumnCase {
  const char* rowClass;
  // A pointer to the static list function rather than a stored string, so each list is built when
  // the test calls it and follows the language in force at that moment.
  std::string (*columns)();
  // Counts inherited columns as well: TKVGGridProduct's 27 are the 16 of TKVGProduct plus 11 of
  // its own. Adding a column to a base therefore shifts the count of each class whose list chains
  // it.
  size_t count;
  const char* last;
};
const ColumnCase kColumnCases[] = {
    {"TKVGProduct", &TKVGProduct::getQueryCols, 16, "display_order_"},
    {"TKVGGridProduct", &TKVGGridProduct::getQueryCols, 27, "total_states"},
    {"TKVGDecorationProduct", &TKVGDecorationProduct::getQueryCols, 29, "is_fence"},
    {"TKVGHabitantProduct", &TKVGHabitantProduct::getQueryCols, 37, "content_size"},
    {"TKVGFeaturedItemProduct", &TKVGFeaturedItemProduct::getQueryCols, 27, "total_states"},
    {"TKVGAnimalProduct", &TKVGAnimalProduct::getQueryCols, 18, "animal_velocity"},
    {"TKVGTreeProduct", &TKVGTreeProduct::getQueryCols, 35, "tree_type"},
    {"TKVGMakerProduct", &TKVGMakerProduct::getQueryCols, 35, "max_count"},
    {"TKVGStorageProduct", &TKVGStorageProduct::getQueryCols, 29, "storage_upgrade_info"},
    {"TKVGRoadsideShopProduct", &TKVGRoadsideShopProduct::getQueryCols, 32, "free_ad_cost"},
    {"TKVGGridItem", &TKVGGridItem::getQueryCols, 10, "anchor_y"},
    {"TKVGObstacleItem", &TKVGObstacleItem::getQueryCols, 14, "poly_points"},
    {"TKVGExpansionItem", &TKVGExpansionItem::getQueryCols, 15, "xp"},
};

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class FarmObjectColumnsTest : public farmtest::FarmObjectStoreTest {};

// Splits every list into names and checks its length and last name, which together catch a base
// list left out or a column appended in the wrong place. No language is set here, so the test
// counts on English being in force when it starts.
TEST_F(FarmObjectColumnsTest, ListsChainTheirBases) {
  for (const ColumnCase& c : kColumnCases) {
    std::vector<std::string> names = columnNames(c.columns());
    EXPECT_EQ(names.size(), c.count) << c.rowClass;
    EXPECT_EQ(names.back(), c.last) << c.rowClass;
  }
  // The count functions are separate from the list strings and must agree with them. Positions
  // start at 0, so a count of 16 is also the position of the first column a subclass of
  // TKVGProduct adds.
  EXPECT_EQ(TKVGProduct::getQueryColCount(), 16);
  EXPECT_EQ(TKVGGridProduct::getQueryColCount(), 27);
  EXPECT_EQ(TKVGGridItem::getQueryColCount(), 10);
  // These two positions hold the description columns that the French test below looks up again, so
  // the pair of tests shows that the language changes a name but not its place.
  EXPECT_EQ(columnNames(TKVGProduct::getQueryCols())[11], "description_");
  EXPECT_EQ(columnNames(TKVGExpansionItem::getQueryCols())[13], "description");
}

// A localized column gets "_fr" appended to its full name. Since the product column already ends
// in an underscore, "description_" becomes "description__fr" with two, while the item column
// "description" becomes "description_fr" with one.
TEST_F(FarmObjectColumnsTest, FrenchNamesTheLocalizedColumns) {
  // The language belongs to the shared loader, not to a row class, so it has to be changed before
  // the lists are asked for.
  VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeFrench);
  EXPECT_EQ(columnNames(TKVGProduct::getQueryCols())[1], "_name_fr");
  EXPECT_EQ(columnNames(TKVGProduct::getQueryCols())[11], "description__fr");
  EXPECT_EQ(columnNames(TKVGExpansionItem::getQueryCols())[13], "description_fr");
  EXPECT_EQ(columnNames(TKVGCategory::getQueryCols())[1], "_name_fr");
}

// A decoration, an animal and an expansion; with French, their French texts beside the English.
class FrenchStoreTest : public farmtest::FarmObjectStoreTest {
 protected:
  // Writes store 1 with three categories of one row each and returns the path of the file. It
  // leaves the loader in English, so a test that wants a French read must switch the language
  // after this call, not before it.
  std::string writeStore(bool withFrench) {
    std::string path = m_folder + (withFrench ? "fr.sqlite" : "en.sqlite");
    // The languages decide which columns the row classes declare for themselves, and the suffixes
    // which localized columns the builder adds to its own tables. Both must name the same
    // languages, or the file would lack part of the columns a French read selects.
    const std::vector<kVGLangugaeCode> languages =
        withFrench ? std::vector<kVGLangugaeCode>{kVGLangugaeCodeEnglish, kVGLangugaeCodeFrench}
                   : std::vector<kVGLangugaeCode>{kVGLangugaeCodeEnglish};
    const std::vector<std::string> suffixes = withFrench ? std::vector<std::string>{"_fr"} : std::vector<std::string>{};
    farmtest::CatalogueBuilder b(path);
    b.storesTable(suffixes).store(1, "Farm");
    // Category 10 is the one flagged true, and it is also the one whose table is made by itemTable
    // below; 1 and 4 hold products.
    b.categoriesTable(1, suffixes).category(1, 1, "Decorations", false).category(1, 10, "Expansions", true);
    b.category(1, 4, "Animals", false);
    productTable<TKVGDecorationProduct>(b, 1, languages, suffixes);
    itemTable<TKVGExpansionItem>(b, 10, languages, suffixes);
    productTable<TKVGAnimalProduct>(b, 4, languages, suffixes);
    // Cells are matched by column name, so a row lists just the columns a test looks at. The
    // French cells are appended further down, when the file has columns for them.
    Cells decoration = {{"description_", text("Bench")}, {"is_fence", "1"}};
    Cells expansion = {{"description", text("Hills")}, {"xp", "40"}};
    Cells animal = {{"description_", text("Cow")}, {"animal_type", "2"}};
    if (withFrench) {
      b.sql("UPDATE stores SET _name_fr = 'Ferme';");
      // In SQL the bars join strings, so "Expansions" becomes "frExpansions". The update covers
      // every category row and so has to follow the inserts above.
      b.sql("UPDATE store1cats SET _name_fr = 'fr' || _name;");
      decoration.push_back({"_name_fr", text("Banc")});
      decoration.push_back({"description__fr", text("Un banc")});
      expansion.push_back({"_name_fr", text("Collines")});
      expansion.push_back({"description_fr", text("Des collines")});
      animal.push_back({"description__fr", text("Vache")});
    }
    row(b, 1, 1, decoration);
    row(b, 10, 1, expansion);
    row(b, 4, 1, animal);
    // Puts the loader into a known language whatever happened while the tables were declared.
    VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeEnglish);
    return path;
  }
};

// Reads one French text at each level: store, category, product and item. The French values all
// differ from the English ones, so a read that fell back to English would show.
TEST_F(FrenchStoreTest, FrenchStoreReadsTheFrenchColumns) {
  std::string path = writeStore(true);
  VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeFrench);
  KWSqliteStatus status = readStore(path);
  // Stops here when the read fails, because the lookups below dereference their results directly.
  ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;

  EXPECT_EQ(VGObject::getObjectForKey("1")->getName(), "Ferme");
  EXPECT_EQ(VGObject::getCategory(1, 10)->getName(), "frExpansions");
  // rowOf casts dynamically, so null means either that the row is absent or that it was built as
  // another class.
  auto* decoration = rowOf<TKVGDecorationProduct>(1, 1);
  ASSERT_NE(decoration, nullptr);
  EXPECT_EQ(decoration->getName(), "Banc");
  EXPECT_EQ(decoration->getDescription(), "Un banc");
  EXPECT_TRUE(decoration->getIsFence());  // the columns after the localized one keep their places
  auto* expansion = rowOf<TKVGExpansionItem>(10, 1);
  ASSERT_NE(expansion, nullptr);
  EXPECT_EQ(expansion->getName(), "Collines");
  EXPECT_EQ(expansion->getDescription(), "Des collines");
  // The xp column comes right after the localized description at position 13, so a shifted list
  // would show up here.
  EXPECT_EQ(expansion->getXp(), 40);
  EXPECT_EQ(rowOf<TKVGAnimalProduct>(4, 1)->getDescription(), "Vache");
}

// The same bilingual file read without switching the language: the extra French columns must not
// disturb the English ones.
TEST_F(FrenchStoreTest, EnglishReadOfTheSameFileKeepsEnglish) {
  std::string path = writeStore(true);
  KWSqliteStatus status = readStore(path);
  ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
  EXPECT_EQ(rowOf<TKVGDecorationProduct>(1, 1)->getDescription(), "Bench");
  EXPECT_EQ(rowOf<TKVGExpansionItem>(10, 1)->getDescription(), "Hills");
}

// The French select names columns this file does not have, so SQLite rejects the statement. The
// read reports an SQL error instead of falling back to English.
TEST_F(FrenchStoreTest, FrenchReadOfAFileWithoutFrenchColumnsFails) {
  std::string path = writeStore(false);
  VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeFrench);
  KWSqliteStatus status = readStore(path);
  EXPECT_EQ(status.code, kKWSqliteStatusSQLError);
  // The message has to name the missing column, which tells this failure apart from any other SQL
  // error.
  EXPECT_NE(status.message.find("_name_fr"), std::string::npos) << status.message;
  EXPECT_EQ(rowOf<TKVGDecorationProduct>(1, 1), nullptr);
}

// Bases are constructed first and destroyed last, so the four traces come out as a mirrored pair.
// The single release drops the only reference and runs the destructors.
TEST_F(FarmObjectColumnsTest, ProductBasesTraceTheirLifetime) {
  // Drops whatever was logged earlier, since the whole log text is compared below.
  os::testing::clearLog();
  TKVGGridProduct* product = new TKVGGridProduct();
  product->release();
#ifdef NDEBUG
  // Release builds leave the per-row traces out.
  EXPECT_EQ(os::testing::logText(), "");
#else
  // The comparison is exact, so spelling, spaces and line breaks must match the traces character
  // for character.
  EXPECT_EQ(os::testing::logText(),
            "\n LOG: TKVGProduct Constrcutor\n"
            "\n LOG: TKVGGridProduct Constructor\n"
            "\n LOG: TKVGGridProduct Destructor\n"
            "\n LOG: TKVGProduct Destructor\n");
#endif
}

}  // namespace
