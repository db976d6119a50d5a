// One Java value as the in-process Java classes see it: a decoded argument or a result.
// Strings, byte arrays and String arrays are held by value; a null reference is Null. A string's
// characters are shared, never changed: copying a value or handing it to a Java string copies none.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace jni {

struct Null {
  bool operator==(const Null&) const { return true; }
};
using Bytes = std::vector<uint8_t>;
using Strings = std::vector<std::string>;

// The characters of one string, shared by the values and Java strings that hold them.
class Text {
 public:
  explicit Text(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}
  const std::string& str() const { return *text_; }
  bool operator==(const Text& other) const { return text_ == other.text_ || *text_ == *other.text_; }

 private:
  std::shared_ptr<const std::string> text_;
};

class Value {
 public:
  using Storage = std::variant<Null, bool, int8_t, uint16_t, int16_t, int32_t, int64_t, float, double,
                               Text, Bytes, Strings>;

  Value() = default;
  Value(Null) {}
  Value(bool v) : v_(v) {}
  Value(int8_t v) : v_(v) {}    // byte
  Value(uint16_t v) : v_(v) {}  // char
  Value(int16_t v) : v_(v) {}   // short
  Value(int32_t v) : v_(v) {}   // int
  Value(int64_t v) : v_(v) {}   // long
  Value(long long v) : v_(static_cast<int64_t>(v)) {}
  Value(float v) : v_(v) {}
  Value(double v) : v_(v) {}
  Value(const char* v) : v_(v ? Storage(Text(v)) : Storage(Null{})) {}
  Value(std::string v) : v_(Text(std::move(v))) {}
  Value(Text v) : v_(std::move(v)) {}
  Value(Bytes v) : v_(std::move(v)) {}
  Value(Strings v) : v_(std::move(v)) {}

  bool isNull() const { return std::holds_alternative<Null>(v_); }
  // A string reads as std::string: is<std::string>(), get<std::string>().
  template <typename T>
  bool is() const {
    if constexpr (std::is_same_v<T, std::string>) return std::holds_alternative<Text>(v_);
    else return std::holds_alternative<T>(v_);
  }
  template <typename T>
  const T& get() const {
    if constexpr (std::is_same_v<T, std::string>) return std::get<Text>(v_).str();
    else return std::get<T>(v_);
  }
  const Storage& storage() const { return v_; }

  // Lenient readers: numbers and bools convert to each other; anything else reads as 0 / empty.
  bool asBool() const { return asLong() != 0; }
  int32_t asInt() const { return static_cast<int32_t>(asLong()); }
  int64_t asLong() const;
  double asDouble() const;
  std::string asString() const;  // the string itself; Null and non-strings give ""
  const std::string& text() const;  // the same without a copy, valid while the value is
  Bytes asBytes() const;         // a byte array, or the bytes of a string
  Strings asStrings() const;

  std::string describe() const;  // for logs and test failures: "null", "true", "7", "\"text\"", ...

  bool operator==(const Value& other) const { return v_ == other.v_; }
  bool operator!=(const Value& other) const { return !(*this == other); }

 private:
  Storage v_;
};

using Args = std::vector<Value>;

}  // namespace jni
