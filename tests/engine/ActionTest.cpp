// Actions: timing of sequences, the rotate-to rule, easings, repeats, tags and stopping.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/ActionManager.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture2D.h"

using namespace engine;

namespace {

struct Receiver : Node {
  int calls = 0;
  Node* lastNode = nullptr;
  void* lastData = nullptr;
  unsigned frameOfCall = 0;
  void done() {
    ++calls;
    frameOfCall = engine::Director::getInstance()->getTotalFrames();
  }
  void doneN(Node* n) {
    ++calls;
    lastNode = n;
  }
  void doneND(Node* n, void* d) {
    ++calls;
    lastNode = n;
    lastData = d;
  }
};

class ActionTest : public EngineTest {
 protected:
  Node* addNode() {
    if (!scene_) scene_ = runScene();
    Node* n = Node::create();
    scene_->addChild(n);
    return n;
  }
  Scene* scene_ = nullptr;
};

// The clock of an action starts at its first step: a 0.5 s move started before frame 1 ends at
// frame 6 of 100 ms; the delay takes frames 7 to 11 and the call lands at frame 11.
TEST_F(ActionTest, MoveDelayCallSequenceLandsOnTheRightFrame) {
  Node* n = addNode();
  Receiver* r = new Receiver();
  n->setPosition(0, 0);
  n->runAction(Sequence::create(MoveTo::create(0.5f, Point(100, 0)), DelayTime::create(0.5f),
                                CallFunc::create(r, ENGINE_CALLFUNC_SEL(Receiver::done)), nullptr));
  unsigned start = director_->getTotalFrames();
  frame(100);  // first step: t = 0
  EXPECT_FLOAT_EQ(n->getPositionX(), 0);
  frames(3, 100);
  EXPECT_NEAR(n->getPositionX(), 60, 1e-3);
  frames(2, 100);
  EXPECT_FLOAT_EQ(n->getPositionX(), 100);
  frames(4, 100);
  EXPECT_EQ(r->calls, 0);
  frame(100);
  EXPECT_EQ(r->calls, 1);
  EXPECT_EQ(r->frameOfCall, start + 10);
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
  frames(3, 100);
  EXPECT_EQ(r->calls, 1);
  r->release();
}

struct RotateCase {
  float start, target, expectedEnd;
};

TEST_F(ActionTest, RotateToTakesTheStartModulo360AndReducesTheDifferenceOnce) {
  const RotateCase cases[] = {
      {0, 90, 90},        // plain
      {0, 270, -90},      // difference above 180: one turn back
      {370, 20, 20},      // start 10
      {-370, -20, -20},   // start -10 keeps its sign
      {350, 10, 370},     // difference -340: one turn forward
      {0, 720, 360},      // 720 reduced once only
      {540, 0, 0},        // start 180, difference -180 stays
  };
  for (const RotateCase& c : cases) {
    Node* n = addNode();
    n->setRotation(c.start);
    n->runAction(RotateTo::create(0.1f, c.target));
    frames(3, 100);
    EXPECT_FLOAT_EQ(n->getRotation(), c.expectedEnd) << c.start << " to " << c.target;
  }
}

TEST_F(ActionTest, CallFunctionsPassTheNodeAndData) {
  Node* n = addNode();
  Receiver* r = new Receiver();
  int data = 7;
  n->runAction(Sequence::create(CallFuncN::create(r, ENGINE_CALLFUNCN_SEL(Receiver::doneN)),
                                CallFuncND::create(r, ENGINE_CALLFUNCND_SEL(Receiver::doneND), &data), nullptr));
  frames(2, 16);
  EXPECT_EQ(r->calls, 2);
  EXPECT_EQ(r->lastNode, n);
  EXPECT_EQ(r->lastData, &data);
  r->release();
}

TEST_F(ActionTest, TaggedActionsAreFoundAndStopped) {
  Node* n = addNode();
  Action* a = MoveBy::create(1.0f, Point(10, 0));
  a->setTag(5);
  n->runAction(a);
  n->runAction(ScaleTo::create(1.0f, 2.0f));
  EXPECT_EQ(n->getActionByTag(5), a);
  EXPECT_EQ(n->numberOfRunningActions(), 2u);
  n->stopActionByTag(5);
  EXPECT_EQ(n->getActionByTag(5), nullptr);
  frames(12, 100);
  EXPECT_FLOAT_EQ(n->getPositionX(), 0);
  EXPECT_FLOAT_EQ(n->getScale(), 2.0f);
}

TEST_F(ActionTest, RemoveWithCleanupStopsActions) {
  Node* n = addNode();
  n->retain();
  n->runAction(MoveBy::create(1.0f, Point(10, 0)));
  frames(2, 100);
  n->removeFromParentAndCleanup(true);
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
  n->release();
}

// An action kept after its node has gone names a node that no longer exists: removing the
// action then, as an animation manager does when it goes last, must not read that node.
TEST_F(ActionTest, RemovingAnActionWhoseNodeHasGoneTouchesNothing) {
  Node* n = addNode();
  n->retain();
  RefPtr<Action> kept = RefPtr<Action>::retain(MoveBy::create(1.0f, Point(10, 0)));
  n->runAction(kept.get());
  frames(2, 100);
  n->removeFromParentAndCleanup(true);
  WeakPtr<Node> watched(n);
  n->release();
  frames(1, 100);
  ASSERT_EQ(watched.get(), nullptr) << "the node is gone; the action still names it";
  director_->getActionManager()->removeAction(kept.get());
  EXPECT_EQ(director_->getActionManager()->numberOfRunningActionsInTarget(kept->getOriginalTarget()), 0u);
}

TEST_F(ActionTest, ActionsOfANodeOffTheStageWait) {
  addNode();
  Node* off = Node::create();
  off->retain();
  off->runAction(MoveTo::create(0.2f, Point(50, 0)));
  frames(5, 100);
  EXPECT_FLOAT_EQ(off->getPositionX(), 0);
  scene_->addChild(off);
  frames(3, 100);
  EXPECT_FLOAT_EQ(off->getPositionX(), 50);
  off->release();
}

TEST_F(ActionTest, RepeatRunsItsActionTimesAndRepeatForeverNeverEnds) {
  Node* n = addNode();
  Receiver* r = new Receiver();
  n->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f),
                                               CallFunc::create(r, ENGINE_CALLFUNC_SEL(Receiver::done)), nullptr),
                              3));
  frames(10, 100);
  EXPECT_EQ(r->calls, 3);

  Node* m = addNode();
  m->runAction(RepeatForever::create(RotateBy::create(0.5f, 90)));
  frames(21, 100);  // first step starts the clock: 2 s of rotation
  EXPECT_NEAR(m->getRotation(), 360, 1e-2);
  EXPECT_EQ(m->numberOfRunningActions(), 1u);
  r->release();
}

