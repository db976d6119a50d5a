// Actions that last a time: movement, scale, rotation, fades, tints, curves, jumps, blinking,
// delays, sprite-frame animation, progress, and the combinators sequence, spawn and repeats.
#pragma once

#include <vector>

#include "platform/engine/Action.h"
#include "platform/engine/Types.h"

namespace engine {

// Gives nodes actions that play out over time, all built on ActionInterval, which keeps the
// elapsed time and from it decides when an action is done. The action manager calls
// startWithTarget() when the action is added, then step() on each frame the target is active; once
// isDone() holds after a step, it calls stop() and drops the action. Classes that change the
// target do so in update(), while the combinators hold other actions and run them inside their own
// duration or count. The By classes take a change relative to the target's starting state and can
// be reversed; the To classes take an end value, and several return nullptr from reverse().
class Animation;
class Array;
class SpriteFrame;

class ActionInterval : public FiniteTimeAction {
 public:
  bool initWithDuration(float duration);
  float getElapsed() const { return elapsed_; }
  // Tested by the manager after a step, not before, so even an action with duration 0 gets one
  // step before 0 >= 0 ends it. Subclasses whose end doesn't depend on time override this.
  bool isDone() const override { return elapsed_ >= duration_; }
  // The manager calls this inside addAction(), even when the target is paused or dormant. A start
  // value read here is therefore the one at the time of adding, not at the time of resuming.
  void startWithTarget(Node* target) override;
  // The first step only starts the clock; later steps add their time.
  void step(float dt) override;

 protected:
  float elapsed_ = 0;
  bool firstTick_ = true;
};

// Runs its actions one after another.
class Sequence : public ActionInterval {
 public:
  // Needed because actions_ holds raw pointers: destroying the vector gives up none of the
  // actions.
  ~Sequence() override;
  // Actions up to a null terminator.
  static Sequence* create(FiniteTimeAction* first, ...);
  static Sequence* create(Array* actions);
  static Sequence* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
  bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  FiniteTimeAction* reverse() const override;

 private:
  std::vector<FiniteTimeAction*> actions_;
  std::vector<float> ends_;
  // -1 is no valid index into actions_, so it can't be mistaken for the first action, which is 0.
  int current_ = -1;
  bool currentRunning_ = false;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  ~Spawn() override;
  // A variadic call carries no count, so the list has to end with a null pointer. Pass nullptr,
  // since a plain 0 would go through as an int.
  static Spawn* create(FiniteTimeAction* first, ...);
  static Spawn* create(Array* actions);
  static Spawn* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
  bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  FiniteTimeAction* reverse() const override;

 private:
  std::vector<FiniteTimeAction*> actions_;
  // One flag for each action, as shorter actions end before the longest does. The elements of a
  // vector<bool> are proxies, so a bool& can't be bound to them.
  std::vector<bool> finished_;
};

// Runs its action times times.
class Repeat : public ActionInterval {
 public:
  ~Repeat() override;
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  bool initWithAction(FiniteTimeAction* action, unsigned times);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  // Counts completed runs instead of time: with times_ 3 the action goes on while done_ is 0, 1 or
  // 2 and ends at 3, whatever elapsed_ says. With times_ 0 it is done after its first step.
  bool isDone() const override { return done_ >= times_; }
  FiniteTimeAction* reverse() const override;
  FiniteTimeAction* getInnerAction() const { return inner_; }

 private:
  FiniteTimeAction* inner_ = nullptr;
  unsigned times_ = 1;
  unsigned done_ = 0;
};

// Restarts its action whenever it ends; never done.
class RepeatForever : public ActionInterval {
 public:
  ~RepeatForever() override;
  // Takes an ActionInterval, where Repeat takes any FiniteTimeAction, so the type keeps out
  // actions that aren't intervals.
  static RepeatForever* create(ActionInterval* action);
  bool initWithAction(ActionInterval* action);
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  // Empty because an endless run has no overall progress to apply; the inner action is driven from
  // step().
  void update(float) override {}
  // The manager calls stop() only once this is true, so it never ends a RepeatForever by itself.
  // The action runs until it is removed, and removal releases it without a stop() call from the
  // manager.
  bool isDone() const override { return false; }
  FiniteTimeAction* reverse() const override;
  ActionInterval* getInnerAction() const { return inner_; }

 private:
  ActionInterval* inner_ = nullptr;
};

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  void update(float) override {}
  // A wait is the same in both directions, so the reverse is a new delay of equal length.
  FiniteTimeAction* reverse() const override { return create(duration_); }
};

class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Point& delta);
  // Hides the one-argument initWithDuration() of ActionInterval, which has to be called with its
  // class name from here.
  bool initWithDuration(float duration, const Point& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  FiniteTimeAction* reverse() const override;

 protected:
  Point delta_, start_;
};

class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, const Point& position);
  // Same parameter types as in MoveBy but another meaning: for a node at x 50, a value of 100 ends
  // at 150 there and at 100 here.
  bool initWithDuration(float duration, const Point& position);
  void startWithTarget(Node* target) override;
  // The way back depends on a start position unknown until the action runs, so callers must handle
  // null before putting the result in a sequence.
  FiniteTimeAction* reverse() const override { return nullptr; }

 private:
  Point end_;
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  bool initWithDuration(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  // The defaults describe no change: each axis goes from 1 to 1 with a difference of 0.
  float endX_ = 1, endY_ = 1, startX_ = 1, startY_ = 1, deltaX_ = 0, deltaY_ = 0;
};

