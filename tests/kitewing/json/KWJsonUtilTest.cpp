// JSON text to boxed trees and back: number classes, the reader's and the printer's rules,
// refusals, depth, and the public JSON parsing test suite.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <locale.h>
#include <fstream>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWBool.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWDouble.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWFloat.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWIntU.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLongLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWNull.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "tests/support/SourcePaths.h"

namespace {

// Holds a JSON reader and printer to tables of expected results and to each other. The parse
// helpers adopt what the reader returns, so a refused text shows as an empty reference and an
// accepted tree is freed at the end of its scope; a third helper wraps one boxed value in a map,
// because the printer takes a map. Tests of numbers, structure, loose input and depth come first,
// then printing and round trips. Random edits and a directory of sample files finally check that
// whatever reads also prints as text that reads again.
KWRef<KWMap> parseMap(const std::string& text) { return KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(text)); }
KWRef<KWArray> parseArray(const std::string& text) {
  return KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(text));
}

// Stores a new boxed value under key, leaving the map the only owner.
void put(KWMap* map, const std::string& key, KWObject* value) {
  // The map takes its own reference first; releasing before that could destroy the value while it
  // is being stored.
  map->setKeyValue(key, value);
  value->release();
}

// Uses up the caller's reference to value. The result is the whole object, so a boxed -5 comes
// back as {"v":-5}.
std::string printOne(KWObject* value) {
  KWRef<KWMap> map = KWRef<KWMap>::adopt(new KWMap());
  put(map.get(), "v", value);
  return KWJsonUtil::getStringFromMap(map.get());
}

// ---- reading numbers ----

struct IntegerCase {
  // Pasted unquoted into {"v":...}, so it must be a bare JSON number.
  const char* text;
  int64_t value;
};

