// The retaining array: bounds-checked access, ownership on every store and drop, sorting.
#include "KWArray.h"

#include <algorithm>
#include <stdexcept>

#include "KWArrayCompare.h"

// Keeps an ordered list of reference-counted objects in which every store takes one reference and
// every drop gives one back, so an object added twice is retained twice. Positions are checked
// before anything changes, and a bad one throws std::out_of_range. The storing methods ignore null
// and the array itself. Typed getters convert the element at a position, with the caller's default
// passed along as the fallback.
KWArray::KWArray(int capacity) { reserveSize(capacity); }

KWArray::~KWArray() { emptyVector(); }

int16_t KWArray::getCID() const { return kKWClassIdArray; }

void KWArray::reserveSize(int n) {
  // Only capacity grows; the size stays 0, so index 0 still throws.
  if (n > 0) m_items.reserve(static_cast<size_t>(n));
}

size_t KWArray::checkedIndex(int i, const char* operation) const {
  if (i < 0 || static_cast<size_t>(i) >= m_items.size()) {
    // The signed cast makes an empty array report "outside 0..-1" instead of a huge wrapped
    // number.
    throw std::out_of_range(std::string("KWArray::") + operation + ": index " + std::to_string(i) +
                            " outside 0.." + std::to_string(static_cast<long long>(m_items.size()) - 1));
  }
  return static_cast<size_t>(i);
}

KWObject* KWArray::getValueAtIndex(int i) const { return m_items[checkedIndex(i, "getValueAtIndex")]; }

void KWArray::addValue(KWObject* object) {
  // An array holding itself would keep its own count above zero and never be freed.
  if (object == nullptr || object == this) return;
  m_items.push_back(object);
  object->retain();
}

void KWArray::insertValueAtIndex(int i, KWObject* object) {
  if (object == nullptr || object == this) return;
  // Unlike checkedIndex, this accepts the size itself: with three elements, index 3 appends. A
  // null object returns before this test, so it never throws.
  if (i < 0 || static_cast<size_t>(i) > m_items.size()) {
    throw std::out_of_range("KWArray::insertValueAtIndex: index " + std::to_string(i) + " outside 0.." +
                            std::to_string(m_items.size()));
  }
  m_items.insert(m_items.begin() + i, object);
  object->retain();
}

void KWArray::replaceValueAtIndex(int i, KWObject* object) {
  const size_t at = checkedIndex(i, "replaceValueAtIndex");
  KWObject* old = m_items[at];
  if (object == nullptr || object == old || object == this) return;
  // Retained before the old element is released, since that one may hold the only other reference
  // to the new one.
  object->retain();
  m_items[at] = object;
  old->release();
}

void KWArray::deleteValueAtIndex(int i) {
  const size_t at = checkedIndex(i, "deleteValueAtIndex");
  KWObject* old = m_items[at];
  // Erased before the release, so a destructor that runs there no longer finds the dying object in
  // the array.
  m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(at));
  old->release();
}

void KWArray::emptyVector() {
  // Works from the back, so no elements shift. With five elements, index 2 is prefetched before
  // index 4 is released, then index 1 before index 3.
  while (!m_items.empty()) {
    KWObject* last = m_items.back();
    m_items.pop_back();
    // The elements lie apart in memory: fetching one ahead hides part of the wait for each.
    if (m_items.size() >= 2) __builtin_prefetch(m_items[m_items.size() - 2]);
    last->release();
  }
}

// The single flag is the direction: sort(true) sorts descending and ignores case.
void KWArray::sort(bool descending) { sort(false, descending); }

void KWArray::sort(bool caseSensitive, bool descending) {
  // Only pointers move, so no counts change. std::sort is not stable: elements that compare equal
  // may swap places.
  std::sort(m_items.begin(), m_items.end(), KWArrayCompare(caseSensitive, descending));
}

int64_t KWArray::discreteAt(int i, int64_t defaultValue) const {
  return discreteOr(m_items[checkedIndex(i, "typed getter")], defaultValue);
}

double KWArray::realAt(int i, double defaultValue) const {
  return realOr(m_items[checkedIndex(i, "typed getter")], defaultValue);
}

std::string KWArray::getStringValueAtIndex(int i, const std::string& defaultValue) const {
  return textOr(m_items[checkedIndex(i, "getStringValueAtIndex")], defaultValue);
}

// The default travels as 0 or 1 and comes back unchanged through the comparison.
bool KWArray::getBoolValueAtIndex(int i, bool defaultValue) const { return discreteAt(i, defaultValue) != 0; }

int32_t KWArray::getIntValueAtIndex(int i, int32_t defaultValue) const {
  // Narrowing keeps the low 32 bits: 4294967297 comes back as 1.
  return static_cast<int32_t>(discreteAt(i, defaultValue));
}

uint32_t KWArray::getUIntValueAtIndex(int i, uint32_t defaultValue) const {
  return static_cast<uint32_t>(discreteAt(i, defaultValue));
}

float KWArray::getFloatValueAtIndex(int i, float defaultValue) const {
  return floatOr(m_items[checkedIndex(i, "getFloatValueAtIndex")], defaultValue);
}

double KWArray::getDoubleValueAtIndex(int i, double defaultValue) const { return realAt(i, defaultValue); }

// Long means 32 bits here, so larger values are cut as in getIntValueAtIndex;
// getLongLongValueAtIndex keeps all 64.
int32_t KWArray::getLongValueAtIndex(int i, int32_t defaultValue) const {
  return static_cast<int32_t>(discreteAt(i, defaultValue));
}

int64_t KWArray::getLongLongValueAtIndex(int i, int64_t defaultValue) const {
  return discreteAt(i, defaultValue);
}
