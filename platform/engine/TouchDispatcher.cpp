// Touch dispatch to targeted and standard handlers.
#include "platform/engine/TouchDispatcher.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchDelegate.h"

namespace engine {

// Registers touch handlers in two sorted lists and walks them for every touch phase. Each
// registration is a shared Handler record, so a running dispatch can work on copies of the lists
// and still see a removal through the record's flag. While a dispatch runs, additions and removals
// are queued, and they are applied in call order once it ends. The delegate's reference is taken
// when a record enters a list and released when it leaves.
void TouchDelegate::touchDelegateRetain() {
  if (Ref* r = dynamic_cast<Ref*>(this)) r->retain();
}

void TouchDelegate::touchDelegateRelease() {
  if (Ref* r = dynamic_cast<Ref*>(this)) r->release();
}

TouchDispatcher::~TouchDispatcher() {
  std::vector<Op> ops;
  ops.swap(pending_);
  for (Op& op : ops) {
    if (op.add) op.handler->delegate->touchDelegateRelease();
  }
  removeAllDelegates();
}

// A registration queued during a dispatch holds its delegate until it is applied: a removal
// queued before it may let go of the last other hold.
void TouchDispatcher::queueAdd(const std::shared_ptr<Handler>& h) {
  h->delegate->touchDelegateRetain();
  pending_.push_back({true, h, nullptr});
}

std::shared_ptr<TouchDispatcher::Handler> TouchDispatcher::find(TouchDelegate* delegate) const {
  for (const auto* list : {&targeted_, &standard_}) {
    for (const auto& h : *list) {
      // A record flagged as removed counts as absent, although it stays in its list until the
      // dispatch ends.
      if (h->delegate == delegate && !h->removed) return h;
    }
  }
  return nullptr;
}

bool TouchDispatcher::listed(TouchDelegate* delegate) const {
  for (const auto* list : {&targeted_, &standard_}) {
    for (const auto& h : *list) {
      if (h->delegate == delegate) return true;
    }
  }
  return false;
}

void TouchDispatcher::sortList(std::vector<std::shared_ptr<Handler>>& list) {
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    // Orders are unique, so the result is fully determined: priorities 0, 0, -5 registered in that
    // sequence are asked third, second, first.
    return a->priority != b->priority ? a->priority < b->priority : a->order > b->order;
  });
}

void TouchDispatcher::insert(std::vector<std::shared_ptr<Handler>>& list, const std::shared_ptr<Handler>& h) {
  list.push_back(h);
  sortList(list);
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
  if (!delegate) return;
  auto h = std::make_shared<Handler>();
  h->delegate = delegate;
  h->priority = priority;
  h->targeted = true;
  h->swallows = swallowsTouches;
  if (dispatching_) queueAdd(h);
  else forceAdd(h);
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
  if (!delegate) return;
  auto h = std::make_shared<Handler>();
  h->delegate = delegate;
  h->priority = priority;
  if (dispatching_) queueAdd(h);
  else forceAdd(h);
}

void TouchDispatcher::forceAdd(const std::shared_ptr<Handler>& h) {
  // One still listed but marked removed counts: its removal is queued after this add.
  if (listed(h->delegate)) {
    log("TouchDispatcher: the handler is already registered");
    return;
  }
  h->order = nextOrder_++;
  h->delegate->touchDelegateRetain();
  insert(h->targeted ? targeted_ : standard_, h);
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
  if (!delegate) return;
  if (!dispatching_) {
    forceRemove(delegate);
    return;
  }
  // The flag silences the handler at once, but its reference lasts until the queue is applied, so
  // a handler that removes itself is not destroyed by this call inside its own callback.
  if (auto h = find(delegate)) h->removed = true;
  // A registration queued in this dispatch is dropped too.
  pending_.push_back({false, nullptr, delegate});
}

void TouchDispatcher::forceRemove(TouchDelegate* delegate) {
  for (auto* list : {&targeted_, &standard_}) {
    for (auto it = list->begin(); it != list->end(); ++it) {
      if ((*it)->delegate != delegate) continue;
      // Erase before the release, which may destroy the delegate and call back into this class.
      // The erase also invalidates the iterator, hence the immediate return.
      list->erase(it);
      delegate->touchDelegateRelease();
      return;
    }
  }
}

