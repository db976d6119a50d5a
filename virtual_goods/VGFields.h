// A cursor over one catalogue text of ","-separated fields, read in place by VGUtil's field
// readers: each read takes the text up to the next "," and moves past it; past the end every
// field is empty.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class VGFields {
 public:
  explicit VGFields(std::string text) : m_text(std::move(text)) {}

  // The next field, valid while this object lives.
  std::string_view next();

 private:
  std::string m_text;
  size_t m_at = 0;
  bool m_done = false;
};
