// A boxed 32-bit float; it never changes after construction.
#pragma once

#include <cstdint>
#include <string>

#include "KWClassId.h"
#include "KWObject.h"

class KWFloat : public KWObject {
 public:
  explicit KWFloat(float value) : m_value(value) {}

  float getValue() const { return m_value; }

  int16_t getCID() const override;
  std::string toStr() const override;
  const void* getDynValue() const override;
  bool compare(const KWObject* other, bool caseSensitive, bool descending) const override;

 private:
  const float m_value;
};
