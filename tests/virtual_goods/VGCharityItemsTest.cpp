// The charity items of the build configuration, taken from the eleventh category of store 2.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/CatalogueBuilder.h"
#include "tests/support/StoreReadFixture.h"
#include "tests/support/GameConfigFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbManager.h"
#include "tests/support/ScriptedJavaFixture.h"
#include "tests/support/TempFolder.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGStore.h"
#include "platform/os/os.h"

using farmtest::CatalogueBuilder;

namespace {

// The tests write a store 2 file, read it into the catalogue maps and let a configuration fill its
// charity items from them. The category is chosen by its position, not its id, and its items are
// filed under "0", "1", "2" in id order. The catalogue maps are shared by all tests, so they are
// emptied after each one and between rounds of a loop.
class CharityItemsTest : public testsupport::ScriptedJavaFixture {
 protected:
  void TearDown() override {
    VGObject::freeAccessMap();
    ScriptedJavaFixture::TearDown();
  }

  // Store 2 with categories 1..count (the eleventh holds items 3, 1 and 2), read as the loader does.
  void readStore2(int count) {
    std::string path = folder_.path() + "2.sqlite";
    {
      // The block ends the builder before the store is read from the same path.
      CatalogueBuilder builder(path);
      builder.storesTable().store(2, "Config");
      builder.categoriesTable(2);
      for (int id = 1; id <= count; ++id) {
        // Ids are ten times the position, so the eleventh category has id 110 and the table
        // store2cat110prods. A lookup by id 11 would find nothing.
        builder.category(2, id * 10, ("c" + std::to_string(id)).c_str(), true);
        builder.productsTable(2, id * 10);
      }
      // The rows go in as 3, 1, 2, so the order checked later cannot be mere insertion order.
      if (count >= 11)
        builder.sql("INSERT INTO store2cat110prods (_id, _name, _visible_from_level) VALUES (3, 'c', 0), (1, 'a', 0), "
                    "(2, 'b', 0);");
    }
    const KWSqliteStatus status = farmtest::readStoreAs<VGStore>(path, 2);
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
  }

  testsupport::TempFolder folder_;
};

TEST_F(CharityItemsTest, NoneBeforeTheFirstFillAndEmptyWithoutStore2) {
  ConfigFromText config("{}");
  // Null means never filled; after a fill without store 2 the map exists and is empty.
  EXPECT_EQ(config.get()->getCharityItems(), nullptr);
  config.get()->populateCharityItems();
  ASSERT_NE(config.get()->getCharityItems(), nullptr);
  EXPECT_EQ(config.get()->getCharityItems()->count(), 0);
}

TEST_F(CharityItemsTest, TenCategoriesOrFewerGiveNoItems) {
  // Ten is the largest count that still has no eleventh category.
  for (int count : {3, 10}) {
    SCOPED_TRACE(count);
    readStore2(count);
    os::testing::captureLog(false);
    ConfigFromText config("{}");
    config.get()->populateCharityItems();
    ASSERT_NE(config.get()->getCharityItems(), nullptr);
    EXPECT_EQ(config.get()->getCharityItems()->count(), 0);
    // Too few categories is an error worth a line, not a read past the end.
    EXPECT_TRUE(os::testing::logContains("store 2 has " + std::to_string(count) + " categories"));
    os::testing::releaseLog();
    // The next round must not find this round's store 2 in the maps.
    VGObject::freeAccessMap();
  }
}

TEST_F(CharityItemsTest, TheEleventhCategoryGivesItsItemsInIdOrder) {
  readStore2(12);
  ConfigFromText config("{}");
  config.get()->populateCharityItems();
  KWMap* items = config.get()->getCharityItems();
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->count(), 3);
  // Pointers are compared: the map holds the catalogue's own objects, whose keys are built as
  // store_category_id.
  EXPECT_EQ(items->getValueForKey("0"), VGObject::getObjectForKey("2_110_1"));
  EXPECT_EQ(items->getValueForKey("1"), VGObject::getObjectForKey("2_110_2"));
  EXPECT_EQ(items->getValueForKey("2"), VGObject::getObjectForKey("2_110_3"));
  // A second fill replaces the first; the items outlive the emptied catalogue maps.
  config.get()->populateCharityItems();
  EXPECT_EQ(config.get()->getCharityItems()->count(), 3);
  VGObject::freeAccessMap();
  // Reading the key after the maps are emptied shows that the charity map keeps its items alive by
  // itself.
  EXPECT_EQ(static_cast<VGObject*>(config.get()->getCharityItems()->getValueForKey("0"))->getKey(), "2_110_1");
}

}  // namespace
