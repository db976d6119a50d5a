// A boxed 64-bit double; it never changes after construction.
#pragma once

#include <cstdint>
#include <string>

#include "KWClassId.h"
#include "KWObject.h"

class KWDouble : public KWObject {
 public:
  explicit KWDouble(double value) : m_value(value) {}

  double getValue() const { return m_value; }

  int16_t getCID() const override;
  std::string toStr() const override;
  const void* getDynValue() const override;
  bool compare(const KWObject* other, bool caseSensitive, bool descending) const override;

 private:
  const double m_value;
};
