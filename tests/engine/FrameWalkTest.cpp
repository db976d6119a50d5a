// What a frame relies on between changes: cached transforms made again after every change that
// moves a node, the walk over visible children only, nodes removed mid-walk kept until it ends,
// and paused action targets that wait without losing their turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/ActionManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"

using namespace engine;

namespace {

std::vector<std::string>* g_drawn = nullptr;

struct Drawn : Node {
  std::string name;
  std::function<void()> onDraw;
  bool* destroyed = nullptr;
  ~Drawn() override {
    if (destroyed) *destroyed = true;
  }
  void draw() override {
    if (g_drawn) g_drawn->push_back(name);
    if (onDraw) onDraw();
  }
};

Drawn* drawn(const char* name) {
  auto* node = createAutoreleased<Drawn>();
  node->name = name;
  return node;
}

class FrameWalkTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_drawn = &names_;
  }
  void TearDown() override {
    g_drawn = nullptr;
    EngineTest::TearDown();
  }
  std::vector<std::string> names_;
};

void expectNear(const Point& actual, float x, float y) {
  EXPECT_NEAR(actual.x, x, 1e-3f);
  EXPECT_NEAR(actual.y, y, 1e-3f);
}

// Each change is made after the transform was read (and so cached); the next read must see it.
TEST_F(FrameWalkTest, EveryGeometryChangeRemakesTheCachedTransform) {
  struct Change {
    const char* what;
    std::function<void(Node*)> apply;
    float x, y;  // where the local point (1, 0) lands in the parent afterwards
  };
  const Change kChanges[] = {
      {"position", [](Node* n) { n->setPosition(10, 20); }, 11, 20},
      {"position x", [](Node* n) { n->setPositionX(5); }, 6, 0},
      {"scale", [](Node* n) { n->setScale(3); }, 3, 0},
      {"scale x", [](Node* n) { n->setScaleX(2); }, 2, 0},
      {"scale y with the anchor", [](Node* n) {
         n->setContentSize(Size(0, 10));
         n->setAnchorPoint(Point(0, 1));
         n->setScaleY(2);
       }, 1, -20},
      {"rotation", [](Node* n) { n->setRotation(90); }, 0, -1},
      {"anchor", [](Node* n) {
         n->setContentSize(Size(4, 4));
         n->setAnchorPoint(Point(0.5f, 0.5f));
       }, -1, -2},
      {"content size under an anchor", [](Node* n) {
         n->setAnchorPoint(Point(1, 0));
         n->nodeToParentTransform();
         n->setContentSize(Size(8, 0));
       }, -7, 0},
      {"ignoring the anchor", [](Node* n) {
         n->setContentSize(Size(4, 4));
         n->setAnchorPoint(Point(0.5f, 0.5f));
         n->nodeToParentTransform();
         n->ignoreAnchorPointForPosition(true);
       }, 1, 0},
  };
  for (const Change& change : kChanges) {
    SCOPED_TRACE(change.what);
    Node* node = Node::create();
    expectNear(node->nodeToParentTransform().apply(Point(1, 0)), 1, 0);
    change.apply(node);
    expectNear(node->nodeToParentTransform().apply(Point(1, 0)), change.x, change.y);
  }
}

TEST_F(FrameWalkTest, WorldTransformFollowsAMovedParent) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  child->setPosition(1, 1);
  expectNear(child->convertToWorldSpace(Point(0, 0)), 1, 1);
  parent->setPosition(10, 0);
  expectNear(child->convertToWorldSpace(Point(0, 0)), 11, 1);
  parent->setScale(2);
  expectNear(child->convertToWorldSpace(Point(0, 0)), 12, 2);
}

TEST_F(FrameWalkTest, OnlyVisibleChildrenDrawWhateverTheOrderOfChanges) {
  Scene* scene = runScene();
  Drawn* a = drawn("a");
  Drawn* b = drawn("b");
  Drawn* c = drawn("c");
  b->setVisible(false);
  scene->addChild(a);
  scene->addChild(b);
  scene->addChild(c, -1);
  frame(16);
  EXPECT_EQ(names_, (std::vector<std::string>{"c", "a"}));

  // Hidden while a child, shown again, reordered, hidden twice, removed while hidden.
  names_.clear();
  a->setVisible(false);
  a->setVisible(false);
  c->setVisible(false);
  frame(16);
  EXPECT_TRUE(names_.empty());
  b->setVisible(true);
  scene->reorderChild(b, -2);
  c->setVisible(true);
  frame(16);
  EXPECT_EQ(names_, (std::vector<std::string>{"b", "c"}));
  names_.clear();
  b->setVisible(false);
  scene->removeChild(b);
  b = nullptr;
  a->setVisible(true);
  frame(16);
  EXPECT_EQ(names_, (std::vector<std::string>{"c", "a"}));

  // A hidden node moved to a new parent counts there, not in its old one.
  names_.clear();
  Drawn* moved = drawn("moved");
  moved->setVisible(false);
  Node* holder = Node::create();
  scene->addChild(holder);
  holder->addChild(moved);
  moved->retain();
  moved->removeFromParent();
  scene->addChild(moved);
  moved->release();
  moved->setVisible(true);
  frame(16);
  EXPECT_EQ(names_, (std::vector<std::string>{"c", "a", "moved"}));
}

