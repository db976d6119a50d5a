// Query parameters as the routes read them: the first value of a name, numbers only when the
// whole value is a decimal integer that fits.
#include <gtest/gtest.h>

#include "devserver/QueryParameters.h"

namespace {

using devserver::QueryParameters;

TEST(QueryParametersTest, TextIsTheFirstValueOrEmpty) {
  QueryParameters query;
  query.add("seeker_id", "guest-8");
  query.add("seeker_id", "guest-9");
  query.add("cursor", "");
  EXPECT_EQ(query.text("seeker_id"), "guest-8");
  EXPECT_TRUE(query.has("cursor"));
  EXPECT_EQ(query.text("cursor"), "");
  EXPECT_FALSE(query.has("since"));
  EXPECT_EQ(query.text("since"), "");
}

TEST(QueryParametersTest, NumbersAreWholeDecimalIntegersThatFit) {
  struct Case {
    const char* value;  // null: the parameter is absent
    bool usable;
    int64_t expected;
  };
  const Case cases[] = {
      {nullptr, true, 42},                                   // absent: the fallback
      {"1750000000", true, 1750000000},                      // a time stamp
      {"-5", true, -5},                                      // a sign
      {"9223372036854775807", true, INT64_MAX},              // the largest
      {"9223372036854775808", false, 0},                     // one more does not fit
      {"", false, 0},   {"-", false, 0},   {"12abc", false, 0},
      {" 7", false, 0}, {"0x10", false, 0}, {"1.5", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(absent)");
    QueryParameters query;
    if (c.value) query.add("since", c.value);
    int64_t value = 0;
    EXPECT_EQ(query.number("since", 42, &value), c.usable);
    if (c.usable) {
      EXPECT_EQ(value, c.expected);
    }
  }
}

}  // namespace
