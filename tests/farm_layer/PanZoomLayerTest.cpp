// The farm layer's gestures driven by scripted touch streams on the headless app: taps against
// pans, the long-press pick, pinch limits, the fling and edge scrolling while an object is dragged.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "tests/support/HeadlessApp.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/Farm/PanZoomLayer.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Backend/Models/TKObject.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/Farm/TKUIObject.h"
#include "Classes/GameState/TKUser.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TMXLayer.h"
#include "tests/game_map/MapFixture.h"
#include "platform/os/os.h"

namespace {

using engine::Point;

// A placed object that always takes the touch, counts its clicks and may be movable.
class TouchableSprite : public maptests::FakeSprite {
 public:
  TouchableSprite(TKObject* model, bool movable) : FakeSprite(model, true), movable_(movable) {}
  bool getIsMovable() override { return movable_; }
  bool handelClickOnObject() override {
    ++clicks;
    return true;
  }
  int clicks = 0;

 private:
  bool movable_;
};

class PanZoomLayerTest : public maptests::MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    farm = controller->getMainLayer();
    ASSERT_NE(farm, nullptr);
    setTutorialDone(true);
    // A point of the grid near the cell (11, 24)'s corner at the screen's centre: the screen shows
    // the farm all round it, and a few steps of the edge scroll carry the centre into another cell.
    farm->setPosition(centre - Settings::getPositionAt(layer, makeGridPoint(11, 24)) - Point(20, 10));
    const GridPoint middle = cellUnder(centre);
    ASSERT_TRUE(middle.x >= 0 && middle.x < TK_GRID_WIDTH && middle.y >= 0 && middle.y < TK_GRID_HEIGHT);
  }
  void TearDown() override {
    setTutorialDone(false);
    for (TKUIObject* s : sprites_) s->release();
    MapTest::TearDown();
  }

  static void setTutorialDone(bool done) {
    TKUser* user = TKGameState::sharedGameState()->getUser();
    ASSERT_NE(user, nullptr);
    user->updateTutorialFlag(done ? 1 << kTutorialStepShippedNote : 0);
  }

  // The grid cell under a design point, as the layer computes it for a touch.
  GridPoint cellUnder(const Point& at) const {
    Point local = layer->convertToNodeSpace(at);
    local.y -= layer->getMapTileSize().height / 2;
    return Settings::getPointAt(local, layer->getMapTileSize(), layer->getLayerSize());
  }

  // A 1 x 1 object placed on the farm at the cell under the point.
  TouchableSprite* placeUnder(const Point& at, bool movable) {
    const GridPoint cell = cellUnder(at);
    auto* model = new maptests::FakeModel(cell, GridSize{1, 1});
    auto* sprite = new TouchableSprite(model, movable);
    model->release();
    sprites_.push_back(sprite);
    sprite->setPosition(Settings::getPositionAt(layer, cell));
    farm->addChild(sprite, 100);
    grid->updateObjectAreaGrid(sprite, cell, GridSize{1, 1}, layer);
    return sprite;
  }

  // One finger down at the point, a first move that stays put, then half the distance to the
  // right, a pause, and back: the finger travels the distance and ends where it began.
  void outAndBack(const Point& at, float distance, double pause = 0) {
    app.press(at);
    app.move(at);
    app.move(at + Point(distance / 2, 0));
    if (pause > 0) app.advanceSeconds(pause, 10);
    app.move(at);
  }

  // One finger down at `from`, a first move that stays put, then moves in steps to `to`.
  void travel(const Point& from, const Point& to, int steps) {
    app.press(from);
    app.move(from);
    for (int i = 1; i <= steps; ++i) app.move(from + (to - from) * (static_cast<float>(i) / steps));
  }

  // The controller's long-press bar, or null while none was shown.
  engine::Sprite* bar() const { return controller->getSelectionBar(); }

  void twoFingers(void (engine::GLView::*phase)(int, const int[], const float[], const float[]), const Point& a,
                  const Point& b) {
    const Point pa = app.screenPoint(a), pb = app.screenPoint(b);
    const int ids[2] = {1, 2};
    const float xs[2] = {pa.x, pb.x}, ys[2] = {pa.y, pb.y};
    (engine::GLView::getInstance()->*phase)(2, ids, xs, ys);
    app.step();
  }

  HelloWorld* farm = nullptr;
  const Point centre{480, 320};

 private:
  std::vector<TKUIObject*> sprites_;
};