TEST_F(FrameWalkTest, ANodeRemovedDuringTheWalkLivesUntilItEndsAndIsStillDrawn) {
  Scene* scene = runScene();
  bool removedGone = false;
  Drawn* remover = drawn("remover");
  Drawn* removed = drawn("removed");
  removed->destroyed = &removedGone;
  scene->addChild(remover);
  scene->addChild(removed);
  frame(16);  // the scene now holds the only references
  names_.clear();
  remover->onDraw = [&] {
    if (removedGone || removed->getParent() == nullptr) return;
    removed->removeFromParent();
    EXPECT_FALSE(removedGone);
  };
  frame(16);
  EXPECT_EQ(names_, (std::vector<std::string>{"remover", "removed"}));
  EXPECT_TRUE(removedGone);
  EXPECT_EQ(scene->getChildrenCount(), 1u);
}

// A node that keeps its own account of its children: it hears each change and chooses the
// children a frame walks (here the ones whose name it was given).
struct Chooser : Drawn {
  Chooser() { setWatchesChildren(true); }
  void childArrived(Node* child) override { heard.push_back("+" + static_cast<Drawn*>(child)->name); }
  void childLeft(Node* child) override { heard.push_back("-" + static_cast<Drawn*>(child)->name); }
  void childTransformChanged(Node* child) override { heard.push_back("~" + static_cast<Drawn*>(child)->name); }
  void collectVisitedChildren(std::vector<Node*>* out) override {
    for (Node* child : children()) {
      const std::string& name = static_cast<Drawn*>(child)->name;
      if (std::find(walked.begin(), walked.end(), name) != walked.end()) out->push_back(child);
    }
  }
  std::vector<std::string> heard;
  std::vector<std::string> walked;
};

TEST_F(FrameWalkTest, AWatchingNodeHearsItsChildrenAndChoosesWhichAFrameWalks) {
  RefPtr<Chooser> parent = RefPtr<Chooser>::adopt(new Chooser());
  parent->name = "parent";
  Drawn* back = drawn("back");
  Drawn* a = drawn("a");
  Drawn* b = drawn("b");
  parent->addChild(back, -1);
  parent->addChild(a, 1);
  parent->addChild(b, 2);
  a->setPosition(Point(5, 5));
  b->setScale(2);
  parent->reorderChild(a, 3);
  parent->removeChild(back);
  const std::vector<std::string> heard = {"+back", "+a", "+b", "~a", "~b", "-a", "+a", "-back"};
  EXPECT_EQ(parent->heard, heard);

  // Moving the parent itself is not a child's change.
  parent->heard.clear();
  parent->setPosition(Point(1, 1));
  EXPECT_TRUE(parent->heard.empty());

  Drawn* under = drawn("under");
  parent->addChild(under, -2);
  parent->walked = {"under", "a"};
  parent->visit();
  EXPECT_EQ(names_, (std::vector<std::string>{"under", "parent", "a"})) << "b is not chosen; under comes before the parent";
}

TEST_F(FrameWalkTest, PausedTargetsWaitAndStepAgainOnceResumed) {
  Scene* scene = runScene();
  std::vector<Node*> nodes;
  for (int i = 0; i < 3; ++i) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1.0f, Point(100, 0)));
    nodes.push_back(node);
  }
  ActionManager* actions = director_->getActionManager();
  actions->pauseTarget(nodes[0]);
  actions->pauseTarget(nodes[0]);
  frame(0);  // the first step of an action starts its clock
  frame(500);
  EXPECT_FLOAT_EQ(nodes[0]->getPositionX(), 0.0f);
  EXPECT_NEAR(nodes[1]->getPositionX(), 50.0f, 1e-3f);
  actions->resumeTarget(nodes[0]);
  actions->resumeTarget(nodes[0]);
  EXPECT_FALSE(actions->isTargetPaused(nodes[0]));
  frame(250);
  EXPECT_FLOAT_EQ(nodes[0]->getPositionX(), 0.0f);
  EXPECT_NEAR(nodes[2]->getPositionX(), 75.0f, 1e-3f);
  // A target stopped while paused leaves nothing behind.
  actions->pauseTarget(nodes[1]);
  nodes[1]->stopAllActions();
  frame(250);
  EXPECT_EQ(actions->numberOfRunningActionsInTarget(nodes[1]), 0u);
  EXPECT_NEAR(nodes[0]->getPositionX(), 25.0f, 1e-3f);
  EXPECT_NEAR(nodes[1]->getPositionX(), 75.0f, 1e-3f);
  EXPECT_NEAR(nodes[2]->getPositionX(), 100.0f, 1e-3f);
}

}  // namespace
