// Server URLs, store names and URL encoding of the path builder.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameConfigFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWNull.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "services/social/SLCUser.h"
#include "tests/support/ScriptedJavaFixture.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/VGLoadUtil.h"
#include "virtual_goods/VGUtil.h"

namespace {

// The shared configuration goes in after the base fixture's set-up, and the URL test reads both
// server addresses back from it. The encoding and parameter tests further down use plain TEST,
// since they need neither a configuration nor the Java side.
class LoadUtilTest : public testsupport::ScriptedJavaFixture {
 protected:
  void SetUp() override {
    ScriptedJavaFixture::SetUp();
    installSharedGameConfig(R"({"game_server_url": "https://game.test/", "game_log_server_url": "https://log.test/"})");
  }
};

TEST_F(LoadUtilTest, ServerUrlsJoinWithoutASeparator) {
  // Both configured addresses end in a slash and the paths start without one, so plain
  // concatenation gives exactly one slash. A separator added by the builder would double it and
  // fail here.
  EXPECT_EQ(VGLoadUtil::getSrvUrl("server/config"), "https://game.test/server/config");
  EXPECT_EQ(VGLoadUtil::getLogSrvUrl("logBatchJson"), "https://log.test/logBatchJson");
}

TEST_F(LoadUtilTest, StorePathsAndArchiveNames) {
  std::string path = VGLoadUtil::getStorePathForId(2);
  EXPECT_EQ(path, VGUtil::getStoresPath() + "2.sqlite");
  // "_meta/" has 6 characters and "2.sqlite" has 8, so the last 14 characters hold the directory's
  // end and the file name, whatever root precedes them.
  EXPECT_EQ(path.substr(path.size() - 14), "_meta/2.sqlite");

  SLCUser user;
  user.setUserType(1);
  VGGameLoader::sharedInstance()->setSocialUser(&user);
  EXPECT_EQ(VGLoadUtil::getStoreFileName(3, 12), "3_12_1");
  // The user lives on this test's stack while the loader is shared, so the pointer is cleared
  // before the user goes away.
  VGGameLoader::sharedInstance()->setSocialUser(nullptr);
}

TEST(LoadUtilEncoding, EncodeURLTable) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"a b", "a%20b"},
      {"v1.5", "v1%2e5"},
      {"a-b", "a%2db"},
      {"10:30", "10%3a30"},
      {"user/k1/gamestate?imei=9&os=x_y", "user/k1/gamestate?imei=9&os=x_y"},
      {"~!*()'", "~!*()'"},
      {"\xc3\xa9", "%c3%a9"},
      {"100%", "100%25"},
      {"", ""},
  };
  // '/', '?', '&', '=' and '_' pass through, so a whole path with its query keeps its structure.
  // '%' is escaped, so encoding twice changes the text: "100%25" would become "100%2525".
  for (const Case& test : cases) EXPECT_EQ(VGLoadUtil::encodeURL(test.in), test.out) << test.in;
}

// A value put into a path or query cannot add segments or parameters.
TEST(LoadUtilEncoding, EncodeURLComponentKeepsSeparatorsOut) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"Pixel 7", "Pixel%207"},
      {"k1/../admin", "k1%2f%2e%2e%2fadmin"},
      {"13&mac=evil", "13%26mac%3devil"},
      {"a?b#c", "a%3fb%23c"},
      {"x_y~z", "x_y~z"},
      {"\xc3\xa9", "%c3%a9"},
  };
  // Unlike encodeURL, this one also escapes '/', '?', '&' and '=', so it suits a single value and
  // not a finished path.
  for (const Case& test : cases) EXPECT_EQ(VGLoadUtil::encodeURLComponent(test.in), test.out) << test.in;
}

TEST(LoadUtilEncoding, Char2HexGivesTwoLowerCaseDigits) {
  EXPECT_EQ(VGLoadUtil::char2hex('\0'), "00");
  EXPECT_EQ(VGLoadUtil::char2hex(' '), "20");
  // Where char is signed this byte is -1, and widening it without a mask would print more than two
  // digits.
  EXPECT_EQ(VGLoadUtil::char2hex('\xff'), "ff");
  EXPECT_EQ(VGLoadUtil::char2hex('\xab'), "ab");
}

TEST(LoadUtilParams, FinalParamsDropNullValues) {
  KWRef<KWMap> params = KWMakeRef<KWMap>();
  params->setKeyValue("a", KWMakeRef<KWString>("1").get());
  params->setKeyValue("b", KWMakeRef<KWNull>().get());
  KWRef<KWMap> final = KWRef<KWMap>::adopt(VGLoadUtil::getFinalParamsN(params.get()));
  EXPECT_EQ(final->count(), 1);
  EXPECT_EQ(final->getStringValueForKey("a", ""), "1");
  EXPECT_EQ(final->getValueForKey("b"), nullptr);
  KWRef<KWMap> none = KWRef<KWMap>::adopt(VGLoadUtil::getFinalParamsN(nullptr));
  // A null input still gives a map, just an empty one, so callers need no null check.
  ASSERT_TRUE(none);
  EXPECT_EQ(none->count(), 0);
}

}  // namespace
