// KWBoxedValue<T, id>: the one implementation behind the named boxed values (KWBool, KWShort,
// KWInt, KWIntU, KWFloat, KWDouble, KWLong, KWLongLong). A boxed value never changes after
// construction; it reports its class id, its string form and a pointer to the value, and orders
// by value among objects of its own class.
#pragma once

#include <cstdint>
#include <string>

#include "KWClassId.h"
#include "KWObject.h"

// String forms of the boxed values: 1 or 0, decimal, or printf "%g" (6 significant digits).
class KWBoxedText {
 public:
  static std::string of(bool value) { return value ? "1" : "0"; }
  static std::string of(int16_t value) { return std::to_string(value); }
  static std::string of(int32_t value) { return std::to_string(value); }
  static std::string of(uint32_t value) { return std::to_string(value); }
  static std::string of(int64_t value) { return std::to_string(value); }
  static std::string of(float value) { return general(value); }
  static std::string of(double value) { return general(value); }

 private:
  static std::string general(double value);
};

template <typename T, KWClassId kClassId>
class KWBoxedValue : public KWObject {
 public:
  explicit KWBoxedValue(T value) : m_value(value) {}

  T getValue() const { return m_value; }

  int16_t getCID() const override { return kClassId; }
  std::string toStr() const override { return KWBoxedText::of(m_value); }
  const void* getDynValue() const override { return &m_value; }
  bool compare(const KWObject* other, bool /*caseSensitive*/, bool descending) const override {
    bool result = false;
    if (orderByClass(other, descending, &result)) return result;
    const T theirs = *static_cast<const T*>(other->getDynValue());
    return descending ? theirs < m_value : m_value < theirs;
  }

 private:
  const T m_value;
};
