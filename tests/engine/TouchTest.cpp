// Touch dispatch: priorities, equal-priority order, claiming and swallowing, changes during a
// dispatch, standard handlers, and touches injected by screen point through the GL view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/GLView.h"
#include "platform/engine/KeypadDispatcher.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchDispatcher.h"

using namespace engine;

namespace {

// Sends touches and back keys through GLView and compares the order in which handlers are called
// with an expected list. Handlers append a line for each callback to the vector behind this
// pointer, which the fixture sets to its own log before a test and clears after it. A test
// registers its handlers, injects touches, runs a frame and only then reads the log. Handlers can
// also add or remove delegates from inside a callback, which shows when such changes take effect
// and how long a removed handler lives.
std::vector<std::string>* g_log = nullptr;

struct Handler : Layer {
  std::string name;
  bool claim = true;
  bool removeSelfOnEnd = false;
  bool removeSelfOnBegin = false;
  // Registers itself again and then leaves, in that order or the other, while touched.
  bool readdThenRemoveOnBegin = false;
  bool removeThenReaddOnBegin = false;
  bool destroyed = false;
  Handler* addOnBegin = nullptr;
  Point lastLocation, lastPrevious;
  int priority = 0;
  bool swallows = true;
  ~Handler() override {
    if (g_log) g_log->push_back("destroyed " + name);
  }
  bool ccTouchBegan(Touch* t, Event*) override {
    g_log->push_back(name + " began");
    lastLocation = t->getLocation();
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    if (removeSelfOnBegin) dispatcher->removeDelegate(this);
    if (readdThenRemoveOnBegin) {
      dispatcher->addTargetedDelegate(this, priority, false);
      dispatcher->removeDelegate(this);
    }
    if (removeThenReaddOnBegin) {
      dispatcher->removeDelegate(this);
      dispatcher->addTargetedDelegate(this, priority, false);
    }
    if (addOnBegin) Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(addOnBegin, -1000, false);
    return claim;
  }
  void ccTouchMoved(Touch* t, Event*) override {
    g_log->push_back(name + " moved");
    lastLocation = t->getLocation();
  }
  void ccTouchEnded(Touch*, Event*) override {
    g_log->push_back(name + " ended");
    if (removeSelfOnEnd) {
      Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
      release();  // the owner lets go too: the dispatch still holds it
    }
  }
  void ccTouchCancelled(Touch*, Event*) override { g_log->push_back(name + " cancelled"); }
  void ccTouchesBegan(TouchSet* s, Event*) override { g_log->push_back(name + " touches began " + std::to_string(s->count())); }
  void ccTouchesMoved(TouchSet* s, Event*) override {
    g_log->push_back(name + " touches moved");
    lastLocation = s->anyObject()->getLocation();
    lastPrevious = s->anyObject()->getPreviousLocation();
  }
  void ccTouchesEnded(TouchSet*, Event*) override { g_log->push_back(name + " touches ended"); }
};

class TouchTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_log = &log_;
    GLView* view = GLView::getInstance();
    // The frame has the size the tests count in, so screen points keep their scale and only y is
    // turned over, as 640 - y.
    view->setFrameSize(960, 640);
    director_->setOpenGLView(view);
  }
  void TearDown() override {
    // The engine goes down first, while the log pointer is still set, so handlers destroyed on the
    // way can write their last line.
    EngineTest::TearDown();
    g_log = nullptr;
  }
  Handler* targeted(const char* name, int priority, bool swallows = true) {
    Handler* h = new Handler();
    h->name = name;
    director_->getTouchDispatcher()->addTargetedDelegate(h, priority, swallows);
    // The dispatcher holds its own reference from here on, so the returned pointer is good only
    // while the handler stays registered.
    h->release();
    return h;
  }
  Handler* standard(const char* name, int priority) {
    Handler* h = new Handler();
    h->name = name;
    director_->getTouchDispatcher()->addStandardDelegate(h, priority);
    h->release();
    return h;
  }
  void tap(float x, float y, int id = 0) {
    GLView::getInstance()->touchBegan(id, x, y);
    // Both events go in before a single frame runs, so the begin and the end must each be
    // delivered, in that order.
    GLView::getInstance()->touchEnded(id, x, y);
    frame(16);
  }
  std::vector<std::string> log_;
};

