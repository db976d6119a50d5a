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
extern char** environ;

namespace {

const char kSalt[] = "farm-frame-bench-salt-0123";

void writeSettings(const std::string& file, const std::string& device, int port) {
  const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/";
  std::ofstream(file) << R"({"deviceName": "bench", "osVersion": "desktop", "externalWritablePath": ")" << device
                      << R"(", "assetsPath": ")" << FARM_BENCH_RESOURCES_DIR << R"(",)"
                      << R"( "socialLogin": {"id": "bench-guest", "username": "Guest", "userType": "1", "loginType": "0"},)"
                      << R"( "gameConfigurations": {"game_id": 1, "app_key": "desktop", "game_code": "farm",)"
                      << R"( "game_server_url": ")" << base << R"(", "social_server_url": ")" << base << R"(social/",)"
                      << R"( "game_log_server_url": ")" << base << R"(log/", "in_app_log_server_url": ")" << base
                      << R"(iap/", "request_salt": ")" << kSalt << R"(", "social_server_key": "bench-social-key"}})";
}

// The development server on a free port; 0 when it did not start.
pid_t startServer(const std::string& folder, int* port) {
  const std::string settings = folder + "server-settings.json", db = folder + "server.sqlite",
                    log = folder + "server.log";
  writeSettings(settings, folder + "device/", 8480);
  int output[2];
  if (pipe(output) != 0) return 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  const char* argv[] = {FARM_BENCH_DEVSERVER_PATH, "--port", "0", "--db", db.c_str(), "--log", log.c_str(),
                        "--settings", settings.c_str(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, FARM_BENCH_DEVSERVER_PATH, &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(output[1]);
  std::FILE* lines = fdopen(output[0], "r");
  char first[256] = {0};
  const bool read = spawned == 0 && std::fgets(first, sizeof(first), lines) != nullptr &&
                    std::sscanf(first, "farmdevserver: listening on http://127.0.0.1:%d/", port) == 1;
  std::fclose(lines);
  if (read) return pid;
  if (spawned == 0) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  return 0;
}

void DrawFarmFrame(benchmark::State& state) {
  char folderTemplate[] = "/tmp/farm-frame-bench-XXXXXX";
  if (!mkdtemp(folderTemplate)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string folder = std::string(folderTemplate) + "/";
  int port = 0;
  const pid_t server = startServer(folder, &port);
  if (server == 0) {
    state.SkipWithError("the development server did not start");
    return;
  }
  const std::string settings = folder + "settings.json";
  writeSettings(settings, folder + "device/", port);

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
