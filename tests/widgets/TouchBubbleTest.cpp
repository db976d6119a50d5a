// The touch-bubble widgets on the headless app: the layer's hit rectangle, its one press at a
// time and its pass-through of touches, the menu's item animation and delegate calls, and the
// sprite's touch rectangle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/Common/BubbleAnimatedMenu.h"
#include "tests/support/HeadlessApp.h"
#include "Classes/UI/Common/TKBubbleAnimationLayer.h"
#include "Classes/UI/Common/TKBubbleAnimationSprite.h"
#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchDispatcher.h"
#include "platform/os/os.h"

namespace {

using engine::Point;

// Checks on a headless app how a touch travels through three widgets: a bubble layer, an animated
// menu and a sprite. A typical test puts its widget in the scene together with a BehindLayer,
// injects presses, moves and releases at scene points, and steps the clock by hand so that
// animations run for a known time. A recording delegate keeps the order of the callbacks, while
// the counters in BehindLayer tell whether the touch was passed on or swallowed.
class LayerDelegate : public TKBubbleAnimationLayerTouchDelegates {
 public:
  void layerTouchBegan(engine::Touch*, engine::Event*) override { calls.push_back("began"); }
  void layerTouchMoved(engine::Touch*, engine::Event*) override { calls.push_back("moved"); }
  void layerTouchEnded(engine::Touch*, engine::Event*) override { calls.push_back("ended"); }
  void layerTouchCancelled(engine::Touch*, engine::Event*) override { calls.push_back("cancelled"); }
  std::vector<std::string> calls;
};

// A handler behind the widgets (a table view, say) that sees every touch that reaches it.
class BehindLayer : public engine::Layer {
 public:
  static BehindLayer* create() { return engine::createAutoreleased<BehindLayer>(); }
  void registerWithTouchDispatcher() override {
    // As a targeted delegate it is offered a touch through ccTouchBegan first and gets the later
    // events of the touches it claimed.
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
  }
  // Claiming the touch is what brings its moves here; with false, moved would stay 0 and the check
  // that moves pass through the layer would fail.
  bool ccTouchBegan(engine::Touch*, engine::Event*) override {
    ++began;
    return true;
  }
  void ccTouchMoved(engine::Touch*, engine::Event*) override { ++moved; }
  int began = 0;
  int moved = 0;
};

class TouchBubbleTest : public ::testing::Test {
 protected:
  // Log capture starts before the scene runs, so output from the set-up is captured too.
  void SetUp() override {
    os::testing::captureLog();
    scene = app.runScene();
    behind = BehindLayer::create();
    behind->setTouchEnabled(true);
    scene->addChild(behind, 0);
  }
  void TearDown() override { os::testing::reset(); }

  // Card (grandparent) at (100, 100) holding a cell (parent) at (0, 0) holding the 200 x 100
  // bubble layer: the hit rectangle is (100, 100) to (300, 200).
  TKBubbleAnimationLayer* addBubbleLayer() {
    // card and cell are overwritten by each call, so a test that calls this in a loop has to
    // remove the earlier card first, or two layers would cover the same points.
    card = engine::Node::create();
    card->setPosition(Point(100, 100));
    cell = engine::Node::create();
    card->addChild(cell);
    TKBubbleAnimationLayer* layer = TKBubbleAnimationLayer::create();
    layer->setContentSize(engine::Size(200, 100));
    cell->addChild(layer);
    scene->addChild(card, 1);
    return layer;
  }

