// Shared set-up of the farm map tests: a headless app running the farm scene of a fresh main
// controller (the packaged 80 x 94 tile map of 64 x 32 tiles, the grid its first 38 x 48), and small doubles of a placed
// object's model and sprite with a chosen footprint, type and hit answer.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/HeadlessApp.h"
#include "Classes/Farm/TKExtendedGridController.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Backend/Models/TKObject.h"
#include "Classes/Farm/TKUIDecoration.h"
#include "Classes/Farm/TKUIObject.h"
#include "platform/engine/TMXLayer.h"
#include "platform/os/os.h"

namespace maptests {

class FakeModel : public TKObject {
 public:
  FakeModel(GridPoint location, GridSize size, int type = 1, const std::string& key = "1_3_1")
      : TKObject("cid", location, key, static_cast<tk_kObjectType>(type)), size_(size) {}
  GridSize getSize() override { return size_; }
  tk_kObjectType getObjectType() override { return m_objectType; }

 private:
  GridSize size_;
};

// A sprite whose hit test answers `hits`; every call is counted.
class FakeSprite : public TKUIObject {
 public:
  explicit FakeSprite(TKObject* model, bool hits = true) : TKUIObject(model, engine::Point(0, 0), 1824), hits_(hits) {}
  bool isMyTouch(const engine::Point&) override {
    ++hitTests;
    return hits_;
  }
  void setHits(bool hits) { hits_ = hits; }
  int hitTests = 0;

 private:
  bool hits_;
};

class FakeFence : public TKUIDecoration {
 public:
  explicit FakeFence(TKObject* model) : TKUIDecoration(model, engine::Point(0, 0)) {}
};

// Makes the model and the sprite; the sprite holds the model, the test holds the sprite.
template <class Sprite = FakeSprite>
Sprite* makeSprite(GridPoint location, GridSize size, int type = 1, const std::string& key = "1_3_1") {
  FakeModel* model = new FakeModel(location, size, type, key);
  Sprite* sprite = new Sprite(model);
  model->release();
  return sprite;
}

class MapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    os::testing::captureLog();
    controller = TKMainController::sharedMainController();
    app.runScene(controller->getMainScene());
    layer = controller->getBackgroundTMXLayer();
    ASSERT_NE(layer, nullptr);
    grid = controller->getGridController();
    locked = controller->getExtendedGridController();
  }
  void TearDown() override {
    controller->flushMainController();
    controller->release();
    os::testing::reset();
  }

  testsupport::HeadlessApp app;
  TKMainController* controller = nullptr;
  engine::TMXLayer* layer = nullptr;
  TKGridController* grid = nullptr;
  TKExtendedGridController* locked = nullptr;
};

}  // namespace maptests
