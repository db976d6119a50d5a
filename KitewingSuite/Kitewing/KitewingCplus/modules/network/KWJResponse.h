// The data of a finished request as it came from the Java side: the reply bytes of a fetch, or
// the full path of a downloaded file; always followed by a terminating NUL.
#pragma once

#include <cstddef>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWJResponse : public KWObject {
 public:
  // Copies length bytes and adds the NUL.
  KWJResponse(const char* bytes, size_t length);
  explicit KWJResponse(const std::string& text);
  // Takes the text without copying it.
  explicit KWJResponse(std::string&& text);
  ~KWJResponse() override;

  const char* getResponseData() const { return m_text.c_str(); }
  size_t getLength() const { return m_text.size(); }

 private:
  std::string m_text;
};
