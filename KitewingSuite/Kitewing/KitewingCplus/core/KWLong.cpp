// A boxed long, 32-bit as on the target: class id 17, string form signed decimal, ordered by value.
#include "KWLong.h"

int16_t KWLong::getCID() const { return kKWClassIdLong; }

std::string KWLong::toStr() const { return std::to_string(m_value); }

const void* KWLong::getDynValue() const { return &m_value; }

bool KWLong::compare(const KWObject* other, bool, bool descending) const {
  bool result = false;
  if (orderByClass(other, descending, &result)) return result;
  const int32_t theirs = *static_cast<const int32_t*>(other->getDynValue());
  return descending ? m_value > theirs : m_value < theirs;
}
