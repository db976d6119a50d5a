// Which tutorial steps are done, read from the player's two flag words, and when the guided
// tutorial counts as running (the HUD's skip button and menu follow it).
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"

namespace {

using hudtests::HudTest;

class TutorialStepsTest : public HudTest {};

TEST_F(TutorialStepsTest, DoneBitsComeFromTheTwoFlagWords) {
  user->updateTutorialFlag(static_cast<int32_t>((1u << 0) | (1u << 26) | (1u << 31)));
  user->updateTutorialFlag2(static_cast<int32_t>((1u << 0) | (1u << 1) | (1u << 31)));
  TKTutorialManager* tutorial = TKGameState::sharedGameState()->getTutorialManager();
  struct Case {
    int step;
    bool done;
  } cases[] = {{0, true},   {1, false},  {26, true}, {31, true},  {32, false},  // step 32 has no bit
               {33, true},  {34, false}, {63, true}, {-1, false}, {64, false}};
  for (const Case& c : cases) EXPECT_EQ(tutorial->isDone(c.step), c.done) << c.step;
  EXPECT_FALSE(tutorial->isTutorialActive());
  user->updateTutorialFlag(1 << 25);
  EXPECT_TRUE(tutorial->isTutorialActive());
}

}  // namespace
