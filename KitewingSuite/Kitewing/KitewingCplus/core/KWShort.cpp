// A boxed signed 16-bit integer: class id 12, string form signed decimal, ordered by value.
#include "KWShort.h"

int16_t KWShort::getCID() const { return kKWClassIdShort; }

std::string KWShort::toStr() const { return std::to_string(m_value); }

const void* KWShort::getDynValue() const { return &m_value; }

bool KWShort::compare(const KWObject* other, bool, bool descending) const {
  bool result = false;
  if (orderByClass(other, descending, &result)) return result;
  const int16_t theirs = *static_cast<const int16_t*>(other->getDynValue());
  return descending ? m_value > theirs : m_value < theirs;
}
