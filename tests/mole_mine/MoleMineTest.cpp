// The mole mine: the switch, the unlock level, the dynamite popup, a run from confirm to
// completion, the award and its record, and the timer on a visited farm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "tests/shortage/ShortageFixture.h"
#include "tests/support/StoreReadFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "virtual_goods/VGUtil.h"
#include "tests/support/CatalogueBuilder.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbManager.h"
#include "tests/support/ServerClock.h"
#include "Classes/UI/MoleMine/TKMoleMine.h"
#include "Classes/UI/MoleMine/TKMoleMineManager.h"
#include "Classes/Backend/Models/TKMoleMineModel.h"
#include "Classes/UI/MoleMine/TKMoleMinePopUp.h"
#include "Classes/UI/AttributeWindow/TKMoleMineRunDuration.h"
#include "Classes/UI/StoragePopUp/TKResourceNeedPopUpLayer.h"
#include "Classes/UI/MoleMine/TKUIMoleMine.h"
#include "Classes/Catalogue/Configuration/TKVGConfigurationStore.h"
#include "Classes/Constants/TKVGGameConstants.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/os/os.h"

namespace {

using shortagetest::kButter;
using shortagetest::kCake;

// Server time, in seconds, that SetUp synchronises the clock to. Start and finish times in the
// tests are built around it, so a two-stick run started at once ends at 100000 + 180 = 100180.
constexpr int64_t kNow = 100000;
// wait 90 s: a run of 2 sticks lasts 180 s, shown as 3 minutes.
constexpr const char* kConstants =
    R"({"unlock_level": 3, "wait_time": 90, "speed_up_cost": 12, "min_dynamite_limit": 2,
        "max_dynamite_limit": 4, "items_prob_map": {"3_1_2_6": 1}})";

// Fixture that drives the mine through its manager and its popup. A test writes the constants
// first, because opening the popup and timing a run both read them. Then openPopUp or startRun
// plays the taps, app.advanceSeconds moves time on, and record(), recorded(), bubble() and
// sequence() look at the outcome from four sides: the live model, the pending change set, the text
// on screen and the node's animation.
class MoleMineTest : public shortagetest::ShortageTest {
 protected:
  void SetUp() override {
    ShortageTest::SetUp();
    // Makes butter stand for the dynamite: the JSON names kButter under "tg_dynamite_key", so the
    // tests set and check the dynamite stock by holding kButter.
    KWRef<KWMap> config = KWRef<KWMap>::adopt(
        KWJsonUtil::createKWMapFromString(std::string(R"({"CustomConfig": {"tg_dynamite_key": ")") + kButter + "\"}}"));
    TKGameConstants::sharedGameConstants()->populateCustomObj(config.get());
    script().useDesktop(javaside::kCoreHelper);  // the texts file is read from the disk
    // The writable folder is the test's own, so the resource folder lands in it.
    KWFileUtil::setExternalWriteablePath(app.folder());
    // A static member, so a path left by an earlier test would outlive it. It is emptied here,
    // after the writable folder has changed, and again in TearDown.
    VGUtil::sResourcePath_.clear();
    const std::string texts = app.writeFile(
        "texts.json", R"({"MESSAGE_COMING_SOON": "Coming soon", "MINE_UNLOCK_BUBBLE_MESSAGE": "Opens at level %d"})");
    // Only the two bubble texts are given. The %d in the second takes the unlock level, which
    // gives "Opens at level 3" with kConstants.
    KWLocaleManager::sharedInstance()->configure(texts);
    testsupport::synchroniseServerClock(kNow);
  }
  // Undoes the process-wide settings made in SetUp before the base fixture is torn down, so that
  // the next test does not inherit this one's texts or folder.
  void TearDown() override {
    KWLocaleManager::purgeSharedInstance();
    VGUtil::sResourcePath_.clear();
    KWFileUtil::setExternalWriteablePath("");
    ShortageTest::TearDown();
  }

