// The level-up popup and its rows: the merged list of the levels gained, three slots a row, the
// table's touch priority, the information box of a held icon, the empty list, the partner
// reports, confetti, the wall post on closing and the follow-up work of the new level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Backend/Models/TKVGFeaturedItemProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGStore.h"
#include "Classes/Constants/TKVGGameConstants.h"
#include "Classes/Levels/TKLevelUpCellInfo.h"
#include "Classes/Social/TKFacebookManager.h"
#include "Classes/UI/InformationBox/TKInformationBox.h"
#include "Classes/UI/Orders/TKOrderTruck.h"
#include "Classes/UI/SettingLayer/TKSettingLayer.h"
#include "Classes/UI/TKLevelUpPopUp/TKLevelUpCell.h"
#include "Classes/UI/TKLevelUpPopUp/TKLevelUpPopUp.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableView.h"
#include "platform/engine/TextureCache.h"
#include "tests/orders/OrdersFixture.h"
#include "tests/support/GameConfigFixture.h"

namespace leveltest {
namespace {

// Level 2 pays 40 coins and 2 gems and unlocks 3_1_1 (+2) and the new 3_1_2 (5); level 3 pays 20
// coins and 1 gem, adds 3_1_1 (+3) and 3_1_2 (+1), and unlocks the new 3_1_4. The board holds
// 1, 2, 3 orders at levels 1, 2, 3.
const char* kLevels = R"({
  "1": {"xps": 10, "coins": 500, "bucks": 2, "orders": 1, "siloItems": {"3_1_1": 1}},
  "2": {"xps": 20, "coins": 40, "bucks": 2, "orders": 2, "siloItems": {"3_1_1": 3, "3_1_2": 5}},
  "3": {"xps": 30, "coins": 20, "bucks": 1, "orders": 3, "siloItems": {"3_1_1": 6, "3_1_2": 6, "3_1_4": 1}},
  "4": {"xps": 40, "orders": 3, "siloItems": {"3_1_1": 6, "3_1_2": 6, "3_1_4": 1}},
  "5": {"xps": 50, "orders": 3, "siloItems": {"3_1_1": 6, "3_1_2": 6, "3_1_4": 1}}
})";
// The truck drives in at the level it shows from; the train unlocks at 4.
constexpr int kTruckLevel = 3;
constexpr int kTrainLevel = 4;

// A table whose level 2 unlocks the first `items` goods (one each) and pays coins and gems.
std::string levelsUnlocking(int items) {
  // The array bounds the parameter: items may be 0 to 5. For 2 the loop builds "3_1_1": 1,
  // "3_1_2": 1, with the comma put before each pair but the first.
  const char* goods[] = {"3_1_1", "3_1_2", "3_1_4", "3_1_5", "3_1_6"};
  std::string unlocks;
  for (int i = 0; i < items; ++i) unlocks += std::string(i ? ", " : "") + "\"" + goods[i] + "\": 1";
  return R"({"1": {"xps": 10, "orders": 1}, "2": {"xps": 20, "coins": 40, "bucks": 2, "orders": 2, "siloItems": {)" +
         unlocks + R"(}}, "3": {"xps": 30, "orders": 2}})";
}

