// Field splitting without copies.
#include "VGFields.h"

// Returns views into m_text: "a,,b" gives "a", "" and "b", so an empty field looks the same as the
// end.
std::string_view VGFields::next() {
  if (m_done || m_at >= m_text.size()) {
    m_done = true;
    return std::string_view();
  }
  const size_t comma = m_text.find(',', m_at);
  const size_t end = comma == std::string::npos ? m_text.size() : comma;
  std::string_view field(m_text.data() + m_at, end - m_at);
  m_at = comma == std::string::npos ? m_text.size() : comma + 1;
  return field;
}