  // The game-constants row, its visitors' group carrying the mine's group when one is given.
  void writeConstants(const char* mine) {
    // Writes store 2 as a new SQLite file with one constants row, then reads it through the real
    // store reader. A failed ASSERT in here only leaves this helper. The calling test goes on, but
    // is still marked as failed.
    const std::string path = app.folder() + "2.sqlite";
    {
      // The inner block destroys the builder before readStoreAs opens the same path below.
      farmtest::CatalogueBuilder b(path);
      b.storesTable().store(2, "Configuration", "1,2,0,0");
      b.categoriesTable(2).category(2, 5, "Constants", true, "1,4,0,0");
      b.itemsTable(2, 5, "items",
                   farmtest::ownColumnDeclarations<TKVGGameConstants, VGItem>({kVGLangugaeCodeEnglish}));
      // The mine's group is nested under "mole_mine" beside an unrelated entry. With null the
      // column still holds a valid map, {"max_npc": 4}, so what is tested is a missing group and
      // not a missing column.
      const std::string group = mine ? std::string(R"({"max_npc": 4, "mole_mine": )") + mine + "}" : "{\"max_npc\": 4}";
      b.sql("INSERT INTO store2cat5items (_id, _name, npc_constants) VALUES (1, 'Constants', " +
            farmtest::CatalogueBuilder::quote(group.c_str()) + ")");
    }
    const KWSqliteStatus status = farmtest::readStoreAs<TKVGConfigurationStore>(path, 2);
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
  }

  // Looked up on every call rather than kept, because one test purges the shared game state and a
  // stored pointer would then be stale.
  static TKMoleMineManager* mine() { return TKGameState::sharedGameState()->getMoleMineManager(); }
  // Can be null until loadMoleMine or a server record has supplied a model, so load one before
  // using the result.
  static TKMoleMineModel* record() { return mine()->getMoleMineModel(); }
  // The recorded mine map of the pending change set, or null.
  static KWMap* recorded() {
    // The cast gives null both when the entry is absent and when it is not a map, so a null result
    // reads as "nothing recorded".
    return dynamic_cast<KWMap*>(TKDeltaManager::sharedDeltaManager()->getPutMap()->getValueForKey("mole_mine"));
  }
  std::string bubble() const {
    engine::Node* container = hud->getContainerNode();
    auto* label = container ? dynamic_cast<engine::LabelTTF*>(container->getChildByTag(TKMainController::kBubbleLabelTag))
                            : nullptr;
    return label ? label->getString() : "<none>";
  }
  // Needed between passes of a loop, otherwise a bubble from the previous pass could satisfy the
  // next check.
  void clearBubble() {
    if (engine::Node* container = hud->getContainerNode()) container->removeChildByTag(TKMainController::kBubbleLabelTag);
  }
  // Searches the HUD afresh each time, so after a close or a confirm a null result shows that the
  // popup has really left the tree.
  TKMoleMinePopUp* popUp() const {
    auto found = app.findAll<TKMoleMinePopUp>(hud);
    return found.empty() ? nullptr : found.front();
  }
  static std::string sequence() {
    TKMoleMine* node = TKMoleMineManager::findMineNode();
    engine::LayoutAnimationManager* manager = node ? node->getAnimationManager() : nullptr;
    const char* name = manager ? manager->getRunningSequenceName() : nullptr;
    return name ? name : "<none>";
  }

  // The mine open and free, its popup shown.
  TKMoleMinePopUp* openPopUp() {
    // The level has to be set before loadMoleMine: a record made below the unlock level stays
    // locked even after the level is reached. Level 3 just meets the limit in kConstants. The
    // result is null if the tap opened nothing.
    user->setLevel(3);
    mine()->loadMoleMine();
    mine()->handleTouchOnMoleMine();
    return popUp();
  }
  // A run of count sticks confirmed with enough dynamite held.
  void startRun(int count) {
    // Ten sticks cover the counts used here. The count asked for must lie between the popup's
    // first count and its maximum: the loop below only adds, and plus stops at the maximum, so a
    // larger count would keep it running forever.
    hold(kButter, 10);
    TKMoleMinePopUp* shown = openPopUp();
    ASSERT_NE(shown, nullptr);
    while (shown->getDynamiteCount() < count) shown->plusButtonPressed(nullptr);
    shown->confirmButtonPressed(nullptr);
    ASSERT_EQ(record()->getMineState(), kMineStateProcessing);
  }
};

