// A boxed signed 32-bit integer; it never changes after construction.
#pragma once

#include <cstdint>
#include <string>

#include "KWClassId.h"
#include "KWObject.h"

class KWInt : public KWObject {
 public:
  explicit KWInt(int32_t value) : m_value(value) {}

  int32_t getValue() const { return m_value; }

  int16_t getCID() const override;
  std::string toStr() const override;
  const void* getDynValue() const override;
  bool compare(const KWObject* other, bool caseSensitive, bool descending) const override;

 private:
  const int32_t m_value;
};
