// Interval actions and their combinators.
#include "platform/engine/ActionInterval.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdarg>

#include "platform/engine/Animation.h"
#include "platform/engine/Array.h"
#include "platform/engine/Node.h"
#include "platform/engine/ProgressTimer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"

namespace engine {

namespace {

// Builds a T and passes the arguments on to its initWithDuration, where each kind stores its end
// values before it sets up the clock.
template <class T, class... Args>
T* make(Args&&... args) {
  return createAutoreleasedWith<T>([&](T& a) { return a.initWithDuration(std::forward<Args>(args)...); });
}

// Sequence and Spawn over a list of actions.
template <class T>
T* makeGroup(const std::vector<FiniteTimeAction*>& actions) {
  return createAutoreleasedWith<T>([&](T& group) { return group.initWithActions(actions); });
}

// The reverses of a range of actions, in range order; none when one of them has no reverse.
template <class It>
Array* reverseEach(It first, It last) {
  Array* reversed = Array::create();
  for (; first != last; ++first) {
    FiniteTimeAction* r = (*first)->reverse();
    // One missing reverse voids the whole group, since a partial list would undo only some of the
    // steps.
    if (!r) return nullptr;
    reversed->addObject(r);
  }
  return reversed;
}

// Reads arguments until a null pointer, so callers must end the list with nullptr; without it
// va_arg would read past the arguments. A null first action gives an empty list.
std::vector<FiniteTimeAction*> collect(FiniteTimeAction* first, va_list args) {
  std::vector<FiniteTimeAction*> list;
  for (FiniteTimeAction* a = first; a; a = va_arg(args, FiniteTimeAction*)) list.push_back(a);
  return list;
}

// Null entries and objects of other kinds are dropped, and a null array gives an empty list, so
// the groups' init loops meet no null action.
std::vector<FiniteTimeAction*> collect(Array* actions) {
  std::vector<FiniteTimeAction*> list;
  if (!actions) return list;
  for (Ref* r : *actions) {
    if (auto* a = dynamic_cast<FiniteTimeAction*>(r)) list.push_back(a);
  }
  return list;
}

float clamp01(float t) { return std::max(0.0f, std::min(1.0f, t)); }

// Clamps before the cast, because converting an out-of-range float to uint8_t is undefined. An
// easing that goes above 1 can push a fade or tint past 255. The fraction is cut off: 127.9 gives
// 127.
uint8_t clampByte(float v) { return static_cast<uint8_t>(std::max(0.0f, std::min(255.0f, v))); }

}  // namespace

// ---- interval base ----

bool ActionInterval::initWithDuration(float duration) {
  // Zero and negative durations become FLT_EPSILON. An interval set up here is therefore longer
  // than 0, which lets Repeat tell instant actions by their duration of 0.
  duration_ = duration > 0 ? duration : FLT_EPSILON;
  elapsed_ = 0;
  firstTick_ = true;
  return true;
}

// Rewinds the clock so that the same object can run again, as Repeat and RepeatForever need. The
// overrides call this first, then read the node's starting values.
void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
  firstTick_ = true;
}

void ActionInterval::step(float dt) {
  if (firstTick_) {
    // The first step drops its dt and updates with 0. With duration 2 and steps of 0.5, the
    // updates get 0, 0.25, 0.5 and so on.
    firstTick_ = false;
    elapsed_ = 0;
  } else {
    elapsed_ += dt;
  }
  // The max guards the division if setDuration() has set 0 since, and the clamp lets a late frame
  // end on exactly 1.
  update(clamp01(elapsed_ / std::max(duration_, FLT_EPSILON)));
}

// ---- sequence ----

Sequence::~Sequence() {
  for (FiniteTimeAction* a : actions_) a->release();
}

Sequence* Sequence::create(FiniteTimeAction* first, ...) {
  va_list args;
  va_start(args, first);
  std::vector<FiniteTimeAction*> list = collect(first, args);
  va_end(args);
  return makeGroup<Sequence>(list);
}

Sequence* Sequence::create(Array* actions) { return makeGroup<Sequence>(collect(actions)); }

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
  return create(one, two, nullptr);
}

// Retains the children and notes in ends_ the running total at which each one ends. Durations 1, 0
// and 2 give ends of 1, 1 and 3.
bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
  float total = 0;
  for (FiniteTimeAction* a : actions) {
    a->retain();
    actions_.push_back(a);
    total += a->getDuration();
    ends_.push_back(total);
  }
  return ActionInterval::initWithDuration(total);
}

