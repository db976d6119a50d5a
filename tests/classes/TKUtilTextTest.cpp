// The game utilities' pure rules: level bands of data files, tutorial event ids, device language
// mapping, version ranges, text helpers, Base64 and the number helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "tests/support/ServerClock.h"
#include "Classes/Common/TKUtil.h"
#include "tests/support/TempFolder.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/VGUtil.h"
#include "platform/os/os.h"

namespace {

// Orders and visitors use separate bands: orders step up after levels 16, 24, 30, 36, 42, 46 and
// 50, visitors after 35, 50, 65, 80 and 95, and the rows sit on both sides of these edges. From
// level 51 the order rows fit 8 + (level - 51) / 4 in whole numbers, so 65 gives 8 + 3 = 11 and
// 500 gives 8 + 112 = 120, while visitors stay at 6 from level 96.
TEST(TKUtilLevelBands, SuffixesByLevel) {
  struct Case {
    int level;
    const char* orders;
    const char* visitors;
  } cases[] = {
      {-3, "_1.json", "_1.json"}, {1, "_1.json", "_1.json"},   {16, "_1.json", "_1.json"}, {17, "_2.json", "_1.json"},
      {24, "_2.json", "_1.json"}, {25, "_3.json", "_1.json"},  {30, "_3.json", "_1.json"}, {31, "_4.json", "_1.json"},
      {35, "_4.json", "_1.json"}, {36, "_4.json", "_2.json"},  {37, "_5.json", "_2.json"}, {42, "_5.json", "_2.json"},
      {43, "_6.json", "_2.json"}, {46, "_6.json", "_2.json"},  {47, "_7.json", "_2.json"}, {50, "_7.json", "_2.json"},
      {51, "_8.json", "_3.json"}, {65, "_11.json", "_3.json"}, {66, "_11.json", "_4.json"}, {80, "_15.json", "_4.json"},
      {81, "_15.json", "_5.json"}, {95, "_19.json", "_5.json"}, {96, "_19.json", "_6.json"}, {500, "_120.json", "_6.json"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TKUtil::getJsonSuffixByLevel(c.level), c.orders) << c.level;
    EXPECT_EQ(TKUtil::getNPCJsonSuffixByLevel(c.level), c.visitors) << c.level;
  }
}

// Steps 16, 17 and 27 lie inside the range 1 to 45 but have no event, so they give the word NONE,
// just as 0, -1 and 46 do outside it.
TEST(TKUtilNames, TutorialEventIds) {
  struct Case {
    int step;
    const char* id;
  } cases[] = {{1, "V120_HARVESTANIM"}, {15, "V120_NPCBREAD"}, {16, "NONE"},          {17, "NONE"},
               {18, "V120_BREADOVENANIM"}, {26, "V120_NPCTRUCKWENT"}, {27, "NONE"}, {28, "V120_COLLECTTRUCK"},
               {45, "V120_INFORBARSHOWN"}, {0, "NONE"},           {-1, "NONE"},        {46, "NONE"}};
  for (const Case& c : cases) EXPECT_EQ(TKUtil::getEventIdForTutorial(c.step), c.id) << c.step;
}

TEST(TKUtilNames, AnimalKeysAndBotUsers) {
  // Kinds 1 to 4 become the last part of the key; a kind on either side gives an empty string.
  struct AnimalCase {
    int kind;
    const char* key;
  } animals[] = {{0, ""}, {1, "1_4_1"}, {2, "1_4_2"}, {3, "1_4_3"}, {4, "1_4_4"}, {5, ""}, {-1, ""}};
  for (const AnimalCase& c : animals) EXPECT_EQ(TKUtil::getAnimalKeyForAnimalType(c.kind), c.key) << c.kind;
  // The whole id has to match: "5", "500" and "65 " with its trailing space all fail, so a prefix
  // test or trimming would break these rows.
  struct BotCase {
    const char* id;
    bool bot;
  } bots[] = {{"50", true}, {"55", true}, {"60", true}, {"65", true}, {"5", false}, {"500", false}, {"", false},
              {"65 ", false}};
  for (const BotCase& c : bots) EXPECT_EQ(TKUtil::isBotUser(c.id), c.bot) << c.id;
}

// The match is exact and case-sensitive, and a code without a match falls back to English: "FR",
// "jp" and a bare "zh" do so, while "zh_CN" and "zh_TW" lead to two different Chinese codes.
TEST(TKUtilLanguage, DeviceLanguageToGameLanguage) {
  struct Case {
    const char* device;
    int game;
  } cases[] = {
      {"en", kVGLangugaeCodeEnglish},   {"nl", kVGLangugaeCodeEnglish},  {"sv", kVGLangugaeCodeEnglish},
      {"", kVGLangugaeCodeEnglish},     {"zh_CN", kVGLangugaeCodeChineseSimplified},
      {"zh_TW", kVGLangugaeCodeChinese}, {"zh", kVGLangugaeCodeEnglish}, {"fr", kVGLangugaeCodeFrench},
      {"it", kVGLangugaeCodeItalian},   {"de", kVGLangugaeCodeGerman},   {"es", kVGLangugaeCodeSpanish},
      {"ru", kVGLangugaeCodeRussian},   {"ko", kVGLangugaeCodeKorean},   {"ja", kVGLangugaeCodeJapanese},
      {"jp", kVGLangugaeCodeEnglish},   {"hu", kVGLangugaeCodeHungarian}, {"pt", kVGLangugaeCodePortuguese},
      {"ar", kVGLangugaeCodeArabic},    {"th", kVGLangugaeCodeThai},     {"FR", kVGLangugaeCodeEnglish},
  };
  for (const Case& c : cases) EXPECT_EQ(TKUtil::getLanguageCode(c.device), c.game) << c.device;
}

// Both ends belong to the range, and a maximum of -1 means no upper limit. A range whose minimum
// is above its maximum holds nothing, so 2.5 is not inside 3 to 2.
TEST(TKUtilNumbers, VersionRanges) {
  struct Case {
    float version, minimum, maximum;
    bool inside;
  } cases[] = {{1.5f, 1.0f, -1.0f, true},  {0.9f, 1.0f, -1.0f, false}, {1.0f, 1.0f, -1.0f, true},
               {1.5f, 2.0f, 3.0f, false},  {2.0f, 2.0f, 2.0f, true},   {3.0f, 2.0f, 3.0f, true},
               {3.1f, 2.0f, 3.0f, false},  {2.5f, 3.0f, 2.0f, false}};
  for (const Case& c : cases)
    EXPECT_EQ(TKUtil::doVersionExistsBetween(c.version, c.minimum, c.maximum), c.inside)
        << c.version << " in " << c.minimum << ".." << c.maximum;
}

TEST(TKUtilNumbers, PricesAndRounding) {
  EXPECT_FLOAT_EQ(TKUtil::getSalePrice(200, 25), 150);
  EXPECT_FLOAT_EQ(TKUtil::getSalePrice(80, 0), 80);
  EXPECT_FLOAT_EQ(TKUtil::getInAppBonusAmount(99, 10), 109);
  EXPECT_FLOAT_EQ(TKUtil::getInAppBonusAmount(100, 10), 110);  // a whole result is not pushed up
  EXPECT_FLOAT_EQ(TKUtil::getInAppBonusAmount(50, 0), 50);
  EXPECT_FLOAT_EQ(TKUtil::getInAppBonusAmount(50, -60), 50) << "a bonus never takes away";
  struct Case {
    float value, rounded;
  } cases[] = {{1.234f, 1.23f}, {1.235f, 1.24f}, {2.0f, 2.0f}, {-1.004f, -1.0f}};
  for (const Case& c : cases) EXPECT_NEAR(TKUtil::roundUp(c.value), c.rounded, 1e-5) << c.value;
}

TEST(TKUtilNumbers, WholeNumbersStayWithin32Bits) {
  struct Case {
    double value;
    int32_t whole;
  } cases[] = {{2.9, 2},           {-2.9, -2},          {2147483647.0, INT32_MAX}, {1e12, INT32_MAX},
               {-1e12, INT32_MIN}, {-2147483648.0, INT32_MIN}, {std::nan(""), 0}, {HUGE_VAL, INT32_MAX}};
  for (const Case& c : cases) EXPECT_EQ(TKUtil::wholeNumber(c.value), c.whole) << c.value;
  struct Wide {
    int64_t value;
    int32_t held;
  } wide[] = {{0, 0}, {-5, -5}, {INT32_MAX, INT32_MAX}, {INT64_C(2147483648), INT32_MAX}, {INT64_MIN, INT32_MIN}};
  for (const Wide& c : wide) EXPECT_EQ(TKUtil::clampToInt32(c.value), c.held) << c.value;
}

// An empty search text leaves the input as it is; it matches at no position, so the replacement is
// not inserted between characters.
TEST(TKUtilText, ReplaceAndQuote) {
  struct Case {
    const char* text;
    const char* search;
    const char* replacement;
    const char* result;
  } cases[] = {
      {"a-b-c", "-", "+", "a+b+c"},
      {"aaa", "a", "aa", "aaaaaa"},  // an inserted replacement is not searched again
      {"abc", "", "x", "abc"},
      {"abcabc", "bc", "", "aa"},
      {"none", "x", "y", "none"},
      {"", "a", "b", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TKUtil::replaceCharacters(c.text, c.search, c.replacement), c.result) << c.text;
  // Each single quote is doubled, the way SQL writes a quote inside a quoted text. Quotes that are
  // already doubled are doubled again, so the helper must run just once on a text.
  EXPECT_EQ(TKUtil::handleSQLInjection("it's Bob's"), "it''s Bob''s");
  EXPECT_EQ(TKUtil::handleSQLInjection("''"), "''''");
  EXPECT_EQ(TKUtil::makeLower("MiXeD 42 \xC3\x89"), "mixed 42 \xC3\x89");  // ASCII only
  struct PathCase {
    const char* path;
    const char* name;
  } paths[] = {{"a/b/c.ogg", "c.ogg"}, {"c.ogg", "c.ogg"}, {"a/b/", ""}, {"/x", "x"}, {"", ""}};
  // The name is what follows the last slash: the whole text when there is no slash, and nothing
  // when the path ends in one.
  for (const PathCase& c : paths) EXPECT_EQ(TKUtil::getFileNameFromPath(c.path), c.name) << c.path;
}

TEST(TKUtilText, AnIdIsOnePathSegment) {
  struct Case {
    const char* id;
    const char* segment;
  } cases[] = {
      {"guest-8_a.b~c", "guest-8_a.b~c"},
      {"x/../y", "x%2F..%2Fy"},
      {"a b?c=d&e#%", "a%20b%3Fc%3Dd%26e%23%25"},
      // A segment of dots alone would step up the path.
      {".", "%2E"},
      {"..", "%2E%2E"},
      {"...", "..."},
      {"", ""},
      {"\xc3\xa9", "%C3%A9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TKUtil::encodePathSegment(c.id), c.segment) << c.id;
    EXPECT_EQ(TKUtil::userPath(c.id, "/news"), std::string("user/") + c.segment + "/news") << c.id;
  }
}

TEST(TKUtilText, Base64BothWays) {
  struct Case {
    // A std::string with an explicit length is needed because one row starts with a zero byte,
    // where a C string would end. Its 24 bits split into the values 0, 15, 63 and 62, which Base64
    // writes as A, P, / and +.
    std::string bytes;
    const char* text;
  } cases[] = {
      {"", ""},
      {"a", "YQ=="},
      {"ab", "YWI="},
      {"abc", "YWJj"},
      {"abcd", "YWJjZA=="},
      {std::string("\0\xff\xfe", 3), "AP/+"},
      {"any carnal pleasure.", "YW55IGNhcm5hbCBwbGVhc3VyZS4="},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TKUtil::base64_encode(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                    static_cast<unsigned>(c.bytes.size())),
              c.text);
    EXPECT_EQ(TKUtil::base64_decode(c.text), c.bytes) << c.text;
  }
  // A null pointer gives an empty text even with a length of 4, so the length alone must not start
  // the reading.
  EXPECT_EQ(TKUtil::base64_encode(nullptr, 4), "");
  // Decoding does not need padding: three characters carry 18 bits, enough for two bytes, and two
  // carry 12, enough for one. These inputs are not what the encoder writes, so they are checked in
  // this direction only.
  struct DecodeCase {
    const char* text;
    std::string bytes;
  } decodes[] = {
      {"YWI", "ab"},        // a final group of three
      {"YQ", "a"},          // of two
      {"YWJj=ZGVm", "abc"}, // stops at the first "="
      {"YWJj*ZGVm", "abc"}, // and at a foreign character
      {"Y", ""},            // a lone character makes no byte
  };
  for (const DecodeCase& c : decodes) EXPECT_EQ(TKUtil::base64_decode(c.text), c.bytes) << c.text;
}

// Percentages depend on the server's time, so each test starts with the device clock and the
// server clock both at kNow and with fresh singletons.
class TKUtilServerClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    os::testing::useManualClock(int64_t{kNow} * 1000);
    std::filesystem::create_directories(m_folder.path() + "document");
    KWFileUtil::setExternalWriteablePath(m_folder.path());
    KWUserDefaults::purgeSharedInstance();
    VGGameLoader::sharedInstance()->resetGameLoader();
    testsupport::synchroniseServerClock(kNow);
  }
  // The singletons go while m_folder still exists, since members are destroyed only after
  // TearDown.
  void TearDown() override {
    VGGameLoader::sharedInstance()->resetGameLoader();
    KWUserDefaults::purgeSharedInstance();
    os::testing::reset();
  }
  static constexpr int kNow = 1700000000;
  testsupport::TempFolder m_folder;
};

// The result is elapsed time times 100 over duration, cut to a whole number: 99 of 200 seconds is
// 49.5 and gives 49. A negative duration also ends at 100, where plain division of 1 by -7 would
// give a negative percentage.
TEST_F(TKUtilServerClockTest, PercentComplete) {
  struct Case {
    int startOffset;  // from now
    int duration;
    float percent;
  } cases[] = {
      {-50, 100, 50},   {-99, 200, 49},  // truncated
      {-500, 100, 100},  // capped
      {-3, 0, 100},     {-1, 0, 100},    {0, 0, 0},  // a duration of 0 counts as 1
      {50, 100, -50},   // a start in the future is negative, not capped
      {-1, -7, 100},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(TKUtil::getPercentComplete(kNow + c.startOffset, c.duration), c.percent)
        << c.startOffset << " " << c.duration;
}

}  // namespace