TEST_F(ActionTest, SpawnRunsTogetherAndReverseUndoes) {
  Node* n = addNode();
  n->setPosition(10, 10);
  FiniteTimeAction* move = MoveBy::create(0.2f, Point(30, -10));
  n->runAction(Sequence::create(Spawn::create(move, ScaleBy::create(0.4f, 2.0f), nullptr), move->reverse(), nullptr));
  frames(5, 100);
  EXPECT_FLOAT_EQ(n->getScale(), 2.0f);
  EXPECT_NEAR(n->getPositionX(), 40, 1e-3);
  frames(3, 100);
  EXPECT_NEAR(n->getPositionX(), 10, 1e-3);
  EXPECT_NEAR(n->getPositionY(), 10, 1e-3);
}

TEST_F(ActionTest, EasingsKeepTheirEndsAndShapeTheMiddle) {
  struct Case {
    const char* name;
    ActionInterval* (*make)(ActionInterval*);
    float mid;  // position at half time; negative: not checked
  };
  const Case cases[] = {
      {"in", [](ActionInterval* a) -> ActionInterval* { return EaseIn::create(a, 2); }, 25},
      {"out", [](ActionInterval* a) -> ActionInterval* { return EaseOut::create(a, 2); }, 100 * std::sqrt(0.5f)},
      {"inout", [](ActionInterval* a) -> ActionInterval* { return EaseInOut::create(a, 2); }, 50},
      {"bounce", [](ActionInterval* a) -> ActionInterval* { return EaseBounceOut::create(a); }, -1},
      {"elastic", [](ActionInterval* a) -> ActionInterval* { return EaseElasticOut::create(a); }, -1},
      {"back", [](ActionInterval* a) -> ActionInterval* { return EaseBackOut::create(a); }, -1},
      {"sine", [](ActionInterval* a) -> ActionInterval* { return EaseSineOut::create(a); }, 100 * std::sin(0.25f * 3.14159265f)},
  };
  for (const Case& c : cases) {
    Node* n = addNode();
    n->runAction(c.make(MoveTo::create(1.0f, Point(100, 0))));
    frames(6, 100);  // t = 0.5
    if (c.mid >= 0) {
      EXPECT_NEAR(n->getPositionX(), c.mid, 1e-3) << c.name;
    }
    frames(6, 100);
    EXPECT_NEAR(n->getPositionX(), 100, 1e-3) << c.name;
  }
  EXPECT_NEAR(EaseBounceOut::bounceTime(1.0f), 1.0f, 1e-6);
}

