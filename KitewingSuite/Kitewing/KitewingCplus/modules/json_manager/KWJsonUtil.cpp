// The reader builds the tree from RapidJSON's events with explicit stacks, all of it in one arena;
// the printer walks the tree depth-first into one string.
#include "KWJsonUtil.h"

#include <rapidjson/reader.h>
#include <rapidjson/stream.h>

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>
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
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWTreeArena.h"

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

// digits / 10^fractionDigits, the nearest double to it, when one division gives that: both exact
// as doubles (digits below 2^53, the power at most 10^22) and arithmetic done in double precision,
// the quotient is correctly rounded. False when it does not apply.
bool decimalFromDigits(uint64_t digits, size_t fractionDigits, double* value) {
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr uint64_t kExactDigits = uint64_t(1) << 53;
  if (digits > kExactDigits || fractionDigits >= sizeof kPowersOfTen / sizeof kPowersOfTen[0]) return false;
  *value = static_cast<double>(digits) / kPowersOfTen[fractionDigits];
  return true;
#else
  (void)digits;
  (void)fractionDigits;
  (void)value;
  return false;
#endif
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

}  // namespace

// ---- reading ----

// Builds the tree in one arena from the reader's events. The values of an open array or object
// wait on a stack until it closes, so each container is built at once at its final size and a
// map from its members in key order. Keys are interned: each distinct key is stored once per tree
// and known by a number while the text is read. The destructor releases whatever still waits, so
// a refused text leaks nothing.
class KWJsonUtil::TreeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TreeBuilder> {
 public:
  // mapRoot: the root must be an object, read as a map; otherwise the root is read as an array.
  TreeBuilder(bool mapRoot, size_t textBytes)
      : mapRoot_(mapRoot), arena_(KWTreeArena::create(textBytes * kTreeBytesPerTextByte)) {
    frames_.reserve(16);
    values_.reserve(64);
    keyIds_.reserve(64);
    table_.assign(kFirstTableSize, 0);
  }
  ~TreeBuilder() {
    for (KWObject* value : values_) value->release();
    if (root_ != nullptr) root_->release();
    arena_->done();
  }
  TreeBuilder(const TreeBuilder&) = delete;
  TreeBuilder& operator=(const TreeBuilder&) = delete;

  // The root container with its reference once the text's value is complete; null when that
  // value is a scalar.
  KWCollection* takeRoot() { return std::exchange(root_, nullptr); }

  bool Null() {
    if (!frames_.empty() && frames_.back().isObject) keyIds_.pop_back();  // the member is dropped
    return true;
  }
  bool Bool(bool b) { return store(sharedBool(b)); }
  // Numbers come as their text, checked by the reader, and are boxed from it alone.
  bool RawNumber(const char* s, rapidjson::SizeType n, bool) {
    KWObject* number = numberFromText(s, size_t(n));
    if (number == nullptr) return false;
    return store(number);
  }
  bool String(const char* s, rapidjson::SizeType n, bool) { return store(arena_->make<KWString>(s, size_t(n))); }
  bool Key(const char* s, rapidjson::SizeType n, bool) {
    const std::string_view text(s, n);
    // Most often the key the last object closed at this depth had at this place: compared
    // alone, it spares the hash.
    const Frame& frame = frames_.back();
    const size_t place = keyIds_.size() - frame.firstKey;
    if (place < frame.guessCount) {
      const uint32_t guess = frame.guesses[place];
      if (sameBytes(known_[guess].key.view(), text)) {
        keyIds_.push_back(guess);
        return true;
      }
    }
    keyIds_.push_back(intern(text));
    return true;
  }
  bool StartObject() { return open(true); }
  bool EndObject(rapidjson::SizeType) { return close(); }
  bool StartArray() { return open(false); }
  bool EndArray(rapidjson::SizeType) { return close(); }

 private:
  // The arena's first chunk is sized for a tree this many times its text.
  static constexpr size_t kTreeBytesPerTextByte = 3;
  static constexpr size_t kInsertionSortLimit = 32;
  static constexpr size_t kFirstTableSize = 64;

