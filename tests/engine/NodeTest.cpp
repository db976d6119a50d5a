// Nodes: transforms and conversions, bounding boxes, z order, tags, entry order, scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Array.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/EngineThreadQueue.h"

using namespace engine;

namespace {

// Builds small node trees on the fixture's director, drives frames by hand and checks where nodes
// land, in what order they are read and when they enter, exit and are cleaned up. Watcher nodes
// append their lifecycle calls to the vector g_events points at; a test aims it at a local vector
// and sets it back to null before that vector goes away. The ordering stress keeps its own plain
// list of children as a model and compares the parent's answers with it.
std::vector<std::string>* g_events = nullptr;

// Each override logs before calling Node's version, so a parent's line lands ahead of the lines
// its children write while the call travels down the tree.
struct Watcher : Node {
  std::string name;
  void onEnter() override {
    // The parent pointer is tested first because a node may enter without one. The suffix proves
    // that the parent already counted as running at that moment.
    if (g_events) g_events->push_back("enter " + name + (getParent() && getParent()->isRunning() ? " parent running" : ""));
    Node::onEnter();
  }
  void onExit() override {
    if (g_events) g_events->push_back("exit " + name);
    Node::onExit();
  }
  void cleanup() override {
    if (g_events) g_events->push_back("cleanup " + name);
    Node::cleanup();
  }
};

// Adds 400 children of mixed drawing orders, reading them in drawing order every readEvery
// arrivals; with churn, children are also moved and removed between the reads.
void checkOutOfOrderArrivals(int readEvery, bool churn) {
  Node* parent = Node::create();
  struct Placed {
    Node* node;
    int z;
    int arrival;
  };
  // The model of what the parent should hold. It stays in order of adding; sorting is done on a
  // copy, so the indexes picked for moves and removals do not depend on drawing order.
  std::vector<Placed> expected;
  // Counts reorders as well as additions, since a moved child ranks as the latest arrival among
  // those of its z.
  int arrivals = 0;
  auto inOrder = [&] {
    std::vector<Placed> sorted = expected;
    // No two entries share an arrival number, so the order is total and the instability of
    // std::sort cannot show.
    std::sort(sorted.begin(), sorted.end(),
              [](const Placed& a, const Placed& b) { return a.z != b.z ? a.z < b.z : a.arrival < b.arrival; });
    return sorted;
  };
  auto check = [&](int step) {
    const std::vector<Placed> sorted = inOrder();
    // The first child of a tag is the first in drawing order, asked before anything else reads.
    for (int tag = 0; tag < 7; ++tag) {
      auto first = std::find_if(sorted.begin(), sorted.end(), [&](const Placed& p) { return p.node->getTag() == tag; });
      EXPECT_EQ(parent->getChildByTag(tag), first == sorted.end() ? nullptr : first->node) << step << " tag " << tag;
    }
    Array* children = parent->getChildren();
    // ASSERT leaves this lambda at once on a mismatch, which keeps the loop below from comparing
    // positions the parent does not have.
    ASSERT_EQ(children->count(), sorted.size()) << step;
    for (unsigned i = 0; i < sorted.size(); ++i) EXPECT_EQ(children->objectAtIndex(i), sorted[i].node) << step << " at " << i;
  };
  for (int step = 0; step < 400; ++step) {
    // Gives z from -5 to 5 in a scattered order: steps 0, 1, 2 and 3 yield -5, -1, 3 and -4. Any
    // 11 steps in a row use each z once, so new children keep landing between old ones.
    const int z = (step * 37) % 11 - 5;
    Node* child = Node::create();
    // Seven tags are shared by all the children, so a tag lookup usually has several candidates
    // and must pick the first drawn.
    parent->addChild(child, z, step % 7);
    expected.push_back({child, z, arrivals++});
    if (churn && step % 13 == 0) {
      // The list is never empty here, as this step has just added to it. At step 13 it holds 13
      // entries and 91 % 13 picks the first, which moves to z 65 % 11 - 5 = 5.
      Placed& moved = expected[static_cast<size_t>(step * 7) % expected.size()];
      moved.z = (step * 5) % 11 - 5;
      moved.arrival = arrivals++;
      parent->reorderChild(moved.node, moved.z);
    }
    if (churn && step % 17 == 0) {
      const size_t gone = static_cast<size_t>(step * 3) % expected.size();
      // The node pointer is read from the model before the entry is erased; after that the index
      // names another child. Step 0 removes the single child it added, so the first check with
      // churn runs on an empty parent.
      parent->removeChild(expected[gone].node, true);
      expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(gone));
    }
    if (step % readEvery == 0) check(step);
  }
  // The last step, 399, is not a reading step for 29 or 150, so the children added since the last
  // read are checked here.
  check(400);
}

