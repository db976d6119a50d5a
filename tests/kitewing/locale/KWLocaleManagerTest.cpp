// Localised texts: lookups before and after loading a file, files that are missing, empty or not
// JSON, and values that are not texts.
#include <gtest/gtest.h>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "tests/support/UtilTestFixture.h"

namespace {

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
  EXPECT_EQ(texts()->getValueForKey("EMPTY"), "");
}

TEST_F(KWLocaleManagerTest, AMissingFileKeepsTheTextsInUse) {
  texts()->configure(file("kw_local", "{\"NETWORK_ACTION_OK\":\"OK\"}"));
  texts()->configure(tempDir() + "kw_local_fr");
  EXPECT_EQ(texts()->getValueForKey("NETWORK_ACTION_OK"), "OK");
}

TEST_F(KWLocaleManagerTest, AnEmptyOrBrokenFileDropsTheTexts) {
  for (const char* content : {"", "not json", "{\"NETWORK_ACTION_OK\":"}) {
    SCOPED_TRACE(content);
    texts()->configure(file("kw_local", "{\"NETWORK_ACTION_OK\":\"OK\"}"));
    texts()->configure(file("kw_local_fr", content));
    EXPECT_EQ(texts()->getValueForKey("NETWORK_ACTION_OK"), "NETWORK_ACTION_OK");
  }
}

TEST_F(KWLocaleManagerTest, DownloadedTextsWithPercentSignsAreSafeToFill) {
  texts()->configure(file("kw_local", "{\"MINE_UNLOCK\":\"Opens at level %d (%s)\",\"SALE\":\"50% off %n%s\"}"));
  EXPECT_EQ(KWLocaleManager::formatText(texts()->getValueForKey("MINE_UNLOCK"), {"12"}), "Opens at level 12 (%s)");
  EXPECT_EQ(KWLocaleManager::formatText(texts()->getValueForKey("SALE"), {"today"}), "50% off %ntoday");
}

}  // namespace
