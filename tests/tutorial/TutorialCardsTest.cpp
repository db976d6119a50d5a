// The tutorial's cards and the harvest demonstration: what each card step shows, touches that
// miss the confirm button, a card file that does not load, and the sweep over the harvest patches.
#include <gtest/gtest.h>

#include <string>

#include "TutorialFixture.h"
#include "Classes/UI/Tutorial/TKTutorialBreadMaker.h"
#include "Classes/UI/Tutorial/TKTutorialBuyChicken.h"
#include "Classes/UI/Tutorial/TKTutorialCommonPopUp.h"
#include "Classes/UI/Tutorial/TKTutorialHarvestCropPopUp.h"
#include "Classes/UI/Tutorial/TKTutorialHarvestPatch.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Menu.h"
#include "tests/support/LayoutBuilder.h"

namespace tutorialtests {
namespace {

// Sets bits 0 to last and the story's bit. With last = 1 the shift gives 4, less one is 3, so
// steps 0 and 1 are done. The 64-bit one keeps the shift defined even for last = 31, where a
// 32-bit shift by 32 would not be, and last = -1 leaves only the story's bit.
int32_t doneUpTo(int last) { return static_cast<int32_t>(((1ull << (last + 1)) - 1) | (1u << kTutorialStepStory)); }

std::string text(engine::Node* node) {
  auto* label = dynamic_cast<engine::LabelTTF*>(node);
  return label ? label->text() : std::string("(no label)");
}

class TutorialCardsTest : public TutorialTest {
 protected:
  // This table replaces the one the shared set-up installed, so a text that is not listed here is
  // not available to the card tests.
  void SetUp() override {
    TutorialTest::SetUp();
    useTexts(R"({"TUTORIAL_CROPS_SEEDING_TITLE": "Seed", "TUTORIAL_CHICKEN_PURCHASE_TITLE": "Buy chickens",)"
             R"("TUTORIAL_CHICKEN_BUY_ITEM_DESC": "Lays eggs", "TUTORIAL_CHICKEN_BUY_ITEM_NAME": "Hen",)"
             R"("TUTORIAL_BREAD_MAKER_TITLE": "Bread", "TUTORIAL_BREAD_MAKER_EMPTY": "Nothing yet",)"
             R"("TUTORIAL_CROPS_MULTIPLY_TITLE": "More", "TUTORIAL_CHICKEN_FEED_TITLE": "Feed",)"
             R"("TUTORIAL_EGG_COLLECT_TITLE": "Eggs", "TUTORIAL_CROPS_HARVESTING_TITLE": "Harvest"})");
    // The tutorial took its texts from the earlier table during the shared set-up. It has to read
    // them again after the new table is in place, or the cards would not carry these titles.
    tutorial->performLanguageChangedTasks();
  }
  // The step's scene, played as the successor of the step before it.
  void buildStep(int step) {
    // The player is put into the state that finishing the previous step would leave: everything
    // before this step is done and the step itself is recorded. The scene is then built by a
    // direct call, without playing the step and waiting for its 0.7 s delay.
    user->updateTutorialFlag(doneUpTo(step - 1));
    user->updateTutorialStep(step);
    tutorial->performDelayedExecution();
    app.step();
  }
  engine::Node* member(const char* name, engine::Node* root) const { return app.findByMember(name, root); }
  // The button is taken as the first child of the menu. If the menu is missing, the failure is
  // already recorded and the returned point is only there to let the function finish.
  engine::Point confirmButton(engine::Node* card) const {
    engine::Node* menu = member("confirmMenu", card);
    EXPECT_NE(menu, nullptr);
    auto* item = menu ? static_cast<engine::Node*>(menu->getChildren()->objectAtIndex(0)) : nullptr;
    return item ? testsupport::HeadlessApp::centreOf(item) : engine::Point();
  }
};

TEST_F(TutorialCardsTest, EachCardStepShowsItsCardFilledFromItsLayout) {
  struct Case {
    int step;
    const char* layout;
    const char* kind;
  } cases[] = {
      {kTutorialStepSeedingIntro, "TKTutorialCropSeeding.ccbi", "common"},
      {kTutorialStepMultiplyIntro, "TKTutorialCropMultiply.ccbi", "common"},
      {kTutorialStepFeedIntro, "TKTutorialChickenFeeding.ccbi", "common"},
      {kTutorialStepEggIntro, "TKTutorialEggCollect.ccbi", "common"},
      {kTutorialStepChickenOffer, "TKTutorialChickenPurchase.ccbi", "chicken"},
      {kTutorialStepBreadMakerIntro, "TKTutorialBreadMaker.ccbi", "bread"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    buildStep(c.step);
    engine::Node* card = tutorial->getPopUp();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getParent(), controller->getMainScene());
    EXPECT_EQ(card->getZOrder(), 4);
    EXPECT_EQ(readerComplaints(), "");
    const std::string title = tutorial->getTutorialModel(c.step)->getTitleLable();
    EXPECT_EQ(text(member("titleLable_", card)), title);
    auto* menu = dynamic_cast<engine::Menu*>(member("confirmMenu", card));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getTouchPriority(), -132);
    const std::string kind = c.kind;
    // Comparing two booleans checks both directions: the chicken card must be of this class and no
    // other card may be. For a "common" row both this cast and the next must fail, while the cast
    // to the common class must succeed for every row.
    EXPECT_EQ(dynamic_cast<TKTutorialBuyChicken*>(card) != nullptr, kind == "chicken");
    EXPECT_EQ(dynamic_cast<TKTutorialBreadMaker*>(card) != nullptr, kind == "bread");
    ASSERT_NE(dynamic_cast<TKTutorialCommonPopUp*>(card), nullptr);
    auto* titleLabel = dynamic_cast<engine::LabelTTF*>(member("titleLable_", card));
    // This compares pointers, not texts: the title that the common class holds must be the very
    // label found in the layout, also on the cards of the derived classes.
    EXPECT_EQ(dynamic_cast<TKTutorialCommonPopUp*>(card)->getTitleLabel(), titleLabel) << "every card's own title";
    // Only the common card fits its short title up to 45 points; the others keep the layout's 34.
    EXPECT_EQ(titleLabel->getFontSize(), kind == "common" ? 45 : 34);
    if (kind == "chicken") {
      EXPECT_EQ(text(member("pricelbl", card)), "10") << "whatever the catalogue's price";
      EXPECT_EQ(text(member("desclbl", card)), "Lays eggs");
      EXPECT_EQ(text(member("chickenTitlelbl", card)), "Hen");
    }
    if (kind == "bread") {
      EXPECT_EQ(text(member("emptyLabel1", card)), "Nothing yet");
      EXPECT_EQ(text(member("emptyLabel2", card)), "Nothing yet");
    }
    // The card is taken away without pressing its button, so the next round cannot mistake it for
    // its own card.
    tutorial->removeAndCleanObjects(kTutorialStepNone);
  }
}

TEST_F(TutorialCardsTest, OnlyTheConfirmButtonActsAndItFinishesTheRecordedStep) {
  buildStep(kTutorialStepChickenOffer);
  engine::Node* card = tutorial->getPopUp();
  ASSERT_NE(card, nullptr);
  // The tap sound stands for a pressed button, so the count before the taps is kept and compared.
  // The settings button lies on the HUD beneath the card, and the second tap hits an arbitrary
  // point.
  const int taps = tapSounds();
  app.tap(testsupport::HeadlessApp::centreOf(hud->settingsButton.get()));
  app.tap(engine::Point(40, 40));
  EXPECT_EQ(tapSounds(), taps) << "nothing beneath the card was pressed";
  EXPECT_EQ(tutorial->getPopUp(), card);
  EXPECT_FALSE(tutorial->isDone(kTutorialStepChickenOffer));

  hearEffects();
  // The card may be freed once it is off the stage: watch it, not point at it.
  const engine::WeakPtr<engine::Node> watched(card);
  app.tap(confirmButton(card));
  EXPECT_EQ(tapSounds(), taps + 1);
  EXPECT_TRUE(tutorial->isDone(kTutorialStepChickenOffer));
  EXPECT_EQ(tutorial->getPopUp(), nullptr);
  EXPECT_TRUE(!watched || watched->getParent() == nullptr) << "the card left the stage";
  // Finishing the step records its successor at once, before the successor's scene has been built.
  EXPECT_EQ(user->getTutorialStep(), kTutorialStepBuyChickens);
}

TEST_F(TutorialCardsTest, ACardFileThatDoesNotLoadShowsNothingAndLogs) {
  // The two files fail at different stages. The first cannot be parsed at all; the second is a
  // valid layout, but its root is the common card where the chicken card's own class is needed.
  app.writeFile("TKTutorialCropSeeding.ccbi", "{ not a layout");
  app.writeFile("TKTutorialChickenPurchase.ccbi",
                testsupport::LayoutBuilder("TKTutorialCommonPopUp").json());  // a card of another class
  for (int step : {kTutorialStepSeedingIntro, kTutorialStepChickenOffer}) {
    SCOPED_TRACE(step);
    buildStep(step);
    EXPECT_EQ(tutorial->getPopUp(), nullptr);
    // The manager holding no card is not enough, so the farm scene is searched too, in case a
    // half-built card was left on it.
    EXPECT_EQ(shown<TKTutorialCommonPopUp>(), 0u);
  }
  EXPECT_EQ(logCount("TKTutorialCropSeeding.ccbi is not JSON"), 1);
  EXPECT_EQ(logCount("TKTutorialChickenPurchase.ccbi gives no view of its class"), 1);
}

// ---- the harvest demonstration ----

class HarvestCardTest : public TutorialCardsTest {
 protected:
  // The card of step 1 on the farm, its own timeline stopped so the test moves the sprite.
  TKTutorialHarvestCropPopUp* showCard() {
    buildStep(kTutorialStepHarvestIntro);
    TKTutorialHarvestCropPopUp* card = tutorial->getHarvestPopUp();
    // A function that returns a value cannot use ASSERT_NE, so the failure is recorded and null is
    // returned before the timeline is touched. Each caller asserts on the result.
    EXPECT_NE(card, nullptr);
    if (!card) return nullptr;
    timelines(card)->stopAnimations();
    return card;
  }
  // A loaded layout keeps its animation manager as the user object of its root node. The result is
  // null when the node has none, but the node itself must not be null.
  static engine::LayoutAnimationManager* timelines(engine::Node* node) {
    return dynamic_cast<engine::LayoutAnimationManager*>(node->getUserObject());
  }
  // The box's position is copied without conversion, so the sprite and the boxes must share one
  // coordinate space. A failed assertion leaves only this helper; the test that called it goes on.
  void moveInto(TKTutorialHarvestCropPopUp* card, int box) {
    engine::Node* area = member(("box_" + std::to_string(box)).c_str(), card);
    ASSERT_NE(area, nullptr);
    member("movingSprite", card)->setPosition(area->getPosition());
  }
  // The patches' looks, "3" standing and "4" harvested, patch 1 first.
  std::string looks(TKTutorialHarvestCropPopUp* card) const {
    std::string out;
    for (int i = 1; i <= 6; ++i) {
      // Each patch adds one character, and a missing one adds "?", so the place in the string
      // still tells which patch it is. "433333" means that only patch 1 is harvested.
      auto* patch = dynamic_cast<TKTutorialHarvestPatch*>(member(("TKCropUI_" + std::to_string(i)).c_str(), card));
      out += patch ? patch->getState() : "?";
    }
    return out;
  }
};

TEST_F(HarvestCardTest, TheCardShowsItsTitleAndStartsTheDemonstrationWithTheCropsStanding) {
  // The step is built directly, not through showCard(), because that helper stops the timeline
  // whose name is checked below.
  buildStep(kTutorialStepHarvestIntro);
  TKTutorialHarvestCropPopUp* card = tutorial->getHarvestPopUp();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(readerComplaints(), "");
  EXPECT_EQ(card->getParent(), controller->getMainScene());
  EXPECT_EQ(card->getZOrder(), 4);
  EXPECT_EQ(text(member("titleLabel", card)), "Harvest");
  EXPECT_STREQ(timelines(card)->getRunningSequenceName(), "CropHarvesting 1");
  EXPECT_EQ(looks(card), "333333");
  auto* patch = member("TKCropUI_1", card);
  ASSERT_NE(timelines(patch), nullptr) << "each patch has its own looks";
  // Were the managers the same, changing the look of one patch would run on the timeline that
  // moves the sprite.
  EXPECT_NE(timelines(patch), timelines(card));
  EXPECT_EQ(dynamic_cast<engine::Menu*>(member("confirmMenu", card))->getTouchPriority(), -132);
}

TEST_F(HarvestCardTest, ThePatchesAreHarvestedStrictlyInOrderOncePerSweep) {
  TKTutorialHarvestCropPopUp* card = showCard();
  ASSERT_NE(card, nullptr);
  // The counter says how many boxes the sweep has passed, so the one that counts next is always
  // counter + 1. At 0 only box 1 is accepted; at 1 the sprite may stand in box 1 again or in box 3
  // and nothing changes until it reaches box 2.
  moveInto(card, 3);
  card->updateCrops();
  EXPECT_EQ(card->getHarvestCounter(), 0) << "box 3 waits for boxes 1 and 2";
  moveInto(card, 1);
  card->updateCrops();
  card->updateCrops();
  EXPECT_EQ(card->getHarvestCounter(), 1) << "two ticks in box 1 harvest once";
  EXPECT_EQ(looks(card), "433333");
  moveInto(card, 3);
  card->updateCrops();
  EXPECT_EQ(card->getHarvestCounter(), 1) << "still waiting for box 2";
  // Boxes 2 to 5 take the counter from 1 to 5, and box 6 wraps it to 0. The patches keep their
  // harvested look, because only the end of the timeline grows them back.
  for (int box = 2; box <= 6; ++box) {
    moveInto(card, box);
    card->updateCrops();
  }
  EXPECT_EQ(card->getHarvestCounter(), 0) << "a new sweep can start";
  EXPECT_EQ(looks(card), "444444");
  // Patch 1 already looks harvested, yet box 1 is counted again: the order depends on the counter,
  // not on the looks.
  moveInto(card, 1);
  card->updateCrops();
  EXPECT_EQ(card->getHarvestCounter(), 1);
}

TEST_F(HarvestCardTest, TheTickRunsOnItsOwnAndATimelinesEndGrowsEverythingBack) {
  buildStep(kTutorialStepHarvestIntro);
  TKTutorialHarvestCropPopUp* card = tutorial->getHarvestPopUp();
  ASSERT_NE(card, nullptr);
  // The shipped timeline sweeps the sprite over all six boxes, then the crops grow back.
  const float sweep = timelines(card)->getSequenceDuration("CropHarvesting 1");
  ASSERT_GT(sweep, 0);
  // No updateCrops() is called here, so the harvest has to come from the card's own tick. The
  // first check is 0.5 s before the end of the timeline, and the next advance of 0.6 s passes it
  // by 0.1 s.
  app.advanceSeconds(sweep - 0.5);
  EXPECT_EQ(looks(card), "444444");
  app.advanceSeconds(0.6);
  EXPECT_EQ(looks(card), "333333");
  EXPECT_EQ(card->getHarvestCounter(), 0);
}

TEST_F(HarvestCardTest, ALayoutWithoutTheSpriteOrABoxSkipsThatWork) {
  // The reduced layout is written under the name the card loads, so it must be there before
  // getInstance() is called. It has one box and one patch, and the sprite gets no position of its
  // own.
  testsupport::LayoutBuilder("TKTutorialHarvestCropPopUp")
      .member("box_1", "Node").property("size", "[60, 60]")
      .member("TKCropUI_1", "TKTutorialHarvestPatch")
      .member("movingSprite", "Sprite")
      .write(app.folder(), "TKTutorialHarvestCropPopUp.ccbi");
  TKTutorialHarvestCropPopUp* card = TKTutorialHarvestCropPopUp::getInstance("Harvest");
  ASSERT_NE(card, nullptr);
  controller->getMainScene()->addChild(card);
  card->updateCrops();
  EXPECT_EQ(card->getHarvestCounter(), 1) << "the sprite starts inside box 1";
  card->updateCrops();
  EXPECT_EQ(card->getHarvestCounter(), 1) << "no box 2";
  // The end of the timeline is signalled by hand while patches 2 to 6 do not exist. Nothing is
  // expected afterwards; the check is that the call copes with the gaps and returns.
  card->completedAnimationSequenceNamed("CropHarvesting 1");
  card->removeFromParentAndCleanup(true);

  // This layout has a box but no sprite, the opposite gap, so the tick has nothing whose position
  // it could compare.
  testsupport::LayoutBuilder("TKTutorialHarvestCropPopUp").member("box_1", "Node")
      .write(app.folder(), "TKTutorialHarvestCropPopUp.ccbi");
  card = TKTutorialHarvestCropPopUp::getInstance("Harvest");
  ASSERT_NE(card, nullptr);
  card->updateCrops();
  EXPECT_EQ(card->getHarvestCounter(), 0) << "without the sprite nothing is followed";
}

TEST_F(HarvestCardTest, TheConfirmButtonFinishesTheStepAndATapElsewhereNothing) {
  TKTutorialHarvestCropPopUp* card = showCard();
  ASSERT_NE(card, nullptr);
  app.tap(testsupport::HeadlessApp::centreOf(hud->settingsButton.get()));
  // The manager holds this card apart from the others, so it is asked for through
  // getHarvestPopUp() and not getPopUp().
  EXPECT_EQ(tutorial->getHarvestPopUp(), card);
  app.tap(confirmButton(card));
  EXPECT_TRUE(tutorial->isDone(kTutorialStepHarvestIntro));
  EXPECT_EQ(tutorial->getHarvestPopUp(), nullptr);
  EXPECT_EQ(user->getTutorialStep(), kTutorialStepHarvestCrops);
}

}  // namespace
}  // namespace tutorialtests