class NodeTest : public EngineTest {
 protected:
  // Hands back a node whose first reference belongs to the autorelease pool, so once it is added
  // to a parent the test has nothing to release.
  Watcher* watcher(const char* name) {
    Watcher* w = new Watcher();
    w->name = name;
    w->autorelease();
    return w;
  }
};

TEST_F(NodeTest, ConversionsFollowPositionAnchorScaleAndRotation) {
  Node* parent = Node::create();
  parent->setPosition(100, 50);
  parent->setScale(2);
  Node* child = Node::create();
  child->setContentSize(Size(20, 10));
  child->setAnchorPoint(Point(0.5f, 0.5f));
  child->setPosition(10, 10);
  parent->addChild(child);
  // Child origin sits at its position minus the anchor: (0, 5) in the parent, (100, 60) in the world.
  EXPECT_EQ(child->convertToWorldSpace(Point(0, 0)), Point(100, 60));
  EXPECT_EQ(child->convertToNodeSpace(Point(100, 60)), Point(0, 0));
  // The AR variants measure from the anchor point rather than the lower left corner. The anchor
  // lies at the child's position, (10, 10), which the parent maps to (100 + 2 * 10, 50 + 2 * 10) =
  // (120, 70).
  EXPECT_EQ(child->convertToNodeSpaceAR(Point(120, 70)), Point(0, 0));
  EXPECT_EQ(child->convertToWorldSpaceAR(Point(0, 0)), Point(120, 70));

  child->setRotation(90);  // clockwise: local +x goes to parent -y
  // Five units along local x become (0, -5) in the parent, doubled by its scale to -10, hence 70 -
  // 10 = 60. The rotation goes through sine and cosine, so the results are compared with a
  // tolerance.
  Point p = child->convertToWorldSpaceAR(Point(5, 0));
  EXPECT_NEAR(p.x, 120, 1e-4);
  EXPECT_NEAR(p.y, 60, 1e-4);
}

TEST_F(NodeTest, NegativeScaleMirrorsTheBoundingBox) {
  Node* n = Node::create();
  n->setContentSize(Size(40, 20));
  n->setAnchorPoint(Point(0, 0));
  n->setPosition(100, 100);
  EXPECT_EQ(n->boundingBox(), Rect(100, 100, 40, 20));
  n->setScaleX(-1);
  // Mirrored about its left edge at x 100, the node covers 60 to 100. The box is still given with
  // its smaller x first and a positive width.
  EXPECT_EQ(n->boundingBox(), Rect(60, 100, 40, 20));
  // With the anchor ignored, the position names the lower left corner, so the box starts at (100,
  // 100). If the centred anchor counted, it would start at (80, 90).
  n->ignoreAnchorPointForPosition(true);
  n->setAnchorPoint(Point(0.5f, 0.5f));
  n->setScaleX(1);
  EXPECT_EQ(n->boundingBox(), Rect(100, 100, 40, 20));
}

TEST_F(NodeTest, ChildrenDrawByZThenArrivalAndReorder) {
  Node* p = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  p->addChild(a, 1, 10);
  p->addChild(b, -1, 11);
  p->addChild(c, 1, 12);
  Array* kids = p->getChildren();
  EXPECT_EQ(kids->objectAtIndex(0), b);
  EXPECT_EQ(kids->objectAtIndex(1), a);
  EXPECT_EQ(kids->objectAtIndex(2), c);
  // The order is now b, c, a: an unchanged z still sends the child behind its equals.
  p->reorderChild(a, 1);  // same z again: a now arrived last
  EXPECT_EQ(p->getChildren()->objectAtIndex(2), a);
  EXPECT_EQ(p->getChildByTag(12), c);
  p->removeChildByTag(12);
  EXPECT_EQ(p->getChildByTag(12), nullptr);
  EXPECT_EQ(p->getChildrenCount(), 2u);
}

// Children added in bulk and out of drawing order, with reorders, removals and tag lookups
// between: every read sees them as if each had been put in its place on arrival.
TEST_F(NodeTest, ChildrenAddedOutOfOrderAreReadInDrawingOrder) {
  // Short runs between reads, moves and removals; and long runs of arrivals only, as when a farm
  // of thousands is built.
  struct Case {
    int readEvery;
    bool churn;
  };
  for (const Case& c : {Case{29, true}, Case{150, false}}) {
    // Both cases run the same helper, so a failure names the read interval it came from.
    SCOPED_TRACE(c.readEvery);
    checkOutOfOrderArrivals(c.readEvery, c.churn);
  }
}

