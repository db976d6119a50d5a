// Timelines of a layout document played as actions on its nodes.
#include "platform/engine/LayoutAnimationManager.h"

#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/ActionManager.h"
#include "platform/engine/AnimationManagerDelegate.h"
#include "platform/engine/Array.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

namespace engine {

namespace {

Ref* asRef(AnimationManagerDelegate* d) { return d ? dynamic_cast<Ref*>(d) : nullptr; }

// A keyframe's opacity as the byte a node holds: held within 0..255 (nothing for NaN).
uint8_t opacityByte(float value) {
  if (!(value > 0)) return 0;
  if (value >= 255) return 255;
  return static_cast<uint8_t>(value);
}

// The change from the node's state (or the previous keyframe) to keyframe k over duration.
FiniteTimeAction* stepTo(LayoutAnimationManager::Property p, const LayoutAnimationManager::Keyframe& k,
                         const LayoutAnimationManager::Keyframe* previous, float duration) {
  using P = LayoutAnimationManager::Property;
  switch (p) {
    case P::kPosition:
      return MoveTo::create(duration, Point(k.a, k.b));
    case P::kScale:
      return ScaleTo::create(duration, k.a, k.b);
    case P::kRotation:
      // Between keyframes the angle runs through every degree between them, not the short way.
      if (previous) return RotateBy::create(duration, k.a - previous->a);
      return RotateTo::create(duration, k.a);
    case P::kOpacity:
      return FadeTo::create(duration, opacityByte(k.a));
    case P::kVisible: {
      FiniteTimeAction* change = k.a != 0 ? static_cast<FiniteTimeAction*>(Show::create()) : Hide::create();
      if (duration <= 0) return change;
      return Sequence::create(DelayTime::create(duration), change, nullptr);
    }
  }
  return DelayTime::create(duration);
}

}  // namespace

LayoutAnimationManager* LayoutAnimationManager::create() {
  auto* m = new LayoutAnimationManager();
  m->autorelease();
  return m;
}

LayoutAnimationManager::~LayoutAnimationManager() {
  // A timeline still playing stops here, so no action outlives the manager it calls back; its
  // nodes may be gone already (a freed root), so the actions leave the action manager directly.
  ActionManager* running = ActionManager::existingInstance();
  for (Action* a : actions_) {
    if (running) running->removeAction(a);
    a->release();
  }
  for (Track& t : tracks_) {
    if (t.retained) t.node->release();
  }
  if (Ref* d = asRef(delegate_)) d->release();
}

void LayoutAnimationManager::addSequence(const std::string& name, float duration) {
  for (Timeline& s : sequences_) {
    if (s.name == name) {
      s.duration = duration;
      return;
    }
  }
  sequences_.push_back({name, duration < 0 ? 0 : duration});
}

void LayoutAnimationManager::addTrack(Node* node, const std::string& sequence, Property property,
                                      std::vector<Keyframe> keyframes) {
  if (!node || keyframes.empty()) return;
  Track t;
  t.node = node;
  t.retained = node != root_;
  if (t.retained) node->retain();
  t.sequence = sequence;
  t.property = property;
  t.keyframes = std::move(keyframes);
  tracks_.push_back(std::move(t));
}

bool LayoutAnimationManager::hasSequence(const std::string& name) const { return getSequenceDuration(name) >= 0; }

float LayoutAnimationManager::getSequenceDuration(const std::string& name) const {
  for (const Timeline& s : sequences_) {
    if (s.name == name) return s.duration;
  }
  return -1;
}

std::vector<std::string> LayoutAnimationManager::getSequenceNames() const {
  std::vector<std::string> names;
  for (const Timeline& s : sequences_) names.push_back(s.name);
  return names;
}

const char* LayoutAnimationManager::getRunningSequenceName() const {
  return running_ < 0 ? nullptr : sequences_[static_cast<size_t>(running_)].name.c_str();
}

void LayoutAnimationManager::setDelegate(AnimationManagerDelegate* delegate) {
  if (Ref* d = asRef(delegate)) d->retain();
  if (Ref* d = asRef(delegate_)) d->release();
  delegate_ = delegate;
}

void LayoutAnimationManager::runAnimationsForSequenceNamed(const char* name) {
  runAnimationsForSequenceNamedTweenDuration(name, 0);
}

void LayoutAnimationManager::runAnimationsForSequenceNamedTweenDuration(const char* name, float tweenDuration) {
  int index = -1;
  for (size_t i = 0; name && i < sequences_.size(); ++i) {
    if (sequences_[i].name == name) index = static_cast<int>(i);
  }
  if (index < 0) {
    log("LayoutAnimationManager: no timeline named %s", name ? name : "(null)");
    return;
  }
  if (!root_) return;
  stopRunning();
  running_ = index;
  float tween = tweenDuration > 0 ? tweenDuration : 0;
  const Timeline& s = sequences_[static_cast<size_t>(index)];
  for (const Track& t : tracks_) {
    if (t.sequence == s.name) runOn(t.node, trackAction(t, tween));
  }
  // The completion call does not retain the manager: the root holds it (its user object), and
  // a call target retained from the manager's own actions would keep a freed root's manager,
  // tracks and actions alive for good. The destructor stops the call with the other actions.
  runOn(root_, Sequence::create(DelayTime::create(tween + s.duration),
                                CallFunc::create([this] { sequenceCompleted(); }), nullptr));
}

Action* LayoutAnimationManager::trackAction(const Track& t, float tween) const {
  Array* steps = Array::create();
  const Keyframe& first = t.keyframes.front();
  if (tween > 0) {
    steps->addObject(stepTo(t.property, first, nullptr, tween));
  } else if (first.time <= 0) {
    steps->addObject(stepTo(t.property, first, nullptr, 0));
  }
  if (first.time > 0) {
    steps->addObject(DelayTime::create(first.time));
    if (tween <= 0) steps->addObject(stepTo(t.property, first, nullptr, 0));
  }
  for (size_t i = 1; i < t.keyframes.size(); ++i) {
    const Keyframe& k = t.keyframes[i];
    const Keyframe& before = t.keyframes[i - 1];
    steps->addObject(stepTo(t.property, k, &before, k.time - before.time));
  }
  return Sequence::create(steps);
}

void LayoutAnimationManager::runOn(Node* node, Action* action) {
  action->retain();
  actions_.push_back(action);
  node->runAction(action);
}

void LayoutAnimationManager::stopRunning() {
  std::vector<Action*> actions;
  actions.swap(actions_);
  for (Action* a : actions) {
    if (Node* target = a->getTarget()) target->stopAction(a);
    a->release();
  }
  running_ = -1;
}

void LayoutAnimationManager::sequenceCompleted() {
  if (running_ < 0) return;
  std::string name = sequences_[static_cast<size_t>(running_)].name;
  RefPtr<LayoutAnimationManager> keep = RefPtr<LayoutAnimationManager>::retain(this);
  // The completion call is running now: forget the timeline's actions without stopping them.
  for (Action* a : actions_) a->release();
  actions_.clear();
  running_ = -1;
  // The delegate may start another timeline.
  if (AnimationManagerDelegate* d = delegate_) {
    RefPtr<Ref> hold = RefPtr<Ref>::retain(asRef(d));
    d->completedAnimationSequenceNamed(name.c_str());
  }
}

}  // namespace engine
