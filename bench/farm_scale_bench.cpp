// The game at farm scale: farms of 100, 1,000 and 5,000 catalogue objects stored on the development
// server (the starter farm and generated decorations spread over the map), each booted as the
// desktop host boots, and measured side by side in one run: the idle frame (the engine's main
// loop with nothing changing), the drawn frame (a 960 x 640 picture of the same view), the
// start-up from the renderer's first call to the built farm, and the round trip of a post that
// carries one change. Every boot runs in a child process of its own, so each starts cold in
// memory as a process does; the sizes boot in turn, and the first boot of a size fills the device
// folder and is not counted. Figures are medians over the boots; the ratios are the ones that
// show what grows with the farm. scripts/bench.sh runs it with the address space laid out the same
// way each time (setarch -R): otherwise a boot's frames come out in one of two speeds at random.
#include <benchmark/benchmark.h>
#include <jni.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "BenchServer.h"
#include "Classes/Backend/Models/TKObject.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "Classes/Loader/TKAppShutdown.h"
#include "Classes/Loader/TKGameLoader.h"
#include "Classes/Loader/TKSingletons.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "devserver/PlayerStore.h"
#include "devserver/StarterFarm.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/FrameCapture.h"
#include "platform/engine/RenderTexture.h"
#include "platform/java/JavaSide.h"
#include "platform/java/KWJCoreHelper.h"
#include "platform/os/os.h"

extern "C" void Java_org_engine_lib_EngineRenderer_nativeInit(JNIEnv*, jclass, jint, jint);

namespace {

const char kSalt[] = "farm-scale-bench-salt-0123";
using benchserver::kUserKey;
const int kSizes[] = {100, 1000, 5000};
const char* const kDecorations[] = {"1_1_1", "1_1_2", "1_1_3", "1_1_4"};
constexpr int kMapWidth = 38;
constexpr int kMapHeight = 48;
constexpr int kFirstHiddenRow = 38;  // the map's rows from here on are below the opening view
constexpr int kCountedBoots = 7;
constexpr int kIdleFrames = 3000;
constexpr int kDrawnFrames = 10;  // drawn in software: a few tens of milliseconds each
constexpr int kPosts = 10;

using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One boot's figures, in milliseconds; objects is the size of the farm the game built.
struct Sample {
  double startup = 0;
  double idleFrame = 0;
  double drawnFrame = 0;
  double post = 0;
  int objects = 0;
  bool ok = false;
};

// The starter farm with decorations added until it holds the given number of objects.
bool seedFarm(const std::string& database, int objects) {
  const int64_t now = os::nowSeconds();
  rapidjson::Document state;
  devserver::StarterFarm::build({kUserKey, "BENCH1", 0, now}, &state);
  auto& allocator = state.GetAllocator();
  rapidjson::Value& grid = state["grid_objs"];
  int present = 0;
  for (auto& section : grid.GetObject()) present += section.value.IsArray() ? int(section.value.Size()) : 1;
  rapidjson::Value& decorations = grid["decorations"];
  for (int i = 0; present + i < objects; ++i) {
    rapidjson::Value record(rapidjson::kObjectType);
    const std::string cid = std::string(kUserKey) + "_d" + std::to_string(i);
    record.AddMember("cid", rapidjson::Value(cid.c_str(), allocator), allocator);
    record.AddMember("meta_id", rapidjson::StringRef(kDecorations[i % 4]), allocator);
    // The first hundred objects of every farm lie in the opening view; the rest, stacked, outside it.
    const bool inView = present + i < kSizes[0];
    const int row = inView ? i / kMapWidth : kFirstHiddenRow + (i / kMapWidth) % (kMapHeight - kFirstHiddenRow);
    record.AddMember("pos_x", i % kMapWidth, allocator);
    record.AddMember("pos_y", row, allocator);
    decorations.PushBack(record, allocator);
  }
  devserver::PlayerStore store;
  std::string error;
  devserver::Player player;
  player.userKey = kUserKey;
  player.inviteCode = "BENCH1";
  player.userType = 1;
  const bool saved = store.open(database, &error) && store.createPlayer(player, state, now, &error);
  if (!saved) std::fprintf(stderr, "farm_scale_bench: cannot seed the farm: %s\n", error.c_str());
  return saved;
}

// Runs the main loop until done() holds or a minute passes; false on the time-out.
bool loopUntil(const std::function<bool()>& done) {
  const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (Clock::now() > giveUp) return false;
    engine::Director::getInstance()->mainLoop();
    usleep(200);
  }
  return true;
}

