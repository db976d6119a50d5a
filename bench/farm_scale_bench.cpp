// The game at farm scale: farms of 100, 1,000 and 5,000 catalogue objects stored on the development
// server, each booted as the desktop host boots, and measured side by side in one run. A farm is
// one as a player has it: trees, makers at work, habitats with their animals, crops growing,
// obstacles and decorations, spread over the whole map (its size read from the tile map). The
// objects of the opening view are the same at every size: a calibration boot finds the tiles the
// view shows, the first objects fill them, and the rest lie only on tiles out of it. Measured: the
// idle frame (the main loop at 60 frames a second of game time, back to back, animations running),
// the drawn frame apart (a 960 x 640 picture of the same view), the start-up from the renderer's
// first call to the built farm, and the round trip of a post that carries one change, the first
// after the build apart, with 10 friends and 20 messages and with 300 friends and 1,000 messages.
// Every boot runs in a child process of its own, so each starts cold in memory as a process does;
// the farms boot in turn, and the first boot of a farm fills the device folder and is not counted.
// Figures are medians over the boots. scripts/bench.sh runs it with the address space laid out
// the same way each time (setarch -R): otherwise a boot's frames come out in one of two speeds.
#include <benchmark/benchmark.h>
#include <jni.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BenchServer.h"
#include "Classes/Backend/Models/TKObject.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/Farm/TKUIObject.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "Classes/Loader/TKAppShutdown.h"
#include "Classes/Loader/TKGameLoader.h"
#include "Classes/Loader/TKSingletons.h"
#include "Classes/Main/TKMainController.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "devserver/MessageStore.h"
#include "devserver/PlayerStore.h"
#include "devserver/RelationStore.h"
#include "devserver/SocialRoutes.h"
#include "devserver/StarterFarm.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/FrameCapture.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/TMXLayer.h"
#include "platform/java/JavaSide.h"
#include "platform/java/KWJCoreHelper.h"
#include "platform/os/os.h"

extern "C" void Java_org_engine_lib_EngineRenderer_nativeInit(JNIEnv*, jclass, jint, jint);

namespace {

const char kSalt[] = "farm-scale-bench-salt-0123";
using benchserver::kUserKey;
// Medians of this many boots a farm: a boot slowed by the machine moves them little.
constexpr int kCountedBoots = 11;
constexpr int kIdleFrames = 1800;  // half a minute of game time
constexpr int kFrameMillis = 16;   // 1/60 s, as the game's frame rate
constexpr int kDrawnFrames = 10;   // drawn in software: a few tens of milliseconds each
constexpr int kPosts = 10;

// A farm to boot: its objects and the friends and messages of its player.
struct FarmSize {
  int objects;
  int friends;
  int messages;
};
const FarmSize kFarms[] = {{100, 10, 20}, {1000, 10, 20}, {5000, 10, 20}, {1000, 300, 1000}};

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

// One boot's figures, in milliseconds; objects is the size of the farm the game built, inView
// the objects a frame draws.
struct Sample {
  double startup = 0;
  double idleFrame = 0;
  double drawnFrame = 0;
  double firstPost = 0;
  double post = 0;
  int objects = 0;
  int inView = 0;
  bool ok = false;
};

struct Tile {
  int x;
  int y;
};

// The tiles of the opening view, found by the calibration boot: those where every object lies
// well inside it, and those where no object shows.
struct ViewTiles {
  std::vector<Tile> inside;
  std::vector<Tile> outside;
};

// The map's size in tiles, from the tile map's own file.
bool readMapSize(int* width, int* height) {
  std::ifstream in(std::string(FARM_BENCH_RESOURCES_DIR) + "/final_Env.tmx");
  std::stringstream text;
  text << in.rdbuf();
  std::smatch found;
  const std::string all = text.str();
  const std::regex map("<map[^>]*\\swidth=\"([0-9]+)\"[^>]*\\sheight=\"([0-9]+)\"");
  if (!std::regex_search(all, found, map)) return false;
  *width = std::stoi(found[1]);
  *height = std::stoi(found[2]);
  return *width > 0 && *height > 0;
}

// The kinds of a farm, in turn: each adds its records to the state's sections.
class FarmWriter {
 public:
  FarmWriter(rapidjson::Document* state, int64_t now) : state_(state), now_(now) {}

