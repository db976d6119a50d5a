// The reader builds the tree from RapidJSON's events with explicit stacks; the printer walks the
// tree depth-first into one string.
#include "KWJsonUtil.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWBool.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWDouble.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWFloat.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWIntU.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLongLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"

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
  // position + exponent > 0, without the sum: the exponent may lie anywhere in the int64 range.
  if (seenDigit && exponent > -position) return false;
  *value = negative ? -0.0 : 0.0;
  return true;
}

// A box that is never freed and ignores retain and release, so one can stand in every tree for
// a common value. Its count stays 1; boxes never change, so nobody can tell it is shared.
template <class Box>
class SharedBox final : public Box {
 public:
  using Box::Box;
  void retain() override {}
  void release() override {}
};

// Shared boxes of the small integers and of the two booleans, made once and never destroyed.
constexpr int64_t kSharedLowest = -16;
constexpr int64_t kSharedHighest = 1023;

KWLongLong* const* sharedIntegers() {
  static KWLongLong* const* boxes = [] {
    auto** table = new KWLongLong*[kSharedHighest - kSharedLowest + 1];
    for (int64_t v = kSharedLowest; v <= kSharedHighest; ++v) table[v - kSharedLowest] = new SharedBox<KWLongLong>(v);
    return table;
  }();
  return boxes;
}

KWBool* sharedBool(bool value) {
  static KWBool* const boxes[2] = {new SharedBox<KWBool>(false), new SharedBox<KWBool>(true)};
  return boxes[value ? 1 : 0];
}

KWObject* integerBox(int64_t value) {
  if (value >= kSharedLowest && value <= kSharedHighest) return sharedIntegers()[value - kSharedLowest];
  return new KWLongLong(value);
}

// A new box for a number as written; null when it cannot be held.
KWObject* numberFromText(const char* s, size_t n) {
  bool point = false;
  for (size_t i = 0; i < n && !point; ++i) point = s[i] == '.';
  if (!point) return integerBox(integerFromText(s, n));
  double value = 0.0;
  if (!doubleFromText(s, n, &value)) return nullptr;
  return new KWDouble(value);
}

}  // namespace

// ---- reading ----

// Builds the tree under a root container the caller owns. The values of an open array or object
// wait on a stack until it closes, so each container is built at once at its final size and a
// map from its members in key order. The destructor releases whatever still waits there, so a
// refused text leaks nothing.
class KWJsonUtil::TreeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TreeBuilder> {
 public:
  // stream is the one the reader reads; a floating number's text is found there.
  TreeBuilder(KWMap* map, KWArray* array, const rapidjson::MemoryStream* stream)
      : rootMap_(map), rootArray_(array), stream_(stream) {
    frames_.reserve(16);
    values_.reserve(64);
    keys_.reserve(64);
  }
  ~TreeBuilder() {
    for (KWObject* value : values_) value->release();
  }
  TreeBuilder(const TreeBuilder&) = delete;
  TreeBuilder& operator=(const TreeBuilder&) = delete;

  bool Null() {
    if (!frames_.empty() && frames_.back().isObject) --keyCount_;  // the member is dropped
    return true;
  }
  bool Bool(bool b) { return store(sharedBool(b)); }
  // Integers arrive exact; their boxes need no text.
  bool Int(int i) { return store(integerBox(i)); }
  bool Uint(unsigned u) { return store(integerBox(u)); }
  bool Int64(int64_t i) { return store(integerBox(i)); }
  bool Uint64(uint64_t u) {
    constexpr uint64_t kMax = uint64_t(std::numeric_limits<int64_t>::max());
    return store(integerBox(u > kMax ? int64_t(kMax) : int64_t(u)));
  }
  // Anything else (a point, an exponent, too many digits) is boxed from its own text, which ends
  // where the reader stands.
  bool Double(double) {
    const char* end = stream_->src_;
    const char* begin = end;
    while (begin > stream_->begin_ && isNumberChar(begin[-1])) --begin;
    KWObject* number = numberFromText(begin, static_cast<size_t>(end - begin));
    if (number == nullptr) return false;
    return store(number);
  }
  bool String(const char* s, rapidjson::SizeType n, bool) { return store(new KWString(std::string(s, n))); }
  bool Key(const char* s, rapidjson::SizeType n, bool) {
    // Key slots keep their buffers from one object to the next.
    if (keyCount_ == keys_.size()) keys_.emplace_back();
    keys_[keyCount_++].assign(s, n);
    return true;
  }
  bool StartObject() { return open(true); }
  bool EndObject(rapidjson::SizeType) { return close(); }
  bool StartArray() { return open(false); }
  bool EndArray(rapidjson::SizeType) { return close(); }

