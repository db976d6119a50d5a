// Readers and the printable form of a Java value.
#include "platform/jni/JavaValue.h"

#include <cstdio>
#include <type_traits>

namespace jni {

int64_t Value::asLong() const {
  return std::visit(
      [](const auto& v) -> int64_t {
        using T = std::decay_t<decltype(v)>;
        // bool counts as arithmetic, so true reads as 1; a double loses its fraction, 2.9 becoming
        // 2.
        if constexpr (std::is_arithmetic_v<T>) return static_cast<int64_t>(v);
        return 0;
      },
      v_);
}

double Value::asDouble() const {
  return std::visit(
      [](const auto& v) -> double {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_arithmetic_v<T>) return static_cast<double>(v);
        return 0.0;
      },
      v_);
}

std::string Value::asString() const { return text(); }

const std::string& Value::text() const {
  // Callers get a reference, so the fallback has to outlive the call; a temporary would dangle.
  static const std::string* const kEmpty = new std::string();
  return is<std::string>() ? get<std::string>() : *kEmpty;
}

Bytes Value::asBytes() const {
  if (is<Bytes>()) return get<Bytes>();
  if (is<std::string>()) return Bytes(get<std::string>().begin(), get<std::string>().end());
  return {};
}

Strings Value::asStrings() const { return is<Strings>() ? get<Strings>() : Strings(); }

std::string Value::describe() const {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, Null>) {
          return "null";
        } else if constexpr (std::is_same_v<T, bool>) {
          return v ? "true" : "false";
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
          char buf[64];
          std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
          return buf;
        } else if constexpr (std::is_arithmetic_v<T>) {
          // bool, float and double must be caught by the branches above: they are arithmetic too,
          // and here true would print as 1 and 2.5 as 2.
          return std::to_string(static_cast<long long>(v));
        } else if constexpr (std::is_same_v<T, Text>) {
          return "\"" + v.str() + "\"";
        } else if constexpr (std::is_same_v<T, Bytes>) {
          return "byte[" + std::to_string(v.size()) + "]";
        } else {
          std::string out = "{";
          // Only elements after the first get the comma, so a and b print as {"a", "b"} and an
          // empty array as {}.
          for (size_t i = 0; i < v.size(); ++i) out += (i ? ", \"" : "\"") + v[i] + "\"";
          return out + "}";
        }
      },
      v_);
}

}  // namespace jni
