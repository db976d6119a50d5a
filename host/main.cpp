// The desktop host: boots the library as the app does (writable path, Java side, the renderer's
// first call, which launches the application) and runs the game frame by frame in real time,
// printing each start-up step and each game-state post, until the start fails, the game quits or
// the time runs out. At the end of the time it posts what is still pending, then stops. It ends
// with status 1 when the loader reported a failure or the farm was never built.
// Frames are drawn only for snapshots: the last frame at exit (--snapshot) and one every N
// seconds, numbered beside it (--snapshot-every).
//   farmhost [--settings FILE] [--seconds N] [--snapshot FILE.png] [--snapshot-every N]
#include <jni.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Classes/Loader/TKAppShutdown.h"
#include "Classes/Loader/TKGameLoader.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "Classes/Loader/TKSingletons.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/FrameCapture.h"
#include "platform/java/JavaSide.h"
#include "platform/java/KWJCoreHelper.h"
#include "platform/os/os.h"

extern "C" void Java_org_engine_lib_EngineRenderer_nativeInit(JNIEnv*, jclass, jint, jint);

namespace {

const char* const kStateNames[] = {"none",         "social login", "server configuration", "store download",
                                   "store parse",  "connect",      "loaded"};

const char* stateName(int state) {
  return state >= 0 && state <= kVGGameLoaderState_Loaded ? kStateNames[state] : "unknown";
}

// Prints what the game's loader reports, polled once a frame; failed() once a failure is shown,
// farmBuilt() once the farm stands.
class LoaderWatch {
 public:
  void poll() {
    TKGameLoader* game = TKGameLoader::sharedTKGameLoader();
    const int state = game->getLoaderState();
    if (state != lastState_) {
      lastState_ = state;
      std::printf("farmhost: loader step %d (%s), progress %.0f\n", state, stateName(state), game->getCurrentProgress());
    }
    // Every failure, whatever its code (a failed request reports 0).
    if (game->getFailureCount() > failures_) {
      failures_ = game->getFailureCount();
      failed_ = true;
      std::printf("farmhost: loader failed in step %d (%s) with code %d: %s\n", state, stateName(state),
                  game->getFailureCode(), game->getFailureMessage().c_str());
    }
    // The resource download between the loaded state and the farm: each step of its bar.
    if (state == kVGGameLoaderState_Loaded && !built_ && game->getCurrentProgress() != lastProgress_) {
      lastProgress_ = game->getCurrentProgress();
      std::printf("farmhost: resource download, progress %.0f\n", lastProgress_);
    }
    if (!built_ && game->getFarmBuildCount() > 0) {
      built_ = true;
      std::printf("farmhost: game state loaded, farm built\n");
    }
  }
  bool failed() const { return failed_; }
  bool farmBuilt() const { return built_; }

 private:
  int lastState_ = -1;
  int failures_ = 0;
  float lastProgress_ = -1;
  bool failed_ = false;
  bool built_ = false;
};

// Prints one line per game-state post as its reply arrives (a post's reply is delivered at the
// start of a later frame than the one that sent it, so polling once a frame sees every post).
class PostWatch {
 public:
  void poll() {
    TKGameStateHandler* handler = TKGameState::sharedGameState()->getGameStateHandler();
    if (!handler) return;
    const bool inProgress = handler->getPostInProgress();
    const int failures = handler->getFailedPostCount();
    if (failures > lastFailures_) {
      std::printf("farmhost: game state post to %s failed (attempt %d)\n", handler->getPostPath().c_str(), failures);
    }
    if (inProgress) sawPost_ = true;
    if (sawPost_ && !inProgress && failures == 0) {
      ++posts_;
      std::printf("farmhost: game state posted to %s (post %d)\n", handler->getPostPath().c_str(), posts_);
      sawPost_ = false;
    }
    lastFailures_ = failures;
  }
  // True while a post waits for its reply (a post given up after its retry no longer waits).
  static bool waiting() {
    TKGameStateHandler* handler = TKGameState::sharedGameState()->getGameStateHandler();
    return handler && handler->getPostInProgress() && handler->getFailedPostCount() < 2 && !handler->getDialog();
  }

 private:
  bool sawPost_ = false;
  int lastFailures_ = 0;
  int posts_ = 0;
};

struct Options {
  std::string settings;
  double seconds = 20;
  std::string snapshot;
  double snapshotEvery = 0;
};

const char kUsage[] = "usage: farmhost [--settings FILE] [--seconds N] [--snapshot FILE.png] [--snapshot-every N]\n";

bool parseOptions(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--settings") == 0 && i + 1 < argc) {
      options->settings = argv[++i];
    } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      options->seconds = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--snapshot") == 0 && i + 1 < argc) {
      options->snapshot = argv[++i];
    } else if (std::strcmp(argv[i], "--snapshot-every") == 0 && i + 1 < argc) {
      options->snapshotEvery = std::atof(argv[++i]);
      if (!(options->snapshotEvery > 0)) {
        std::fprintf(stderr, "farmhost: --snapshot-every needs a number of seconds above 0\n");
        return false;
      }
    } else {
      std::fprintf(stderr, "%s", kUsage);
      return false;
    }
  }
  return true;
}

