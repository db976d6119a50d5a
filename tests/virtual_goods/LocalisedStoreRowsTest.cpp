// Stores 2 and 3 carrying English and French columns, read in French: every localised column of
// the row classes comes from its "_fr" column.
#include <gtest/gtest.h>

#include "StoreRowsFixture.h"
#include "Classes/Catalogue/Configuration/TKVGConfigurationStore.h"
#include "Classes/Catalogue/Configuration/TKVGGiftCatalogItem.h"
#include "Classes/Catalogue/Configuration/TKVGInAppItem.h"
#include "Classes/Backend/Models/TKVGNpcVisitor.h"
#include "Classes/Catalogue/Goods/TKVGOperationsStore.h"
#include "Classes/Backend/Models/TKVGQuestItem.h"
#include "Classes/Catalogue/Goods/TKVGStorageOperationProduct.h"
#include "Classes/Catalogue/Goods/TKVGBarnProduct.h"
#include "virtual_goods/catalogue/VGItem.h"
#include "virtual_goods/catalogue/VGProduct.h"

using farmtest::ownColumnDeclarations;
using farmtest::sqlText;

namespace {

// Both tests write store files with the catalogue builder, switch the shared loader to French,
// read the files with readStoreAs and look rows up by store, category and row id. English and
// French cells of a column hold different texts, so a getter fed from the English column fails its
// check. The language has to be set before the read, because it decides which column names the
// selects ask for.
const std::vector<kVGLangugaeCode> kBoth = {kVGLangugaeCodeEnglish, kVGLangugaeCodeFrench};
const std::vector<std::string> kFrench = {"_fr"};

class LocalisedStoreRowsTest : public farmtest::StoreRowsTest {
 protected:
  // The columns a row class adds to VGItem are declared once for each language in kBoth, while
  // kFrench gives the suffixes for the columns shared by all items.
  template <class T>
  void itemTable(farmtest::CatalogueBuilder& b, int categoryId) {
    b.itemsTable(2, categoryId, "items", ownColumnDeclarations<T, VGItem>(kBoth), kFrench);
  }
  // Row 1 with its English and French texts.
  static void row(farmtest::CatalogueBuilder& b, const std::string& table, const farmtest::RowCells& cells) {
    farmtest::RowCells all = {{"_name_fr", sqlText("ligne")}};
    // The caller's cells follow the French name, so every row written here carries "ligne"
    // whatever else it holds.
    all.insert(all.end(), cells.begin(), cells.end());
    insertRow(b, table, 1, all);
  }

  std::string writeConfigurationStore() {
    std::string path = m_folder + "2.sqlite";
    farmtest::CatalogueBuilder b(path);
    b.storesTable(kFrench).store(2, "Configuration");
    b.categoriesTable(2, kFrench);
    // Each id pairs with one row class below: 1 with TKVGInAppItem, 3 with TKVGQuestItem, 8 with
    // TKVGNpcVisitor, 9 with TKVGGiftCatalogItem. The id is also part of the table name, as in
    // "store2cat8items".
    for (int id : {1, 3, 8, 9}) b.category(2, id, "cat", false);
    itemTable<TKVGInAppItem>(b, 1);
    row(b, "store2cat1items", {{"description", sqlText("Gems")}, {"description_fr", sqlText("Gemmes")}});
    itemTable<TKVGQuestItem>(b, 3);
    row(b, "store2cat3items",
        {{"description", sqlText("Harvest _")}, {"description_fr", sqlText("Recolter _")},
         {"hint_description", sqlText("Hint")}, {"hint_description_fr", sqlText("Astuce")},
         {"count", sqlText("1,3")}});
    itemTable<TKVGNpcVisitor>(b, 8);
    row(b, "store2cat8items", {{"dialog_text", sqlText("Hello")}, {"dialog_text_fr", sqlText("Bonjour")}});
    itemTable<TKVGGiftCatalogItem>(b, 9);
    row(b, "store2cat9items", {{"description", sqlText("Gift")}, {"description_fr", sqlText("Cadeau")}});
    return path;
  }

