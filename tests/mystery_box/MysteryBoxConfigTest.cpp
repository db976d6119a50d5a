// The mystery box configuration and the box record: validity and defaults, the reward draw by
// level, counts, prices and delays, the record's next states, its change map and its copy.
#include <gtest/gtest.h>

#include <string>

#include "MysteryBoxFixture.h"
#include <filesystem>
#include <fstream>

#include "Classes/Catalogue/Configuration/TKVGConfigurationStore.h"
#include "Classes/Catalogue/Configuration/TKVGMetaJson.h"
#include "Classes/Common/TKUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "tests/support/CatalogueBuilder.h"
#include "tests/support/StoreReadFixture.h"
#include "virtual_goods/VGUtil.h"
#include "virtual_goods/catalogue/VGItem.h"
#include "platform/engine/String.h"

namespace mysteryboxtests {
namespace {

using shortagetest::kBread;

TEST_F(MysteryBoxTest, AConfigurationLacksNoRangeAndNoRewardTable) {
  const std::string both = farmRanges(1, 2);
  const std::string rewards = R"(, "probabilities": {})";
  struct Case {
    const char* what;
    std::string json;
    bool valid;
  };
  // Validity asks for both farms, each with its open and its dismiss range, and for a reward table
  // that is a map. The complete case shows that an empty reward map is enough. The other cases
  // each break one of these conditions.
  const Case cases[] = {
      {"complete", R"({"own_farm": )" + both + R"(, "neighbour_farm": )" + both + rewards + "}", true},
      {"no neighbour farm", R"({"own_farm": )" + both + rewards + "}", false},
      {"neighbour farm without its dismiss range",
       R"({"own_farm": )" + both + R"(, "neighbour_farm": {"spawn_time_open": {}})" + rewards + "}", false},
      {"own farm without its open range",
       R"({"own_farm": {"spawn_time_close": {}}, "neighbour_farm": )" + both + rewards + "}", false},
      {"no reward table", R"({"own_farm": )" + both + R"(, "neighbour_farm": )" + both + "}", false},
      {"reward table not a map", R"({"own_farm": )" + both + R"(, "neighbour_farm": )" + both + R"(, "probabilities": 3})",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KWRef<TKMysteryBoxMeta> meta = KWMakeRef<TKMysteryBoxMeta>(mapOf(c.json).get());
    EXPECT_EQ(meta->isValidMeta(), c.valid);
    // The defaults are checked for the invalid configurations too, so the getters can be called
    // before validity is known.
    EXPECT_EQ(meta->getUnlockLevel(), 1) << "boxes start at level 1 by default";
    EXPECT_EQ(meta->getRestrictedPoints(), nullptr);
    EXPECT_FALSE(meta->isMysteryOfferEventON());
    EXPECT_EQ(meta->getMysteryOfferDiscount(), 0u);
  }
  EXPECT_FALSE(KWMakeRef<TKMysteryBoxMeta>(nullptr)->isValidMeta());
}

// Without the constants' map the configuration is the file of row 2_4_6; with the map, only the
// map's entry counts, and a loaded configuration is never replaced.
TEST_F(MysteryBoxTest, WithoutTheConstantsMapTheConfigurationRowsFileIsRead) {
  // The real file lookup is wanted here, so the file helper works on the disk and the writable
  // folder is the test's own.
  script().useDesktop(javaside::kCoreHelper);  // the file is looked for on the disk
  KWFileUtil::setExternalWriteablePath(app.folder());
  VGUtil::sResourcePath_.clear();
  const std::string store = app.folder() + "2.sqlite";
  {
    // The block ends the builder's life before the store is read from the same path.
    farmtest::CatalogueBuilder b(store);
    b.storesTable().store(2, "Configuration", "1,2,0,0");
    b.categoriesTable(2).category(2, 4, "Data files", true, "1,4,0,0");
    b.itemsTable(2, 4, "items", farmtest::ownColumnDeclarations<TKVGMetaJson, VGItem>({kVGLangugaeCodeEnglish}));
    // Row 6 of category 4 in store 2 is what forms the key 2_4_6.
    b.sql("INSERT INTO store2cat4items (_id, _name) VALUES (6, 'Mystery box')");
  }
  ASSERT_EQ(farmtest::readStoreAs<TKVGConfigurationStore>(store, 2).code, kKWSqliteStatusOK);
  const std::string folder = TKUtil::getResourceFolderPath(TKMysteryBoxManager::kConfigurationItemKey, 2);
  // rfind with position 0 tests for a prefix. It stops the test before it creates folders anywhere
  // outside its own.
  ASSERT_EQ(folder.rfind(app.folder(), 0), 0u) << folder;
  std::filesystem::create_directories(folder);
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // the manager looks for it.
  std::ofstream(folder + TKMysteryBoxManager::kConfigurationFile) << configuration();

  constants("{}");
  boxes()->loadMetaFromServerJson();
  EXPECT_EQ(boxes()->getMeta(), nullptr) << "the map is there without \"mysteryBox\": the file is not read";
  // Null takes the constants' map away altogether, unlike the empty map above, and only then does
  // the manager turn to the file.
  constants(nullptr);
  boxes()->loadMetaFromServerJson();
  ASSERT_NE(boxes()->getMeta(), nullptr) << folder;
  EXPECT_EQ(boxes()->getMeta()->getUnlockLevel(), 3);
  TKMysteryBoxMeta* loaded = boxes()->getMeta();
  // The map now offers a valid configuration with unlock level 9. The unchanged pointer shows that
  // the second load returned early and kept the one read from the file.
  constants(boxMap(configuration(kGemReward, R"(, "feature_unlock_level": 9)")).c_str());
  boxes()->loadMetaFromServerJson();
  EXPECT_EQ(boxes()->getMeta(), loaded) << "loaded once per manager";
  // Both settings are static and would reach later tests, so they are put back.
  VGUtil::sResourcePath_.clear();
  KWFileUtil::setExternalWriteablePath("");
}

TEST_F(MysteryBoxTest, RewardsOpenByTheirTruncatedLevelAndBadEntriesStayOut) {
  // Two entries have a level, one of them fractional: 5.9 is cut to 5, so that reward opens at
  // level 5 and not 6. The entry without a level is open from level 0. The last three must not
  // appear at any level.
  const std::string rewards = std::string(R"({"2_1_1": {"probability": 2, "unlock_level": 5.9},)") +
                              R"( "2_2_1": {"probability": 1.5}, ")" + kBread + R"(": {"probability": 4, "unlock_level": 2},)" +
                              R"( "3_9_9": {"probability": 7}, "3_1_2": {"probability": -3}, "3_1_3": 5})";
  KWRef<TKMysteryBoxMeta> meta = KWMakeRef<TKMysteryBoxMeta>(mapOf(configuration(rewards)).get());
  struct Case {
    int level;
    double sum;
    std::vector<std::string> keys;
  };
  // The sum covers only the open entries: 1.5 at level 0, 1.5 + 4 = 5.5 at level 4, and 2 more at
  // level 5 for 7.5.
  const Case cases[] = {
      {0, 1.5, {"2_2_1"}},
      {4, 5.5, {"2_2_1", kBread}},
      {5, 7.5, {"2_1_1", "2_2_1", kBread}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Starts at -1 so that a sum the call failed to write would be noticed.
    double sum = -1;
    // The caller owns the returned map, so it is adopted and released with the reference.
    KWRef<KWMap> open = KWRef<KWMap>::adopt(meta->getProbabilityMapWithSumR(c.level, sum));
    EXPECT_DOUBLE_EQ(sum, c.sum);
    std::vector<std::string> keys;
    for (const auto& entry : *open) keys.push_back(entry.first.str());
    EXPECT_EQ(keys, c.keys) << "no catalogue row for 3_9_9, a negative weight, a reward that is no map";
  }
  // With nothing open at level 8 the result is an empty map and a sum of 0, not null. A caller has
  // to check the sum before drawing.
  KWRef<TKMysteryBoxMeta> high = KWMakeRef<TKMysteryBoxMeta>(mapOf(configuration(
      R"({"2_1_1": {"probability": 2, "unlock_level": 9}})")).get());
  double sum = -1;
  KWRef<KWMap> none = KWRef<KWMap>::adopt(high->getProbabilityMapWithSumR(8, sum));
  EXPECT_EQ(none->count(), 0);
  EXPECT_EQ(sum, 0);
}

TEST_F(MysteryBoxTest, CountsFollowTheQuantityAndTheCoinFormula) {
  // Equal random ends fix the factor at 1.25, which makes the coin count exact. The second reward
  // has a plain number as its quantity.
  const std::string rewards = R"({"2_2_1": {"quantity": {"base_amount": 50, "random_min": 1.25, "random_max": 1.25}},)"
                              R"( "2_1_1": {"quantity": 4}})";
  KWRef<TKMysteryBoxMeta> meta = KWMakeRef<TKMysteryBoxMeta>(mapOf(configuration(rewards)).get());
  struct Case {
    const char* key;
    int level;
    int count;
  };
  // Coins are base times level times factor: 50 x 12 x 1.25 = 750, and level 0 gives 0. A plain
  // quantity of 4 ignores the level, and a key outside the table counts 0.
  const Case cases[] = {{"2_2_1", 12, 750}, {"2_2_1", 0, 0}, {"2_1_1", 12, 4}, {"3_1_1", 12, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(c.level));
    EXPECT_EQ(meta->getItemCountForKey(c.key, c.level), c.count);
  }
  // A drawn factor stays inside its range.
  KWRef<TKMysteryBoxMeta> drawn = KWMakeRef<TKMysteryBoxMeta>(mapOf(configuration(
      R"({"2_2_1": {"quantity": {"base_amount": 10, "random_min": 1, "random_max": 2}}})")).get());
  // The factor lies between 1 and 2, so 10 x 10 x factor falls between 100 and 200. The draw is
  // repeated because a single one could land inside by chance.
  for (int i = 0; i < 20; ++i) {
    const int count = drawn->getItemCountForKey("2_2_1", 10);
    EXPECT_GE(count, 100);
    EXPECT_LE(count, 200);
  }
}

TEST_F(MysteryBoxTest, EachEndingDrawsItsOwnDelay) {
  KWRef<TKMysteryBoxMeta> meta = KWMakeRef<TKMysteryBoxMeta>(mapOf(configuration()).get());
  // A first box shares the delay of a box opened on the own farm. The value 7 matches no ending
  // and gives 0.
  const std::pair<int, int> cases[] = {
      {kMysteryBoxInteractionOpenedOwnFarm, kOwnOpenDelay},
      {kMysteryBoxInteractionFirstBox, kOwnOpenDelay},
      {kMysteryBoxInteractionDismissedOwnFarm, kOwnDismissDelay},
      {kMysteryBoxInteractionOpenedNeighbourFarm, kNeighbourOpenDelay},
      {kMysteryBoxInteractionDismissedNeighbourFarm, kNeighbourDismissDelay},
      {7, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    EXPECT_EQ(meta->getSpawnDuration(static_cast<kMysteryBoxInteraction>(c.first)), c.second);
  }
  // The range's first end is above its second. The draw then yields the first end, 600, rather
  // than failing on an empty interval.
  const std::string reversed = R"({"probabilities": {}, "own_farm": {"spawn_time_open": )" + range(600, 300) +
                               R"(, "spawn_time_close": {}}, "neighbour_farm": )" + farmRanges(0, 0) + "}";
  KWRef<TKMysteryBoxMeta> backwards = KWMakeRef<TKMysteryBoxMeta>(mapOf(reversed).get());
  EXPECT_EQ(backwards->getSpawnDuration(kMysteryBoxInteractionOpenedOwnFarm), 600);
  EXPECT_EQ(backwards->getSpawnDuration(kMysteryBoxInteractionDismissedOwnFarm), 0) << "missing ends are 0";
}

TEST_F(MysteryBoxTest, ThePriceIsTheRewardsCostDiscountedWhileTheOfferIsLive) {
  // One normal cost and one negative. 3_1_1 is left out on purpose, to show the price of a reward
  // without an entry.
  const std::string rewards = R"({"2_1_1": {"unlock_cost": 8}, "2_2_1": {"unlock_cost": -4}})";
  const std::string json = configuration(rewards);
  useConfiguration(json);
  EXPECT_EQ(boxes()->getUnlockPriceForMysteryBox("2_1_1"), 8);
  EXPECT_EQ(boxes()->getUnlockPriceForMysteryBox("3_1_1"), 0);
  EXPECT_EQ(boxes()->getUnlockPriceForMysteryBox("2_2_1"), 0) << "a negative cost reads as free";
  // The offer starts with the same reward table, so a changed price comes from the discount alone:
  // 8 falls to 6. The lower bound of 1 also lifts a price of 0, so a reward that was free costs 1
  // while the offer runs.
  startOffer(json);
  EXPECT_EQ(boxes()->getUnlockPriceForMysteryBox("2_1_1"), 6);
  EXPECT_EQ(boxes()->getUnlockPriceForMysteryBox("3_1_1"), 1) << "the discounted price is never below 1";
}

TEST_F(MysteryBoxTest, OpensInARowCountUntilAnyOtherEnding) {
  KWRef<TKMysteryBoxModel> box = KWMakeRef<TKMysteryBoxModel>();
  EXPECT_EQ(box->getBoxType(), kMysteryBoxTypeUnlocked);
  // (-99, -99) is the cell that stands for "not on the map".
  EXPECT_EQ(box->getLocation(), makeGridPoint(-99, -99));
  // Each pair is an ending and the open count expected after it. Opening adds one on either farm,
  // so the count runs 1, 2 across them, while a dismissal or the first box sets it to 0.
  const std::pair<kMysteryBoxInteraction, int> steps[] = {
      {kMysteryBoxInteractionFirstBox, 0},         {kMysteryBoxInteractionOpenedOwnFarm, 1},
      {kMysteryBoxInteractionOpenedNeighbourFarm, 2}, {kMysteryBoxInteractionDismissedOwnFarm, 0},
      {kMysteryBoxInteractionOpenedOwnFarm, 1},    {kMysteryBoxInteractionDismissedNeighbourFarm, 0},
  };
  for (const auto& step : steps) {
    // Places the box before every step, so that the checks below prove updateValues takes it off
    // the map again.
    box->updateBoxLocation(makeGridPoint(35, 20), kMysteryBoxPlacementOwnFarm);
    box->updateValues("2_1_1", 5, kMysteryBoxTypeLocked, 1234, step.first);
    SCOPED_TRACE(step.first);
    EXPECT_EQ(box->getOpenCount(), step.second);
    EXPECT_EQ(box->getBoxPlacement(), kMysteryBoxPlacementNone);
    EXPECT_EQ(box->getLocation(), makeGridPoint(-99, -99));
  }
  // The change set holds the latest record, a pending box without its cell.
  KWMap* record = recorded();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->getStringValueForKey("cid", ""), "1");
  EXPECT_EQ(record->getIntValueForKey("type", -1), kMysteryBoxTypeLocked);
  EXPECT_EQ(record->getLongValueForKey("time_to_spawn", 0), 1234);
  // The cell is left out of the record rather than written as -99, so a reader must not expect
  // pos_x and pos_y on a pending box.
  EXPECT_EQ(record->getValueForKey("pos_x"), nullptr);
  EXPECT_EQ(record->getValueForKey("pos_y"), nullptr);
  // Placing the box updates the pending record by itself, with no further call, and now the cell
  // is included.
  box->updateBoxLocation(makeGridPoint(35, 20), kMysteryBoxPlacementNeighbourFarm);
  EXPECT_EQ(recorded()->getIntValueForKey("pos_x", -1), 35);
  EXPECT_EQ(recorded()->getIntValueForKey("pos_y", -1), 20);
  EXPECT_EQ(recorded()->getIntValueForKey("box_placed_on", -1), kMysteryBoxPlacementNeighbourFarm);
}

TEST_F(MysteryBoxTest, TheSectionReadsBackAndACopyStandsAlone) {
  // A placed box as it comes from storage. "type" is missing on purpose, to show the default.
  KWRef<TKMysteryBoxModel> read = KWMakeRef<TKMysteryBoxModel>(mapOf(
      R"({"meta_id": "3_1_1", "item_count": 4, "open_count": 2, "time_to_spawn": 99, "box_placed_on": 1,)"
      R"( "pos_x": 34, "pos_y": 9})").get());
  EXPECT_EQ(read->getBoxType(), kMysteryBoxTypeLocked) << "no \"type\": locked";
  EXPECT_EQ(read->getItemKey(), "3_1_1");
  EXPECT_EQ(read->getItemCount(), 4);
  EXPECT_EQ(read->getOpenCount(), 2);
  EXPECT_EQ(read->getSpawnTimeStamp(), 99);
  EXPECT_EQ(read->getLocation(), makeGridPoint(34, 9));
  EXPECT_EQ(read->getObjectType(), kObjectTypeMysteryBox);
  EXPECT_EQ(read->getSize().width, 1);
  EXPECT_EQ(read->getSize().height, 1);
  EXPECT_EQ(std::string(read->getImagesPath(kObjectOrientation2)->str()), "mock_resource_icon.png");

  // The copy starts with a retain count of its own and does not take over the count of the
  // original. Adopting it uses up that one reference.
  KWRef<TKMysteryBoxModel> copy = KWRef<TKMysteryBoxModel>::adopt(new TKMysteryBoxModel(*read));
  EXPECT_EQ(copy->getRetainCount(), 1);
  // Changes the key, the cell and the open count of the original. The copy keeps its old values,
  // while the original's count goes from 2 to 3.
  read->updateValues("2_1_1", 1, kMysteryBoxTypeUnlocked, 5, kMysteryBoxInteractionOpenedOwnFarm);
  EXPECT_EQ(copy->getItemKey(), "3_1_1");
  EXPECT_EQ(copy->getLocation(), makeGridPoint(34, 9));
  EXPECT_EQ(copy->getOpenCount(), 2);
  EXPECT_EQ(read->getOpenCount(), 3);

  // A box that is not placed has no cell, whatever a merged record kept.
  KWRef<TKMysteryBoxModel> pending = KWMakeRef<TKMysteryBoxModel>(mapOf(
      R"({"meta_id": "3_1_1", "item_count": 4, "type": 1, "box_placed_on": 0, "pos_x": 34, "pos_y": 9})").get());
  // Placement 0 wins over the stored 34 and 9, which are ignored on reading.
  EXPECT_EQ(pending->getLocation(), makeGridPoint(-99, -99));
  EXPECT_EQ(pending->getBoxType(), kMysteryBoxTypeUnlocked);
}

TEST_F(MysteryBoxTest, AStoredBoxWithoutKeyOrCountIsDropped) {
  struct Case {
    const char* section;
    bool kept;
  };
  // A box needs a key that is not empty and a count above 0. A missing key is treated like an
  // empty one.
  const Case cases[] = {
      {R"({"meta_id": "2_1_1", "item_count": 5})", true},
      {R"({"meta_id": "", "item_count": 5})", false},
      {R"({"item_count": 5})", false},
      {R"({"meta_id": "2_1_1", "item_count": 0})", false},
      {R"({"meta_id": "2_1_1", "item_count": -2})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    // A new manager for each section, so that a box kept in one pass cannot be mistaken for the
    // result of the next.
    TKMysteryBoxManager* fresh = new TKMysteryBoxManager();
    // Loading returns true for dropped boxes as well, so only getModel() tells whether a box was
    // kept.
    EXPECT_TRUE(fresh->loadModelFromServer(mapOf(c.section).get()));
    EXPECT_EQ(fresh->getModel() != nullptr, c.kept);
    // Gives back the reference from new, which no KWRef holds here.
    fresh->release();
  }
}

}  // namespace
}  // namespace mysteryboxtests
