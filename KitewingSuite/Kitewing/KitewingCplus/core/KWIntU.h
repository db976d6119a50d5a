// A boxed unsigned 32-bit integer; it never changes after construction.
#pragma once

#include <cstdint>
#include <string>

#include "KWClassId.h"
#include "KWObject.h"

class KWIntU : public KWObject {
 public:
  explicit KWIntU(uint32_t value) : m_value(value) {}

  uint32_t getValue() const { return m_value; }

  int16_t getCID() const override;
  std::string toStr() const override;
  const void* getDynValue() const override;
  bool compare(const KWObject* other, bool caseSensitive, bool descending) const override;

 private:
  const uint32_t m_value;
};
