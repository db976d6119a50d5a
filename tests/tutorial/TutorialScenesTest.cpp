// The tutorial's scenes on the farm: where each raccoon step puts the raccoon, the arrow and the
// camera, the bread maker's steps without a maker, the message box's touches and its step 23 turn,
// and the arrow's moves between its containers.
#include <gtest/gtest.h>

#include <cmath>

#include "TutorialFixture.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/UI/Orders/TKOrderTruck.h"
#include "Classes/UI/Orders/TKOrdersManager.h"
#include "Classes/UI/UIAnimation/TKOrdersBoard.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Sprite.h"

namespace tutorialtests {
namespace {

// Steps 0 to n done, with the story.
int32_t doneUpTo(int last) { return static_cast<int32_t>(((1ull << (last + 1)) - 1) | (1u << kTutorialStepStory)); }

GridPoint cell(int x, int y) { return makeGridPoint(x, y); }

// Fixture for scene checks on the farm. A test adds the board or the truck's holder first if its
// steps need them, then buildStep brings the tutorial to a step, and at and cameraOn turn grid
// cells into the expected positions.
class TutorialScenesTest : public TutorialTest {
 protected:
  // Takes the added nodes apart before the base class closes the farm. The orders manager is given
  // the board as a plain pointer, so that pointer is cleared before the reference is dropped.
  void TearDown() override {
    if (truckHolder) truckHolder->removeFromParentAndCleanup(true);
    TKOrderTruck::purgeSharedInstance();
    if (board) TKGameState::sharedGameState()->getOrdersManager()->setTKOrdersBoard(nullptr);
    board.reset();
    TutorialTest::TearDown();
  }

  // Plays the step as the successor of the one before it and lets its scene build; the camera's
  // move has ended.
  void buildStep(int step) {
    // The flags go in before the step, so its predecessors already count as done. For step 5,
    // doneUpTo(4) gives (1 << 5) - 1 = 0x1F, which is bits 0 to 4, plus the story's bit.
    user->updateTutorialFlag(doneUpTo(step - 1));
    user->updateTutorialStep(step);
    // The step was set on the user directly and not through playTutorial, so the scene's build is
    // started here by hand.
    tutorial->performDelayedExecution();
    app.advanceSeconds(1.1);
  }
  // Expected places go through the same grid conversion as the farm's map, so the tests can state
  // cells instead of pixels.
  engine::Point at(GridPoint g) const { return Settings::getPositionAt(controller->getBackgroundTMXLayer(), g); }
  // The camera stands where a move to g leaves it.
  bool cameraOn(GridPoint g) const {
    // The expected position comes from making the move itself and reading the layer, then putting
    // the layer back. The check thus leaves the camera as it found it and can run in the middle of
    // a test. Half a unit of difference is allowed on each axis.
    HelloWorld* layer = controller->getMainLayer();
    const engine::Point now = layer->getPosition();
    controller->moveLayerToModelPoint(g, 0, false);
    const engine::Point there = layer->getPosition();
    layer->setPosition(now);
    return std::fabs(now.x - there.x) < 0.5f && std::fabs(now.y - there.y) < 0.5f;
  }
  // The truck's holder stands at the cell's place on the farm layer.
  void truckAt(GridPoint g) {
    // The fixture keeps its own reference, so TearDown can still reach the holder whatever happens
    // to the layer's children.
    truckHolder = engine::RefPtr<engine::Node>::retain(engine::Node::create());
    truckHolder->setPosition(at(g));
    controller->getMainLayer()->addChild(truckHolder.get());
    TKOrderTruck::sharedInstance()->setParentNode(truckHolder.get());
  }
  void addBoard() {
    board = engine::RefPtr<TKOrdersBoard>::retain(TKOrdersBoard::getInstance("", ""));
    // A failed ASSERT in a helper returns from the helper and not from the test. The failure is
    // recorded, but the calling test runs on without a board.
    ASSERT_TRUE(board);
    controller->getMainLayer()->addChild(board.get());
    TKGameState::sharedGameState()->getOrdersManager()->setTKOrdersBoard(board.get());
  }

