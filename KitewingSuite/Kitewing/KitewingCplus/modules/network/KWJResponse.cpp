// The owned, NUL-terminated reply buffer.
#include "KWJResponse.h"

#include <cstring>

KWJResponse::KWJResponse(const char* bytes, size_t length)
    : m_data(new char[length + 1]), m_length(length) {
  if (length > 0) std::memcpy(m_data, bytes, length);
  m_data[length] = '\0';
}

KWJResponse::KWJResponse(const std::string& text) : KWJResponse(text.data(), text.size()) {}

KWJResponse::~KWJResponse() { delete[] m_data; }