// The rule behind the rows: without a decimal point a number is an integer, whatever its exponent.
// 25e17 is 25 with 17 zeros, which still fits; 15e-1 is 1.5 and loses its fraction to give 1; 1e19
// is above 9223372036854775807 and stops at that limit instead of wrapping.
const IntegerCase kIntegerCases[] = {
    {"0", 0},
    {"-0", 0},
    {"7", 7},
    {"-12", -12},
    {"12345678901234", 12345678901234},  // fourteen digits, exact
    {"999999999999999999", 999999999999999999},  // eighteen digits, and the nineteen after them
    {"-999999999999999999", -999999999999999999},
    {"1000000000000000000", 1000000000000000000},
    {"18446744073709551616", std::numeric_limits<int64_t>::max()},  // 2^64: no 64-bit wrap
    {"9007199254740993", 9007199254740993},  // 2^53 + 1: no double holds it
    {"-9007199254740993", -9007199254740993},
    {"9223372036854775807", std::numeric_limits<int64_t>::max()},
    {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
    {"1e3", 1000},  // an exponent without a decimal point stays an integer
    {"1E3", 1000},
    {"1e+2", 100},
    {"1e5", 100000},
    {"25e17", 2500000000000000000},
    {"15e-1", 1},  // truncated toward zero
    {"-15e-1", -1},
    {"1e-5", 0},
    {"0e300", 0},
    {"123e-10000000", 0},
    // Beyond the 64-bit range: saturated.
    {"9223372036854775808", std::numeric_limits<int64_t>::max()},
    {"-9223372036854775809", std::numeric_limits<int64_t>::min()},
    {"100000000000000000000", std::numeric_limits<int64_t>::max()},
    {"-123123123123123123123123123123", std::numeric_limits<int64_t>::min()},
    {"1e19", std::numeric_limits<int64_t>::max()},
    {"-1e300", std::numeric_limits<int64_t>::min()},
};

TEST(KWJsonUtilNumbers, IntegersBecomeExactLongLongs) {
  for (const IntegerCase& c : kIntegerCases) {
    KWRef<KWMap> map = parseMap(std::string("{\"v\":") + c.text + "}");
    ASSERT_NE(map.get(), nullptr) << c.text;
    const KWObject* v = map->getValueForKey("v");
    ASSERT_NE(v, nullptr) << c.text;
    // Must come before the cast below: static_cast checks nothing, so reading a value of another
    // class through it would be undefined.
    ASSERT_EQ(v->getCID(), kKWClassIdLongLong) << c.text;
    EXPECT_EQ(static_cast<const KWLongLong*>(v)->getValue(), c.value) << c.text;
  }
}

// The sign of a zero counts here, so -0.0 and 0.0 are different expectations.
struct DoubleCase {
  const char* text;
  double value;
};

// A decimal point makes a double even of a whole number such as 2.0. 9007199254740993.0 lies
// halfway between the doubles ending in 992 and 994, and the tie goes to the even one, 992.
// Numbers too small for a double become zero and keep the sign of their text.
const DoubleCase kDoubleCases[] = {
    {"1.0", 1.0},
    {"2.0", 2.0},
    {"-0.5", -0.5},
    {"0.1", 0.1},
    {"-0.0", -0.0},
    {"1.5e3", 1500.0},
    {"1.5E+3", 1500.0},
    {"1.5e300", 1.5e300},
    {"2.5e-3", 0.0025},
    {"9007199254740993.0", 9007199254740992.0},  // nearest double
    {"4.9e-324", 4.9e-324},
    {"123.456e-789", 0.0},  // underflow
    {"-123.456e-789", -0.0},
    // Exponents far beyond the int64 range: too small for a double, so zero.
    {"0.09e-9888908883908880888", 0.0},
    {"-1.5e-99999999999999999999999", -0.0},
    {"0.5e-9223372036854775808", 0.0},
};

TEST(KWJsonUtilNumbers, DecimalPointMakesDoubles) {
  for (const DoubleCase& c : kDoubleCases) {
    KWRef<KWMap> map = parseMap(std::string("{\"v\":") + c.text + "}");
    ASSERT_NE(map.get(), nullptr) << c.text;
    const KWObject* v = map->getValueForKey("v");
    ASSERT_NE(v, nullptr) << c.text;
    ASSERT_EQ(v->getCID(), kKWClassIdDouble) << c.text;
    double d = static_cast<const KWDouble*>(v)->getValue();
    EXPECT_EQ(d, c.value) << c.text;
    // -0.0 == 0.0 is true, so the line above would let a lost sign through.
    EXPECT_EQ(std::signbit(d), std::signbit(c.value)) << c.text;
  }
}

// Every decimal reads as the nearest double, the one strtod gives in the C locale: short ones (read
// by one division) and those past it, with long mantissas, exponents, subnormals and signed zeros.
TEST(KWJsonUtilNumbers, DecimalsReadAsTheNearestDouble) {
  // Plain strtod follows the process locale, where the decimal sign may be a comma. An explicit C
  // locale keeps the expected values independent of that setting.
  const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  ASSERT_NE(cLocale, static_cast<locale_t>(0));
  std::vector<std::string> texts = {
      "0.1", "0.2", "0.3", "-0.0", "0.0", "1.25", "142.857143", "-1.5", "0.000001", "0.0000000000001",
      "8.589973e9", "123456789012345.6", "12345678901234.5", "99999999999999.9", "999999999999999.9",
      "9007199254740991.0", "9007199254740993.0", "0.30000000000000004", "1.0000000000000002",
      "3.14159265358979323846264338327950288", "2.2250738585072011e-308", "2.2250738585072014e-308",
      "4.9406564584124654e-324", "2.4703282292062328e-324", "1.5e-310", "-1.5e-310", "1.7976931348623157e308",
      "0.1e1", "1.5E-5", "-2.5e+3", "-0.0e10", "0.000000000000000000000000000001",
      "1234567890.1234567890123456789", "7.00000000000000088817841970012523233890533447265625"};
  // A fixed seed makes the same 20000 texts on each run, so a failure can be repeated.
  std::mt19937_64 random(115);
  for (int i = 0; i < 20000; ++i) {
    // Up to 17 digits with the point anywhere among them, some with an exponent that keeps them
    // within the double range or takes them below it.
    std::string digits = std::to_string(random() % 100000000000000000ull);
    // point runs from 1 to the number of digits, so a digit stands before the decimal point in any
    // case. With digits 123, point 1 gives 1.23, and point 3 gives 123.0, the added zero being
    // there because JSON wants a digit after the point too.
    const size_t point = 1 + random() % digits.size();
    std::string text = (random() & 1 ? "-" : "") + digits.substr(0, point) + "." +
                       (point < digits.size() ? digits.substr(point) : "0");
    // The exponent runs from -360 to 279. With at most 17 digits before the point the value stays
    // below 1e296, well under the largest double, so no text is refused as too large, while the
    // low end reaches subnormals and zero.
    if (random() % 4 == 0) text += "e" + std::to_string(int(random() % 640) - 360);
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    KWRef<KWMap> map = parseMap("{\"v\":" + text + "}");
    ASSERT_NE(map.get(), nullptr) << text;
    const KWObject* v = map->getValueForKey("v");
    ASSERT_EQ(v->getCID(), kKWClassIdDouble) << text;
    const double read = static_cast<const KWDouble*>(v)->getValue();
    const double expected = strtod_l(text.c_str(), nullptr, cLocale);
    // Compares the bits rather than the values, so a result one step off fails, and so does a zero
    // with the wrong sign.
    EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << text << ": " << read << " against " << expected;
  }
  freelocale(cLocale);
}

// A number past the double range refuses the whole text instead of turning into infinity. This
// holds without a decimal point as well: -1e300 in the integer table saturates, but -1e9999 is
// refused.
TEST(KWJsonUtilNumbers, BeyondTheDoubleRangeIsRefused) {
  EXPECT_EQ(parseMap("{\"v\":1.5e400}").get(), nullptr);
  EXPECT_EQ(parseMap("{\"v\":-1e9999}").get(), nullptr);
  EXPECT_EQ(parseMap("{\"v\":0e999999}").get(), nullptr);  // the exponent alone is out of range
  EXPECT_EQ(parseMap("{\"v\":1.5e9888908883908880888}").get(), nullptr);  // exponent beyond int64
  EXPECT_EQ(parseMap("{\"v\":1.7976931348623159e308}").get(), nullptr);  // just past the largest double
  EXPECT_EQ(parseMap("{\"v\":-1797693134862315807937289714053034150799341327100378269361737789804449682927647509466490179775872070963302864166928879109465555478519404026306574886715058206819089020007083836762738548458177115317644757302700698555713669596228429148198608349364752927190741684443655107043427115596995080930428801779041744977919.5}").get(), nullptr);
  // The largest finite double still reads, so the limit is not drawn too low.
  EXPECT_NE(parseMap("{\"v\":1.7976931348623157e308}").get(), nullptr);
}

// ---- reading structure ----

TEST(KWJsonUtilReader, ExampleObjectGivesTheRightClasses) {
  KWRef<KWMap> map = parseMap(R"({"a":1,"b":2.0,"c":"x","d":true,"e":null})");
  ASSERT_NE(map.get(), nullptr);
  // Five members are written but four are counted, because the null one is not stored.
  EXPECT_EQ(map->count(), 4);
  ASSERT_EQ(map->getValueForKey("a")->getCID(), kKWClassIdLongLong);
  EXPECT_EQ(static_cast<const KWLongLong*>(map->getValueForKey("a"))->getValue(), 1);
  ASSERT_EQ(map->getValueForKey("b")->getCID(), kKWClassIdDouble);
  EXPECT_EQ(static_cast<const KWDouble*>(map->getValueForKey("b"))->getValue(), 2.0);
  ASSERT_EQ(map->getValueForKey("c")->getCID(), kKWClassIdString);
  EXPECT_EQ(static_cast<const KWString*>(map->getValueForKey("c"))->getValue(), "x");
  ASSERT_EQ(map->getValueForKey("d")->getCID(), kKWClassIdBool);
  EXPECT_TRUE(static_cast<const KWBool*>(map->getValueForKey("d"))->getValue());
  // A dropped null looks the same as a key that was not in the text.
  EXPECT_EQ(map->getValueForKey("e"), nullptr);
}

TEST(KWJsonUtilReader, RepeatedKeyKeepsTheLastValue) {
  KWRef<KWMap> map = parseMap(R"({"a":1,"a":2})");
  ASSERT_NE(map.get(), nullptr);
  EXPECT_EQ(map->count(), 1);
  EXPECT_EQ(map->getLongLongValueForKey("a", 0), 2);

  // A later null is dropped, so the earlier value stays.
  map = parseMap(R"({"a":1,"a":null})");
  ASSERT_NE(map.get(), nullptr);
  EXPECT_EQ(map->getLongLongValueForKey("a", 0), 1);
}

// Members in any text order come out in key order, a repeated key keeping its last value however
// far apart the two are, at every depth.
TEST(KWJsonUtilReader, MembersInAnyOrderPrintInKeyOrder) {
  struct Case {
    const char* text;
    const char* printed;
  };
  // Keys sort by their bytes. In the row with five different keys the empty key comes first, then
  // B (0x42) before a (0x61), a before the longer ab, and é last, since its UTF-8 form starts with
  // 0xc3.
  const Case kCases[] = {
      {R"({"b":1,"a":2,"c":3})", R"({"a":2,"b":1,"c":3})"},
      {R"({"c":1,"b":2,"a":3})", R"({"a":3,"b":2,"c":1})"},
      {R"({"b":1,"a":2,"b":3,"c":4,"a":5})", R"({"a":5,"b":3,"c":4})"},
      {R"({"b":1,"a":null,"c":null,"a":2})", R"({"a":2,"b":1})"},
      {R"({"b":1,"b":null})", R"({"b":1})"},
      {R"({"ab":1,"a":2,"B":3,"":4,"é":5})", R"({"":4,"B":3,"a":2,"ab":1,"é":5})"},
      {R"({"z":{"y":[{"b":1,"a":2},{"d":null,"c":3}],"x":{}},"m":[]})",
       R"({"m":[],"z":{"x":{},"y":[{"a":2,"b":1},{"c":3}]}})"},
      // Objects of one array in one member order, another, the first again; maps nested between.
      {R"({"l":[{"bb":1,"a":{"dd":1,"c":2},"c":3},{"bb":4,"a":{"c":5,"dd":6},"c":7},)"
       R"({"bb":8,"a":{"dd":9,"c":10},"c":11},{"c":12,"bb":13,"a":{"dd":14,"c":15}}]})",
       R"({"l":[{"a":{"c":2,"dd":1},"bb":1,"c":3},{"a":{"c":5,"dd":6},"bb":4,"c":7},)"
       R"({"a":{"c":10,"dd":9},"bb":8,"c":11},{"a":{"c":15,"dd":14},"bb":13,"c":12}]})"},
      {R"({"l":[{"a":1,"a":2},{"a":3,"a":4}]})", R"({"l":[{"a":2},{"a":4}]})"},
      // At one place in turn: a key, a longer one it starts, a dropped member, another order.
      {R"({"l":[{"a":1,"b":2.5},{"ab":3,"b":4},{"a":null,"b":5},{"b":6,"a":7},{"a":8,"bc":9}]})",
       R"({"l":[{"a":1,"b":2.500000},{"ab":3,"b":4},{"b":5},{"a":7,"b":6},{"a":8,"bc":9}]})"},
      {R"({"a longer key":1,"a longer kez":2,"a longer key":3})", R"({"a longer key":3,"a longer kez":2})"},
  };
  for (const Case& c : kCases) {
    KWRef<KWMap> map = parseMap(c.text);
    ASSERT_NE(map.get(), nullptr) << c.text;
    EXPECT_EQ(KWJsonUtil::getStringFromMap(map.get()), c.printed) << c.text;
  }

  // Many members in falling order, every key twice.
  std::string text = "{", printed = "{";
  for (int round = 0; round < 2; ++round) {
    // Round 0 gives k1042 the value 42 and round 1 gives it 1042, so a kept first value would
    // show. Adding 1000 holds the keys at four digits, which makes their byte order the same as
    // their number order.
    for (int i = 99; i >= 0; --i) text += "\"k" + std::to_string(1000 + i) + "\":" + std::to_string(round * 1000 + i) + ",";
  }
  // Turns the comma after the last member into the closing brace.
  text.back() = '}';
  // The second round's value, 1000 + i, equals the number in the key, hence the same expression
  // twice.
  for (int i = 0; i < 100; ++i) printed += "\"k" + std::to_string(1000 + i) + "\":" + std::to_string(1000 + i) + ",";
  printed.back() = '}';
  KWRef<KWMap> map = parseMap(text);
  ASSERT_NE(map.get(), nullptr);
  EXPECT_EQ(map->count(), 100);
  EXPECT_EQ(KWJsonUtil::getStringFromMap(map.get()), printed);
  // A count of 1 means that the map is the sole owner; a reference kept back while members were
  // sorted or replaced would show as 2.
  for (auto it = map->startLocation(); it != map->endLocation(); ++it) EXPECT_EQ(it->second->getRetainCount(), 1);
}

TEST(KWJsonUtilReader, StringEscapesAreDecoded) {
  // The raw literal hands the escapes to the reader untouched. The last two form a surrogate pair:
  // 0x10000 + 0x3d * 0x400 + 0x200 is U+1F600, expected below as the four bytes f0 9f 98 80.
  KWRef<KWMap> map = parseMap(R"({"s":"\b\f\n\r\t\"\\\/\u0041\u00e9\ud83d\ude00 ok"})");
  ASSERT_NE(map.get(), nullptr);
  EXPECT_EQ(map->getStringValueForKey("s", "?"), "\b\f\n\r\t\"\\/A\xc3\xa9\xf0\x9f\x98\x80 ok");
}

