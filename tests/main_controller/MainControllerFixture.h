// The farm scene of a fresh main controller over the farm-object store, with the player's state
// read from a connect reply: a user record and one placed object of most kinds.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Classes/UI/TKStoryLayer/TKStoryLayerLoader.h"
#include "Classes/Farm/HelloWorld.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "tests/support/LayoutBuilder.h"
#include "Classes/UI/AttributeWindow/TKAttributeWindowLoader.h"
#include "Classes/Farm/TKEnvironmentNodeBuilderLoader.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/Orders/TKOrderTruck.h"
#include "Classes/UI/TKDailyLogin/TKRacoonLoader.h"
#include "Classes/UI/TrainOrders/TKTrainCarLoader.h"
#include "Classes/UI/TrainOrders/TKTrainEngineLoader.h"
#include "Classes/UI/TrainOrders/TKTrainStationLeaderboardLoader.h"
#include "Classes/UI/TrainOrders/TKTrainStationLoader.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "platform/engine/NodeLoaderLibrary.h"
#include "tests/farm_objects/FarmObjectsFixture.h"
#include "platform/os/os.h"

namespace maincontroller {

using farmobjects::mapFromJson;

// Tutorial steps as bits of the player's first flag word.
constexpr int kStoryStep = 31;
constexpr int kTruckStep = 22;
constexpr int kStartUpStep = 30;
constexpr int64_t kNow = 1800000000;

inline std::string entry(const char* cid, const char* key, int x, int y) {
  return std::string("{\"cid\":\"") + cid + "\",\"meta_id\":\"" + key + "\",\"pos_x\":" + std::to_string(x) +
         ",\"pos_y\":" + std::to_string(y) + "}";
}

inline std::string building(const char* cid, const char* key, int x, int y) {
  std::string base = entry(cid, key, x, y);
  return base.substr(0, base.size() - 1) + ",\"capacity\":50,\"curr_stage\":1}";
}

// A stall record: the base fields with its facing, upgrade stages and three slots.
inline std::string stall(const char* cid, const char* key, int x, int y) {
  std::string base = entry(cid, key, x, y);
  return base.substr(0, base.size() - 1) +
         ",\"orientation\":0,\"cash_upgrade_stage\":0,\"friends_upgrade_stage\":0,\"available_slots\":3}";
}

// The placed objects of the reply, by client id.
struct Placed {
  const char* cid;
  const char* key;
  int x, y;
  bool expansion;
};
constexpr Placed kPlaced[] = {
    {"t1", farmobjects::kTree, 10, 20, false},       {"e1", farmobjects::kLockedLand, 34, 44, true},
    {"d1", farmobjects::kDecoration2x2, 4, 6, false}, {"f1", farmobjects::kHome, 20, 20, false},
    {"s1", farmobjects::kStall, 30, 30, false},       {"m1", farmobjects::kMaker, 25, 10, false},
    {"b1", farmobjects::kBarn, 12, 40, false},        {"s2", farmobjects::kSilo, 16, 40, false},
    {"o1", farmobjects::kRock, 3, 3, false},         {"p1", farmobjects::kPatch, 8, 14, false},
};

inline std::string gridObjects() {
  return "{\"trees\":[" + entry("t1", farmobjects::kTree, 10, 20) + "],\"expansions\":[" +
         entry("e1", farmobjects::kLockedLand, 34, 44) + "],\"decorations\":[" +
         entry("d1", farmobjects::kDecoration2x2, 4, 6) + "],\"featured_items\":[" +
         entry("f1", farmobjects::kHome, 20, 20) + "],\"shop\":" + stall("s1", farmobjects::kStall, 30, 30) +
         ",\"makers\":[" + entry("m1", farmobjects::kMaker, 25, 10) + "],\"barn\":" +
         building("b1", farmobjects::kBarn, 12, 40) + ",\"silo\":" + building("s2", farmobjects::kSilo, 16, 40) +
         ",\"obstacles\":[" + entry("o1", farmobjects::kRock, 3, 3) + "],\"patches\":[" +
         entry("p1", farmobjects::kPatch, 8, 14) + "]}";
}

// A connect reply's "Response" map for a player with the tutorial flags given.
inline std::string connectReply(uint32_t tutorialFlags, const std::string& extraUser = "") {
  return R"({"inviteCode": "INV1", "Scores": {}, "data": {"user": {"cid": "u1", "coins": 50, "bucks": 5, )"
         R"("level": 7, "obj_max_id": 12, "tutorial_step": 27, "tutorial_substep": 0, "updated": 1700000000, )"
         R"("language": "en", "tutorial_completion_flag": )" +
         std::to_string(static_cast<int32_t>(tutorialFlags)) + extraUser + R"(}, "grid_objs": )" + gridObjects() +
         "}}";
}

inline uint32_t bit(int step) { return 1u << step; }

class MainControllerTest : public farmobjects::FarmObjectsTest {
 protected:
  static std::vector<std::pair<const char*, engine::NodeLoader*>> trainLoaders() {
    return {{"TKTrainStation", TKTrainStationLoader::loader()},
            {"TKTrainStationLeaderboard", TKTrainStationLeaderboardLoader::loader()},
            {"TKTrainEngine", TKTrainEngineLoader::loader()},
            {"TKTrainCar", TKTrainCarLoader::loader()}};
  }
  void SetUp() override {
    os::testing::useManualClock(kNow * 1000);
    FarmObjectsTest::SetUp();
    os::testing::captureLog();
    TKGameRestartManager::purgeSharedInstance();
    engine::NodeLoaderLibrary::getInstance()->registerNodeLoader("TKEnvironmentNode",
                                                                  TKEnvironmentNodeBuilderLoader::loader());
    testsupport::LayoutBuilder("TKEnvironmentNode").write(app.folder(), "TKEnvironment.ccbi");
    // The attribute window is read from its layout document.
    engine::NodeLoaderLibrary::getInstance()->registerNodeLoader("TKAttributeWindow",
                                                                  TKAttributeWindowLoader::loader());
    engine::NodeLoaderLibrary::getInstance()->registerNodeLoader("TKRacoon", TKRacoonLoader::loader());
    engine::NodeLoaderLibrary::getInstance()->registerNodeLoader("TKStoryLayer", TKStoryLayerLoader::loader());
    // The station, its board and the train are read from their layout documents.
    for (const auto& [name, loader] : trainLoaders()) engine::NodeLoaderLibrary::getInstance()->registerNodeLoader(name, loader);
  }
  void TearDown() override {
    engine::NodeLoaderLibrary::getInstance()->unregisterNodeLoader("TKEnvironmentNode");
    engine::NodeLoaderLibrary::getInstance()->unregisterNodeLoader("TKAttributeWindow");
    engine::NodeLoaderLibrary::getInstance()->unregisterNodeLoader("TKRacoon");
    engine::NodeLoaderLibrary::getInstance()->unregisterNodeLoader("TKStoryLayer");
    for (const auto& [name, loader] : trainLoaders()) engine::NodeLoaderLibrary::getInstance()->unregisterNodeLoader(name);
    FarmObjectsTest::TearDown();
    TKOrderTruck::purgeSharedInstance();
    TKGameRestartManager::purgeSharedInstance();
    // Ends the settings writer, which waits on the manual clock.
    KWUserDefaults::purgeSharedInstance();
    os::testing::releaseLog();
  }

  // Loads the reply into the game state; the mode is set first.
  void loadReply(uint32_t tutorialFlags, tk_kGameMode mode = kGameModeOwnFarm, const std::string& extraUser = "") {
    TKGameState* state = TKGameState::sharedGameState();
    KWRef<KWMap> reply = mapFromJson(connectReply(tutorialFlags, extraUser));
    ASSERT_TRUE(reply);
    ASSERT_TRUE(state->loadGameStateFromServer(reply.get())) << os::testing::logText();
    state->setGameMode(mode);
  }

  // The farm-layer sprite of the model with the client id, or null.
  TKUIObject* spriteOf(const std::string& cid) {
    for (TKUIObject* sprite : app.findAll<TKUIObject>(farmLayer)) {
      if (sprite->getobjectModel() && sprite->getobjectModel()->getClientId() == cid) return sprite;
    }
    return nullptr;
  }
};

}  // namespace maincontroller
