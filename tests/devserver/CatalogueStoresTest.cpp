// The server's catalogue read by the game's own catalogue classes: each store archive unpacks
// to a database that parses without error into the row classes of its categories, every item key
// one row names is a row of the catalogue, and every object of the starter farm is in it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/zip/KWZipUtil.h"
#include "Classes/Catalogue/FarmObjects/ObstacleOperation.h"
#include "devserver/StarterFarm.h"
#include "devserver/StoreCatalogue.h"
#include "Classes/Loader/TKGameLoader.h"
#include "Classes/Catalogue/FarmObjects/TKVGAnimalProduct.h"
#include "Classes/Catalogue/Goods/TKVGBarnProduct.h"
#include "Classes/Catalogue/Goods/TKVGCropProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGDecorationProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGExpansionItem.h"
#include "Classes/Backend/Models/TKVGFeaturedItemProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGFeedInfo.h"
#include "Classes/Constants/TKVGGameConstants.h"
#include "Classes/Catalogue/FarmObjects/TKVGHabitantProduct.h"
#include "Classes/Catalogue/Configuration/TKVGInAppItem.h"
#include "Classes/Catalogue/Goods/TKVGInputInfo.h"
#include "Classes/Catalogue/FarmObjects/TKVGMakerOperations.h"
#include "Classes/Catalogue/FarmObjects/TKVGMakerProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGObstacleItem.h"
#include "Classes/Catalogue/Goods/TKVGObstacleProduct.h"
#include "Classes/Backend/Models/TKVGOperationInformation.h"
#include "Classes/Catalogue/FarmObjects/TKVGOutputInfo.h"
#include "Classes/Catalogue/Goods/TKVGOutputProducts.h"
#include "Classes/Backend/Models/TKVGRoadsideShopProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGStorageProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGTreeProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGUpgradeInfo.h"
#include "Classes/UI/TrainOrders/TKTrainOrderJsonManager.h"
#include "tests/support/UtilTestFixture.h"
#include "virtual_goods/catalogue/VGCategory.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGStore.h"
#include "virtual_goods/VGUtil.h"
#include "platform/os/os.h"

namespace {

// Each test starts from a catalogue freshly built from its source folder, packed into archives and
// unpacked where the game looks for its stores. The tests that look at rows call parseAll first,
// which fills the process-wide map behind VGObject::getObjectForKey. After that, rows and
// expectGood look objects up in that map by keys such as 3_2_1, made of store, category and item.
// The last two tests leave the map alone and check the catalogue builder itself: its version
// numbers and its refusal of bad input.
class ServerCatalogueStoresTest : public UtilTestFixture {
 protected:
  // The stores path and the object map outlive a single test, so both are emptied before anything
  // is unpacked or parsed. Otherwise a lookup could be answered by an object that an earlier test
  // had parsed.
  void SetUp() override {
    UtilTestFixture::SetUp();
    useFileHelper();
    VGUtil::sStorePath_.clear();
    VGObject::freeAccessMap();
    std::string error;
    ASSERT_TRUE(catalogue_.build(FARM_DEVSERVER_CATALOGUE_DIR, tempDir(), &error)) << error;
    // The unzip call takes a path, so the bytes held in memory are first written out as a file
    // named after the store id, such as 3.zip for store 3.
    for (const devserver::StoreArchive& store : catalogue_.stores()) {
      std::string archive = tempDir() + std::to_string(store.storeId) + ".zip";
      writeFile(archive, store.bytes);
      ASSERT_TRUE(KWZipUtil::unzipFileAtPath(archive, VGUtil::getStoresPath(), true)) << archive;
    }
  }
  // The shared map and path are emptied before the base fixture takes its own set-up down, so the
  // next test in the process inherits neither.
  void TearDown() override {
    VGObject::freeAccessMap();
    VGUtil::sStorePath_.clear();
    UtilTestFixture::TearDown();
  }

  // Parses every store as the start-up loader has the game do it.
  void parseAll() {
    // Must run before any lookup by key. When a store does not parse, the captured log is added to
    // the failure, since the call itself only returns false.
    for (const devserver::StoreArchive& store : catalogue_.stores())
      ASSERT_TRUE(TKGameLoader::sharedTKGameLoader()->startStorePopulateForStore(store.storeId))
          << "store " << store.storeId << ": " << os::testing::logText();
  }