  // Null unless the test called truckAt; TearDown checks for that.
  engine::RefPtr<engine::Node> truckHolder;
  // Null unless the test called addBoard. The reference keeps the board alive until the orders
  // manager has let go of it.
  engine::RefPtr<TKOrdersBoard> board;
};

// Where the anchors stand (0, 0), as before the farm layer first records them: the board's
// offsets of 3.5 then truncate toward zero (-3), not down (-4).
TEST_F(TutorialScenesTest, EachRaccoonStepPutsTheRaccoonArrowAndCameraAtItsCells) {
  addBoard();
  truckAt(cell(30, 20));
  // Fills the cell column where the arrow is not on the grid; those rows never compare it.
  const GridPoint none = cell(-99, -99);
  enum Arrow { kOnGrid, kOnShopButton, kOnBoard, kNoArrow };
  struct Case {
    int step;
    GridPoint racoon;
    // Both depths are z orders among the farm layer's children, and the higher one is drawn on
    // top. The raccoon (15000) covers the arrow (14000) at the harvest, while at the truck's
    // collection the arrow (15000) covers the raccoon (14000).
    int racoonDepth;
    GridPoint camera;
    Arrow arrow;
    GridPoint arrowCell;
    // Read for kOnGrid alone, like arrowCell; the other rows carry 0.
    int arrowDepth;
  } cases[] = {
      {kTutorialStepHarvestCrops, cell(-1, -5), 15000, cell(-2, -4), kOnGrid, cell(-2, -3), 14000},
      {kTutorialStepBuyChickens, cell(-1, -5), 15000, cell(-4, -2), kOnShopButton, none, 0},
      {kTutorialStepBuyBreadMaker, cell(27, 14), 15000, cell(24, 17), kOnShopButton, none, 0},
      {kTutorialStepShipOrder, cell(-2, -3), 15000, cell(-3, -2), kOnBoard, none, 0},
      {kTutorialStepWaitForTruck, cell(-1, -3), 14000, cell(-2, -2), kNoArrow, none, 0},
      {kTutorialStepCollectTruck, cell(-1, -3), 14000, cell(-2, -2), kOnGrid, cell(30, 19), 15000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // Clears the raccoon and arrow of the case before. Otherwise the arrow left on the board by
    // the ship order step could still be there when the wait for the truck expects none.
    tutorial->removeAndCleanObjects(kTutorialStepNone);
    buildStep(c.step);
    TKTutorialRacoon* guide = tutorial->getRacoon();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getParent(), controller->getMainLayer());
    EXPECT_EQ(guide->getPosition(), at(c.racoon));
    EXPECT_EQ(guide->getZOrder(), c.racoonDepth);
    EXPECT_EQ(guide->getRotationY(), 180.0f);
    EXPECT_LT(guide->getScaleX(), 0) << "turned, it faces the other way";
    EXPECT_TRUE(cameraOn(c.camera));
    TKTutorialArrow* arrow = tutorial->getArrow();
    switch (c.arrow) {
      case kOnGrid:
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->getParent(), controller->getMainLayer());
        EXPECT_EQ(arrow->getPosition(), at(c.arrowCell));
        EXPECT_EQ(arrow->getZOrder(), c.arrowDepth);
        break;
      case kOnShopButton:
        ASSERT_NE(arrow, nullptr);
        // This arrow hangs on the scene and not on the farm layer, so moving the camera, which
        // moves the layer, does not carry it away from the button.
        EXPECT_EQ(arrow->getParent(), controller->getMainScene());
        EXPECT_EQ(arrow->getPosition(), hud->getShopButtonPosition());
        break;
      case kOnBoard:
        ASSERT_NE(arrow, nullptr);
        // As a child of the board the arrow is placed in the board's own coordinates, so no grid
        // cell is involved.
        EXPECT_EQ(arrow->getParent(), board.get());
        EXPECT_EQ(arrow->getPosition(), board->getOrderBoardPosition());
        break;
      case kNoArrow:
        EXPECT_EQ(arrow, nullptr);
        break;
    }
  }
}

// The farm here has no bread maker for these steps to point at. Each step has to give up without
// leaving a raccoon or an arrow, and to say so in the log.
TEST_F(TutorialScenesTest, TheBreadMakersStepsWithoutAMakerBuildNothing) {
  for (int step : {kTutorialStepSpeedUpConstruction, kTutorialStepRemoveCover, kTutorialStepQueueBread,
                   kTutorialStepSpeedUpBread}) {
    SCOPED_TRACE(step);
    buildStep(step);
    EXPECT_EQ(tutorial->getRacoon(), nullptr);
    EXPECT_EQ(tutorial->getArrow(), nullptr);
    // Counts the nodes on show as well, since a node could be in the scene without the manager
    // holding it.
    EXPECT_EQ(shown<TKTutorialRacoon>() + shown<TKTutorialArrow>(), 0u);
  }
  // One line for each of the four steps.
  EXPECT_EQ(logCount("no bread maker for step"), 4);
}

TEST_F(TutorialScenesTest, TheRaccoonsTurnMovesItsTextLeftEachTime) {
  TKTutorialRacoon* guide = TKTutorialRacoon::getInstance("Hello");
  ASSERT_NE(guide, nullptr);
  engine::LabelTTF* label = guide->getDescLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getFontSize(), 29);
  // The f matters: the double 0.6 is not equal to the float nearest to it, so an exact comparison
  // without it would fail.
  EXPECT_EQ(guide->getScaleY(), 0.6f);
  const float x = label->getPosition().x;
  guide->setRotationY(180);
  guide->setRotationY(180);
  // The shift adds up even though the angle is 180 both times: two calls at 18 each make 36.
  // Repeating the call with an unchanged angle is therefore not neutral.
  EXPECT_EQ(label->getPosition().x, x - 36);
  EXPECT_LT(label->getScaleX(), 0) << "the text turns with the raccoon, so it reads the right way";
}

