// A boxed signed 16-bit integer; it never changes after construction.
#pragma once

#include <cstdint>
#include <string>

#include "KWClassId.h"
#include "KWObject.h"

class KWShort : public KWObject {
 public:
  explicit KWShort(int16_t value) : m_value(value) {}

  int16_t getCID() const override;
  std::string toStr() const override;
  const void* getDynValue() const override;
  bool compare(const KWObject* other, bool caseSensitive, bool descending) const override;

 private:
  const int16_t m_value;
};
