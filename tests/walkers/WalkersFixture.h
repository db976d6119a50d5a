// Shared set-up of the walking characters' tests: the farm scene of a fresh main controller (the
// farm objects' fixture) with the game's layout classes registered, a walker that records its
// callbacks, paths of grid points and the farm-layer positions of cells.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Classes/Catalogue/FarmObjects/TKVGPathPoints.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Farm/TKWalkCharacterUI.h"
#include "Classes/UI/PopUpFramework/TKCustomClassLoader.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"
#include "tests/farm_objects/FarmObjectsFixture.h"

namespace walkers {

// Frames of the tests' clock.
constexpr int64_t kFrameMillis = 10;

// A walker that writes down each callback with the path index it saw.
class RecordingWalker : public TKWalkCharacterUI {
 public:
  static RecordingWalker* create() { return engine::createAutoreleased<RecordingWalker>(); }

  void handleTouch() override { record("touch"); }
  void goingPathCallback() override { record("going"); }
  void comingPathCallback() override { record("coming"); }
  void reachedAtdestination() override { record("destination"); }
  void leavingFarmCallback() override {
    record("leaving");
    TKWalkCharacterUI::leavingFarmCallback();
  }

  std::vector<std::string> events;

 private:
  void record(const char* what) { events.push_back(std::string(what) + " " + std::to_string(getPathIndex())); }
};

class WalkersTest : public farmobjects::FarmObjectsTest {
 protected:
  void SetUp() override {
    FarmObjectsTest::SetUp();
    TKCustomClassLoader::loadAllCCBCustomClasses();
  }

  static KWRef<KWArray> path(std::initializer_list<GridPoint> points) {
    KWRef<KWArray> list = KWMakeRef<KWArray>();
    for (const GridPoint& p : points) list->addValue(KWMakeRef<TKVGPathPoints>(p.x, p.y).get());
    return list;
  }
  engine::Point at(GridPoint cell) const { return Settings::getPositionAt(layer, cell); }
  // A recording walker on the farm layer at the position.
  engine::RefPtr<RecordingWalker> walkerAt(const engine::Point& position) {
    engine::RefPtr<RecordingWalker> walker = engine::RefPtr<RecordingWalker>::retain(RecordingWalker::create());
    walker->setPosition(position);
    farmLayer->addChild(walker.get());
    return walker;
  }
  void advance(double seconds) { app.advanceSeconds(seconds, kFrameMillis); }
  static void expectNear(const engine::Point& got, const engine::Point& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  }
};

}  // namespace walkers
