// The notification centre. Observers are not retained; a destroyed object's observers go away.
#include "platform/engine/NotificationCenter.h"

#include <algorithm>

namespace engine {

namespace {
// Keeps a list of observers and calls those matching a posted name in the order they were added.
// Removal only marks an entry; compact erases marked entries once no post is running, so callbacks
// may add, remove or post again without shifting the entries being walked.
NotificationCenter* g_center = nullptr;
}

NotificationCenter* NotificationCenter::getInstance() {
  if (!g_center) g_center = new NotificationCenter();
  return g_center;
}

NotificationCenter* NotificationCenter::existingInstance() { return g_center; }

void NotificationCenter::destroyInstance() {
  delete g_center;
  g_center = nullptr;
}

bool NotificationCenter::isObserved(Ref* target, const std::string& name) const {
  // Marked entries do not count, so a target removed during a post can be added again at once.
  return std::any_of(observers_.begin(), observers_.end(),
                     [&](const Observer& o) { return !o.removed && o.target == target && o.name == name; });
}

size_t NotificationCenter::observerCount() const {
  return static_cast<size_t>(std::count_if(observers_.begin(), observers_.end(), [](const Observer& o) { return !o.removed; }));
}

void NotificationCenter::addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* sender) {
  if (!target || !selector || isObserved(target, name)) return;
  target->tracked_ = true;
  observers_.push_back({target, selector, name, sender, false});
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
  for (Observer& o : observers_) {
    if (o.target == target && o.name == name) o.removed = true;
  }
  compact();
}

int NotificationCenter::removeAllObservers(Ref* target) {
  int n = 0;
  for (Observer& o : observers_) {
    if (o.target == target && !o.removed) {
      o.removed = true;
      ++n;
    }
  }
  compact();
  return n;
}

void NotificationCenter::compact() {
  // In a nested post the inner call still finds a count of 1 here and leaves the erasing to the
  // outer one.
  if (posting_ > 0) return;
  observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [](const Observer& o) { return o.removed; }),
                   observers_.end());
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
  ++posting_;
  size_t n = observers_.size();  // observers added by a callback wait for the next post
  for (size_t i = 0; i < n; ++i) {
    // A copy, because a callback that adds an observer may reallocate the vector under a
    // reference.
    Observer o = observers_[i];
    if (o.removed || o.name != name) continue;
    // The filter needs both pointers: a post without an object also reaches observers bound to a
    // sender.
    if (o.sender && object && o.sender != object) continue;
    callSelector(o.target, o.selector, object);
  }
  --posting_;
  compact();
}

}  // namespace engine