// No child starts here. Each starts when its turn comes, so a MoveTo or ScaleBy reads the node as
// the children before it left it.
void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = -1;
  currentRunning_ = false;
}

void Sequence::stop() {
  // Only the child in progress needs stopping: earlier ones were stopped when they finished, and
  // later ones have not started.
  if (currentRunning_ && current_ >= 0 && current_ < static_cast<int>(actions_.size())) actions_[current_]->stop();
  currentRunning_ = false;
  ActionInterval::stop();
}

// Each action runs in its own slice of the sequence's time; an action whose slice has passed is
// finished (update(1), stop) before the next one starts, so instant actions fire exactly once.
void Sequence::update(float t) {
  const int n = static_cast<int>(actions_.size());
  // With ends of 1, 1 and 3, t = 0.5 gives time 1.5. The first child is finished, the instant
  // second one is started, run and stopped, and the third gets (1.5 - 1) / 2 = 0.25, all in one
  // call.
  float time = t * duration_;
  // At the end every remaining child is finished, even if rounding leaves time just short of the
  // last entry in ends_.
  bool finishing = t >= 1.0f;
  Node* target = target_;
  while (current_ < n) {
    if (current_ < 0 || !currentRunning_) {
      if (current_ < 0) current_ = 0;
      actions_[current_]->startWithTarget(target);
      currentRunning_ = true;
    }
    FiniteTimeAction* a = actions_[current_];
    float start = current_ == 0 ? 0.0f : ends_[current_ - 1];
    float end = ends_[current_];
    if (finishing || time >= end) {
      a->update(1.0f);
      a->stop();
      // Makes the next pass start the following child, and keeps stop() away from the one just
      // finished.
      currentRunning_ = false;
      ++current_;
      continue;
    }
    float span = end - start;
    // Children are driven through update(), not step(), so this fraction is their only clock and
    // their own elapsed_ stands still.
    a->update(span > 0 ? (time - start) / span : 1.0f);
    return;
  }
}

// Undoing a chain takes the last step first, so the children are walked backwards and each one is
// reversed.
FiniteTimeAction* Sequence::reverse() const {
  Array* reversed = reverseEach(actions_.rbegin(), actions_.rend());
  return reversed ? create(reversed) : nullptr;
}

// ---- spawn ----

Spawn::~Spawn() {
  for (FiniteTimeAction* a : actions_) a->release();
}

Spawn* Spawn::create(FiniteTimeAction* first, ...) {
  va_list args;
  va_start(args, first);
  std::vector<FiniteTimeAction*> list = collect(first, args);
  va_end(args);
  return makeGroup<Spawn>(list);
}

Spawn* Spawn::create(Array* actions) { return makeGroup<Spawn>(collect(actions)); }

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) { return create(one, two, nullptr); }

// The spawn lasts as long as its longest child. finished_ holds one flag per child, in the order
// of actions_.
bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
  float longest = 0;
  for (FiniteTimeAction* a : actions) {
    a->retain();
    actions_.push_back(a);
    longest = std::max(longest, a->getDuration());
  }
  finished_.assign(actions_.size(), false);
  return ActionInterval::initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  finished_.assign(actions_.size(), false);
  // All children start together and read the same node state. Two MoveBy children do not add up:
  // each writes its own absolute position, so while both run the later one in the list wins.
  for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
  for (size_t i = 0; i < actions_.size(); ++i) {
    // Children that completed were already stopped by update(). Setting the flags keeps a second
    // stop() from reaching a child twice.
    if (!finished_[i]) actions_[i]->stop();
    finished_[i] = true;
  }
  ActionInterval::stop();
}

void Spawn::update(float t) {
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (finished_[i]) continue;
    float d = actions_[i]->getDuration();
    // Converts the spawn's t to the child's own length. In a spawn of 4 seconds, a child of 1
    // second gets 0.5 at t = 0.125 and 1 at t = 0.25. An instant child gets 1 at the first update.
    float local = d > 0 ? std::min(1.0f, t * duration_ / d) : 1.0f;
    actions_[i]->update(local);
    if (local >= 1.0f) {
      // A short child is let go as soon as it completes, so it no longer writes to the node while
      // longer ones go on.
      actions_[i]->stop();
      finished_[i] = true;
    }
  }
}

