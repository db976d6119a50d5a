// The scheduler: repeat counts, re-scheduling, delays, pausing of nodes off the stage, the
// catch-up rule for short intervals and the order of a frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"

using namespace engine;

namespace {

// Drives the scheduler with frames of chosen length and counts or traces the callbacks that
// result. Counter and Plain keep their own tallies, while Tracer writes names to the vector behind
// g_trace, which a test must set before any Tracer runs and clear before the vector goes. Most
// tests schedule on a node of a running scene, because a node's timers stand still while it is off
// the stage.
std::vector<std::string>* g_trace = nullptr;

struct Counter : Node {
  int runs = 0;
  // The time handed to each run, which is the interval or delay served and not necessarily the
  // length of the frame.
  std::vector<float> dts;
  void tick(float dt) {
    ++runs;
    dts.push_back(dt);
  }
  void other(float) {
    if (g_trace) g_trace->push_back("other");
  }
  // Removes its own timer while that timer is being run, then starts another on the same target.
  // Both callbacks add to runs, so the total shows whether either ran too often.
  void selfSwap(float) {
    ++runs;
    unschedule(ENGINE_SCHEDULE_SEL(Counter::selfSwap));
    schedule(ENGINE_SCHEDULE_SEL(Counter::tick), 0.1f);
  }
};

// Not a Node, so it has no stage to be on or off; the paused argument given to scheduleSelector
// decides.
struct Plain : Ref {
  int runs = 0;
  void tick(float) { ++runs; }
};

struct Tracer : Node {
  std::string name;
  void tick(float) { g_trace->push_back(name); }
  void update(float) override { g_trace->push_back("update " + name); }
};

class SchedulerTest : public EngineTest {
 protected:
  // Returns a borrowed pointer: the scene holds the sole reference, so a test that takes the
  // counter out of the scene must retain it first or expect it to be destroyed.
  Counter* addCounter(Scene* scene) {
    Counter* c = new Counter();
    scene->addChild(c);
    c->release();
    return c;
  }
};

TEST_F(SchedulerTest, RepeatNRunsNPlusOneTimes) {
  Counter* c = addCounter(runScene());
  c->schedule(ENGINE_SCHEDULE_SEL(Counter::tick), 0.1f, 2, 0.0f);
  frames(10, 100);
  // A repeat count is the number of runs after the first, so 2 gives three runs; ten frames leave
  // room for more if the timer failed to stop.
  EXPECT_EQ(c->runs, 3);
  EXPECT_FALSE(c->isScheduled(ENGINE_SCHEDULE_SEL(Counter::tick)));
}

TEST_F(SchedulerTest, DelayComesBeforeTheFirstRunAndOnceRunsOnce) {
  Counter* c = addCounter(runScene());
  c->scheduleOnce(ENGINE_SCHEDULE_SEL(Counter::tick), 1.0f);
  frames(9, 100);
  EXPECT_EQ(c->runs, 0);
  frame(100);
  EXPECT_EQ(c->runs, 1);
  // The callback receives the whole delay waited, not the 0.1 s of the last frame.
  EXPECT_NEAR(c->dts[0], 1.0f, 1e-4);
  frames(20, 100);
  EXPECT_EQ(c->runs, 1);
}

TEST_F(SchedulerTest, ReschedulingOnlyChangesTheInterval) {
  Counter* c = addCounter(runScene());
  c->schedule(ENGINE_SCHEDULE_SEL(Counter::tick), 1.0f, 1, 0.0f);  // two runs
  // Half a second has passed and is kept when the interval changes: the first run comes at 0.7 s,
  // two frames later, and the second at 1.4 s.
  frames(5, 100);
  // Same pair again: the interval becomes 0.7 s from the last run; repeat and delay stay.
  c->schedule(ENGINE_SCHEDULE_SEL(Counter::tick), 0.7f, Scheduler::kRepeatForever, 5.0f);
  EXPECT_EQ(director_->getScheduler()->timerCount(), 1u);
  frame(100);
  EXPECT_EQ(c->runs, 0);
  frame(100);
  EXPECT_EQ(c->runs, 1);
  frames(6, 100);
  EXPECT_EQ(c->runs, 1);
  frame(100);
  EXPECT_EQ(c->runs, 2);
  // The repeat count of 1 from the first call still holds, so two more seconds add nothing.
  frames(20, 100);
  EXPECT_EQ(c->runs, 2);
}

TEST_F(SchedulerTest, IntervalZeroRunsEveryFrameFromTheNextOne) {
  Counter* c = addCounter(runScene());
  c->schedule(ENGINE_SCHEDULE_SEL(Counter::tick));
  frame(16);
  frame(20);
  frame(30);
  ASSERT_EQ(c->runs, 3);
  EXPECT_NEAR(c->dts[1], 0.020f, 1e-5);
  EXPECT_NEAR(c->dts[2], 0.030f, 1e-5);
}

// The rule written in Scheduler.h: a timer shorter than the frame runs once per elapsed interval.
TEST_F(SchedulerTest, ShortIntervalsCatchUpWithinAFrame) {
  Counter* c = addCounter(runScene());
  c->schedule(ENGINE_SCHEDULE_SEL(Counter::tick), 0.01f);
  frame(100);
  EXPECT_EQ(c->runs, 10);
  // The 100 ms frame is split into ten runs, and each is told 10 ms.
  for (float dt : c->dts) EXPECT_NEAR(dt, 0.01f, 1e-5);
  frame(15);  // 1.5 intervals: one more run, the half carries over
  EXPECT_EQ(c->runs, 11);
  // The 5 ms carried over and these 5 ms make one full interval.
  frame(5);
  EXPECT_EQ(c->runs, 12);
}

TEST_F(SchedulerTest, ACallbackMayUnscheduleItselfAndScheduleAnother) {
  Counter* c = addCounter(runScene());
  c->schedule(ENGINE_SCHEDULE_SEL(Counter::selfSwap), 0.1f);
  frame(100);
  EXPECT_EQ(c->runs, 1);
  EXPECT_FALSE(c->isScheduled(ENGINE_SCHEDULE_SEL(Counter::selfSwap)));
  EXPECT_TRUE(c->isScheduled(ENGINE_SCHEDULE_SEL(Counter::tick)));
  // The new timer counts from the frame in which it was scheduled, so its first run falls in the
  // next one, 0.1 s later.
  frame(100);
  EXPECT_EQ(c->runs, 2);
}

TEST_F(SchedulerTest, NodeOffTheStageIsPausedPlainObjectIsNot) {
  Scene* scene = runScene();
  Counter* off = new Counter();
  off->schedule(ENGINE_SCHEDULE_SEL(Counter::tick), 0.1f);
  Plain plain;
  // The last argument is the paused state; false lets the timer run at once.
  director_->getScheduler()->scheduleSelector(ENGINE_SCHEDULE_SEL(Plain::tick), &plain, 0.1f, false);
  frames(5, 100);
  EXPECT_EQ(off->runs, 0);
  EXPECT_EQ(plain.runs, 5);

  scene->addChild(off);
  frames(3, 100);
  // The half second spent off the stage is not made up: three frames give three runs.
  EXPECT_EQ(off->runs, 3);

  off->removeFromParentAndCleanup(false);  // leaves the stage, keeps its timers, paused
  frames(3, 100);
  EXPECT_EQ(off->runs, 3);
  scene->addChild(off);
  frame(100);
  EXPECT_EQ(off->runs, 4);
  off->release();
  // The target lives on the stack, so its timer is taken out before the object goes out of scope.
  director_->getScheduler()->unscheduleAllForTarget(&plain);
}

TEST_F(SchedulerTest, RemovingWithCleanupStopsTimers) {
  Scene* scene = runScene();
  Counter* c = addCounter(scene);
  // Without this reference, leaving the scene would destroy the counter and it could not be put
  // back.
  c->retain();
  c->schedule(ENGINE_SCHEDULE_SEL(Counter::tick), 0.1f);
  c->removeFromParentAndCleanup(true);
  // Going back on the stage does not revive timers that cleanup removed.
  scene->addChild(c);
  frames(3, 100);
  EXPECT_EQ(c->runs, 0);
  c->release();
}

TEST_F(SchedulerTest, DestroyedTargetLeavesNoTimerBehind) {
  Scene* scene = runScene();
  {
    Counter* c = addCounter(scene);
    c->schedule(ENGINE_SCHEDULE_SEL(Counter::tick), 0.1f);
    c->removeFromParentAndCleanup(false);  // destroyed with its timer still scheduled
  }
  EXPECT_EQ(director_->getScheduler()->timerCount(), 0u);
  // A timer left behind would call into the destroyed counter during these frames.
  frames(3, 100);
}

TEST_F(SchedulerTest, UpdatesByPriorityThenTimersByDueTimeAndScheduleOrder) {
  Scene* scene = runScene();
  std::vector<std::string> trace;
  g_trace = &trace;
  auto make = [&](const char* name) {
    Tracer* t = new Tracer();
    t->name = name;
    scene->addChild(t);
    t->release();
    return t;
  };
  Tracer* a = make("a");
  Tracer* b = make("b");
  Tracer* c = make("c");
  b->schedule(ENGINE_SCHEDULE_SEL(Tracer::tick), 0.05f);
  a->schedule(ENGINE_SCHEDULE_SEL(Tracer::tick), 0.05f);
  c->schedule(ENGINE_SCHEDULE_SEL(Tracer::tick), 0.03f);
  a->scheduleUpdateWithPriority(5);
  b->scheduleUpdateWithPriority(-1);
  c->scheduleUpdateWithPriority(5);
  frame(60);
  // Updates come first, lowest priority value first, and a precedes c as it was scheduled earlier.
  // In the 60 ms frame c is due at 30 ms, b and a at 50 ms in the order they were scheduled, and c
  // again at 60 ms.
  std::vector<std::string> expected = {"update b", "update a", "update c", "c", "b", "a", "c"};
  EXPECT_EQ(trace, expected);
  g_trace = nullptr;
}

TEST_F(SchedulerTest, UnscheduleAllStopsEverything) {
  Counter* c = addCounter(runScene());
  c->schedule(ENGINE_SCHEDULE_SEL(Counter::tick), 0.1f);
  c->scheduleUpdate();
  // Clears per-frame updates along with the timers.
  director_->getScheduler()->unscheduleAll();
  frames(3, 100);
  EXPECT_EQ(c->runs, 0);
  EXPECT_FALSE(director_->getScheduler()->isUpdateScheduled(c));
}

}  // namespace