TEST_F(PanZoomLayerTest, ShortTravelIsATapAndSeventyPointsPan) {
  struct Case {
    float distance;
    bool pans;
  } cases[] = {{60, false}, {69, false}, {70, true}, {120, true}};
  TouchableSprite* sprite = placeUnder(centre, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    sprite->clicks = 0;
    const Point before = farm->getPosition();
    outAndBack(centre, c.distance);
    app.release(centre);
    EXPECT_EQ(sprite->clicks, c.pans ? 0 : 1);
    EXPECT_EQ(farm->getPosition().x != before.x, c.pans);
    EXPECT_EQ(farm->getPosition().y, before.y);
    app.advanceSeconds(1);  // let any fling end
    farm->setPosition(before);
  }
}

TEST_F(PanZoomLayerTest, HoldingStillOnAMovableObjectPicksItOnTheFifthTick) {
  TouchableSprite* sprite = placeUnder(centre, true);
  app.press(centre);
  app.advanceSeconds(0.33, 10);
  EXPECT_EQ(controller->getMovingObject(), nullptr);
  EXPECT_EQ(sprite->getObjectTouchState(), kObjectTouchStateHeld);
  EXPECT_EQ(controller->getTouchedObject(), sprite);
  ASSERT_NE(bar(), nullptr);
  EXPECT_TRUE(bar()->isVisible());
  app.advanceSeconds(0.1, 10);
  EXPECT_EQ(controller->getMovingObject(), sprite);
  EXPECT_TRUE(controller->getIsObjectDragging());
  EXPECT_EQ(controller->getTouchedObject(), nullptr);
  EXPECT_FALSE(bar()->isVisible());
  // The timer ended with the pick: the bar is not shown again.
  app.advanceSeconds(0.3, 10);
  EXPECT_FALSE(bar()->isVisible());
  app.release(centre);
}

TEST_F(PanZoomLayerTest, MovingDuringTheHoldKeepsItOnlyBelowThePanDistance) {
  struct Case {
    float distance;
    bool picked;
  } cases[] = {{30, true}, {70, false}};
  TouchableSprite* sprite = placeUnder(centre, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    sprite->setObjectTouchState(kObjectTouchStateIdle);
    const Point before = farm->getPosition();
    outAndBack(centre, c.distance, 0.2);
    app.advanceSeconds(0.3, 10);
    EXPECT_EQ(controller->getMovingObject() == sprite, c.picked);
    if (!c.picked) {
      EXPECT_EQ(sprite->getObjectTouchState(), kObjectTouchStatePlaced);
      EXPECT_EQ(controller->getTouchedObject(), nullptr);
    }
    app.release(centre);
    app.advanceSeconds(1);
    controller->setMovingObject(nullptr);
    controller->setIsObjectDragging(false);
    farm->setPosition(before);
  }
}

TEST_F(PanZoomLayerTest, HoldingOnAnObjectThatCannotMoveShowsNoBar) {
  placeUnder(centre, false);
  app.press(centre);
  app.advanceSeconds(0.5, 10);
  EXPECT_EQ(bar(), nullptr);
  EXPECT_EQ(controller->getMovingObject(), nullptr);
  app.release(centre);
}

TEST_F(PanZoomLayerTest, DuringTheTutorialAHoldPicksNothingButATapStillWorks) {
  setTutorialDone(false);
  TouchableSprite* sprite = placeUnder(centre, true);
  // During the tutorial only the objects it points at answer taps.
  sprite->setTutorialMode(true);
  app.press(centre);
  app.advanceSeconds(0.5, 10);
  EXPECT_EQ(bar(), nullptr);
  EXPECT_EQ(controller->getMovingObject(), nullptr);
  app.release(centre);
  EXPECT_EQ(sprite->clicks, 1);
}

