// Conversions of stored boxed values to the types the containers' typed getters ask for.
#include "KWCollection.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "KWClassId.h"

namespace {

// Converts a stored object into the type a typed getter asks for. The class id picks the type
// through which the value behind getDynValue is read, so each id must stay paired with the type
// its class stores. The conversions themselves need a non-null object; the getters enter through
// the Or functions, which test for null first. A present object of an unlisted class therefore
// reads as zero, not as the default, while textOr falls back to the default for anything but a
// string.
int64_t truncToInt64(double value) {
  if (std::isnan(value)) return 0;
  // 2^63 has an exact double form but the largest int64_t has not, so the test includes equality;
  // casting a value outside the range would be undefined.
  if (value >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  // -2^63 itself fits, so only values below it saturate.
  if (value < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

template <typename T>
T valueOf(const KWObject* object) {
  return *static_cast<const T*>(object->getDynValue());
}

}  // namespace

int64_t KWCollection::discreteOf(const KWObject* object) {
  switch (object->getCID()) {
    case kKWClassIdBool: return valueOf<bool>(object) ? 1 : 0;
    case kKWClassIdShort: return valueOf<int16_t>(object);
    case kKWClassIdInt: return valueOf<int32_t>(object);
    case kKWClassIdIntU: return valueOf<uint32_t>(object);
    case kKWClassIdFloat: return truncToInt64(valueOf<float>(object));
    case kKWClassIdDouble: return truncToInt64(valueOf<double>(object));
    case kKWClassIdLong: return valueOf<int32_t>(object);
    case kKWClassIdLongLong: return valueOf<int64_t>(object);
    // Parsing stops at the first character that does not fit: "12.7" gives 12 and "abc" gives 0.
    // Numbers out of range saturate.
    case kKWClassIdString: return std::strtoll(valueOf<std::string>(object).c_str(), nullptr, 10);
    default: return 0;
  }
}

double KWCollection::realOf(const KWObject* object) {
  switch (object->getCID()) {
    case kKWClassIdBool: return valueOf<bool>(object) ? 1.0 : 0.0;
    case kKWClassIdShort: return valueOf<int16_t>(object);
    case kKWClassIdInt: return valueOf<int32_t>(object);
    case kKWClassIdIntU: return valueOf<uint32_t>(object);
    case kKWClassIdFloat: return valueOf<float>(object);
    case kKWClassIdDouble: return valueOf<double>(object);
    case kKWClassIdLong: return valueOf<int32_t>(object);
    // Beyond 2^53 neighbouring integers can round to the same double.
    case kKWClassIdLongLong: return static_cast<double>(valueOf<int64_t>(object));
    case kKWClassIdString: return std::strtod(valueOf<std::string>(object).c_str(), nullptr);
    default: return 0.0;
  }
}

const std::string* KWCollection::textOf(const KWObject* object) {
  if (object->getCID() != kKWClassIdString) return nullptr;
  return static_cast<const std::string*>(object->getDynValue());
}

float KWCollection::narrowToFloat(double value) {
  // Halfway between the largest float and 2^128: below it a value rounds to the largest float.
  constexpr double kFloatOverflow = 0x1.ffffffp127;
  // The halfway value itself rounds to even, which is infinity, hence the equality. NaN fails both
  // tests and passes through the cast.
  if (value >= kFloatOverflow) return std::numeric_limits<float>::infinity();
  if (value <= -kFloatOverflow) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

int64_t KWCollection::discreteOr(const KWObject* object, int64_t defaultValue) {
  return object ? discreteOf(object) : defaultValue;
}

double KWCollection::realOr(const KWObject* object, double defaultValue) {
  return object ? realOf(object) : defaultValue;
}

float KWCollection::floatOr(const KWObject* object, float defaultValue) {
  return object ? narrowToFloat(realOf(object)) : defaultValue;
}

std::string KWCollection::textOr(const KWObject* object, const std::string& defaultValue) {
  const std::string* text = object ? textOf(object) : nullptr;
  return text ? *text : defaultValue;
}
