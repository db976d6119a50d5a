// The engine's array of reference-counted objects; it retains what it holds.
#pragma once

#include <vector>

#include "platform/engine/Ref.h"

namespace engine {

// Wraps a vector of Ref pointers with bounds-checked access and shared ownership: storing an
// object retains it, while lookups and iteration lend pointers that stay valid only as long as
// someone holds a reference. The static creators return autoreleased arrays.
class Array : public Ref {
 public:
  // The largest 32-bit value, returned by indexOfObject when the object is absent.
  static constexpr unsigned kNotFound = 0xffffffffu;

  Array() = default;
  ~Array() override;

  static Array* create();
  static Array* createWithCapacity(unsigned capacity);
  static Array* createWithObject(Ref* object);
  // Objects up to a null terminator.
  static Array* create(Ref* object, ...);
  static Array* createWithArray(const Array* other);

  bool init() { return true; }
  bool initWithCapacity(unsigned capacity);

  unsigned count() const { return static_cast<unsigned>(data_.size()); }
  unsigned capacity() const { return static_cast<unsigned>(data_.capacity()); }
  bool empty() const { return data_.empty(); }
  Ref* objectAtIndex(unsigned index) const;  // none when out of range
  Ref* lastObject() const { return data_.empty() ? nullptr : data_.back(); }
  unsigned indexOfObject(const Ref* object) const;
  bool containsObject(const Ref* object) const { return indexOfObject(object) != kNotFound; }

  void addObject(Ref* object);
  void addObjectsFromArray(const Array* other);
  void insertObject(Ref* object, unsigned index);
  void removeObject(Ref* object, bool releaseObject = true);  // first occurrence
  // Pass false to take over the array's reference instead of having it released.
  void removeObjectAtIndex(unsigned index, bool releaseObject = true);
  void removeLastObject(bool releaseObject = true);
  void removeObjectsInArray(const Array* other);
  void removeAllObjects();
  void replaceObjectAtIndex(unsigned index, Ref* object);
  void exchangeObjectAtIndex(unsigned a, unsigned b);
  void reverseObjects();

  // Iteration runs over the vector's own storage, so adding or removing objects inside a range-for
  // loop invalidates it.
  Ref* const* begin() const { return data_.data(); }
  Ref* const* end() const { return data_.data() + data_.size(); }
  const std::vector<Ref*>& data() const { return data_; }
  // A shallow copy: the new array retains the same objects. It is not autoreleased, so the caller
  // owns it.
  Ref* copy() override;

 private:
  std::vector<Ref*> data_;
};

}  // namespace engine