  // Places the n-th object of the farm at the tile; returns the catalogue objects it added.
  int place(int n, Tile tile) {
    switch (n % 8) {
      case 0:
      case 1: return tree(n, tile, n % 2 ? "1_5_3" : "1_5_2");
      case 2: return maker(n, tile);
      case 3: return habitat(n, tile);
      case 4:
      case 5: return patch(n, tile);
      case 6: return add("obstacles", record(n, tile, n % 3 ? "1_8_1" : "1_8_2"));
      default: return add("decorations", record(n, tile, kDecorations[n % 4]));
    }
  }

 private:
  static constexpr const char* kDecorations[] = {"1_1_1", "1_1_2", "1_1_3", "1_1_4"};

  rapidjson::Document::AllocatorType& allocator() { return state_->GetAllocator(); }

  std::string cid(int n, const char* kind) const { return std::string(kUserKey) + "_" + kind + std::to_string(n); }

  rapidjson::Value record(int n, Tile tile, const char* metaId, const char* kind = "o") {
    rapidjson::Value value(rapidjson::kObjectType);
    value.AddMember("cid", rapidjson::Value(cid(n, kind).c_str(), allocator()), allocator());
    value.AddMember("meta_id", rapidjson::StringRef(metaId), allocator());
    value.AddMember("pos_x", tile.x, allocator());
    value.AddMember("pos_y", tile.y, allocator());
    return value;
  }

  int add(const char* section, rapidjson::Value value, bool grid = true) {
    rapidjson::Value& into = grid ? (*state_)["grid_objs"][section] : (*state_)[section];
    into.PushBack(value, allocator());
    return 1;
  }

  // Growing, started at staggered times so that they grow through their stages.
  int64_t startedAt(int n) const { return now_ - (n * 37) % 2400; }

  int tree(int n, Tile tile, const char* metaId) {
    rapidjson::Value value = record(n, tile, metaId);
    value.AddMember("started_at", startedAt(n), allocator());
    value.AddMember("harvest_count", n % 3, allocator());
    return add("trees", std::move(value));
  }

  // A built maker with an operation in its queue.
  int maker(int n, Tile tile) {
    rapidjson::Value value = record(n, tile, "1_6_1");
    value.AddMember("state", 3, allocator());
    value.AddMember("started_at", now_ - n % 200, allocator());
    value.AddMember("created_at", now_ - 3600, allocator());
    value.AddMember("available_slots", 2, allocator());
    value.AddMember("orientation", 0, allocator());
    add("makers", std::move(value));
    rapidjson::Value operation(rapidjson::kObjectType);
    operation.AddMember("cid", rapidjson::Value(cid(n, "op").c_str(), allocator()), allocator());
    operation.AddMember("maker_id", rapidjson::Value(cid(n, "o").c_str(), allocator()), allocator());
    operation.AddMember("meta_id", "3_1_3", allocator());
    operation.AddMember("order_id", 1, allocator());
    add("maker_operations", std::move(operation), false);
    return 1;
  }

  // A chicken coop with two fed chickens.
  int habitat(int n, Tile tile) {
    rapidjson::Value value = record(n, tile, "1_2_1");
    value.AddMember("started_at", startedAt(n), allocator());
    add("habitats", std::move(value));
    for (int i = 0; i < 2; ++i) {
      rapidjson::Value animal = record(n * 2 + i, Tile{20 + 30 * i, 30}, "1_4_1", "a");
      animal.AddMember("habitat_id", rapidjson::Value(cid(n, "o").c_str(), allocator()), allocator());
      animal.AddMember("last_feed_time", now_ - n % 600, allocator());
      add("animals", std::move(animal), false);
    }
    return 3;
  }

  int patch(int n, Tile tile) {
    rapidjson::Value value = record(n, tile, "1_3_1");
    value.AddMember("crop_id", rapidjson::StringRef(n % 2 ? "3_2_1" : "3_2_2"), allocator());
    value.AddMember("started_at", startedAt(n), allocator());
    return add("patches", std::move(value));
  }