  // Every row of the category, as the class the game made of it.
  template <class Row>
  std::vector<Row*> rows(int storeId, int categoryId) {
    // The key joins both numbers, so rows<TKVGMakerProduct>(1, 6) reads category 1_6. The pointers
    // returned belong to the catalogue's object map and must not be deleted.
    std::vector<Row*> found;
    // The cast gives null both for a key that is not in the map and for an object that is no
    // category, so one check covers both cases.
    auto* category = dynamic_cast<VGCategory*>(
        VGObject::getObjectForKey(std::to_string(storeId) + "_" + std::to_string(categoryId)));
    EXPECT_NE(category, nullptr) << storeId << "_" << categoryId;
    if (!category) return found;
    for (const auto& entry : *category->getItems()) {
      // A row of another class is reported and left out, so callers can use each returned pointer
      // without a null check.
      Row* row = dynamic_cast<Row*>(entry.second);
      EXPECT_NE(row, nullptr) << "row " << entry.first << " of " << storeId << "_" << categoryId;
      if (row) found.push_back(row);
    }
    // An empty category is a failure here because the callers' loops would otherwise run zero
    // times and pass without having checked anything.
    EXPECT_FALSE(found.empty()) << "no rows in " << storeId << "_" << categoryId;
    return found;
  }

  // The key names a good of store 3.
  static void expectGood(const std::string& key, const std::string& namedBy) {
    // The cast asks for the class shared by the rows of categories 1 to 4, so a key that leads to
    // some other kind of object fails just as a missing one does. The check is not fatal, so one
    // run reports more than one bad key.
    EXPECT_NE(dynamic_cast<TKVGStorageOperationProduct*>(VGObject::getObjectForKey(key)), nullptr)
        << namedBy << " names " << key;
  }