// "shot.png" with number 3 gives "shot-0003.png"; without --snapshot the name is "farmhost.png".
std::string numberedSnapshot(const std::string& file, int number) {
  std::string base = file.empty() ? "farmhost.png" : file;
  size_t dot = base.rfind('.');
  size_t slash = base.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = base.size();
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "-%04d", number);
  return base.substr(0, dot) + suffix + base.substr(dot);
}

void saveSnapshot(const std::string& file) {
  if (engine::FrameCapture::saveFrame(file)) std::printf("farmhost: snapshot %s\n", file.c_str());
  else std::printf("farmhost: cannot write the snapshot %s\n", file.c_str());
}

// As the app's Java renderer does: the first GL surface starts the application, which sets the
// design size and frame rate and runs the game loader's loading scene.
void bootEngine() {
  engine::FileUtils::getInstance()->addSearchPath(FARM_HOST_RESOURCES_DIR);
  Java_org_engine_lib_EngineRenderer_nativeInit(nullptr, nullptr, 960, 640);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parseOptions(argc, argv, &options)) return 2;

  javaside::JavaSide& java = javaside::JavaSide::instance();
  // The writable folder stays out of the checkout unless the settings file names one.
  java.settings().set("externalWritablePath", FARM_HOST_DATA_DIR);
  if (!options.settings.empty() && !java.settings().loadFile(options.settings)) {
    std::fprintf(stderr, "farmhost: cannot read the settings file %s\n", options.settings.c_str());
    return 2;
  }
  java.installDesktop();
  // As the app's Java part does first: hand the native side its writable folder tree.
  javaside::KWJCoreHelper::announceExternalWritablePath();
  engine::FileUtils::getInstance()->setWritablePath(java.settings().externalWritablePath());
  TKSingletons::createAll();
  bootEngine();
  std::printf("farmhost: started, writable folder %s\n", java.settings().externalWritablePath().c_str());

  LoaderWatch watch;
  PostWatch posts;
  const int64_t deadline = os::monotonicMillis() + static_cast<int64_t>(options.seconds * 1000);
  const int64_t snapshotMillis = static_cast<int64_t>(options.snapshotEvery * 1000);
  int64_t nextSnapshot = os::monotonicMillis() + snapshotMillis;
  int snapshots = 0;
  int frames = 0;
  auto frame = [&] {
    engine::Director::getInstance()->mainLoop();
    watch.poll();
    posts.poll();
    ++frames;
    if (snapshotMillis > 0 && os::monotonicMillis() >= nextSnapshot) {
      saveSnapshot(numberedSnapshot(options.snapshot, ++snapshots));
      nextSnapshot += snapshotMillis;
    }
    os::sleepMillis(16);
  };
  while (!watch.failed() && !java.quitRequested() && os::monotonicMillis() < deadline) frame();

  if (watch.farmBuilt() && !java.quitRequested()) {
    // What changed since the last post goes to the server before the end: the post under way
    // first, then one more with the rest. The server gets a bounded time to answer.
    const int64_t giveUp = os::monotonicMillis() + 15000;
    while (PostWatch::waiting() && os::monotonicMillis() < giveUp) frame();
    TKGameStateHandler* handler = TKGameState::sharedGameState()->getGameStateHandler();
    if (handler && !handler->getPostInProgress()) {
      std::printf("farmhost: posting what is pending before the end\n");
      handler->forcePostGameState(nullptr, true);
      while (PostWatch::waiting() && os::monotonicMillis() < giveUp) frame();
      if (PostWatch::waiting()) std::printf("farmhost: the last post got no reply in time\n");
    }
  }
  const int state = TKGameLoader::sharedTKGameLoader()->getLoaderState();
  if (!watch.farmBuilt() && !watch.failed())
    std::printf("farmhost: stopped after %d frames in step %d (%s)\n", frames, state, stateName(state));
  std::printf("farmhost: ran %d frames\n", frames);
  if (!options.snapshot.empty()) saveSnapshot(options.snapshot);

  // The app's own end, before main returns and any static goes: the settings still waiting to be
  // written reach their file while its path is alive.
  TKAppShutdown::run();
  java.waitForWorkers();
  engine::Director::destroyInstance();
  java.uninstall();
  // A run that never built the farm failed, whether or not the loader said so.
  return watch.failed() || !watch.farmBuilt() ? 1 : 0;
}
