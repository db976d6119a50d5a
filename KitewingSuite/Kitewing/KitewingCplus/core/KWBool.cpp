// A boxed bool: class id 11, string form 1 or 0, ordered by value.
#include "KWBool.h"

int16_t KWBool::getCID() const { return kKWClassIdBool; }

std::string KWBool::toStr() const { return m_value ? "1" : "0"; }

const void* KWBool::getDynValue() const { return &m_value; }

bool KWBool::compare(const KWObject* other, bool, bool descending) const {
  bool result = false;
  if (orderByClass(other, descending, &result)) return result;
  const bool theirs = *static_cast<const bool*>(other->getDynValue());
  return descending ? (m_value && !theirs) : (!m_value && theirs);
}