TEST(KWJsonUtilReader, ArraysDropNullsAndNest) {
  KWRef<KWArray> array = parseArray(R"([1,[2,3],{"a":null}])");
  ASSERT_NE(array.get(), nullptr);
  ASSERT_EQ(array->count(), 3);
  EXPECT_EQ(array->getValueAtIndex(0)->getCID(), kKWClassIdLongLong);
  ASSERT_EQ(array->getValueAtIndex(1)->getCID(), kKWClassIdArray);
  EXPECT_EQ(static_cast<KWArray*>(array->getValueAtIndex(1))->count(), 2);
  ASSERT_EQ(array->getValueAtIndex(2)->getCID(), kKWClassIdMap);
  // The inner object loses its null member but is itself kept, as an empty map.
  EXPECT_EQ(static_cast<KWMap*>(array->getValueAtIndex(2))->count(), 0);

  array = parseArray("[1, null, 2]");
  ASSERT_NE(array.get(), nullptr);
  // Dropping a null moves later elements down, so 2 is now at index 1; positions in the text and
  // in the array need not agree.
  EXPECT_EQ(array->count(), 2);
}

TEST(KWJsonUtilReader, TopLevelKinds) {
  // A top-level object read as an array gives its member values in text order.
  KWRef<KWArray> values = parseArray(R"({"b":"first","a":"second"})");
  ASSERT_NE(values.get(), nullptr);
  ASSERT_EQ(values->count(), 2);
  EXPECT_EQ(values->getStringValueAtIndex(0, ""), "first");
  EXPECT_EQ(values->getStringValueAtIndex(1, ""), "second");

  // A lone scalar is a complete JSON text, so it is not refused. It has no members or elements to
  // give, and the result is an empty container, which a caller can tell from a refusal because
  // that is null.
  for (const char* scalar : {"42", "\"text\"", "true", "null", "1.5"}) {
    KWRef<KWMap> map = parseMap(scalar);
    ASSERT_NE(map.get(), nullptr) << scalar;
    EXPECT_EQ(map->count(), 0) << scalar;
    KWRef<KWArray> array = parseArray(scalar);
    ASSERT_NE(array.get(), nullptr) << scalar;
    EXPECT_EQ(array->count(), 0) << scalar;
  }
  // Array elements carry no names.
  EXPECT_EQ(parseMap("[1,2]").get(), nullptr);
}

