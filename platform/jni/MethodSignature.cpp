// Parser of JNI method descriptors.
#include "platform/jni/MethodSignature.h"

#include <cstring>

namespace jni {
namespace {

// Reads one field type at text[pos]; advances pos past it.
bool readType(const std::string& text, size_t& pos, bool allowVoid, JavaType& out) {
  if (pos >= text.size()) return false;
  const size_t start = pos;
  char c = text[pos];
  if (c == 'V') {
    // Void is accepted only as a result, so neither a parameter nor an array element can be V.
    if (!allowVoid) return false;
    ++pos;
  } else if (std::strchr("ZBCSIJFD", c) != nullptr) {
    ++pos;
  } else if (c == 'L') {
    const size_t end = text.find(';', pos);
    // Rejects a class name with no closing semicolon, and the empty name in "L;".
    if (end == std::string::npos || end == pos + 1) return false;
    pos = end + 1;
  } else if (c == '[') {
    while (pos < text.size() && text[pos] == '[') ++pos;
    JavaType element;
    // All the brackets are already consumed, so this recurses just once. For "[[I" it reads I, and
    // the descriptor becomes "[[I" with code '['.
    if (!readType(text, pos, false, element)) return false;
  } else {
    return false;
  }
  out.code = c;
  out.descriptor = text.substr(start, pos - start);
  return true;
}

}  // namespace

bool MethodSignature::parse(const std::string& text, MethodSignature& out) {
  out = MethodSignature();
  if (text.empty() || text[0] != '(') return false;
  // Parsed into a local, so a failure halfway leaves out empty rather than partly filled.
  MethodSignature sig;
  size_t pos = 1;
  while (pos < text.size() && text[pos] != ')') {
    JavaType type;
    if (!readType(text, pos, false, type)) return false;
    sig.params_.push_back(type);
  }
  if (pos >= text.size()) return false;
  ++pos;
  // The result type must end the text: "()V" passes, "()VI" does not.
  if (!readType(text, pos, true, sig.result_) || pos != text.size()) return false;
  sig.text_ = text;
  out = std::move(sig);
  return true;
}

}  // namespace jni
