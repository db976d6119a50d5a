// A custom property's value from a layout document: a boolean, a number or a text.
#pragma once

#include <string>

namespace engine {

struct LayoutValue {
  enum class Type { kBool, kNumber, kString };
  Type type = Type::kString;
  bool boolValue = false;
  double numberValue = 0;
  std::string stringValue;

  int asInt() const { return type == Type::kNumber ? static_cast<int>(numberValue) : (type == Type::kBool ? boolValue : 0); }
  float asFloat() const { return type == Type::kNumber ? static_cast<float>(numberValue) : 0.0f; }
  bool asBool() const { return type == Type::kBool ? boolValue : (type == Type::kNumber && numberValue != 0); }
  const std::string& asString() const { return stringValue; }
};

}  // namespace engine
