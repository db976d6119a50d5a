// Localised texts: lookups before and after loading a file, files that are missing, empty or not
// JSON, and values that are not texts.
#include <gtest/gtest.h>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "platform/os/os.h"
#include "tests/support/UtilTestFixture.h"

namespace {

// Checks key lookups against the shared locale manager. A test writes a JSON table into the
// temporary directory, passes its path to configure and then asks for keys; a key with no text
// comes back as itself. The manager is one instance for the whole process, so TearDown purges it,
// or one test's table would answer the next test's lookups.
class KWLocaleManagerTest : public UtilTestFixture {
 protected:
  void SetUp() override {
    UtilTestFixture::SetUp();
    useFileHelper();
  }
  void TearDown() override {
    KWLocaleManager::purgeSharedInstance();
    UtilTestFixture::TearDown();
  }
  static KWLocaleManager* texts() { return KWLocaleManager::sharedInstance(); }
  // The name is joined to tempDir() with no separator, and the full path is returned so that the
  // call can stand inside configure().
  std::string file(const std::string& name, const std::string& content) {
    writeFile(tempDir() + name, content);
    return tempDir() + name;
  }
};

TEST_F(KWLocaleManagerTest, WithoutATableTheKeyComesBack) {
  EXPECT_EQ(texts()->getValueForKey("NETWORK_ACTION_OK"), "NETWORK_ACTION_OK");
}

TEST_F(KWLocaleManagerTest, LoadedTextsAnswerTheirKeysOnly) {
  texts()->configure(file("kw_local", "{\"NETWORK_ACTION_OK\":\"OK\",\"NUMBER\":5,\"FLAG\":true,"
                                      "\"NESTED\":{\"a\":\"b\"},\"EMPTY\":\"\"}"));
  EXPECT_EQ(texts()->getValueForKey("NETWORK_ACTION_OK"), "OK");
  EXPECT_EQ(texts()->getValueForKey("NETWORK_ACTION_RETRY"), "NETWORK_ACTION_RETRY");
  EXPECT_EQ(texts()->getValueForKey("NUMBER"), "NUMBER");
  EXPECT_EQ(texts()->getValueForKey("FLAG"), "FLAG");
  EXPECT_EQ(texts()->getValueForKey("NESTED"), "NESTED");
  // An empty text is still a text: it comes back as "" and not as the key, unlike the number, the
  // flag and the nested map above.
  EXPECT_EQ(texts()->getValueForKey("EMPTY"), "");
}

TEST_F(KWLocaleManagerTest, AMissingFileKeepsTheTextsInUse) {
  texts()->configure(file("kw_local", "{\"NETWORK_ACTION_OK\":\"OK\"}"));
  // This path is never written, which is what sets a missing file apart from the empty one in the
  // next test.
  texts()->configure(tempDir() + "kw_local_fr");
  EXPECT_EQ(texts()->getValueForKey("NETWORK_ACTION_OK"), "OK");
}

TEST_F(KWLocaleManagerTest, AnEmptyOrBrokenFileDropsTheTexts) {
  for (const char* content : {"", "not json", "{\"NETWORK_ACTION_OK\":"}) {
    SCOPED_TRACE(content);
    // Loading the good table again in each round makes the check below mean something: the key can
    // only come back if the second configure dropped "OK".
    texts()->configure(file("kw_local", "{\"NETWORK_ACTION_OK\":\"OK\"}"));
    texts()->configure(file("kw_local_fr", content));
    EXPECT_EQ(texts()->getValueForKey("NETWORK_ACTION_OK"), "NETWORK_ACTION_OK");
  }
}

TEST_F(KWLocaleManagerTest, DownloadedTextsWithPercentSignsAreSafeToFill) {
  texts()->configure(file("kw_local", "{\"MINE_UNLOCK\":\"Opens at level %d (%s)\",\"SALE\":\"50% off %n%s\"}"));
  EXPECT_EQ(KWLocaleManager::formatText(texts()->getValueForKey("MINE_UNLOCK"), {"12"}), "Opens at level 12 (%s)");
  // The % before " off" and the %n take no argument, so "today" is still there for the %s.
  EXPECT_EQ(KWLocaleManager::formatText(texts()->getValueForKey("SALE"), {"today"}), "50% off %ntoday");
}

// Each key a loaded table has no text for is logged once a run, whatever the table, and even
// after a restart; a key with its text writes nothing, and so do an empty key and one asked
// before any table (the singletons are made before the texts are loaded).
TEST_F(KWLocaleManagerTest, AKeyWithoutTextIsLoggedTheFirstTimeOnly) {
  os::testing::captureLog();
  auto count = [](const std::string& line) {
    const std::string text = os::testing::logText();
    size_t n = 0;
    // The search resumes one character after each match, so repeated lines are all counted.
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
    return n;
  };
  texts()->getValueForKey("UNTEXTED_BEFORE_ANY_TABLE");
  // Asking this early must not mark the key as logged, or the later ask with a table loaded would
  // stay silent and the count would be 0.
  texts()->getValueForKey("ASKED_BEFORE_AND_AFTER");
  const std::string table = file("kw_local", "{\"SHOP_TITLE\":\"Shop\",\"COUNT\":3}");
  texts()->configure(table);
  for (int i = 0; i < 3; ++i) {
    texts()->getValueForKey("SHOP_TITLE");
    texts()->getValueForKey("UNTEXTED_KEY");
    texts()->getValueForKey("COUNT");
    texts()->getValueForKey("");
  }
  texts()->getValueForKey("ASKED_BEFORE_AND_AFTER");
  // The record of logged keys has to outlive the instance: UNTEXTED_KEY is asked three times
  // before this purge and once after it, and still counts 1.
  KWLocaleManager::purgeSharedInstance();
  texts()->configure(table);
  texts()->getValueForKey("UNTEXTED_KEY");
  EXPECT_EQ(count("no text for \"UNTEXTED_BEFORE_ANY_TABLE\""), 0u);
  EXPECT_EQ(count("no text for \"ASKED_BEFORE_AND_AFTER\""), 1u);
  EXPECT_EQ(count("no text for \"UNTEXTED_KEY\""), 1u);
  EXPECT_EQ(count("no text for \"COUNT\""), 1u) << "a value that is no text is no text";
  EXPECT_EQ(count("no text for \"SHOP_TITLE\""), 0u);
  EXPECT_EQ(count("no text for \"\""), 0u) << "an empty key names no text";
  os::testing::releaseLog();
}

}  // namespace
