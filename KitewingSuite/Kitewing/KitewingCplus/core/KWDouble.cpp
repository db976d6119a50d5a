// A boxed 64-bit double: class id 16, string form "%g", ordered by value.
#include "KWDouble.h"

#include <cstdio>

namespace {

// The stream default for floating values: printf "%g", 6 significant digits.
std::string formatGeneral(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

int16_t KWDouble::getCID() const { return kKWClassIdDouble; }

std::string KWDouble::toStr() const { return formatGeneral(m_value); }

const void* KWDouble::getDynValue() const { return &m_value; }

bool KWDouble::compare(const KWObject* other, bool, bool descending) const {
  bool result = false;
  if (orderByClass(other, descending, &result)) return result;
  const double theirs = *static_cast<const double*>(other->getDynValue());
  return descending ? m_value > theirs : m_value < theirs;
}