TEST(KWJsonUtilReader, RefusedTexts) {
  // Both readers have to refuse each of these. "]{}" is here because text is ignored only after a
  // complete first value: a bad start is not skipped to reach the valid object behind it.
  const char* kRefused[] = {
      "",      " \n\t",   "{",        "{\"a\":}",    "{\"a\":1,}", "[1,]",      "{'a':1}",  "[01]",
      "[1.]",  "[.5]",    "[+1]",     "[NaN]",      "}",         "]{}",       "[\"a\x01\"]",
      "[\"\\u00zz\"]", "[\"abc",  "{\"a\":1 x}",
  };
  for (const char* text : kRefused) {
    EXPECT_EQ(parseMap(text).get(), nullptr) << text;
    EXPECT_EQ(parseArray(text).get(), nullptr) << text;
  }
  // Other control bytes stay refused inside strings, raw or after a backslash.
  EXPECT_EQ(parseArray(std::string("[\"a\0b\"]", 7)).get(), nullptr);
  // Six bytes: bracket, quote, backslash, NUL, quote, bracket. The length is spelled out because a
  // std::string made from the literal alone would stop at the NUL.
  EXPECT_EQ(parseArray(std::string("[\"\\\0\"]", 6)).get(), nullptr);
  EXPECT_EQ(parseArray("[\"\\\x01\"]").get(), nullptr);
  // Called directly rather than through parseMap, whose std::string parameter cannot be built from
  // a null pointer.
  EXPECT_EQ(KWJsonUtil::createKWMapFromString(static_cast<const char*>(nullptr)), nullptr);
  EXPECT_EQ(KWJsonUtil::createKWArrayFromString(static_cast<const char*>(nullptr)), nullptr);
}

