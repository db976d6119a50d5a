// One engine frame with N scheduled selectors of which none is due: the cost should not grow
// with N (compare the 1,000 and 10,000 runs).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "os/os.h"

namespace {

struct Idle : engine::Ref {
  int runs = 0;
  void tick(float) { ++runs; }
};

void FrameWithIdleTimers(benchmark::State& state) {
  os::testing::useManualClock(0);
  engine::Director* director = engine::Director::getInstance();
  director->runWithScene(engine::Scene::create());
  director->stepFrameMillis(0);
  const int n = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<Idle>> targets;
  targets.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    targets.push_back(std::make_unique<Idle>());
    // Intervals spread over days, so none comes due while the benchmark runs.
    director->getScheduler()->scheduleSelector(ENGINE_SCHEDULE_SEL(Idle::tick), targets.back().get(),
                                               100000.0f + static_cast<float>(i), false);
  }
  for (auto _ : state) director->stepFrameMillis(16);
  state.counters["timers"] = static_cast<double>(director->getScheduler()->timerCount());
  targets.clear();
  engine::Director::destroyInstance();
  os::testing::reset();
}
BENCHMARK(FrameWithIdleTimers)->Arg(1000)->Arg(10000);

}  // namespace
