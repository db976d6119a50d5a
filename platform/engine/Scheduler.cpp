// The scheduler: a min-heap of timer due times plus an ordered list of per-frame updates.
#include "platform/engine/Scheduler.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace engine {

namespace {
// Drives per-frame updates and timers from one clock that update() advances. Each target has an
// entry in targets_ that holds its timers and points to its update, while the heap orders the
// timers by due time. Heap items are not searched for when a timer changes; they go stale and are
// dropped when popped or compacted. Callbacks may schedule, unschedule or pause in the middle of a
// frame, so update entries are added and deleted only after the update loop.
Scheduler* g_current = nullptr;
// Frame times are floats; due times within this much of now count as due.
constexpr double kDueSlack = 1e-7;

template <class Item>
bool heapLater(const Item& a, const Item& b) {
  // The standard heap functions keep the greatest item in front, so ordering by "later" puts the
  // earliest due time there.
  if (a.due != b.due) return a.due > b.due;
  return a.order > b.order;
}
}  // namespace

struct Scheduler::Timer {
  Ref* target = nullptr;
  SEL_SCHEDULE selector = nullptr;
  float interval = 0;
  float delay = 0;
  unsigned repeat = kRepeatForever;
  unsigned timesRun = 0;
  bool inDelay = false;
  // Cleared on removal; a heap item may still share the timer, so the object can outlive its
  // entry.
  bool alive = true;
  double base = 0;       // time of the last run, or of scheduling
  double due = 0;
  double remaining = 0;  // due - now while the target is paused
  uint64_t order = 0;
  // Raised by push() and pauseTarget(). A heap item counts only while its own copy matches, which
  // leaves a timer at most one valid item.
  uint64_t gen = 0;
  uint64_t eligibleFrame = 0;
};

struct Scheduler::UpdateEntry {
  Ref* target = nullptr;
  int priority = 0;
  uint64_t order = 0;
  uint64_t eligibleFrame = 0;
  bool alive = true;
};

struct Scheduler::TargetEntry {
  Ref* target = nullptr;
  bool paused = false;
  std::vector<std::shared_ptr<Timer>> timers;
  // Not owned here: updates_ or pendingUpdates_ holds the entry and it is deleted from there.
  UpdateEntry* update = nullptr;
};

Scheduler::Scheduler() { g_current = this; }

Scheduler::~Scheduler() {
  unscheduleAll();
  for (UpdateEntry* u : updates_) delete u;
  for (UpdateEntry* u : pendingUpdates_) delete u;
  // A scheduler made later may have taken the place already, and must keep it.
  if (g_current == this) g_current = nullptr;
}

Scheduler* Scheduler::existingInstance() { return g_current; }

// Uses the pointer only as a map key and never follows it, so a target already destroyed can be
// looked up.
Scheduler::TargetEntry* Scheduler::findEntry(Ref* target) const {
  auto it = targets_.find(target);
  return it == targets_.end() ? nullptr : it->second.get();
}

// Only for a target that is alive: most nodes never schedule anything, and one no scheduler
// has known needs no lookup. A pointer kept from elsewhere may be stale: it goes to findEntry.
Scheduler::TargetEntry* Scheduler::findLiveEntry(Ref* target) const {
  return target && target->tracked_ ? findEntry(target) : nullptr;
}

// The paused argument counts only for a new entry; a target already known keeps its present state.
Scheduler::TargetEntry* Scheduler::entryFor(Ref* target, bool paused) {
  TargetEntry* entry = findLiveEntry(target);
  if (entry) return entry;
  auto created = std::make_unique<TargetEntry>();
  created->target = target;
  created->paused = paused;
  entry = created.get();
  targets_[target] = std::move(created);
  // Must be set once an entry exists, or findLiveEntry() would miss it and the next call would
  // replace it with an empty one.
  target->tracked_ = true;
  return entry;
}

void Scheduler::push(const std::shared_ptr<Timer>& timer) {
  ++timer->gen;
  heap_.push_back({timer->due, timer->order, timer->gen, timer});
  std::push_heap(heap_.begin(), heap_.end(), heapLater<HeapItem>);
  // Bounds the stale items: with 10 live timers the heap is rebuilt once it holds more than 84.
  if (heap_.size() > 2 * liveTimers_ + 64) compactHeap();
}

void Scheduler::compactHeap() {
  std::vector<HeapItem> kept;
  kept.reserve(liveTimers_ + 16);
  for (HeapItem& item : heap_) {
    if (item.timer->alive && item.gen == item.timer->gen) kept.push_back(std::move(item));
  }
  heap_.swap(kept);
  std::make_heap(heap_.begin(), heap_.end(), heapLater<HeapItem>);
}

void Scheduler::scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, bool paused) {
  scheduleSelector(selector, target, interval, kRepeatForever, 0.0f, paused);
}

