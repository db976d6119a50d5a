// The device keys (back and menu): every registered handler is told, in registration order.
// Handlers added or removed while keys are dispatched take effect afterwards.
#pragma once

#include <vector>

namespace engine {

class KeypadDelegate {
 public:
  virtual ~KeypadDelegate() = default;
  virtual void keyBackClicked() {}
  virtual void keyMenuClicked() {}
};

class KeypadDispatcher {
 public:
  enum Key { kBack, kMenu };

  KeypadDispatcher() = default;
  ~KeypadDispatcher();

  void addDelegate(KeypadDelegate* delegate);
  void removeDelegate(KeypadDelegate* delegate);
  bool isRegistered(KeypadDelegate* delegate) const;
  // True when some handler was told.
  bool dispatchKey(Key key);

 private:
  struct Op {
    bool add;
    KeypadDelegate* delegate;
  };
  void forceAdd(KeypadDelegate* delegate);
  void forceRemove(KeypadDelegate* delegate);

  std::vector<KeypadDelegate*> delegates_;
  std::vector<Op> pending_;
  bool dispatching_ = false;
};

}  // namespace engine
