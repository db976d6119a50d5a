// Parsing of method descriptors, well-formed and not.
#include "platform/jni/MethodSignature.h"

#include <gtest/gtest.h>

namespace {

// Splits JVM method descriptors into parameter and result types and compares the parts with a
// table of expected ones. A second table holds malformed texts, which must be refused without
// leaving parameters behind.
struct GoodCase {
  const char* text;
  std::vector<std::string> params;
  std::string result;
};

TEST(MethodSignature, ParsesEveryKindOfType) {
  const GoodCase cases[] = {
      {"()V", {}, "V"},
      {"(ZBCSIJFD)I", {"Z", "B", "C", "S", "I", "J", "F", "D"}, "I"},
      {"(FFFFZLjava/lang/String;)V", {"F", "F", "F", "F", "Z", "Ljava/lang/String;"}, "V"},
      {"([BI[Ljava/lang/String;)Ljava/lang/String;", {"[B", "I", "[Ljava/lang/String;"}, "Ljava/lang/String;"},
      {"([[I)[J", {"[[I"}, "[J"},
      {"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;IIIIZ)V",
       {"Ljava/lang/String;", "Ljava/lang/String;", "Ljava/lang/String;", "I", "I", "I", "I", "Z"},
       "V"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    jni::MethodSignature sig;
    ASSERT_TRUE(jni::MethodSignature::parse(c.text, sig));
    ASSERT_EQ(sig.params().size(), c.params.size());
    for (size_t i = 0; i < c.params.size(); ++i) EXPECT_EQ(sig.params()[i].descriptor, c.params[i]);
    EXPECT_EQ(sig.result().descriptor, c.result);
    EXPECT_EQ(sig.text(), c.text);
  }
}

TEST(MethodSignature, RejectsMalformedText) {
  // V is valid only as the whole result, never as a parameter or array element, and text after the
  // result is an error.
  const char* const cases[] = {"", "V", "(", "()", "(V)V", "(I)", "(Ljava/lang/String)V", "(L;)V",
                               "([)V", "(Q)V", "()VV", "(I)VI", "()[V"};
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    jni::MethodSignature sig;
    EXPECT_FALSE(jni::MethodSignature::parse(c, sig));
    EXPECT_TRUE(sig.params().empty());
  }
}

}  // namespace
