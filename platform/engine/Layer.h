// A layer: a window-sized node that can take touches (targeted or standard), the device keys
// and the accelerometer while it is on the stage.
#pragma once

#include "platform/engine/KeypadDispatcher.h"
#include "platform/engine/Node.h"
#include "platform/engine/TouchDelegate.h"

namespace engine {

enum class TouchMode { kAllAtOnce, kOneByOne };

class Layer : public Node, public TouchDelegate, public KeypadDelegate {
 public:
  static Layer* create();
  bool init() override;

  // Registers with the touch dispatcher while on the stage.
  virtual void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  // One by one registers a swallowing targeted handler; all at once a standard handler.
  void setTouchMode(TouchMode mode);
  TouchMode getTouchMode() const { return touchMode_; }
  void setTouchPriority(int priority);
  int getTouchPriority() const { return touchPriority_; }
  // Called on entry when touches are enabled; layers override it to choose their handler kind.
  virtual void registerWithTouchDispatcher();

  virtual void setKeypadEnabled(bool enabled);
  bool isKeypadEnabled() const { return keypadEnabled_; }
  virtual void setAccelerometerEnabled(bool enabled) { accelerometerEnabled_ = enabled; }
  bool isAccelerometerEnabled() const { return accelerometerEnabled_; }

  void onEnter() override;
  void onExit() override;

  void touchDelegateRetain() override { retain(); }
  void touchDelegateRelease() override { release(); }

 protected:
  void unregisterTouches();
  bool touchEnabled_ = false;
  bool keypadEnabled_ = false;
  bool accelerometerEnabled_ = false;
  TouchMode touchMode_ = TouchMode::kAllAtOnce;
  int touchPriority_ = 0;
};

}  // namespace engine
