// Base kinds of actions: an action changes its target node over time. The action manager steps
// it every frame; an interval action's clock starts at its first step (the frame after runAction).
#pragma once

#include "platform/engine/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  virtual bool isDone() const { return true; }
  virtual void startWithTarget(Node* target);
  // Called when the action ends or is stopped; the target is forgotten.
  virtual void stop();
  virtual void step(float dt) { (void)dt; }
  // t runs from 0 to 1 over the action's life.
  void update(float t) override = 0;

  Node* getTarget() const { return target_; }
  void setTarget(Node* target) { target_ = target; }
  Node* getOriginalTarget() const { return originalTarget_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Node* target_ = nullptr;
  Node* originalTarget_ = nullptr;
  int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  void setDuration(float d) { duration_ = d; }
  // The action that undoes this one (autoreleased), or none where the kind has no reverse.
  virtual FiniteTimeAction* reverse() const { return nullptr; }

 protected:
  float duration_ = 0;
};

}  // namespace engine
