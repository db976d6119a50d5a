// One value bound to a "?" of a write statement, so text from players or the network never
// becomes part of the SQL itself.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <string>

class KWSqliteParam {
 public:
  KWSqliteParam() = default;  // NULL
  KWSqliteParam(std::nullptr_t) {}
  KWSqliteParam(int value) : m_kind(kInteger), m_integer(value) {}
  KWSqliteParam(unsigned int value) : m_kind(kInteger), m_integer(value) {}
  KWSqliteParam(long value) : m_kind(kInteger), m_integer(value) {}
  KWSqliteParam(long long value) : m_kind(kInteger), m_integer(value) {}
  KWSqliteParam(double value) : m_kind(kReal), m_real(value) {}
  KWSqliteParam(const char* text) : m_kind(text ? kText : kNull), m_text(text ? text : "") {}
  KWSqliteParam(const std::string& text) : m_kind(kText), m_text(text) {}

  // Binds the value to the one-based parameter index; SQLite's result code.
  int bind(sqlite3_stmt* statement, int index) const;

 private:
  enum Kind { kNull, kInteger, kReal, kText };
  Kind m_kind = kNull;
  int64_t m_integer = 0;
  double m_real = 0.0;
  std::string m_text;
};
