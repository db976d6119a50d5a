// Field readers of catalogue text columns and the escape removal.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "virtual_goods/VGUtil.h"

namespace {

// Checks that comma-separated text columns read back as strings, integers and floats, and what
// empty, malformed and oversized fields give. A reader takes one field from its source and leaves
// the position at the next, so calls must follow the order of the columns. The same readers accept
// an in-place cursor, and a comparison over awkward rows holds both forms to the same results,
// down to the bytes of a float. Escape removal is tested apart, since it works on a whole string.
TEST(VGUtilFields, ReadersConsumeOneFieldEach) {
  std::istringstream fields("7,abc,-12,3.5,,9000000000");
  EXPECT_EQ(VGUtil::getIntField(fields), 7);
  EXPECT_EQ(VGUtil::getStrField(fields), "abc");
  EXPECT_EQ(VGUtil::getLongField(fields), -12);
  EXPECT_FLOAT_EQ(VGUtil::getFloatField(fields), 3.5f);
  EXPECT_EQ(VGUtil::getIntField(fields), 0);  // empty field
  EXPECT_EQ(VGUtil::getLongLongField(fields), 9000000000LL);
  // Past the end: empty fields and zeros.
  EXPECT_EQ(VGUtil::getStrField(fields), "");
  EXPECT_EQ(VGUtil::getIntField(fields), 0);
  EXPECT_FLOAT_EQ(VGUtil::getFloatField(fields), 0.0f);
}

// The longest numeric prefix counts and the rest of the field is dropped: "-3x" gives -3, "x3"
// gives 0. Values out of range stop at the type's limit, so 99999999999 reads as 2147483647 in 32
// bits but whole in 64. "1.5e2x" is 1 as an integer, which ends at the point, and 150 as a float,
// which takes the exponent too.
TEST(VGUtilFields, NumbersAreLeadingDigitsWithASign) {
  struct Case {
    const char* text;
    int32_t asInt;
    int64_t asLongLong;
    float asFloat;
  } cases[] = {
      {"42", 42, 42, 42.0f},
      {"+5", 5, 5, 5.0f},
      {"-3x", -3, -3, -3.0f},
      {"x3", 0, 0, 0.0f},
      {" 8", 8, 8, 8.0f},
      {"2.75", 2, 2, 2.75f},
      {"-", 0, 0, 0.0f},
      {"99999999999", 2147483647, 99999999999LL, 99999999999.0f},
      {"-99999999999", -2147483647 - 1, -99999999999LL, -99999999999.0f},
      {"99999999999999999999", 2147483647, 9223372036854775807LL, 1e20f},
      // Reals are decimal text only.
      {"nan", 0, 0, 0.0f},
      {"-inf", 0, 0, 0.0f},
      {"0x10", 0, 0, 0.0f},
      {".5", 0, 0, 0.5f},
      {"1.5e2x", 1, 1, 150.0f},
      {"3e", 3, 3, 3.0f},
  };
  for (const Case& c : cases) {
    // One stream per reader, because reading a field consumes it.
    std::istringstream a(c.text), b(c.text), d(c.text);
    EXPECT_EQ(VGUtil::getIntField(a), c.asInt) << c.text;
    EXPECT_EQ(VGUtil::getLongLongField(b), c.asLongLong) << c.text;
    EXPECT_FLOAT_EQ(VGUtil::getFloatField(d), c.asFloat) << c.text;
  }
}

// The in-place cursor reads exactly what the stream readers read, field after field.
TEST(VGUtilFields, CursorReadsAsTheStreamReadersDo) {
  const char* const texts[] = {"",          ",",          "1,2,3",        "1,,3,",       " 4,+5,-6x,7.25",
                               "a,b",       "1e-50,1e39", "-1e-50,-0.0", "3.4e39,1.5e2", "9999999999999999999999,x",
                               "12,34,56,", ",,,,"};
  for (const char* text : texts) {
    for (int reader = 0; reader < 5; ++reader) {
      std::istringstream stream(text);
      VGFields cursor{std::string(text)};
      // Six reads are more than any of the texts has fields (",,,," has five), so both forms are
      // also compared past the end.
      for (int field = 0; field < 6; ++field) {
        SCOPED_TRACE(std::string(text) + " reader " + std::to_string(reader) + " field " + std::to_string(field));
        switch (reader) {
          case 0: EXPECT_EQ(VGUtil::getStrField(cursor), VGUtil::getStrField(stream)); break;
          case 1: EXPECT_EQ(VGUtil::getIntField(cursor), VGUtil::getIntField(stream)); break;
          case 2: EXPECT_EQ(VGUtil::getLongField(cursor), VGUtil::getLongField(stream)); break;
          case 3: EXPECT_EQ(VGUtil::getLongLongField(cursor), VGUtil::getLongLongField(stream)); break;
          default: {
            const float a = VGUtil::getFloatField(cursor), b = VGUtil::getFloatField(stream);
            // Bytes are compared because == takes -0.0 and 0.0 as equal; the row "-1e-50,-0.0" is
            // where a lost sign would show.
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << a << " against " << b;
          }
        }
      }
    }
  }
}

// Backslashes are dropped, not interpreted. Of the three in a row, a pass that let a backslash
// protect the next character would keep one; here none may stay, nor a lone one at the end.
TEST(VGUtilFields, RemoveEscapeCharactorsRemovesEveryBackslash) {
  EXPECT_EQ(VGUtil::removeEscapeCharactors("{\\\"a\\\":1}"), "{\"a\":1}");
  EXPECT_EQ(VGUtil::removeEscapeCharactors("a\\\\\\b"), "ab");  // three in a row
  EXPECT_EQ(VGUtil::removeEscapeCharactors(""), "");
  EXPECT_EQ(VGUtil::removeEscapeCharactors("\\"), "");
}

}  // namespace