  std::string writeGoodsStore() {
    std::string path = m_folder + "3.sqlite";
    farmtest::CatalogueBuilder b(path);
    b.storesTable(kFrench).store(3, "Goods");
    b.categoriesTable(3, kFrench);
    b.category(3, 1, "cat", false);
    b.productsTable(3, 1, ownColumnDeclarations<TKVGBarnProduct, VGProduct>(kBoth), kFrench);
    // The column name itself ends in an underscore, so its French form has two: "description_"
    // plus "_fr" is "description__fr".
    row(b, "store3cat1prods", {{"description_", sqlText("Bread")}, {"description__fr", sqlText("Pain")}});
    return path;
  }
};

TEST_F(LocalisedStoreRowsTest, FrenchStoresReadTheFrenchColumns) {
  std::string configuration = writeConfigurationStore();
  std::string goods = writeGoodsStore();
  // Both files are read after this one switch; the reads below take no language argument.
  VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeFrench);
  KWSqliteStatus status = farmtest::readStoreAs<TKVGConfigurationStore>(configuration, 2);
  ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
  status = farmtest::readStoreAs<TKVGOperationsStore>(goods, 3);
  ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;

  // rowOf gives null for a row that is absent and for one of another class, so each null check
  // also proves that the category made the expected row class.
  auto* pack = rowOf<TKVGInAppItem>(2, 1, 1);
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->getName(), "ligne");
  EXPECT_EQ(pack->getDescription(), "Gemmes");
  auto* quest = rowOf<TKVGQuestItem>(2, 3, 1);
  ASSERT_NE(quest, nullptr);
  // The argument picks from the count list "1,3" starting at zero: 1 picks 3, which takes the
  // place of the underscore in "Recolter _".
  EXPECT_EQ(quest->getDescription(1), "Recolter 3");
  EXPECT_EQ(quest->getHintDescription(1), "Astuce");
  auto* visitor = rowOf<TKVGNpcVisitor>(2, 8, 1);
  ASSERT_NE(visitor, nullptr);
  EXPECT_EQ(visitor->getDialogText(), "Bonjour");
  auto* gift = rowOf<TKVGGiftCatalogItem>(2, 9, 1);
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(gift->getGiftDesc(), "Cadeau");
  auto* bread = rowOf<TKVGStorageOperationProduct>(3, 1, 1);
  ASSERT_NE(bread, nullptr);
  EXPECT_EQ(bread->getDescription(), "Pain");
}

TEST_F(LocalisedStoreRowsTest, AFileWithoutTheLanguageFailsItsSelects) {
  std::string path = m_folder + "2.sqlite";
  {
    // The builder lives in its own block, so it is gone before the file is read, just as it is
    // when the write helpers above return.
    farmtest::CatalogueBuilder b(path);
    b.storesTable(kFrench).store(2, "Configuration");
    b.categoriesTable(2, kFrench);
    b.category(2, 8, "cat", false);
    // Only the visitor's own columns lack French; the shared item columns, the store and the
    // category tables have it. The failure can then come from "dialog_text_fr" alone.
    b.itemsTable(2, 8, "items", ownColumnDeclarations<TKVGNpcVisitor, VGItem>({kVGLangugaeCodeEnglish}), kFrench);
    row(b, "store2cat8items", {{"dialog_text", sqlText("Hello")}});
  }
  VGGameLoader::sharedInstance()->changeLanguage(kVGLangugaeCodeFrench);
  KWSqliteStatus status = farmtest::readStoreAs<TKVGConfigurationStore>(path, 2);
  EXPECT_EQ(status.code, kKWSqliteStatusSQLError);
  EXPECT_NE(status.message.find("dialog_text_fr"), std::string::npos) << status.message;
  // The row has a usable English text, yet nothing falls back to it: the select fails as a whole
  // and no item is made.
  EXPECT_EQ(VGObject::getItem(2, 8, 1), nullptr);
  EXPECT_NE(VGObject::getCategory(2, 8), nullptr);  // the rows read before the failure stay
}

}  // namespace
