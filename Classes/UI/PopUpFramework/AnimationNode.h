// AnimationNode: the mix-in through which a node read from a layout document receives the
// end-of-timeline callback of the document's animation manager. It can hold a manager, but the
// game's classes keep the manager they play in a member of their own.
#pragma once

#include "platform/engine/AnimationManagerDelegate.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Ref.h"

class AnimationNode : public engine::AnimationManagerDelegate {
 public:
  AnimationNode() = default;
  AnimationNode(const AnimationNode&) = delete;
  AnimationNode& operator=(const AnimationNode&) = delete;
  // Touches no manager's delegate: a class that leaves the scene clears its manager's delegate
  // in its scene-exit step.
  ~AnimationNode() override;

  // Called with the timeline's name when a timeline has played to its end.
  void completedAnimationSequenceNamed(const char* name) override = 0;

  engine::LayoutAnimationManager* getAnimationManager() const { return m_animationManager.get(); }
  // Retains the new manager (which may be none) before releasing the old one.
  void setAnimationManager(engine::LayoutAnimationManager* manager);
  // Keeps the manager the node's layout document left in its user object; false when it left none.
  bool keepLayoutAnimationManager(const engine::Node* node);
  // The manager retains its delegate, so a node hears of its timelines' ends only while on the
  // stage: it starts listening on entering the scene and stops on leaving it or going.
  void listenToAnimationManager();
  void stopListeningToAnimationManager();
  // Hook for classes that drop their manager early; does nothing.
  void invalidateAnimationManager() {}

 private:
  engine::RefPtr<engine::LayoutAnimationManager> m_animationManager;
};
