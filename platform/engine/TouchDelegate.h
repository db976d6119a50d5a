// What a touch handler implements: the targeted (one touch at a time, claimed on began) and the
// standard (every touch, as sets) operations, plus the hooks that keep it alive while registered.
#pragma once

namespace engine {

class Event;
class Touch;
class TouchSet;

class TouchDelegate {
 public:
  virtual ~TouchDelegate() = default;

  // Targeted: answering true claims the touch, whose moves, end and cancel then follow.
  virtual bool ccTouchBegan(Touch*, Event*) { return false; }
  virtual void ccTouchMoved(Touch*, Event*) {}
  virtual void ccTouchEnded(Touch*, Event*) {}
  virtual void ccTouchCancelled(Touch*, Event*) {}

  // Standard: the touches no swallowing handler took.
  virtual void ccTouchesBegan(TouchSet*, Event*) {}
  virtual void ccTouchesMoved(TouchSet*, Event*) {}
  virtual void ccTouchesEnded(TouchSet*, Event*) {}
  virtual void ccTouchesCancelled(TouchSet*, Event*) {}

  // The dispatcher holds one reference while the handler is registered; engine objects retain
  // and release themselves.
  virtual void touchDelegateRetain();
  virtual void touchDelegateRelease();
};

}  // namespace engine
