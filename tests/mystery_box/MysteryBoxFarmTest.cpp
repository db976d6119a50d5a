// The mystery box on the farm, on the manual clock with seeded draws: the first box and its
// placement, the tap on a free box, the unlock popup with its price, payment, shortage and
// dismissal, the busy popup manager, the kind drawn after opens in a row, a box left on a
// visited farm and a road without a free cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MysteryBoxFixture.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/UI/MysteryBox/TKMysteryBoxUnlockAnimation.h"
#include "Classes/UI/MysteryBox/TKMysteryBoxUnlockPopUP.h"
#include "Classes/UI/PopUpFramework/TKBasePopUp.h"
#include "Classes/UI/TKNotEnoughCurrencyPopUp.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Scene.h"
#include "platform/os/os.h"

namespace mysteryboxtests {
namespace {

// A popup that only holds the popup manager's stack.
class BusyPopUp : public TKBasePopUp {
 public:
  // Detaches and cleans up the node directly, so taking this popup off the stack adds nothing of
  // its own to the sounds, events or currency records the tests count.
  void removePopUp() override { removeFromParentAndCleanup(true); }
};

// Adds to the shared fixture a locked box that is already due, plus lookups for the popup, the
// reward animation and sent events. The player starts with 7 gems, so the totals below follow from
// that: 12 after a free box of five gems, 7 when nothing is paid or won.
class MysteryBoxFarmTest : public MysteryBoxTest {
 protected:
  // A locked box of five gems whose time has come, placed on the next frame.
  TKUIMysteryBox* placeLockedBox() {
    // The spawn time lies ten seconds in the past, so no delay has to pass. The open count of 1
    // makes both outcomes visible: a paid box raises it to 2, a dismissal takes it back to 0.
    boxes()->loadModelFromServer(mapOf(R"({"meta_id": "2_1_1", "item_count": 5, "type": 0, "open_count": 1,)"
                                       R"( "time_to_spawn": )" + std::to_string(kNow - 10) + "}").get());
    // The check only schedules the placement; the box object exists after the next step, so the
    // lookup must come after it.
    boxes()->checkAndRunScheduleForMysteryBox();
    app.step();
    TKUIMysteryBox* box = placedBox();
    EXPECT_EQ(timelineOf(box), "3.locked_appear");
    app.advanceSeconds(1);
    return box;
  }
  // Null when no unlock popup hangs under the HUD, so tests use it both to reach the popup and to
  // show that it has gone.
  TKMysteryBoxUnlockPopUP* shownPopUp() const { return app.find<TKMysteryBoxUnlockPopUP>(hud); }
  std::vector<TKMysteryBoxUnlockAnimation*> animations() const {
    // The search starts at the main scene, not at the HUD where the popups are looked up.
    return app.findAll<TKMysteryBoxUnlockAnimation>(controller->getMainScene());
  }
  static int64_t serverNow() { return VGGameLoader::sharedInstance()->getServerTime(); }
  // Counts exact matches of the event id over everything sent so far in the test, so a repeated
  // tap that sends again shows up as 2.
  int eventCount(const std::string& id) {
    const std::vector<std::string> sent = events();
    return static_cast<int>(std::count(sent.begin(), sent.end(), id));
  }
};

// Level 2 is one below the configured feature level of 3. The level has to be lowered here because
// the fixture's set-up already raised it to 3.
TEST_F(MysteryBoxFarmTest, BelowTheUnlockLevelNoBoxIsDrawn) {
  useConfiguration(configuration());
  user->setLevel(2);
  boxes()->checkAndRunScheduleForMysteryBox();
  EXPECT_EQ(model(), nullptr);
  EXPECT_FALSE(boxes()->isPlacementScheduled());
}

TEST_F(MysteryBoxFarmTest, WithoutAConfigurationNothingRuns) {
  // Each row breaks the configuration one layer further in: the whole map, the "mysteryBox"
  // member, its type, then its contents. A null first member makes constants() leave the map out
  // of the reply altogether.
  const std::pair<const char*, const char*> cases[] = {
      {nullptr, "no map and no catalogue row"},
      {"{}", "the map without \"mysteryBox\""},
      {R"({"mysteryBox": 4})", "a configuration that is no map"},
      {R"({"mysteryBox": {"probabilities": {}}})", "a configuration without its delay ranges"},
  };
  for (const auto& c : cases) {
    constants(c.first);
    boxes()->loadMetaFromServerJson();
    EXPECT_EQ(boxes()->getMeta(), nullptr) << c.second;
  }
  // The configuration is still null after the last row, so the check must draw no model, and the
  // price lookup must answer 0 instead of failing.
  boxes()->checkAndRunScheduleForMysteryBox();
  EXPECT_EQ(model(), nullptr);
  EXPECT_EQ(boxes()->getUnlockPriceForMysteryBox("2_1_1"), 0);
}

TEST_F(MysteryBoxFarmTest, TheFirstBoxIsFreeAndPlacedWithItsCellAfterItsDelay) {
  useConfiguration(configuration());
  boxes()->checkAndRunScheduleForMysteryBox();
  ASSERT_NE(model(), nullptr);
  EXPECT_EQ(model()->getBoxType(), kMysteryBoxTypeUnlocked);
  EXPECT_EQ(model()->getOpenCount(), 0);
  EXPECT_EQ(model()->getItemKey(), "2_1_1");
  EXPECT_EQ(model()->getItemCount(), 5);
  // The clock has not moved since set-up, so the spawn time is exactly 1800000000 + 300.
  EXPECT_EQ(model()->getSpawnTimeStamp(), kNow + kOwnOpenDelay);
  // Stops one second short, at 299 of 300, to show that the box is not placed early. The next
  // advance supplies the missing second.
  app.advanceSeconds(kOwnOpenDelay - 1, 1000);
  EXPECT_EQ(model()->getBoxPlacement(), kMysteryBoxPlacementNone);

  app.advanceSeconds(1, 1000);
  TKUIMysteryBox* box = placedBox();
  ASSERT_NE(box, nullptr) << app.logLines().size();
  EXPECT_EQ(model()->getBoxPlacement(), kMysteryBoxPlacementOwnFarm);
  // The location is only meaningful once the box is placed; until then the model holds the cell
  // (-99, -99).
  const GridPoint cell = model()->getLocation();
  // The road is two crossing strips, so a cell belongs to it when either coordinate lies in its
  // strip's inclusive range, whatever the other one is.
  const bool onRoad = (cell.x >= TK_GRIDROAD_X_MIN && cell.x <= TK_GRIDROAD_X_MAX) ||
                      (cell.y >= TK_GRIDROAD_Y_MIN && cell.y <= TK_GRIDROAD_Y_MAX);
  EXPECT_TRUE(onRoad) << cell.x << "," << cell.y;
  // The default of -1 makes a key missing from the change record fail the comparison instead of
  // passing as cell 0.
  EXPECT_EQ(recorded()->getIntValueForKey("pos_x", -1), cell.x);
  EXPECT_EQ(recorded()->getIntValueForKey("pos_y", -1), cell.y);
  EXPECT_EQ(recorded()->getIntValueForKey("box_placed_on", -1), kMysteryBoxPlacementOwnFarm);
  // The farm object holds a copy: the manager's record goes on alone.
  EXPECT_NE(box->getBoxModel(), model());
  EXPECT_EQ(box->getBoxModel()->getLocation(), cell);
  EXPECT_EQ(box->getParent(), controller->getMainLayer());
  EXPECT_EQ(box->getZIndex(), box->getZOrder());
  EXPECT_EQ(timelineOf(box), "4.unlocked_appear");
  EXPECT_TRUE(box->getIsImageAnimationNode());
  EXPECT_FALSE(box->getIsMovable());
  EXPECT_FALSE(box->getIsRotatable());
  EXPECT_FALSE(box->getIsInventoryMovable());
  EXPECT_EQ(readerComplaints(), "");
  EXPECT_FALSE(app.saveFrame("mystery-box.png").empty());
}

// A delay from data that reaches past the 32-bit clock keeps the box away; it does not wrap round
// to a time gone by and come at once.
TEST_F(MysteryBoxFarmTest, ADelayPastTheClocksEndKeepsTheBoxAway) {
  const std::string farAway = R"({"feature_unlock_level": 3, "base_probability": 50, "probabilities": )" +
                              std::string(kGemReward) + R"(, "own_farm": )" + farmRanges(2000000000, kOwnDismissDelay) +
                              R"(, "neighbour_farm": )" + farmRanges(kNeighbourOpenDelay, kNeighbourDismissDelay) + "}";
  useConfiguration(farAway);
  boxes()->checkAndRunScheduleForMysteryBox();
  ASSERT_NE(model(), nullptr);
  EXPECT_EQ(model()->getSpawnTimeStamp(), INT32_MAX);
  EXPECT_EQ(recorded()->getLongValueForKey("time_to_spawn", 0), INT32_MAX);
  app.advanceSeconds(kOwnOpenDelay + 1, 1000);
  EXPECT_EQ(placedBox(), nullptr);
  EXPECT_EQ(model()->getBoxPlacement(), kMysteryBoxPlacementNone);
  EXPECT_TRUE(boxes()->isPlacementScheduled());
}

TEST_F(MysteryBoxFarmTest, AFreeBoxPaysAtTheTapAndFliesAtTheFirstTouch) {
  useConfiguration(configuration());
  TKUIMysteryBox* box = placeFirstBox();
  ASSERT_NE(box, nullptr);
  // The extra reference keeps the box alive after the farm drops it, so that its parent can still
  // be read at the end.
  engine::RefPtr<TKUIMysteryBox> held = engine::RefPtr<TKUIMysteryBox>::retain(box);
  // Copied before the tap, because the tap redraws the model for the next box and the old cell
  // could no longer be read from it.
  const GridPoint cell = model()->getLocation();
  // Read before the tap with no clock advance between, so the next spawn time can be compared
  // exactly: this second plus 300.
  const int64_t openedAt = serverNow();
  box->handleTouch();
  EXPECT_EQ(user->getBucks(), 12) << "the reward comes with the animation, before any touch";
  EXPECT_EQ(currencyLog(), std::vector<std::string>{"5 MYSTRYBOX"});
  EXPECT_EQ(eventCount("MYSTERYBOXOPEN"), 1);
  ASSERT_EQ(animations().size(), 1u);
  TKMysteryBoxUnlockAnimation* animation = animations().front();
  EXPECT_EQ(readerComplaints(), "");
  EXPECT_FALSE(app.saveFrame("mystery-box-animation.png").empty());
  // The next box is drawn at once: opened on the own farm, one open in a row.
  EXPECT_EQ(model()->getSpawnTimeStamp(), openedAt + kOwnOpenDelay);
  EXPECT_EQ(model()->getOpenCount(), 1);
  EXPECT_EQ(model()->getBoxPlacement(), kMysteryBoxPlacementNone);

  // The first tap disarmed the box, so this one must neither open another animation nor pay again;
  // the balance stays at 7 + 5 = 12.
  box->handleTouch();
  EXPECT_EQ(animations().size(), 1u) << "a second tap does nothing";
  EXPECT_EQ(user->getBucks(), 12);

  // The touch removes the animation, so the raw pointer must not be used after this line. The box
  // starts to disappear only now, not at the tap that paid the reward.
  animation->ccTouchBegan(nullptr, nullptr);
  EXPECT_TRUE(animations().empty());
  EXPECT_EQ(timelineOf(box), "6.unlocked_disappear");
  // Gives the disappearing timeline time to finish; the cell is released and the box detached by
  // its end.
  app.advanceSeconds(3);
  EXPECT_EQ(controller->getGridController()->getUIObjectAtModelPoint(cell), nullptr) << "the cell is free again";
  EXPECT_EQ(box->getParent(), nullptr);
}

TEST_F(MysteryBoxFarmTest, TheRewardPictureNamesTheReward) {
  // Gems and coins have fixed pictures of their own, while a good such as "3_1_1" falls back to
  // its thumbnail path.
  const std::pair<const char*, std::string> cases[] = {
      {"2_1_1", "gem_info_icon.png"}, {"2_2_1", "coin_info_icon.png"}, {"3_1_1", TKUtil::getThumnailImagePath("3_1_1")}};
  for (const auto& c : cases) EXPECT_EQ(TKMysteryBoxUnlockAnimation::rewardPictureFor(c.first), c.second) << c.first;
}

TEST_F(MysteryBoxFarmTest, GoodsGoToTheBarnWithAZeroGemRecord) {
  // With a single row of probability 1 the draw can only give this good, three at a time.
  useConfiguration(configuration(R"({"3_1_1": {"probability": 1, "quantity": 3}})"));
  TKUIMysteryBox* box = placeFirstBox();
  ASSERT_NE(box, nullptr);
  // The fixture already stocks the barn, so the test compares the increase and not a fixed total.
  const int before = storage()->getCountForKey("3_1_1");
  box->handleTouch();
  EXPECT_EQ(storage()->getCountForKey("3_1_1"), before + 3);
  // Goods move no gems, hence the amount 0; the key and the quantity are carried in the record's
  // text instead.
  EXPECT_EQ(currencyLog(), std::vector<std::string>{"0 MYSTRYBOX:3_1_1:3"});
}

TEST_F(MysteryBoxFarmTest, ALockedBoxShowsAndChargesTheDiscountedPrice) {
  const std::string json = configuration();
  useConfiguration(json);
  // The offer takes 25 % off the cost of 8, giving 8 - 2 = 6. The same configuration is passed
  // again because starting the offer replaces the game constants as a whole.
  startOffer(json);
  TKUIMysteryBox* box = placeLockedBox();
  ASSERT_NE(box, nullptr);
  // Exactly the discounted price: a balance equal to the price must be enough, while the full 8
  // would be refused.
  user->setBucks(6);
  box->handleTouch();
  TKMysteryBoxUnlockPopUP* popUp = shownPopUp();
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(readerComplaints(), "");
  EXPECT_EQ(std::string(popUp->currencyVal_->getString()), "6");
  EXPECT_EQ(std::string(popUp->titleLable_->getString()), "MYSTERY_BOX_UNLOCK_POP_TITLE");
  EXPECT_EQ(popUp->buttonMenu_->getTouchPriority(), TKMysteryBoxUnlockPopUP::kTouchPriority);
  EXPECT_EQ(eventCount("MYSTERYBOXLOCKED"), 1);
  EXPECT_FALSE(app.saveFrame("mystery-box-popup.png").empty());

  popUp->confirmButtonPressed(nullptr);
  EXPECT_EQ(user->getBucks(), 5) << "6 paid, 5 won";
  // The order matters: the charge is recorded before the reward. The charge names the item key and
  // count, the gem reward does not.
  EXPECT_EQ(currencyLog(), (std::vector<std::string>{"-6 MYSTRYBOXUNLOCK:2_1_1:5", "5 MYSTRYBOX"}));
  EXPECT_EQ(eventCount("MYSTERYBOXUNLOCK"), 1);
  EXPECT_EQ(shownPopUp(), nullptr);
  ASSERT_EQ(animations().size(), 1u);
  EXPECT_EQ(model()->getOpenCount(), 2) << "a paid box counts as opened";
  animations().front()->ccTouchBegan(nullptr, nullptr);
  EXPECT_EQ(timelineOf(box), "6.unlocked_disappear") << "a paid box goes as opened";
  app.advanceSeconds(3);  // the icons land
}

// Closing without paying ends the box as a dismissal, so the next one is drawn with the dismiss
// delay of 200 seconds instead of the open delay of 300, and the run of opens starts again at 0.
TEST_F(MysteryBoxFarmTest, ClosingThePopUpDismissesTheBox) {
  useConfiguration(configuration());
  TKUIMysteryBox* box = placeLockedBox();
  ASSERT_NE(box, nullptr);
  box->handleTouch();
  ASSERT_NE(shownPopUp(), nullptr);
  // Taken before the close, since the new spawn time is counted from the moment of dismissal.
  const int64_t closedAt = serverNow();
  shownPopUp()->closeButtonPressed(nullptr);
  EXPECT_EQ(shownPopUp(), nullptr);
  EXPECT_EQ(cancelSounds(), 1);
  EXPECT_EQ(timelineOf(box), "5.locked_disappear");
  EXPECT_EQ(model()->getOpenCount(), 0);
  EXPECT_EQ(model()->getSpawnTimeStamp(), closedAt + kOwnDismissDelay);
  EXPECT_EQ(user->getBucks(), 7);
  EXPECT_TRUE(boxes()->isPlacementScheduled());
}

TEST_F(MysteryBoxFarmTest, TooFewGemsKeepTheBoxOnTheOwnFarm) {
  // Without an offer the price is the full 8, one more than the 7 gems the player holds.
  useConfiguration(configuration());
  TKUIMysteryBox* box = placeLockedBox();
  ASSERT_NE(box, nullptr);
  // Kept for the comparison below: a dismissal would draw a new spawn time, so an unchanged value
  // proves that the same box is still waiting.
  const int32_t spawn = model()->getSpawnTimeStamp();
  box->handleTouch();
  EXPECT_FALSE(box->isArmed());
  shownPopUp()->confirmButtonPressed(nullptr);
  EXPECT_EQ(shownPopUp(), nullptr);
  EXPECT_NE(app.find<TKNotEnoughCurrencyPopUp>(hud), nullptr) << "the shortage popup stays";
  // The tap disarmed the box and the failed payment arms it again, so the player can get gems and
  // tap the same box once more.
  EXPECT_TRUE(box->isArmed());
  EXPECT_EQ(user->getBucks(), 7);
  EXPECT_TRUE(animations().empty());
  EXPECT_EQ(model()->getSpawnTimeStamp(), spawn) << "not dismissed";
  EXPECT_EQ(timelineOf(box), "<none>");
}

TEST_F(MysteryBoxFarmTest, TooFewGemsOnANeighboursFarmDismissTheBoxWithAFloatingText) {
  useConfiguration(configuration());
  // Has to come before the placement, so that the box is placed as one on the neighbour's farm and
  // its dismissal uses that farm's delay of 400.
  TKGameState::sharedGameState()->setGameMode(kGameModeVisitingNeighbour);
  TKUIMysteryBox* box = placeLockedBox();
  ASSERT_NE(box, nullptr);
  box->handleTouch();
  const int64_t at = serverNow();
  shownPopUp()->confirmButtonPressed(nullptr);
  engine::Node* container = hud->getContainerNode();
  // The floating text is found by its tag in the HUD's container. It comes in addition to the
  // shortage popup, which is checked last.
  auto* bubble = dynamic_cast<engine::LabelTTF*>(container->getChildByTag(TKMainController::kBubbleLabelTag));
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(std::string(bubble->getString()), "NOT_ENOUGH_GEMS");
  EXPECT_EQ(timelineOf(box), "5.locked_disappear");
  EXPECT_EQ(model()->getSpawnTimeStamp(), at + kNeighbourDismissDelay);
  EXPECT_NE(app.find<TKNotEnoughCurrencyPopUp>(hud), nullptr);
}

TEST_F(MysteryBoxFarmTest, ABusyPopUpManagerTakesNoPopUpAndTheBoxStaysDisarmed) {
  useConfiguration(configuration());
  TKUIMysteryBox* box = placeLockedBox();
  ASSERT_NE(box, nullptr);
  // The reference takes over the new object and keeps it alive when the manager removes it from
  // the stack.
  engine::RefPtr<BusyPopUp> busy = engine::RefPtr<BusyPopUp>::adopt(new BusyPopUp());
  busy->init();
  manager->addAndShowPopUp(busy.get());
  box->handleTouch();
  EXPECT_EQ(shownPopUp(), nullptr);
  // The event and the tap sound come from the tap itself, so they are counted even though the
  // manager refused the popup.
  EXPECT_EQ(eventCount("MYSTERYBOXLOCKED"), 1);
  EXPECT_EQ(tapSounds(), 1);
  manager->removeCurrentPopUp();
  // With the manager free again a popup could open, but the box was disarmed by the first tap and
  // no popup closed to arm it. The event count staying at 1 shows that the tap had no effect.
  box->handleTouch();
  EXPECT_EQ(shownPopUp(), nullptr) << "the box stays disarmed";
  EXPECT_EQ(eventCount("MYSTERYBOXLOCKED"), 1);
}

TEST_F(MysteryBoxFarmTest, ATapOnTheBoxReachesItOnEitherFarmAndDuringTheTutorial) {
  useConfiguration(configuration());
  user->updateTutorialFlag(0);
  TKGameState::sharedGameState()->setGameMode(kGameModeVisitingNeighbour);
  TKUIMysteryBox* box = placeFirstBox();
  ASSERT_NE(box, nullptr);
  const GridPoint cell = model()->getLocation();
  // A point 20 units above the box's own origin, turned into world coordinates as a real touch
  // would bring them.
  const engine::Point touch = box->convertToWorldSpace(engine::Point(0, 20));
  // Goes through the controller's touch routing instead of calling the box directly, because the
  // routing is what could hold taps back during a visit or the tutorial.
  controller->singleTouchEventAtModelPoint(cell, touch);
  EXPECT_FALSE(box->isArmed());
  EXPECT_EQ(animations().size(), 1u);
}

TEST_F(MysteryBoxFarmTest, TheKindAfterOpensInARowFollowsTheDrawnNumber) {
  struct Case {
    int openCount;
    float base;
    int drawn;
    kMysteryBoxType type;
  };
  // The chance is the base divided by the opens in a row, and a draw equal to it is still free: 30
  // / 3 = 10 makes 10 free and 11 locked, 50 / 4 = 12.5 makes 12 free and 13 locked. A count of
  // zero or below gives a free box whatever was drawn, which also avoids the division by zero.
  const Case cases[] = {
      {0, 0, 100, kMysteryBoxTypeUnlocked}, {3, 30, 10, kMysteryBoxTypeUnlocked}, {3, 30, 11, kMysteryBoxTypeLocked},
      {1, 50, 50, kMysteryBoxTypeUnlocked}, {2, 50, 26, kMysteryBoxTypeLocked},   {4, 50, 12, kMysteryBoxTypeUnlocked},
      {4, 50, 13, kMysteryBoxTypeLocked},   {-2, 50, 90, kMysteryBoxTypeUnlocked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.openCount) + " opens, " + std::to_string(c.drawn));
    EXPECT_EQ(TKMysteryBoxManager::boxTypeForDraw(c.openCount, c.base, c.drawn), c.type);
  }
  // The draw the manager makes when a box ends, for seeds that fall on both sides of 10.
  std::string json = configuration();
  // The 22 characters cover the quoted key, the colon, the space and the two digits, so the member
  // is replaced whole. Changing its spelling or spacing in configuration() breaks this search.
  json.replace(json.find("\"base_probability\": 50"), 22, "\"base_probability\": 30");
  useConfiguration(json);
  bool sawFree = false, sawLocked = false;
  // Ends as soon as both kinds have been seen; the limit of 400 seeds keeps a one-sided draw from
  // looping forever.
  for (long seed = 1; seed <= 400 && !(sawFree && sawLocked); ++seed) {
    SCOPED_TRACE(seed);
    boxes()->loadModelFromServer(mapOf(R"({"meta_id": "2_1_1", "item_count": 5, "open_count": 3})").get());
    // Each update reports an opened box, raising the count to at least 3 so that the division
    // below is never by zero.
    model()->updateValues("2_1_1", 5, kMysteryBoxTypeUnlocked, 0, kMysteryBoxInteractionOpenedOwnFarm);
    model()->updateValues("2_1_1", 5, kMysteryBoxTypeUnlocked, 0, kMysteryBoxInteractionOpenedOwnFarm);
    model()->updateValues("2_1_1", 5, kMysteryBoxTypeUnlocked, 0, kMysteryBoxInteractionOpenedOwnFarm);
    ASSERT_GE(model()->getOpenCount(), 3);
    // Seeding twice with the same value lets the test read the number first and the manager then
    // draw the same one. This holds only while the kind is the manager's first draw after the seed
    // and uses the range 0 to 100.
    os::srand48(seed);
    const int drawn = TKUtil::getRandomNumberInRange(0, 100, 0);
    os::srand48(seed);
    // Read before the update, because the dismissal resets the count to 0 and the chance depends
    // on the old value.
    const int openCount = model()->getOpenCount();
    const float chance = 30.0f / static_cast<float>(openCount);
    ASSERT_TRUE(boxes()->updateModelForSpawnSchedule(kMysteryBoxInteractionDismissedOwnFarm));
    EXPECT_EQ(model()->getBoxType(), drawn <= chance ? kMysteryBoxTypeUnlocked : kMysteryBoxTypeLocked) << drawn;
    EXPECT_EQ(model()->getOpenCount(), 0) << "a dismissal restarts the count";
    (drawn <= chance ? sawFree : sawLocked) = true;
  }
  // Without this the loop could pass having checked only one of the two kinds.
  EXPECT_TRUE(sawFree && sawLocked);
}

TEST_F(MysteryBoxFarmTest, ABoxLeftOnAVisitedFarmIsDrawnAnewWithTheNeighbourDismissDelay) {
  useConfiguration(configuration());
  TKGameState* state = TKGameState::sharedGameState();
  state->setGameMode(kGameModeVisitingNeighbour);
  ASSERT_NE(placeFirstBox(), nullptr);
  EXPECT_EQ(model()->getBoxPlacement(), kMysteryBoxPlacementNeighbourFarm);
  // Home again: the farm is rebuilt without the neighbour's objects.
  state->getFarmManager()->removeAllFarmObjects();
  state->setGameMode(kGameModeOwnFarm);
  const int64_t at = serverNow();
  boxes()->checkAndRunScheduleForMysteryBox();
  EXPECT_EQ(model()->getBoxPlacement(), kMysteryBoxPlacementNone);
  EXPECT_EQ(model()->getSpawnTimeStamp(), at + kNeighbourDismissDelay);
  EXPECT_EQ(model()->getOpenCount(), 0);
  EXPECT_EQ(user->getBucks(), 7) << "nothing for a box left behind";
  EXPECT_TRUE(currencyLog().empty());
}

TEST_F(MysteryBoxFarmTest, ABoxOfTheOwnFarmWaitsDuringAVisitAndStandsOnANewCellAtHome) {
  useConfiguration(configuration());
  ASSERT_NE(placeFirstBox(), nullptr);
  TKGameState* state = TKGameState::sharedGameState();
  // The box object is gone but its record stays placed on the own farm, which is the state a visit
  // leaves behind.
  state->getFarmManager()->removeAllFarmObjects();
  state->setGameMode(kGameModeVisitingNeighbour);
  boxes()->checkAndRunScheduleForMysteryBox();
  EXPECT_FALSE(boxes()->isPlacementScheduled()) << "not shown on the neighbour's farm";
  state->setGameMode(kGameModeOwnFarm);
  boxes()->checkAndRunScheduleForMysteryBox();
  // One step is enough: the box's time had already passed, so coming home starts no new delay.
  app.step();
  ASSERT_NE(placedBox(), nullptr);
  EXPECT_EQ(model()->getBoxPlacement(), kMysteryBoxPlacementOwnFarm);
}

TEST_F(MysteryBoxFarmTest, WithoutAFreeRoadCellTheBoxStaysPending) {
  std::string points;
  // Every cell of both road strips is listed as restricted, with the strip's bounds inclusive and
  // the grid's size exclusive. Cells where the strips cross appear twice with the same value.
  for (int x = TK_GRIDROAD_X_MIN; x <= TK_GRIDROAD_X_MAX; ++x)
    for (int y = 0; y < TK_GRID_HEIGHT; ++y) points += "\"" + std::to_string(x) + "_" + std::to_string(y) + "\": true, ";
  for (int y = TK_GRIDROAD_Y_MIN; y <= TK_GRIDROAD_Y_MAX; ++y)
    for (int x = 0; x < TK_GRID_WIDTH; ++x) points += "\"" + std::to_string(x) + "_" + std::to_string(y) + "\": true, ";
  // Drops the trailing comma and space, which would make the JSON invalid.
  points.resize(points.size() - 2);
  useConfiguration(configuration(kGemReward, R"(, "restricted_points": {)" + points + "}"));
  boxes()->checkAndRunScheduleForMysteryBox();
  app.advanceSeconds(kOwnOpenDelay + 1, 1000);
  EXPECT_EQ(model()->getBoxPlacement(), kMysteryBoxPlacementNone);
  EXPECT_EQ(model()->getLocation(), makeGridPoint(-99, -99));
  EXPECT_TRUE(app.findAll<TKUIMysteryBox>(controller->getMainLayer()).empty());
  // One line for the whole wait shows a single attempt, not a retry on each frame.
  EXPECT_EQ(logCount("no free road cell"), 1);
  // The next farm entry tries again.
  boxes()->checkAndRunScheduleForMysteryBox();
  EXPECT_TRUE(boxes()->isPlacementScheduled());
}

}  // namespace
}  // namespace mysteryboxtests