 private:
  static constexpr size_t kInsertionSortLimit = 32;

  static uint64_t orderingPrefix(const std::string& key) {
    unsigned char bytes[8] = {};
    std::memcpy(bytes, key.data(), key.size() < 8 ? key.size() : 8);
    uint64_t prefix = 0;
    for (unsigned char b : bytes) prefix = prefix << 8 | b;
    return prefix;
  }

  struct Frame {
    bool isObject;
    size_t firstValue;  // index in values_ of the first waiting value
    size_t firstKey;    // index in keys_ of the first waiting key (objects only)
  };

  // Top-level scalars go nowhere.
  bool store(KWObject* object) {
    if (frames_.empty()) {
      object->release();
      return true;
    }
    values_.push_back(object);
    return true;
  }

  bool open(bool isObject) {
    if (frames_.size() >= size_t(KWJsonUtil::kMaxDepth)) return false;
    // The root of a map must be an object: array elements carry no names.
    if (frames_.empty() && rootMap_ != nullptr && !isObject) return false;
    frames_.push_back({isObject, values_.size(), keyCount_});
    return true;
  }

  bool close() {
    const Frame frame = frames_.back();
    frames_.pop_back();
    const size_t n = values_.size() - frame.firstValue;
    KWObject** values = values_.data() + frame.firstValue;
    if (frames_.empty()) {
      // A top-level object read into an array gives its member values in text order.
      if (rootMap_ != nullptr) {
        fillMap(rootMap_, frame, n);
      } else {
        rootArray_->reserveSize(static_cast<int>(n));
        for (size_t i = 0; i < n; ++i) rootArray_->adoptValue(values[i]);
        dropWaiting(frame);
      }
      return true;
    }
    KWCollection* container;
    if (frame.isObject) {
      KWMap* map = new KWMap();
      fillMap(map, frame, n);
      container = map;
    } else {
      KWArray* array = new KWArray(static_cast<int>(n));
      for (size_t i = 0; i < n; ++i) array->adoptValue(values[i]);
      dropWaiting(frame);
      container = array;
    }
    return store(container);
  }

  // Stores the frame's n waiting members into an empty map; a repeated key keeps its last value.
  void fillMap(KWMap* map, const Frame& frame, size_t n) {
    std::string* keys = keys_.data() + frame.firstKey;
    KWObject** values = values_.data() + frame.firstValue;
    order_.resize(n);
    for (size_t i = 0; i < n; ++i) order_[i] = static_cast<uint32_t>(i);
    auto before = [keys](uint32_t a, uint32_t b) { return keys[a] < keys[b]; };
    if (n <= kInsertionSortLimit) {
      // The first eight bytes of each key, as a number that orders as the bytes do.
      uint64_t prefix[kInsertionSortLimit];
      for (size_t i = 0; i < n; ++i) prefix[i] = orderingPrefix(keys[i]);
      auto quickBefore = [keys, &prefix](uint32_t a, uint32_t b) {
        if (prefix[a] != prefix[b]) return prefix[a] < prefix[b];
        return keys[a] < keys[b];
      };
      // Stable, in place and allocation-free for the usual small objects.
      for (size_t i = 1; i < n; ++i) {
        const uint32_t moving = order_[i];
        size_t j = i;
        for (; j > 0 && quickBefore(moving, order_[j - 1]); --j) order_[j] = order_[j - 1];
        order_[j] = moving;
      }
    } else if (!std::is_sorted(order_.begin(), order_.end(), before)) {
      std::stable_sort(order_.begin(), order_.end(), before);
    }
    map->reserveEntries(n);
    for (size_t i = 0; i < n; ++i) {
      const uint32_t at = order_[i];
      if (i + 1 < n && keys[order_[i + 1]] == keys[at]) {
        values[at]->release();  // a later member wins
        continue;
      }
      map->adoptEntry(std::move(keys[at]), values[at]);
    }
    dropWaiting(frame);
  }

  // Forgets the frame's waiting values, whose references their container now holds.
  void dropWaiting(const Frame& frame) {
    values_.resize(frame.firstValue);
    if (frame.isObject) keyCount_ = frame.firstKey;
  }

  static bool isNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
  }

  KWMap* rootMap_;
  KWArray* rootArray_;
  const rapidjson::MemoryStream* stream_;
  std::vector<Frame> frames_;
  std::vector<KWObject*> values_;
  std::vector<std::string> keys_;  // slots 0..keyCount_-1 are in use
  size_t keyCount_ = 0;
  std::vector<uint32_t> order_;
};

