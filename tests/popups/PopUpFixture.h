// Shared set-up of the popup tests: the scripted Java side (for the exit dialog), a headless app
// running the farm scene with its HUD, the game state's popup manager, and a popup double that
// records its removals.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/HeadlessApp.h"
#include "tests/support/ScriptedJavaFixture.h"
#include "Classes/UI/PopUpFramework/TKBasePopUp.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"

namespace popuptests {

class TestPopUp : public TKBasePopUp {
 public:
  explicit TestPopUp(std::string popUpName = "") : name(std::move(popUpName)) {}
  void removePopUp() override {
    ++removed;
    TKPopUpManager* manager = TKGameState::sharedGameState()->getPopUpManager();
    countWhileRemoved = manager->getshowingPopUpCount();
    removeFromParentAndCleanup(true);
  }
  std::string name;
  int removed = 0;
  int countWhileRemoved = -1;
};

using PopUpRef = engine::RefPtr<TestPopUp>;

inline PopUpRef makePopUp(const std::string& name = "") {
  PopUpRef popUp = PopUpRef::adopt(new TestPopUp(name));
  popUp->init();
  return popUp;
}

class PopUpTest : public testsupport::ScriptedJavaFixture {
 protected:
  void SetUp() override {
    ScriptedJavaFixture::SetUp();
    controller = TKMainController::sharedMainController();
    app.runScene(controller->getMainScene());
    manager = TKGameState::sharedGameState()->getPopUpManager();
    hud = TKControlLayer::sharedControlLayer();
  }
  void TearDown() override {
    // The manager lives with the game state: the next test gets a fresh one.
    TKGameState::purgeSharedInstance();
    controller->flushMainController();
    controller->release();
    ScriptedJavaFixture::TearDown();
  }

  size_t exitDialogs() { return script().count("showExitDialog"); }
  bool onHud(TKBasePopUp* popUp) const { return popUp->getParent() == hud; }

  testsupport::HeadlessApp app;
  TKMainController* controller = nullptr;
  TKPopUpManager* manager = nullptr;
  TKControlLayer* hud = nullptr;
};

}  // namespace popuptests