// Adds to the orders fixture what closing the popup can set off: a truck that shows from level 3,
// a train that unlocks at level 4, a level table and a record of the sound effects played.
class LevelUpPopUpTest : public orderstest::OrdersTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, because the helpers below write into the app folder and use the
    // player that it prepares.
    OrdersTest::SetUp();
    readTruck();
    useLevels(kLevels);
    writeSimpleTables();
    hearEffects();
  }
  void TearDown() override {
    // The truck and Facebook singletons are dropped while the rest of the fixture still stands;
    // left alive, they would carry their state, such as a delegate or a connected flag, into the
    // next test.
    TKOrderTruck::purgeSharedInstance();
    TKFacebookManager::purgeSharedInstance();
    OrdersTest::TearDown();
  }
  // The game constants' train group, read with the configuration store.
  void addConfigurationRows(farmtest::CatalogueBuilder& b) override {
    // The base's rows are kept and category 5 is added beside them. The train level sits in a JSON
    // text inside the SQL value, hence the single quotes around it.
    OrdersTest::addConfigurationRows(b);
    b.category(2, 5, "Constants", true, "1,4,0,0");
    b.itemsTable(2, 5, "items", farmtest::ownColumnDeclarations<TKVGGameConstants, VGItem>({kVGLangugaeCodeEnglish}));
    b.sql("INSERT INTO store2cat5items (_id, _name, train_order_constants) VALUES (1, 'constants', "
          "'{\"train_unlockLevel\": " + std::to_string(kTrainLevel) + "}')");
  }

  // The level table, read for every level as the level controller does while levels are gained.
  void useLevels(const std::string& table) {
    // The file and the manager get the same text, so a reload on a miss cannot bring in rows of
    // another table.
    writeTable(table);
    // Kept rows are never replaced by a later read, so a test that changes tables in a loop needs
    // a new manager for each table.
    TKLevelManager::purgeSharedInstance();
    TKLevelManager* levels = TKLevelManager::sharedTKLevelManager();
    // One read keeps just the rows around its level. Reading around 1 to 6 covers the five rows
    // and their unlock rows, so a popup that spans several levels, such as 1 to 5, finds them all.
    for (int level = 1; level <= 6; ++level) levels->populateLevelUpInfo(table, level);
  }
  // The popup of the player who has just reached newLevel, shown by the popup manager.
  TKLevelUpPopUp* open(int newLevel, int oldLevel) {
    // The player's level is raised before the popup is made, as in play: getInstance is then
    // called for a player who already stands at newLevel.
    user->setLevel(newLevel);
    TKLevelUpPopUp* popUp = TKLevelUpPopUp::getInstance(newLevel, oldLevel);
    EXPECT_NE(popUp, nullptr);
    // A null popup is reported above but not shown; the caller still gets the null and has to
    // check it before use.
    if (popUp) manager->addAndShowPopUp(popUp);
    return popUp;
  }
  // "key=count" of each entry, "N" marking a new one.
  static std::string entries(TKLevelUpPopUp* popUp) {
    std::string out;
    // The loop ends at the first null, so it relies on getEntry answering null for the index just
    // past the last entry.
    for (int i = 0; TKLevelUpCellInfo* entry = popUp->getEntry(i); ++i)
      out += (out.empty() ? "" : " ") + entry->getMetaId() + "=" + std::to_string(entry->getCount()) +
             (entry->isNew() ? "N" : "");
    return out;
  }
  // "1" for each slot of the row whose frame shows, "0" for an empty one.
  static std::string slotsShown(TKLevelUpCell* cell) {
    std::string out;
    // Slots are numbered from 1, unlike rows and entries, which start at 0.
    for (int slot = 1; slot <= TKLevelUpCell::kSlotCount; ++slot)
      out += cell->getSlot(slot)->backgroundImage->isVisible() ? "1" : "0";
    return out;
  }
  static TKLevelUpCell* row(TKLevelUpPopUp* popUp, unsigned index) {
    // The result is null when the table has no cell at the index, so callers assert it before
    // reading slots.
    return dynamic_cast<TKLevelUpCell*>(popUp->getTableView()->cellAtIndex(index));
  }
  std::vector<std::string> callArgs(const char* method) {
    std::vector<std::string> out;
    // Takes the first argument of each recorded call; at() throws if a call was made without
    // arguments, instead of reading past the end.
    for (const javaside::JavaCall& call : script().calls(method)) out.push_back(call.args.at(0).asString());
    return out;
  }
  // The tutorial events ("TUTORIAL") logged with the id.
  int tutorialEvents(const std::string& id) {
    // Time runs on a little before counting, so that events sent shortly after the action are
    // included. The count covers the calls recorded so far, so a test with several cases has to
    // compare it with an earlier count.
    app.advanceSeconds(0.2);
    int n = 0;
    for (const javaside::JavaCall& call : script().calls("reportEventWithParams"))
      n += call.args.at(0).asString() == "TUTORIAL" && call.args.at(1).asString().find(id) != std::string::npos;
    return n;
  }
  std::vector<engine::ParticleSystem*> bursts(TKLevelUpPopUp* popUp) const {
    std::vector<engine::ParticleSystem*> out;
    // Looks at the popup's direct children; a burst nested deeper would not be counted.
    for (engine::Ref* child : *popUp->getChildren())
      if (auto* burst = dynamic_cast<engine::ParticleSystem*>(child)) out.push_back(burst);
    return out;
  }

 private:
  // The truck (featured item 1_3_2) shows from kTruckLevel.
  void readTruck() {
    const std::string path = app.folder() + "truck.sqlite";
    {
      // The inner block ends the builder's life before the file is read back below.
      farmtest::CatalogueBuilder b(path);
      b.storesTable().store(1, "Farm", "1,3,0,0");
      b.categoriesTable(1).category(1, 3, "Featured", false, "1,5,1,0");
      b.productsTable(1, 3,
                      farmtest::ownColumnDeclarations<TKVGFeaturedItemProduct, VGProduct>({kVGLangugaeCodeEnglish}));
      // Store 1, category 3 and _id 2 together make the key 1_3_2 that is looked up below.
      b.sql("INSERT INTO store1cat3prods (_id, _name, type_, _visible_from_level) VALUES (2, 'Truck', 11, " +
            std::to_string(kTruckLevel) + ")");
    }
    // A failed ASSERT leaves just this helper and SetUp goes on, but gtest then skips the test
    // body, so no test runs without its truck.
    ASSERT_EQ(farmtest::readStoreAs<TKVGStore>(path, 1).code, kKWSqliteStatusOK);
    auto* truck = dynamic_cast<VGProduct*>(VGObject::getObjectForKey("1_3_2"));
    ASSERT_NE(truck, nullptr);
    ASSERT_EQ(truck->getVisibleFromLevel(), kTruckLevel);
  }
};

