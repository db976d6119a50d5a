// AnimationNode: the held manager.
#include "AnimationNode.h"

#include "platform/engine/LayoutAnimationManager.h"

AnimationNode::~AnimationNode() {
  invalidateAnimationManager();
  // No class sets a manager; one that was set is released rather than leaked.
}

void AnimationNode::setAnimationManager(engine::LayoutAnimationManager* manager) {
  m_animationManager = engine::RefPtr<engine::LayoutAnimationManager>::retain(manager);
}
