// A boxed signed 64-bit integer: class id 18, string form signed decimal, ordered by value.
#include "KWLongLong.h"

int16_t KWLongLong::getCID() const { return kKWClassIdLongLong; }

std::string KWLongLong::toStr() const { return std::to_string(m_value); }

const void* KWLongLong::getDynValue() const { return &m_value; }

bool KWLongLong::compare(const KWObject* other, bool, bool descending) const {
  bool result = false;
  if (orderByClass(other, descending, &result)) return result;
  const int64_t theirs = *static_cast<const int64_t*>(other->getDynValue());
  return descending ? m_value > theirs : m_value < theirs;
}
