// The reader builds the tree from RapidJSON's events with an explicit stack; the printer walks the
// tree depth-first into one string.
#include "KWJsonUtil.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "KWArray.h"
#include "KWBool.h"
#include "KWClassId.h"
#include "KWDouble.h"
#include "KWFloat.h"
#include "KWInt.h"
#include "KWIntU.h"
#include "KWLong.h"
#include "KWLongLong.h"
#include "KWMap.h"
#include "KWString.h"

namespace {

// ---- numbers as written ----

// The exact value of an integer text "-?digits([eE][+-]?digits)?", truncated toward zero when the
// exponent is negative and saturated to the int64 range.
int64_t integerFromText(const char* s, size_t n) {
  const char* end = s + n;
  bool negative = s < end && *s == '-';
  if (negative) ++s;
  while (s < end && *s == '0') ++s;
  const char* digits = s;
  while (s < end && *s >= '0' && *s <= '9') ++s;
  int64_t digitCount = s - digits;

  int64_t exponent = 0;
  if (s < end && (*s == 'e' || *s == 'E')) {
    ++s;
    bool negativeExponent = s < end && *s == '-';
    if (s < end && (*s == '-' || *s == '+')) ++s;
    for (; s < end && *s >= '0' && *s <= '9'; ++s) {
      if (exponent < 1000000000) exponent = exponent * 10 + (*s - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (digitCount == 0) return 0;

  // Keep the digits left of the decimal point once the exponent is applied.
  int64_t kept = digitCount + exponent;
  if (kept <= 0) return 0;
  bool overflow = kept > 20;
  uint64_t magnitude = 0;
  for (int64_t i = 0; i < kept && !overflow; ++i) {
    unsigned digit = i < digitCount ? unsigned(digits[i] - '0') : 0u;
    if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10) overflow = true;
    magnitude = magnitude * 10 + digit;
  }
  constexpr uint64_t kMaxMagnitude = uint64_t(std::numeric_limits<int64_t>::max());
  if (negative) {
    if (overflow || magnitude > kMaxMagnitude + 1) return std::numeric_limits<int64_t>::min();
    return magnitude == kMaxMagnitude + 1 ? std::numeric_limits<int64_t>::min() : -int64_t(magnitude);
  }
  if (overflow || magnitude > kMaxMagnitude) return std::numeric_limits<int64_t>::max();
  return int64_t(magnitude);
}

// A decimal text to the nearest double, independent of the locale. False when the value lies
// beyond the double range; a value too small for a double reads as zero of its sign.
bool doubleFromText(const char* s, size_t n, double* value) {
  std::from_chars_result r = std::from_chars(s, s + n, *value);
  if (r.ec != std::errc::result_out_of_range) return true;
  bool negative = *s == '-';
  // Decimal position of the leading significant digit.
  int64_t position = 0;
  const char* p = negative ? s + 1 : s;
  const char* end = s + n;
  bool seenPoint = false, seenDigit = false;
  for (; p < end && *p != 'e' && *p != 'E'; ++p) {
    if (*p == '.') {
      seenPoint = true;
    } else if (*p != '0' || seenDigit) {
      seenDigit = true;
      if (!seenPoint) ++position;
    } else if (seenPoint) {
      --position;
    }
  }
  int64_t exponent = 0;
  if (p < end) {
    const char* e = p + 1;
    if (e < end && *e == '+') ++e;
    exponent = integerFromText(e, size_t(end - e));
  }
  if (seenDigit && position + exponent > 0) return false;
  *value = negative ? -0.0 : 0.0;
  return true;
}

// A new box for a number as written; null when it cannot be held.
KWObject* numberFromText(const char* s, size_t n) {
  if (std::memchr(s, '.', n) == nullptr) return new KWLongLong(integerFromText(s, n));
  double value = 0.0;
  if (!doubleFromText(s, n, &value)) return nullptr;
  return new KWDouble(value);
}

// ---- reading ----

// Builds the tree under a root container the caller owns. Every new object goes into its
// container at once, so releasing the root frees a partly built tree.
class TreeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TreeBuilder> {
 public:
  TreeBuilder(KWMap* map, KWArray* array) : rootMap_(map), rootArray_(array) { stack_.reserve(16); }

  bool Null() { return true; }
  bool Bool(bool b) { return store(new KWBool(b)); }
  bool RawNumber(const char* s, rapidjson::SizeType n, bool) {
    KWObject* number = numberFromText(s, n);
    return number != nullptr && store(number);
  }
  bool String(const char* s, rapidjson::SizeType n, bool) { return store(new KWString(std::string(s, n))); }
  bool Key(const char* s, rapidjson::SizeType n, bool) {
    key_.assign(s, n);
    return true;
  }
  bool StartObject() { return open(true); }
  bool EndObject(rapidjson::SizeType) { return close(); }
  bool StartArray() { return open(false); }
  bool EndArray(rapidjson::SizeType) { return close(); }

 private:
  struct Frame {
    KWMap* map;      // set when the values go into a map under their keys
    KWArray* array;  // otherwise they are appended here
  };

  bool store(KWObject* object) {
    if (!stack_.empty()) {
      const Frame& top = stack_.back();
      if (top.map != nullptr) {
        top.map->setKeyValue(key_, object);
      } else {
        top.array->addValue(object);
      }
    }
    object->release();
    return true;
  }

  bool open(bool isObject) {
    if (stack_.empty()) return openRoot(isObject);
    if (stack_.size() >= size_t(KWJsonUtil::kMaxDepth)) return false;
    if (isObject) {
      KWMap* map = new KWMap();
      store(map);  // the parent keeps the only reference
      stack_.push_back({map, nullptr});
    } else {
      KWArray* array = new KWArray();
      store(array);
      stack_.push_back({nullptr, array});
    }
    return true;
  }

  bool openRoot(bool isObject) {
    if (rootMap_ != nullptr) {
      if (!isObject) return false;  // array elements carry no names
      stack_.push_back({rootMap_, nullptr});
    } else {
      // A top-level object gives its member values, in text order.
      stack_.push_back({nullptr, rootArray_});
    }
    return true;
  }

  bool close() {
    stack_.pop_back();
    return true;
  }

  KWMap* rootMap_;
  KWArray* rootArray_;
  std::vector<Frame> stack_;
  std::string key_;
};

bool isJsonWhitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Parses text into exactly one of map or array; false when the text is refused.
bool parseInto(const char* text, size_t length, KWMap* map, KWArray* array) {
  size_t start = 0;
  while (start < length && static_cast<unsigned char>(text[start]) < 33) ++start;
  if (start == length) return false;

  rapidjson::MemoryStream stream(text + start, length - start);
  rapidjson::Reader reader;
  TreeBuilder builder(map, array);
  constexpr unsigned kFlags =
      rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseStopWhenDoneFlag;
  if (reader.Parse<kFlags>(stream, builder).IsError()) return false;

  // Only whitespace may follow the value: anything else means the text is not one JSON value.
  for (size_t at = start + stream.Tell(); at < length; ++at) {
    if (!isJsonWhitespace(text[at])) return false;
  }
  return true;
}

// ---- printing ----

void appendNumber(std::string& out, double d) {
  if (!std::isfinite(d)) {
    out += "null";  // JSON has no infinities or NaN; anything else would make the text unreadable
    return;
  }
  char buffer[400];  // "%.0f" of the largest double has 309 digits
  std::to_chars_result r;
  constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
  if (std::fabs(d - std::trunc(d)) <= kEpsilon && d >= -2147483648.0 && d <= 2147483647.0) {
    r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(d));
  } else if (std::fabs(d - std::floor(d)) <= kEpsilon) {
    r = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::fixed, 0);
  } else if (std::fabs(d) < 1e-6 || std::fabs(d) > 1e9) {
    r = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::scientific, 6);
  } else {
    r = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::fixed, 6);
  }
  out.append(buffer, r.ptr);
}