TEST_F(MoleMineTest, WithoutTheMineGroupEveryTapOnlyShowsComingSoon) {
  writeConstants(nullptr);
  // Level 9 is well above the limits used in these tests, so the level cannot be what holds the
  // mine back.
  user->setLevel(9);
  mine()->loadMoleMine();
  ASSERT_NE(record(), nullptr);
  for (tk_kMineState state : {kMineStateFree, kMineStateCompleted}) {
    SCOPED_TRACE(state);
    clearBubble();
    record()->setMineState(state);
    // A completed record with this reward would pay 5 gems if the tap collected it. The count
    // staying at 7 shows that the missing group blocks the award as well as the popup.
    record()->setRewardMeta("2_1_1_5");
    mine()->handleTouchOnMoleMine();
    EXPECT_FALSE(mine()->getIsMineEnabled());
    EXPECT_EQ(bubble(), "Coming soon");
    EXPECT_EQ(popUp(), nullptr);
    EXPECT_EQ(record()->getMineState(), state);
    EXPECT_EQ(user->getBucks(), 7);
  }
  // Without the group the wait time reads as -1 and not 0, and the reward map is null.
  EXPECT_EQ(mine()->getWaitTime(), -1);
  EXPECT_EQ(mine()->getOutPutItemsProbMap(), nullptr);
}

TEST_F(MoleMineTest, BelowTheUnlockLevelTheBubbleNamesTheLevelAndTheRecordStaysLocked) {
  writeConstants(kConstants);
  // One level below the limit of 3, the closest value that still locks the mine.
  user->setLevel(2);
  mine()->loadMoleMine();
  mine()->handleTouchOnMoleMine();
  EXPECT_TRUE(mine()->getIsMineEnabled());
  EXPECT_EQ(bubble(), "Opens at level 3");
  EXPECT_EQ(popUp(), nullptr);
  EXPECT_EQ(record()->getMineState(), kMineStateLocked);

  // Reaching the level does not reopen a record made while locked.
  user->setLevel(3);
  mine()->loadMoleMine();
  mine()->handleTouchOnMoleMine();
  EXPECT_EQ(record()->getMineState(), kMineStateLocked);
  EXPECT_EQ(popUp(), nullptr);
  EXPECT_EQ(sequence(), "locked");
}

TEST_F(MoleMineTest, ThePopUpCountStaysWithinOneAndTheLargestCount) {
  struct Case {
    const char* limits;
    int first;
    bool plusAtFirst, minusAtFirst;
  };
  // The first count is min_dynamite_limit brought into the range from 1 to the maximum: 2 stays 2,
  // 0 or a missing limit becomes 1, and 6 with a maximum of 4 becomes 4. A button starts disabled
  // when the count is already at its end, so a maximum of 1 disables both.
  const Case cases[] = {
      {R"("min_dynamite_limit": 2, "max_dynamite_limit": 4)", 2, true, true},
      {R"("min_dynamite_limit": 0, "max_dynamite_limit": 4)", 1, true, false},
      {R"("min_dynamite_limit": 6, "max_dynamite_limit": 4)", 4, false, true},
      {R"("max_dynamite_limit": 1)", 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limits);
    // Each pass needs its new constants and a new manager, so both the object map and the game
    // state are dropped. The fixture's user belonged to the old state and has to be fetched again
    // before openPopUp sets its level.
    VGObject::freeAccessMap();
    TKGameState::purgeSharedInstance();
    user = TKGameState::sharedGameState()->getUser();
    writeConstants((std::string(R"({"wait_time": 90, )") + c.limits + "}").c_str());
    TKMoleMinePopUp* shown = openPopUp();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getDynamiteCount(), c.first);
    EXPECT_EQ(shown->plusButton_->isEnabled(), c.plusAtFirst);
    EXPECT_EQ(shown->minusButton_->isEnabled(), c.minusAtFirst);
    // Eight presses are more than any range here needs, so the count must stop by itself. It stops
    // at 1 even where the configured minimum is 2: that limit sets only the first count.
    for (int i = 0; i < 8; ++i) shown->minusButtonPressed(nullptr);
    EXPECT_EQ(shown->getDynamiteCount(), 1);
    EXPECT_FALSE(shown->minusButton_->isEnabled());
    for (int i = 0; i < 8; ++i) shown->plusButtonPressed(nullptr);
    EXPECT_EQ(shown->getDynamiteCount(), shown->getMaxCount());
    EXPECT_FALSE(shown->plusButton_->isEnabled());
    shown->closeButtonPressed(nullptr);
    EXPECT_EQ(popUp(), nullptr);
  }
}