  struct Frame {
    bool isObject;
    size_t firstValue;  // index in values_ of the first waiting value
    size_t firstKey;    // index in keyIds_ of the first waiting key (objects only)
    // The keys of the last object closed at this depth, which stay put while this one is open.
    const uint32_t* guesses;
    size_t guessCount;
  };
  // The keys of the last object ordered at one depth, by number, and their key order.
  struct KnownOrder {
    std::vector<uint32_t> ids;
    std::vector<uint32_t> order;
  };
  // A distinct key of the text: the tree's copy and what orders and finds it.
  struct KnownKey {
    KWMapKey key;
    uint64_t prefix;  // the first eight bytes as a number that orders as the bytes do
    uint64_t hash;
  };

  static uint64_t orderingPrefix(std::string_view key) {
    unsigned char bytes[8] = {};
    std::memcpy(bytes, key.data(), key.size() < 8 ? key.size() : 8);
    uint64_t prefix = 0;
    for (unsigned char b : bytes) prefix = prefix << 8 | b;
    return prefix;
  }
  // Eight bytes a step: keys are short, and one multiply per byte would be most of their cost.
  static uint64_t hashOf(std::string_view key) {
    constexpr uint64_t kMix = 0x9E3779B97F4A7C15ull;
    uint64_t hash = key.size() * kMix;
    const char* p = key.data();
    size_t n = key.size();
    for (; n >= 8; p += 8, n -= 8) {
      uint64_t word;
      std::memcpy(&word, p, sizeof word);
      hash = (hash ^ word) * kMix;
    }
    uint64_t tail = 0;
    for (size_t i = 0; i < n; ++i) tail |= uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
    hash = (hash ^ tail) * kMix;
    return hash ^ (hash >> 32);
  }

  // Keys and objects are short: a loop beats a call to memcmp.
  static bool sameBytes(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }
  static bool sameIds(const uint32_t* a, const uint32_t* b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }

  // The number of the key, known from now on.
  uint32_t intern(std::string_view text) {
    const uint64_t hash = hashOf(text);
    const size_t mask = table_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
      const uint32_t slot = table_[at];
      if (slot == 0) return addKey(at, text, hash);
      const KnownKey& known = known_[slot - 1];
      if (known.hash == hash && sameBytes(known.key.view(), text)) return slot - 1;
    }
  }
  uint32_t addKey(size_t at, std::string_view text, uint64_t hash) {
    const auto id = static_cast<uint32_t>(known_.size());
    known_.push_back({KWMapKey::carvedIn(*arena_, text), orderingPrefix(text), hash});
    table_[at] = id + 1;
    if (2 * known_.size() > table_.size()) growTable();
    return id;
  }
  void growTable() {
    table_.assign(2 * table_.size(), 0);
    const size_t mask = table_.size() - 1;
    for (uint32_t id = 0; id < known_.size(); ++id) {
      size_t at = known_[id].hash & mask;
      while (table_[at] != 0) at = (at + 1) & mask;
      table_[at] = id + 1;
    }
  }

  KWObject* integerBox(int64_t value) {
    if (value >= kSharedLowest && value <= kSharedHighest) return sharedIntegers()[value - kSharedLowest];
    return arena_->make<KWLongLong>(value);
  }
  // A new box for a number as written; null when it cannot be held.
  KWObject* numberFromText(const char* s, size_t n) {
    // Plain integers of up to 18 digits and plain decimals of up to 15, nearly all numbers, in
    // one pass.
    const bool negative = s[0] == '-';
    if (n - negative <= 18) {
      uint64_t digits = 0;
      size_t i = negative;
      for (; i < n && unsigned(s[i] - '0') < 10u; ++i) digits = digits * 10 + unsigned(s[i] - '0');
      if (i == n) return integerBox(negative ? -int64_t(digits) : int64_t(digits));
      if (s[i] == '.' && n - negative <= 16) {
        const size_t point = i;
        for (++i; i < n && unsigned(s[i] - '0') < 10u; ++i) digits = digits * 10 + unsigned(s[i] - '0');
        double value = 0.0;
        if (i == n && decimalFromDigits(digits, n - point - 1, &value)) {
          return arena_->make<KWDouble>(negative ? -value : value);
        }
      }
    }
    bool point = false;
    for (size_t i = 0; i < n && !point; ++i) point = s[i] == '.';
    if (!point) return integerBox(integerFromText(s, n));
    double value = 0.0;
    if (!doubleFromText(s, n, &value)) return nullptr;
    return arena_->make<KWDouble>(value);
  }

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
    if (frames_.empty() && mapRoot_ && !isObject) return false;
    const size_t depth = frames_.size();
    const std::vector<uint32_t>* last = isObject && depth < orders_.size() ? &orders_[depth].ids : nullptr;
    frames_.push_back({isObject, values_.size(), keyIds_.size(), last ? last->data() : nullptr, last ? last->size() : 0});
    return true;
  }

  // A top-level object read into an array gives its member values in text order.
  bool close() {
    const Frame frame = frames_.back();
    frames_.pop_back();
    const size_t n = values_.size() - frame.firstValue;
    const bool asMap = frame.isObject && (mapRoot_ || !frames_.empty());
    KWCollection* container = asMap ? static_cast<KWCollection*>(makeMap(frame, n)) : makeArray(frame, n);
    if (frames_.empty()) {
      root_ = container;
      return true;
    }
    return store(container);
  }

  KWArray* makeArray(const Frame& frame, size_t n) {
    KWArray* array = arena_->make<KWArray>();
    if (n > 0) array->lendSlots(arena_->room<KWObject*>(n), n);
    KWObject** values = values_.data() + frame.firstValue;
    for (size_t i = 0; i < n; ++i) array->adoptValue(values[i]);
    dropWaiting(frame);
    return array;
  }

  // A map of the frame's n waiting members; a repeated key keeps its last value.
  KWMap* makeMap(const Frame& frame, size_t n) {
    const uint32_t* ids = keyIds_.data() + frame.firstKey;
    KWObject** values = values_.data() + frame.firstValue;
    const uint32_t* order = orderOf(ids, n);
    KWMap* map = arena_->make<KWMap>();
    if (n > 0) map->lendEntries(arena_->room<KWMap::Entry>(n), n);
    for (size_t i = 0; i < n; ++i) {
      const uint32_t at = order[i];
      if (i + 1 < n && ids[order[i + 1]] == ids[at]) {
        values[at]->release();  // a later member wins
        continue;
      }
      map->adoptEntry(known_[ids[at]].key.share(), values[at]);
    }
    dropWaiting(frame);
    return map;
  }

  // The members' positions in key order (stable, so a repeated key's last member comes last). The
  // objects at one depth mostly share their keys in the same text order (the elements of one
  // array): the last order found at each depth is kept and reused.
  const uint32_t* orderOf(const uint32_t* ids, size_t n) {
    const size_t depth = frames_.size();
    if (orders_.size() <= depth) orders_.resize(depth + 1);
    KnownOrder& known = orders_[depth];
    if (n == known.ids.size() && sameIds(ids, known.ids.data(), n)) return known.order.data();
    known.ids.assign(ids, ids + n);
    std::vector<uint32_t>& order = known.order;
    order.resize(n);
    for (size_t i = 0; i < n; ++i) order[i] = static_cast<uint32_t>(i);
    auto before = [this, ids](uint32_t a, uint32_t b) {
      const KnownKey& ka = known_[ids[a]];
      const KnownKey& kb = known_[ids[b]];
      if (ka.prefix != kb.prefix) return ka.prefix < kb.prefix;
      return ids[a] != ids[b] && ka.key.view() < kb.key.view();
    };
    if (n > kInsertionSortLimit) {
      std::stable_sort(order.begin(), order.end(), before);
      return order.data();
    }
    // Stable, in place and allocation-free for the usual small objects.
    for (size_t i = 1; i < n; ++i) {
      const uint32_t moving = order[i];
      size_t j = i;
      for (; j > 0 && before(moving, order[j - 1]); --j) order[j] = order[j - 1];
      order[j] = moving;
    }
    return order.data();
  }

  // Forgets the frame's waiting values, whose references their container now holds.
  void dropWaiting(const Frame& frame) {
    values_.resize(frame.firstValue);
    if (frame.isObject) keyIds_.resize(frame.firstKey);
  }

  const bool mapRoot_;
  // Held until the builder goes; every value carved there holds it too.
  KWTreeArena* const arena_;
  KWCollection* root_ = nullptr;  // owned until taken
  std::vector<Frame> frames_;
  std::vector<KWObject*> values_;  // owned: the waiting values
  std::vector<uint32_t> keyIds_;   // the waiting keys
  std::vector<KnownKey> known_;    // by key number
  std::vector<uint32_t> table_;    // open addressing over known_: key number + 1, or 0
  std::vector<KnownOrder> orders_;  // by depth, the root's first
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

