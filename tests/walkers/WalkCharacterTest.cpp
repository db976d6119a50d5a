// The walking character on the manual clock: move times, walking both paths with their callbacks,
// empty paths, the depth while walking and standing, and the walking figure read from its layout
// document (members, taps, the timelines that send the walker out, bad and missing members).
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "Classes/UI/UIAnimation/TKWalkAnimationUI.h"
#include "WalkersFixture.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Scene.h"
#include "platform/os/os.h"
#include "tests/support/SourcePaths.h"

namespace walkers {
namespace {

using Events = std::vector<std::string>;

// The speed is divided by three to get points a second: at 300 a walker covers 100 points in 1 s,
// and at 150 it covers 50, so 100 points take 2 s. The second row is a slanted move of 60 by 80,
// which is again 100 points. No distance takes no time.
TEST_F(WalkersTest, MoveTimeIsTheDistanceOverAThirdOfTheSpeed) {
  struct Case {
    engine::Point from, to;
    double speed;
    float seconds;
  };
  const Case cases[] = {
      {{0, 0}, {100, 0}, 300.0, 1.0f},   {{10, 10}, {70, 90}, 300.0, 1.0f}, {{0, 0}, {0, -100}, 150.0, 2.0f},
      {{5, 5}, {5, 5}, 300.0, 0.0f},     {{0, 0}, {100, 0}, 600.0, 0.5f},
  };
  for (const Case& c : cases) {
    engine::RefPtr<RecordingWalker> walker = engine::RefPtr<RecordingWalker>::retain(RecordingWalker::create());
    // Null paths are accepted here, as only the speed is wanted.
    walker->setPaths(nullptr, nullptr, c.speed);
    EXPECT_FLOAT_EQ(walker->calculateTime(c.from, c.to), c.seconds) << c.speed;
    // calculateRequiredTime measures from where the walker stands, so it must be placed at the
    // start before it can agree with calculateTime.
    walker->setPosition(c.from);
    EXPECT_FLOAT_EQ(walker->calculateRequiredTime(c.to), c.seconds) << c.speed;
  }
}

// Dividing by a speed of zero would give an endless move and a negative one a negative time, so
// both are replaced by the default. NaN is in the list because every ordered comparison with it is
// false, and a plain "at most zero" check would let it through.
TEST_F(WalkersTest, ASpeedOfZeroOrBelowWalksAtThreeHundredWithALogLine) {
  for (double speed : {0.0, -40.0, std::numeric_limits<double>::quiet_NaN()}) {
    os::testing::clearLog();
    engine::RefPtr<RecordingWalker> walker = engine::RefPtr<RecordingWalker>::retain(RecordingWalker::create());
    walker->setPaths(nullptr, nullptr, speed);
    EXPECT_EQ(walker->getWalkingSpeed(), TKWalkCharacterUI::kDefaultWalkingSpeed) << speed;
    // The fallback has to reach the time too: 100 points at 300 take 1 s.
    EXPECT_FLOAT_EQ(walker->calculateTime({0, 0}, {100, 0}), 1.0f) << speed;
    EXPECT_TRUE(app.logContains("walking speed")) << speed;
  }
}

TEST_F(WalkersTest, PointsAHundredApartAtSpeedThreeHundredTakeOneSecond) {
  const engine::Point target = at({25, 16});
  engine::RefPtr<RecordingWalker> walker = walkerAt(engine::Point(target.x - 100, target.y));
  // setPaths takes the going path first and the coming path second, the reverse of the order in
  // which they are walked.
  walker->setPaths(path({}).get(), path({{25, 16}}).get(), 300.0);
  walker->moveOnComingPath();
  EXPECT_TRUE(walker->isWalkingIn());
  EXPECT_EQ(walker->getNpcVisitorState(), kNPCVisitorsStateWalking);
  // While walking, the index is the number of the point being walked to, counted from 1. It is
  // back at 0 when the destination is reported.
  EXPECT_EQ(walker->getPathIndex(), 1);

  app.step(1, 0);  // the move starts
  advance(0.99);
  EXPECT_TRUE(walker->events.empty());
  // At 100 points a second, 0.99 s leaves one point to go.
  EXPECT_NEAR(walker->getPositionX(), target.x - 1, 0.5f);
  // Within a frame of the second (the clock's steps add up in single precision).
  advance(0.02);
  expectNear(walker->getPosition(), target, "at the point after 1 s");
  // The last point is reported first and the arrival after it, both by the same frame.
  EXPECT_EQ(walker->events, (Events{"coming 1", "destination 0"}));
  EXPECT_FALSE(walker->isWalkingIn());
}

TEST_F(WalkersTest, BothPathsAreWalkedPointByPointWithTheirCallbacks) {
  engine::RefPtr<RecordingWalker> walker = walkerAt(at({34, 30}));
  const std::vector<GridPoint> coming = {{34, 20}, {30, 16}};
  const std::vector<GridPoint> going = {{28, 14}, {36, 14}};
  // A speed of 900 is 300 points a second, which lets both paths end well inside the times given
  // below.
  walker->setPaths(path({going[0], going[1]}).get(), path({coming[0], coming[1]}).get(), 900.0);
  walker->moveOnComingPath();
  advance(10);
  EXPECT_EQ(walker->events, (Events{"coming 1", "coming 2", "destination 0"}));
  expectNear(walker->getPosition(), at(coming[1]), "at the end of the coming path");
  // Reaching the destination leaves the walker on the farm layer. Only the end of the going path
  // takes it off.
  EXPECT_EQ(walker->getParent(), farmLayer);

  // Cleared so that the list below holds the events of the walk out alone.
  walker->events.clear();
  walker->moveOnGoingPath();
  EXPECT_TRUE(walker->isWalkingOut());
  advance(3);
  // Each going point is taken 55 points to the right.
  const engine::Point last = at(going[1]);
  expectNear(walker->getPosition(), engine::Point(last.x + 55, last.y), "at the end of the going path");
  EXPECT_EQ(walker->events, (Events{"going 1", "going 2", "leaving 0"}));
  EXPECT_FALSE(walker->isWalkingOut());
  // The local reference keeps the walker alive after the farm layer has let it go, so it can still
  // be asked for its parent.
  EXPECT_EQ(walker->getParent(), nullptr) << "the base leaves the farm layer";
}

// An empty path and a null one count the same: the end is reported inside the call itself, before
// any frame has run, and no action is left running. Walking out this way also takes the walker off
// the farm layer.
TEST_F(WalkersTest, EmptyPathsGoStraightOn) {
  struct Case {
    bool out;
    bool nullPath;
    Events events;
  };
  const Case cases[] = {{false, false, {"destination 0"}}, {true, false, {"leaving 0"}},
                        {false, true, {"destination 0"}},  {true, true, {"leaving 0"}}};
  for (const Case& c : cases) {
    engine::RefPtr<RecordingWalker> walker = walkerAt(at({30, 16}));
    KWRef<KWArray> empty = path({});
    walker->setPaths(c.nullPath ? nullptr : empty.get(), c.nullPath ? nullptr : empty.get(), 300.0);
    if (c.out) {
      walker->moveOnGoingPath();
    } else {
      walker->moveOnComingPath();
    }
    EXPECT_EQ(walker->events, c.events) << c.out << c.nullPath;
    EXPECT_EQ(walker->numberOfRunningActions(), 0u);
    EXPECT_EQ(walker->getPathIndex(), 0);
    EXPECT_EQ(walker->getParent() == nullptr, c.out);
    // Those that only came in are still on the farm layer and are taken off before the next row.
    if (walker->getParent()) walker->removeFromParent();
  }
}

// The depth is 48 times the column plus 38 times the row plus 1824. For cell {30, 16} that is 1440
// + 608 + 1824 = 3872, and one row further, as used on the way out, 3910.
TEST_F(WalkersTest, AWalkerTakesTheDepthOfItsCellEachFrameAndKeepsItStanding) {
  const GridPoint cell{30, 16};
  // The cell is worked out from the position, as it may come out different from the cell the
  // position was made from.
  const GridPoint under = Settings::getPointAt(at(cell), layer->getMapTileSize(), layer->getLayerSize());
  engine::RefPtr<RecordingWalker> walker = walkerAt(at(cell));
  // A depth of 5 is far from what the formula gives, so any sorting while standing would show.
  farmLayer->reorderChild(walker.get(), 5);
  walker->setPaths(path({{30, 16}}).get(), path({{30, 16}}).get(), 300.0);

  app.step();
  EXPECT_EQ(walker->getZOrder(), 5) << "a standing walker is not sorted";
  walker->moveOnComingPath();
  app.step();
  EXPECT_EQ(walker->getZOrder(), 48 * under.x + 38 * under.y + 1824);
  // The walker already stands on the only point of the path, so the walk in is over almost at
  // once.
  advance(0.1);
  ASSERT_EQ(walker->events, (Events{"coming 1", "destination 0"}));

  // Walking out counts one row further.
  walker->moveOnGoingPath();
  ASSERT_TRUE(walker->isWalkingOut());
  // Stopping the actions holds the walker still while its state stays walking out. It is then put
  // back on the cell, because the going point lies 55 points to the right and could fall on
  // another one.
  walker->stopAllActions();
  walker->setPosition(at(cell));
  app.step();
  EXPECT_EQ(walker->getZOrder(), 48 * under.x + 38 * (under.y + 1) + 1824);

  // Standing again, it keeps its last depth wherever it is.
  const int kept = walker->getZOrder();
  // The state is set by hand, since the stopped walk will never reach its end and set it.
  walker->setNpcVisitorState(kNPCVisitorsStateStanding);
  walker->setPosition(at({10, 40}));
  // The walker is now on quite another cell, so sorting in any of these frames would change the
  // depth.
  app.step(3);
  EXPECT_EQ(walker->getZOrder(), kept);
}

// ---- the figure ----

class WalkFigureTest : public WalkersTest {
 protected:
  // The result is empty when no figure could be made, so tests check it before use.
  static engine::RefPtr<TKWalkAnimationUI> figure(const char* file = "TKWalkAnimationUI.ccbi", const char* root = "") {
    return engine::RefPtr<TKWalkAnimationUI>::retain(TKWalkAnimationUI::getInstance(file, root));
  }
  // A walker standing mid-screen carrying the figure, whose going path is empty.
  engine::RefPtr<RecordingWalker> carrying(TKWalkAnimationUI* figure) {
    // Mid-screen, so that a tap on the figure can land. With the going path empty, sending the
    // walker out reports "leaving 0" at once, with no walk to wait for.
    engine::RefPtr<RecordingWalker> walker = walkerAt(farmLayer->convertToNodeSpace(engine::Point(480, 300)));
    walker->setPaths(path({}).get(), path({}).get(), 300.0);
    walker->addChild(figure);
    // The figure is both a child of the walker, to be on the stage, and known to it as its figure.
    // Being a child alone is a separate link.
    walker->setFigure(figure);
    return walker;
  }
};

TEST_F(WalkFigureTest, TheFigureIsReadWithItsMembersTimelinesAndMenuPriority) {
  // Cleared first, so that the complaints checked below come from reading this document.
  os::testing::clearLog();
  engine::RefPtr<TKWalkAnimationUI> walking = figure();
  ASSERT_TRUE(walking);
  EXPECT_EQ(app.readerComplaints(), "");
  ASSERT_TRUE(walking->walkTouchMenu_);
  ASSERT_TRUE(walking->walkMenu_);
  EXPECT_EQ(walking->walkTouchMenu_->getTouchPriority(), TKWalkAnimationUI::kTouchMenuPriority);
  engine::LayoutAnimationManager* manager = walking->getAnimationManager();
  ASSERT_NE(manager, nullptr);
  // The manager is also the figure's user object, so it can be reached by code that knows the
  // figure only as a node.
  EXPECT_EQ(manager, walking->getUserObject());
  for (const char* name : {"Idle", "Happy", "Sad", "WalkFront", "WalkBack"}) EXPECT_TRUE(manager->hasSequence(name)) << name;
  // Off the stage it is nobody's delegate; on it, the manager's.
  EXPECT_EQ(manager->getDelegate(), nullptr);
  engine::RefPtr<RecordingWalker> walker = carrying(walking.get());
  EXPECT_EQ(manager->getDelegate(), walking.get());
  // Leaving the stage has to clear the delegate, or the manager would go on naming a figure that
  // is no longer shown.
  walker->removeFromParent();
  EXPECT_EQ(manager->getDelegate(), nullptr);
}

TEST_F(WalkFigureTest, ATapOnTheFigureGoesToItsWalker) {
  engine::RefPtr<TKWalkAnimationUI> walking = figure();
  ASSERT_TRUE(walking && walking->walkMenu_);
  engine::RefPtr<RecordingWalker> walker = carrying(walking.get());
  app.step();
  // The tap goes through the screen to the centre of the menu item, so it covers the menu and its
  // item as well as the handler.
  app.tap(app.centreOf(walking->walkMenu_.get()));
  EXPECT_EQ(walker->events, (Events{"touch 0"}));

  // Without a walker the tap is ignored.
  walker->removeChild(walking.get());
  app.scene()->addChild(walking.get());
  app.step();
  // The handler is called directly as well as by a tap, so the case without a walker is run even
  // if the tap were to miss.
  walking->walkPressed(nullptr);
  app.tap(app.centreOf(walking->walkMenu_.get()));
  // Still the one event from before: neither of the two presses was added.
  EXPECT_EQ(walker->events, (Events{"touch 0"}));
}

// The timeline's name is matched exactly, so "happy" does nothing. The going path is empty, so a
// walker that is sent out reports "leaving 0" and is off the farm layer within the two seconds.
TEST_F(WalkFigureTest, OnlyTheEndOfHappyOrSadSendsTheWalkerOut) {
  struct Case {
    const char* timeline;
    bool out;
  };
  const Case cases[] = {{"Happy", true}, {"Sad", true}, {"Idle", false}, {"WalkFront", false}, {"happy", false}};
  for (const Case& c : cases) {
    engine::RefPtr<TKWalkAnimationUI> walking = figure();
    ASSERT_TRUE(walking);
    engine::RefPtr<RecordingWalker> walker = carrying(walking.get());
    walking->changeState(c.timeline);
    advance(2);
    EXPECT_EQ(walker->events, c.out ? Events{"leaving 0"} : Events{}) << c.timeline;
    EXPECT_EQ(walker->getParent() == nullptr, c.out) << c.timeline;
    if (walker->getParent()) walker->removeFromParent();
  }
}

TEST_F(WalkFigureTest, MembersOfTheWrongKindAreReportedAndLeftUnset) {
  // Both members are named on sprites where other classes are expected. The names match, so only
  // the check of the class can refuse them.
  app.writeFile("bad_walker.ccbi", R"({"root": {"class": "TKWalkAnimationUI", "children": [
      {"class": "Sprite", "member": "walkTouchMenu_", "properties": {"frame": "Walkers/walker_body.png"}},
      {"class": "Menu", "children": [{"class": "Sprite", "member": "walkMenu_",
                                      "properties": {"frame": "Walkers/walker_body.png"}}]}]},
      "timelines": [{"name": "Happy", "duration": 0.2}]})");
  engine::RefPtr<TKWalkAnimationUI> walking = figure("bad_walker.ccbi");
  ASSERT_TRUE(walking);
  EXPECT_FALSE(walking->walkTouchMenu_);
  EXPECT_FALSE(walking->walkMenu_);
  int reports = 0;
  for (const std::string& line : app.logLines()) {
    // Both texts must be in one line, so other log lines are not counted. One line is expected for
    // each of the two members.
    if (line.find("Classes/UI/UIAnimation/TKWalkAnimationUI") != std::string::npos &&
        line.find("not of the expected kind") != std::string::npos)
      ++reports;
  }
  EXPECT_EQ(reports, 2) << os::testing::logText();
  // Without its members the figure still plays and sends its walker out.
  engine::RefPtr<RecordingWalker> walker = carrying(walking.get());
  walking->changeState("Happy");
  // The timeline lasts 0.2 s, so one second is ample for it to end.
  advance(1);
  EXPECT_EQ(walker->events, (Events{"leaving 0"}));
}