TEST_F(LevelUpPopUpTest, TwoLevelsGainedMergeAnItemsCountsAndSumTheCoinsAndGems) {
  TKLevelUpPopUp* popUp = open(3, 1);
  ASSERT_NE(popUp, nullptr);
  // 3_1_2 keeps the new flag of its first entry; the rewards come last, coins first.
  EXPECT_EQ(entries(popUp), "3_1_1=5 3_1_2=6N 3_1_4=1N 2_2_1=60 2_1_1=3");
  TKLevelUpCellInfo* coins = popUp->getEntry(3);
  EXPECT_EQ(coins->getDesc(), TKUtil::localisedText("COINS_TEXT"));
  EXPECT_EQ(coins->getImgPath(), "large_coin_icon.png");
  EXPECT_EQ(popUp->getEntry(4)->getImgPath(), "large_gem_icon.png");
  EXPECT_EQ(std::string(popUp->titleLabel->getString()), TKUtil::localisedText("LEVEL_UP_UI_TITLE"));
  EXPECT_EQ(std::string(popUp->newLevelLabel->getString()), TKUtil::localisedText("LEVEL_UP_UI_MESSAGE") + " 3");
}

TEST_F(LevelUpPopUpTest, EntriesFillThreeSlotsARowAndMoreThanSixMakeTheTableScroll) {
  // With the two reward entries the cases hold 4, 5, 6 and 7 entries. Rows are rounded up, so 7
  // entries need 3 rows with one slot filled in the last; that is also the first case with more
  // than the six entries of two rows, and the touch priority changes with it.
  struct Case {
    int items;  // plus the coins and gems entries
    unsigned rows;
    const char* lastRow;
    int priority;
  } cases[] = {{2, 2, "100", TKLevelUpPopUp::kStillTablePriority},
               {3, 2, "110", TKLevelUpPopUp::kStillTablePriority},
               {4, 2, "111", TKLevelUpPopUp::kStillTablePriority},
               {5, 3, "100", TKLevelUpPopUp::kScrollingTablePriority}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items + 2);
    // Must come before open, because the popup takes its entries from the manager that this call
    // rebuilds.
    useLevels(levelsUnlocking(c.items));
    TKLevelUpPopUp* popUp = open(2, 1);
    ASSERT_NE(popUp, nullptr);
    ASSERT_NE(popUp->getTableView(), nullptr);
    EXPECT_EQ(popUp->numberOfCellsInTableView(popUp->getTableView()), c.rows);
    EXPECT_EQ(popUp->getTableView()->getTouchPriority(), c.priority);
    ASSERT_NE(row(popUp, 0), nullptr);
    EXPECT_EQ(slotsShown(row(popUp, 0)), "111");
    // The last row is built directly, as the table may not hold a cell for a row out of view. The
    // reference keeps the new cell alive for the checks, since no table owns it.
    engine::RefPtr<TKLevelUpCell> last =
        engine::RefPtr<TKLevelUpCell>::retain(static_cast<TKLevelUpCell*>(popUp->createCellForIndex(nullptr, c.rows - 1)));
    EXPECT_EQ(slotsShown(last.get()), c.lastRow);
    // Row r starts at entry r * 3: for 7 entries the last row is 2, and its slot 1 shows entry 6,
    // the gems.
    EXPECT_EQ(last->getEntry(1)->getMetaId(), popUp->getEntry(static_cast<int>(c.rows - 1) * 3)->getMetaId());
    // Closes this case's popup, so that the next one opens on an empty stack.
    manager->removeCurrentPopUp();
  }
}