int farmObjects(TKFarm* farm) {
  int count = 0;
  for (KWArray* list : {farm->getPatches(), farm->getObstacles(), farm->getDecorations(), farm->getFeaturedItems(),
                        farm->getroadsideShops(), farm->getBarns(), farm->getSilos()}) {
    count += list ? list->count() : 0;
  }
  return count;
}

double medianFrame(int frames, const std::function<void()>& frame) {
  std::vector<double> times;
  for (int i = 0; i < frames; ++i) {
    const Clock::time_point start = Clock::now();
    frame();
    times.push_back(millisSince(start));
  }
  return median(times);
}

void drawFrame() {
  engine::RenderTexture* picture = engine::FrameCapture::newFrame();
  benchmark::DoNotOptimize(picture);
  if (picture) picture->release();
}

// Posts one changed decoration at a time; the median round trip to the reply's handling.
double medianPost(TKFarm* farm) {
  KWArray* decorations = farm->getDecorations();
  auto* model = decorations && decorations->count() ? dynamic_cast<TKObject*>(decorations->getValueAtIndex(0)) : nullptr;
  TKGameStateHandler* handler = TKGameState::sharedGameState()->getGameStateHandler();
  if (!model || !handler) return -1;
  handler->stopPostMechanism();
  loopUntil([&] { return !handler->isOwnFarmPostInFlight(); });
  std::vector<double> times;
  for (int i = 0; i < kPosts; ++i) {
    TKDeltaManager::sharedDeltaManager()->updateObject(model, kObjectTypeDecoration, false);
    const Clock::time_point start = Clock::now();
    handler->postGameState();
    if (!loopUntil([&] { return !handler->isOwnFarmPostInFlight(); })) return -1;
    times.push_back(millisSince(start));
  }
  return median(times);
}

// One boot in this process: the host's start, the farm, its frames and posts.
Sample bootAndMeasure(const std::string& folder, int port) {
  Sample sample;
  const std::string settings = folder + "settings.json";
  benchserver::writeSettings(settings, folder + "device/", port, kSalt);
  const Clock::time_point start = Clock::now();
  javaside::JavaSide& java = javaside::JavaSide::instance();
  java.settings().loadFile(settings);
  java.installDesktop();
  javaside::KWJCoreHelper::announceExternalWritablePath();
  engine::FileUtils::getInstance()->setWritablePath(java.settings().externalWritablePath());
  TKSingletons::createAll();
  engine::FileUtils::getInstance()->addSearchPath(std::string(FARM_BENCH_RESOURCES_DIR) + "/");
  Java_org_engine_lib_EngineRenderer_nativeInit(nullptr, nullptr, 960, 640);
  TKGameLoader* game = TKGameLoader::sharedTKGameLoader();
  if (loopUntil([&] { return game->getFarmBuildCount() > 0 || game->getFailureCode() != 0; }) &&
      game->getFarmBuildCount() > 0) {
    sample.startup = millisSince(start);
    TKFarm* farm = TKGameState::sharedGameState()->getFarmManager()->getCurrentFarm();
    sample.objects = farm ? farmObjects(farm) : 0;
    engine::Director::getInstance()->mainLoop();
    sample.idleFrame = medianFrame(kIdleFrames, [] { engine::Director::getInstance()->mainLoop(); });
    sample.drawnFrame = medianFrame(kDrawnFrames, drawFrame);
    sample.post = farm ? medianPost(farm) : -1;
    sample.ok = sample.post >= 0;
  }
  TKAppShutdown::run();
  java.waitForWorkers();
  engine::Director::destroyInstance();
  java.uninstall();
  return sample;
}