TEST_F(TouchTest, LowerPriorityFirstAndAtEqualPriorityTheLaterRegistered) {
  targeted("a", 0, false);
  targeted("b", -10, false);
  targeted("c", 0, false);
  tap(10, 10);
  std::vector<std::string> expected = {"b began", "c began", "a began", "b ended", "c ended", "a ended"};
  EXPECT_EQ(log_, expected);
}

TEST_F(TouchTest, SwallowingHidesTheClaimedTouchFromTheRest) {
  Handler* refuses = targeted("refuses", -20);
  // This handler is registered as swallowing, but swallowing counts only for a claimed touch, so
  // the next one still sees it.
  refuses->claim = false;
  targeted("swallower", -10, true);
  targeted("below", 0, false);
  standard("multi", 0);
  tap(10, 10);
  std::vector<std::string> expected = {"refuses began", "swallower began", "swallower ended"};
  EXPECT_EQ(log_, expected);
}

TEST_F(TouchTest, OnlyAClaimingHandlerGetsMovesAndTheEnd) {
  Handler* refuses = targeted("refuses", -10, false);
  refuses->claim = false;
  targeted("claims", 0, false);
  GLView::getInstance()->touchBegan(1, 100, 100);
  GLView::getInstance()->touchMoved(1, 110, 100);
  GLView::getInstance()->touchCancelled(1, 110, 100);
  frame(16);
  // The refusing handler appears once, for the begin it turned down; the move and the cancel go to
  // the claiming one alone.
  std::vector<std::string> expected = {"refuses began", "claims began", "claims moved", "claims cancelled"};
  EXPECT_EQ(log_, expected);
}

TEST_F(TouchTest, PriorityChangesWhileRegistered) {
  Handler* a = targeted("a", 0, false);
  targeted("b", -5, false);
  // Moves a from 0 to -10, ahead of b at -5, without registering it again.
  director_->getTouchDispatcher()->setPriority(-10, a);
  GLView::getInstance()->touchBegan(0, 1, 1);
  frame(16);
  std::vector<std::string> expected = {"a began", "b began"};
  EXPECT_EQ(log_, expected);
  EXPECT_EQ(director_->getTouchDispatcher()->getPriority(a), -10);
}

TEST_F(TouchTest, AHandlerRemovedInItsOwnTouchStaysAliveUntilTheDispatchEnds) {
  Handler* self = targeted("self", -10, false);
  self->retain();  // the owner's reference, dropped inside the handler
  self->removeSelfOnEnd = true;
  targeted("next", 0, false);
  tap(10, 10);
  // The handler gives up both references during its own callback, yet its destructor runs only
  // after the next handler has had its end.
  std::vector<std::string> expected = {"self began", "next began", "self ended", "next ended", "destroyed self"};
  EXPECT_EQ(log_, expected);
  log_.clear();
  tap(10, 10);
  expected = {"next began", "next ended"};
  EXPECT_EQ(log_, expected);
}

TEST_F(TouchTest, HandlersAddedOrRemovedDuringADispatchChangeItAfterwards) {
  // The reference from new stays with the test until the release at the bottom, because nothing
  // else holds this handler before it is registered.
  Handler* late = new Handler();
  late->name = "late";
  Handler* first = targeted("first", -10, false);
  first->addOnBegin = late;
  Handler* quitter = targeted("quitter", -5, false);
  quitter->removeSelfOnBegin = true;
  targeted("last", 0, false);
  GLView::getInstance()->touchBegan(0, 5, 5);
  frame(16);
  std::vector<std::string> expected = {"first began", "quitter began", "last began", "destroyed quitter"};
  EXPECT_EQ(log_, expected);
  // Without this the second begin would register the late handler again.
  first->addOnBegin = nullptr;
  log_.clear();
  GLView::getInstance()->touchEnded(0, 5, 5);
  GLView::getInstance()->touchBegan(1, 5, 5);
  frame(16);
  // The quitter claimed touch 0 but is gone; the late handler now comes first.
  expected = {"first ended", "last ended", "late began", "first began", "last began"};
  // The late handler gets no end for touch 0, because it joined after that touch began and never
  // claimed it.
  EXPECT_EQ(log_, expected);
  late->release();
}

