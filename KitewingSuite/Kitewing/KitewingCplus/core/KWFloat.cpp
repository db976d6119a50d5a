// A boxed 32-bit float: class id 15, string form "%g", ordered by value.
#include "KWFloat.h"

#include <cstdio>

namespace {

// The stream default for floating values: printf "%g", 6 significant digits.
std::string formatGeneral(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

int16_t KWFloat::getCID() const { return kKWClassIdFloat; }

std::string KWFloat::toStr() const { return formatGeneral(m_value); }

const void* KWFloat::getDynValue() const { return &m_value; }

bool KWFloat::compare(const KWObject* other, bool, bool descending) const {
  bool result = false;
  if (orderByClass(other, descending, &result)) return result;
  const float theirs = *static_cast<const float*>(other->getDynValue());
  return descending ? m_value > theirs : m_value < theirs;
}