TEST_F(MoleMineTest, ThePopUpShowsMinutesAndTheCountInRedAboveTheStock) {
  writeConstants(kConstants);
  // The stock equals the first count of 2, so the normal colour is checked at the boundary. One
  // more stick then exceeds it and turns the text red.
  hold(kButter, 2);
  TKMoleMinePopUp* shown = openPopUp();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getParent(), hud);
  EXPECT_EQ(std::string(shown->timeLabel_->getString()), "3 Minutes");
  EXPECT_EQ(std::string(shown->itemCount_->getString()), "x2");
  EXPECT_EQ(shown->itemCount_->getColor(), engine::Color3B(102, 53, 0));
  shown->plusButtonPressed(nullptr);
  // 270 s are 4.5 minutes, and the half minute is cut off, not rounded up.
  EXPECT_EQ(std::string(shown->timeLabel_->getString()), "4 Minutes");  // 3 x 90 s
  EXPECT_EQ(std::string(shown->itemCount_->getString()), "x3");
  EXPECT_EQ(shown->itemCount_->getColor(), engine::Color3B(255, 0, 0));
  EXPECT_EQ(readerComplaints(), "");
}

TEST_F(MoleMineTest, ThePopUpDoesNotOpenWithoutCountsOrWaitTime) {
  // The three groups lack the maximum count, lack the wait time, and have a wait time of zero.
  // Each makes getInstance return null, so callers have to check its result.
  for (const char* group : {R"({"wait_time": 90})", R"({"max_dynamite_limit": 3})", R"({"wait_time": 0, "max_dynamite_limit": 3})"}) {
    SCOPED_TRACE(group);
    VGObject::freeAccessMap();
    writeConstants(group);
    EXPECT_EQ(TKMoleMinePopUp::getInstance(), nullptr);
  }
}

TEST_F(MoleMineTest, ConfirmTakesTheDynamiteRecordsTheRunAndCompletesOnTime) {
  writeConstants(kConstants);
  startRun(2);
  EXPECT_EQ(popUp(), nullptr);
  // Ten sticks held less the two of the run leaves 8.
  EXPECT_EQ(storage()->getCountForKey(kButter), 8);
  KWMap* map = recorded();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->getIntValueForKey("mine_state", -1), kMineStateProcessing);
  // The reward is drawn at confirmation and stored with the run. It is predictable here because
  // the probability map has a single entry.
  EXPECT_EQ(map->getStringValueForKey("reward_meta_id", ""), "3_1_2_6");
  EXPECT_EQ(map->getIntValueForKey("mine_dynamite_count", -1), 2);
  EXPECT_EQ(map->getLongLongValueForKey("mine_start_time", -1), kNow);
  EXPECT_EQ(record()->getFinishTime(), kNow + 180);
  // Checks that posting is enabled again once the confirmation has finished.
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());

  // Stops 2 s short of the 180 s run to show it does not end early. The next 2.1 s bring the total
  // to 180.1 s, just past the finish.
  app.advanceSeconds(178);
  EXPECT_EQ(record()->getMineState(), kMineStateProcessing);
  app.advanceSeconds(2.1);
  EXPECT_EQ(record()->getMineState(), kMineStateCompleted);
  ASSERT_NE(recorded(), nullptr);
  EXPECT_EQ(recorded()->getIntValueForKey("mine_state", -1), kMineStateCompleted);
  EXPECT_EQ(sequence(), "completed");
}