TEST_F(ActionTest, FadeTintBlinkJumpAndBezier) {
  Node* n = addNode();
  n->setOpacity(100);
  n->runAction(FadeIn::create(0.2f));
  n->runAction(TintTo::create(0.2f, 0, 128, 255));
  frames(3, 100);
  EXPECT_EQ(n->getOpacity(), 255);
  EXPECT_EQ(n->getColor(), Color3B(0, 128, 255));

  Node* b = addNode();
  b->runAction(Blink::create(1.0f, 2));
  frames(4, 100);  // t = 0.3: second half of the first slice
  EXPECT_TRUE(b->isVisible());
  frame(100);  // t = 0.4
  EXPECT_TRUE(b->isVisible());
  frame(200);  // t = 0.6: first half of the second slice
  EXPECT_FALSE(b->isVisible());
  frames(5, 100);
  EXPECT_TRUE(b->isVisible());  // restored

  Node* j = addNode();
  j->runAction(JumpBy::create(1.0f, Point(100, 0), 50, 1));
  frames(6, 100);
  EXPECT_NEAR(j->getPositionY(), 50, 1e-3);
  frames(6, 100);
  EXPECT_NEAR(j->getPositionX(), 100, 1e-3);
  EXPECT_NEAR(j->getPositionY(), 0, 1e-3);

  Node* z = addNode();
  z->setPosition(10, 10);
  BezierConfig config{Point(110, 10), Point(60, -140), Point(110, 20)};
  z->runAction(BezierTo::create(0.5f, config));
  frames(7, 100);
  EXPECT_NEAR(z->getPositionX(), 110, 1e-3);
  EXPECT_NEAR(z->getPositionY(), 10, 1e-3);
}

TEST_F(ActionTest, ShowHideRemoveSelfAndPlace) {
  Node* n = addNode();
  n->retain();
  n->runAction(Sequence::create(Hide::create(), Place::create(Point(3, 4)), Show::create(), RemoveSelf::create(), nullptr));
  frame(16);
  EXPECT_TRUE(n->isVisible());
  EXPECT_EQ(n->getPosition(), Point(3, 4));
  EXPECT_EQ(n->getParent(), nullptr);
  n->release();
}

TEST_F(ActionTest, AnimateShowsFramesAndRestoresTheOriginal) {
  unsigned char pixels[16] = {0};
  RefPtr<Image> image = RefPtr<Image>::adopt(new Image());
  ASSERT_TRUE(image->initWithRawData(pixels, sizeof pixels, 2, 2));
  RefPtr<Texture2D> texture = RefPtr<Texture2D>::adopt(new Texture2D());
  ASSERT_TRUE(texture->initWithImage(image.get()));
  addNode();
  Sprite* s = Sprite::createWithTexture(texture.get(), Rect(0, 0, 2, 2));
  scene_->addChild(s);
  Animation* anim = Animation::create();
  anim->addSpriteFrame(SpriteFrame::createWithTexture(texture.get(), Rect(0, 0, 1, 1)));
  anim->addSpriteFrame(SpriteFrame::createWithTexture(texture.get(), Rect(1, 0, 1, 1)));
  anim->setDelayPerUnit(0.1f);
  anim->setRestoreOriginalFrame(true);
  s->runAction(Animate::create(anim));
  frame(16);
  EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 1, 1));
  frame(100);
  EXPECT_EQ(s->getTextureRect(), Rect(1, 0, 1, 1));
  frame(100);
  EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 2, 2));
}

}  // namespace

