// A boxed signed 64-bit integer; it never changes after construction.
#pragma once

#include <cstdint>
#include <string>

#include "KWClassId.h"
#include "KWObject.h"

class KWLongLong : public KWObject {
 public:
  explicit KWLongLong(int64_t value) : m_value(value) {}

  int64_t getValue() const { return m_value; }

  int16_t getCID() const override;
  std::string toStr() const override;
  const void* getDynValue() const override;
  bool compare(const KWObject* other, bool caseSensitive, bool descending) const override;

 private:
  const int64_t m_value;
};