TEST_F(LevelUpPopUpTest, ASlotShowsItsEntryAndTheEngineBoxForAMissingPicture) {
  TKLevelUpPopUp* popUp = open(2, 1);
  ASSERT_NE(popUp, nullptr);
  // Row 0: 3_1_1 (+2), the new 3_1_2 (5) and the coins; the goods have no picture files.
  TKLevelUpCell* cell = row(popUp, 0);
  ASSERT_NE(cell, nullptr);
  // This entry raises a known item, so it has the plus sign but neither the glow nor the badge of
  // a new one.
  const TKLevelUpCell::Slot* old = cell->getSlot(1);
  EXPECT_EQ(std::string(old->itemValueLabel->getString()), "+2");
  EXPECT_EQ(std::string(old->itemTitleLabel->getString()), "good1");
  EXPECT_FALSE(old->glowImg->isVisible());
  EXPECT_FALSE(old->newImgBg->isVisible());
  EXPECT_TRUE(engine::Sprite::isPlaceholderTexture(old->itemImage->getTexture()));
  const TKLevelUpCell::Slot* fresh = cell->getSlot(2);
  EXPECT_TRUE(fresh->glowImg->isVisible());
  EXPECT_TRUE(fresh->newImgBg->isVisible());
  EXPECT_EQ(std::string(fresh->newImgLabel->getString()), TKUtil::localisedText("NEW_TEXT"));
  const TKLevelUpCell::Slot* coins = cell->getSlot(3);
  EXPECT_EQ(std::string(coins->itemValueLabel->getString()), "+40");
  EXPECT_EQ(coins->itemImage->getTexture(), TKUtil::textureFromFile("large_coin_icon.png"));
}

