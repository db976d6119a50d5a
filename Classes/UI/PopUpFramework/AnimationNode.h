// AnimationNode: the mix-in through which a node read from a layout document receives the
// end-of-timeline callback of the document's animation manager. It holds the manager the node
// plays and makes the node its delegate only while the node is on the stage.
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
  // Keeps the manager the node's layout document left in it, unless one is kept already; false
  // when there is none.
  bool keepLayoutAnimationManager(engine::Node* node);
  // The manager retains its delegate, so a node hears of its timelines' ends only while on the
  // stage: it starts listening on entering the scene and stops on leaving it or going.
  void listenToAnimationManager();
  void stopListeningToAnimationManager();
  // Keeps the manager (which may be none) in place of the kept one, which is no longer listened
  // to, and listens to it when the node is on the stage.
  void takeAnimationManager(engine::LayoutAnimationManager* manager, bool onStage);
  // Hook for classes that drop their manager early; does nothing.
  void invalidateAnimationManager() {}

 private:
  engine::RefPtr<engine::LayoutAnimationManager> m_animationManager;
};
