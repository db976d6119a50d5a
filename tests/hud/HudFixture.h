// Shared set-up of the HUD tests: the scripted Java side, the registered layout loaders, a
// headless app running the farm scene with the HUD read from its document, a player and a small
// level table, and fresh shared instances afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/HeadlessApp.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "Classes/Analytics/TKEventLogManager.h"
#include "services/analytics/TKAnalyticsHooks.h"
#include "tests/support/ScriptedJavaFixture.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/PopUpFramework/TKCustomClassLoader.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Levels/TKLevelController.h"
#include "Classes/Levels/TKLevelManager.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/Social/TKFacebookManager.h"
#include "Classes/Social/TKProfileImageManager.h"
#include "Classes/GameState/TKUser.h"
#include "platform/java/JavaSide.h"
#include "platform/jni/JavaClassRegistry.h"
#include "platform/os/os.h"
#include "virtual_goods/VGUtil.h"
#include "platform/engine/FileUtils.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"

namespace hudtests {

// Levels 1 to 4 need 10, 20, 30 and 40 experience; level 4 is the top level.
inline const char* kLevelTable =
    R"({"1": {"xps": 10, "coins": 5}, "2": {"xps": 20}, "3": {"xps": 30}, "4": {"xps": 40}})";

inline void loadLevels(const char* table = kLevelTable) {
  TKLevelManager* levels = TKLevelManager::sharedTKLevelManager();
  for (int level = 1; level <= 5; ++level) levels->populateLevelUpInfo(table, level);
}

// The analytics hooks of the partner SDK with the currency log switched on: each currency record
// goes to the list as "amount reason" once delivered. The caller saves and restores the hooks.
inline void hearCurrencyRecords(std::vector<std::string>* records) {
  TKAnalyticsHooks& hooks = TKAnalyticsHooks::shared();
  hooks.tesseraIntegrated = [] { return true; };
  hooks.commonFieldsR = []() -> KWMap* { return new KWMap(); };
  hooks.currencyAnalyticsEnabled = [] { return true; };
  hooks.newCurrencyLog = []() -> TKEventLogManager* { return new TKEventLogManager(); };
  hooks.releaseCurrencyLog = [](TKEventLogManager* queue) { queue->release(); };
  hooks.queueCurrencyRecord = [records](TKEventLogManager*, KWMap* record) {
    auto* batch = static_cast<KWMap*>(record->getValueForKey("log_batch"));
    records->push_back(std::to_string(batch->getIntValueForKey("amount", 0)) + " " +
                       batch->getStringValueForKey("action_performed", ""));
  };
}

class HudTest : public testsupport::ScriptedJavaFixture {
 protected:
  static constexpr int32_t kTutorialDone = 1 << 26;

  void SetUp() override {
    ScriptedJavaFixture::SetUp();
    // Downloaded resources go under the test's own folder, not where the tests run.
    KWFileUtil::setExternalWriteablePath(engine::FileUtils::getInstance()->getWritablePath());
    VGUtil::sResourcePath_.clear();
    TKCustomClassLoader::loadAllCCBCustomClasses();
    loadLevels();
    user = TKGameState::sharedGameState()->getUser();
    user->setLevel(1);
    user->setExperience(5);
    user->setCoins(120);
    user->setBucks(7);
    user->updateTutorialFlag(kTutorialDone);  // the guided tutorial is over unless a test says
    controller = TKMainController::sharedMainController();
    app.runScene(controller->getMainScene());
    manager = TKGameState::sharedGameState()->getPopUpManager();
    hud = TKControlLayer::sharedControlLayer();
  }
  void TearDown() override {
    TKGameState::purgeSharedInstance();
    controller->flushMainController();
    controller->release();
    TKGameConstants::purgeSharedInstance();
    TKLevelController::purgeSharedInstance();
    TKLevelManager::purgeSharedInstance();
    TKCentralStorageWrapper::purgeSharedInstance();
    TKProfileImageManager::purgeSharedInstance();
    // A test that connects Facebook leaves the next one a player who has not.
    TKFacebookManager::purgeSharedInstance();
    // Settings the test changed are written into its own folder before the clock and the folder
    // go, not by the writer thread into the folder the process runs in.
    KWUserDefaults::purgeSharedInstance();
    os::testing::reset();
    KWFileUtil::setExternalWriteablePath("");
    VGUtil::sResourcePath_.clear();
    ScriptedJavaFixture::TearDown();
    for (const std::string& cls : addedJavaClasses) jni::JavaClassRegistry::instance().removeClass(cls);
  }

  // The Java method answers with a fixed value; a class the Java side does not offer is added for
  // the test.
  void answer(const char* className, const char* method, const char* signature, jni::Value value) {
    auto& registry = jni::JavaClassRegistry::instance();
    if (!registry.hasMethod(className, method, signature)) {
      addedJavaClasses.push_back(className);
      const std::string cls = className, name = method, sig = signature;
      registry.define(cls, name, sig, [cls, name, sig](const jni::Args& args) {
        return javaside::JavaSide::instance().script().dispatch(cls, name, sig, jni::StaticMethod(), args);
      });
    }
    script().setReturn(className, method, std::move(value));
  }
  // Sound files resolve, so each played effect is recorded with its file name.
  void hearEffects() {
    answer("com/vrl/kitewing/core/KWJCoreHelper", "moveAssetsFileToExternalAssets", "(Ljava/lang/String;)Z", true);
  }

  // Lines the layout reader wrote since the test began.
  std::string readerComplaints() const { return app.readerComplaints(); }

  // The sound effects played so far: the tap ("Click"), the cancel ("Cancel") and grab sounds.
  int effectsPlayed(const std::string& fragment) const {
    int count = 0;
    for (const auto& call : app.audioCalls())
      if (call.what == "playEffect" && call.path.find(fragment) != std::string::npos) ++count;
    return count;
  }
  int tapSounds() const { return effectsPlayed("Click"); }
  int cancelSounds() const { return effectsPlayed("Cancel"); }

  // Lines containing the fragment logged since the test began.
  int logCount(const std::string& fragment) const {
    int count = 0;
    for (const std::string& line : app.logLines())
      if (line.find(fragment) != std::string::npos) ++count;
    return count;
  }

  testsupport::HeadlessApp app;
  TKMainController* controller = nullptr;
  TKPopUpManager* manager = nullptr;
  TKControlLayer* hud = nullptr;
  TKUser* user = nullptr;
  std::vector<std::string> addedJavaClasses;
};

}  // namespace hudtests