// Outside senders write JSON loosely: whatever follows the first value is ignored, strings take
// raw tabs and line breaks, and a backslash before any other character gives that character.
TEST(KWJsonUtilReader, LenientTexts) {
  struct Case {
    // A std::string because one row has a NUL after its object: the nine characters of {"a":"x"}
    // and the NUL make up the length of 10.
    std::string text;
    std::string value;  // member "a" of the map read
  } cases[] = {
      {"{\"a\":\"x\"} trailing", "x"},
      {"{\"a\":\"x\"}}", "x"},
      {"{\"a\":\"x\"} {\"a\":\"y\"}", "x"},
      {std::string("{\"a\":\"x\"}\0", 10), "x"},
      {"{\"a\":\"x\"}\n<html>", "x"},
      {"{\"a\":\"tab\there\"}", "tab\there"},
      {"{\"a\":\"two\nlines\r\n\"}", "two\nlines\r\n"},
      {"{\"a\":\"\\x\\'\\a\\%\"}", "x'a%"},
      {"{\"a\":\"\\\t\"}", "\t"},
      {"{\"a\":\"\\\xc3\xa9\"}", "\xc3\xa9"},
      {"{\"a\":\"\\n\\\"\\\\ kept\", \"b\":\"\\q\"}", "\n\"\\ kept"},
      {"{\"a\":\"k\\ey\"}x", "key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    KWRef<KWMap> map = parseMap(c.text);
    ASSERT_NE(map.get(), nullptr);
    EXPECT_EQ(map->getStringValueForKey("a", "?"), c.value);
  }
  // A loose key reads like a strict one; an array reads its first value only.
  KWRef<KWMap> keyed = parseMap("{\"k\\ey\":1,\"t\tk\":2}");
  ASSERT_NE(keyed.get(), nullptr);
  EXPECT_EQ(keyed->getIntValueForKey("key", 0), 1);
  EXPECT_EQ(keyed->getIntValueForKey("t\tk", 0), 2);
  KWRef<KWArray> first = parseArray("[1,2]]");
  ASSERT_NE(first.get(), nullptr);
  EXPECT_EQ(first->count(), 2);
  // Exact integers and the depth limit hold on the loose path too.
  KWRef<KWMap> exact = parseMap("{\"s\":\"\\x\",\"n\":9007199254740993}");
  ASSERT_NE(exact.get(), nullptr);
  EXPECT_EQ(exact->getValueForKey("n")->getCID(), kKWClassIdLongLong);
  EXPECT_EQ(static_cast<KWLongLong*>(exact->getValueForKey("n"))->getValue(), 9007199254740993);
  const int kLimit = KWJsonUtil::kMaxDepth;
  // The outer bracket adds one level to the kLimit inside it, so the tree is one level too deep.
  // The escape in front of them is one that strict JSON does not have, which brings in the loose
  // rules before the depth is reached.
  EXPECT_EQ(parseArray("[\"\\x\"," + std::string(kLimit, '[') + std::string(kLimit, ']') + "]").get(), nullptr);
}

// The text ends at the length given, whatever lies after it.
TEST(KWJsonUtilReader, ReadsOnlyTheGivenLength) {
  // The object has seven characters, so a length of 6 cuts off its closing brace; 3 does the same
  // to the array's bracket. Reading on past the length would find a valid text.
  EXPECT_EQ(KWJsonUtil::createKWMapFromString("{\"v\":1}", 6), nullptr);
  EXPECT_EQ(KWJsonUtil::createKWArrayFromString("[12]", 3), nullptr);
}

TEST(KWJsonUtilReader, SurroundingWhitespaceAndLeadingControlBytes) {
  // Control bytes ahead of the first value are skipped, although the same bytes are refused inside
  // a string.
  KWRef<KWMap> map = parseMap("\x01\x1f \r\n{\"a\":1} \t\r\n");
  ASSERT_NE(map.get(), nullptr);
  EXPECT_EQ(map->getIntValueForKey("a", 0), 1);
}

TEST(KWJsonUtilReader, DepthIsBounded) {
  const int kLimit = KWJsonUtil::kMaxDepth;
  // nested(3) is [[[]]], so the argument is the number of arrays inside one another, counting the
  // outermost.
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  KWRef<KWArray> deepest = parseArray(nested(kLimit));
  ASSERT_NE(deepest.get(), nullptr);
  EXPECT_EQ(parseArray(nested(kLimit + 1)).get(), nullptr);
  // Deep enough to use up the stack of a reader that recursed without a limit, so the refusal has
  // to come while the brackets are still being read.
  EXPECT_EQ(parseArray(nested(200000)).get(), nullptr);
  // Without closing brackets the text is invalid too, but the same depth has to be survived before
  // its end is reached.
  EXPECT_EQ(parseArray(std::string(200000, '[')).get(), nullptr);

  std::string objects;
  // Objects must count towards the limit as arrays do.
  for (int i = 0; i < 100000; ++i) objects += "{\"a\":";
  objects += "1" + std::string(100000, '}');
  EXPECT_EQ(parseMap(objects).get(), nullptr);

  // The deepest readable tree prints back to the same text.
  KWRef<KWMap> holder = KWRef<KWMap>::adopt(new KWMap());
  // The array is taken from one level down, because the holder map adds a level of its own: kLimit
  // - 1 arrays inside one object are kLimit levels again. There is no release here, since deepest
  // still owns its reference.
  holder->setKeyValue("v", static_cast<KWArray*>(deepest->getValueAtIndex(0)));
  std::string printed = KWJsonUtil::getStringFromMap(holder.get());
  EXPECT_EQ(printed, "{\"v\":" + nested(kLimit - 1) + "}");
}

TEST(KWJsonUtilReader, EveryCutOfADocumentIsRefusedWithoutLeaks) {
  const std::string text = R"({"a":[1,2.5,{"b":"c\u00e9","d":[true,false,null]}],"e":{"f":-7e2}})";
  // The full text must read first; otherwise the refusals below could come from a fault in the
  // sample and not from the cut.
  ASSERT_NE(parseMap(text).get(), nullptr);
  // The outermost value is an object whose brace is the last character, so no shorter prefix is
  // complete. The cuts fall inside keys, escapes, literals and numbers, and whatever was built up
  // to there has to be freed.
  for (size_t cut = 0; cut < text.size(); ++cut) {
    EXPECT_EQ(parseMap(text.substr(0, cut)).get(), nullptr) << cut;
  }
}

// Random edits of a game-state-like document: whatever reads must print as text that reads
// again, and nothing may crash or leak (run under the sanitizers).
TEST(KWJsonUtilReader, MutatedDocumentsNeverCrash) {
  // Mixes nesting, escapes, a surrogate pair, an integer above 2^53 and exponents, so that edits
  // land in many kinds of token.
  const std::string sample =
      R"({"user":{"id":"u_1","level":12,"xp":1234.5,"coins":9007199254740993,"flags":[true,false,null],)"
      R"("name":"F\u00e9e \"x\"\n\ud83d\ude00","items":[{"k":"2_12_1","q":3},{"k":"1_3_7","q":-1e3}],)"
      R"("empty":{},"list":[[[]]],"r":-0.25E-2}})";
  ASSERT_NE(parseMap(sample).get(), nullptr);
  // Bytes that matter to a JSON reader, so that random picks hit its branches more often, followed
  // by some outside plain text: control bytes, a valid two-byte character, an encoded surrogate
  // and 0xff, which UTF-8 does not use.
  static const char kBytes[] = "{}[]\",:\\/0123456789.eE+-truefalsnu \t\n\x01\x1f\x7f\xc3\xa9\xed\xa0\x80\xff";
  // The length leaves out the literal's terminating NUL, which would otherwise be among the picks.
  const std::string bytes(kBytes, sizeof kBytes - 1);
  std::mt19937 random(20240611u);  // fixed seed: the same texts every run
  int read = 0;
  for (int round = 0; round < 5000; ++round) {
    std::string text = sample;
    // One to four edits. The test for an empty text must stay in the condition, because the next
    // line takes a remainder by the size and erasing could have brought that to zero.
    for (int edits = 1 + int(random() % 4); edits > 0 && !text.empty(); --edits) {
      const size_t at = random() % text.size();
      switch (random() % 5) {
        case 0: text[at] = bytes[random() % bytes.size()]; break;
        case 1: text.insert(at, 1, bytes[random() % bytes.size()]); break;
        case 2: text.erase(at, 1 + random() % 4); break;
        // Copies up to 15 bytes from one place in the text to another, which repeats keys and
        // splits tokens; substr shortens the piece by itself near the end.
        case 3: text.insert(at, text.substr(random() % text.size(), random() % 16)); break;
        // Repeats the byte found there one to eight times, giving runs of brackets, quotes or
        // digits.
        default: text.insert(at, std::string(1 + random() % 8, text[at]));
      }
    }
    KWRef<KWMap> map = parseMap(text);
    KWRef<KWArray> array = parseArray(text);
    // A refusal is a fine outcome for an edited text; the checks below concern those that still
    // read.
    if (!map) continue;
    ++read;
    // The array reader takes whatever the map reader takes, since it also accepts an object and
    // uses its values. The reverse does not hold: [1,2] is refused as a map.
    ASSERT_NE(array.get(), nullptr) << text;
    EXPECT_NE(parseMap(KWJsonUtil::getStringFromMap(map.get())).get(), nullptr) << text;
  }
  EXPECT_GT(read, 100);  // some edits keep the text valid, so the printer is exercised too
}

