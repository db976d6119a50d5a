// The farm's ambient node: a bird every 3 s, a pen with animals every 7 s, one pair of timers
// however often the farm is built on screen, and silence with the effects off.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "tests/support/HeadlessApp.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/Sound/TKEnvironmentalSoundController.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Backend/Models/TKHabitant.h"
#include "tests/support/UtilTestFixture.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Scene.h"
#include "platform/java/JavaSide.h"
#include "platform/jni/JavaValue.h"

namespace {

constexpr int kFarmLayerSoundTag = 10026;

class Pen : public TKHabitant {
 public:
  Pen(const std::string& key, int animals)
      : TKHabitant("cid_" + key, makeGridPoint(5, 5), key, static_cast<tk_kObjectType>(4)), animals_(animals) {}
  int getAnimalCount() const override { return animals_; }

 private:
  int animals_;
};

class EnvironmentalSoundTest : public UtilTestFixture {
 protected:
  void SetUp() override {
    UtilTestFixture::SetUp();
    useFileHelper();
    mkdir(KWFileUtil::getDocumentDirectoryPath().c_str(), 0755);
    script().setReturn(javaside::kCoreHelper, "moveAssetsFileToExternalAssets", jni::Value(true));
    app = new testsupport::HeadlessApp();
    farmLayer = app->runScene();
    TKGameState::sharedGameState()->getFarmManager()->setCurrentFarm();
  }
  void TearDown() override {
    delete app;
    TKGameState::purgeSharedInstance();
    SoundManager::purgeSharedInstance();
    KWUserDefaults::purgeSharedInstance();
    UtilTestFixture::TearDown();
  }

  void startSound(float effects) {
    KWUserDefaults::sharedInstance()->setKeyValue("EffectsVolume", effects);
    SoundManager::sharedSoundManager()->init();
    engine::AudioEngine::getInstance()->clearRecord();
  }

  void addPen(const std::string& key, int animals) {
    Pen* pen = new Pen(key, animals);
    TKGameState::sharedGameState()->getFarmManager()->getCurrentFarm()->addObject(pen, static_cast<tk_kObjectType>(4));
    pen->release();
  }

  // What building the farm on screen does with the ambient node.
  TKEnvironmentalSoundController* placeNode() {
    farmLayer->removeChildByTag(kFarmLayerSoundTag, true);
    TKEnvironmentalSoundController* node = TKEnvironmentalSoundController::sharedControler();
    farmLayer->addChild(node, 0, kFarmLayerSoundTag);
    node->release();
    node->playEnvironmentSound();
    return node;
  }

  static int effectsWith(const std::string& fragment) {
    int n = 0;
    for (const auto& call : engine::AudioEngine::getInstance()->calls()) {
      if (call.what == "playEffect" && call.path.find(fragment) != std::string::npos) ++n;
    }
    return n;
  }

  testsupport::HeadlessApp* app = nullptr;
  engine::Node* farmLayer = nullptr;
};

TEST_F(EnvironmentalSoundTest, BirdsEveryThreeSecondsAndPensWithAnimalsEverySeven) {
  startSound(1.0f);
  addPen("1_2_1", 2);
  addPen("1_2_2", 0);
  placeNode();
  app->advanceSeconds(21.1);
  EXPECT_EQ(effectsWith("AmbientBird_"), 7);
  EXPECT_EQ(effectsWith("1_2_1"), 3);
  EXPECT_EQ(effectsWith("1_2_2"), 0);
}

TEST_F(EnvironmentalSoundTest, EmptyPensLeaveOnlyTheBirds) {
  startSound(1.0f);
  addPen("1_2_1", 0);
  placeNode();
  app->advanceSeconds(14.1);
  EXPECT_EQ(effectsWith("AmbientBird_"), 4);
  EXPECT_EQ(effectsWith("Ambient."), 0);
  EXPECT_EQ(effectsWith("1_2_1"), 0);
}

TEST_F(EnvironmentalSoundTest, EffectsOffPlayNothing) {
  startSound(0.0f);
  addPen("1_2_1", 3);
  placeNode();
  app->advanceSeconds(21.1);
  EXPECT_EQ(effectsWith(""), 0);
}

// Each farm build replaces the node (the ambient controller's own start, as the farm load calls
// it); only one pair of timers ever runs.
TEST_F(EnvironmentalSoundTest, ASecondBuildLeavesOnePairOfTimers) {
  startSound(1.0f);
  addPen("1_2_1", 1);
  TKEnvironmentalSoundController* first = placeNode();
  first->playEnvironmentSound();  // started twice on the same node
  EXPECT_EQ(TKEnvironmentalSoundController::sharedControler(), first);
  app->advanceSeconds(1);
  placeNode();
  EXPECT_EQ(farmLayer->getChildrenCount(), 1u);
  engine::AudioEngine::getInstance()->clearRecord();
  app->advanceSeconds(21.1);
  EXPECT_EQ(effectsWith("AmbientBird_"), 7);
  EXPECT_EQ(effectsWith("1_2_1"), 3);

  // Removed with cleanup: its timers end and the next build makes a fresh node.
  farmLayer->removeChildByTag(kFarmLayerSoundTag, true);
  engine::AudioEngine::getInstance()->clearRecord();
  app->advanceSeconds(10);
  EXPECT_EQ(effectsWith(""), 0);
}

}  // namespace
