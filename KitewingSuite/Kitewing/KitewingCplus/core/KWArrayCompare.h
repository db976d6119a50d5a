// The sort comparator of KWArray: a's compare with b under two fixed flags.
#pragma once

#include "KWObject.h"

class KWArrayCompare {
 public:
  KWArrayCompare(bool caseSensitive, bool descending)
      : m_caseSensitive(caseSensitive), m_descending(descending) {}

  bool operator()(const KWObject* a, const KWObject* b) const {
    return a->compare(b, m_caseSensitive, m_descending);
  }

 private:
  bool m_caseSensitive;
  bool m_descending;
};