// The order is kept, as the children run side by side. The reversed ones also start together, so a
// short one runs at the beginning of the reversed spawn.
FiniteTimeAction* Spawn::reverse() const {
  Array* reversed = reverseEach(actions_.begin(), actions_.end());
  return reversed ? create(reversed) : nullptr;
}

// ---- repeat ----

Repeat::~Repeat() {
  if (inner_) inner_->release();
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  return createAutoreleasedWith<Repeat>([&](Repeat& r) { return r.initWithAction(action, times); });
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
  if (!action) return false;
  action->retain();
  inner_ = action;
  times_ = times;
  // An instant child or zero times gives 0 here, which initWithDuration turns into FLT_EPSILON.
  return ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  done_ = 0;
  // With zero times the child is not started, and update() and stop() leave it alone too, since
  // done_ < times_ is then false.
  if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
  // After the last round the child has already been stopped by update().
  if (done_ < times_) inner_->stop();
  ActionInterval::stop();
}

void Repeat::update(float t) {
  Node* target = target_;
  bool instant = inner_->getDuration() <= 0;
  // Counts rounds: with times_ 3 and t = 0.5 it is 1.5, so one round is closed and the child is
  // then updated with 0.5.
  float progress = t * static_cast<float>(times_);
  // A long frame can close several rounds, each with its own final update, stop and restart. An
  // instant child runs all its rounds in the first update.
  while (done_ < times_ && (instant || t >= 1.0f || progress >= static_cast<float>(done_ + 1))) {
    inner_->update(1.0f);
    inner_->stop();
    ++done_;
    // Each restart reads the node again, so a MoveBy goes on from where the last round ended.
    if (done_ < times_) inner_->startWithTarget(target);
  }
  if (done_ < times_) inner_->update(progress - static_cast<float>(done_));
}

FiniteTimeAction* Repeat::reverse() const {
  FiniteTimeAction* r = inner_->reverse();
  return r ? create(r, times_) : nullptr;
}

// ---- repeat forever ----

RepeatForever::~RepeatForever() {
  if (inner_) inner_->release();
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
  return createAutoreleasedWith<RepeatForever>([&](RepeatForever& r) { return r.initWithAction(action); });
}

bool RepeatForever::initWithAction(ActionInterval* action) {
  if (!action) return false;
  action->retain();
  inner_ = action;
  // The duration is that of a single round, not of the whole endless run.
  return ActionInterval::initWithDuration(action->getDuration());
}

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  inner_->stop();
  ActionInterval::stop();
}

// Steps the child on its own clock and starts it again whenever it is done.
void RepeatForever::step(float dt) {
  inner_->step(dt);
  if (!inner_->isDone()) return;
  // Time past the end is carried into the next round so that the loop does not drift. A child of
  // duration 1 at elapsed 1.05 hands on 0.05.
  float overshoot = inner_->getElapsed() - inner_->getDuration();
  inner_->startWithTarget(target_);
  // The first step after a start ignores its dt. This empty step uses that up, so the overshoot in
  // the next one counts.
  inner_->step(0.0f);
  inner_->step(overshoot);
}

FiniteTimeAction* RepeatForever::reverse() const {
  // Only an interval has the elapsed time that step() relies on, so a reverse of another kind is
  // refused.
  auto* r = dynamic_cast<ActionInterval*>(inner_->reverse());
  return r ? create(r) : nullptr;
}

// ---- delay ----

DelayTime* DelayTime::create(float duration) { return make<DelayTime>(duration); }

// ---- move ----

MoveBy* MoveBy::create(float duration, const Point& delta) { return make<MoveBy>(duration, delta); }

