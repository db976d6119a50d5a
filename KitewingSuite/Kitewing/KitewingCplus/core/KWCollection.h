// The abstract base of the three containers, and the conversions behind their typed getters.
#pragma once

#include <cstdint>
#include <string>

#include "KWObject.h"

class KWCollection : public KWObject {
 public:
  virtual int count() const = 0;

 protected:
  // A stored object read as a signed 64-bit integer: bools as 0 or 1, floating values
  // truncated toward zero (saturating, NaN as 0), texts by their leading decimal number,
  // anything else as 0.
  static int64_t discreteOf(const KWObject* object);
  // A stored object read as a double: bools as 0.0 or 1.0, texts by their leading number,
  // anything else as 0.0.
  static double realOf(const KWObject* object);
  // The text of a KWString, or null for every other class.
  static const std::string* textOf(const KWObject* object);
  // double to float as the hardware does: out-of-range values become infinities.
  static float narrowToFloat(double value);

  // The typed getters' reads of a looked-up object: the conversions above, or the default when
  // there is no object.
  static int64_t discreteOr(const KWObject* object, int64_t defaultValue);
  static double realOr(const KWObject* object, double defaultValue);
  static float floatOr(const KWObject* object, float defaultValue);
  static std::string textOr(const KWObject* object, const std::string& defaultValue);
};
