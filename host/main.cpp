// The desktop host: boots the library as the app does (writable path, Java side, engine with the
// game's design size) and runs the start-up loader frame by frame in real time, printing each
// step, until it succeeds, fails or runs out of time. Frames are drawn only for snapshots: the
// last frame at exit (--snapshot) and one every N seconds, numbered beside it (--snapshot-every).
//   farmhost [--settings FILE] [--seconds N] [--snapshot FILE.png] [--snapshot-every N]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "KWInt.h"
#include "KWMapI.h"
#include "KWRef.h"
#include "TKAppShutdown.h"
#include "TKConfigObject.h"
#include "TKConnectObject.h"
#include "TKGameLoader.h"
#include "TKSingletons.h"
#include "VGGameLoader.h"
#include "VGGameLoaderDelegate.h"
#include "VGUtil.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FrameCapture.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "java/JavaSide.h"
#include "java/KWJCoreHelper.h"
#include "os/os.h"

namespace {

const char* const kStateNames[] = {"none",         "social login", "server configuration", "store download",
                                   "store parse",  "connect",      "loaded"};

const char* stateName(int state) {
  return state >= 0 && state <= kVGGameLoaderState_Loaded ? kStateNames[state] : "unknown";
}

// Passes the loader's reports to the game's loader and prints them.
class HostLoaderDelegate : public VGGameLoaderDelegate {
 public:
  void gameLoaderProgress(VGGameLoader* loader, kVGGameLoaderState state) override {
    std::printf("farmhost: loader step %d (%s)\n", state, stateName(state));
    TKGameLoader::sharedTKGameLoader()->gameLoaderProgress(loader, state);
  }
  void gameLoaderFailed(VGGameLoader* loader, const std::string& message, int code) override {
    std::printf("farmhost: loader failed in step %d (%s) with code %d: %s\n", loader->getLoaderState(),
                stateName(loader->getLoaderState()), code, message.c_str());
    TKGameLoader::sharedTKGameLoader()->gameLoaderFailed(loader, message, code);
    ended = true;
  }
  void gameLoaderSuccess(VGGameLoader* loader) override {
    std::printf("farmhost: game state loaded\n");
    TKGameLoader::sharedTKGameLoader()->gameLoaderSuccess(loader);
    ended = true;
  }
  bool startStorePopulateForStore(int storeId) override {
    bool read = TKGameLoader::sharedTKGameLoader()->startStorePopulateForStore(storeId);
    std::printf("farmhost: store %d %s\n", storeId, read ? "read" : "not read");
    return read;
  }

  bool ended = false;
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

void bootEngine() {
  engine::GLView* view = engine::GLView::getInstance();
  view->setFrameSize(960, 640);
  view->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::kExactFit);
  engine::Director* director = engine::Director::getInstance();
  director->setOpenGLView(view);
  director->setAnimationInterval(1.0 / 60);
  engine::FileUtils::getInstance()->addSearchPath(FARM_HOST_RESOURCES_DIR);
  director->runWithScene(engine::Scene::create());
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
  bootEngine();
  TKSingletons::createAll();
  std::printf("farmhost: started, writable folder %s\n", java.settings().externalWritablePath().c_str());

  HostLoaderDelegate delegate;
  KWRef<KWMapI> stores = KWMakeRef<KWMapI>();
  for (int id = 1; id <= 3; ++id) stores->setKeyValue(id, KWMakeRef<KWInt>(id).get());
  VGGameLoader* loader = VGGameLoader::sharedInstance();
  loader->configure<TKConnectObject, TKConfigObject>(kVGLangugaeCodeEnglish, stores.get());
  loader->startLoading(&delegate);

  const int64_t deadline = os::monotonicMillis() + static_cast<int64_t>(options.seconds * 1000);
  const int64_t snapshotMillis = static_cast<int64_t>(options.snapshotEvery * 1000);
  int64_t nextSnapshot = os::monotonicMillis() + snapshotMillis;
  int snapshots = 0;
  int frames = 0;
  while (!delegate.ended && !java.quitRequested() && os::monotonicMillis() < deadline) {
    engine::Director::getInstance()->mainLoop();
    ++frames;
    if (snapshotMillis > 0 && os::monotonicMillis() >= nextSnapshot) {
      saveSnapshot(numberedSnapshot(options.snapshot, ++snapshots));
      nextSnapshot += snapshotMillis;
    }
    os::sleepMillis(16);
  }
  if (!delegate.ended) std::printf("farmhost: stopped after %d frames in step %d (%s)\n", frames,
                                   loader->getLoaderState(), stateName(loader->getLoaderState()));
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