// bootAndMeasure in a child process; a failed child gives a sample that is not ok.
Sample bootInChild(const std::string& folder, int port) {
  int channel[2];
  Sample sample;
  if (pipe(channel) != 0) return sample;
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    const Sample measured = bootAndMeasure(folder, port);
    const bool written = write(channel[1], &measured, sizeof(measured)) == ssize_t(sizeof(measured));
    _exit(written ? 0 : 1);
  }
  close(channel[1]);
  if (child > 0 && read(channel[0], &sample, sizeof(sample)) != ssize_t(sizeof(sample))) sample = Sample();
  close(channel[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return sample;
}

// One farm size: its folder, its seeded development server and the samples of its counted boots.
struct SizeRun {
  int objects = 0;
  std::string folder;
  int port = 0;
  pid_t server = 0;
  std::vector<Sample> samples;
};

// The folder and the server of a size; an error text, or empty.
std::string startSize(int objects, SizeRun* run) {
  run->objects = objects;
  char folderTemplate[] = "/tmp/farm-scale-bench-XXXXXX";
  if (!mkdtemp(folderTemplate)) return "no temporary folder";
  run->folder = std::string(folderTemplate) + "/";
  if (seedFarm(run->folder + "server.sqlite", objects))
    run->server = benchserver::startServer(run->folder, &run->port, kSalt);
  return run->server != 0 ? std::string() : "the development server did not start on a seeded farm";
}

void stopSize(SizeRun* run) {
  if (run->server != 0) {
    kill(run->server, SIGTERM);
    waitpid(run->server, nullptr, 0);
  }
  std::error_code ignored;
  if (!run->folder.empty()) std::filesystem::remove_all(run->folder, ignored);
}

Sample mediansOf(const SizeRun& run) {
  auto of = [&](double Sample::*field) {
    std::vector<double> values;
    for (const Sample& sample : run.samples) values.push_back(sample.*field);
    return median(values);
  };
  return {of(&Sample::startup), of(&Sample::idleFrame), of(&Sample::drawnFrame), of(&Sample::post),
          run.samples.front().objects, true};
}

// Every size booted in turn, boot by boot, so that a machine growing busier or quieter during the
// run weighs on all sizes alike; the first boot of each size fills its device folder and is not
// counted. The medians by size, or an error text.
std::string measureSizes(std::map<int, Sample>* bySize) {
  std::vector<SizeRun> runs(std::size(kSizes));
  std::string error;
  for (size_t i = 0; i < runs.size() && error.empty(); ++i) error = startSize(kSizes[i], &runs[i]);
  for (int boot = 0; error.empty() && boot <= kCountedBoots; ++boot) {
    for (SizeRun& run : runs) {
      const Sample sample = bootInChild(run.folder, run.port);
      if (!sample.ok) {
        error = "a boot of the farm failed";
        break;
      }
      if (boot > 0) run.samples.push_back(sample);
    }
  }
  for (SizeRun& run : runs) stopSize(&run);
  if (!error.empty()) return error;
  for (const SizeRun& run : runs) (*bySize)[run.objects] = mediansOf(run);
  return std::string();
}

void BM_FarmScale(benchmark::State& state) {
  std::map<int, Sample> bySize;
  for (auto _ : state) {
    const std::string error = measureSizes(&bySize);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  std::printf("%8s %10s %12s %12s %12s %10s\n", "objects", "built", "idle_ms", "drawn_ms", "startup_ms", "post_ms");
  for (const auto& [objects, sample] : bySize) {
    std::printf("%8d %10d %12.4f %12.4f %12.2f %10.2f\n", objects, sample.objects, sample.idleFrame,
                sample.drawnFrame, sample.startup, sample.post);
    const std::string size = std::to_string(objects);
    state.counters["idle_ms_" + size] = sample.idleFrame;
    state.counters["startup_ms_" + size] = sample.startup;
    state.counters["post_ms_" + size] = sample.post;
  }
  const Sample &small = bySize[100], &middle = bySize[1000], &large = bySize[5000];
  state.counters["idle_5000_over_1000_x"] = large.idleFrame / middle.idleFrame;
  state.counters["drawn_5000_over_1000_x"] = large.drawnFrame / middle.drawnFrame;
  state.counters["startup_5000_over_100_x"] = large.startup / small.startup;
  state.counters["post_5000_over_100_x"] = large.post / small.post;
}

BENCHMARK(BM_FarmScale)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
