// Shared set-up of the mystery box tests: the HUD scene with a player, barn goods and crops (the
// shortage fixture), the server clock at a fixed second, and a configuration written from parts
// so each test changes only what it is about.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/shortage/ShortageFixture.h"
#include "tests/support/ServerClock.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/UI/MysteryBox/TKMysteryBox.h"
#include "Classes/UI/MysteryBox/TKMysteryBoxManager.h"
#include "Classes/UI/MysteryBox/TKUIMysteryBox.h"
#include "Classes/UI/MysteryOffer/TKMysteryOfferManager.h"
#include "Classes/UI/MysteryOffer/TKMysteryOfferModel.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/UserDefault.h"

namespace mysteryboxtests {

constexpr int64_t kNow = 1800000000;
// Delays of the four ranges, each a single value so that a test knows the one drawn.
constexpr int kOwnOpenDelay = 300;
constexpr int kOwnDismissDelay = 200;
constexpr int kNeighbourOpenDelay = 150;
constexpr int kNeighbourDismissDelay = 400;

// Five gems at level 3 for 8 gems: the one reward unless a test gives others.
constexpr const char* kGemReward = R"({"2_1_1": {"probability": 1, "unlock_level": 3, "unlock_cost": 8, "quantity": 5}})";

inline std::string range(int low, int high) {
  return R"({"min_value": )" + std::to_string(low) + R"(, "max_value": )" + std::to_string(high) + "}";
}

inline std::string farmRanges(int open, int dismiss) {
  return R"({"spawn_time_open": )" + range(open, open) + R"(, "spawn_time_close": )" + range(dismiss, dismiss) + "}";
}

// A configuration: the reward table, the two farms' ranges and any members given.
inline std::string configuration(const std::string& rewards = kGemReward, const std::string& extra = "") {
  return R"({"feature_unlock_level": 3, "base_probability": 50, "probabilities": )" + rewards +
         R"(, "own_farm": )" + farmRanges(kOwnOpenDelay, kOwnDismissDelay) + R"(, "neighbour_farm": )" +
         farmRanges(kNeighbourOpenDelay, kNeighbourDismissDelay) + extra + "}";
}

inline KWRef<KWMap> mapOf(const std::string& json) {
  KWRef<KWMap> map = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(json));
  EXPECT_TRUE(map) << json;
  return map;
}

class MysteryBoxTest : public shortagetest::ShortageTest {
 protected:
  void SetUp() override {
    ShortageTest::SetUp();
    engine::UserDefault::getInstance()->setIntegerForKey(TKMysteryOfferModel::kLastSeenAtKey, 0);
    testsupport::synchroniseServerClock(kNow);
    user->setLevel(3);
    hearEffects();
  }

  static TKMysteryBoxManager* boxes() { return TKGameState::sharedGameState()->getMysteryBoxManager(); }
  static TKMysteryBoxModel* model() { return boxes()->getModel(); }

  // The game constants as a configuration reply gives them, with the mystery box map (none: no map).
  static void constants(const char* boxMap) {
    const std::string game = boxMap ? std::string(R"({"mysteryBoxConfig": )") + boxMap + "}" : "{}";
    KWRef<KWMap> reply = mapOf(R"({"GlobalConfig": {}, "CustomConfig": {}, "GameConfig": )" + game + "}");
    TKGameConstants::sharedGameConstants()->populateCustomObj(reply.get());
  }
  // The mystery box map holding the configuration and the offer event when given.
  static std::string boxMap(const std::string& json, const std::string& offerEvent = "") {
    return R"({"mysteryBox": )" + json + (offerEvent.empty() ? "" : R"(, "mysteryOfferEvent": )" + offerEvent) + "}";
  }
  // The configuration loaded into the manager.
  static void useConfiguration(const std::string& json) {
    constants(boxMap(json).c_str());
    boxes()->loadMetaFromServerJson();
    ASSERT_NE(boxes()->getMeta(), nullptr) << json;
  }
  // A live mystery offer of 25 % (the configuration keeps its reward table).
  static void startOffer(const std::string& json) {
    const std::string event = R"({"min_level": 1, "duration": 600, "discount_percent": 25, "start_time": )" +
                              std::to_string(kNow - 100) + R"(, "end_time": )" + std::to_string(kNow + 10000) + "}";
    constants(boxMap(json, event).c_str());
    TKMysteryOfferManager* offers = TKGameState::sharedGameState()->getMysteryOfferManager();
    offers->loadModelFromServer(mapOf(event).get());
    ASSERT_TRUE(offers->isOfferLive());
  }

  // The change record of the pending change set, or null.
  static KWMap* recorded() {
    return asKWMap(TKDeltaManager::sharedDeltaManager()->getPutMap()->getValueForKey("mystery_box"));
  }
  // The farm object standing on the model's cell, or null.
  TKUIMysteryBox* placedBox() const {
    if (!model()) return nullptr;
    return dynamic_cast<TKUIMysteryBox*>(controller->getGridController()->getUIObjectAtModelPoint(model()->getLocation()));
  }
  static std::string timelineOf(TKUIMysteryBox* box) {
    TKMysteryBox* picture = box ? box->getPicture() : nullptr;
    engine::LayoutAnimationManager* manager = picture ? picture->getAnimationManager() : nullptr;
    const char* name = manager ? manager->getRunningSequenceName() : nullptr;
    return name ? name : "<none>";
  }
  // Draws the first box at the farm entry and lets its delay pass: the box stands on the farm.
  TKUIMysteryBox* placeFirstBox() {
    boxes()->checkAndRunScheduleForMysteryBox();
    app.advanceSeconds(kOwnOpenDelay + 1, 1000);
    return placedBox();
  }
};

}  // namespace mysteryboxtests
