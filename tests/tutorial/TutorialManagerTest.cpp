// The tutorial manager: done bits in both flag words, the guided chain and its analytics, the
// delayed scene and its collapse, counted steps, the skip, visits and guests, resuming a saved
// step, and the nodes it watches.
#include <gtest/gtest.h>

#include <climits>

#include "TutorialFixture.h"
#include "Classes/GameState/TKNeighbourGameState.h"
#include "Classes/UI/Orders/TKOrdersManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "Classes/UI/Orders/TKOrdersPopup.h"

namespace tutorialtests {
namespace {

// Steps 0 to n done, with the story.
int32_t doneUpTo(int last) { return static_cast<int32_t>(((1ull << (last + 1)) - 1) | (1u << kTutorialStepStory)); }

// The shared set-up is used as it is: only the story is done, and the step, the counter and the
// second word are 0. Tests that need earlier steps done set the flags themselves.
class TutorialManagerTest : public TutorialTest {};

TEST_F(TutorialManagerTest, EachStepSetsItsOwnBitInItsWord) {
  // Steps 0 to 31 use the bit of their own number in the first word, and later ones the bit step -
  // 32 in the second. Step 33 gives bit 1, which is 2, and step 63 gives bit 31, the sign bit.
  // Step 32 would be bit 0 but sets nothing, as do the numbers outside 0 to 63.
  struct Case {
    int step;
    int32_t first, second;
  } cases[] = {
      {0, 1, 0},
      {26, 1 << 26, 0},
      {31, INT32_MIN, 0},  // every player's story bit: the stored word is negative
      {32, 0, 0},          // the guest note has no bit
      {33, 0, 2},          // bit 0 of the second word is never used
      {63, 0, INT32_MIN},
      {-1, 0, 0},
      {64, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    user->updateTutorialFlag(0);
    user->updateTutorialFlag2(0);
    // The counter starts at 2 so that its reset shows. It is expected to be 0 for every row, also
    // for those that set no bit.
    user->updateTutorialCounter(2);
    tutorial->embedTutorialBit(c.step);
    EXPECT_EQ(user->getTutorialFlag(), c.first);
    EXPECT_EQ(user->getTutorialFlag2(), c.second);
    EXPECT_EQ(user->getTutorialCounter(), 0);
    EXPECT_EQ(tutorial->isDone(c.step), c.first != 0 || c.second != 0);
  }
  // Setting a bit keeps the others, whatever the sign of the word.
  user->updateTutorialFlag(INT32_MIN);
  // The word starts with only the sign bit set. Step 3 adds 8, and the story must still read as
  // done, so the bit has to be added with no arithmetic that depends on the sign.
  tutorial->embedTutorialBit(3);
  EXPECT_EQ(user->getTutorialFlag(), INT32_MIN | 8);
  EXPECT_TRUE(tutorial->isDone(31));
}

TEST_F(TutorialManagerTest, TheStoryStartsAChainThatRunsToTheFirstChaptersEndLoggingEachIdOnce) {
  user->updateTutorialFlag(0);
  tutorial->setDone(kTutorialStepStory);
  EXPECT_EQ(commonEvents("REGISTGAME"), 1);
  // Each setDone() must have recorded the next step before the loop finishes that one. The check
  // is an ASSERT because after one wrong successor the later rounds would only repeat the failure.
  for (int step = 0; step <= kTutorialStepCollectEggs; ++step) {
    ASSERT_EQ(user->getTutorialStep(), step) << "the successor is recorded as the step";
    tutorial->setDone(step);
  }
  EXPECT_EQ(user->getTutorialStep(), kTutorialStepCollectEggs) << "the chapter ends without a successor";
  // The whole word is compared, so a bit set for a step that the chain did not reach would fail
  // here too.
  EXPECT_EQ(user->getTutorialFlag(), doneUpTo(kTutorialStepCollectEggs));
  const std::vector<std::string> ids = {
      "V120_HARVESTANIM", "V120_HARVEST6WHEAT", "V120_SEEDANIM",        "V120_SEED6WHEAT",    "V120_NPCSEED",
      "V120_CROPMULTIANIM", "V120_NPCCHICKEN",  "V120_HOWTOBUYANIM",    "V120_BUY3CHICKEN",   "V120_FEEDANIM",
      "V120_FEED3CHICKEN", "V120_SPEEDUP3CHICKEN", "V120_COLLECTEGGANIM", "V120_COLLECT3EGG"};
  // The lists are compared entry by entry, which checks the order and that nothing is logged
  // twice. The registration event is not among them, because only events sent under "TUTORIAL" are
  // read back.
  EXPECT_EQ(tutorialEvents(), ids);
  // A step can be finished by setDone() or by setting its bit directly, and both ways are tried on
  // steps that are already done.
  tutorial->setDone(kTutorialStepGrowTimeNote);
  tutorial->embedTutorialBit(kTutorialStepHarvestIntro);
  EXPECT_EQ(tutorialEvents(), ids) << "a step finished again logs nothing";
}

TEST_F(TutorialManagerTest, TwoStepsPlayedWithinTheDelayBuildOneSceneForTheLaterStep) {
  // The plays come at 0 s and 0.3 s. Nothing is shown at 0.6 s, and the box is there at 0.75 s, so
  // the 0.7 s run from the first play and the second play does not restart them. A second run
  // would be due at 1.0 s, which the last advance of 2 s covers.
  tutorial->playTutorial(kTutorialStepGrowTimeNote);
  app.advanceSeconds(0.3);
  tutorial->playTutorial(kTutorialStepExploreNote);
  app.advanceSeconds(0.3);
  EXPECT_EQ(shown<TKTutorialMessageLayer>(), 0u) << "nothing before the first play's delay is over";
  app.advanceSeconds(0.15);
  ASSERT_EQ(shown<TKTutorialMessageLayer>(), 1u);
  ASSERT_NE(tutorial->getMessageLayer(), nullptr);
  EXPECT_EQ(tutorial->getMessageLayer()->getMessage(), "Explore");
  EXPECT_FALSE(hud->settingsButton->isEnabled()) << "a note of the guided tutorial holds the HUD";
  app.advanceSeconds(2);
  EXPECT_EQ(shown<TKTutorialMessageLayer>(), 1u) << "the run does not repeat";
}

TEST_F(TutorialManagerTest, IntrosShowAtOnceAndTheirEndRemovesOnlyTheMessageBox) {
  user->updateTutorialFlag(doneUpTo(1));
  tutorial->playTutorial(kTutorialStepHarvestCrops);
  letTheSceneBuild();
  ASSERT_NE(tutorial->getRacoon(), nullptr);
  ASSERT_NE(tutorial->getArrow(), nullptr);
  EXPECT_EQ(tutorial->getRacoon()->getMessage(), "Harvest six");

  // The harvest step's guide and arrow are on the farm when the intro is played on top. The box is
  // checked without advancing the time, so a delayed scene would fail here.
  tutorial->playTutorial(kTutorialStepRoadsideShopIntro);
  ASSERT_NE(tutorial->getMessageLayer(), nullptr) << "no delay for an intro";
  EXPECT_EQ(tutorial->getMessageLayer()->getMessage(), "Your shop");
  tutorial->setDone(kTutorialStepRoadsideShopIntro);
  EXPECT_EQ(shown<TKTutorialMessageLayer>(), 0u);
  // The harvest step is still going on, so the end of the intro must leave the guide and the arrow
  // that belong to it.
  EXPECT_NE(tutorial->getRacoon(), nullptr);
  EXPECT_NE(tutorial->getArrow(), nullptr);

  // The information box during step 25: only the flag, and no orders popup is built for it.
  user->updateTutorialStep(kTutorialStepOrdersBoardNote);
  // The same call is made with two different recorded steps. Only with the shipping step does it
  // set the flag; with the orders board note it must change nothing.
  tutorial->informationBoxShown();
  EXPECT_FALSE(tutorial->isDone(kTutorialStepInfoBoxShown));
  user->updateTutorialStep(kTutorialStepShipOrder);
  tutorial->informationBoxShown();
  EXPECT_TRUE(tutorial->isDone(kTutorialStepInfoBoxShown));
  EXPECT_NE(tutorial->getRacoon(), nullptr);
  EXPECT_NE(tutorial->getArrow(), nullptr);
  EXPECT_EQ(TKGameState::sharedGameState()->getOrdersManager()->getOrdersPopupRefrence(), nullptr);
  EXPECT_EQ(app.find<TKOrdersPopup>(), nullptr);
  EXPECT_EQ(user->getTutorialStep(), kTutorialStepShipOrder) << "a flag step plays no successor";
}

TEST_F(TutorialManagerTest, ANodeRemovedByOthersIsNoLongerTheManagers) {
  tutorial->playTutorial(kTutorialStepRoadsideShopIntro);
  // This reference keeps the box alive after its removal. The manager's null must therefore come
  // from the box having left the scene, not from its having been freed.
  engine::RefPtr<TKTutorialMessageLayer> box = engine::RefPtr<TKTutorialMessageLayer>::retain(tutorial->getMessageLayer());
  ASSERT_TRUE(box);
  box->removeFromParentAndCleanup(true);
  EXPECT_EQ(tutorial->getMessageLayer(), nullptr) << "off the scene, though still alive";
  // The manager finishes the step and cleans up while the box is already gone from the scene;
  // neither call may fail or put it back.
  tutorial->setDone(kTutorialStepRoadsideShopIntro);
  tutorial->removeAndCleanObjects(kTutorialStepNone);
  EXPECT_EQ(box->getParent(), nullptr);
  // The test lets go of its own reference, and the manager is asked once more, since it must not
  // hand out a pointer to a freed box.
  box.reset();
  EXPECT_EQ(tutorial->getMessageLayer(), nullptr);
}

TEST_F(TutorialManagerTest, ACountedStepShowsWhatIsLeftAndEndsAtItsCount) {
  user->updateTutorialFlag(doneUpTo(1));
  tutorial->playTutorial(kTutorialStepHarvestCrops);
  letTheSceneBuild();
  // The sixth update ends the step and takes the guide off the farm, but its last message is still
  // read after that. Without this reference the pointer could be dangling by then.
  engine::RefPtr<TKTutorialRacoon> guide = engine::RefPtr<TKTutorialRacoon>::retain(tutorial->getRacoon());
  ASSERT_TRUE(guide);
  // The step needs six harvests and shows six less the counter. The first call makes the counter 1
  // and shows 5; the sixth shows 0 and finishes the step, which also puts the counter back to 0
  // for the next counted step.
  for (int left = 5; left >= 0; --left) {
    tutorial->updateCounter(kTutorialStepHarvestCrops);
    EXPECT_EQ(guide->getMessage(), std::to_string(left) + " more to harvest");
  }
  EXPECT_TRUE(tutorial->isDone(kTutorialStepHarvestCrops));
  EXPECT_EQ(user->getTutorialCounter(), 0);
  EXPECT_EQ(user->getTutorialStep(), kTutorialStepSeedingIntro);
  EXPECT_EQ(guide->getParent(), nullptr);
  EXPECT_EQ(tutorial->getArrow(), nullptr);

  // A progress text is a format filled with one number; what else it holds stays as written.
  useTexts(R"({"TUTORIAL_CROPS_SEED_MORE_MESSAGE": "%d to go %s%n"})");
  // Finishing the intro plays the seeding step as its successor. The tutorial was not told that
  // the texts changed, so the new text can only appear if it is looked up when the message is
  // made.
  tutorial->setDone(kTutorialStepSeedingIntro);
  letTheSceneBuild();
  tutorial->updateCounter(kTutorialStepSeedCrops);
  ASSERT_NE(tutorial->getRacoon(), nullptr);
  EXPECT_EQ(tutorial->getRacoon()->getMessage(), "5 to go %s%n");
}

TEST_F(TutorialManagerTest, ACounterReadBackAfterARestartShowsWhatIsLeftAtOnce) {
  user->updateTutorialFlag(doneUpTo(1));
  user->updateTutorialStep(kTutorialStepHarvestCrops);
  // Two of the six are already done, so 4 are left. Resuming must keep this counter, and the guide
  // must show the rest when it is built, with no updateCounter() call to refresh it.
  user->updateTutorialCounter(2);
  tutorial->resumeTutorialsIfPending();
  letTheSceneBuild();
  ASSERT_NE(tutorial->getRacoon(), nullptr);
  EXPECT_EQ(tutorial->getRacoon()->getMessage(), "4 more to harvest");
}

TEST_F(TutorialManagerTest, BadCountsAndStepsWithoutARowChangeNothing) {
  user->updateTutorialFlag(doneUpTo(1));
  user->updateTutorialStep(kTutorialStepHarvestCrops);
  // The stored -3 is taken as 0 and the update adds one, which gives 1. Counting on from -3 would
  // give -2 and demand three harvests too many.
  user->updateTutorialCounter(-3);
  tutorial->updateCounter(kTutorialStepHarvestCrops);
  EXPECT_EQ(user->getTutorialCounter(), 1) << "a negative counter reads 0";
  EXPECT_EQ(logCount("is negative, read as 0"), 1);

  // Neither step fits the call made for it: the first is not a counted step and the second has no
  // row to show. Both calls only log, and the counter stays at the 1 reached above.
  tutorial->updateCounter(kTutorialStepInfoBoxShown);
  tutorial->updateTutorialDialogMessage(kTutorialStepTrainIntro);
  EXPECT_EQ(user->getTutorialCounter(), 1);
  EXPECT_FALSE(tutorial->isDone(kTutorialStepInfoBoxShown));
  EXPECT_EQ(logCount("no counted step 45"), 1);
  EXPECT_EQ(logCount("no step 47 to show"), 1);
}

TEST_F(TutorialManagerTest, ResumingPlaysTheSavedStepOrItsSuccessor) {
  // The flags decide what is resumed. A saved step whose bit is clear is played itself, and one
  // whose bit is set gives way to its successor, or to nothing if it has none. The guest note can
  // never read as done, so it is played itself.
  struct Case {
    const char* name;
    int saved;
    int32_t flags;
    int played;  // kTutorialStepNone: nothing
  } cases[] = {
      {"a step not yet done", kTutorialStepHarvestCrops, doneUpTo(1), kTutorialStepHarvestCrops},
      {"a done step's successor", kTutorialStepGrowTimeNote, doneUpTo(5), kTutorialStepMultiplyIntro},
      {"the guest note, which has no bit", kTutorialStepGuestNote, doneUpTo(30), kTutorialStepGuestNote},
      {"the chapter's end", kTutorialStepCollectEggs, doneUpTo(14), kTutorialStepNone},
      {"an intro", kTutorialStepRoadsideShopIntro, doneUpTo(30), kTutorialStepNone},
      {"no step", kTutorialStepNone, doneUpTo(30), kTutorialStepNone},
      {"below the steps", -5, kStoryDone, kTutorialStepNone},
      {"above the steps", 64, kStoryDone, kTutorialStepNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    user->updateTutorialFlag(c.flags);
    user->updateTutorialStep(c.saved);
    // The log goes on growing over the rows, so each row compares the count before and after its
    // own call.
    const int plays = logCount("TKTutorialManager::playTutorial");
    tutorial->resumeTutorialsIfPending();
    EXPECT_EQ(logCount("TKTutorialManager::playTutorial") - plays, c.played == kTutorialStepNone ? 0 : 1);
    // When nothing is played the saved value stays as it was, even -5 or 64; resuming does not
    // correct it.
    EXPECT_EQ(user->getTutorialStep(), c.played == kTutorialStepNone ? c.saved : c.played);
    // A resumed step may have left its delayed build waiting. It is cancelled here so that it
    // cannot run during a later row.
    tutorial->unscheduleAllSchedulers();
  }
  // The two are -5 and 64. Having no saved step is a normal state and is not logged as out of
  // range.
  EXPECT_EQ(logCount("out of range; nothing resumed"), 2);
}

TEST_F(TutorialManagerTest, TheSkipFinishesTheGuidedStepsAndLeavesOneNoteWithTheHudFree) {
  user->updateTutorialStep(kTutorialStepHarvestCrops);
  hud->skipTutorialButtonClicked();
  std::vector<int> done;
  // The story is added last because the done steps are collected in rising order and the lists are
  // compared entry by entry. Steps 29 and 30 must stay open.
  for (int step = 1; step <= 28; ++step) done.push_back(step);
  done.push_back(kTutorialStepStory);
  EXPECT_EQ(stepsDoneBelow32(), done) << "step 0 is not one of the skipped";
  EXPECT_TRUE(tutorial->getIsSkipped());
  EXPECT_FALSE(tutorial->isTutorialActive());
  letTheSceneBuild();
  EXPECT_EQ(shown<TKTutorialMessageLayer>(), 1u);
  ASSERT_NE(tutorial->getMessageLayer(), nullptr);
  EXPECT_EQ(tutorial->getMessageLayer()->getMessage(), "Come back daily") << "the daily login note, with a popup manager";
  EXPECT_EQ(user->getTutorialStep(), kTutorialStepDailyLoginNote);
  // The same kind of note disables this button during the guided tutorial; after the skip it must
  // not.
  EXPECT_TRUE(hud->settingsButton->isEnabled());

  tutorial->setDone(kTutorialStepDailyLoginNote);
  // Finishing the daily note no longer leads anywhere after the skip, so the next step has to be
  // played by hand.
  tutorial->playTutorial(kTutorialStepThankYou);
  EXPECT_TRUE(hud->settingsButton->isEnabled()) << "a step after the skip leaves the HUD free";
  letTheSceneBuild();
  tutorial->setDone(kTutorialStepThankYou);
  EXPECT_EQ(user->getTutorialStep(), kTutorialStepThankYou) << "no successor after the skip";
  // Waiting out the delay proves that no scene of a successor was still to come.
  letTheSceneBuild();
  EXPECT_EQ(shown<TKTutorialMessageLayer>(), 0u);
}

TEST_F(TutorialManagerTest, OnAVisitOnlyTheLikeIntroPlaysAndItsEndIsTheLike) {
  TKGameState* state = TKGameState::sharedGameState();
  state->setGameMode(kGameModeVisitingNeighbour);
  // The map is created for this test, and adopt() hands its ownership to the reference, which
  // releases it at the end. The reply says that the farm is not liked yet, so the like at the end
  // can only come from the step.
  KWRef<KWMap> visit = KWRef<KWMap>::adopt(
      KWJsonUtil::createKWMapFromString(R"({"data": {"user": {"user_id": "n7", "level": 3}, "is_liked": 0}})"));
  state->loadGameStateFromServer(visit.get());
  ASSERT_NE(state->getNeighbourGameState(), nullptr);
  ASSERT_FALSE(state->getNeighbourLiked());
  // One delayed note and one intro that normally shows at once are tried, and both must be
  // refused: no box appears, and the recorded step stays 0.
  tutorial->playTutorial(kTutorialStepGrowTimeNote);
  tutorial->playTutorial(kTutorialStepRoadsideShopIntro);
  letTheSceneBuild();
  EXPECT_EQ(user->getTutorialStep(), 0);
  EXPECT_EQ(shown<TKTutorialMessageLayer>(), 0u);

  tutorial->playTutorial(kTutorialStepVisitLike);
  EXPECT_EQ(shown<TKTutorialMessageLayer>(), 1u);
  // On a visit the end of this step likes the neighbour's farm instead of setting the step's bit,
  // so both flag words keep their values.
  tutorial->setDone(kTutorialStepVisitLike);
  EXPECT_EQ(shown<TKTutorialMessageLayer>(), 0u);
  EXPECT_TRUE(state->getNeighbourLiked());
  EXPECT_FALSE(tutorial->isDone(kTutorialStepVisitLike)) << "the bit waits for the own farm's start";
  EXPECT_EQ(user->getTutorialFlag2(), 0);
  // The game state is shared, so the visit is ended here and the neighbour's data dropped.
  state->setGameMode(kGameModeOwnFarm);
  state->resetNeighborGameState();
}

TEST_F(TutorialManagerTest, TheGuestNoteIsForGuestsOnly) {
  user->updateTutorialFlag(doneUpTo(29));
  tutorial->playTutorial(kTutorialStepGuestNote);
  EXPECT_EQ(user->getTutorialStep(), kTutorialStepGuestNote);
  ASSERT_NE(tutorial->getMessageLayer(), nullptr) << "shown at once";
  // The box is taken away without finishing the note, so a box found later can only come from the
  // second play.
  tutorial->removeAndCleanObjects(kTutorialStepNone);

  // The player now has an account with an e-mail address and no longer counts as a guest. The
  // loader is given a pointer to a member of the fixture, which the tear-down takes back.
  signInAsRegistered();
  tutorial->playTutorial(kTutorialStepGuestNote);
  EXPECT_FALSE(tutorial->isDone(kTutorialStepGuestNote));
  EXPECT_EQ(user->getTutorialStep(), kTutorialStepDailyLoginNote) << "finished at once, the daily note follows";
  // The daily note, unlike the guest note, is built after the delay, so the time has to pass
  // before its box can be found.
  letTheSceneBuild();
  ASSERT_NE(tutorial->getMessageLayer(), nullptr);
  EXPECT_EQ(tutorial->getMessageLayer()->getMessage(), "Come back daily");
}

TEST_F(TutorialManagerTest, TheFinishedTutorialIsReportedToThePartners) {
  installSharedGameConfig(R"({"tessera": {"enabled": true, "app_id": "tx"},
      "analytics": {"tap_joy": {"enabled": true, "app_id": "t1", "app_secret": "ts",
                                "events": {"finish_tutorial": "ev-9"}}}})");
  // Every step before the shipping step is done. Finishing that step must report nothing yet; the
  // report is due with the note that follows it.
  user->updateTutorialFlag(doneUpTo(24));
  tutorial->setDone(kTutorialStepShipOrder);
  EXPECT_EQ(script().count("reportEvent"), 0u);
  EXPECT_EQ(script().count("tapjoyPPEActionComplete"), 0u);
  tutorial->setDone(kTutorialStepShippedNote);
  ASSERT_EQ(script().count("reportEvent"), 1u);
  EXPECT_EQ(script().last("reportEvent").args.at(0).asString(), "FinishTutorial");
  ASSERT_EQ(script().count("tapjoyPPEActionComplete"), 1u);
  // The first partner gets a fixed event name, while this one gets the id that the configuration
  // lists under "finish_tutorial".
  EXPECT_EQ(script().last("tapjoyPPEActionComplete").args.at(0).asString(), "ev-9");
}

}  // namespace
}  // namespace tutorialtests
