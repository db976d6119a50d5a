// The desktop host: boots the library as the app does (writable path, Java side, the renderer's
// first call, which launches the application) and runs the game frame by frame in real time,
// printing each start-up step and each game-state post, until the start fails, the game quits or
// the time runs out. At the end of the time it posts what is still pending, then stops.
// Frames are drawn only for snapshots: the last frame at exit (--snapshot) and one every N
// seconds, numbered beside it (--snapshot-every). With --play the script plays once the farm
// stands and the run ends with it; --fast runs frames of 1/60 s on the manual clock without
// sleeping, and with --clock FILE its game clock starts at the file's time and moves it on (see
// os::SharedClock: a later time another process writes there moves the game clock too);
// --seed N seeds both random generators at the start, so that in fast mode the draws of
// lrand48 (road cells, colours, animals) come out the same in every run (the loading screen seeds
// rand again from the clock). The device log goes to a file (--log, else "device.log" in the
// writable folder), the terminal gets the host's own lines; --verbose echoes the device log on
// stderr.
// Status: 0, 1 when the loader reported a failure or the farm was never built, 2 for a bad
// command line or script, or a script step that could not be done.
#include <jni.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Classes/Loader/TKAppShutdown.h"
#include "Classes/Loader/TKGameLoader.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "Classes/Loader/TKSingletons.h"
#include "host/DeviceLog.h"
#include "host/HostOptions.h"
#include "host/HostScript.h"
#include "host/ScriptPlayer.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/FrameCapture.h"
#include "platform/java/JavaSide.h"
#include "platform/java/KWJCoreHelper.h"
#include "platform/os/SharedClock.h"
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

// Runs the game a frame at a time: in real time, sleeping between frames, or in fast mode on the
// manual clock, 1/60 s a frame without sleeping, each frame waiting for the network exchanges it
// started so that their replies come in the next frame. A shared clock gets each fast frame's
// time, and a later time found there moves the game clock on.
class FrameLoop {
 public:
  static constexpr int kFastFramesPerSecond = 60;

  FrameLoop(const HostOptions& options, LoaderWatch* watch, PostWatch* posts, os::SharedClock* shared)
      : options_(options), watch_(watch), posts_(posts), shared_(shared), start_(os::monotonicMillis()) {
    snapshotMillis_ = static_cast<int64_t>(options.snapshotEvery * 1000);
    nextSnapshot_ = start_ + snapshotMillis_;
    origin_ = start_;
  }

  // False once the start has failed or the game has asked to quit.
  bool running() const { return !watch_->failed() && !javaside::JavaSide::instance().quitRequested(); }
  int frames() const { return frames_; }

  bool step() {
    if (options_.fast) os::testing::setTimeMillis(fastFrameMillis());
    engine::Director::getInstance()->mainLoop();
    watch_->poll();
    posts_->poll();
    ++frames_;
    if (snapshotMillis_ > 0 && os::monotonicMillis() >= nextSnapshot_) {
      saveSnapshot(numberedSnapshot(options_.snapshot, ++snapshots_));
      nextSnapshot_ += snapshotMillis_;
    }
    if (options_.fast) javaside::JavaSide::instance().waitForWorkers();
    else os::sleepMillis(16);
    return running();
  }

 private:
  // The frame's time: 1/60 s a frame from the origin, or the shared clock's when another process
  // moved it further, which becomes the new origin.
  int64_t fastFrameMillis() {
    const int64_t own = origin_ + (frames_ - originFrame_) * int64_t{1000} / kFastFramesPerSecond;
    if (!shared_) return own;
    int64_t now = own;
    std::string error;
    if (!shared_->advanceTo(own, &now, &error)) {
      if (!sharedFailed_) std::printf("farmhost: the game clock goes on alone: %s\n", error.c_str());
      sharedFailed_ = true;
      return own;
    }
    if (now > own) {
      origin_ = now;
      originFrame_ = frames_;
    }
    return now;
  }

  const HostOptions& options_;
  LoaderWatch* watch_;  // the host's watches outlive the loop
  PostWatch* posts_;
  os::SharedClock* shared_;  // main's, null without --clock
  const int64_t start_;
  int64_t origin_ = 0;  // fast mode: the time of frame originFrame_
  int originFrame_ = 0;
  bool sharedFailed_ = false;
  int64_t snapshotMillis_ = 0;
  int64_t nextSnapshot_ = 0;
  int snapshots_ = 0;
  int frames_ = 0;
};

bool readScript(const std::string& file, HostScript* script) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  if (!in) {
    std::fprintf(stderr, "farmhost: cannot read the script %s\n", file.c_str());
    return false;
  }
  std::string error;
  if (script->parse(text.str(), &error)) return true;
  std::fprintf(stderr, "farmhost: script %s %s\n", file.c_str(), error.c_str());
  return false;
}

// The device log's file: the one named, or "device.log" in the writable folder.
bool openDeviceLog(const HostOptions& options, const std::string& folder, DeviceLog* log) {
  std::string file = options.log;
  if (file.empty()) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    file = folder + "device.log";
  }
  if (!log->open(file, options.verbose)) {
    std::fprintf(stderr, "farmhost: cannot write the device log %s\n", file.c_str());
    return false;
  }
  std::printf("farmhost: device log %s\n", file.c_str());
  return true;
}