// ---- the message box ----

class MessageBoxTest : public TutorialScenesTest {
 protected:
  // The box of a note shown at the step.
  TKTutorialMessageLayer* noteAt(int step) {
    // This also clears the step's own bit if an earlier case has finished it, so the same note can
    // be played again within one test.
    user->updateTutorialFlag(doneUpTo(step - 1));
    // Takes the manager's own way into a step, unlike buildStep. The result is null if no box came
    // up, so callers check it first.
    tutorial->playTutorial(step);
    letTheSceneBuild();
    return tutorial->getMessageLayer();
  }
  // A place with no meaning of its own, for touches that just have to land on the box.
  const engine::Point anywhere{700, 500};
};

// Two fingers go down and the first is lifted, which must not end the note. The second then goes
// up or is cancelled by the system, and both ways must finish the step and move on to the next.
TEST_F(MessageBoxTest, TheLastFingerLiftedOrCancelledEndsTheBox) {
  struct Case {
    const char* name;
    bool cancelSecond;
  } cases[] = {{"lifted", false}, {"cancelled", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(noteAt(kTutorialStepGrowTimeNote), nullptr);
    app.press(anywhere, 1);
    app.press(engine::Point(200, 100), 2);
    app.release(anywhere, 1);
    EXPECT_NE(tutorial->getMessageLayer(), nullptr) << "a finger is still down";
    EXPECT_FALSE(tutorial->isDone(kTutorialStepGrowTimeNote));
    if (c.cancelSecond) {
      app.cancel(engine::Point(200, 100), 2);
    } else {
      app.release(engine::Point(200, 100), 2);
    }
    EXPECT_EQ(tutorial->getMessageLayer(), nullptr);
    EXPECT_TRUE(tutorial->isDone(kTutorialStepGrowTimeNote));
    EXPECT_EQ(user->getTutorialStep(), kTutorialStepMultiplyIntro);
    // Drops what the manager still has scheduled after the note's end, so it cannot run into the
    // next case, which plays the same note again.
    tutorial->unscheduleAllSchedulers();
  }
}

TEST_F(MessageBoxTest, ATapOnTheBoxReachesNothingBelow) {
  ASSERT_NE(noteAt(kTutorialStepGrowTimeNote), nullptr);
  const int taps = tapSounds();
  // The tap aims at a real button under the box. The note being done afterwards shows that the box
  // took the tap, so the unchanged sound count does not merely mean that the tap got lost.
  app.tap(testsupport::HeadlessApp::centreOf(hud->settingsButton.get()));
  EXPECT_EQ(tapSounds(), taps) << "the HUD's button was not pressed";
  EXPECT_TRUE(tutorial->isDone(kTutorialStepGrowTimeNote));
}

TEST_F(MessageBoxTest, TheTruckNoteTurnsIntoTheBoardNoteAndEndsOnTheSecondTap) {
  useTexts(R"({"TUTORIAL_TRUCK_ARRIVAL_NOTE": "The truck is here", "TUTORIAL_ORDER_BOARD_INFO_NOTE": "The board"})");
  // Rebuilds the step texts from the new table. It has to come before the note is shown, or the
  // box would open with the old text.
  tutorial->performLanguageChangedTasks();
  TKTutorialMessageLayer* box = noteAt(kTutorialStepTruckNote);
  ASSERT_NE(box, nullptr);
  app.tap(anywhere);
  // The pointer is compared, so a new box with the right text would not pass.
  EXPECT_EQ(tutorial->getMessageLayer(), box) << "the same box stays";
  EXPECT_EQ(box->getMessage(), "The board");
  EXPECT_EQ(user->getTutorialStep(), kTutorialStepOrdersBoardNote);
  EXPECT_TRUE(tutorial->isDone(kTutorialStepTruckNote));
  EXPECT_FALSE(tutorial->isDone(kTutorialStepOrdersBoardNote));
  app.tap(anywhere);
  EXPECT_EQ(tutorial->getMessageLayer(), nullptr);
  EXPECT_TRUE(tutorial->isDone(kTutorialStepOrdersBoardNote));
  EXPECT_EQ(user->getTutorialStep(), kTutorialStepShipOrder);
}

TEST_F(MessageBoxTest, ANumberIsFilledInAndATextWithoutOneShowsAsWritten) {
  struct Case {
    const char* message;
    // 0 stands for no number: the first row keeps its %d although a 0 could have been filled in.
    int number;
    const char* shown;
  } cases[] = {
      {"100% fresh %d %s", 0, "100% fresh %d %s"},
      {"Harvest %d times", 4, "Harvest 4 times"},
      {"%d and %s and %n", 7, "7 and %s and %n"},
  };
  for (const Case& c : cases) {
    TKTutorialMessageLayer* box = TKTutorialMessageLayer::getInstance(c.message, c.number);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getMessage(), c.shown) << c.message;
  }
}

