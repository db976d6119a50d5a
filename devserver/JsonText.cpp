// RapidJSON with iterative parsing and a depth check before anything is kept.
#include "JsonText.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstring>
#include <utility>
#include <vector>

namespace devserver {
namespace {

// The bytes a string holds as they are: not a quote, a backslash or a control character.
struct PlainBytes {
  bool in[256];
  constexpr PlainBytes() : in() {
    // Bytes from 0x80 up count as plain, so UTF-8 sequences pass through without their encoding
    // being checked. The table is indexed by unsigned char, as a negative char would fall outside
    // it.
    for (int c = 0; c < 256; ++c) in[c] = c >= 0x20 && c != '"' && c != '\\';
  }
};
constexpr PlainBytes kPlain;

// The syntax of one JSON value in one pass, building nothing and recursing nowhere: several
// times cheaper than a parse for a stored record that is only copied on.
class SyntaxCheck {
 public:
  explicit SyntaxCheck(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  // A small state machine: closers keeps the bracket that must end each open container, and next
  // tells what may follow. For {"a":[1]} it stores '}', reads the key and colon, stores ']', reads
  // 1, then drops both closers and ends at depth 0 with the text used up.
  bool oneValue() {
    char closers[JsonText::kMaxDepth];
    int depth = 0;
    enum class Next { kValue, kKey, kAfter } next = Next::kValue;
    while (true) {
      skipSpace();
      if (next == Next::kAfter) {
        // Only white space may follow the outermost value, so "1 2" is refused.
        if (depth == 0) return p_ == end_;
        if (p_ == end_) return false;
        const char c = *p_++;
        // The closer must be that of the innermost container, so "[1}" fails. The state stays
        // kAfter, since a closed container is itself a finished value.
        if (c == closers[depth - 1])
          --depth;
        else if (c == ',')
          next = closers[depth - 1] == '}' ? Next::kKey : Next::kValue;
        else
          return false;
        continue;
      }
      if (p_ == end_) return false;
      if (next == Next::kKey) {
        if (*p_ != '"' || !string()) return false;
        skipSpace();
        if (p_ == end_ || *p_++ != ':') return false;
        next = Next::kValue;
        continue;
      }
      const char c = *p_;
      if (c == '{' || c == '[') {
        // Tested before the write below, so the 65th open container is refused rather than stored
        // past the 64 closers.
        if (depth == JsonText::kMaxDepth) return false;
        closers[depth++] = c == '{' ? '}' : ']';
        ++p_;
        skipSpace();
        // Empty containers are dealt with here because the kKey and kValue states do not accept a
        // closer. That is also what refuses the trailing comma of "[1,]".
        if (p_ != end_ && *p_ == closers[depth - 1]) {
          ++p_;
          --depth;
          next = Next::kAfter;
        } else {
          next = c == '{' ? Next::kKey : Next::kValue;
        }
        continue;
      }
      // Any other first byte goes to number(), which refuses it unless it is a minus sign or a
      // digit.
      const bool scalar = c == '"'   ? string()
                          : c == 't' ? word("true")
                          : c == 'f' ? word("false")
                          : c == 'n' ? word("null")
                                     : number();
      if (!scalar) return false;
      next = Next::kAfter;
    }
  }

 private:
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }
  static bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

  void skipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }
  bool word(const char* expected) {
    const size_t length = std::strlen(expected);
    // The remaining length is compared first, so memcmp never reads past the end.
    if (static_cast<size_t>(end_ - p_) < length || std::memcmp(p_, expected, length) != 0) return false;
    p_ += length;
    return true;
  }
  bool digits() {
    const char* start = p_;
    while (p_ != end_ && isDigit(*p_)) ++p_;
    return p_ != start;
  }
  bool number() {
    if (p_ != end_ && *p_ == '-') ++p_;
    if (p_ == end_) return false;
    // A leading zero stands alone: for "01" only the 0 is taken, and oneValue then refuses the 1
    // as neither comma nor closer.
    if (*p_ == '0')
      ++p_;
    else if (!digits())
      return false;
    // The comma operator steps over the point first, then at least one digit must follow, so "1."
    // fails.
    if (p_ != end_ && *p_ == '.' && (++p_, !digits())) return false;
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (!digits()) return false;
    }
    return true;
  }
  // From the opening quote to past the closing one.
  bool string() {
    ++p_;
    while (true) {
      while (p_ != end_ && kPlain.in[static_cast<unsigned char>(*p_)]) ++p_;
      // The skip loop stops at the end, a quote, a backslash or a control character; the end and a
      // raw control character both make the string invalid.
      if (p_ == end_ || static_cast<unsigned char>(*p_) < 0x20) return false;
      if (*p_++ == '"') return true;
      if (p_ == end_) return false;
      // strchr also finds the terminating NUL of its list, so an escaped NUL has to be ruled out
      // separately below.
      const char escaped = *p_++;
      if (escaped == 'u') {
        for (int i = 0; i < 4; ++i)
          if (p_ == end_ || !isHex(*p_++)) return false;
      } else if (escaped == '\0' || !std::strchr("\"\\/bfnrt", escaped)) {
        return false;
      }
    }
  }

  const char* p_;
  const char* end_;
};

}  // namespace

bool JsonText::parse(const std::string& text, rapidjson::Document* document) {
  // The iterative parser keeps its state on the heap, so deeply nested input cannot exhaust the
  // call stack before depth() gets to measure it.
  constexpr unsigned kFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;
  document->Parse<kFlags>(text.c_str(), text.size());
  if (document->HasParseError()) return false;
  return depth(*document) <= kMaxDepth;
}

bool JsonText::parseStored(const char* text, size_t length, rapidjson::Document* document) {
  // The default flags parse recursively and do not validate the encoding, so this is only for text
  // that parse() has vetted.
  document->Parse(text, length);
  return !document->HasParseError();
}

bool JsonText::isOneValue(std::string_view text) { return SyntaxCheck(text).oneValue(); }

std::string JsonText::write(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

// {"a":[1]} gives 3: the object is level 1, the array 2 and the number 3.
int JsonText::depth(const rapidjson::Value& value) {
  std::vector<std::pair<const rapidjson::Value*, int>> pending{{&value, 1}};
  int deepest = 0;
  while (!pending.empty()) {
    // The pair is copied out, since the pop and the later additions would invalidate a reference
    // into the vector.
    auto [node, level] = pending.back();
    pending.pop_back();
    if (level > deepest) deepest = level;
    if (node->IsArray()) {
      for (const rapidjson::Value& element : node->GetArray()) pending.emplace_back(&element, level + 1);
    } else if (node->IsObject()) {
      for (const auto& member : node->GetObject()) pending.emplace_back(&member.value, level + 1);
    }
    // Past the limit the exact depth no longer matters, so the walk ends and returns 65 for
    // anything deeper than 64.
    if (deepest > kMaxDepth) break;
  }
  return deepest;
}

std::string JsonText::stringMember(const rapidjson::Value& object, const char* key, const std::string& fallback) {
  if (!object.IsObject()) return fallback;
  auto it = object.FindMember(key);
  return it != object.MemberEnd() && it->value.IsString()
             ? std::string(it->value.GetString(), it->value.GetStringLength())
             : fallback;
}

}  // namespace devserver
