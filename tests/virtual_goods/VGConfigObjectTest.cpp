// The configuration reply's server time as whole 32-bit seconds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "virtual_goods/loader/VGConfigObject.h"

namespace {

// Each time text is placed in a small reply, parsed, passed to populate and read back. A fraction
// is dropped, a number beyond the range stops at the nearer limit (1700000000000 becomes
// 2147483647), and a value that is not a number gives 0.
TEST(VGConfigObjectTest, ServerTimeIsHeldWithinThirtyTwoBits) {
  struct Case {
    const char* time;
    int32_t seconds;
  } cases[] = {
      {"1700000000", 1700000000},
      {"1700000000.9", 1700000000},
      {"1700000000000", INT32_MAX},  // milliseconds by mistake
      {"-1e300", INT32_MIN},
      {"\"x\"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    // The text goes in as raw JSON, so only the case with its own quotes becomes a string.
    std::string text = std::string(R"({"GlobalConfig": {}, "GameConfig": {"time": )") + c.time + "}}";
    KWRef<KWMap> reply = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(text));
    ASSERT_TRUE(reply);
    KWRef<VGConfigObject> config = KWMakeRef<VGConfigObject>();
    config->populate(reply.get());
    EXPECT_EQ(config->getTime(), c.seconds);
  }
}

}  // namespace
