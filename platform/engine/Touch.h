// One finger on the screen, the (empty) touch event and the ordered set of touches that the
// multi-touch handlers receive.
#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

namespace engine {

class Touch : public Ref {
 public:
  int getID() const { return id_; }
  // GL coordinates (origin bottom left, design units).
  Point getLocation() const;
  Point getPreviousLocation() const;
  Point getStartLocation() const;
  Point getDelta() const { return getLocation() - getPreviousLocation(); }
  // View coordinates (origin top left, design units).
  Point getLocationInView() const { return point_; }
  Point getPreviousLocationInView() const { return prevPoint_; }
  Point getStartLocationInView() const { return startPoint_; }

  // Sets the view point; the first call also fixes the start point.
  void setTouchInfo(int id, float x, float y);

 private:
  int id_ = 0;
  bool started_ = false;
  Point point_, prevPoint_, startPoint_;
};

class Event : public Ref {};

class TouchSet : public Ref {
 public:
  static TouchSet* create();
  ~TouchSet() override;
  void addObject(Touch* touch);
  void removeObject(Touch* touch);
  bool containsObject(const Touch* touch) const;
  unsigned count() const { return static_cast<unsigned>(touches_.size()); }
  Touch* anyObject() const { return touches_.empty() ? nullptr : touches_.front(); }
  Touch* objectAtIndex(unsigned i) const { return i < touches_.size() ? touches_[i] : nullptr; }
  Touch* const* begin() const { return touches_.data(); }
  Touch* const* end() const { return touches_.data() + touches_.size(); }
  TouchSet* mutableCopy() const;

 private:
  std::vector<Touch*> touches_;
};

}  // namespace engine