  rapidjson::Document* state_;
  int64_t now_;
};

int starterObjects(const rapidjson::Document& state) {
  int present = 0;
  for (const auto& section : state["grid_objs"].GetObject())
    present += section.value.IsArray() ? int(section.value.Size()) : 1;
  return present;
}

// The friends of the player, both ways, each a player of the store, and the messages they sent.
bool seedSocial(devserver::PlayerStore* store, const FarmSize& size, int64_t now, std::string* error) {
  devserver::RelationStore relations(store);
  devserver::MessageStore messages(store);
  std::vector<std::string> friends;
  for (int i = 0; i < size.friends; ++i) {
    const std::string key = "bench-friend-" + std::to_string(i);
    rapidjson::Document state;
    devserver::StarterFarm::build({key, "BF" + std::to_string(i), 0, now}, &state);
    devserver::Player player;
    player.userKey = key;
    player.inviteCode = "BF" + std::to_string(i);
    player.userType = 1;
    if (!store->createPlayer(player, state, now, error)) return false;
    int64_t id = 0;
    for (const auto& [from, to] : {std::pair(std::string(kUserKey), key), std::pair(key, std::string(kUserKey))}) {
      const devserver::Relation link{0, devserver::SocialRoutes::kFollowKind, from, to, devserver::SocialRoutes::kFollowing,
                                     now - 3600};
      if (!relations.save(link, &id, error)) return false;
    }
    friends.push_back(key);
  }
  for (int i = 0; i < size.messages && !friends.empty(); ++i) {
    devserver::StoredMessage message;
    message.senderKey = friends[size_t(i) % friends.size()];
    message.senderName = "Friend " + std::to_string(i % size.friends);
    message.receiverKey = kUserKey;
    message.text = "Hello from the valley, " + std::to_string(i);
    message.sentAt = now - 3600 + i;
    if (!messages.add(&message, error)) return false;
  }
  return true;
}

// The starter farm with objects of every kind added until it holds the given number: the first
// ones on the view's tiles, the same at every size, the others spread over the tiles out of it.
bool seedFarm(const std::string& database, const FarmSize& size, const ViewTiles* view) {
  const int64_t now = os::nowSeconds();
  rapidjson::Document state;
  devserver::StarterFarm::build({kUserKey, "BENCH1", 0, now}, &state);
  FarmWriter writer(&state, now);
  int present = starterObjects(state);
  if (view) {
    const int firstSize = kFarms[0].objects;
    for (int n = 0; present < size.objects; ++n) {
      const bool inView = present < firstSize && !view->inside.empty();
      const std::vector<Tile>& tiles = inView ? view->inside : view->outside;
      if (tiles.empty()) break;
      // Out of view, a stride through the tiles spreads the objects over the whole map.
      const size_t at = inView ? size_t(n) % tiles.size() : (size_t(n) * 7919) % tiles.size();
      present += writer.place(n, tiles[at]);
    }
  }
  devserver::PlayerStore store;
  std::string error;
  devserver::Player player;
  player.userKey = kUserKey;
  player.inviteCode = "BENCH1";
  player.userType = 1;
  const bool saved = store.open(database, &error) && store.createPlayer(player, state, now, &error) &&
                     seedSocial(&store, size, now, &error);
  if (!saved) std::fprintf(stderr, "farm_scale_bench: cannot seed the farm: %s\n", error.c_str());
  return saved;
}

// Runs the main loop until done() holds or a minute passes; false on the time-out. The manual
// clock moves on with real time meanwhile, as a device's would while it waits for the network.
bool loopUntil(const std::function<bool()>& done) {
  const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(60);
  Clock::time_point last = Clock::now();
  int64_t pendingMicros = 0;
  while (!done()) {
    const Clock::time_point now = Clock::now();
    if (now > giveUp) return false;
    if (os::testing::manualClock()) {
      pendingMicros += std::chrono::duration_cast<std::chrono::microseconds>(now - last).count();
      os::testing::advanceMillis(pendingMicros / 1000);
      pendingMicros %= 1000;
    }
    last = now;
    engine::Director::getInstance()->mainLoop();
    usleep(200);
  }
  return true;
}

// The farm's objects on the main layer; inView counts those a frame draws.
int farmObjects(int* inView) {
  TKMainController* controller = TKMainController::getMainController();
  engine::Node* farm = controller ? controller->getMainLayer() : nullptr;
  int count = 0;
  *inView = 0;
  if (!farm) return 0;
  engine::Array* children = farm->getChildren();
  for (unsigned i = 0; children && i < children->count(); ++i) {
    auto* object = dynamic_cast<TKUIObject*>(children->objectAtIndex(i));
    if (!object) continue;
    ++count;
    if (object->isVisible() && !object->isOutOfView()) ++*inView;
  }
  return count;
}

// The calibration boot's answer: every tile of the map by where it lies in the opening view.
ViewTiles viewTiles(int mapWidth, int mapHeight) {
  ViewTiles tiles;
  TKMainController* controller = TKMainController::getMainController();
  engine::Node* farm = controller ? controller->getMainLayer() : nullptr;
  engine::TMXLayer* layer = controller ? controller->getBackgroundTMXLayer() : nullptr;
  if (!farm || !layer) return tiles;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const float scale = std::fabs(farm->getScaleX());
  // The largest object spans four tiles of 64 points, and stands about as tall.
  const float reach = 4 * 64 * scale + 64;
  for (int y = 0; y < mapHeight; ++y) {
    for (int x = 0; x < mapWidth; ++x) {
      const engine::Point world = farm->convertToWorldSpace(Settings::getPositionAt(layer, makeGridPoint(x, y)));
      const bool inside = world.x > reach && world.x < window.width - reach && world.y > 48 &&
                          world.y < window.height - reach;
      const bool outside = world.x < -reach || world.x > window.width * 1.2f + reach || world.y < -reach ||
                           world.y > window.height + 64;
      if (inside) tiles.inside.push_back({x, y});
      if (outside) tiles.outside.push_back({x, y});
    }
  }
  return tiles;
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

void idleFrame() {
  os::testing::advanceMillis(kFrameMillis);
  engine::Director::getInstance()->mainLoop();
}

void drawFrame() {
  engine::RenderTexture* picture = engine::FrameCapture::newFrame();
  benchmark::DoNotOptimize(picture);
  if (picture) picture->release();
}

// Posts one changed decoration at a time: the first post's round trip to the reply's handling,
// and the median of the others.
bool measurePosts(Sample* sample) {
  TKFarm* farm = TKGameState::sharedGameState()->getFarmManager()->getCurrentFarm();
  KWArray* decorations = farm ? farm->getDecorations() : nullptr;
  auto* model = decorations && decorations->count() ? dynamic_cast<TKObject*>(decorations->getValueAtIndex(0)) : nullptr;
  TKGameStateHandler* handler = TKGameState::sharedGameState()->getGameStateHandler();
  if (!model || !handler) return false;
  handler->stopPostMechanism();
  if (!loopUntil([&] { return !handler->isOwnFarmPostInFlight(); })) return false;
  std::vector<double> times;
  for (int i = 0; i < kPosts; ++i) {
    TKDeltaManager::sharedDeltaManager()->updateObject(model, kObjectTypeDecoration, false);
    const Clock::time_point start = Clock::now();
    handler->postGameState();
    if (!loopUntil([&] { return !handler->isOwnFarmPostInFlight(); })) return false;
    times.push_back(millisSince(start));
  }
  sample->firstPost = times.front();
  sample->post = median(std::vector<double>(times.begin() + 1, times.end()));
  return true;
}

// Boots the game in this process and runs measure on the built farm; false when it was not built.
bool boot(const std::string& folder, int port, const std::function<void(double startup)>& measure) {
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
  const bool built = loopUntil([&] { return game->getFarmBuildCount() > 0 || game->getFailureCode() != 0; }) &&
                     game->getFarmBuildCount() > 0;
  if (built) measure(millisSince(start));
  TKAppShutdown::run();
  java.waitForWorkers();
  engine::Director::destroyInstance();
  java.uninstall();
  if (os::testing::manualClock()) os::testing::useRealClock();
  return built;
}

// One boot in this process: the host's start, the farm, its frames and posts.
Sample bootAndMeasure(const std::string& folder, int port) {
  Sample sample;
  boot(folder, port, [&](double startup) {
    sample.startup = startup;
    sample.objects = farmObjects(&sample.inView);
    // From here the game runs on a clock of its own, a frame's time a frame, as at 60 frames a second.
    // The manual clock starts at the wall clock, far from the monotonic one the last frame read: the
    // first frame on it takes no time, or every repeating timer would fire for all the years between.
    os::testing::useManualClock(os::nowMillis());
    engine::Director::getInstance()->setNextDeltaTimeZero(true);
    engine::Director::getInstance()->mainLoop();
    sample.idleFrame = medianFrame(kIdleFrames, idleFrame);
    sample.drawnFrame = medianFrame(kDrawnFrames, drawFrame);
    sample.ok = measurePosts(&sample);
  });
  return sample;
}

// Runs work in a child process and reads back what it wrote to the pipe; false when the child failed.
bool inChild(const std::function<std::string()>& work, std::string* answer) {
  int channel[2];
  if (pipe(channel) != 0) return false;
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    const std::string result = work();
    bool written = true;
    for (size_t at = 0; written && at < result.size();) {
      const ssize_t n = write(channel[1], result.data() + at, result.size() - at);
      written = n > 0;
      at += written ? size_t(n) : 0;
    }
    _exit(written ? 0 : 1);
  }
  close(channel[1]);
  answer->clear();
  char buffer[4096];
  for (ssize_t n; child > 0 && (n = read(channel[0], buffer, sizeof(buffer))) > 0;) answer->append(buffer, size_t(n));
  close(channel[0]);
  int status = 1;
  if (child > 0) waitpid(child, &status, 0);
  return child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Sample bootInChild(const std::string& folder, int port) {
  std::string answer;
  Sample sample;
  const bool ok = inChild(
      [&] {
        const Sample measured = bootAndMeasure(folder, port);
        return std::string(reinterpret_cast<const char*>(&measured), sizeof(measured));
      },
      &answer);
  if (ok && answer.size() == sizeof(sample)) std::memcpy(&sample, answer.data(), sizeof(sample));
  return sample;
}

// One farm: its folder, its seeded development server and the samples of its counted boots.
struct FarmRun {
  FarmSize size{};
  std::string folder;
  int port = 0;
  pid_t server = 0;
  std::vector<Sample> samples;
};

// The folder and the server of a farm; an error text, or empty.
std::string startFarm(const FarmSize& size, const ViewTiles* view, FarmRun* run) {
  run->size = size;
  char folderTemplate[] = "/tmp/farm-scale-bench-XXXXXX";
  if (!mkdtemp(folderTemplate)) return "no temporary folder";
  run->folder = std::string(folderTemplate) + "/";
  if (seedFarm(run->folder + "server.sqlite", size, view))
    run->server = benchserver::startServer(run->folder, &run->port, kSalt);
  return run->server != 0 ? std::string() : "the development server did not start on a seeded farm";
}

void stopFarm(FarmRun* run) {
  if (run->server != 0) {
    kill(run->server, SIGTERM);
    waitpid(run->server, nullptr, 0);
  }
  std::error_code ignored;
  if (!run->folder.empty()) std::filesystem::remove_all(run->folder, ignored);
}

// Boots the starter farm alone and finds the tiles of its opening view; an error text, or empty.
std::string calibrate(ViewTiles* tiles) {
  int width = 0, height = 0;
  if (!readMapSize(&width, &height)) return "the tile map gives no size";
  FarmRun run;
  std::string error = startFarm({0, 0, 0}, nullptr, &run);
  std::string answer;
  if (error.empty() && !inChild(
                           [&] {
                             std::string text;
                             boot(run.folder, run.port, [&](double) {
                               const ViewTiles found = viewTiles(width, height);
                               for (const Tile& t : found.inside) text += "i " + std::to_string(t.x) + " " + std::to_string(t.y) + "\n";
                               for (const Tile& t : found.outside) text += "o " + std::to_string(t.x) + " " + std::to_string(t.y) + "\n";
                             });
                             return text;
                           },
                           &answer))
    error = "the calibration boot failed";
  stopFarm(&run);
  std::istringstream lines(answer);
  char kind = 0;
  Tile tile{};
  while (lines >> kind >> tile.x >> tile.y) (kind == 'i' ? tiles->inside : tiles->outside).push_back(tile);
  if (error.empty() && (tiles->inside.empty() || tiles->outside.empty())) error = "the calibration found no view";
  return error;
}

Sample mediansOf(const FarmRun& run) {
  auto of = [&](double Sample::*field) {
    std::vector<double> values;
    for (const Sample& sample : run.samples) values.push_back(sample.*field);
    return median(values);
  };
  Sample result;
  result.startup = of(&Sample::startup);
  result.idleFrame = of(&Sample::idleFrame);
  result.drawnFrame = of(&Sample::drawnFrame);
  result.firstPost = of(&Sample::firstPost);
  result.post = of(&Sample::post);
  result.objects = run.samples.front().objects;
  result.inView = run.samples.front().inView;
  result.ok = true;
  return result;
}

// Every farm booted in turn, boot by boot, so that a machine growing busier or quieter during the
// run weighs on all farms alike; the first boot of each fills its device folder and is not
// counted. The medians by farm, in the order of kFarms, or an error text.
std::string measureFarms(std::vector<Sample>* medians) {
  ViewTiles view;
  std::string error = calibrate(&view);
  std::vector<FarmRun> runs(std::size(kFarms));
  for (size_t i = 0; i < runs.size() && error.empty(); ++i) error = startFarm(kFarms[i], &view, &runs[i]);
  for (int boot = 0; error.empty() && boot <= kCountedBoots; ++boot) {
    for (FarmRun& run : runs) {
      const Sample sample = bootInChild(run.folder, run.port);
      if (!sample.ok) {
        error = "a boot of the farm failed";
        break;
      }
      if (boot > 0) run.samples.push_back(sample);
    }
  }
  for (FarmRun& run : runs) stopFarm(&run);
  if (!error.empty()) return error;
  medians->clear();
  for (const FarmRun& run : runs) medians->push_back(mediansOf(run));
  return std::string();
}

void BM_FarmScale(benchmark::State& state) {
  std::vector<Sample> medians;
  for (auto _ : state) {
    const std::string error = measureFarms(&medians);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  std::printf("%8s %8s %9s %8s %8s %10s %10s %12s %11s %9s %12s\n", "objects", "friends", "messages", "built",
              "in_view", "idle_ms", "drawn_ms", "drawn_us/obj", "startup_ms", "post_ms", "1st_post_ms");
  for (size_t i = 0; i < medians.size(); ++i) {
    const Sample& s = medians[i];
    std::printf("%8d %8d %9d %8d %8d %10.4f %10.4f %12.3f %11.2f %9.2f %12.2f\n", kFarms[i].objects, kFarms[i].friends,
                kFarms[i].messages, s.objects, s.inView, s.idleFrame, s.drawnFrame,
                s.inView ? s.drawnFrame * 1000 / s.inView : 0.0, s.startup, s.post, s.firstPost);
  }
  for (size_t i = 0; i < 3; ++i) {
    const std::string size = std::to_string(kFarms[i].objects);
    state.counters["idle_ms_" + size] = medians[i].idleFrame;
    state.counters["startup_ms_" + size] = medians[i].startup;
    state.counters["in_view_" + size] = medians[i].inView;
  }
  const Sample &small = medians[0], &middle = medians[1], &large = medians[2], &social = medians[3];
  auto perObject = [](const Sample& s) { return s.inView ? s.drawnFrame / s.inView : 0.0; };
  state.counters["idle_5000_over_1000_x"] = large.idleFrame / middle.idleFrame;
  state.counters["drawn_per_object_5000_over_1000_x"] = perObject(large) / perObject(middle);
  state.counters["startup_5000_over_100_x"] = large.startup / small.startup;
  state.counters["first_post_300_friends_over_10_x"] = social.firstPost / middle.firstPost;
  state.counters["post_300_friends_over_10_x"] = social.post / middle.post;
  state.counters["post_5000_over_100_x"] = large.post / small.post;
}

BENCHMARK(BM_FarmScale)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
