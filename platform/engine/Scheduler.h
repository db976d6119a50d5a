// Timers and per-frame updates. A timer is a (target, selector) pair: scheduling one that is
// already scheduled only changes its interval, and unscheduling finds it by identity.
//
// Order in a frame: per-frame updates first, by ascending priority (registration order among
// equals); then timers by due time, ties in the order the timers were first scheduled.
//
// Catch-up: a timer runs once for every interval that has elapsed, so a timer shorter than the
// frame runs several times in one frame (0.01 s runs 100 times a second at any frame rate), each
// run being passed its own interval. Interval 0 means once every frame, passed the frame time.
// Anything scheduled during a frame (including interval 0 and delay 0) first runs in the next.
//
// Due times live in a min-heap, so a frame costs in proportion to the timers that are due, not
// to the timers that wait. A paused target's timers keep their remaining time until resumed.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {

class Scheduler {
 public:
  static constexpr unsigned kRepeatForever = UINT_MAX - 1;
  // Priority of the engine's own per-frame updates: before any game update.
  static constexpr int kPrioritySystem = INT_MIN;

  Scheduler();
  ~Scheduler();
  // The director's scheduler when one exists; never creates one.
  static Scheduler* existingInstance();

  // repeat n runs n + 1 times; delay comes before the first run.
  void scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay, bool paused);
  void scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, bool paused);
  // target->update(dt) every frame.
  void scheduleUpdateForTarget(Ref* target, int priority, bool paused);

  void unscheduleSelector(SEL_SCHEDULE selector, Ref* target);
  void unscheduleUpdateForTarget(Ref* target);
  void unscheduleAllForTarget(Ref* target);
  void unscheduleAll();

  void pauseTarget(Ref* target);
  void resumeTarget(Ref* target);
  bool isTargetPaused(Ref* target) const;
  bool isScheduled(SEL_SCHEDULE selector, Ref* target) const;
  bool isUpdateScheduled(Ref* target) const;
  size_t timerCount() const { return liveTimers_; }

  void setTimeScale(float scale) { timeScale_ = scale; }
  float getTimeScale() const { return timeScale_; }
  // The scheduler's own clock: the sum of the frame times it was given.
  double now() const { return now_; }

  void update(float dt);

 private:
  struct Timer;
  struct UpdateEntry;
  struct TargetEntry;
  struct HeapItem {
    double due;
    uint64_t order;
    uint64_t gen;
    std::shared_ptr<Timer> timer;
  };

  TargetEntry* entryFor(Ref* target, bool paused);
  TargetEntry* findEntry(Ref* target) const;
  TargetEntry* findLiveEntry(Ref* target) const;
  void push(const std::shared_ptr<Timer>& timer);
  void removeTimer(TargetEntry* entry, Timer* timer);
  void dropEntryIfEmpty(Ref* target);
  void fire(const std::shared_ptr<Timer>& timer);
  void runUpdates(float dt);
  void compactHeap();

  std::unordered_map<Ref*, std::unique_ptr<TargetEntry>> targets_;
  std::vector<HeapItem> heap_;
  std::vector<UpdateEntry*> updates_;         // sorted by (priority, order)
  std::vector<UpdateEntry*> pendingUpdates_;  // added while updates run
  bool runningUpdates_ = false;
  double now_ = 0;
  uint64_t frame_ = 0;
  uint64_t nextOrder_ = 1;
  size_t liveTimers_ = 0;
  float timeScale_ = 1.0f;
};

}  // namespace engine