// Plays the script once the farm stands; the start gets the time limit. 2 when a step could not
// be done, else 0.
int playScript(const HostScript& script, DeviceLog* log, FrameLoop* loop, const LoaderWatch& watch, double seconds) {
  const int64_t deadline = os::monotonicMillis() + static_cast<int64_t>(seconds * 1000);
  while (!watch.farmBuilt() && loop->running() && os::monotonicMillis() < deadline) loop->step();
  if (!watch.farmBuilt()) {
    if (!watch.failed()) std::printf("farmhost: the farm did not stand within %g s; the script did not run\n", seconds);
    return 1;
  }
  ScriptPlayer player(script, log, [loop] { return loop->step(); });
  switch (player.play()) {
    case ScriptPlayer::Result::kFailed:
      std::printf("farmhost: script %s\n", player.failure().c_str());
      return 2;
    case ScriptPlayer::Result::kStopped: std::printf("farmhost: the game ended before the script\n"); return 0;
    case ScriptPlayer::Result::kQuit: std::printf("farmhost: the script quits\n"); return 0;
    default: std::printf("farmhost: the script has ended\n"); return 0;
  }
}

// What changed since the last post goes to the server before the end: the post under way first,
// then one more with the rest. The server gets a bounded time to answer.
void postWhatIsPending(FrameLoop* loop) {
  const int64_t giveUp = os::monotonicMillis() + 15000;
  while (PostWatch::waiting() && os::monotonicMillis() < giveUp) loop->step();
  TKGameStateHandler* handler = TKGameState::sharedGameState()->getGameStateHandler();
  if (handler && !handler->getPostInProgress()) {
    std::printf("farmhost: posting what is pending before the end\n");
    handler->forcePostGameState(nullptr, true);
    while (PostWatch::waiting() && os::monotonicMillis() < giveUp) loop->step();
    if (PostWatch::waiting()) std::printf("farmhost: the last post got no reply in time\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  HostOptions options;
  if (!options.parse(argc, argv)) return 2;
  HostScript script;
  if (!options.play.empty() && !readScript(options.play, &script)) return 2;
  std::unique_ptr<os::SharedClock> shared;
  if (!options.clock.empty()) {
    shared = std::make_unique<os::SharedClock>(options.clock);
    int64_t start = 0;
    std::string error;
    if (!shared->start(os::nowMillis(), &start, &error)) {
      std::fprintf(stderr, "farmhost: %s\n", error.c_str());
      return 2;
    }
    os::testing::useManualClock(start);
  } else if (options.fast) {
    os::testing::useManualClock(os::nowMillis());
  }
  if (options.seeded) {
    os::srand(static_cast<unsigned>(options.seed));
    os::srand48(options.seed);
  }

  javaside::JavaSide& java = javaside::JavaSide::instance();
  // The writable folder stays out of the checkout unless the settings file names one.
  java.settings().set("externalWritablePath", FARM_HOST_DATA_DIR);
  if (!options.settings.empty() && !java.settings().loadFile(options.settings)) {
    std::fprintf(stderr, "farmhost: cannot read the settings file %s\n", options.settings.c_str());
    return 2;
  }
  DeviceLog deviceLog;
  if (!openDeviceLog(options, java.settings().externalWritablePath(), &deviceLog)) return 2;
  java.installDesktop();
  // As the app's Java part does first: hand the native side its writable folder tree.
  javaside::KWJCoreHelper::announceExternalWritablePath();
  engine::FileUtils::getInstance()->setWritablePath(java.settings().externalWritablePath());
  TKSingletons::createAll();
  bootEngine();
  std::printf("farmhost: started, writable folder %s\n", java.settings().externalWritablePath().c_str());

  LoaderWatch watch;
  PostWatch posts;
  FrameLoop loop(options, &watch, &posts, shared.get());
  int status = 0;
  if (!options.play.empty()) {
    status = playScript(script, &deviceLog, &loop, watch, options.seconds);
  } else {
    const int64_t deadline = os::monotonicMillis() + static_cast<int64_t>(options.seconds * 1000);
    while (loop.running() && os::monotonicMillis() < deadline) loop.step();
  }
  if (watch.farmBuilt() && !java.quitRequested()) postWhatIsPending(&loop);
  const int state = TKGameLoader::sharedTKGameLoader()->getLoaderState();
  if (!watch.farmBuilt() && !watch.failed())
    std::printf("farmhost: stopped after %d frames in step %d (%s)\n", loop.frames(), state, stateName(state));
  std::printf("farmhost: ran %d frames\n", loop.frames());
  if (!options.snapshot.empty()) saveSnapshot(options.snapshot);

  // The app's own end, before main returns and any static goes: the settings still waiting to be
  // written reach their file while its path is alive.
  TKAppShutdown::run();
  java.waitForWorkers();
  engine::Director::destroyInstance();
  java.uninstall();
  deviceLog.close();
  // A run that never built the farm failed, whether or not the loader said so.
  if (watch.failed() || !watch.farmBuilt()) return 1;
  return status;
}