TEST_F(PanZoomLayerTest, PinchStaysWithinTheScaleLimitsAndNeverTaps) {
  TouchableSprite* sprite = placeUnder(centre, false);
  struct Case {
    float from, to;
    float limit;
  } cases[] = {{100, 400, 1.60f}, {400, 100, farm->minScale() - 0.05f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    for (int i = 0; i < 6; ++i) app.pinch(centre, c.from, c.to, 10);
    EXPECT_FLOAT_EQ(farm->getScale(), c.limit);
    EXPECT_TRUE(std::isfinite(farm->getPosition().x) && std::isfinite(farm->getPosition().y));
  }
  EXPECT_EQ(sprite->clicks, 0);
}

TEST_F(PanZoomLayerTest, PinchPlacesTheObjectBeingMovedFirst) {
  TouchableSprite* sprite = placeUnder(centre + Point(100, 0), true);
  controller->setMovingObject(sprite);
  sprite->setCurrentLocation(sprite->getObjectLocation());
  app.pinch(centre, 100, 200, 4);
  EXPECT_EQ(controller->getMovingObject(), nullptr);
}

TEST_F(PanZoomLayerTest, TwoFingersOnOnePointChangeNothing) {
  const float scale = farm->getScale();
  const Point position = farm->getPosition();
  twoFingers(&engine::GLView::handleTouchesBegin, centre, centre);
  for (int i = 0; i < 4; ++i) twoFingers(&engine::GLView::handleTouchesMove, centre, centre);
  EXPECT_EQ(farm->getScale(), scale);
  EXPECT_EQ(farm->getPosition(), position);
  // The layer still zooms once the fingers part.
  twoFingers(&engine::GLView::handleTouchesMove, centre - Point(20, 0), centre + Point(20, 0));
  twoFingers(&engine::GLView::handleTouchesMove, centre - Point(60, 0), centre + Point(60, 0));
  twoFingers(&engine::GLView::handleTouchesEnd, centre - Point(60, 0), centre + Point(60, 0));
  EXPECT_GT(farm->getScale(), scale);
  EXPECT_TRUE(std::isfinite(farm->getPosition().x) && std::isfinite(farm->getPosition().y));
}

TEST_F(PanZoomLayerTest, AFlingDecaysUntilBothComponentsAreWithinThreePoints) {
  const Point start = farm->getPosition();
  travel(centre, centre + Point(-200, -100), 5);
  app.release(centre + Point(-200, -100));
  const Point panned = farm->getPosition();
  EXPECT_NE(panned, start);
  ASSERT_TRUE(farm->isScheduled(ENGINE_SCHEDULE_SEL(PanZoomLayer::swipeEffect)));
  // The glide from here: divided by 1.115 a tick until both components lie within 3 points.
  Point expected = farm->getSwipeVelocity();
  ASSERT_TRUE(std::fabs(expected.x) >= 3 || std::fabs(expected.y) >= 3);
  int ticks = 0;
  while (std::fabs(expected.x) >= 3 || std::fabs(expected.y) >= 3) {
    expected = expected / 1.115f;
    ++ticks;
  }
  EXPECT_GT(ticks, 3);
  app.advanceSeconds(2, 20);
  EXPECT_FALSE(farm->isScheduled(ENGINE_SCHEDULE_SEL(PanZoomLayer::swipeEffect)));
  EXPECT_NEAR(farm->getSwipeVelocity().x, expected.x, 1e-3f);
  EXPECT_NEAR(farm->getSwipeVelocity().y, expected.y, 1e-3f);
  EXPECT_NE(farm->getPosition(), panned);
  // Never outside the map's limits.
  EXPECT_EQ(Settings::getMainLayerMovablePos(farm->getPosition()), farm->getPosition());
}

TEST_F(PanZoomLayerTest, AFlingStopsAtTheMapLimits) {
  for (int i = 0; i < 12; ++i) {
    travel(centre, centre + Point(400, 300), 4);
    app.release(centre + Point(400, 300));
    app.advanceSeconds(1);
  }
  EXPECT_EQ(Settings::getMainLayerMovablePos(farm->getPosition()), farm->getPosition());
}

// Edge scrolling while an object is dragged: zones of a 1 x 1 object are 64 points wide at the
// left and right and 32 points high at the bottom and top; steps at scale 1 are 8.75 and 5.625.
TEST_F(PanZoomLayerTest, DraggingInAnEdgeZoneScrollsTheLayer) {
  TouchableSprite* sprite = placeUnder(centre, true);
  struct Case {
    const char* name;
    Point touch;
    Point shift;
  } cases[] = {
      {"bottom left corner", Point(10, 10), Point(8.75f / 2, 5.625f / 2)},
      {"top right corner", Point(950, 630), Point(-8.75f / 2, -5.625f / 2)},
      {"top only", Point(480, 630), Point(0, -5.625f)},
      {"left only", Point(10, 320), Point(8.75f, 0)},
      {"middle", Point(480, 320), Point(0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    controller->setMovingObject(sprite);
    farm->setIsLayerMoving(true);
    farm->setLastTouchPoint(c.touch);
    const Point before = farm->getPosition();
    farm->moveLayerWithObjOnEdge(0.02f);
    EXPECT_FLOAT_EQ(farm->getPosition().x - before.x, c.shift.x);
    EXPECT_FLOAT_EQ(farm->getPosition().y - before.y, c.shift.y);
    farm->setPosition(before);
  }
  // Not moving, or no touch tracked: the layer stays.
  const Point before = farm->getPosition();
  farm->setIsLayerMoving(false);
  farm->setLastTouchPoint(Point(10, 10));
  farm->moveLayerWithObjOnEdge(0.02f);
  farm->setIsLayerMoving(true);
  farm->setLastTouchPoint(Point(0, 0));
  farm->moveLayerWithObjOnEdge(0.02f);
  EXPECT_EQ(farm->getPosition(), before);
  controller->setMovingObject(nullptr);
}

TEST_F(PanZoomLayerTest, DraggingThePickedObjectIntoACornerScrollsEveryStep) {
  TouchableSprite* sprite = placeUnder(centre, true);
  app.press(centre);
  app.advanceSeconds(0.45, 10);
  ASSERT_EQ(controller->getMovingObject(), sprite);
  app.move(centre);
  const Point corner(12, 12);
  for (int i = 1; i <= 4; ++i) app.move(centre + (corner - centre) * (i / 4.0f));
  ASSERT_TRUE(farm->getIsLayerMoving());
  const Point before = farm->getPosition();
  app.step(5, 20);
  // Half steps on both axes, one pair a tick.
  const float steps = std::round((farm->getPosition().x - before.x) / (8.75f / 2));
  EXPECT_GE(steps, 4);
  EXPECT_FLOAT_EQ(farm->getPosition().y - before.y, steps * 5.625f / 2);
  EXPECT_NE(sprite->getCurrentLocation(), cellUnder(centre));
  app.release(corner);
  EXPECT_FALSE(farm->isScheduled(ENGINE_SCHEDULE_SEL(PanZoomLayer::moveLayerWithObjOnEdge)));
  EXPECT_EQ(farm->getLastTouchPoint(), Point(0, 0));
}

TEST_F(PanZoomLayerTest, ScaleSettersKeepTheLimits) {
  farm->setScale(5);
  EXPECT_FLOAT_EQ(farm->getScale(), 1.60f);
  farm->setMaxScale(1.2f);
  EXPECT_FLOAT_EQ(farm->getScale(), 1.2f);
  farm->setScale(0.01f);
  EXPECT_FLOAT_EQ(farm->getScale(), farm->minScale() - 0.05f);
  farm->setMinScale(0.9f);
  EXPECT_FLOAT_EQ(farm->getScale(), 0.9f);
}

TEST_F(PanZoomLayerTest, LeavingTheSceneStopsEveryTimer) {
  travel(centre, centre + Point(-200, 0), 5);
  app.release(centre + Point(-200, 0));
  ASSERT_TRUE(farm->isScheduled(ENGINE_SCHEDULE_SEL(PanZoomLayer::swipeEffect)));
  app.runScene(nullptr);
  app.step();
  EXPECT_FALSE(farm->isScheduled(ENGINE_SCHEDULE_SEL(PanZoomLayer::swipeEffect)));
}

}  // namespace