namespace {

// The text with its strings made strict: a raw tab or line break becomes its escape, and a
// backslash before a character that starts no escape is dropped, so the character stands for
// itself. Everything outside strings is copied unchanged.
std::string withStrictStrings(const char* text, size_t length) {
  std::string out;
  out.reserve(length + 16);
  bool inString = false;
  for (size_t i = 0; i < length; ++i) {
    char c = text[i];
    if (!inString) {
      if (c == '"') inString = true;
      out.push_back(c);
      continue;
    }
    if (c == '"') {
      inString = false;
      out.push_back(c);
      continue;
    }
    if (c == '\\' && i + 1 < length) {
      char next = text[i + 1];
      if (std::strchr("\"\\/bfnrtu", next) != nullptr && next != '\0') {
        out.push_back(c);
        out.push_back(next);
        ++i;
        continue;
      }
      c = text[++i];  // any other character stands for itself
    }
    if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

// Parses one value from the text into the builder; the error, or kParseErrorNone.
int KWJsonUtil::parseValue(const char* text, size_t length, KWMap* map, KWArray* array) {
  rapidjson::MemoryStream stream(text, length);
  rapidjson::Reader reader;
  TreeBuilder builder(map, array, &stream);
  // Numbers come as values: the reader raises the same errors on their text either way. The
  // recursive reader is bounded too: the builder refuses to open a container past kMaxDepth.
  constexpr unsigned kFlags = rapidjson::kParseStopWhenDoneFlag;
  return reader.Parse<kFlags>(stream, builder).Code();
}

// Parses text into exactly one of map or array; false when the text is refused. Only the first
// complete value is read: whatever follows it (a trailing NUL included) is ignored.
bool KWJsonUtil::parseInto(const char* text, size_t length, KWMap* map, KWArray* array) {
  size_t start = 0;
  while (start < length && static_cast<unsigned char>(text[start]) < 33) ++start;
  if (start == length) return false;

  int error = parseValue(text + start, length - start, map, array);
  if (error == rapidjson::kParseErrorStringEscapeInvalid || error == rapidjson::kParseErrorStringInvalidEncoding) {
    // Strings as outside senders write them: raw tabs and line breaks, needless backslashes.
    const std::string strict = withStrictStrings(text + start, length - start);
    error = parseValue(strict.data(), strict.size(), map, array);
  }
  return error == rapidjson::kParseErrorNone;
}

namespace {

// ---- printing ----

void appendNumber(std::string& out, double d) {
  if (!std::isfinite(d)) {
    out += "null";  // JSON has no infinities or NaN; anything else would make the text unreadable
    return;
  }
  char buffer[400];  // "%.0f" of the largest double has 309 digits
  std::to_chars_result r;
  // Only a value without any fraction is integral: an absolute tolerance would print every
  // value closer to a whole number than the epsilon (all of them near zero) as that number.
  const bool integral = d == std::trunc(d);
  if (integral && d >= -2147483648.0 && d <= 2147483647.0) {
    r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(d));
  } else if (integral) {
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

// True when one of the eight bytes in word must be escaped.
inline bool anyEscaped(uint64_t word) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHigh = 0x8080808080808080ull;
  const uint64_t control = (word - kOnes * 0x20) & ~word;
  const uint64_t quote = word ^ (kOnes * '"');
  const uint64_t backslash = word ^ (kOnes * '\\');
  return ((control | ((quote - kOnes) & ~quote) | ((backslash - kOnes) & ~backslash)) & kHigh) != 0;
}

void appendString(std::string& out, const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  out.push_back('"');
  const char* run = text.data();
  const char* end = run + text.size();
  const char* p = run;
  for (;;) {
    // Whole words free of escapes go by eight bytes at a time.
    while (end - p >= 8) {
      uint64_t word;
      std::memcpy(&word, p, sizeof word);
      if (anyEscaped(word)) break;
      p += 8;
    }
    while (p < end && !kEscape.escaped[static_cast<unsigned char>(*p)]) ++p;
    if (p == end) break;
    const unsigned char c = static_cast<unsigned char>(*p);
    out.append(run, p);
    run = ++p;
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
  const int16_t classId = object->getCID();
  switch (classId) {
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
  const bool container = classId == kKWClassIdArray || classId == kKWClassIdMap;
  // Deeper than any readable text: a tree that holds itself, or one built wrongly.
  assert(container && depth <= KWJsonUtil::kMaxDepth && "only JSON-printable objects in a printed tree");
  if (!container || depth > KWJsonUtil::kMaxDepth) {
    out += "null";
    return;
  }
  if (classId == kKWClassIdMap) return appendMap(out, static_cast<const KWMap*>(object), depth);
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

std::string KWJsonUtil::getStringFromArray(const KWArray* array) {
  std::string out;
  if (array == nullptr) return out;
  appendArray(out, array, 1);
  return out;
}
