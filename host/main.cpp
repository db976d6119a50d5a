// The desktop host: boots the library as the app does (writable path, Java side, the renderer's
// first call, which launches the application) and runs the game's start frame by frame in real
// time, printing each step, until the farm is built, the start fails or the time runs out.
// Frames are drawn only for snapshots: the last frame at exit (--snapshot) and one every N
// seconds, numbered beside it (--snapshot-every).
//   farmhost [--settings FILE] [--seconds N] [--snapshot FILE.png] [--snapshot-every N]
#include <jni.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "TKAppShutdown.h"
#include "TKGameLoader.h"
#include "TKSingletons.h"
#include "VGGameLoader.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FrameCapture.h"
#include "java/JavaSide.h"
#include "java/KWJCoreHelper.h"
#include "os/os.h"

extern "C" void Java_org_engine_lib_EngineRenderer_nativeInit(JNIEnv*, jclass, jint, jint);

namespace {

const char* const kStateNames[] = {"none",         "social login", "server configuration", "store download",
                                   "store parse",  "connect",      "loaded"};

const char* stateName(int state) {
  return state >= 0 && state <= kVGGameLoaderState_Loaded ? kStateNames[state] : "unknown";
}

// Prints what the game's loader reports, polled once a frame; true once the start has ended
// (the farm is built or a failure is shown).
class LoaderWatch {
 public:
  bool poll() {
    TKGameLoader* game = TKGameLoader::sharedTKGameLoader();
    const int state = game->getLoaderState();
    if (state != lastState_) {
      lastState_ = state;
      std::printf("farmhost: loader step %d (%s), progress %.0f\n", state, stateName(state), game->getCurrentProgress());
    }
    if (game->getFailureCode() != 0) {
      std::printf("farmhost: loader failed in step %d (%s) with code %d: %s\n", state, stateName(state),
                  game->getFailureCode(), game->getFailureMessage().c_str());
      return true;
    }
    if (game->getFarmBuildCount() > 0) {
      std::printf("farmhost: game state loaded, farm built\n");
      return true;
    }
    return false;
  }

 private:
  int lastState_ = -1;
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
  bool ended = false;
  const int64_t deadline = os::monotonicMillis() + static_cast<int64_t>(options.seconds * 1000);
  const int64_t snapshotMillis = static_cast<int64_t>(options.snapshotEvery * 1000);
  int64_t nextSnapshot = os::monotonicMillis() + snapshotMillis;
  int snapshots = 0;
  int frames = 0;
  while (!ended && !java.quitRequested() && os::monotonicMillis() < deadline) {
    engine::Director::getInstance()->mainLoop();
    ended = watch.poll();
    ++frames;
    if (snapshotMillis > 0 && os::monotonicMillis() >= nextSnapshot) {
      saveSnapshot(numberedSnapshot(options.snapshot, ++snapshots));
      nextSnapshot += snapshotMillis;
    }
    os::sleepMillis(16);
  }
  const int state = TKGameLoader::sharedTKGameLoader()->getLoaderState();
  if (!ended) std::printf("farmhost: stopped after %d frames in step %d (%s)\n", frames, state, stateName(state));
  std::printf("farmhost: ran %d frames\n", frames);
  if (!options.snapshot.empty()) saveSnapshot(options.snapshot);

  // The app's own end, before main returns and any static goes: the settings still waiting to be
  // written reach their file while its path is alive.
  TKAppShutdown::run();
  java.waitForWorkers();
  engine::Director::destroyInstance();
  java.uninstall();
  return 0;
}
