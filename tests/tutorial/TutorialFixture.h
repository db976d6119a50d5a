// Shared set-up of the tutorial tests: the HUD's farm scene and player (the opening story done,
// nothing else unless a test says), a small text table and build configuration, and the tutorial
// analytics read back from what the partner SDK was given.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/hud/HudFixture.h"
#include "tests/support/GameConfigFixture.h"
#include "Classes/UI/Tutorial/TKTutorialArrow.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/UI/Tutorial/TKTutorialMessageLayer.h"
#include "Classes/UI/Tutorial/TKTutorialModel.h"
#include "Classes/UI/Tutorial/TKTutorialRacoon.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "services/analytics/TKAnalyticsHooks.h"
#include "services/social/SLCUser.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Scene.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace tutorialtests {

constexpr int32_t kStoryDone = static_cast<int32_t>(1u << kTutorialStepStory);

inline const char* kTexts =
    R"({"TUTORIAL_WELCOME_NOTE": "Welcome to %s, %s %n", "TUTORIAL_CROPS_TAKETIME_NOTE": "Crops take %s time %n",)"
    R"("TUTORIAL_CROPS_HARVESTING_ACTION": "Harvest six", "TUTORIAL_CROPS_HARVEST_MORE_MESSAGE": "%d more to harvest",)"
    R"("TUTORIAL_DAILY_LOGIN_NOTE_rk": "Come back daily", "TUTORIAL_EXPLORE_FARM_NOTE": "Explore",)"
    R"("TUTORIAL_TRUCK_RETURN_WAIT_ACTION": "Wait for the truck", "TUTORIAL_SHOP_INTRO": "Your shop"})";

class TutorialTest : public hudtests::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    savedHooks = TKAnalyticsHooks::shared();
    // Every analytics event reaches the partner SDK, where the test reads it back.
    TKAnalyticsHooks::shared().tesseraIntegrated = [] { return true; };
    installSharedGameConfig(R"({"game_name": "Acre Farm", "game_reskin_code": "_rk"})");
    useTexts(kTexts);
    user->updateTutorialFlag(kStoryDone);
    user->updateTutorialFlag2(0);
    user->updateTutorialStep(0);
    user->updateTutorialCounter(0);
    tutorial = TKGameState::sharedGameState()->getTutorialManager();
    tutorial->performLanguageChangedTasks();
    script().clearCalls();
  }
  void TearDown() override {
    VGGameLoader::sharedInstance()->setSocialUser(nullptr);
    TKAnalyticsHooks::shared() = savedHooks;
    KWLocaleManager::purgeSharedInstance();
    VGGameConfig::purgeSharedInstance();
    HudTest::TearDown();
  }

  void useTexts(const std::string& json) {
    script().useDesktop(javaside::kCoreHelper, "doFileExist");
    KWLocaleManager::sharedInstance()->configure(app.writeFile("texts.json", json));
  }

  // The tutorial ids the analytics sent, in order.
  std::vector<std::string> tutorialEvents() const {
    std::vector<std::string> ids;
    const std::string field = "\"tutorial_id\":\"";
    for (const javaside::JavaCall& call : javaside::JavaSide::instance().script().calls("reportEventWithParams")) {
      if (call.args.size() < 2 || call.args[0].asString() != "TUTORIAL") continue;
      const std::string fields = call.args[1].asString();
      const size_t at = fields.find(field);
      if (at == std::string::npos) continue;
      const size_t from = at + field.size();
      ids.push_back(fields.substr(from, fields.find('"', from) - from));
    }
    return ids;
  }
  int commonEvents(const std::string& id) const {
    int count = 0;
    for (const javaside::JavaCall& call : javaside::JavaSide::instance().script().calls("reportEventWithParams"))
      if (!call.args.empty() && call.args[0].asString() == id) ++count;
    return count;
  }

  // The tutorial's nodes anywhere under the farm scene.
  template <class T>
  size_t shown() const {
    return app.findAll<T>(controller->getMainScene()).size();
  }

  // The run that builds a step's scene is due 0.7 s after the step is played.
  void letTheSceneBuild() { app.advanceSeconds(0.75); }

  // The done bits of the first word as a set of steps.
  std::vector<int> stepsDoneBelow32() const {
    std::vector<int> steps;
    for (int step = 0; step < 32; ++step)
      if (tutorial->isDone(step)) steps.push_back(step);
    return steps;
  }

  void signInAsRegistered() {
    registered.setUserEmail("player@example.org");
    VGGameLoader::sharedInstance()->setSocialUser(&registered);
  }

  TKTutorialManager* tutorial = nullptr;
  TKAnalyticsHooks savedHooks;
  SLCUser registered;
};

}  // namespace tutorialtests