void Scheduler::scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat,
                                 float delay, bool paused) {
  if (!selector || !target) return;
  if (interval < 0) interval = 0;
  TargetEntry* entry = entryFor(target, paused);
  for (const auto& timer : entry->timers) {
    if (timer->selector != selector) continue;
    // Already scheduled: only the interval changes.
    float old = timer->interval;
    timer->interval = interval;
    // The due time still comes from the delay, so the new interval first counts after the first
    // run.
    if (timer->inDelay) return;
    if (entry->paused) {
      timer->remaining += static_cast<double>(interval) - old;
    } else {
      // Time already waited counts: last run at 10, interval changed to 2 at 11, next due at 12.
      timer->due = timer->base + interval;
      push(timer);
    }
    return;
  }
  auto timer = std::make_shared<Timer>();
  timer->target = target;
  timer->selector = selector;
  timer->interval = interval;
  timer->delay = delay > 0 ? delay : 0;
  timer->repeat = repeat;
  timer->inDelay = delay > 0;
  timer->base = now_;
  timer->due = now_ + (timer->inDelay ? timer->delay : interval);
  timer->order = nextOrder_++;
  timer->eligibleFrame = frame_ + 1;
  entry->timers.push_back(timer);
  ++liveTimers_;
  // A paused timer has no heap item; resumeTarget() pushes it.
  if (entry->paused) timer->remaining = timer->due - now_;
  else push(timer);
}

void Scheduler::scheduleUpdateForTarget(Ref* target, int priority, bool paused) {
  if (!target) return;
  TargetEntry* entry = entryFor(target, paused);
  if (entry->update) return;  // one update per target
  auto* u = new UpdateEntry();
  u->target = target;
  u->priority = priority;
  u->order = nextOrder_++;
  u->eligibleFrame = frame_ + 1;
  entry->update = u;
  // Inserting now would shift the list under the loop in runUpdates() and could run an entry
  // twice.
  if (runningUpdates_) {
    pendingUpdates_.push_back(u);
    return;
  }
  auto at = std::upper_bound(updates_.begin(), updates_.end(), u, [](const UpdateEntry* a, const UpdateEntry* b) {
    return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
  });
  updates_.insert(at, u);
}

void Scheduler::removeTimer(TargetEntry* entry, Timer* timer) {
  auto it = std::find_if(entry->timers.begin(), entry->timers.end(), [timer](const auto& t) { return t.get() == timer; });
  if (it == entry->timers.end()) return;
  (*it)->alive = false;
  entry->timers.erase(it);
  --liveTimers_;
}

void Scheduler::dropEntryIfEmpty(Ref* target) {
  TargetEntry* entry = findEntry(target);
  if (entry && entry->timers.empty() && !entry->update) targets_.erase(target);
}

void Scheduler::unscheduleSelector(SEL_SCHEDULE selector, Ref* target) {
  TargetEntry* entry = findEntry(target);
  if (!entry || !selector) return;
  for (const auto& timer : entry->timers) {
    if (timer->selector == selector) {
      removeTimer(entry, timer.get());
      // The removal erased from the vector being walked, so the loop must not go on.
      break;
    }
  }
  dropEntryIfEmpty(target);
}

void Scheduler::unscheduleUpdateForTarget(Ref* target) {
  TargetEntry* entry = findEntry(target);
  if (!entry || !entry->update) return;
  entry->update->alive = false;
  entry->update = nullptr;
  // While updates run, the entry is only marked dead, and runUpdates() deletes it after its loop.
  if (!runningUpdates_) {
    auto dead = std::remove_if(updates_.begin(), updates_.end(), [](UpdateEntry* u) {
      if (u->alive) return false;
      delete u;
      return true;
    });
    updates_.erase(dead, updates_.end());
  }
  dropEntryIfEmpty(target);
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
  TargetEntry* entry = findEntry(target);
  if (!entry) return;
  while (!entry->timers.empty()) removeTimer(entry, entry->timers.back().get());
  if (entry->update) {
    unscheduleUpdateForTarget(target);
    return;  // dropped the entry
  }
  targets_.erase(target);
}

void Scheduler::unscheduleAll() {
  // The keys are copied first because each call below erases from targets_.
  std::vector<Ref*> all;
  all.reserve(targets_.size());
  for (auto& kv : targets_) all.push_back(kv.first);
  for (Ref* target : all) unscheduleAllForTarget(target);
  heap_.clear();
}

void Scheduler::pauseTarget(Ref* target) {
  TargetEntry* entry = findLiveEntry(target);
  if (!entry || entry->paused) return;
  entry->paused = true;
  for (const auto& timer : entry->timers) {
    timer->remaining = timer->due - now_;
    ++timer->gen;  // its heap item goes stale
  }
}