// ---- printing ----

TEST(KWJsonUtilPrinter, MembersInKeyOrderWithoutWhitespace) {
  // Filled in the order z, y, x, so the expected text proves that printing follows the keys and
  // not the insertion.
  KWRef<KWMap> map = KWRef<KWMap>::adopt(new KWMap());
  put(map.get(), "z", new KWInt(7));
  put(map.get(), "y", new KWDouble(0.25));
  put(map.get(), "x", new KWString("q"));
  EXPECT_EQ(KWJsonUtil::getStringFromMap(map.get()), R"({"x":"q","y":0.250000,"z":7})");
}

TEST(KWJsonUtilPrinter, NestedAndEmptyContainers) {
  KWRef<KWMap> map = KWRef<KWMap>::adopt(new KWMap());
  KWArray* list = new KWArray();
  // From here on the map owns the list. The bare pointer stays usable below because the map keeps
  // the list alive.
  put(map.get(), "list", list);
  KWBool* no = new KWBool(false);
  list->addValue(no);
  // addValue took its own reference, so the one from new is given up here; keeping it would leak
  // the object.
  no->release();
  KWMap* inner = new KWMap();
  list->addValue(inner);
  inner->release();
  put(map.get(), "empty", new KWArray());
  put(map.get(), "b", new KWMap());
  EXPECT_EQ(KWJsonUtil::getStringFromMap(map.get()), R"({"b":{},"empty":[],"list":[false,{}]})");
  KWRef<KWMap> empty = KWRef<KWMap>::adopt(new KWMap());
  EXPECT_EQ(KWJsonUtil::getStringFromMap(empty.get()), "{}");
  // Null gives an empty string, which is not JSON and would be refused on reading, whereas an
  // empty map gives {}. JSONConverter::strFrom answers null with {} instead.
  EXPECT_EQ(KWJsonUtil::getStringFromMap(nullptr), "");
}

struct PrintCase {
  // A function rather than a ready object, so that a value is created when its row is tested and
  // handed straight to printOne, which releases it.
  KWObject* (*make)();
  const char* text;
};

