// The engine array: every held object carries one reference of the array.
#include "platform/engine/Array.h"

#include <algorithm>
#include <cstdarg>

namespace engine {

// Implements a vector of raw pointers in which each slot owns one reference, so an object added
// twice is retained twice. Adding ignores null, which keeps the slots non-null, and the factories
// return autoreleased arrays. Methods that drop objects take them out of the vector before
// releasing them, because a release can run a destructor that comes back to this array.
Array::~Array() { removeAllObjects(); }

Array* Array::create() {
  Array* a = new Array();
  a->autorelease();
  return a;
}

Array* Array::createWithCapacity(unsigned capacity) {
  Array* a = create();
  a->initWithCapacity(capacity);
  return a;
}

Array* Array::createWithObject(Ref* object) {
  Array* a = create();
  a->addObject(object);
  return a;
}

Array* Array::create(Ref* object, ...) {
  Array* a = create();
  va_list args;
  va_start(args, object);
  // Only a null pointer stops the loop, so the argument list must end with one; a null first
  // argument gives an empty array.
  for (Ref* o = object; o; o = va_arg(args, Ref*)) a->addObject(o);
  va_end(args);
  return a;
}

Array* Array::createWithArray(const Array* other) {
  Array* a = create();
  a->addObjectsFromArray(other);
  return a;
}

bool Array::initWithCapacity(unsigned capacity) {
  data_.reserve(capacity);
  return true;
}

Ref* Array::objectAtIndex(unsigned index) const { return index < data_.size() ? data_[index] : nullptr; }

unsigned Array::indexOfObject(const Ref* object) const {
  auto it = std::find(data_.begin(), data_.end(), object);
  return it == data_.end() ? kNotFound : static_cast<unsigned>(it - data_.begin());
}

void Array::addObject(Ref* object) {
  if (!object) return;
  object->retain();
  data_.push_back(object);
}

void Array::addObjectsFromArray(const Array* other) {
  if (!other) return;
  std::vector<Ref*> items = other->data_;  // other may be this array
  for (Ref* o : items) addObject(o);
}

void Array::insertObject(Ref* object, unsigned index) {
  if (!object) return;
  object->retain();
  // An index past the end appends: inserting at 9 into three objects puts the new one at 3.
  data_.insert(data_.begin() + std::min<size_t>(index, data_.size()), object);
}

void Array::removeObject(Ref* object, bool releaseObject) {
  unsigned i = indexOfObject(object);
  if (i != kNotFound) removeObjectAtIndex(i, releaseObject);
}

void Array::removeObjectAtIndex(unsigned index, bool releaseObject) {
  if (index >= data_.size()) return;
  Ref* o = data_[index];
  data_.erase(data_.begin() + index);
  // Without the release, the array's reference passes to the caller, who must release it.
  if (releaseObject) o->release();
}

void Array::removeLastObject(bool releaseObject) {
  if (!data_.empty()) removeObjectAtIndex(count() - 1, releaseObject);
}

void Array::removeObjectsInArray(const Array* other) {
  if (!other) return;
  // Works on a copy, since other may be this array. Each entry takes out one occurrence: A, A, B
  // minus A leaves A, B.
  std::vector<Ref*> items = other->data_;
  for (Ref* o : items) removeObject(o);
}

void Array::removeAllObjects() {
  std::vector<Ref*> items;
  items.swap(data_);
  for (Ref* o : items) o->release();
}

void Array::replaceObjectAtIndex(unsigned index, Ref* object) {
  if (index >= data_.size() || !object) return;
  // Retaining first keeps the object alive when it replaces itself.
  object->retain();
  Ref* old = data_[index];
  data_[index] = object;
  old->release();
}

void Array::exchangeObjectAtIndex(unsigned a, unsigned b) {
  if (a < data_.size() && b < data_.size()) std::swap(data_[a], data_[b]);
}

void Array::reverseObjects() { std::reverse(data_.begin(), data_.end()); }

Ref* Array::copy() {
  Array* a = new Array();
  a->addObjectsFromArray(this);
  return a;
}

}  // namespace engine
