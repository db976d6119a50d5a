// The engine string and its numeric readings.
#include "platform/engine/String.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/engine/FileUtils.h"

namespace engine {

// Builds autoreleased strings from text, formats, bytes or files, with the other factories ending
// in create, and reads numbers by the C library's rules: "12px" gives 12.
String* String::create(const std::string& s) {
  String* r = new String(s);
  r->autorelease();
  return r;
}

String* String::createWithFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  // The measuring call uses up its argument list, so it gets a copy and args stays fresh for the
  // real write. "%d-%d" with 3 and 14 measures 4, and the buffer takes 5 for the closing zero.
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text;
  if (n > 0) {
    std::vector<char> buffer(static_cast<size_t>(n) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    text.assign(buffer.data(), static_cast<size_t>(n));
  }
  va_end(args);
  return create(text);
}

String* String::createWithData(const unsigned char* data, size_t length) {
  return create(std::string(reinterpret_cast<const char*>(data), length));
}

String* String::createWithContentsOfFile(const std::string& path) {
  std::string data;
  if (!FileUtils::getInstance()->getContents(path, &data)) return nullptr;
  return create(data);
}

// A null or an object of another type fails the cast and compares unequal.
bool String::isEqual(const Ref* other) const {
  const String* s = dynamic_cast<const String*>(other);
  return s && s->s_ == s_;
}

int String::intValue() const { return std::atoi(s_.c_str()); }
unsigned String::uintValue() const { return static_cast<unsigned>(std::strtoul(s_.c_str(), nullptr, 10)); }
float String::floatValue() const { return static_cast<float>(std::atof(s_.c_str())); }
double String::doubleValue() const { return std::atof(s_.c_str()); }

bool String::boolValue() const {
  // The comparison is case-sensitive, so "False" reads as true.
  return !(s_.empty() || s_ == "0" || s_ == "false" || s_ == "no");
}

Ref* String::copy() { return new String(s_); }

}  // namespace engine