// Whole doubles print without a fraction, even 1e22, and -0.0 loses its sign. Others print with
// six decimals or, when very small or large, with an exponent, so precision is lost:
// 1.0000000000000002 gives 1.000000. Infinity and NaN have no JSON form and become null, which the
// reader then drops. 16777217 is 2^24 + 1, which a float cannot hold, so 16777216 is printed.
const PrintCase kPrintCases[] = {
    {[]() -> KWObject* { return new KWBool(true); }, "true"},
    {[]() -> KWObject* { return new KWBool(false); }, "false"},
    {[]() -> KWObject* { return new KWInt(-5); }, "-5"},
    {[]() -> KWObject* { return new KWIntU(4294967295u); }, "4294967295"},
    {[]() -> KWObject* { return new KWLong(-2147483647 - 1); }, "-2147483648"},
    {[]() -> KWObject* { return new KWLongLong(3); }, "3"},
    {[]() -> KWObject* { return new KWLongLong(5000000000LL); }, "5000000000"},
    {[]() -> KWObject* { return new KWLongLong(9007199254740993LL); }, "9007199254740993"},
    {[]() -> KWObject* { return new KWLongLong(std::numeric_limits<int64_t>::min()); }, "-9223372036854775808"},
    {[]() -> KWObject* { return new KWDouble(3.0); }, "3"},
    {[]() -> KWObject* { return new KWDouble(-0.0); }, "0"},
    {[]() -> KWObject* { return new KWDouble(0.5); }, "0.500000"},
    {[]() -> KWObject* { return new KWDouble(-2.5); }, "-2.500000"},
    {[]() -> KWObject* { return new KWDouble(0.0000001); }, "1.000000e-07"},
    {[]() -> KWObject* { return new KWDouble(1e-17); }, "1.000000e-17"},
    {[]() -> KWObject* { return new KWDouble(-2.2e-16); }, "-2.200000e-16"},
    {[]() -> KWObject* { return new KWDouble(4.9e-324); }, "4.940656e-324"},
    {[]() -> KWObject* { return new KWDouble(1.0000000000000002); }, "1.000000"},
    {[]() -> KWObject* { return new KWDouble(5e9); }, "5000000000"},
    {[]() -> KWObject* { return new KWDouble(-3e10); }, "-30000000000"},
    {[]() -> KWObject* { return new KWDouble(1234567890.5); }, "1.234568e+09"},
    {[]() -> KWObject* { return new KWDouble(123456.789); }, "123456.789000"},
    {[]() -> KWObject* { return new KWDouble(1e22); }, "10000000000000000000000"},
    {[]() -> KWObject* { return new KWFloat(0.1f); }, "0.100000"},
    {[]() -> KWObject* { return new KWFloat(16777217.0f); }, "16777216"},
    {[]() -> KWObject* { return new KWDouble(std::numeric_limits<double>::infinity()); }, "null"},
    {[]() -> KWObject* { return new KWDouble(std::nan("")); }, "null"},
    {[]() -> KWObject* { return new KWString("line\nbreak"); }, R"("line\nbreak")"},
    {[]() -> KWObject* { return new KWString("\"\\\b\f\r\t\x01\x1f/\x7f"); }, "\"\\\"\\\\\\b\\f\\r\\t\\u0001\\u001f/\x7f\""},
    {[]() -> KWObject* { return new KWString("\xc3\xa9t\xc3\xa9"); }, "\"\xc3\xa9t\xc3\xa9\""},
    {[]() -> KWObject* { return new KWString(std::string("a\0b", 3)); }, R"("a\u0000b")"},
};

TEST(KWJsonUtilPrinter, ValuesByTheNumberAndStringRules) {
  for (const PrintCase& c : kPrintCases) {
    EXPECT_EQ(printOne(c.make()), std::string("{\"v\":") + c.text + "}");
  }
}

#ifndef NDEBUG
// Built only when NDEBUG is not defined, as that macro switches assert off. The reader drops
// nulls, so a KWNull can get into a map only through code that puts it there.
TEST(KWJsonUtilPrinterDeathTest, ObjectsOutsideThePrinterTableAreAProgrammingError) {
  // This style starts the test program afresh for the dying child instead of going on from a plain
  // fork, which is more reliable when other threads may be running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The second argument is a pattern looked for in what the child writes to standard error, so a
  // death for another reason does not pass.
  EXPECT_DEATH(printOne(new KWNull()), "printable");
}
#endif

// ---- round trips ----

TEST(KWJsonUtilRoundTrip, ExampleObjectsKeepTheirClasses) {
  const std::string text =
      R"({"a":1,"big":9007199254740993,"d":true,"f":false,"h":0.25,"list":[1,2.5,"x",{"k":-3}],)"
      R"("min":-9223372036854775808,"s":"tab\tquote\"","u":"\u00e9"})";
  KWRef<KWMap> first = parseMap(text);
  ASSERT_NE(first.get(), nullptr);
  const std::string printed = KWJsonUtil::getStringFromMap(first.get());
  EXPECT_EQ(printed,
            R"({"a":1,"big":9007199254740993,"d":true,"f":false,"h":0.250000,"list":[1,2.500000,"x",{"k":-3}],)"
            "\"min\":-9223372036854775808,\"s\":\"tab\\tquote\\\"\",\"u\":\"\xc3\xa9\"}");
  KWRef<KWMap> second = parseMap(printed);
  ASSERT_NE(second.get(), nullptr);
  // After one pass the text has settled: printing what was read from it gives it again, byte for
  // byte.
  EXPECT_EQ(KWJsonUtil::getStringFromMap(second.get()), printed);
  EXPECT_EQ(second->getValueForKey("big")->getCID(), kKWClassIdLongLong);
  EXPECT_EQ(second->getLongLongValueForKey("big", 0), 9007199254740993);
  EXPECT_EQ(second->getValueForKey("h")->getCID(), kKWClassIdDouble);
  EXPECT_EQ(second->getValueForKey("d")->getCID(), kKWClassIdBool);
}

// 2.0 is printed as 2, and with no decimal point left it reads back as an integer. Code that
// handles saved values must therefore not rely on the class; getDoubleValueForKey gives 2.0 either
// way.
TEST(KWJsonUtilRoundTrip, IntegralDoubleComesBackAsLongLong) {
  KWRef<KWMap> first = parseMap(R"({"b":2.0})");
  ASSERT_NE(first.get(), nullptr);
  KWRef<KWMap> second = parseMap(KWJsonUtil::getStringFromMap(first.get()));
  ASSERT_NE(second.get(), nullptr);
  EXPECT_EQ(second->getValueForKey("b")->getCID(), kKWClassIdLongLong);
  EXPECT_EQ(second->getDoubleValueForKey("b", 0), 2.0);
}

TEST(KWJsonUtilRoundTrip, DoublesNearZeroKeepTheirValue) {
  // With six fixed decimals these would all print as zero. The exponent form keeps them, for
  // example 0.09e-12 as 9.000000e-14.
  for (const char* text : {"1.0e-17", "-2.2e-16", "3.5e-300", "0.09e-12"}) {
    KWRef<KWMap> first = parseMap(std::string("{\"v\":") + text + "}");
    ASSERT_NE(first.get(), nullptr) << text;
    const double before = first->getDoubleValueForKey("v", 0);
    KWRef<KWMap> second = parseMap(KWJsonUtil::getStringFromMap(first.get()));
    ASSERT_NE(second.get(), nullptr) << text;
    // The printed mantissa has a decimal point, so the value remains a double, unlike the whole
    // number in the test before.
    EXPECT_EQ(second->getValueForKey("v")->getCID(), kKWClassIdDouble) << text;
    // Seven significant digits are printed, which puts the rounding error at no more than 5e-7 of
    // the value. The tolerance is scaled by the value, because a fixed one would accept zero for
    // numbers this small.
    EXPECT_NEAR(second->getDoubleValueForKey("v", 0), before, std::fabs(before) * 1e-6) << text;
  }
}