TEST_F(MoleMineTest, AShortStockRefusesAndClosesThePopUp) {
  writeConstants(kConstants);
  // One stick against a first count of 2 from min_dynamite_limit, so confirming without touching
  // the buttons is already one short.
  hold(kButter, 1);
  TKMoleMinePopUp* shown = openPopUp();
  ASSERT_NE(shown, nullptr);
  shown->confirmButtonPressed(nullptr);
  EXPECT_EQ(popUp(), nullptr);
  EXPECT_EQ(record()->getMineState(), kMineStateFree);
  EXPECT_EQ(storage()->getCountForKey(kButter), 1);
  EXPECT_EQ(recorded(), nullptr);
  // The refusal replaces the mine's popup with the one for missing resources.
  EXPECT_FALSE(app.findAll<TKResourceNeedPopUpLayer>(hud).empty());
}

TEST_F(MoleMineTest, NoDrawnRewardTakesNothingAndStartsNothing) {
  // Two ways to have nothing to draw: an empty map, and an entry whose weight is 0.
  for (const char* weights : {R"({})", R"({"3_1_2_6": 0})"}) {
    SCOPED_TRACE(weights);
    VGObject::freeAccessMap();
    // Empties the pending changes so that the null check on recorded() speaks for this pass alone.
    TKDeltaManager::sharedDeltaManager()->resetDelta();
    writeConstants((std::string(R"({"wait_time": 90, "max_dynamite_limit": 3, "items_prob_map": )") + weights + "}").c_str());
    hold(kButter, 3);
    // Read after hold, so the comparison does not depend on what an earlier pass left in storage.
    const int32_t held = storage()->getCountForKey(kButter);
    mine()->loadMoleMine();
    // Calls the manager directly, which shows that startProcessing itself refuses before taking
    // dynamite, without help from the popup.
    mine()->startProcessing(kButter, 2);
    EXPECT_EQ(record()->getMineState(), kMineStateFree);
    EXPECT_EQ(storage()->getCountForKey(kButter), held);
    EXPECT_EQ(recorded(), nullptr);
  }
}

// One reward text and its expected result. Gems and coins are totals after the award, from a start
// of 7 and 120, while cakes is the gain: "2_1_1_5" gives 7 + 5 = 12 gems and leaves 120 coins.
struct AwardCase {
  const char* reward;
  int32_t gems, coins, cakes;
  // Expected currency log entry, or null for a reward that goes to storage, in which case the log
  // is not checked.
  const char* logged;
};

class MoleMineAwardTest : public MoleMineTest, public ::testing::WithParamInterface<AwardCase> {};

TEST_P(MoleMineAwardTest, ACompletedRunAwardsOnceAndRecordsTheFreeMine) {
  const AwardCase& c = GetParam();
  // The reward under test is the only entry in the map, which makes the draw certain.
  writeConstants((std::string(R"({"unlock_level": 1, "wait_time": 90, "max_dynamite_limit": 3, "items_prob_map": {")") +
                  c.reward + "\": 1}}")
                     .c_str());
  const int32_t cakes = storage()->getCountForKey(kCake);
  startRun(1);
  // One stick lasts 90 s, so 91 s carry the run past its end.
  app.advanceSeconds(91);
  ASSERT_EQ(record()->getMineState(), kMineStateCompleted);

  // On a completed mine the tap collects the reward and sets the mine free.
  mine()->handleTouchOnMoleMine();
  EXPECT_EQ(sequence(), "free");
  EXPECT_EQ(user->getBucks(), c.gems);
  EXPECT_EQ(user->getCoins(), c.coins);
  EXPECT_EQ(storage()->getCountForKey(kCake) - cakes, c.cakes);
  if (c.logged) {
    const auto log = currencyLog();
    EXPECT_NE(std::find(log.begin(), log.end(), c.logged), log.end());
  }
  EXPECT_EQ(record()->getMineState(), kMineStateFree);
  // The reward text is emptied together with the state change, both here and in the recorded map,
  // so the same run cannot be paid again.
  EXPECT_EQ(record()->getRewardMeta(), "");
  ASSERT_NE(recorded(), nullptr);
  EXPECT_EQ(recorded()->getIntValueForKey("mine_state", -1), kMineStateFree);
  EXPECT_EQ(recorded()->getStringValueForKey("reward_meta_id", "?"), "");
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());

  // The recorded record read back by a new manager (a restart) holds nothing to collect.
  KWRef<KWMap> saved = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(KWJsonUtil::getStringFromMap(recorded())));
  auto restarted = engine::RefPtr<TKMoleMineManager>::adopt(new TKMoleMineManager());
  // Loading reports success although a record without a reward yields no model. The null model
  // that follows is therefore expected, and loadMoleMine then makes a fresh free one.
  EXPECT_TRUE(restarted->loadModelFromServer(saved.get()));
  EXPECT_EQ(restarted->getMoleMineModel(), nullptr);
  restarted->loadMoleMine();
  ASSERT_NE(restarted->getMoleMineModel(), nullptr);
  EXPECT_EQ(restarted->getMoleMineModel()->getMineState(), kMineStateFree);
  // Asking for the award again on the free record must change nothing, so the totals below are the
  // same as after the first collection.
  restarted->awardUserWithMineOutputProduct();
  EXPECT_EQ(user->getBucks(), c.gems);
  EXPECT_EQ(user->getCoins(), c.coins);
  EXPECT_EQ(storage()->getCountForKey(kCake) - cakes, c.cakes);
}

