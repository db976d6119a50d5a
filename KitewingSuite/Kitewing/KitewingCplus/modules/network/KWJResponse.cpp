// The owned, NUL-terminated reply buffer.
#include "KWJResponse.h"


// Each constructor fills one string, and a zero length never touches bytes, which may then be
// null.
KWJResponse::KWJResponse(const char* bytes, size_t length) : m_text(length > 0 ? bytes : "", length) {}

KWJResponse::KWJResponse(const std::string& text) : m_text(text) {}

KWJResponse::KWJResponse(std::string&& text) : m_text(std::move(text)) {}

KWJResponse::~KWJResponse() = default;
