// A JNI method signature such as "(ILjava/lang/String;[B)V", parsed into its parameter and result types.
#pragma once

#include <string>
#include <vector>

namespace jni {

struct JavaType {
  // 'Z' 'B' 'C' 'S' 'I' 'J' 'F' 'D' 'V', 'L' for an object, '[' for an array.
  char code = 'V';
  // The full descriptor: "I", "Ljava/lang/String;", "[B", "[Ljava/lang/String;".
  std::string descriptor;

  bool isReference() const { return code == 'L' || code == '['; }
  bool isString() const { return descriptor == "Ljava/lang/String;"; }
  bool isByteArray() const { return descriptor == "[B"; }
  bool isStringArray() const { return descriptor == "[Ljava/lang/String;"; }
};

class MethodSignature {
 public:
  // False (and an empty signature) for text that is not a well-formed method descriptor.
  static bool parse(const std::string& text, MethodSignature& out);

  const std::vector<JavaType>& params() const { return params_; }
  const JavaType& result() const { return result_; }
  const std::string& text() const { return text_; }

 private:
  std::vector<JavaType> params_;
  JavaType result_;
  std::string text_;
};

}  // namespace jni
