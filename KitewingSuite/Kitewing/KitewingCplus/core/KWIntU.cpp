// A boxed unsigned 32-bit integer: class id 14, string form unsigned decimal, ordered by value.
#include "KWIntU.h"

int16_t KWIntU::getCID() const { return kKWClassIdIntU; }

std::string KWIntU::toStr() const { return std::to_string(m_value); }

const void* KWIntU::getDynValue() const { return &m_value; }

bool KWIntU::compare(const KWObject* other, bool, bool descending) const {
  bool result = false;
  if (orderByClass(other, descending, &result)) return result;
  const uint32_t theirs = *static_cast<const uint32_t*>(other->getDynValue());
  return descending ? m_value > theirs : m_value < theirs;
}