TEST_F(TouchTest, TheLastOfAnAddAndARemoveDuringADispatchHolds) {
  struct Case {
    const char* name;
    bool readdThenRemove;
    bool staysRegistered;
  };
  const Case cases[] = {
      {"re-added, then removed", true, false},
      {"removed, then re-added", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clear();
    Handler* self = targeted("self", -10, false);
    self->readdThenRemoveOnBegin = c.readdThenRemove;
    self->removeThenReaddOnBegin = !c.readdThenRemove;
    tap(10, 10);
    TouchDispatcher* dispatcher = director_->getTouchDispatcher();
    if (c.staysRegistered) {
      EXPECT_TRUE(dispatcher->isRegistered(self));
      dispatcher->removeDelegate(self);
    } else {
      // Nothing holds it any more: no handler is left behind.
      std::vector<std::string> expected = {"self began", "destroyed self"};
      EXPECT_EQ(log_, expected);
    }
  }
}

TEST_F(TouchTest, StandardHandlersGetTheTouchesNoSwallowerTookWithThePreviousLocation) {
  Handler* refuses = targeted("refuses", -10, true);
  refuses->claim = false;
  Handler* multi = standard("multi", 0);
  GLView::getInstance()->touchBegan(3, 100, 600);  // screen point, origin top left
  GLView::getInstance()->touchMoved(3, 130, 590);
  frame(16);
  std::vector<std::string> expected = {"refuses began", "multi touches began 1", "multi touches moved"};
  EXPECT_EQ(log_, expected);
  // The y values are turned over from the top-left origin: 640 - 590 = 50 now and 640 - 600 = 40
  // before.
  EXPECT_EQ(multi->lastLocation, Point(130, 50));
  EXPECT_EQ(multi->lastPrevious, Point(100, 40));
}

TEST_F(TouchTest, ScreenPointsAreScaledToTheDesignResolution) {
  GLView* view = GLView::getInstance();
  view->setFrameSize(1920, 1280);
  view->setDesignResolutionSize(960, 640, ResolutionPolicy::kExactFit);
  Handler* h = targeted("h", 0);
  GLView::getInstance()->touchBegan(0, 200, 280);
  frame(16);
  // The frame is twice the design size, so (200, 280) halves to (100, 140), and y then becomes 640
  // - 140 = 500.
  EXPECT_EQ(h->lastLocation, Point(100, 500));
}

TEST_F(TouchTest, TouchLayerRegistersOnlyWhileOnTheStage) {
  Scene* scene = runScene();
  Handler* layer = new Handler();
  layer->name = "layer";
  layer->init();
  layer->setTouchMode(TouchMode::kOneByOne);
  layer->setTouchPriority(-3);
  layer->setTouchEnabled(true);
  // Off the stage the mode, priority and enabled flag are only remembered; adding the layer to the
  // running scene is what registers it.
  EXPECT_FALSE(director_->getTouchDispatcher()->isRegistered(layer));
  scene->addChild(layer);
  layer->release();
  EXPECT_TRUE(director_->getTouchDispatcher()->isRegistered(layer));
  EXPECT_EQ(director_->getTouchDispatcher()->getPriority(layer), -3);
  layer->removeFromParentAndCleanup(true);
}

struct BackKeyLayer : Layer {
  int backs = 0;
  void keyBackClicked() override { ++backs; }
};

TEST_F(TouchTest, BackKeyReachesKeypadLayersOnTheStage) {
  Scene* scene = runScene();
  BackKeyLayer* layer = new BackKeyLayer();
  layer->init();
  layer->setKeypadEnabled(true);
  scene->addChild(layer);
  layer->release();
  GLView::getInstance()->handleBackKey();
  frame(16);
  EXPECT_EQ(layer->backs, 1);
  // The scene held the only reference, so this one keeps the layer alive after its removal and
  // lets the counter be read again.
  layer->retain();
  layer->removeFromParent();
  GLView::getInstance()->handleBackKey();
  frame(16);
  EXPECT_EQ(layer->backs, 1);
  layer->release();
}

}  // namespace
