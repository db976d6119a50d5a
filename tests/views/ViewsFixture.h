// Shared set-up of the view tests: a headless app with a running scene, the game's node loaders
// registered, and a probe that records whether a touch reached the scene below a view.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/HeadlessApp.h"
#include "Classes/UI/PopUpFramework/TKCustomClassLoader.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/String.h"

namespace viewtests {

// A layer under the views: a targeted handler at priority 0 that claims every touch, and a menu
// with one button at the default menu priority covering the whole window.
class TouchProbe : public engine::Layer {
 public:
  static TouchProbe* create() { return engine::createAutoreleased<TouchProbe>(); }
  bool init() override {
    if (!engine::Layer::init()) return false;
    setTouchMode(engine::TouchMode::kOneByOne);
    setTouchEnabled(true);
    engine::MenuItem* button = engine::MenuItem::create(this, ENGINE_MENU_SEL(TouchProbe::buttonPressed));
    button->setContentSize(getContentSize());
    button->setAnchorPoint(engine::Point(0, 0));
    button->setPosition(0, 0);
    engine::Menu* menu = engine::Menu::createWithItem(button);
    menu->setPosition(0, 0);
    addChild(menu);
    return true;
  }
  bool ccTouchBegan(engine::Touch*, engine::Event*) override {
    ++touches;
    return true;
  }
  void buttonPressed(engine::Ref*) { ++presses; }
  bool reached() const { return touches > 0 || presses > 0; }

  int touches = 0;
  int presses = 0;
};

class ViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TKCustomClassLoader::loadAllCCBCustomClasses();
    scene = app.runScene();
  }

  // An autoreleased engine string.
  static engine::String* text(const std::string& s) { return engine::String::create(s); }

  TouchProbe* addProbe() {
    TouchProbe* probe = TouchProbe::create();
    scene->addChild(probe, 0);
    app.step();
    return probe;
  }

  template <class T>
  T* member(engine::Node* root, const std::string& name) {
    return dynamic_cast<T*>(app.findByMember(name, root));
  }

  testsupport::HeadlessApp app;
  engine::Scene* scene = nullptr;
};

}  // namespace viewtests