void TouchDispatcher::removeAllDelegates() {
  if (dispatching_) {
    for (auto* list : {&targeted_, &standard_}) {
      for (const auto& h : *list) {
        h->removed = true;
        pending_.push_back({false, nullptr, h->delegate});
      }
    }
    return;
  }
  // The lists are emptied before any release, so a delegate that unregisters itself while being
  // destroyed finds nothing left to remove.
  std::vector<std::shared_ptr<Handler>> all = targeted_;
  all.insert(all.end(), standard_.begin(), standard_.end());
  targeted_.clear();
  standard_.clear();
  for (const auto& h : all) h->delegate->touchDelegateRelease();
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
  auto h = find(delegate);
  if (!h) return;
  h->priority = priority;
  // A dispatch in progress walks its own copy, so the new position counts from the next one.
  sortList(h->targeted ? targeted_ : standard_);
}

int TouchDispatcher::getPriority(TouchDelegate* delegate) const {
  auto h = find(delegate);
  // 0 is also a valid priority; isRegistered() tells the two cases apart.
  return h ? h->priority : 0;
}

bool TouchDispatcher::isRegistered(TouchDelegate* delegate) const { return find(delegate) != nullptr; }

void TouchDispatcher::applyPending() {
  std::vector<Op> ops;
  ops.swap(pending_);
  for (Op& op : ops) {
    if (op.add) {
      forceAdd(op.handler);
      op.handler->delegate->touchDelegateRelease();
    } else {
      forceRemove(op.delegate);
    }
  }
}

void TouchDispatcher::touches(TouchSet* set, Event* event, Phase phase) {
  if (!dispatchEvents_ || !set || set->count() == 0) return;
  dispatching_ = true;
  // Swallowed touches leave this copy only; the caller's set stays whole.
  RefPtr<TouchSet> remaining = RefPtr<TouchSet>::adopt(set->mutableCopy());
  std::vector<std::shared_ptr<Handler>> targeted = targeted_;
  std::vector<std::shared_ptr<Handler>> standard = standard_;
  std::vector<Touch*> touchList(set->begin(), set->end());

  for (Touch* touch : touchList) {
    for (const auto& h : targeted) {
      if (h->removed) continue;
      if (phase == kBegan) {
        bool claimed = h->delegate->ccTouchBegan(touch, event);
        if (!claimed) continue;
        // A handler that removed itself while claiming gets no later phases, but a swallowing one
        // still hides this touch below.
        if (!h->removed) h->claimed.push_back(touch);
        if (h->swallows) {
          remaining->removeObject(touch);
          break;
        }
        continue;
      }
      // Claims are matched by pointer, so a finger must keep the same Touch object from began to
      // ended or cancelled.
      auto claim = std::find(h->claimed.begin(), h->claimed.end(), touch);
      if (claim == h->claimed.end()) continue;
      if (phase == kMoved) {
        h->delegate->ccTouchMoved(touch, event);
      } else {
        // Dropped before the callback, so the iterator is not used after foreign code has run.
        h->claimed.erase(claim);
        if (phase == kEnded) h->delegate->ccTouchEnded(touch, event);
        else h->delegate->ccTouchCancelled(touch, event);
      }
      if (h->swallows) {
        // Needed in every phase, as the copy starts full each time: with touches A and B and A
        // swallowed, standard handlers see only B.
        remaining->removeObject(touch);
        break;
      }
    }
  }

  if (remaining->count() > 0) {
    for (const auto& h : standard) {
      if (h->removed) continue;
      switch (phase) {
        case kBegan: h->delegate->ccTouchesBegan(remaining.get(), event); break;
        case kMoved: h->delegate->ccTouchesMoved(remaining.get(), event); break;
        case kEnded: h->delegate->ccTouchesEnded(remaining.get(), event); break;
        case kCancelled: h->delegate->ccTouchesCancelled(remaining.get(), event); break;
      }
    }
  }
  // Cleared before the queue is applied, so calls made from a retain or release there act at once
  // instead of waiting for the next dispatch.
  dispatching_ = false;
  applyPending();
}

}  // namespace engine
