// The engine's reference-counted string, used for texts handed between engine objects.
#pragma once

#include <string>

#include "platform/engine/Ref.h"

namespace engine {

class String : public Ref {
 public:
  String() = default;
  explicit String(std::string s) : s_(std::move(s)) {}

  static String* create(const std::string& s);
  static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static String* createWithData(const unsigned char* data, size_t length);
  static String* createWithContentsOfFile(const std::string& path);

  const char* getCString() const { return s_.c_str(); }
  const std::string& str() const { return s_; }
  void setString(const std::string& s) { s_ = s; }
  unsigned length() const { return static_cast<unsigned>(s_.size()); }
  int compare(const char* other) const { return s_.compare(other ? other : ""); }
  bool isEqual(const Ref* other) const;
  // Numeric readings of the text: 0 when it does not start with a number.
  int intValue() const;
  unsigned uintValue() const;
  float floatValue() const;
  double doubleValue() const;
  // "0", "false", "no" and the empty text are false; everything else is true.
  bool boolValue() const;
  Ref* copy() override;

 private:
  std::string s_;
};

}  // namespace engine