  testsupport::HeadlessApp app;
  // These plain pointers own nothing: the nodes live as long as the scene graph holds them.
  engine::Scene* scene = nullptr;
  BehindLayer* behind = nullptr;
  engine::Node* card = nullptr;
  engine::Node* cell = nullptr;
};

TEST_F(TouchBubbleTest, ALayerShrinksWhilePressedAndPassesTheTouchOn) {
  TKBubbleAnimationLayer* layer = addBubbleLayer();
  LayerDelegate delegate;
  layer->setTouchDelegate(&delegate);
  EXPECT_TRUE(delegate.getAnimationFlag());

  // The press shrinks the layer to 1 / 1.2, about 0.833 of its size, within 0.1 s.
  app.press(Point(150, 150));
  app.advanceSeconds(0.1);
  EXPECT_FLOAT_EQ(layer->getScale(), 1 / 1.2f);
  app.move(Point(160, 150));
  EXPECT_EQ(behind->began, 1);  // not swallowed
  EXPECT_EQ(behind->moved, 1);
  app.release(Point(160, 150));
  EXPECT_EQ(delegate.calls, (std::vector<std::string>{"began", "moved", "ended"}));
  // The delegate hears the release at once, but the touch counts as in progress until the bounce
  // back to full size has finished.
  EXPECT_TRUE(layer->getIsTouchInProgress());
  app.advanceSeconds(0.6);
  EXPECT_FLOAT_EQ(layer->getScale(), 1.0f);
  EXPECT_FALSE(layer->getIsTouchInProgress());
}

TEST_F(TouchBubbleTest, ALayerRefusesTouchesDuringItsBounce) {
  TKBubbleAnimationLayer* layer = addBubbleLayer();
  LayerDelegate delegate;
  layer->setTouchDelegate(&delegate);
  app.tap(Point(150, 150));
  app.advanceSeconds(0.2);
  app.tap(Point(150, 150));  // still bouncing
  EXPECT_EQ(delegate.calls, (std::vector<std::string>{"began", "ended"}));
  // The refused second tap still reaches the layer behind, so both taps are counted there.
  EXPECT_EQ(behind->began, 2);
  // Now 0.7 s have passed since the first release, enough for the bounce to end and the layer to
  // take touches again.
  app.advanceSeconds(0.5);
  app.tap(Point(150, 150));
  EXPECT_EQ(delegate.calls, (std::vector<std::string>{"began", "ended", "began", "ended"}));
}

// Each case breaks one condition and keeps the other two, so a refusal can be put down to that
// condition. x = 350 lies outside the rectangle's 100 to 300, while (150, 150) is inside it.
TEST_F(TouchBubbleTest, ALayerRefusesTouchesItMayNotTake) {
  struct Case {
    const char* name;
    Point at;
    bool flagOn;
    bool cellVisible;
  } cases[] = {
      {"outside the rectangle", Point(350, 150), true, true},
      {"animation flag off", Point(150, 150), false, true},
      {"invisible parent", Point(150, 150), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TKBubbleAnimationLayer* layer = addBubbleLayer();
    LayerDelegate delegate;
    layer->setTouchDelegate(&delegate);
    delegate.setAnimationFlag(c.flagOn);
    cell->setVisible(c.cellVisible);
    app.press(c.at);
    // A press that was taken would have shrunk the layer by now, so a scale of 1 shows that no
    // animation began.
    app.advanceSeconds(0.1);
    EXPECT_TRUE(delegate.calls.empty());
    EXPECT_FLOAT_EQ(layer->getScale(), 1.0f);
    app.release(c.at);
    // Clears the stage for the next case while this round's delegate, which the layer points to,
    // still exists.
    card->removeFromParentAndCleanup(true);
  }
}

TEST_F(TouchBubbleTest, ACancelledPressEndsAtOnce) {
  TKBubbleAnimationLayer* layer = addBubbleLayer();
  LayerDelegate delegate;
  layer->setTouchDelegate(&delegate);
  // A starting scale other than 1 tells a return to the scale before the press from a reset to
  // full size.
  layer->setScale(0.9f);
  app.press(Point(150, 150));
  app.cancel(Point(150, 150));
  // No time passes between the cancel and these checks, so scale and flag must be restored without
  // an animation. The 0.2 s that follow show that no leftover action changes the scale later.
  EXPECT_FLOAT_EQ(layer->getScale(), 0.9f);
  EXPECT_FALSE(layer->getIsTouchInProgress());
  app.advanceSeconds(0.2);
  EXPECT_FLOAT_EQ(layer->getScale(), 0.9f);
  // Unlike after a release, the next press is taken without waiting for a bounce.
  app.press(Point(150, 150));
  EXPECT_EQ(delegate.calls, (std::vector<std::string>{"began", "cancelled", "began"}));
  app.release(Point(150, 150));
}

class MenuDelegate : public BubbleAnimatedMenuTouchDelegate {
 public:
  void menuTouchBegan(engine::Touch*, engine::Event*, engine::MenuItem* item) override { record("began", item); }
  void menuTouchMoved(engine::Touch*, engine::Event*, engine::MenuItem* item) override { record("moved", item); }
  void menuTouchEnded(engine::Touch*, engine::Event*, engine::MenuItem* item) override { record("ended", item); }
  void menuTouchCancelled(engine::Touch*, engine::Event*, engine::MenuItem* item) override {
    record("cancelled", item);
  }
  // A null item means that the touch is on no item, and is written down as "none".
  void record(const char* what, engine::MenuItem* item) { calls.push_back(std::string(what) + (item ? " item" : " none")); }
  std::vector<std::string> calls;
};

class BubbleMenuTest : public TouchBubbleTest {
 protected:
  // A menu at the origin with one 100 x 100 item centred on (200, 200).
  BubbleAnimatedMenu* addMenu() {
    item = engine::MenuItem::create();
    item->setContentSize(engine::Size(100, 100));
    // With the anchor in its middle the item covers 150 to 250 on both axes; the menu sits at the
    // origin, so these are scene coordinates too.
    item->setAnchorPoint(Point(0.5f, 0.5f));
    item->setPosition(Point(200, 200));
    BubbleAnimatedMenu* menu = BubbleAnimatedMenu::create(item, nullptr);
    menu->setPosition(Point(0, 0));
    menu->setTouchDelegate(&delegate);
    scene->addChild(menu, 2);
    return menu;
  }
  engine::MenuItem* item = nullptr;
  MenuDelegate delegate;
};

TEST_F(BubbleMenuTest, APressedItemBouncesBackToFullSize) {
  addMenu();
  // Starting at 0.8 tells the two steps apart: the press divides the current scale by 1.5, giving
  // about 0.533, whereas the bounce after the release ends at 1 and not at 0.8.
  item->setScale(0.8f);
  app.press(Point(200, 200));
  app.advanceSeconds(0.2);
  EXPECT_FLOAT_EQ(item->getScaleX(), 0.8f / 1.5f);
  app.release(Point(200, 200));
  app.advanceSeconds(0.6);
  EXPECT_FLOAT_EQ(item->getScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(item->getScaleY(), 1.0f);
  EXPECT_EQ(delegate.calls, (std::vector<std::string>{"began item", "ended item"}));
}

TEST_F(BubbleMenuTest, SlidingOffAnItemBringsItBackWithoutABounce) {
  addMenu();
  app.press(Point(200, 200));
  app.advanceSeconds(0.2);
  // x = 600 is beyond the item's right edge at 250, so the move is reported without an item and
  // the item grows back before the release.
  app.move(Point(600, 200));
  app.advanceSeconds(0.2);
  EXPECT_FLOAT_EQ(item->getScaleX(), 1.0f);
  app.release(Point(600, 200));
  // A bounce would show as a running action straight after the release; zero means that a release
  // away from the item starts none.
  EXPECT_EQ(item->numberOfRunningActions(), 0u);
  EXPECT_EQ(delegate.calls, (std::vector<std::string>{"began item", "moved none", "ended none"}));
}

TEST_F(BubbleMenuTest, WithoutAnimationTheDelegateHearsTheSameAndNoScaleChanges) {
  BubbleAnimatedMenu* menu = addMenu();
  menu->setShouldAnimate(false);
  app.press(Point(200, 200));
  // Five units to the side is still on the item, so the move and the release are reported with it.
  app.move(Point(205, 200));
  app.advanceSeconds(0.2);
  EXPECT_FLOAT_EQ(item->getScaleX(), 1.0f);
  app.release(Point(205, 200));
  // The second press ends in a cancel, so both ways of ending a press are covered with the
  // animation off.
  app.press(Point(200, 200));
  app.cancel(Point(200, 200));
  app.advanceSeconds(0.6);
  EXPECT_FLOAT_EQ(item->getScaleX(), 1.0f);
  EXPECT_EQ(delegate.calls, (std::vector<std::string>{"began item", "moved item", "ended item", "began item",
                                                      "cancelled item"}));
}

TEST_F(BubbleMenuTest, ADisabledItemNeitherAnimatesNorReports) {
  addMenu();
  item->setEnabled(false);
  app.press(Point(200, 200));
  app.advanceSeconds(0.2);
  EXPECT_FLOAT_EQ(item->getScaleX(), 1.0f);
  app.release(Point(200, 200));
  // Only began calls are ruled out here; other callbacks may still arrive without failing the
  // test.
  for (const std::string& call : delegate.calls) EXPECT_EQ(call.find("began"), std::string::npos) << call;
}

TEST_F(BubbleMenuTest, AMenuMadeFromAnotherTakesItsItems) {
  engine::MenuItem* a = engine::MenuItem::create();
  engine::MenuItem* b = engine::MenuItem::create();
  engine::Menu* old = engine::Menu::create(a, b, nullptr);
  // Keeps the old menu alive so that its child count can be read after the items have moved.
  engine::RefPtr<engine::Menu> holder = engine::RefPtr<engine::Menu>::retain(old);
  BubbleAnimatedMenu* menu = BubbleAnimatedMenu::create(old);
  ASSERT_NE(menu, nullptr);
  // A node has one parent at a time, so taking over the two items must leave the old menu with
  // none.
  EXPECT_EQ(menu->getChildrenCount(), 2u);
  EXPECT_EQ(old->getChildrenCount(), 0u);
  EXPECT_EQ(a->getParent(), menu);
}

class SpriteDelegate : public TKBubbleAnimationSpriteTouchDelegates {
 public:
  void spriteTouchBegan(TKBubbleAnimationSprite*, engine::Touch*) override { calls.push_back("began"); }
  void spriteTouchMoved(TKBubbleAnimationSprite*, engine::Touch*) override { calls.push_back("moved"); }
  void spriteTouchEnded(TKBubbleAnimationSprite*, engine::Touch*) override { calls.push_back("ended"); }
  std::vector<std::string> calls;
};

TEST_F(TouchBubbleTest, ASpriteTakesOnlyTouchesInsideItsRectangle) {
  TKBubbleAnimationSprite* sprite = TKBubbleAnimationSprite::create();
  sprite->setPosition(Point(500, 300));
  SpriteDelegate delegate;
  sprite->setTouchDelegate(&delegate);
  scene->addChild(sprite, 3);
  app.tap(Point(505, 300));  // a (0, 0) rectangle takes practically nothing
  EXPECT_TRUE(delegate.calls.empty());
  EXPECT_EQ(behind->began, 1);

  // The checks below fit a 40 x 20 rectangle centred on the sprite at (500, 300), with x from 480
  // to 520: 515 is inside and 525 is outside.
  sprite->setRectSize(40, 20);
  app.press(Point(515, 305));
  // Once the press is taken the touch belongs to the sprite, so the move and the release at x =
  // 600 are still reported.
  app.move(Point(600, 305));
  app.release(Point(600, 305));
  EXPECT_EQ(delegate.calls, (std::vector<std::string>{"began", "moved", "ended"}));
  EXPECT_EQ(behind->began, 1);  // swallowed
  app.tap(Point(525, 300));
  EXPECT_EQ(delegate.calls.size(), 3u);
  EXPECT_EQ(behind->began, 2);

  // Off the stage it takes nothing.
  engine::RefPtr<TKBubbleAnimationSprite> held = engine::RefPtr<TKBubbleAnimationSprite>::retain(sprite);
  // The reference in held keeps the sprite alive after its parent lets go, so the dispatcher can
  // still be asked about it.
  sprite->removeFromParentAndCleanup(true);
  app.tap(Point(515, 305));
  EXPECT_EQ(delegate.calls.size(), 3u);
  EXPECT_FALSE(engine::Director::getInstance()->getTouchDispatcher()->isRegistered(sprite));
}

}  // namespace