bool MoveBy::initWithDuration(float duration, const Point& delta) {
  delta_ = delta;
  return ActionInterval::initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void MoveBy::update(float t) {
  // Worked out from start_ each time, not added up frame by frame, so rounding errors do not build
  // up. Position changes made elsewhere during the run are overwritten.
  if (target_) target_->setPosition(start_ + delta_ * t);
}

FiniteTimeAction* MoveBy::reverse() const { return create(duration_, -delta_); }

MoveTo* MoveTo::create(float duration, const Point& position) { return make<MoveTo>(duration, position); }

bool MoveTo::initWithDuration(float duration, const Point& position) {
  end_ = position;
  return ActionInterval::initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // The end point is fixed but the offset depends on where the node stands, so it is found anew at
  // each start. Going from 30 to 100 gives 70, and MoveBy::update sets 65 at t = 0.5.
  delta_ = end_ - start_;
}

// ---- scale ----

ScaleTo* ScaleTo::create(float duration, float scale) { return make<ScaleTo>(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) { return make<ScaleTo>(duration, scaleX, scaleY); }

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
  endX_ = scaleX;
  endY_ = scaleY;
  return ActionInterval::initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
  // Found at each start, so the node ends at the given scale whatever its scale was before.
  deltaX_ = endX_ - startX_;
  deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
  if (!target_) return;
  target_->setScaleX(startX_ + deltaX_ * t);
  target_->setScaleY(startY_ + deltaY_ * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) { return make<ScaleBy>(duration, scale, scale); }
ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) { return make<ScaleBy>(duration, scaleX, scaleY); }

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // Here endX_ and endY_ are factors, not final scales, so the deltas set by ScaleTo are replaced.
  // A start of 2 and a factor of 1.5 give 2 * 1.5 - 2 = 1, which ends at 3.
  deltaX_ = startX_ * endX_ - startX_;
  deltaY_ = startY_ * endY_ - startY_;
}

// A multiplication is undone by the inverse factor: 2 is reversed by 0.5.
FiniteTimeAction* ScaleBy::reverse() const { return create(duration_, 1.0f / endX_, 1.0f / endY_); }

// ---- rotate ----

RotateTo* RotateTo::create(float duration, float angle) { return make<RotateTo>(duration, angle); }

bool RotateTo::initWithDuration(float duration, float angle) {
  dst_ = angle;
  return ActionInterval::initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
  // Brings the start within one turn and keeps its sign: 370 becomes 10, and -370 becomes -10.
  start_ = start_ > 0 ? std::fmod(start_, 360.0f) : std::fmod(start_, -360.0f);
  diff_ = dst_ - start_;
  // Picks the shorter way round. From 350 to 10 the plain difference is -340, which becomes 20.
  // One correction is enough for end angles from -180 to 180.
  if (diff_ > 180) diff_ -= 360;
  if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t) {
  if (target_) target_->setRotation(start_ + diff_ * t);
}

RotateBy* RotateBy::create(float duration, float angle) { return make<RotateBy>(duration, angle); }

bool RotateBy::initWithDuration(float duration, float angle) {
  angle_ = angle;
  return ActionInterval::initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Unlike in RotateTo, neither the start nor the angle is reduced, so an angle of 720 turns the
  // node twice.
  start_ = target->getRotation();
}

void RotateBy::update(float t) {
  if (target_) target_->setRotation(start_ + angle_ * t);
}

// ---- fades ----

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return make<FadeTo>(duration, opacity); }

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
  to_ = opacity;
  return ActionInterval::initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // The fade begins at the opacity the node has now. Going from 200 to 100, t = 0.25 gives 175.
  from_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (target_) target_->setOpacity(clampByte(from_ + (static_cast<float>(to_) - from_) * t));
}

FadeIn* FadeIn::create(float duration) { return make<FadeIn>(duration, static_cast<uint8_t>(255)); }
FiniteTimeAction* FadeIn::reverse() const { return FadeOut::create(duration_); }
FadeOut* FadeOut::create(float duration) { return make<FadeOut>(duration, static_cast<uint8_t>(0)); }
FiniteTimeAction* FadeOut::reverse() const { return FadeIn::create(duration_); }

// ---- tints ----

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) { return make<TintTo>(duration, r, g, b); }

bool TintTo::initWithDuration(float duration, uint8_t r, uint8_t g, uint8_t b) {
  to_ = Color3B(r, g, b);
  return ActionInterval::initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getColor();
}

void TintTo::update(float t) {
  if (!target_) return;
  // Each channel is blended on its own, from the color read at the start.
  target_->setColor(Color3B(clampByte(from_.r + (static_cast<float>(to_.r) - from_.r) * t),
                            clampByte(from_.g + (static_cast<float>(to_.g) - from_.g) * t),
                            clampByte(from_.b + (static_cast<float>(to_.b) - from_.b) * t)));
}

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) { return make<TintBy>(duration, dr, dg, db); }

// The changes are signed, so a channel can go down as well as up.
bool TintBy::initWithDuration(float duration, int16_t dr, int16_t dg, int16_t db) {
  dr_ = dr;
  dg_ = dg;
  db_ = db;
  return ActionInterval::initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getColor();
}

