// A boxed byte string: class id 19, string form the text itself, ordered byte-wise.
#include "KWString.h"

#include <cstring>

namespace {

// Orders boxed texts: compare lets orderByClass decide first and looks at the characters only when
// that returns false, through strcmp or the folding loop here.
int foldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

// strcasecmp with ASCII folding whatever the locale.
int compareFolded(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const int ca = foldAscii(static_cast<unsigned char>(*a));
    const int cb = foldAscii(static_cast<unsigned char>(*b));
    // Stopping at zero covers a text that ends first: "ab" against "ABC" gives 0 - 99, so the
    // shorter sorts first.
    if (ca != cb || ca == 0) return ca - cb;
  }
}

}  // namespace

int16_t KWString::getCID() const { return kKWClassIdString; }

std::string KWString::toStr() const { return m_value; }

const void* KWString::getDynValue() const { return &m_value; }

bool KWString::compare(const KWObject* other, bool caseSensitive, bool descending) const {
  bool result = false;
  if (orderByClass(other, descending, &result)) return result;
  const std::string& theirs = *static_cast<const std::string*>(other->getDynValue());
  const int order = caseSensitive ? std::strcmp(m_value.c_str(), theirs.c_str())
                                  : compareFolded(m_value.c_str(), theirs.c_str());
  // Equal texts give false in both directions, as a strict ordering for sorting requires.
  return descending ? order > 0 : order < 0;
}

const std::string& KWString::getValue() const { return m_value; }