// Many sequences end in one frame, as when every tree restarts its animation at once. The ones
// still to come that frame run in arrival order even when an earlier callback stops one, removes
// another's node or starts new actions; a target or action started during the frame waits for the
// next one, and every finished target leaves the manager.
TEST_F(ActionTest, ActionsEndingInOneFrameKeepTheirOrderWhateverTheirCallbacksDo) {
  std::vector<std::string> calls;
  std::vector<Node*> nodes;
  for (int i = 0; i < 8; ++i) nodes.push_back(addNode());
  Node* late = Node::create();
  scene_->addChild(late);
  auto ending = [&](int i, std::function<void()> also) {
    return Sequence::create(DelayTime::create(0.25f), CallFunc::create([&calls, i, also] {
                              calls.push_back("end" + std::to_string(i));
                              if (also) also();
                            }),
                            nullptr);
  };
  auto mark = [&](const std::string& name) { return CallFunc::create([&calls, name] { calls.push_back(name); }); };
  for (int i = 0; i < 8; ++i) {
    std::function<void()> also;
    if (i == 1) also = [&] { nodes[3]->stopAllActions(); };
    if (i == 2) also = [&] {
      late->runAction(mark("late"));
      nodes[0]->runAction(mark("again0"));
    };
    if (i == 4) also = [&] {
      nodes[5]->removeFromParentAndCleanup(true);
      nodes[4]->runAction(mark("restart4"));
    };
    if (i == 6) also = [&] { nodes[7]->pauseSchedulerAndActions(); };
    nodes[i]->runAction(ending(i, also));
  }
  ActionManager* actions = director_->getActionManager();
  for (int i = 0; i < 10 && calls.empty(); ++i) frame(100);
  EXPECT_EQ(calls, (std::vector<std::string>{"end0", "end1", "end2", "end4", "end6"}));
  for (int i : {1, 2, 3, 6}) EXPECT_EQ(actions->numberOfRunningActionsInTarget(nodes[i]), 0u) << i;
  for (int i : {0, 4, 7}) EXPECT_EQ(actions->numberOfRunningActionsInTarget(nodes[i]), 1u) << i;
  calls.clear();
  // Node 4 kept its place (it never ran out of actions); node 0 came back after late.
  frame(100);
  EXPECT_EQ(calls, (std::vector<std::string>{"restart4", "late", "again0"}));
  nodes[7]->resumeSchedulerAndActions();
  frame(100);
  EXPECT_EQ(calls, (std::vector<std::string>{"restart4", "late", "again0", "end7"}));
  for (Node* n : {nodes[0], nodes[4], nodes[7], late}) EXPECT_EQ(actions->numberOfRunningActionsInTarget(n), 0u);
}

// A dormant subtree's actions wait, those it had and those started in it meanwhile, and go on
// from where they stood when it wakes; pausing stays apart (a node paused while dormant is still
// paused after waking), and a descendant dormant on its own stays so when its ancestor wakes.
TEST_F(ActionTest, ADormantSubtreeKeepsItsActionsWaitingUntilItWakes) {
  Node* root = addNode();
  Node* child = Node::create();
  Node* own = Node::create();  // dormant on its own
  root->addChild(child);
  root->addChild(own);
  Node* all[] = {root, child, own};
  for (Node* n : all) n->runAction(MoveBy::create(1.0f, Point(100, 0)));
  frame(0);
  frame(100);
  ActionManager* actions = director_->getActionManager();
  actions->setTreeDormant(own, true);
  actions->setTreeDormant(root, true);
  Node* late = Node::create();
  child->addChild(late);
  late->runAction(MoveBy::create(1.0f, Point(100, 0)));
  child->pauseSchedulerAndActions();
  for (int i = 0; i < 5; ++i) frame(100);
  for (Node* n : all) EXPECT_FLOAT_EQ(n->getPositionX(), 10.0f);
  EXPECT_FLOAT_EQ(late->getPositionX(), 0.0f);

  actions->setTreeDormant(root, false);
  frame(100);
  EXPECT_FLOAT_EQ(root->getPositionX(), 20.0f);
  EXPECT_FLOAT_EQ(child->getPositionX(), 10.0f);  // still paused
  EXPECT_FLOAT_EQ(own->getPositionX(), 10.0f);    // still dormant
  child->resumeSchedulerAndActions();
  actions->setTreeDormant(own, false);
  frame(100);
  EXPECT_FLOAT_EQ(root->getPositionX(), 30.0f);
  EXPECT_FLOAT_EQ(child->getPositionX(), 20.0f);
  EXPECT_FLOAT_EQ(own->getPositionX(), 20.0f);
  EXPECT_GT(late->getPositionX(), 0.0f);
}
