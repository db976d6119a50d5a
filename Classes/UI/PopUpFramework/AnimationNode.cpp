// AnimationNode: the held manager and the node's listening to it.
#include "AnimationNode.h"

#include "Classes/UI/Common/TKLayoutAnimation.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Node.h"

AnimationNode::~AnimationNode() {
  invalidateAnimationManager();
  // No class sets a manager; one that was set is released rather than leaked.
}

void AnimationNode::setAnimationManager(engine::LayoutAnimationManager* manager) {
  m_animationManager = engine::RefPtr<engine::LayoutAnimationManager>::retain(manager);
}

bool AnimationNode::keepLayoutAnimationManager(engine::Node* node) {
  return TKLayoutAnimation::heldManager(node, m_animationManager) != nullptr;
}

void AnimationNode::listenToAnimationManager() {
  if (m_animationManager) m_animationManager->setDelegate(this);
}

void AnimationNode::stopListeningToAnimationManager() {
  if (m_animationManager && m_animationManager->getDelegate() == this) m_animationManager->setDelegate(nullptr);
}

void AnimationNode::takeAnimationManager(engine::LayoutAnimationManager* manager, bool onStage) {
  if (manager != m_animationManager.get()) {
    stopListeningToAnimationManager();
    setAnimationManager(manager);
  }
  if (onStage) listenToAnimationManager();
}