// ---- the public JSON parsing test suite ----

std::string readFile(const std::string& path) {
  // Binary mode hands over the bytes unchanged. A file that cannot be opened gives an empty
  // string, which both readers refuse.
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// Invalid files that the reader takes on purpose, by the rule each falls under.
const std::set<std::string> kTakenInvalidFiles = {
    // Whatever follows the first complete value is ignored.
    "n_array_comma_after_close.json", "n_array_extra_close.json", "n_multidigit_number_then_00.json",
    "n_object_trailing_comment.json", "n_object_trailing_comment_open.json",
    "n_object_trailing_comment_slash_open.json", "n_object_trailing_comment_slash_open_incomplete.json",
    "n_object_with_trailing_garbage.json", "n_string_with_trailing_garbage.json",
    "n_structure_array_trailing_garbage.json", "n_structure_array_with_extra_array_close.json",
    "n_structure_close_unopened_array.json", "n_structure_double_array.json",
    "n_structure_number_with_trailing_garbage.json", "n_structure_object_followed_by_closing_object.json",
    "n_structure_object_with_trailing_garbage.json", "n_structure_trailing_#.json",
    // A backslash before a character that starts no escape gives that character.
    "n_string_escape_x.json", "n_string_escaped_ctrl_char_tab.json", "n_string_escaped_emoji.json",
    "n_string_invalid_backslash_esc.json", "n_string_invalid_utf8_after_escape.json",
    "n_string_unicode_CapitalU.json",
    // Raw tabs and line breaks inside strings are taken.
    "n_string_unescaped_newline.json", "n_string_unescaped_tab.json",
};

// CI runs always have the corpus: there its absence is a failure, not a skip.
bool onCi() {
  const char* ci = std::getenv("CI");
  // An unset variable or another value, such as "false", counts as a run outside CI.
  return ci != nullptr && (std::string(ci) == "true" || std::string(ci) == "1");
}

TEST(KWJsonUtilCorpus, AcceptsEveryValidAndRefusesEveryInvalidFile) {
  const std::string dir = std::string(FARM_CORPORA_DIR) + "/JSONTestSuite/test_parsing/";
  DIR* folder = opendir(dir.c_str());
  // Has to come before the skip below, which would otherwise hide the failure on CI. Both macros
  // leave the test, so folder is not null from there on.
  if (folder == nullptr && onCi()) FAIL() << "no JSON test corpus at " << dir;
  if (folder == nullptr) GTEST_SKIP() << "no JSON test corpus at " << dir;
  int valid = 0, invalid = 0, taken = 0, other = 0;
  while (dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    // The first letter of a name gives the expected outcome and an underscore follows it. This
    // passes over "." and "..", and the size is tested first so that name[1] exists.
    if (name.size() < 2 || name[1] != '_') continue;
    const std::string text = readFile(dir + name);
    KWRef<KWArray> array = parseArray(text);
    KWRef<KWMap> map = parseMap(text);
    if (name[0] == 'y') {
      ++valid;
      // Just the array is required, because a valid file with an array at the top is refused as a
      // map. The check is fatal since the value is stored in a map next.
      ASSERT_NE(array.get(), nullptr) << name;
      // What was read prints as text that reads again.
      KWRef<KWMap> holder = KWRef<KWMap>::adopt(new KWMap());
      // The printer starts from a map, so the array is hung under a key. The map adds its own
      // reference and array keeps the adopted one, so nothing is released by hand.
      holder->setKeyValue("v", array.get());
      EXPECT_NE(parseMap(KWJsonUtil::getStringFromMap(holder.get())).get(), nullptr) << name;
    } else if (name[0] == 'n' && kTakenInvalidFiles.count(name)) {
      // This branch has to stand before the general one for n, which would expect these files to
      // be refused.
      ++taken;
      ASSERT_NE(array.get(), nullptr) << name;
      KWRef<KWMap> holder = KWRef<KWMap>::adopt(new KWMap());
      holder->setKeyValue("v", array.get());
      EXPECT_NE(parseMap(KWJsonUtil::getStringFromMap(holder.get())).get(), nullptr) << name;
    } else if (name[0] == 'n') {
      ++invalid;
      EXPECT_EQ(array.get(), nullptr) << name;
      // Both readers must refuse; a null map alone could just mean that the file holds an array.
      EXPECT_EQ(map.get(), nullptr) << name;
    } else {
      ++other;  // either answer is allowed; reading must only not crash
      // A file that was refused has nothing to print, and that is no failure in this group.
      if (array) {
        KWRef<KWMap> holder = KWRef<KWMap>::adopt(new KWMap());
        holder->setKeyValue("v", array.get());
        EXPECT_NE(parseMap(KWJsonUtil::getStringFromMap(holder.get())).get(), nullptr) << name;
      }
    }
  }
  closedir(folder);
  // Lower bounds, so that an empty or half-filled directory cannot pass by checking next to
  // nothing.
  EXPECT_GT(valid, 90);
  EXPECT_GT(invalid, 150);
  // An exact count: a listed name that no longer matches a file makes the test fail, which keeps
  // the list in step with the directory.
  EXPECT_EQ(taken, static_cast<int>(kTakenInvalidFiles.size()));
  EXPECT_GT(other, 20);
}

}  // namespace