// Parses one value from the text, length bytes followed by a NUL, which the reader overwrites: its
// strings are decoded where they stand, so each is copied once, into the tree. A NUL inside the
// text ends it for the reader as the end of the text would. The reader's error, or
// kParseErrorNone with the new root (null for a scalar) in *root.
int KWJsonUtil::parseValue(char* text, size_t length, bool mapRoot, KWCollection** root) {
  rapidjson::InsituStringStream stream(text);
  rapidjson::Reader reader;
  TreeBuilder builder(mapRoot, length);
  // Numbers come as their text: the reader checks it and raises the same errors as for values,
  // and the builder reads it once. The recursive reader is bounded too: the builder refuses to
  // open a container past kMaxDepth.
  constexpr unsigned kFlags =
      rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseStopWhenDoneFlag;
  const int error = reader.Parse<kFlags>(stream, builder).Code();
  if (error == rapidjson::kParseErrorNone) *root = builder.takeRoot();
  return error;
}

// Parses text into a new tree whose root is a map (mapRoot) or an array; false when the text is
// refused. A scalar gives a new empty root. Only the first complete value is read: whatever
// follows it (a trailing NUL included) is ignored.
bool KWJsonUtil::parseTree(const char* text, size_t length, bool mapRoot, KWCollection** root) {
  *root = nullptr;
  size_t start = 0;
  while (start < length && static_cast<unsigned char>(text[start]) < 33) ++start;
  if (start == length) return false;

  text += start;
  length -= start;
  int error = 0;
  {
    // The reader's copy, uninitialised but for its end.
    std::unique_ptr<char[]> copy(new char[length + 1]);
    std::memcpy(copy.get(), text, length);
    copy[length] = '\0';
    error = parseValue(copy.get(), length, mapRoot, root);
  }
  if (error == rapidjson::kParseErrorStringEscapeInvalid || error == rapidjson::kParseErrorStringInvalidEncoding) {
    // Strings as outside senders write them: raw tabs and line breaks, needless backslashes.
    std::string strict = withStrictStrings(text, length);
    error = parseValue(strict.data(), strict.size(), mapRoot, root);
  }
  if (error != rapidjson::kParseErrorNone) return false;
  if (*root == nullptr) *root = mapRoot ? static_cast<KWCollection*>(new KWMap()) : new KWArray();
  return true;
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
  out.append(buffer, static_cast<size_t>(r.ptr - buffer));
}

void appendInteger(std::string& out, long long value) {
  char buffer[24];
  std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, static_cast<size_t>(r.ptr - buffer));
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

void appendString(std::string& out, std::string_view text) {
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
    out.append(run, static_cast<size_t>(p - run));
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
  out.append(run, static_cast<size_t>(end - run));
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
  KWCollection* root = nullptr;
  return parseTree(text, length, true, &root) ? static_cast<KWMap*>(root) : nullptr;
}

KWArray* KWJsonUtil::createKWArrayFromString(const std::string& text) {
  return createKWArrayFromString(text.data(), text.size());
}

KWArray* KWJsonUtil::createKWArrayFromString(const char* text) {
  return text != nullptr ? createKWArrayFromString(text, std::strlen(text)) : nullptr;
}

KWArray* KWJsonUtil::createKWArrayFromString(const char* text, size_t length) {
  if (text == nullptr || length == 0) return nullptr;
  KWCollection* root = nullptr;
  return parseTree(text, length, false, &root) ? static_cast<KWArray*>(root) : nullptr;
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
