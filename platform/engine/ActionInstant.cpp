// Instant actions.
#include "platform/engine/ActionInstant.h"

#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"

namespace engine {

namespace {
// The init step has nothing to do and returns true, so the create functions fill in the fields
// afterwards without testing the result.
template <class T>
T* makeInstant() {
  return createAutoreleasedWith<T>([](T&) { return true; });
}
}  // namespace

// Clearing done_ arms the effect again, so one object can fire once in each round of a Repeat.
void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  done_ = false;
}

// Run on its own, the action completes in its first step, whatever the frame time.
void ActionInstant::step(float) { update(1.0f); }

void ActionInstant::update(float) {
  // Later updates in the same run do nothing.
  if (done_) return;
  // Set before the effect runs, so an update that the effect itself causes cannot run it a second
  // time.
  done_ = true;
  execute();
}

// ---- calls ----

CallFunc::~CallFunc() {
  if (selectorTarget_) selectorTarget_->release();
}

void CallFunc::setSelectorTarget(Ref* target) {
  // Retained before the old target is released, so setting the same object again cannot drop its
  // last reference in between.
  if (target) target->retain();
  if (selectorTarget_) selectorTarget_->release();
  selectorTarget_ = target;
}

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector) {
  CallFunc* a = makeInstant<CallFunc>();
  a->setSelectorTarget(target);
  a->selector_ = selector;
  return a;
}

CallFunc* CallFunc::create(std::function<void()> function) {
  CallFunc* a = makeInstant<CallFunc>();
  a->function_ = std::move(function);
  return a;
}

FiniteTimeAction* CallFunc::reverse() const {
  CallFunc* a = makeInstant<CallFunc>();
  a->setSelectorTarget(selectorTarget_);
  a->selector_ = selector_;
  a->function_ = function_;
  return a;
}

void CallFunc::execute() {
  // A function takes precedence over a selector. The selector needs both its target and itself
  // set; otherwise the call does nothing.
  if (function_) function_();
  else if (selectorTarget_ && selector_) callSelector(selectorTarget_, selector_);
}

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncN selector) {
  CallFuncN* a = makeInstant<CallFuncN>();
  a->setSelectorTarget(target);
  a->selectorN_ = selector;
  return a;
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
  CallFuncN* a = makeInstant<CallFuncN>();
  a->functionN_ = std::move(function);
  return a;
}

void CallFuncN::execute() {
  // The function gets the node the action runs on, which is separate from selectorTarget_, the
  // object that receives a selector call.
  if (functionN_) functionN_(target_);
  else if (selectorTarget_ && selectorN_) callSelector(selectorTarget_, selectorN_, target_);
}

CallFuncND* CallFuncND::create(Ref* target, SEL_CallFuncND selector, void* data) {
  CallFuncND* a = makeInstant<CallFuncND>();
  a->setSelectorTarget(target);
  a->selectorND_ = selector;
  // The bare pointer is kept and not freed here, so the caller must keep the data valid until the
  // call has run.
  a->data_ = data;
  return a;
}

void CallFuncND::execute() {
  if (selectorTarget_ && selectorND_) callSelector(selectorTarget_, selectorND_, target_, data_);
}

// ---- visibility, removal, placing, flips ----

Show* Show::create() { return makeInstant<Show>(); }
// The target is null after stop(), so the visibility, removal and placing effects test it first.
void Show::execute() { if (target_) target_->setVisible(true); }
FiniteTimeAction* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return makeInstant<Hide>(); }
void Hide::execute() { if (target_) target_->setVisible(false); }
FiniteTimeAction* Hide::reverse() const { return Show::create(); }

ToggleVisibility* ToggleVisibility::create() { return makeInstant<ToggleVisibility>(); }
// Reads the visibility at the moment it runs, not at creation, so running it twice restores the
// first state.
void ToggleVisibility::execute() { if (target_) target_->setVisible(!target_->isVisible()); }

RemoveSelf* RemoveSelf::create(bool cleanup) {
  RemoveSelf* a = makeInstant<RemoveSelf>();
  a->cleanup_ = cleanup;
  return a;
}
// The flag is handed on to the node as it was given at creation.
void RemoveSelf::execute() { if (target_) target_->removeFromParentAndCleanup(cleanup_); }

Place* Place::create(const Point& position) {
  Place* a = makeInstant<Place>();
  a->position_ = position;
  return a;
}
void Place::execute() { if (target_) target_->setPosition(position_); }

FlipX* FlipX::create(bool flip) {
  FlipX* a = makeInstant<FlipX>();
  a->flip_ = flip;
  return a;
}
// The cast gives null for a node that is not a Sprite, and for a null target, so the flip is then
// skipped.
void FlipX::execute() { if (auto* s = dynamic_cast<Sprite*>(target_)) s->setFlipX(flip_); }

FlipY* FlipY::create(bool flip) {
  FlipY* a = makeInstant<FlipY>();
  a->flip_ = flip;
  return a;
}
void FlipY::execute() { if (auto* s = dynamic_cast<Sprite*>(target_)) s->setFlipY(flip_); }

}  // namespace engine
