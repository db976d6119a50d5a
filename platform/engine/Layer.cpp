// Layers and colour layers.
#include "platform/engine/Layer.h"

#include "platform/engine/Director.h"
#include "platform/engine/TouchDispatcher.h"

namespace engine {

// Keeps a layer's registration with the touch and keypad dispatchers in step with its switches and
// with whether it is running. The setters record the new state at once but reach the dispatchers
// only while the layer runs; onEnter registers whatever is enabled and onExit takes it back.
Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
  ignoreAnchorPointForPosition(true);
  setAnchorPoint(Point(0.5f, 0.5f));
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

void Layer::registerWithTouchDispatcher() {
  TouchDispatcher* d = Director::getInstance()->getTouchDispatcher();
  if (touchMode_ == TouchMode::kOneByOne) d->addTargetedDelegate(this, touchPriority_, true);
  else d->addStandardDelegate(this, touchPriority_);
}

void Layer::unregisterTouches() { Director::getInstance()->getTouchDispatcher()->removeDelegate(this); }

void Layer::setTouchEnabled(bool enabled) {
  // Without this return, enabling twice would register the layer a second time.
  if (enabled == touchEnabled_) return;
  touchEnabled_ = enabled;
  if (!running_) return;
  if (enabled) registerWithTouchDispatcher();
  else unregisterTouches();
}

void Layer::setTouchMode(TouchMode mode) {
  if (mode == touchMode_) return;
  touchMode_ = mode;
  // The two modes register as different kinds of delegate, so the layer has to leave and register
  // again; a new priority is passed on without that.
  if (touchEnabled_ && running_) {
    unregisterTouches();
    registerWithTouchDispatcher();
  }
}

void Layer::setTouchPriority(int priority) {
  if (priority == touchPriority_) return;
  touchPriority_ = priority;
  if (touchEnabled_ && running_) Director::getInstance()->getTouchDispatcher()->setPriority(priority, this);
}

void Layer::setKeypadEnabled(bool enabled) {
  if (enabled == keypadEnabled_) return;
  keypadEnabled_ = enabled;
  if (!running_) return;
  KeypadDispatcher* d = Director::getInstance()->getKeypadDispatcher();
  if (enabled) d->addDelegate(this);
  else d->removeDelegate(this);
}

void Layer::onEnter() {
  // The call is virtual, so a subclass's own choice of handler takes effect here.
  if (touchEnabled_) registerWithTouchDispatcher();
  Node::onEnter();
  if (keypadEnabled_) Director::getInstance()->getKeypadDispatcher()->addDelegate(this);
}

void Layer::onExit() {
  if (touchEnabled_) unregisterTouches();
  if (keypadEnabled_) Director::getInstance()->getKeypadDispatcher()->removeDelegate(this);
  Node::onExit();
}

}  // namespace engine
