// Actions that happen at once: calls of a selector or function, show, hide, remove, place, flip.
#pragma once

#include <functional>

#include "platform/engine/Action.h"
#include "platform/engine/Types.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
 public:
  bool isDone() const override { return done_; }
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  // Runs the instant's effect; called once per start.
  void update(float t) override;

 protected:
  virtual void execute() = 0;
  bool done_ = false;
};

// Calls (target->*selector)() or a function; the selector's target is retained.
class CallFunc : public ActionInstant {
 public:
  ~CallFunc() override;
  static CallFunc* create(Ref* target, SEL_CallFunc selector);
  static CallFunc* create(std::function<void()> function);
  FiniteTimeAction* reverse() const override;

 protected:
  void setSelectorTarget(Ref* target);
  void execute() override;
  Ref* selectorTarget_ = nullptr;
  SEL_CallFunc selector_ = nullptr;
  std::function<void()> function_;
};

// Calls (target->*selector)(node) with the action's target node.
class CallFuncN : public CallFunc {
 public:
  static CallFuncN* create(Ref* target, SEL_CallFuncN selector);
  static CallFuncN* create(std::function<void(Node*)> function);

 protected:
  void execute() override;
  SEL_CallFuncN selectorN_ = nullptr;
  std::function<void(Node*)> functionN_;
};

// Calls (target->*selector)(node, data).
class CallFuncND : public CallFunc {
 public:
  static CallFuncND* create(Ref* target, SEL_CallFuncND selector, void* data);

 protected:
  void execute() override;
  SEL_CallFuncND selectorND_ = nullptr;
  void* data_ = nullptr;
};

class Show : public ActionInstant {
 public:
  static Show* create();
  FiniteTimeAction* reverse() const override;

 protected:
  void execute() override;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  FiniteTimeAction* reverse() const override;

 protected:
  void execute() override;
};

class ToggleVisibility : public ActionInstant {
 public:
  static ToggleVisibility* create();
  FiniteTimeAction* reverse() const override { return create(); }

 protected:
  void execute() override;
};

// Removes the target from its parent, with cleanup unless asked otherwise.
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);

 protected:
  void execute() override;
  bool cleanup_ = true;
};

class Place : public ActionInstant {
 public:
  static Place* create(const Point& position);

 protected:
  void execute() override;
  Point position_;
};

// Sets the horizontal or vertical flip of a sprite target.
class FlipX : public ActionInstant {
 public:
  static FlipX* create(bool flip);
  FiniteTimeAction* reverse() const override { return create(!flip_); }

 protected:
  void execute() override;
  bool flip_ = false;
};

class FlipY : public ActionInstant {
 public:
  static FlipY* create(bool flip);
  FiniteTimeAction* reverse() const override { return create(!flip_); }

 protected:
  void execute() override;
  bool flip_ = false;
};

}  // namespace engine
