// Drawing one 960 x 640 frame of the farm as the desktop host shows it: the development server
// runs on a free port, the game boots against it as on a device and builds the starter farm
// (tile map, farm objects, HUD), and then only the frame's drawing is timed.
#include <benchmark/benchmark.h>
#include <jni.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchServer.h"
#include "Classes/Loader/TKAppShutdown.h"
#include "Classes/Loader/TKGameLoader.h"
#include "Classes/Loader/TKSingletons.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/FrameCapture.h"
#include "platform/engine/RenderTexture.h"
#include "platform/java/JavaSide.h"
#include "platform/java/KWJCoreHelper.h"
#include "platform/os/os.h"

extern "C" void Java_org_engine_lib_EngineRenderer_nativeInit(JNIEnv*, jclass, jint, jint);

namespace {

const char kSalt[] = "farm-frame-bench-salt-0123";

void DrawFarmFrame(benchmark::State& state) {
  char folderTemplate[] = "/tmp/farm-frame-bench-XXXXXX";
  if (!mkdtemp(folderTemplate)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string folder = std::string(folderTemplate) + "/";
  int port = 0;
  const pid_t server = benchserver::startServer(folder, &port, kSalt);
  if (server == 0) {
    state.SkipWithError("the development server did not start");
    return;
  }
  const std::string settings = folder + "settings.json";
  benchserver::writeSettings(settings, folder + "device/", port, kSalt);

  // The host's boot: the Java side on the desktop, the writable folder tree, the renderer's first call.
  javaside::JavaSide& java = javaside::JavaSide::instance();
  java.settings().loadFile(settings);
  java.installDesktop();
  javaside::KWJCoreHelper::announceExternalWritablePath();
  engine::FileUtils::getInstance()->setWritablePath(java.settings().externalWritablePath());
  TKSingletons::createAll();
  engine::FileUtils::getInstance()->addSearchPath(std::string(FARM_BENCH_RESOURCES_DIR) + "/");
  Java_org_engine_lib_EngineRenderer_nativeInit(nullptr, nullptr, 960, 640);
  TKGameLoader* game = TKGameLoader::sharedTKGameLoader();
  const int64_t giveUp = os::monotonicMillis() + 60000;
  while (game->getFarmBuildCount() == 0 && game->getFailureCode() == 0 && os::monotonicMillis() < giveUp) {
    engine::Director::getInstance()->mainLoop();
    os::sleepMillis(10);
  }
  if (game->getFarmBuildCount() == 0) {
    state.SkipWithError("the farm was not built");
  } else {
    engine::Director::getInstance()->mainLoop();
    for (auto _ : state) {
      engine::RenderTexture* frame = engine::FrameCapture::newFrame();
      benchmark::DoNotOptimize(frame);
      if (frame) frame->release();
    }
  }

  TKAppShutdown::run();
  java.waitForWorkers();
  engine::Director::destroyInstance();
  java.uninstall();
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

BENCHMARK(DrawFarmFrame)->Unit(benchmark::kMillisecond);

}  // namespace