INSTANTIATE_TEST_SUITE_P(Rewards, MoleMineAwardTest,
                         ::testing::Values(AwardCase{"2_1_1_5", 12, 120, 0, "5 MINEREWARD"},
                                           AwardCase{"2_2_1_30", 7, 150, 0, "30 MINEREWARD"},
                                           AwardCase{"3_1_2_6", 7, 120, 6, nullptr}));

TEST_F(MoleMineTest, AServerRecordWithARewardIsKeptAndResumesItsRun) {
  writeConstants(kConstants);
  // The run began 100 s before kNow. Its two sticks last 180 s, so it finishes at 100080 with 80 s
  // left, and the 81 s below complete it.
  KWRef<KWMap> saved = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
      R"({"cid": "1", "mine_state": 2, "mine_start_time": 99900, "reward_meta_id": "3_1_2_6",
          "mine_dynamite_count": 2})"));
  ASSERT_TRUE(mine()->loadModelFromServer(saved.get()));
  ASSERT_NE(record(), nullptr);
  EXPECT_EQ(record()->getFinishTime(), 99900 + 180);
  mine()->loadMoleMine();
  EXPECT_EQ(record()->getMineState(), kMineStateProcessing);
  app.advanceSeconds(81);
  EXPECT_EQ(record()->getMineState(), kMineStateCompleted);
}

TEST_F(MoleMineTest, ARunEndingNowCompletesAtOnceAndNoTimerRunsOnAVisitedFarm) {
  writeConstants(kConstants);
  user->setLevel(3);
  mine()->loadMoleMine();
  record()->setMineState(kMineStateProcessing);
  record()->setDynamiteCount(2);
  // The finish time equals the present, so zero seconds remain. That counts as finished, and the
  // check completes the run without waiting for a timer.
  record()->setStartTime(kNow - 180);
  mine()->checkRemainingProcessTime();
  EXPECT_EQ(record()->getMineState(), kMineStateCompleted);

  record()->setMineState(kMineStateProcessing);
  record()->setStartTime(kNow);
  TKGameState::sharedGameState()->setGameMode(kGameModeVisitingNeighbour);
  mine()->checkRemainingProcessTime();
  // The mode goes back to the own farm before time moves. If the check had started a timer during
  // the visit, the 200 s would complete this 180 s run; that it stays in process shows no timer
  // was started.
  TKGameState::sharedGameState()->setGameMode(kGameModeOwnFarm);
  app.advanceSeconds(200);
  EXPECT_EQ(record()->getMineState(), kMineStateProcessing);
}

TEST_F(MoleMineTest, AFarmTapOnTheMineReachesItsManager) {
  writeConstants(kConstants);
  user->setLevel(3);
  mine()->loadMoleMine();
  TKMoleMine* node = TKMoleMineManager::findMineNode();
  ASSERT_NE(node, nullptr);
  ASSERT_NE(node->mineImage_, nullptr);
  const engine::Size size = node->mineImage_->boundingBox().size;
  // The middle of the picture in node coordinates: x is measured from its centre line and y from
  // its bottom edge, as the hit cases of the next test also assume.
  const engine::Point onPicture = node->convertToWorldSpace(engine::Point(0, size.height / 2));
  // The mine stands off the farm's cells, so the tap comes with no valid cell.
  EXPECT_TRUE(controller->handleSpecialObjsSingleTouchEvent(makeGridPoint(-1, -1), onPicture));
  EXPECT_NE(popUp(), nullptr);
}

