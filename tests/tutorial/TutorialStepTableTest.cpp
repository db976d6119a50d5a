// The tutorial's step table: the successor chains the guided tutorial follows, the steps without a
// row, and the texts rebuilt in the current language (formats filled, never used as formats).
#include <gtest/gtest.h>

#include "TutorialFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"

namespace tutorialtests {
namespace {

class TutorialStepTableTest : public TutorialTest {
 protected:
  // The steps reached from the first by following the successors.
  std::vector<int> chainFrom(int step) const {
    std::vector<int> chain;
    while (step != kTutorialStepNone && chain.size() < 64) {
      chain.push_back(step);
      const TKTutorialModel* row = tutorial->getTutorialModel(step);
      step = row ? row->getNextTutorialId() : kTutorialStepNone;
    }
    return chain;
  }
};

TEST_F(TutorialStepTableTest, TheChaptersFollowTheirSuccessorsAndTheIntrosHaveNone) {
  EXPECT_EQ(chainFrom(kTutorialStepStory), (std::vector<int>{31, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  EXPECT_EQ(chainFrom(kTutorialStepBreadNote),
            (std::vector<int>{15, 16, 17, 19, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 32}));
  for (int step : {30, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 46}) {
    ASSERT_NE(tutorial->getTutorialModel(step), nullptr) << step;
    EXPECT_EQ(tutorial->getTutorialModel(step)->getNextTutorialId(), kTutorialStepNone) << step;
  }
  for (int step : {-1, 45, 47, 48, 49, 63, 64}) EXPECT_EQ(tutorial->getTutorialModel(step), nullptr) << step;
  EXPECT_EQ(tutorial->getStepTable()->count(), 46);
}

TEST_F(TutorialStepTableTest, TextsAreFilledNotUsedAsFormatsAndFollowTheLanguage) {
  // The welcome note takes the game's name once; a second "%s" and "%n" stay as written, as does
  // any text of a row that is no format.
  EXPECT_EQ(tutorial->getTutorialModel(kTutorialStepWelcome)->getMessageString(), "Welcome to Acre Farm, %s %n");
  EXPECT_EQ(tutorial->getTutorialModel(kTutorialStepGrowTimeNote)->getMessageString(), "Crops take %s time %n");
  // The daily login key carries the build's reskin code.
  EXPECT_EQ(tutorial->getTutorialModel(kTutorialStepDailyLoginNote)->getMessageString(), "Come back daily");
  // A key without a text shows the key; a row without a title or message has empty ones.
  EXPECT_EQ(tutorial->getTutorialModel(kTutorialStepHarvestIntro)->getTitleLable(), "TUTORIAL_CROPS_HARVESTING_TITLE");
  EXPECT_EQ(tutorial->getTutorialModel(kTutorialStepHarvestIntro)->getMessageString(), "");
  EXPECT_EQ(tutorial->getTutorialModel(kTutorialStepStory)->getTitleLable(), "");

  useTexts(R"({"TUTORIAL_WELCOME_NOTE": "Bienvenue", "TUTORIAL_DAILY_LOGIN_NOTE_rk": "Chaque jour",
              "TUTORIAL_EXPLORE_FARM_NOTE": "Explorez"})");
  tutorial->performLanguageChangedTasks();
  EXPECT_EQ(tutorial->getStepTable()->count(), 46);
  EXPECT_EQ(tutorial->getTutorialModel(kTutorialStepWelcome)->getMessageString(), "Bienvenue");
  EXPECT_EQ(tutorial->getTutorialModel(kTutorialStepDailyLoginNote)->getMessageString(), "Chaque jour");
  EXPECT_EQ(tutorial->getTutorialModel(kTutorialStepExploreNote)->getMessageString(), "Explorez");
  EXPECT_EQ(tutorial->getTutorialModel(kTutorialStepGrowTimeNote)->getMessageString(), "TUTORIAL_CROPS_TAKETIME_NOTE");
}

TEST_F(TutorialStepTableTest, ALanguageChangeGivesTheRaccoonTheTextOfTheActiveTruckStep) {
  user->updateTutorialFlag(static_cast<int32_t>(0x07FFFFFFu) | kStoryDone);  // 0 to 26 done
  tutorial->playTutorial(kTutorialStepWaitForTruck);
  letTheSceneBuild();
  ASSERT_NE(tutorial->getRacoon(), nullptr);
  EXPECT_EQ(tutorial->getRacoon()->getMessage(), "Wait for the truck");
  useTexts(R"({"TUTORIAL_TRUCK_RETURN_WAIT_ACTION": "Attendez le camion"})");
  tutorial->performLanguageChangedTasks();
  EXPECT_EQ(tutorial->getRacoon()->getMessage(), "Attendez le camion");
}

}  // namespace
}  // namespace tutorialtests