void Scheduler::resumeTarget(Ref* target) {
  TargetEntry* entry = findLiveEntry(target);
  if (!entry || !entry->paused) return;
  entry->paused = false;
  for (const auto& timer : entry->timers) {
    double due = now_ + timer->remaining;
    // The base moves as far as the due time, keeping the pause out of the elapsed time. With base
    // 10 and due 12, paused at 11 and resumed at 20, due becomes 21 and base 19.
    timer->base += due - timer->due;
    timer->due = due;
    push(timer);
  }
}

bool Scheduler::isTargetPaused(Ref* target) const {
  TargetEntry* entry = findEntry(target);
  return entry && entry->paused;
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, Ref* target) const {
  TargetEntry* entry = findEntry(target);
  if (!entry) return false;
  return std::any_of(entry->timers.begin(), entry->timers.end(), [selector](const auto& t) { return t->selector == selector; });
}

bool Scheduler::isUpdateScheduled(Ref* target) const {
  TargetEntry* entry = findEntry(target);
  return entry && entry->update;
}

void Scheduler::runUpdates(float dt) {
  runningUpdates_ = true;
  for (size_t i = 0; i < updates_.size(); ++i) {
    UpdateEntry* u = updates_[i];
    if (!u->alive || u->eligibleFrame > frame_) continue;
    TargetEntry* entry = findEntry(u->target);
    // Looked up afresh for each entry, so a target paused by an earlier update in this frame is
    // skipped.
    if (!entry || entry->paused) continue;
    u->target->update(dt);
  }
  runningUpdates_ = false;
  auto dead = std::remove_if(updates_.begin(), updates_.end(), [](UpdateEntry* u) {
    if (u->alive) return false;
    delete u;
    return true;
  });
  updates_.erase(dead, updates_.end());
  for (UpdateEntry* u : pendingUpdates_) {
    // Scheduled and unscheduled within the same update loop, so it never enters the list.
    if (!u->alive) {
      delete u;
      continue;
    }
    auto at = std::upper_bound(updates_.begin(), updates_.end(), u, [](const UpdateEntry* a, const UpdateEntry* b) {
      return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
    });
    updates_.insert(at, u);
  }
  pendingUpdates_.clear();
}

void Scheduler::fire(const std::shared_ptr<Timer>& timer) {
  // Counting from the due time, not the clock, stops late frames adding up: due at 1.00 and run at
  // 1.03 with interval 0.5, the next run is due at 1.50.
  double runAt = timer->interval == 0 && !timer->inDelay ? now_ : timer->due;
  float elapsed = static_cast<float>(runAt - timer->base);
  timer->base = runAt;
  timer->inDelay = false;
  ++timer->timesRun;
  // With repeat 2, runs one and two go on and the third is the last.
  bool last = timer->repeat != kRepeatForever && timer->timesRun > timer->repeat;
  if (!last) {
    if (timer->interval == 0) {
      timer->due = now_;
      // The timer is due again at once, so without this the loop in update() would never finish.
      timer->eligibleFrame = frame_ + 1;
    } else {
      timer->due = runAt + timer->interval;
    }
    // Queued before the callback, so that unscheduling or pausing from inside it also stops the
    // next run.
    push(timer);
  }
  Ref* target = timer->target;
  SEL_SCHEDULE selector = timer->selector;
  callSelector(target, selector, elapsed);
  // The callback may have unscheduled the timer or dropped its target's entry, so both are checked
  // again.
  if (last && timer->alive) {
    TargetEntry* entry = findEntry(target);
    if (entry) {
      removeTimer(entry, timer.get());
      dropEntryIfEmpty(target);
    }
  }
}

void Scheduler::update(float dt) {
  ++frame_;
  dt *= timeScale_;
  now_ += dt;
  runUpdates(dt);
  std::vector<HeapItem> notYet;
  // Timers that fire() pushes back with a due time still reached come round again here, which
  // gives the several runs in one frame.
  while (!heap_.empty() && heap_.front().due <= now_ + kDueSlack) {
    std::pop_heap(heap_.begin(), heap_.end(), heapLater<HeapItem>);
    HeapItem item = std::move(heap_.back());
    heap_.pop_back();
    const std::shared_ptr<Timer>& timer = item.timer;
    if (!timer->alive || item.gen != timer->gen) continue;
    if (timer->eligibleFrame > frame_) {
      // Set aside until the loop ends; put back now, it would return to the front and block the
      // rest.
      notYet.push_back(std::move(item));
      continue;
    }
    fire(timer);
  }
  for (HeapItem& item : notYet) {
    // The item keeps its old gen, so a timer paused or rescheduled meanwhile is still recognised
    // as stale later.
    heap_.push_back(std::move(item));
    std::push_heap(heap_.begin(), heap_.end(), heapLater<HeapItem>);
  }
}

}  // namespace engine