TEST_F(MoleMineTest, TheNodeIsHitOnItsPictureAndHiddenOffScreen) {
  writeConstants(kConstants);
  mine()->loadMoleMine();
  auto* object = dynamic_cast<TKUIMoleMine*>(controller->getMainLayer()->getChildByTag(kPopUpTagMoleMine));
  ASSERT_NE(object, nullptr);
  TKMoleMine* node = TKMoleMineManager::findMineNode();
  ASSERT_NE(node, nullptr);
  ASSERT_NE(node->mineImage_, nullptr);
  EXPECT_EQ(readerComplaints(), "");
  const engine::Size size = node->mineImage_->boundingBox().size;
  // A picture without width would make the points below meaningless, so the test stops here in
  // that case.
  ASSERT_GT(size.width, 0);
  struct Case {
    float x, y;
    bool hit;
  };
  // Points 2 units inside the left and bottom edges must hit, and points 4 units beyond the right,
  // bottom and top edges must miss.
  const Case cases[] = {
      {0, size.height / 2, true},
      {-size.width / 2 + 2, 2, true},
      {size.width / 2 + 4, size.height / 2, false},
      {0, -4, false},
      {0, size.height + 4, false},
  };
  for (const Case& c : cases) {
    const engine::Point world = node->convertToWorldSpace(engine::Point(c.x, c.y));
    // The cell is the same for all points, so only the world position can decide the result.
    EXPECT_EQ(object->confirmToucheOnMine(makeGridPoint(0, 0), world), c.hit) << c.x << ", " << c.y;
  }

  HelloWorld* farm = controller->getMainLayer();
  const engine::Point kept = farm->getPosition();
  // Moves the mine far off to the left. Visibility is settled during visit(), so each move is
  // followed by a visit before it is checked.
  farm->setPosition(engine::Point(-100000, kept.y));
  node->visit();
  EXPECT_FALSE(node->isVisible());
  const engine::Point inView = object->convertToWorldSpace(node->getPosition());
  // Shifts the farm by the gap between the mine's present world position and (480, 200), which
  // brings the mine to that point whatever the farm's layout is.
  farm->setPosition(farm->getPosition() + engine::Point(480, 200) - inView);
  node->visit();
  EXPECT_TRUE(node->isVisible());
  farm->setPosition(kept);
}

TEST(MoleMineRewardText, SplitsAtTheLastUnderscore) {
  struct Case {
    const char* reward;
    const char* key;
    int count;
  };
  // The key is the text before the last underscore and the count is the number after it. A
  // missing, non-numeric or negative count gives 0 but leaves the key intact, so a usable key does
  // not imply a usable count.
  const Case cases[] = {
      {"2_1_1_5", "2_1_1", 5}, {"3_1_2_12", "3_1_2", 12}, {"", "", 0}, {"3_1_2_", "3_1_2", 0},
      {"3_1_2_x", "3_1_2", 0}, {"3_1_2_-4", "3_1_2", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TKMoleMineManager::truncateAndGetItemKey(c.reward), c.key) << c.reward;
    EXPECT_EQ(TKMoleMineManager::truncateAndGetItemCount(c.reward), c.count) << c.reward;
  }
}

TEST(MoleMineRunDuration, IsCountTimesWaitGuarded) {
  EXPECT_EQ(TKMoleMineRunDuration(3, 90), 270);
  EXPECT_EQ(TKMoleMineRunDuration(0, 90), 0);
  EXPECT_EQ(TKMoleMineRunDuration(3, -1), 0);
  // The product, 10,000,000,000, does not fit in 32 bits and is held at INT32_MAX instead of
  // wrapping. A negative wait, as read when the mine's group is missing, gives 0.
  EXPECT_EQ(TKMoleMineRunDuration(100000, 100000), INT32_MAX);
}

}  // namespace
