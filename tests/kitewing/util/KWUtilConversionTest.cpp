// KWUtil's conversions and text helpers, which need no Java side.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"

namespace {

// Checks KWUtil's conversions by comparing exact texts, numbers and bytes with expected results.
// Most edge cases sit in tables that a loop walks, so a new one is usually just another row, and
// SCOPED_TRACE names the failing row in several of them. The tests share no state and can run in
// any order. Where a call returns a raw array, the test owns it and frees it.
TEST(KWUtilConversion, NumbersToText) {
  EXPECT_EQ(KWUtil::boolToString(true), "1");
  EXPECT_EQ(KWUtil::boolToString(false), "0");
  EXPECT_EQ(KWUtil::intToString(std::numeric_limits<int32_t>::min()), "-2147483648");
  EXPECT_EQ(KWUtil::intUToString(4294967295u), "4294967295");
  EXPECT_EQ(KWUtil::longToString(-7), "-7");
  EXPECT_EQ(KWUtil::longlongToString(-9000000000LL), "-9000000000");
  EXPECT_EQ(KWUtil::unsignedlongToString(4000000000u), "4000000000");
}

// The texts follow printf's %g: six significant digits, no trailing zeros, and exponent form below
// 1e-4 or from 1e6 up. So 123456 stays whole, 1234567 rounds to 1.23457e+06, and 0.00001 becomes
// 1e-05.
TEST(KWUtilConversion, RealsInGeneralNotation) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {100, "100"},     {0.5, "0.5"},         {2.5, "2.5"},       {1e7, "1e+07"},
      {1234567, "1.23457e+06"}, {0.0001, "0.0001"}, {0.00001, "1e-05"}, {-3.25, "-3.25"},
      {123456, "123456"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(KWUtil::doubleToString(c.value), c.text);
    EXPECT_EQ(KWUtil::floatToString(static_cast<float>(c.value)), c.text);
  }
  // As a float this is about 0.1000000015; rounding to six digits hides the error.
  EXPECT_EQ(KWUtil::floatToString(0.1f), "0.1");
}