TEST_F(NodeTest, EnterRunsParentBeforeChildrenAndRemovalCleansUp) {
  std::vector<std::string> events;
  g_events = &events;
  Scene* scene = runScene();
  Watcher* parent = watcher("parent");
  // The parent is not on the stage yet, so this logs nothing; the child enters when its parent
  // does.
  parent->addChild(watcher("child"));
  scene->addChild(parent);
  EXPECT_TRUE(parent->isRunning());
  parent->removeFromParentAndCleanup(true);
  // The whole subtree exits before any of it is cleaned up, and both passes go from parent to
  // child.
  std::vector<std::string> expected = {"enter parent parent running", "enter child parent running", "exit parent",
                                       "exit child", "cleanup parent", "cleanup child"};
  EXPECT_EQ(events, expected);
  g_events = nullptr;
}

TEST_F(NodeTest, UserObjectIsRetainedAndReplaced) {
  Node* n = Node::create();
  Node* first = Node::create();
  n->setUserObject(first);
  // One reference comes from create and is held by the pool, the second is the user object's.
  EXPECT_EQ(first->getReferenceCount(), 2u);
  n->setUserObject(nullptr);
  EXPECT_EQ(first->getReferenceCount(), 1u);
}

TEST_F(NodeTest, ReplaceSceneSwitchesAtTheNextFrameAndCleansTheOldScene) {
  std::vector<std::string> events;
  g_events = &events;
  Scene* first = runScene();
  first->addChild(watcher("first"));
  Scene* second = Scene::create();
  second->addChild(watcher("second"));
  // The switch is only requested here; the next frame carries it out, so code still running in the
  // old scene is not cut off.
  director_->replaceScene(second);
  EXPECT_EQ(director_->getRunningScene(), first);
  frame(16);
  EXPECT_EQ(director_->getRunningScene(), second);
  // The old scene is exited and cleaned before the new one enters.
  std::vector<std::string> expected = {"enter first parent running", "exit first", "cleanup first", "enter second parent running"};
  EXPECT_EQ(events, expected);

  // A push keeps the scene below on the stack, so two are counted and a pop brings the second
  // scene back.
  director_->pushScene(Scene::create());
  frame(16);
  EXPECT_EQ(director_->sceneCount(), 2u);
  director_->popScene();
  frame(16);
  EXPECT_EQ(director_->getRunningScene(), second);
  g_events = nullptr;
}

TEST_F(NodeTest, FrameDrainsJavaCallbacksFirst) {
  runScene();
  std::vector<std::string> order;
  // The lambda holds a reference to the local vector, so a frame must run it before the test
  // returns.
  engine::performOnEngineThread([&] { order.push_back("java"); });
  struct Updater : Node {
    std::vector<std::string>* order = nullptr;
    void update(float) override { order->push_back("update"); }
  };
  Updater* u = new Updater();
  // update() uses the pointer unchecked, so it is set before any frame can run.
  u->order = &order;
  director_->getRunningScene()->addChild(u);
  u->release();
  u->scheduleUpdate();
  frame(16);
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], "java");
  EXPECT_EQ(order[1], "update");
}

TEST_F(NodeTest, PausedDirectorStopsTimeAndResumeSkipsThePause) {
  runScene();
  Node* n = Node::create();
  director_->getRunningScene()->addChild(n);
  n->runAction(MoveBy::create(1.0f, Point(100, 0)));
  // The action's first frame only starts its clock, so x is still 0 after these 100 ms.
  frame(100);
  director_->pause();
  frames(5, 100);
  EXPECT_FLOAT_EQ(n->getPositionX(), 0);
  director_->resume();
  frame(5000);  // the first frame after a resume has no length
  EXPECT_FLOAT_EQ(n->getPositionX(), 0);
  frame(500);
  // Half of the one second move. Had the pause or the 5000 ms frame counted, the node would
  // already be at 100.
  EXPECT_NEAR(n->getPositionX(), 50, 1e-3);
}

TEST_F(NodeTest, DesignResolutionExactFitAndWindowSizes) {
  GLView* view = GLView::getInstance();
  view->setFrameSize(1280, 800);
  director_->setOpenGLView(view);
  view->setDesignResolutionSize(960, 640, ResolutionPolicy::kExactFit);
  EXPECT_EQ(director_->getWinSize(), Size(960, 640));
  EXPECT_EQ(director_->getVisibleSize(), Size(960, 640));
  EXPECT_EQ(director_->getVisibleOrigin(), Point(0, 0));
  // Exact fit stretches each axis on its own, 1280 / 960 across and 800 / 640 up, so the whole
  // design area stays visible with its origin at (0, 0).
  EXPECT_FLOAT_EQ(view->getScaleX(), 1280.0f / 960);
  EXPECT_FLOAT_EQ(view->getScaleY(), 800.0f / 640);
  EXPECT_EQ(director_->getTargetPlatform(), TargetPlatform::kAndroid);
  Layer* layer = Layer::create();
  EXPECT_EQ(layer->getContentSize(), Size(960, 640));
}

}  // namespace
