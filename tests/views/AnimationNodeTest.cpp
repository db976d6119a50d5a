// A layout node keeps the timeline manager its document left in it and is the manager's delegate
// only between its listening and its stopping; stopping leaves another listener in place.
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

TEST(AnimationNodeTest, KeepsTheDocumentsManagerAndListensOnlyUntilItStops) {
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

}  // namespace
}  // namespace viewtests
