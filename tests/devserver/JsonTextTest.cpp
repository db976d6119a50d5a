// The syntax check a stored record passes before it is copied into a reply as it is.
#include <gtest/gtest.h>

#include <string>

#include "devserver/JsonText.h"

namespace devtest {
namespace {

using devserver::JsonText;

// Runs a table of texts through JsonText::isOneValue, which must accept a text only if it is one
// complete JSON value with nothing but white space around it. The refused rows cover cut-off
// values, text after the value, malformed numbers and escapes, and raw control characters.
TEST(JsonTextTest, OneValueAcceptsExactlyOneJsonValue) {
  struct Case {
    std::string text;
    bool oneValue;
  };
  // These two mark the nesting limit: 64 arrays inside one another pass, 65 are refused.
  const std::string nested64 = std::string(64, '[') + std::string(64, ']');
  const std::string nested65 = std::string(65, '[') + std::string(65, ']');
  // The last two rows pass explicit lengths to keep their zero byte. Without the 6, the final text
  // would end as "{}", which is valid.
  const Case cases[] = {
      {R"({"cid":"a1","pos_x":3,"n":-0.5e+3,"on":true,"off":false,"none":null,"l":[1,[2,{}],[]]})", true},
      {" {\n\t\"a\" : [ 1 , 2 ] }\r\n", true},
      {R"("\" \\ \/ \b \f \n \r \t \u00e9 \uD83D\uDC04")", true},
      {"\"caf\xc3\xa9\"", true},
      {"0", true},
      {"-12.25E-2", true},
      {"[]", true},
      {nested64, true},
      {nested65, false},
      {"", false},
      {"   ", false},
      {"{", false},
      {"{}}", false},
      {"{} {}", false},
      {"{},{}", false},
      {R"({"a":1}],"user":{"b":2})", false},
      {R"({"a"})", false},
      {R"({"a":})", false},
      {R"({"a":1,})", false},
      {R"({1:2})", false},
      {"[1,]", false},
      {"[,1]", false},
      {"[1 2]", false},
      {"01", false},
      {"1.", false},
      {".5", false},
      {"1e", false},
      {"-", false},
      {"+1", false},
      {"tru", false},
      {"nulls", false},
      {R"("open)", false},
      {R"("\x")", false},
      {R"("\u12G4")", false},
      {R"("\u12")", false},
      {"\"tab\tinside\"", false},
      {std::string("\"a\0b\"", 5), false},
      {std::string("{}\0,{}", 6), false},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonText::isOneValue(c.text), c.oneValue) << c.text;
}

}  // namespace
}  // namespace devtest