// Parsing skips leading blanks, takes a sign, stops at the first character that does not fit and
// gives 0 if no number was read. The integer parsers stop at a point or an exponent, so "1e3" is 1
// for them and 1000 as a float. Hex, "inf" and "nan", which strtof accepts, must not be read as
// such.
TEST(KWUtilConversion, ParsersReadTheLeadingNumber) {
  const struct {
    const char* text;
    int32_t asInt;
    float asFloat;
  } cases[] = {
      {" 42abc", 42, 42.0f},    {"abc", 0, 0.0f},          {"", 0, 0.0f},
      {"-17", -17, -17.0f},     {"+8", 8, 8.0f},           {"\t 3.75x", 3, 3.75f},
      {"1e3", 1, 1000.0f},      {"2.5e-1", 2, 0.25f},      {"1e", 1, 1.0f},
      {"-", 0, 0.0f},           {".5", 0, 0.5f},           {"0x1A", 0, 0.0f},
      {"inf", 0, 0.0f},         {"nan", 0, 0.0f},          {"99999999999", 2147483647, 99999999999.0f},
      {"-99999999999", -2147483647 - 1, -99999999999.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(KWUtil::stringToInt(c.text), c.asInt);
    // Compared with the 32-bit column, so 99999999999 must clamp to 2147483647 even where long has
    // 64 bits.
    EXPECT_EQ(KWUtil::stringToLong(c.text), c.asInt);
    EXPECT_FLOAT_EQ(KWUtil::stringToFloat(c.text), c.asFloat);
  }
}

// The sign is not counted as a digit: -1234 gives "-1,234". The int64_t minimum has no positive
// counterpart, so negating it in signed arithmetic would overflow.
TEST(KWUtilText, CurrencyGroupsThreeDigits) {
  const struct {
    int64_t amount;
    const char* text;
  } cases[] = {
      {0, "0"},
      {123, "123"},
      {999, "999"},
      {1000, "1,000"},
      {-1000, "-1,000"},
      {-1234, "-1,234"},
      {1234567, "1,234,567"},
      {123456789012LL, "123,456,789,012"},
      {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KWUtil::getCurrencyString(c.amount), c.text);
  }
}

// A separator ends a piece but does not open another at the end of the text: "a,,b," gives three
// pieces, and "," gives one empty piece.
TEST(KWUtilText, SplitKeepsInnerEmptyPiecesOnly) {
  const struct {
    const char* text;
    std::vector<std::string> pieces;
  } cases[] = {
      {"a,,b,", {"a", "", "b"}},
      {"", {}},
      {",", {""}},
      {",a", {"", "a"}},
      {"abc", {"abc"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> pieces;
    EXPECT_EQ(&split(c.text, ',', pieces), &pieces);
    EXPECT_EQ(pieces, c.pieces);
  }
  // Pieces are appended, so a caller reusing a vector must clear it first.
  std::vector<std::string> appended{"x"};
  split("y|z", '|', appended);
  EXPECT_EQ(appended, (std::vector<std::string>{"x", "y", "z"}));
}

TEST(KWUtilText, NewCopiesAreOwnedAndTerminated) {
  char* copy = KWUtil::constCharPtrToCharPtrN("farm");
  EXPECT_STREQ(copy, "farm");
  delete[] copy;
  char* joined = KWUtil::strcatN("barn", "yard");
  EXPECT_STREQ(joined, "barnyard");
  delete[] joined;
  // Null arguments count as empty text, and the result is still an array to free with delete[].
  char* empty = KWUtil::strcatN(nullptr, nullptr);
  EXPECT_STREQ(empty, "");
  delete[] empty;
}

TEST(KWUtilText, QueryStringInKeyOrderUnescaped) {
  EXPECT_EQ(KWUtil::getQueryStringFromKWMap(nullptr), "");
  KWRef<KWMap> map = KWMakeRef<KWMap>();
  EXPECT_EQ(KWUtil::getQueryStringFromKWMap(map.get()), "");
  // The temporary reference ends with this statement, so the map must keep the value alive itself.
  map->setKeyValue("b", KWMakeRef<KWString>("x y&").get());
  map->setKeyValue("a", KWMakeRef<KWInt>(1).get());
  // The last "&" belongs to the value of b; it is not a separator.
  EXPECT_EQ(KWUtil::getQueryStringFromKWMap(map.get()), "a=1&b=x y&");
  EXPECT_EQ(KWUtil::getCountOfCollection(map.get()), 2);
  EXPECT_EQ(KWUtil::getCountOfCollection(nullptr), 0);
}

// Any value up to 0x1FFFFF is encoded, surrogates and values past Unicode's 0x10FFFF included;
// larger ones give length 0 and empty text.
TEST(KWUtilText, Utf8OfOneCodePoint) {
  const struct {
    uint32_t codePoint;
    int length;
    const char* bytes;
  } cases[] = {
      {0x41, 1, "A"},
      {0xE9, 2, "\xC3\xA9"},
      {0x20AC, 3, "\xE2\x82\xAC"},
      {0xD800, 3, "\xED\xA0\x80"},
      {0x1F600, 4, "\xF0\x9F\x98\x80"},
      {0x1FFFFF, 4, "\xF7\xBF\xBF\xBF"},
      {0x200000, 0, ""},
  };
  for (const auto& c : cases) {
    // The filler shows that the terminator is written by the call; four bytes and a NUL need all
    // five places.
    char out[5] = {'?', '?', '?', '?', '?'};
    EXPECT_EQ(KWUtil::w2utf8(c.codePoint, out), c.length);
    EXPECT_STREQ(out, c.bytes);
  }
}

TEST(KWUtilText, WideAndByteStrings) {
  // The literal is split because "caf" are hex digits and would otherwise join the \xFEFF escape.
  // That leading byte order mark is dropped.
  EXPECT_EQ(KWUtil::wstringToString(std::wstring(L"\xFEFF" L"caf\xE9\x20AC"), true), "caf\xC3\xA9\xE2\x82\xAC");
  EXPECT_EQ(KWUtil::wstringToString(std::wstring(L"ab\0cd", 5), false), "ab");

  EXPECT_EQ(KWUtil::stringToWString("\xC3\xA9", true), std::wstring(L"\xE9"));
  // 0xE9 opens a three-byte sequence, but nothing follows, so the byte stands for itself.
  EXPECT_EQ(KWUtil::stringToWString("\xE9", true), std::wstring(L"\xE9"));
  EXPECT_EQ(KWUtil::stringToWString("\xC3\xA9", false), std::wstring(L"\xC3\xA9"));
  EXPECT_EQ(KWUtil::stringToWString("\xE2\x82\xAC!", true), std::wstring(L"\x20AC!"));
  // One wide character holds this code point, which needs a 32-bit wchar_t.
  EXPECT_EQ(KWUtil::stringToWString("\xF0\x9F\x98\x80", true), std::wstring(L"\x1F600"));
  // A cut sequence decodes byte by byte, then goes on.
  EXPECT_EQ(KWUtil::stringToWString("\xE2\x82x", true), std::wstring(L"\xE2\x82x"));
  EXPECT_EQ(KWUtil::stringToWString(std::string("a\0b", 3), true), std::wstring(L"a"));
}

// An address needs a dot after the "@", so "a.b@cde" fails. The password rows turn on length and
// on letters and digits: "ab" is too short, and "ab!" has a sign.
TEST(KWUtilText, EmailAndPasswordRules) {
  const struct {
    const char* text;
    bool email;
    bool password;
  } cases[] = {
      {"a@b", false, false},   {"ab@c.de", true, false},  {"a b@c.de", false, false},
      {"a.b@cde", false, false},  {"a@b.c", true, false},    {"ab", false, false},
      {"abc", false, true},       {"ab!", false, false},     {"Farm2024", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(KWUtil::validateEmail(c.text), c.email);
    EXPECT_EQ(KWUtil::validatePassword(c.text), c.password);
  }
  EXPECT_FALSE(KWUtil::isSimulator());
}

}  // namespace
