// A boxed signed 32-bit integer: class id 13, string form signed decimal, ordered by value.
#include "KWInt.h"

int16_t KWInt::getCID() const { return kKWClassIdInt; }

std::string KWInt::toStr() const { return std::to_string(m_value); }

const void* KWInt::getDynValue() const { return &m_value; }

bool KWInt::compare(const KWObject* other, bool, bool descending) const {
  bool result = false;
  if (orderByClass(other, descending, &result)) return result;
  const int32_t theirs = *static_cast<const int32_t*>(other->getDynValue());
  return descending ? m_value > theirs : m_value < theirs;
}