void TintBy::update(float t) {
  if (!target_) return;
  // Each channel is limited separately: red 200 with dr_ 100 reaches 255 at t = 0.55 and stays
  // there while the others go on.
  target_->setColor(Color3B(clampByte(from_.r + dr_ * t), clampByte(from_.g + dg_ * t), clampByte(from_.b + db_ * t)));
}

// ---- bezier ----

namespace {
// One axis of a cubic Bezier curve. The four weights add up to 1; at t = 0.5 they are 1/8, 3/8,
// 3/8 and 1/8.
float bezierAt(float a, float b, float c, float d, float t) {
  float u = 1 - t;
  return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) { return make<BezierBy>(duration, config); }

bool BezierBy::initWithDuration(float duration, const BezierConfig& config) {
  config_ = config;
  return ActionInterval::initWithDuration(duration);
}

void BezierBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void BezierBy::update(float t) {
  if (!target_) return;
  // The curve is relative to the node's start, hence 0 as its first point; start_ is added at the
  // end.
  float x = bezierAt(0, config_.controlPoint_1.x, config_.controlPoint_2.x, config_.endPosition.x, t);
  float y = bezierAt(0, config_.controlPoint_1.y, config_.controlPoint_2.y, config_.endPosition.y, t);
  target_->setPosition(start_ + Point(x, y));
}

FiniteTimeAction* BezierBy::reverse() const {
  BezierConfig r;
  // The way back starts at the old end, so the control points swap places and are measured from
  // there. On one axis, controls 2 and 6 with end 10 become -4 and -8 with end -10.
  r.endPosition = -config_.endPosition;
  r.controlPoint_1 = config_.controlPoint_2 - config_.endPosition;
  r.controlPoint_2 = config_.controlPoint_1 - config_.endPosition;
  return create(duration_, r);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
  BezierTo* b = make<BezierTo>(duration, config);
  // Keeps the caller's points, because startWithTarget() overwrites config_ with offsets. A later
  // run from another place then still ends at the same point.
  if (b) b->absolute_ = config;
  return b;
}

void BezierTo::startWithTarget(Node* target) {
  BezierBy::startWithTarget(target);
  config_.endPosition = absolute_.endPosition - start_;
  config_.controlPoint_1 = absolute_.controlPoint_1 - start_;
  config_.controlPoint_2 = absolute_.controlPoint_2 - start_;
}

// ---- jumps ----

JumpBy* JumpBy::create(float duration, const Point& delta, float height, unsigned jumps) {
  return make<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::initWithDuration(float duration, const Point& delta, float height, unsigned jumps) {
  delta_ = delta;
  height_ = height;
  jumps_ = jumps;
  return ActionInterval::initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void JumpBy::update(float t) {
  if (!target_) return;
  // The position within the current hop, from 0 to 1. With 2 jumps, t = 0.25 gives 0.5, the top of
  // the first hop.
  float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
  // The parabola 4 * frac * (1 - frac) is 0 at both ends of a hop and 1 in its middle. At t = 1
  // frac is 0, so the node lands exactly on start_ plus delta_.
  float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
  target_->setPosition(start_ + Point(delta_.x * t, y));
}

// The offset is negated but the height is kept, so the way back hops to the same side.
FiniteTimeAction* JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }

JumpTo* JumpTo::create(float duration, const Point& position, float height, unsigned jumps) {
  JumpTo* j = make<JumpTo>(duration, position, height, jumps);
  if (j) j->end_ = position;
  return j;
}

void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  // Replaces the end position that init stored in delta_ with the offset from the node's current
  // place.
  delta_ = end_ - start_;
}

// ---- blink ----

Blink* Blink::create(float duration, unsigned times) { return make<Blink>(duration, times); }

bool Blink::initWithDuration(float duration, unsigned times) {
  // At least one blink, because update() divides by times_.
  times_ = times > 0 ? times : 1;
  return ActionInterval::initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  originalVisible_ = target->isVisible();
}

void Blink::stop() {
  // Done before the base stop() clears target_. Without it, a blink cut short while hidden would
  // leave the node hidden.
  if (target_) target_->setVisible(originalVisible_);
  ActionInterval::stop();
}

void Blink::update(float t) {
  if (!target_ || isDone()) return;
  float slice = 1.0f / static_cast<float>(times_);
  // Each slice hides the node in its first half and shows it in the second. With times_ 2 a slice
  // is 0.5 long, so t = 0.1 hides and t = 0.4 shows.
  float m = std::fmod(t, slice);
  target_->setVisible(m > slice / 2);
}

// ---- sprite-frame animation ----

Animate::~Animate() {
  if (animation_) animation_->release();
  if (originalFrame_) originalFrame_->release();
}

Animate* Animate::create(Animation* animation) {
  return createAutoreleasedWith<Animate>([animation](Animate& a) { return a.initWithAnimation(animation); });
}

bool Animate::initWithAnimation(Animation* animation) {
  if (!animation) return false;
  animation->retain();
  animation_ = animation;
  float total = animation->getTotalDelayUnits();
  float accumulated = 0;
  for (AnimationFrame* f : animation->frames()) {
    // Stores the share of a loop at which each frame begins. Delay units 1, 1 and 2 give 0, 0.25
    // and 0.5. With no delay at all every entry is 0, which avoids dividing by zero.
    splits_.push_back(total > 0 ? accumulated / total : 0);
    accumulated += f->getDelayUnits();
  }
  return ActionInterval::initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Drops the frame held from an earlier run of the same object.
  if (originalFrame_) originalFrame_->release();
  originalFrame_ = nullptr;
  if (auto* sprite = dynamic_cast<Sprite*>(target)) {
    originalFrame_ = sprite->displayFrame();
    // Held so that stop() can put it back after the animation has shown other frames.
    if (originalFrame_) originalFrame_->retain();
  }
  nextFrame_ = 0;
  executedLoops_ = 0;
}

void Animate::stop() {
  auto* sprite = dynamic_cast<Sprite*>(target_);
  if (sprite && animation_->getRestoreOriginalFrame() && originalFrame_) sprite->setDisplayFrame(originalFrame_);
  ActionInterval::stop();
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(target_);
  if (!sprite) return;
  // At t = 1 the scaling is skipped, as it would wrap round to 0 and begin another loop. The
  // frames still left are shown instead, ending on the last.
  if (t < 1.0f) {
    t *= static_cast<float>(animation_->getLoops());
    unsigned loop = static_cast<unsigned>(t);
    // A new loop begins again at frame 0. With 2 loops, t = 0.6 becomes 1.2, which is loop 1 at
    // position 0.2.
    if (loop > executedLoops_) {
      nextFrame_ = 0;
      ++executedLoops_;
    }
    t = std::fmod(t, 1.0f);
  }
  const auto& frames = animation_->frames();
  // Goes on from the last frame set, so a frame is not set again on every update. A slow update
  // may pass several frames, and the last of them stays on show.
  for (int i = nextFrame_; i < static_cast<int>(frames.size()); ++i) {
    if (splits_[i] > t) break;
    sprite->setDisplayFrame(frames[i]->getSpriteFrame());
    nextFrame_ = i + 1;
  }
}

FiniteTimeAction* Animate::reverse() const {
  Animation* reversed = Animation::create();
  const auto& frames = animation_->frames();
  for (auto it = frames.rbegin(); it != frames.rend(); ++it) reversed->addFrame(*it);
  // The new animation has its own settings, so the pace, loops and restore flag are carried over
  // one by one.
  reversed->setDelayPerUnit(animation_->getDelayPerUnit());
  reversed->setLoops(animation_->getLoops());
  reversed->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
  return create(reversed);
}

// ---- progress ----

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
  return make<ProgressFromTo>(duration, fromPercentage, toPercentage);
}

bool ProgressFromTo::initWithDuration(float duration, float from, float to) {
  from_ = from;
  to_ = to;
  return ActionInterval::initWithDuration(duration);
}

void ProgressFromTo::update(float t) {
  // A target that is not a ProgressTimer is ignored.
  if (auto* p = dynamic_cast<ProgressTimer*>(target_)) p->setPercentage(from_ + (to_ - from_) * t);
}

// The 0 is only a stopgap; startWithTarget() puts the timer's current percentage in its place.
ProgressTo* ProgressTo::create(float duration, float percentage) { return make<ProgressTo>(duration, 0.0f, percentage); }

void ProgressTo::startWithTarget(Node* target) {
  ProgressFromTo::startWithTarget(target);
  if (auto* p = dynamic_cast<ProgressTimer*>(target)) from_ = p->getPercentage();
}

}  // namespace engine
