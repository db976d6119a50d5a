// Dispatch of the back and menu keys.
#include "platform/engine/KeypadDispatcher.h"

#include <algorithm>

#include "platform/engine/Ref.h"

namespace engine {

// Tells registered handlers about a key and keeps their list stable meanwhile. Outside a dispatch
// adding and removing act at once; during one they are queued and applied in call order after the
// loop. An engine object is retained on entering delegates_ and released on leaving it or in the
// destructor, while other handlers must be removed before they are destroyed.
void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
  if (!delegate) return;
  if (dispatching_) pending_.push_back({true, delegate});
  else forceAdd(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
  if (!delegate) return;
  if (dispatching_) pending_.push_back({false, delegate});
  else forceRemove(delegate);
}

// Handlers that are engine objects are kept alive while registered.
void KeypadDispatcher::forceAdd(KeypadDelegate* delegate) {
  if (isRegistered(delegate)) return;
  if (Ref* r = dynamic_cast<Ref*>(delegate)) r->retain();
  delegates_.push_back(delegate);
}

void KeypadDispatcher::forceRemove(KeypadDelegate* delegate) {
  auto it = std::find(delegates_.begin(), delegates_.end(), delegate);
  if (it == delegates_.end()) return;
  // Erased before the release, so a destructor run by it finds the handler already unregistered.
  delegates_.erase(it);
  if (Ref* r = dynamic_cast<Ref*>(delegate)) r->release();
}

KeypadDispatcher::~KeypadDispatcher() {
  std::vector<KeypadDelegate*> all;
  all.swap(delegates_);
  for (KeypadDelegate* d : all) {
    if (Ref* r = dynamic_cast<Ref*>(d)) r->release();
  }
}

bool KeypadDispatcher::isRegistered(KeypadDelegate* delegate) const {
  return std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end();
}

bool KeypadDispatcher::dispatchKey(Key key) {
  if (delegates_.empty()) return false;
  dispatching_ = true;
  std::vector<KeypadDelegate*> snapshot = delegates_;
  for (KeypadDelegate* d : snapshot) {
    // A handler removed earlier in this pass is skipped, though it stays registered and retained
    // until the queue is applied.
    bool removed = std::any_of(pending_.begin(), pending_.end(), [d](const Op& op) { return !op.add && op.delegate == d; });
    if (removed) continue;
    if (key == kBack) d->keyBackClicked();
    else d->keyMenuClicked();
  }
  dispatching_ = false;
  std::vector<Op> ops;
  ops.swap(pending_);
  for (const Op& op : ops) {
    if (op.add) forceAdd(op.delegate);
    else forceRemove(op.delegate);
  }
  return true;
}

}  // namespace engine
