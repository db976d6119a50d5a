// AnimationNode: the held manager.
#include "AnimationNode.h"

#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Node.h"

AnimationNode::~AnimationNode() {
  invalidateAnimationManager();
  // No class sets a manager; one that was set is released rather than leaked.
}

void AnimationNode::setAnimationManager(engine::LayoutAnimationManager* manager) {
  m_animationManager = engine::RefPtr<engine::LayoutAnimationManager>::retain(manager);
}

bool AnimationNode::keepLayoutAnimationManager(const engine::Node* node) {
  auto* manager = node ? dynamic_cast<engine::LayoutAnimationManager*>(node->getUserObject()) : nullptr;
  if (manager) setAnimationManager(manager);
  return manager != nullptr;
}

void AnimationNode::listenToAnimationManager() {
  if (m_animationManager) m_animationManager->setDelegate(this);
}

void AnimationNode::stopListeningToAnimationManager() {
  if (m_animationManager && m_animationManager->getDelegate() == this) m_animationManager->setDelegate(nullptr);
}