TEST_F(WalkFigureTest, PicturesAreLookedForInTheRootPathFirst) {
  // The folder has to exist before the document and the picture are put into it.
  std::filesystem::create_directories(app.folder() + "visitor");
  os::testing::clearLog();
  app.writeFile("visitor/own.ccbi", R"({"root": {"class": "TKWalkAnimationUI", "children": [
      {"class": "Sprite", "properties": {"frame": "body.png"}}]}})");
  // The picture exists only in the root path.
  std::filesystem::copy_file(std::string(FARM_RESOURCES_DIR) + "/Walkers/walker_body.png",
                             app.folder() + "visitor/body.png");
  // The root path is passed with its closing slash. Its text is a temporary that lives only until
  // the end of this statement.
  engine::RefPtr<TKWalkAnimationUI> walking = figure("visitor/own.ccbi", (app.folder() + "visitor/").c_str());
  ASSERT_TRUE(walking);
  EXPECT_EQ(app.readerComplaints(), "");
  EXPECT_FALSE(app.logContains("missing picture"));
}

// Two ways to get no figure: a document that can be read but whose root is a plain node, and a
// file that does not exist. Both give an empty reference.
TEST_F(WalkFigureTest, ADocumentThatGivesNoFigureGivesNone) {
  app.writeFile("not_a_walker.ccbi", R"({"root": {"class": "Node"}})");
  EXPECT_FALSE(figure("not_a_walker.ccbi"));
  EXPECT_FALSE(figure("no_such_walker.ccbi"));
}

}  // namespace
}  // namespace walkers
