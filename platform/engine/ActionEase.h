// Easings: wrap an interval action and reshape its time curve.
#pragma once

#include "platform/engine/ActionInterval.h"

namespace engine {

// Base of the easings. It owns one reference to the inner action, starts and stops it along with
// itself, and passes it the bent time. The inner action's own step() is not used.
class ActionEase : public ActionInterval {
 public:
  ~ActionEase() override;
  bool initWithAction(ActionInterval* action);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override { inner_->update(ease(t)); }
  ActionInterval* getInnerAction() const { return inner_; }

 protected:
  // Maps linear time to eased time. The elastic and back curves go above 1: a move then runs past
  // its end point, while a Sequence takes any value from 1 up as its end.
  virtual float ease(float t) const = 0;
  // Retained by initWithAction() and released by the destructor.
  ActionInterval* inner_ = nullptr;
};

// t^rate.
class EaseIn : public ActionEase {
 public:
  static EaseIn* create(ActionInterval* action, float rate);
  FiniteTimeAction* reverse() const override;

 protected:
  float ease(float t) const override;
  // Exponent of the curve; EaseOut and EaseInOut inherit it.
  float rate_ = 2;
};

// t^(1/rate).
class EaseOut : public EaseIn {
 public:
  static EaseOut* create(ActionInterval* action, float rate);
  FiniteTimeAction* reverse() const override;

 protected:
  float ease(float t) const override;
};

// Accelerates in the first half, slows in the second.
class EaseInOut : public EaseIn {
 public:
  static EaseInOut* create(ActionInterval* action, float rate);
  FiniteTimeAction* reverse() const override;

 protected:
  float ease(float t) const override;
};

// Reaches the end early, then falls back three times by less and less.
class EaseBounceOut : public ActionEase {
 public:
  static EaseBounceOut* create(ActionInterval* action);
  static float bounceTime(float t);

 protected:
  float ease(float t) const override { return bounceTime(t); }
};

class EaseElasticOut : public ActionEase {
 public:
  static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);

 protected:
  float ease(float t) const override;
  // Length of one swing as a share of the whole time; a smaller value swings faster.
  float period_ = 0.3f;
};

// Overshoots the end a little, then settles.
class EaseBackOut : public ActionEase {
 public:
  static EaseBackOut* create(ActionInterval* action);

 protected:
  float ease(float t) const override;
};

// Starts slowly along a quarter cosine: t = 0.5 gives about 0.29.
class EaseSineIn : public ActionEase {
 public:
  static EaseSineIn* create(ActionInterval* action);

 protected:
  float ease(float t) const override;
};

// Starts fast and slows along a quarter sine: t = 0.5 gives about 0.71.
class EaseSineOut : public ActionEase {
 public:
  static EaseSineOut* create(ActionInterval* action);

 protected:
  float ease(float t) const override;
};

// Slow at both ends, along half a cosine wave: t = 0.25 gives about 0.15.
class EaseSineInOut : public ActionEase {
 public:
  static EaseSineInOut* create(ActionInterval* action);

 protected:
  float ease(float t) const override;
};

}  // namespace engine
