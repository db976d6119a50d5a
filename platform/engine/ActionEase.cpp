// Easing curves.
#include "platform/engine/ActionEase.h"

#include <cmath>

namespace engine {

namespace {
// Used by the sine and elastic curves below, whose angles are in radians.
constexpr float kPi = 3.14159265358979f;

// Builds an easing of type T around the action. A null action makes initWithAction fail, so the
// create functions test the result before they set their own fields.
template <class T>
T* wrap(ActionInterval* action) {
  return createAutoreleasedWith<T>([action](T& e) { return e.initWithAction(action); });
}
}  // namespace

ActionEase::~ActionEase() {
  if (inner_) inner_->release();
}

bool ActionEase::initWithAction(ActionInterval* action) {
  // A null action is refused because the other methods use inner_ without testing it.
  if (!action) return false;
  action->retain();
  inner_ = action;
  // The easing lasts as long as the action it wraps; only the pace within that time changes.
  return ActionInterval::initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // The inner action is driven by update() alone, so it must be started here to read its starting
  // values from the node.
  inner_->startWithTarget(target);
}

void ActionEase::stop() {
  inner_->stop();
  ActionInterval::stop();
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
  EaseIn* e = wrap<EaseIn>(action);
  if (e) e->rate_ = rate;
  return e;
}
float EaseIn::ease(float t) const { return std::pow(t, rate_); }
FiniteTimeAction* EaseIn::reverse() const {
  auto* r = dynamic_cast<ActionInterval*>(inner_->reverse());
  // With rate 2 the reverse has rate 0.5. There is none if the inner action cannot be reversed or
  // its reverse is not an interval.
  return r ? EaseIn::create(r, 1 / rate_) : nullptr;
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
  EaseOut* e = wrap<EaseOut>(action);
  if (e) e->rate_ = rate;
  return e;
}
float EaseOut::ease(float t) const { return std::pow(t, 1 / rate_); }
FiniteTimeAction* EaseOut::reverse() const {
  auto* r = dynamic_cast<ActionInterval*>(inner_->reverse());
  return r ? EaseOut::create(r, 1 / rate_) : nullptr;
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
  EaseInOut* e = wrap<EaseInOut>(action);
  if (e) e->rate_ = rate;
  return e;
}
float EaseInOut::ease(float t) const {
  // Doubling t gives each half its own range, and both meet at 0.5. With rate 2, t = 0.25 gives
  // 0.125 and t = 0.75 gives 0.875.
  t *= 2;
  if (t < 1) return 0.5f * std::pow(t, rate_);
  return 1.0f - 0.5f * std::pow(2 - t, rate_);
}
FiniteTimeAction* EaseInOut::reverse() const {
  auto* r = dynamic_cast<ActionInterval*>(inner_->reverse());
  // The curve is symmetric about its middle, so the rate stays as it is.
  return r ? EaseInOut::create(r, rate_) : nullptr;
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) { return wrap<EaseBounceOut>(action); }

float EaseBounceOut::bounceTime(float t) {
  // Since 7.5625 is 2.75 squared, this parabola reaches 1 at t = 1 / 2.75. The later ones dip to
  // 0.75, 0.9375 and 0.984375 and return to 1 each time.
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
  EaseElasticOut* e = wrap<EaseElasticOut>(action);
  if (e) e->period_ = period;
  return e;
}
float EaseElasticOut::ease(float t) const {
  // The ends are returned exactly, because the formula misses 1 slightly: with period 0.3 it gives
  // about 1.0005 at t = 1.
  if (t == 0 || t == 1) return t;
  float s = period_ / 4;
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / period_) + 1;
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) { return wrap<EaseBackOut>(action); }
float EaseBackOut::ease(float t) const {
  const float overshoot = 1.70158f;
  t -= 1;
  // Here t runs from -1 to 0. The result peaks at about 1.1 near the original t = 0.58, then falls
  // back to 1.
  return t * t * ((overshoot + 1) * t + overshoot) + 1;
}

EaseSineIn* EaseSineIn::create(ActionInterval* action) { return wrap<EaseSineIn>(action); }
float EaseSineIn::ease(float t) const { return -std::cos(t * kPi / 2) + 1; }
EaseSineOut* EaseSineOut::create(ActionInterval* action) { return wrap<EaseSineOut>(action); }
float EaseSineOut::ease(float t) const { return std::sin(t * kPi / 2); }
EaseSineInOut* EaseSineInOut::create(ActionInterval* action) { return wrap<EaseSineInOut>(action); }
float EaseSineInOut::ease(float t) const { return -0.5f * (std::cos(kPi * t) - 1); }

}  // namespace engine