void appendInteger(std::string& out, long long value) {
  char buffer[24];
  std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, r.ptr);
}

// Bytes a string must escape: the quote, the backslash and every byte below 32.
struct EscapeTable {
  bool escaped[256] = {};
  constexpr EscapeTable() {
    for (int c = 0; c < 32; ++c) escaped[c] = true;
    escaped[int('"')] = true;
    escaped[int('\\')] = true;
  }
};
constexpr EscapeTable kEscape;

void appendString(std::string& out, const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  out.push_back('"');
  const char* run = text.data();
  const char* end = run + text.size();
  for (const char* p = run; p < end; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (!kEscape.escaped[c]) continue;
    out.append(run, p);
    run = p + 1;
    out.push_back('\\');
    switch (c) {
      case '"': out.push_back('"'); break;
      case '\\': out.push_back('\\'); break;
      case '\b': out.push_back('b'); break;
      case '\f': out.push_back('f'); break;
      case '\n': out.push_back('n'); break;
      case '\r': out.push_back('r'); break;
      case '\t': out.push_back('t'); break;
      default:
        out += "u00";
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 0x0f]);
    }
  }
  out.append(run, end);
  out.push_back('"');
}

void appendValue(std::string& out, const KWObject* object, int depth);

void appendMap(std::string& out, const KWMap* map, int depth) {
  out.push_back('{');
  bool first = true;
  for (KWMap::Location at = map->startLocation(); at != map->endLocation(); ++at) {
    if (!first) out.push_back(',');
    first = false;
    appendString(out, at->first);
    out.push_back(':');
    appendValue(out, at->second, depth + 1);
  }
  out.push_back('}');
}