// ---- the arrow's moves ----

TEST_F(TutorialScenesTest, TheArrowMovesIntoEachContainerAndPlaysItsTimeline) {
  addBoard();
  buildStep(kTutorialStepHarvestCrops);
  TKTutorialArrow* arrow = tutorial->getArrow();
  ASSERT_NE(arrow, nullptr);
  // The arrow carries its timelines as its user object. The cast gives null for an object of
  // another type, which the next line catches.
  auto* timelines = dynamic_cast<engine::LayoutAnimationManager*>(arrow->getUserObject());
  ASSERT_NE(timelines, nullptr);
  ASSERT_NE(arrow->getArrowSprite(), nullptr);

  tutorial->updateArrowPosition(kTutorialArrowContainerMainScene, engine::Point(100, 200), kArrowAnimationTypeHoldDown);
  EXPECT_EQ(arrow->getParent(), controller->getMainScene());
  EXPECT_EQ(arrow->getZOrder(), 4);
  EXPECT_EQ(arrow->getPosition(), engine::Point(100, 200));
  EXPECT_STREQ(timelines->getRunningSequenceName(), "holdDown");
  EXPECT_EQ(arrow->getArrowSprite()->getScaleX(), TKUtil::getScaleFactor()) << "scaled to the screen";

  tutorial->updateArrowPosition(kTutorialArrowContainerOrdersBoard, engine::Point(5, 6), kArrowAnimationTypePointing);
  EXPECT_EQ(arrow->getParent(), board.get());
  EXPECT_EQ(arrow->getPosition(), engine::Point(5, 6));
  EXPECT_STREQ(timelines->getRunningSequenceName(), "pointing");
  // The arrow is moved between parents and not built anew, so the timelines fetched above remain
  // the right ones throughout.
  EXPECT_EQ(tutorial->getArrow(), arrow) << "still the manager's";

  // Back on the farm next to the step's object, at scale 1.
  user->updateTutorialStep(kTutorialStepFeedChickens);
  // The cell follows from the user's current step, which is why the step is set first; feeding the
  // chickens gives (-3, -2).
  tutorial->placeArrowOnGrid();
  EXPECT_EQ(arrow->getParent(), controller->getMainLayer());
  EXPECT_EQ(arrow->getZOrder(), 14000);
  EXPECT_EQ(arrow->getPosition(), at(cell(-3, -2)));
  EXPECT_EQ(arrow->getArrowSprite()->getScaleX(), 1.0f);

  // During the bread maker's purchase it stays on the shop button.
  tutorial->updateArrowPosition(kTutorialArrowContainerMainScene, engine::Point(1, 2), kArrowAnimationTypePointing);
  user->updateTutorialStep(kTutorialStepBuyBreadMaker);
  // With this step current the call leaves the arrow where it is, so the parent is still the scene
  // set two calls earlier.
  tutorial->placeArrowOnGrid();
  EXPECT_EQ(arrow->getParent(), controller->getMainScene());
}

}  // namespace
}  // namespace tutorialtests
