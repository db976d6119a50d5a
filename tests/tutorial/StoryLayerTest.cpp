// The opening story: its end and its debug skip finish the story step and bring the farm with
// the welcome box, and its captions follow the build's game and reskin codes.
#include <gtest/gtest.h>

#include <string>

#include "TutorialFixture.h"
#include "Classes/UI/TKStoryLayer/TKStoryLayer.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayoutAnimationManager.h"

namespace tutorialtests {
namespace {

// The cast gives null both for a missing node and for a node of another class, so either one ends
// as "(no label)" and fails a comparison with a readable value instead of crashing.
std::string text(engine::Node* node) {
  auto* label = dynamic_cast<engine::LabelTTF*>(node);
  return label ? label->text() : std::string("(no label)");
}

class StoryTest : public TutorialTest {
 protected:
  // The shared set-up marks the story as done. Clearing the word has to come after it, otherwise
  // the checks that the step is still open would fail from the start.
  void SetUp() override {
    TutorialTest::SetUp();
    user->updateTutorialFlag(0);
  }
  // The arguments are pasted into the JSON as they are, so they must not hold quotes. The debug
  // flag is written bare, as a JSON boolean and not a string.
  void configure(const char* gameCode, bool debug, const char* reskin = "_rk") {
    installSharedGameConfig(std::string(R"({"game_name": "Acre Farm", "game_code": ")") + gameCode +
                            R"(", "game_reskin_code": ")" + reskin + R"(", "is_debug_build": )" +
                            (debug ? "true" : "false") + "}");
  }
  // The story scene on the stage.
  TKStoryLayer* startStory() {
    engine::Scene* scene = TKStoryLayer::getStoryScene();
    // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded here
    // and null goes back to the caller, which asserts on it.
    EXPECT_NE(scene, nullptr);
    if (!scene) return nullptr;
    engine::Director::getInstance()->replaceScene(scene);
    app.step();
    return app.find<TKStoryLayer>(scene);
  }
  engine::Node* member(const char* name, engine::Node* root) const { return app.findByMember(name, root); }
  bool farmShown() const { return engine::Director::getInstance()->getRunningScene() == controller->getMainScene(); }
  int events(const std::string& id) const {
    int n = 0;
    for (const std::string& e : tutorialEvents()) n += e == id;
    return n;
  }
};

TEST_F(StoryTest, TheStorysEndFinishesItsStepAndTheWelcomeBoxFollowsOnTheFarm) {
  configure("AF", false);
  TKStoryLayer* story = startStory();
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(readerComplaints(), "");
  EXPECT_EQ(events("V120_INTROSTART"), 1);
  ASSERT_NE(story->getSkipButton(), nullptr);
  EXPECT_FALSE(story->getSkipButton()->isVisible()) << "a release build has no skip";
  auto* timelines = dynamic_cast<engine::LayoutAnimationManager*>(story->getUserObject());
  ASSERT_NE(timelines, nullptr);
  const float length = timelines->getSequenceDuration("Story");
  // The length comes from the layout's own timeline, so the test follows a retimed story. It stops
  // 0.1 s short of the end, and the next advance of 0.2 s crosses it.
  app.advanceSeconds(length - 0.1);
  EXPECT_FALSE(tutorial->isDone(kTutorialStepStory));
  EXPECT_FALSE(farmShown());
  app.advanceSeconds(0.2);
  EXPECT_EQ(events("V120_INTROEND"), 1);
  EXPECT_TRUE(tutorial->isDone(kTutorialStepStory));
  EXPECT_TRUE(farmShown());
  EXPECT_EQ(user->getTutorialStep(), kTutorialStepWelcome);
  // The wait is counted from the moment the farm was seen: 0.6 s brings no box, and 0.15 s more,
  // 0.75 s in all, does.
  app.advanceSeconds(0.6);
  EXPECT_EQ(tutorial->getMessageLayer(), nullptr) << "not before 0.7 s";
  app.advanceSeconds(0.15);
  EXPECT_NE(tutorial->getMessageLayer(), nullptr) << "the welcome box";
}

TEST_F(StoryTest, TheSkipOfADebugBuildDoesTheSameWithoutTheEndEvent) {
  configure("AF", true);
  TKStoryLayer* story = startStory();
  ASSERT_NE(story, nullptr);
  ASSERT_TRUE(story->getSkipButton()->isVisible());
  app.tap(testsupport::HeadlessApp::centreOf(story->getSkipButton()));
  app.step();
  EXPECT_TRUE(tutorial->isDone(kTutorialStepStory));
  EXPECT_TRUE(farmShown());
  EXPECT_EQ(events("V120_INTROEND"), 0);
  // This event carries its id as the first argument, while the story's own events are sent under
  // "TUTORIAL" with the id among the fields. That is why two different counters are used here.
  EXPECT_EQ(commonEvents("REGISTGAME"), 1);
  app.advanceSeconds(0.75);
  EXPECT_NE(tutorial->getMessageLayer(), nullptr) << "the welcome box";
}

TEST_F(StoryTest, CaptionsCarryTheReskinCodeAndSecondCaptionsAreTheDwGamesOnly) {
  // Some keys exist only with the suffix and others only without it, so a lookup that ignores the
  // configured code finds no text. With "_rk" the first label needs "STORY_LABEL_ONE_rk"; with an
  // empty code the sixth needs plain "STORY_LABEL_SIX".
  useTexts(R"({"STORY_LABEL_ONE_rk": "One", "STORY_LABEL_TWO_TWO_rk": "Two too", "STORY_LABEL_SIX": "Six",)"
           R"("STORY_LABEL_SIX_TWO": "Six too"})");
  struct Case {
    const char* game;
    const char* reskin;
    const char* label;
    std::string shown;
  } cases[] = {
      {"DW", "_rk", "firstImageLabel", "One"},
      {"DW", "_rk", "secSecondImageLabel", "Two too"},
      {"DW", "", "sixthImageLabel", "Six"},
      {"DW", "", "sixthSecondImageLabel", "Six too"},
      {"AF", "", "sixthImageLabel", "Six"},
      {"AF", "", "sixthSecondImageLabel", ""},  // the layout's own text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.game) + " " + c.label);
    // The configuration must be in place before the layer is made, because the captions are read
    // straight after with no step in between.
    configure(c.game, false, c.reskin);
    // The layer is never added to a scene, so this reference is what keeps it alive through the
    // checks of its round.
    engine::RefPtr<TKStoryLayer> story = engine::RefPtr<TKStoryLayer>::retain(TKStoryLayer::getInstance());
    ASSERT_TRUE(story);
    // A missing label would read "(no label)", so the empty text expected in the last case also
    // proves that the label is there.
    EXPECT_EQ(text(member(c.label, story.get())), c.shown);
  }
}

}  // namespace
}  // namespace tutorialtests