  // Rebuilt in SetUp for each test; its list of stores drives both the unpacking and the parsing.
  devserver::StoreCatalogue catalogue_;
};

// The lists returned by rows are dropped on purpose: the checks inside it, that the category
// exists, has rows and holds only the named class, are the test.
TEST_F(ServerCatalogueStoresTest, EveryCategoryParsesIntoItsRowClass) {
  parseAll();
  rows<TKVGDecorationProduct>(1, 1);
  rows<TKVGHabitantProduct>(1, 2);
  rows<TKVGFeaturedItemProduct>(1, 3);
  rows<TKVGAnimalProduct>(1, 4);
  rows<TKVGTreeProduct>(1, 5);
  rows<TKVGMakerProduct>(1, 6);
  rows<TKVGStorageProduct>(1, 7);
  rows<TKVGObstacleItem>(1, 8);
  rows<TKVGRoadsideShopProduct>(1, 9);
  rows<TKVGExpansionItem>(1, 10);
  rows<TKVGInAppItem>(2, 1);
  rows<TKVGInAppItem>(2, 2);
  rows<TKVGGameConstants>(2, 5);
  rows<TKVGBarnProduct>(3, 1);
  rows<TKVGCropProduct>(3, 2);
  rows<TKVGOutputProducts>(3, 3);
  rows<TKVGOutputProducts>(3, 4);
  rows<TKVGObstacleProduct>(3, 5);
  // The keys the game looks up by name.
  for (const char* key : {"2_5_1", "2_10_1", "3_5_1", "3_5_2", "1_3_4", "1_3_5"})
    EXPECT_NE(VGObject::getObjectForKey(key), nullptr) << key;
  // Being in the map is not enough for this object. It must also be of the constants class and
  // have its nested NPC section parsed.
  auto* constants = dynamic_cast<TKVGGameConstants*>(VGObject::getObjectForKey("2_5_1"));
  ASSERT_NE(constants, nullptr);
  EXPECT_NE(constants->getNPCConstants(), nullptr);
}

TEST_F(ServerCatalogueStoresTest, EveryKeyARowNamesIsInTheCatalogue) {
  parseAll();
  for (TKVGMakerProduct* maker : rows<TKVGMakerProduct>(1, 6)) {
    ASSERT_NE(maker->getOperations(), nullptr);
    for (KWObject* recipe : *maker->getOperations())
      expectGood(static_cast<TKVGMakerOperations*>(recipe)->getId(), maker->getKey());
    ASSERT_NE(maker->getSlotsInfo(), nullptr);
    // Only the slots a maker does not start with have an entry. With 9 slots in total and 2
    // available from the start, the list must hold 7.
    EXPECT_EQ(maker->getSlotsInfo()->count(), maker->getTotalSlots() - maker->getAvailableSlots()) << maker->getKey();
  }
  // The types of all animals are gathered first, so that each habitat below can be matched to an
  // animal that lives in it.
  std::set<int> animalTypes;
  for (TKVGAnimalProduct* animal : rows<TKVGAnimalProduct>(1, 4)) animalTypes.insert(animal->getAnimalType());
  for (TKVGHabitantProduct* habitat : rows<TKVGHabitantProduct>(1, 2)) {
    EXPECT_EQ(animalTypes.count(habitat->getAnimalType()), 1u) << habitat->getKey();
    for (KWObject* feed : *habitat->getFeedInfo()) {
      auto* info = static_cast<TKVGFeedInfo*>(feed);
      // Feed is stored as three separate numbers rather than as a key, so the key is put together
      // here: store 3, category 2, product 1 gives 3_2_1.
      expectGood(std::to_string(info->getStoreId()) + "_" + std::to_string(info->getCategoryId()) + "_" +
                     std::to_string(info->getProductId()),
                 habitat->getKey());
    }
    for (KWObject* output : *habitat->getOutput())
      expectGood(static_cast<TKVGOutputInfo*>(output)->getId(), habitat->getKey());
  }
  for (TKVGTreeProduct* tree : rows<TKVGTreeProduct>(1, 5)) {
    expectGood(tree->getOutputString(), tree->getKey());
    // A tree names two goods, what it yields and what its withered operation uses. The operation
    // is a nested object, so its presence is asserted before its key is read.
    ASSERT_NE(tree->getWitheredOperation(), nullptr);
    expectGood(tree->getWitheredOperation()->getKey(), tree->getKey());
  }
  for (TKVGObstacleItem* obstacle : rows<TKVGObstacleItem>(1, 8)) {
    ASSERT_NE(obstacle->getOperations(), nullptr);
    expectGood(obstacle->getOperations()->getKey(), obstacle->getKey());
  }
  for (TKVGStorageProduct* storage : rows<TKVGStorageProduct>(1, 7)) {
    ASSERT_NE(storage->getUpgradeInfo(), nullptr);
    // Upgrades are kept in a map under the level as text. The entry for level 2 must exist, and
    // the loop below then checks whatever levels there are.
    EXPECT_NE(storage->getUpgradeInfo()->getValueForKey("2"), nullptr) << storage->getKey();
    for (const auto& step : *storage->getUpgradeInfo()) {
      auto* upgrade = static_cast<TKVGUpgradeInfo*>(step.second);
      // Each upgrade step has to name three goods; a step with fewer fails on the key that leads
      // to nothing.
      for (const std::string& key : {upgrade->getItem1Key(), upgrade->getItem2Key(), upgrade->getItem3Key()})
        expectGood(key, storage->getKey());
    }
  }
  for (TKVGExpansionItem* expansion : rows<TKVGExpansionItem>(1, 10)) {
    ASSERT_NE(expansion->getUnlockInformation(), nullptr);
    for (KWObject* need : *expansion->getUnlockInformation())
      expectGood(static_cast<TKVGOperationInformation*>(need)->getKey(), expansion->getKey());
  }
  for (TKVGBarnProduct* good : rows<TKVGBarnProduct>(3, 1)) {
    // A barn good without inputs would skip the loop below unnoticed, so the count is checked
    // first.
    EXPECT_GT(good->getInput()->count(), 0) << good->getKey();
    for (KWObject* input : *good->getInput()) expectGood(static_cast<TKVGInputInfo*>(input)->getId(), good->getKey());
  }
  for (int category : {1, 2}) {
    for (TKVGInAppItem* pack : rows<TKVGInAppItem>(2, category)) {
      // In store 2 the category number doubles as the item type: rows of 2_1 must say 1 and rows
      // of 2_2 must say 2.
      EXPECT_EQ(pack->getPremiumItemType(), category) << pack->getKey();
      // A reward may be any object of the catalogue, not just a good of store 3, so this looks
      // only for presence and does not use expectGood.
      for (KWObject* item : *pack->getRewardedItems())
        EXPECT_NE(VGObject::getObjectForKey(static_cast<KWString*>(item)->getValue()), nullptr) << pack->getKey();
    }
  }
}

TEST_F(ServerCatalogueStoresTest, TrainGoodsFormThreeGroupsAndTheCoinTableNamesGoods) {
  parseAll();
  std::map<std::string, int> groups;
  for (int category = 1; category <= 4; ++category) {
    for (TKVGStorageOperationProduct* good : rows<TKVGStorageOperationProduct>(3, category)) {
      // An empty group means the good takes no part in train orders, so the car type and coin
      // checks do not apply to it.
      if (good->getTrainOrderGroup().empty()) continue;
      ++groups[good->getTrainOrderGroup()];
      EXPECT_GE(good->getTrainOrderCarType(), 1) << good->getKey();
      EXPECT_LE(good->getTrainOrderCarType(), 4) << good->getKey();
      EXPECT_GT(good->getOrderRewardCoins(), 0) << good->getKey();
    }
  }
  // The whole map is compared, so a fourth group fails as surely as a group with two or four
  // goods.
  EXPECT_EQ(groups, (std::map<std::string, int>{{"A", 3}, {"B", 3}, {"C", 3}}));
  auto* constants = dynamic_cast<TKVGGameConstants*>(VGObject::getObjectForKey("2_5_1"));
  ASSERT_NE(constants, nullptr);
  ASSERT_NE(constants->getTrainOrderConstants(), nullptr);
  // The fallback of 0 differs from the expected 2, so a missing entry fails too.
  EXPECT_EQ(constants->getTrainOrderConstants()->getIntValueForKey("train_unlockLevel", 0), 2);
  EXPECT_NE(VGObject::getObjectForKey("2_4_7"), nullptr);

  KWRef<TKTrainOrderJsonManager> table = KWMakeRef<TKTrainOrderJsonManager>();
  // The table is read from the server's resource folder, not from a store archive, so its item
  // keys are checked against the stores parsed above.
  table->populateCoinsInfoMap(KWFileUtil::getStringFromFile(std::string(FARM_DEVSERVER_RESOURCES_DIR) +
                                                            "/2/4/7/2/" + TKTrainOrderJsonManager::kFileName));
  ASSERT_NE(table->getCoinsInfoMap(), nullptr);
  int excluding = 0;
  for (const auto& level : *table->getCoinsInfoMap()) {
    KWMap* entry = asKWMap(level.second);
    ASSERT_NE(entry, nullptr) << level.first;
    // The fallbacks are chosen to fail: an entry with neither bound compares 0 with -1, and one
    // with only min_coins 40 compares 40 with -1.
    EXPECT_LE(entry->getIntValueForKey("min_coins", 0), entry->getIntValueForKey("max_coins", -1)) << level.first;
    // The list of excluded items is optional, so an entry without one is passed over and not
    // counted.
    KWArray* excluded = asKWArray(entry->getValueForKey("excluded_items"));
    if (!excluded) continue;
    ++excluding;
    for (int i = 0; i < excluded->count(); ++i) expectGood(excluded->getStringValueAtIndex(i, ""), "coinsInfo.json");
  }
  // The exact count proves that the loop over excluded items ran. If the list were renamed or no
  // longer read as an array, the count would be 0.
  EXPECT_EQ(excluding, 1);
}

TEST_F(ServerCatalogueStoresTest, StarterFarmIsBuiltFromCatalogueObjects) {
  parseAll();
  rapidjson::Document state;
  devserver::StarterFarm::build({"guest-1", "INV", 1, 1700000000}, &state);
  int placed = 0;
  for (const auto& section : state["grid_objs"].GetObject()) {
    // A section holds either one record or a list of them; both are brought into one list so the
    // check below is written once. The pointers lead into state, which must stay unchanged while
    // they are used.
    std::vector<const rapidjson::Value*> records;
    if (section.value.IsObject()) records.push_back(&section.value);
    if (section.value.IsArray())
      for (const rapidjson::Value& record : section.value.GetArray()) records.push_back(&record);
    for (const rapidjson::Value* record : records) {
      ++placed;
      const std::string key = (*record)["meta_id"].GetString();
      EXPECT_NE(VGObject::getObjectForKey(key), nullptr) << section.name.GetString() << " " << key;
    }
  }
  // Guards against a farm with next to nothing in it, for which the loop above would pass with
  // little or nothing checked.
  EXPECT_GT(placed, 5);
}

TEST_F(ServerCatalogueStoresTest, VersionFollowsTheStoreText) {
  // Equal text must give an equal version and one changed letter, x to y, a different one. Even an
  // empty text has a version above 0.
  EXPECT_EQ(devserver::StoreCatalogue::versionOf("CREATE TABLE a (x);"),
            devserver::StoreCatalogue::versionOf("CREATE TABLE a (x);"));
  EXPECT_NE(devserver::StoreCatalogue::versionOf("CREATE TABLE a (x);"),
            devserver::StoreCatalogue::versionOf("CREATE TABLE a (y);"));
  EXPECT_GT(devserver::StoreCatalogue::versionOf(""), 0);
}

TEST_F(ServerCatalogueStoresTest, BrokenStoreTextStopsTheBuildWithItsFileNamed) {
  std::string folder = tempDir() + "broken/";
  ASSERT_TRUE(KWFileUtil::createDirectoryStructure(folder));
  // The first statement is valid and the second names a table that does not exist, so the build
  // fails partway through a file and not at its start.
  writeFile(folder + "store4.sql", "CREATE TABLE stores (_id INTEGER); INSERT INTO nowhere VALUES (1);");
  devserver::StoreCatalogue broken;
  std::string error;
  EXPECT_FALSE(broken.build(folder, tempDir(), &error));
  EXPECT_NE(error.find("store4.sql"), std::string::npos) << error;
  // A failed build must leave no stores behind, not even those read before the error.
  EXPECT_TRUE(broken.stores().empty());
  devserver::StoreCatalogue empty;
  // A folder that was never created has to fail as well, instead of giving a catalogue without
  // stores.
  EXPECT_FALSE(empty.build(tempDir() + "none/", tempDir(), &error));
}

}  // namespace
