// Touch dispatch. Targeted handlers are asked in ascending priority; at equal priority the one
// registered later is asked first. A handler that claims a touch on began gets its moves, end
// and cancel; a swallowing one hides it from every handler after it. Standard handlers then get,
// in the same priority order, the touches no swallowing handler took. Handlers added or removed
// during a dispatch take effect when it ends (a removed one is asked nothing more meanwhile).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class Event;
class Touch;
class TouchDelegate;
class TouchSet;

class TouchDispatcher {
 public:
  enum Phase { kBegan, kMoved, kEnded, kCancelled };

  TouchDispatcher() = default;
  ~TouchDispatcher();

  void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
  void addStandardDelegate(TouchDelegate* delegate, int priority);
  void removeDelegate(TouchDelegate* delegate);
  void removeAllDelegates();
  void setPriority(int priority, TouchDelegate* delegate);
  int getPriority(TouchDelegate* delegate) const;
  bool isRegistered(TouchDelegate* delegate) const;
  void setDispatchEvents(bool on) { dispatchEvents_ = on; }
  bool isDispatchEvents() const { return dispatchEvents_; }

  void touches(TouchSet* touches, Event* event, Phase phase);

 private:
  struct Handler {
    TouchDelegate* delegate = nullptr;
    int priority = 0;
    uint64_t order = 0;
    bool targeted = false;
    bool swallows = false;
    bool removed = false;
    std::vector<Touch*> claimed;  // not retained: the touch set of the dispatch holds them
  };
  struct Op {
    bool add;
    std::shared_ptr<Handler> handler;  // add
    TouchDelegate* delegate;            // remove
  };

  void insert(std::vector<std::shared_ptr<Handler>>& list, const std::shared_ptr<Handler>& h);
  void sortList(std::vector<std::shared_ptr<Handler>>& list);
  void queueAdd(const std::shared_ptr<Handler>& h);
  void forceAdd(const std::shared_ptr<Handler>& h);
  void forceRemove(TouchDelegate* delegate);
  void applyPending();
  std::shared_ptr<Handler> find(TouchDelegate* delegate) const;
  // Whether the delegate has a handler in either list, marked removed or not.
  bool listed(TouchDelegate* delegate) const;

  std::vector<std::shared_ptr<Handler>> targeted_;
  std::vector<std::shared_ptr<Handler>> standard_;
  std::vector<Op> pending_;
  bool dispatching_ = false;
  bool dispatchEvents_ = true;
  uint64_t nextOrder_ = 1;
};

}  // namespace engine