TEST_F(LevelUpPopUpTest, HoldingARewardIconShowsItsInformationBoxUntilThatFingerLifts) {
  // Level 2 gives four entries: two goods, then coins and gems. Coins are entry 2, which is row 0,
  // slot 3; gems are entry 3, which is row 1, slot 1.
  struct Case {
    unsigned row;
    int slot;
    const char* key;
    const char* picture;  // the box's picture of the key
  } cases[] = {{0, 3, "2_2_1", "coin_info_icon.png"}, {1, 1, "2_1_1", "gem_info_icon.png"}};
  TKLevelUpPopUp* popUp = open(2, 1);
  ASSERT_NE(popUp, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    TKLevelUpCell* cell = row(popUp, c.row);
    ASSERT_NE(cell, nullptr);
    engine::Sprite* frame = cell->getSlot(c.slot)->backgroundImage.get();
    // The last argument is the finger's id; the release further down must use the same id to count
    // as the lift of this finger.
    app.press(testsupport::HeadlessApp::centreOf(frame), 1);
    EXPECT_EQ(cell->getMetaKey(), c.key);
    EXPECT_FLOAT_EQ(frame->getScale(), TKLevelUpCell::kPressedScale);
    ASSERT_NE(hud->getInformationBox(), nullptr);
    EXPECT_EQ(hud->getInformationBox()->itemImageIcon->getTexture(), TKUtil::textureFromFile(c.picture));

    // A second finger is counted and changes nothing, nor does its lift.
    app.press(engine::Point(100, 100), 2);
    EXPECT_EQ(popUp->getTouchCount(), 2);
    app.release(engine::Point(100, 100), 2);
    // The press belongs to the finger that began it, so the lift of another finger leaves the icon
    // enlarged and the cell held.
    EXPECT_EQ(popUp->getPressedCell(), cell);
    EXPECT_FLOAT_EQ(frame->getScale(), TKLevelUpCell::kPressedScale);

    app.release(testsupport::HeadlessApp::centreOf(frame), 1);
    EXPECT_EQ(popUp->getTouchCount(), 0);
    EXPECT_EQ(popUp->getPressedCell(), nullptr);
    EXPECT_FLOAT_EQ(frame->getScale(), 1.0f);
    // Gives the box time to slide out before its position is read. The HUD keeps the box, so the
    // pointer is still valid here.
    app.advanceSeconds(0.2);
    EXPECT_FLOAT_EQ(hud->getInformationBox()->getPosition().y, 0) << "slid away, not removed";
  }
  // An empty slot is no icon.
  TKLevelUpCell* second = row(popUp, 1);
  // Row 1 holds just the gems, so its slot 2 is empty and pressing it must not make the cell the
  // pressed one.
  app.press(testsupport::HeadlessApp::centreOf(second->getSlot(2)->backgroundImage.get()), 1);
  EXPECT_EQ(popUp->getPressedCell(), nullptr);
  app.release(engine::Point(0, 0), 1);
}

TEST_F(LevelUpPopUpTest, NoLevelGainedShowsTheTitlesAndNoTableYetTopsUpTheBoard) {
  // The partner SDK is switched on so that the empty list of reports below means that no level was
  // gained, not that reporting was off.
  installSharedGameConfig(R"({"tessera": {"enabled": true, "app_id": "tx"}})");
  // The board starts with one order and level 3 holds three, so opening the popup has to add the
  // orders at positions 2 and 3.
  ASSERT_TRUE(loadOrders("[" + savedOrder(1) + "]"));
  TKLevelUpPopUp* popUp = open(3, 3);
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(popUp->getEntries()->count(), 0);
  EXPECT_EQ(popUp->getTableView(), nullptr);
  EXPECT_EQ(std::string(popUp->unlockDescLabel->getString()), TKUtil::localisedText("UPDATED_UNBLOCK"));
  EXPECT_EQ(std::string(popUp->titleLabel->getString()), TKUtil::localisedText("LEVEL_UP_UI_TITLE"));
  EXPECT_EQ(std::string(popUp->newLevelLabel->getString()), TKUtil::localisedText("LEVEL_UP_UI_MESSAGE") + " 3");
  EXPECT_TRUE(callArgs("reportEvent").empty());
  EXPECT_EQ(positions(), "1,2,3") << "level 3 holds three orders";
}

TEST_F(LevelUpPopUpTest, EachLevelReachedIsReportedToThePartnerSdkAndTapjoy) {
  installSharedGameConfig(R"({"tessera": {"enabled": true, "app_id": "tx"},
      "analytics": {"tap_joy": {"enabled": true, "app_id": "t1", "app_secret": "ts",
                                "events": {"reach_level2": "tj-2", "reach_level5": "tj-5"}}}})");
  // Four levels are gained in one popup, 2 to 5. The Tapjoy settings name an action for levels 2
  // and 5, so levels 3 and 4 send nothing there.
  ASSERT_NE(open(5, 1), nullptr);
  std::vector<std::string> reached;
  // Other events may go through the same call, so the list is narrowed to names that begin with
  // ReachLevel.
  for (const std::string& event : callArgs("reportEvent"))
    if (event.rfind("ReachLevel", 0) == 0) reached.push_back(event);
  EXPECT_EQ(reached, (std::vector<std::string>{"ReachLevel2", "ReachLevel3", "ReachLevel4"}));
  EXPECT_EQ(callArgs("tapjoyPPEActionComplete"), (std::vector<std::string>{"tj-2", "tj-5"}));
}

