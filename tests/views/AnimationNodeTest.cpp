// A layout node keeps the timeline manager its document left in it and is the manager's delegate
// only between its listening and its stopping; stopping leaves another listener in place, and a
// manager taken in place of the kept one is listened to only on the stage.
#include <gtest/gtest.h>

#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Node.h"

namespace viewtests {
namespace {

class TimedNode : public engine::Node, public AnimationNode {
 public:
  static TimedNode* create() { return engine::createAutoreleased<TimedNode>(); }
  void completedAnimationSequenceNamed(const char*) override {}
};

// The pool lets the nodes and managers go after each test, as a frame would.
class AnimationNodeTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }
};

TEST_F(AnimationNodeTest, KeepsTheDocumentsManagerAndListensOnlyUntilItStops) {
  engine::RefPtr<TimedNode> node = engine::RefPtr<TimedNode>::retain(TimedNode::create());
  EXPECT_FALSE(node->keepLayoutAnimationManager(node.get())) << "no manager in the node";
  EXPECT_FALSE(node->keepLayoutAnimationManager(nullptr));
  node->listenToAnimationManager();  // nothing kept: nothing to listen to

  engine::LayoutAnimationManager* manager = engine::LayoutAnimationManager::create();
  node->setUserObject(manager);
  ASSERT_TRUE(node->keepLayoutAnimationManager(node.get()));
  EXPECT_EQ(node->getAnimationManager(), manager);
  EXPECT_EQ(manager->getDelegate(), nullptr) << "keeping alone does not listen";

  node->listenToAnimationManager();
  EXPECT_EQ(manager->getDelegate(), node.get());
  node->stopListeningToAnimationManager();
  EXPECT_EQ(manager->getDelegate(), nullptr);

  engine::RefPtr<TimedNode> other = engine::RefPtr<TimedNode>::retain(TimedNode::create());
  other->setAnimationManager(manager);
  other->listenToAnimationManager();
  node->stopListeningToAnimationManager();
  EXPECT_EQ(manager->getDelegate(), other.get()) << "another node's listening stays";
  other->stopListeningToAnimationManager();
  node->setUserObject(nullptr);
}

TEST_F(AnimationNodeTest, ATakenManagerReplacesTheKeptOneAndIsListenedToOnlyOnTheStage) {
  engine::RefPtr<TimedNode> node = engine::RefPtr<TimedNode>::retain(TimedNode::create());
  engine::LayoutAnimationManager* first = engine::LayoutAnimationManager::create();
  engine::LayoutAnimationManager* second = engine::LayoutAnimationManager::create();

  node->takeAnimationManager(first, false);
  EXPECT_EQ(node->getAnimationManager(), first);
  EXPECT_EQ(first->getDelegate(), nullptr) << "off the stage: kept, not listened to";

  node->takeAnimationManager(first, true);
  EXPECT_EQ(first->getDelegate(), node.get());

  node->takeAnimationManager(second, true);
  EXPECT_EQ(node->getAnimationManager(), second);
  EXPECT_EQ(first->getDelegate(), nullptr) << "the replaced manager is let go";
  EXPECT_EQ(second->getDelegate(), node.get());

  node->takeAnimationManager(nullptr, true);
  EXPECT_EQ(node->getAnimationManager(), nullptr);
  EXPECT_EQ(second->getDelegate(), nullptr);
}

}  // namespace
}  // namespace viewtests
