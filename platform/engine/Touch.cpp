// Touches and touch sets.
#include "platform/engine/Touch.h"

#include <algorithm>

#include "platform/engine/Director.h"

namespace engine {

// Stores a finger's points as view coordinates and converts them through the Director at each GL
// query. Sets keep touches in the order they were added, without duplicates or nulls. A set holds
// one reference to each member, taken on add and given back on removal or destruction.
Point Touch::getLocation() const { return Director::getInstance()->convertToGL(point_); }
Point Touch::getPreviousLocation() const { return Director::getInstance()->convertToGL(prevPoint_); }
Point Touch::getStartLocation() const { return Director::getInstance()->convertToGL(startPoint_); }

void Touch::setTouchInfo(int id, float x, float y) {
  id_ = id;
  prevPoint_ = point_;
  point_ = Point(x, y);
  // On the first call the previous point equals the current one, so getDelta() gives zero instead
  // of a jump from (0, 0).
  if (!started_) {
    started_ = true;
    startPoint_ = point_;
    prevPoint_ = point_;
  }
}

TouchSet* TouchSet::create() {
  TouchSet* s = new TouchSet();
  s->autorelease();
  return s;
}

TouchSet::~TouchSet() {
  for (Touch* t : touches_) t->release();
}

void TouchSet::addObject(Touch* touch) {
  if (!touch || containsObject(touch)) return;
  touch->retain();
  touches_.push_back(touch);
}

void TouchSet::removeObject(Touch* touch) {
  auto it = std::find(touches_.begin(), touches_.end(), touch);
  if (it == touches_.end()) return;
  touches_.erase(it);
  touch->release();
}

bool TouchSet::containsObject(const Touch* touch) const {
  return std::find(touches_.begin(), touches_.end(), touch) != touches_.end();
}

TouchSet* TouchSet::mutableCopy() const {
  // Not autoreleased, unlike create(): the caller owns this reference and must release or adopt
  // it.
  TouchSet* s = new TouchSet();
  for (Touch* t : touches_) s->addObject(t);
  return s;
}

}  // namespace engine