TEST_F(LevelUpPopUpTest, ConfettiBurstsThirteenTimesAfterTheOpeningTimeline) {
  TKLevelUpPopUp* popUp = open(2, 1);
  ASSERT_NE(popUp, nullptr);
  // The length is read from the popup's own timeline, so the waits below still fit if the
  // animation is made longer or shorter.
  const float opening = popUp->getAnimationManager()->getSequenceDuration(TKLevelUpPopUp::kDefaultTimeline);
  ASSERT_GT(opening, 0);
  // At 0.1 s past the timeline the sound has been played, but the first burst is still 0.05 s
  // away.
  app.advanceSeconds(opening + 0.1);
  EXPECT_EQ(effectsPlayed("LevelUp"), 1);
  EXPECT_TRUE(bursts(popUp).empty());
  // Bursts at 0.15 s after the timeline, then every 0.35 s.
  app.advanceSeconds(0.1);
  EXPECT_EQ(bursts(popUp).size(), 1u);
  // Now 0.55 s past the timeline: the second burst was due at 0.15 + 0.35 = 0.5 s and the third is
  // due at 0.85 s.
  app.advanceSeconds(0.35);
  EXPECT_EQ(bursts(popUp).size(), 2u);
  // The thirteenth burst is due at 0.15 + 12 * 0.35 = 4.35 s. The wait goes far beyond that, so a
  // count of 13 also shows that the bursts stop and that finished ones stay among the children.
  app.advanceSeconds(10);
  const std::vector<engine::ParticleSystem*> all = bursts(popUp);
  EXPECT_EQ(all.size(), 13u);
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  for (engine::ParticleSystem* burst : all) {
    // One number k from 0 to 299 places a burst on both axes: x is the window's centre - 200 + k,
    // and y is the centre plus half of k, rounded down. For k = 101 the burst is 99 left of the
    // centre and 50 above it.
    const int k = static_cast<int>(burst->getPosition().x - (window.width / 2 - 200));
    EXPECT_TRUE(k >= 0 && k < 300) << k;
    EXPECT_FLOAT_EQ(burst->getPosition().y, window.height / 2 + static_cast<float>(k / 2));
  }
}

TEST_F(LevelUpPopUpTest, APopUpClosedBeforeItsOpeningEndsPlaysNoSoundNorConfetti) {
  // The extra reference keeps the popup alive after closing takes it off the HUD; without it the
  // last check could read a deleted object.
  engine::RefPtr<TKLevelUpPopUp> popUp = engine::RefPtr<TKLevelUpPopUp>::retain(open(2, 1));
  ASSERT_TRUE(popUp);
  // Still within the opening timeline, whose end starts the sound and the confetti.
  app.advanceSeconds(0.05);
  popUp->closeButtonPressed(nullptr);
  EXPECT_EQ(app.find<TKLevelUpPopUp>(hud), nullptr);
  app.advanceSeconds(2);
  EXPECT_EQ(effectsPlayed("LevelUp"), 0);
  EXPECT_TRUE(bursts(popUp.get()).empty());
}