class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float scale);
  static ScaleBy* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  FiniteTimeAction* reverse() const override;
};

// The start angle is taken modulo 360 (keeping its sign); a difference above 180 degrees (or
// below -180) is brought back by one turn, once.
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float angle);
  bool initWithDuration(float duration, float angle);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  // From 350 to 10 the difference is -340, which one added turn makes 20, the short way round.
  // From 0 to 720 it is 720, and taking off a single turn leaves 360, so the target still makes a
  // full turn.
  float dst_ = 0, start_ = 0, diff_ = 0;
};

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float angle);
  bool initWithDuration(float duration, float angle);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  FiniteTimeAction* reverse() const override { return create(duration_, -angle_); }

 private:
  float angle_ = 0, start_ = 0;
};

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  bool initWithDuration(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  // Subtracting these promotes both to int, so a fade from 255 to 0 gives -255 rather than
  // wrapping.
  uint8_t to_ = 255, from_ = 255;
};

// From the current opacity to 255.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  FiniteTimeAction* reverse() const override;
};

// From the current opacity to 0.
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  FiniteTimeAction* reverse() const override;
};

class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
  bool initWithDuration(float duration, uint8_t r, uint8_t g, uint8_t b);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Color3B to_, from_;
};

class TintBy : public ActionInterval {
 public:
  static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db);
  bool initWithDuration(float duration, int16_t dr, int16_t dg, int16_t db);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  FiniteTimeAction* reverse() const override { return create(duration_, -dr_, -dg_, -db_); }

 private:
  // Signed and wider than a colour channel, so that a change can darken as well as brighten, over
  // the full range from -255 to 255.
  int16_t dr_ = 0, dg_ = 0, db_ = 0;
  Color3B from_;
};

// A cubic curve needs four points, and the fourth is the target's start position. Whether these
// three are offsets or absolute depends on the action: for a node at x 50, an end x of 100 means
// 150 to BezierBy and 100 to BezierTo.
struct BezierConfig {
  Point endPosition;
  Point controlPoint_1;
  Point controlPoint_2;
};

// A cubic curve from the start position, relative to it.
class BezierBy : public ActionInterval {
 public:
  static BezierBy* create(float duration, const BezierConfig& config);
  bool initWithDuration(float duration, const BezierConfig& config);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  FiniteTimeAction* reverse() const override;

 protected:
  BezierConfig config_;
  Point start_;
};

// A cubic curve through absolute control points to an absolute end.
class BezierTo : public BezierBy {
 public:
  static BezierTo* create(float duration, const BezierConfig& config);
  void startWithTarget(Node* target) override;
  FiniteTimeAction* reverse() const override { return nullptr; }

 private:
  // Kept apart from the inherited config_, whose points BezierBy reads as relative to the start.
  BezierConfig absolute_;
};

class JumpBy : public ActionInterval {
 public:
  static JumpBy* create(float duration, const Point& delta, float height, unsigned jumps);
  bool initWithDuration(float duration, const Point& delta, float height, unsigned jumps);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  FiniteTimeAction* reverse() const override;

 protected:
  Point delta_, start_;
  float height_ = 0;
  unsigned jumps_ = 1;
};

class JumpTo : public JumpBy {
 public:
  static JumpTo* create(float duration, const Point& position, float height, unsigned jumps);
  void startWithTarget(Node* target) override;
  FiniteTimeAction* reverse() const override { return nullptr; }

 private:
  Point end_;
};

// Shows and hides the target times times; its visibility is restored when the action stops.
class Blink : public ActionInterval {
 public:
  static Blink* create(float duration, unsigned times);
  bool initWithDuration(float duration, unsigned times);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  // Blinking has no direction, so the reverse is a new action with the same duration and count.
  FiniteTimeAction* reverse() const override { return create(duration_, times_); }

 private:
  unsigned times_ = 1;
  // Holds the visibility to put back, since the target may have been hidden before the blinking
  // began.
  bool originalVisible_ = true;
};

// Shows the frames of an animation on a sprite target.
class Animate : public ActionInterval {
 public:
  ~Animate() override;
  static Animate* create(Animation* animation);
  bool initWithAnimation(Animation* animation);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Animation* getAnimation() const { return animation_; }
  FiniteTimeAction* reverse() const override;

 private:
  Animation* animation_ = nullptr;
  std::vector<float> splits_;
  int nextFrame_ = 0;
  unsigned executedLoops_ = 0;
  SpriteFrame* originalFrame_ = nullptr;
};

// Moves a progress timer's percentage.
class ProgressFromTo : public ActionInterval {
 public:
  static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
  bool initWithDuration(float duration, float from, float to);
  void update(float t) override;
  // Swaps the two ends, so 0 to 100 becomes 100 to 0 over the same time. This works before the
  // action has run because both ends are given at creation.
  FiniteTimeAction* reverse() const override { return create(duration_, to_, from_); }

 protected:
  float from_ = 0, to_ = 100;
};

class ProgressTo : public ProgressFromTo {
 public:
  static ProgressTo* create(float duration, float percentage);
  // ProgressFromTo has no such override, as its start is given; here the start has to come from
  // the target.
  void startWithTarget(Node* target) override;
  FiniteTimeAction* reverse() const override { return nullptr; }
};

}  // namespace engine
