// Engine frames with many idle nodes: the cost of a frame should not grow with nodes that need no
// work. Each benchmark times frames with 1,000 and with 10,000 such nodes in the same iteration
// and reports the ratio ("x10k_over_1k"): hidden nodes on the stage, hidden nodes with a far-off
// timer each, and nodes off the stage holding a paused action. The last one compares a frame of
// 10,000 visible, unchanged nodes with a plain loop over the same cached transforms ("over_loop").
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/os/os.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

constexpr int kFramesPerTurn = 50;

struct Idle : Node {
  int runs = 0;
  void tick(float) { ++runs; }
};

enum class Kind { kHidden, kTimer, kOffStagePaused };

// A scene of n idle nodes of the kind; off-stage nodes are kept in offStage and the scene is empty.
Scene* makeScene(Kind kind, int n, std::vector<RefPtr<Node>>& offStage) {
  Scene* scene = Scene::create();
  scene->retain();
  for (int i = 0; i < n; ++i) {
    auto* node = new Idle();
    node->setPosition(static_cast<float>(i % 97), static_cast<float>(i % 89));
    if (kind == Kind::kOffStagePaused) {
      node->runAction(MoveBy::create(100000.0f, Point(1, 1)));  // paused: never on the stage
      offStage.push_back(RefPtr<Node>::adopt(node));
      continue;
    }
    node->setVisible(false);
    scene->addChild(node);
    node->release();
    // Intervals spread over days, so none comes due while the benchmark runs.
    if (kind == Kind::kTimer) node->schedule(ENGINE_SCHEDULE_SEL(Idle::tick), 100000.0f + static_cast<float>(i));
  }
  return scene;
}

void dropOffStage(std::vector<RefPtr<Node>>& nodes) {
  for (const RefPtr<Node>& node : nodes) node->stopAllActions();
  nodes.clear();
}

// Runs the scene, one untimed frame to settle, then the timed frames.
double timeFrames(Director* director, Scene* scene) {
  director->replaceScene(scene);
  director->stepFrameMillis(16);
  Clock::time_point start = Clock::now();
  for (int i = 0; i < kFramesPerTurn; ++i) director->stepFrameMillis(16);
  return secondsSince(start);
}

void IdleNodesRatio(benchmark::State& state, Kind kind) {
  os::testing::useManualClock(0);
  Director* director = Director::getInstance();
  director->runWithScene(Scene::create());
  director->stepFrameMillis(0);
  double small = 0, large = 0;
  {
    std::vector<RefPtr<Node>> offSmall, offLarge;
    Scene* sceneSmall = makeScene(kind, 1000, offSmall);
    Scene* sceneLarge = makeScene(kind, 10000, offLarge);
    for (auto _ : state) {
      if (kind == Kind::kOffStagePaused) {
        // Both sets cannot be held at once: each turn holds only its own.
        dropOffStage(offLarge);
        makeScene(kind, 1000, offSmall)->release();
        small += timeFrames(director, sceneSmall);
        dropOffStage(offSmall);
        makeScene(kind, 10000, offLarge)->release();
        large += timeFrames(director, sceneLarge);
      } else {
        small += timeFrames(director, sceneSmall);
        large += timeFrames(director, sceneLarge);
      }
    }
    dropOffStage(offSmall);
    dropOffStage(offLarge);
    director->replaceScene(Scene::create());
    director->stepFrameMillis(16);
    sceneSmall->release();
    sceneLarge->release();
  }
  state.counters["x10k_over_1k"] = large / small;
  Director::destroyInstance();
  os::testing::reset();
}

void BM_HiddenNodes(benchmark::State& state) { IdleNodesRatio(state, Kind::kHidden); }
void BM_NodesWithFarOffTimers(benchmark::State& state) { IdleNodesRatio(state, Kind::kTimer); }
void BM_OffStageNodesWithPausedActions(benchmark::State& state) { IdleNodesRatio(state, Kind::kOffStagePaused); }
BENCHMARK(BM_HiddenNodes)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_NodesWithFarOffTimers)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_OffStageNodesWithPausedActions)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// 10,000 visible nodes that never change, against a loop that concatenates each node's cached
// transform with its parent's, as a frame must at the least.
void BM_VisibleUnchangedNodes(benchmark::State& state) {
  os::testing::useManualClock(0);
  Director* director = Director::getInstance();
  Scene* scene = Scene::create();
  director->runWithScene(scene);
  std::vector<Node*> nodes;
  for (int i = 0; i < 10000; ++i) {
    Node* node = Node::create();
    node->setPosition(static_cast<float>(i % 97), static_cast<float>(i % 89));
    node->setScale(1.0f + static_cast<float>(i % 3) * 0.25f);
    scene->addChild(node);
    nodes.push_back(node);
  }
  director->stepFrameMillis(16);
  std::vector<AffineTransform> cached;
  for (Node* node : nodes) cached.push_back(node->nodeToParentTransform());
  const AffineTransform parent = scene->nodeToParentTransform();
  double frames = 0, loops = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    for (int i = 0; i < kFramesPerTurn; ++i) director->stepFrameMillis(16);
    frames += secondsSince(start);
    start = Clock::now();
    for (int i = 0; i < kFramesPerTurn; ++i) {
      float sum = 0;
      for (const AffineTransform& t : cached) sum += t.concat(parent).tx;
      benchmark::DoNotOptimize(sum);
    }
    loops += secondsSince(start);
  }
  state.counters["over_loop"] = frames / loops;
  Director::destroyInstance();
  os::testing::reset();
}
BENCHMARK(BM_VisibleUnchangedNodes)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The scheduler alone: N far-off selectors on plain targets.
struct Target : Ref {
  int runs = 0;
  void tick(float) { ++runs; }
};

void FrameWithIdleTimers(benchmark::State& state) {
  os::testing::useManualClock(0);
  Director* director = Director::getInstance();
  director->runWithScene(Scene::create());
  director->stepFrameMillis(0);
  const int n = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<Target>> targets;
  targets.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    targets.push_back(std::make_unique<Target>());
    director->getScheduler()->scheduleSelector(ENGINE_SCHEDULE_SEL(Target::tick), targets.back().get(),
                                               100000.0f + static_cast<float>(i), false);
  }
  for (auto _ : state) director->stepFrameMillis(16);
  state.counters["timers"] = static_cast<double>(director->getScheduler()->timerCount());
  targets.clear();
  Director::destroyInstance();
  os::testing::reset();
}
BENCHMARK(FrameWithIdleTimers)->Arg(1000)->Arg(10000);

}  // namespace