TEST_F(LevelUpPopUpTest, ClosingStartsTheFollowUpWorkOfTheLevel) {
  struct Case {
    int level;
    bool breadNote;  // step 15 played and "V120_LEVEL2" logged
    bool truckArrives;
    bool trainIntro;
  } cases[] = {{2, true, false, false}, {kTruckLevel, false, true, false}, {kTrainLevel, false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Truck and tutorial step are reset for each case, so that the work of one level cannot pass
    // for that of the next.
    TKOrderTruck::purgeSharedInstance();
    user->updateTutorialStep(kTutorialStepNone);
    TKTutorialManager* tutorial = TKTutorialManager::current();
    ASSERT_NE(tutorial, nullptr);
    // Calls recorded for earlier cases are still in the script, so the event is measured as a
    // difference.
    const int before = tutorialEvents("V120_LEVEL2");
    TKLevelUpPopUp* popUp = open(c.level, c.level - 1);
    ASSERT_NE(popUp, nullptr);
    popUp->closeButtonPressed(nullptr);
    EXPECT_EQ(app.find<TKLevelUpPopUp>(hud), nullptr);
    // Comparing with the flag checks both directions: the work due at this level happened, and the
    // work of the other levels did not.
    EXPECT_EQ(user->getTutorialStep() == kTutorialStepBreadNote, c.breadNote);
    EXPECT_EQ(tutorialEvents("V120_LEVEL2") - before, c.breadNote ? 1 : 0);
    EXPECT_EQ(TKOrderTruck::sharedInstance()->getStartPosition() == kTKtruckArriving, c.truckArrives);
    // The train case stands last because the cases before it expect this step to be still undone.
    EXPECT_EQ(tutorial->isDone(kTutorialStepTrainIntro), c.trainIntro);
    tutorial->removeAndCleanObjects(kTutorialStepNone);
  }
}

TEST_F(LevelUpPopUpTest, AtLevelTwoWithTheBreadNoteDoneOnlyTheEventIsLogged) {
  TKTutorialManager* tutorial = TKTutorialManager::current();
  ASSERT_NE(tutorial, nullptr);
  // Marks the step as done before the popup closes, so closing must not play it again: the
  // player's tutorial step stays as it was, while the event is still logged.
  tutorial->embedTutorialBit(kTutorialStepBreadNote);
  const int step = user->getTutorialStep();
  open(2, 1)->closeButtonPressed(nullptr);
  EXPECT_EQ(user->getTutorialStep(), step);
  EXPECT_EQ(tutorialEvents("V120_LEVEL2"), 1);
}

TEST_F(LevelUpPopUpTest, SharingInAPublisherBuildPostsTheLevelBeforeClosing) {
  installSharedGameConfig(R"({"is_publisher_build": true})");
  KWUserDefaults::sharedInstance()->setKeyValue(TKSettingLayer::kFacebookShareKey, 1);
  TKFacebookManager* facebook = TKFacebookManager::getSharedInstance();

  // Not connected yet: the popup waits for the connect.
  TKLevelUpPopUp* waiting = open(2, 1);
  waiting->closeButtonPressed(nullptr);
  EXPECT_NE(app.find<TKLevelUpPopUp>(hud), nullptr);
  EXPECT_EQ(facebook->getDelegate(), waiting);
  facebook->facebookConnectFinished(false);
  EXPECT_EQ(app.find<TKLevelUpPopUp>(hud), nullptr);
  EXPECT_EQ(script().count("postMsgToFacebookWall"), 0u);

  // Connected: posted at once, then closed.
  facebook->setIsFacebookConnected(true);
  open(2, 1)->closeButtonPressed(nullptr);
  EXPECT_EQ(script().count("postMsgToFacebookWall"), 1u);
  EXPECT_EQ(app.find<TKLevelUpPopUp>(hud), nullptr);

  // A level that unlocks the train closes at once, for the train's intro.
  open(kTrainLevel, kTrainLevel - 1)->closeButtonPressed(nullptr);
  EXPECT_EQ(script().count("postMsgToFacebookWall"), 1u);
  EXPECT_EQ(app.find<TKLevelUpPopUp>(hud), nullptr);
}

TEST_F(LevelUpPopUpTest, AConnectAnsweredAfterTheCloseOfAnotherPopUpClosesOnlyTheLevelUp) {
  installSharedGameConfig(R"({"is_publisher_build": true})");
  KWUserDefaults::sharedInstance()->setKeyValue(TKSettingLayer::kFacebookShareKey, 1);
  TKLevelUpPopUp* popUp = open(2, 1);
  popUp->closeButtonPressed(nullptr);
  TKLevelUpPopUp* later = TKLevelUpPopUp::getInstance(2, 2);
  manager->addAndShowPopUp(later);
  TKFacebookManager::getSharedInstance()->facebookConnectFinished(false);
  ASSERT_EQ(manager->getStackedPopUpCount(), 1u);
  EXPECT_EQ(manager->getCurrentPopUp(), later);
}

}  // namespace
}  // namespace leveltest
