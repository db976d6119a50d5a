// AnimationNode: the held manager.
#include "AnimationNode.h"

#include "platform/engine/LayoutAnimationManager.h"

AnimationNode::~AnimationNode() {
  invalidateAnimationManager();
  // No class sets a manager; one that was set is released rather than leaked.
  if (m_animationManager) m_animationManager->release();
}

void AnimationNode::setAnimationManager(engine::LayoutAnimationManager* manager) {
  if (manager) manager->retain();
  if (m_animationManager) m_animationManager->release();
  m_animationManager = manager;
}
