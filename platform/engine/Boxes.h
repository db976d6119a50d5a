// Boxed numbers and points: small reference-counted values that engine containers hold.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

namespace engine {

// Puts plain values behind the Ref interface so that containers of Ref pointers can hold them.
// Each create returns an autoreleased box, which a holder must retain to keep. The boxes are
// mutable and shared, so a set call is seen by everyone holding the same box.
template <class T>
class Box : public Ref {
 public:
  explicit Box(T v) : v_(v) {}
  T getValue() const { return v_; }
  void setValue(T v) { v_ = v; }

 private:
  T v_;
};

// A class of its own per value type lets dynamic_cast tell an Integer from a Float.
class Integer : public Box<int> {
 public:
  using Box::Box;
  static Integer* create(int v) { auto* r = new Integer(v); r->autorelease(); return r; }
};

class Float : public Box<float> {
 public:
  using Box::Box;
  static Float* create(float v) { auto* r = new Float(v); r->autorelease(); return r; }
};

class Double : public Box<double> {
 public:
  using Box::Box;
  static Double* create(double v) { auto* r = new Double(v); r->autorelease(); return r; }
};

class Bool : public Box<bool> {
 public:
  using Box::Box;
  static Bool* create(bool v) { auto* r = new Bool(v); r->autorelease(); return r; }
};

class PointObject : public Ref {
 public:
  explicit PointObject(const Point& p) : p_(p) {}
  static PointObject* create(const Point& p) { auto* r = new PointObject(p); r->autorelease(); return r; }
  // The reference points into the box and is valid only while the box lives.
  const Point& getPoint() const { return p_; }
  void setPoint(const Point& p) { p_ = p; }

 private:
  Point p_;
};

}  // namespace engine