void appendArray(std::string& out, const KWArray* array, int depth) {
  out.push_back('[');
  bool first = true;
  for (const KWObject* element : *array) {
    if (!first) out.push_back(',');
    first = false;
    appendValue(out, element, depth + 1);
  }
  out.push_back(']');
}

void appendValue(std::string& out, const KWObject* object, int depth) {
  switch (object->getCID()) {
    case kKWClassIdBool:
      out += static_cast<const KWBool*>(object)->getValue() ? "true" : "false";
      return;
    case kKWClassIdInt:
      return appendInteger(out, static_cast<const KWInt*>(object)->getValue());
    case kKWClassIdIntU:
      return appendInteger(out, static_cast<const KWIntU*>(object)->getValue());
    case kKWClassIdLong:
      return appendInteger(out, static_cast<const KWLong*>(object)->getValue());
    case kKWClassIdLongLong:
      return appendInteger(out, static_cast<const KWLongLong*>(object)->getValue());
    case kKWClassIdFloat:
      return appendNumber(out, static_cast<const KWFloat*>(object)->getValue());
    case kKWClassIdDouble:
      return appendNumber(out, static_cast<const KWDouble*>(object)->getValue());
    case kKWClassIdString:
      return appendString(out, static_cast<const KWString*>(object)->getValue());
    default:
      break;
  }
  const bool container = object->getCID() == kKWClassIdArray || object->getCID() == kKWClassIdMap;
  // Deeper than any readable text: a tree that holds itself, or one built wrongly.
  assert(container && depth <= KWJsonUtil::kMaxDepth && "only JSON-printable objects in a printed tree");
  if (!container || depth > KWJsonUtil::kMaxDepth) {
    out += "null";
    return;
  }
  if (object->getCID() == kKWClassIdMap) return appendMap(out, static_cast<const KWMap*>(object), depth);
  appendArray(out, static_cast<const KWArray*>(object), depth);
}

}  // namespace

KWMap* KWJsonUtil::createKWMapFromString(const std::string& text) {
  return createKWMapFromString(text.data(), text.size());
}

KWMap* KWJsonUtil::createKWMapFromString(const char* text) {
  return text != nullptr ? createKWMapFromString(text, std::strlen(text)) : nullptr;
}

KWMap* KWJsonUtil::createKWMapFromString(const char* text, size_t length) {
  if (text == nullptr || length == 0) return nullptr;
  KWMap* map = new KWMap();
  if (!parseInto(text, length, map, nullptr)) {
    map->release();
    return nullptr;
  }
  return map;
}

KWArray* KWJsonUtil::createKWArrayFromString(const std::string& text) {
  return createKWArrayFromString(text.data(), text.size());
}

KWArray* KWJsonUtil::createKWArrayFromString(const char* text) {
  return text != nullptr ? createKWArrayFromString(text, std::strlen(text)) : nullptr;
}

KWArray* KWJsonUtil::createKWArrayFromString(const char* text, size_t length) {
  if (text == nullptr || length == 0) return nullptr;
  KWArray* array = new KWArray();
  if (!parseInto(text, length, nullptr, array)) {
    array->release();
    return nullptr;
  }
  return array;
}

std::string KWJsonUtil::getStringFromMap(const KWMap* map) {
  std::string out;
  if (map == nullptr) return out;
  out.reserve(256);
  appendMap(out, map, 1);
  return out;
}
