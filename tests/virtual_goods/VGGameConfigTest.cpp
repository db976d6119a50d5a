// The build configuration: defaults, the validity rule, the language table and push settings.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameConfigFixture.h"
#include "tests/support/ScriptedJavaFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "platform/os/os.h"

namespace {

// The tests start from this complete document, change one key or section with withKey and build a
// configuration from the result. They then compare the getters and the log with what is expected.
// One group covers defaults and required keys, one the language section and one the notification
// section. The log is shared between rounds, so loops that check it clear it before each new
// configuration.
const char kComplete[] = R"({"game_id": 7, "app_key": "ak", "game_code": "farm",
  "game_server_url": "https://game.test/", "social_server_url": "https://social.test/",
  "game_log_server_url": "https://log.test/", "in_app_log_server_url": "https://iap.test/",
  "game_name": "Farm", "ads_key": "ads", "request_salt": "test-salt"})";

// This line stands for the validity result in the log: it is expected exactly when
// isConfigurationValid() is false.
const char kMissingConfig[] = "\n LOG: VGGameConfig:: missing key entries for applicationConfig";

// Nothing is added to the scripted Java side; the configuration needs it because its constructor
// fetches the document through a Java method.
class GameConfigTest : public testsupport::ScriptedJavaFixture {};

TEST_F(GameConfigTest, EmptyDocumentKeepsEveryDefaultAndIsInvalid) {
  // No text, an empty object, broken JSON and an array instead of an object must all end in the
  // same state.
  for (const char* text : {"", "{}", "not json", "[1, 2]"}) {
    SCOPED_TRACE(text);
    // Without this, a line logged in an earlier round would satisfy the check for this one.
    os::testing::clearLog();
    ConfigFromText config(text);
    VGGameConfig* c = config.get();
    EXPECT_EQ(c->getGameId(), -1);
    EXPECT_EQ(c->getForcedGameLanguageCode(), "en");
    EXPECT_EQ(c->getSupportedLanguages(), nullptr);
    EXPECT_FALSE(c->isConfigurationValid());
    // The flags are joined with "or", so a single one that defaults to true fails the check.
    EXPECT_FALSE(c->isLiveBuild() || c->isDebugBuild() || c->isPublisherBuild() || c->isMultiLingualBuild() ||
                 c->isNotificationSupported() || c->isAmazonBuild() || c->shouldShowAds());
    EXPECT_EQ(c->getGameServerURL(), "");
    EXPECT_EQ(c->getCharityItems(), nullptr);
    EXPECT_TRUE(os::testing::logContains(kMissingConfig));
    // No partner reader ran: their lines are absent.
    EXPECT_FALSE(os::testing::logContains("analytics Map is Null"));
  }
}

TEST_F(GameConfigTest, CompleteDocumentIsValidAndReadsEveryKey) {
  // Values are given as JSON text: true is a boolean here, while a string such as "_rk" needs its
  // own quotes.
  std::string text = withKey(kComplete, "is_live_build", "true");
  text = withKey(text, "is_debug_build", "true");
  text = withKey(text, "is_publisher_build", "true");
  ConfigFromText config(withKey(text, "game_reskin_code", R"("_rk")"));
  VGGameConfig* c = config.get();
  EXPECT_TRUE(c->isConfigurationValid());
  EXPECT_FALSE(os::testing::logContains(kMissingConfig));
  EXPECT_EQ(c->getGameId(), 7);
  EXPECT_EQ(c->getAppKey(), "ak");
  EXPECT_EQ(c->getGameCode(), "farm");
  EXPECT_EQ(c->getGameServerURL(), "https://game.test/");
  EXPECT_EQ(c->getSocialServerURL(), "https://social.test/");
  EXPECT_EQ(c->getGameLogServerURL(), "https://log.test/");
  EXPECT_EQ(c->getInAppLogServerURL(), "https://iap.test/");
  EXPECT_EQ(c->getGameName(), "Farm");
  EXPECT_EQ(c->getGameReskinCode(), "_rk");
  EXPECT_EQ(c->getAdsKey(), "ads");
  EXPECT_TRUE(c->shouldShowAds());
  EXPECT_TRUE(c->isLiveBuild());
  EXPECT_TRUE(c->isDebugBuild());
  EXPECT_TRUE(c->isPublisherBuild());
}

// Each required key, missing, empty or of the wrong type, makes the configuration invalid.
TEST_F(GameConfigTest, ValidityRuleTable) {
  // For the game id, -1 is the default and so counts as missing even when written out, while 0 is
  // a valid id. The string "12" is not converted and leaves -1. In the rows for other keys the id
  // stays 7, which shows that one bad key does not stop the rest from being read. The last two
  // rows show that the ads key and the game name are not required.
  struct Case {
    const char* key;
    const char* value;  // JSON text; null removes the key
    bool valid;
    int gameId;
  } cases[] = {
      {"game_id", nullptr, false, -1},
      {"game_id", R"("12")", false, -1},
      {"game_id", "-1", false, -1},
      {"game_id", "0", true, 0},
      {"app_key", nullptr, false, 7},
      {"app_key", R"("")", false, 7},
      {"app_key", "5", false, 7},
      {"game_code", nullptr, false, 7},
      {"game_server_url", nullptr, false, 7},
      {"game_server_url", "true", false, 7},
      {"social_server_url", nullptr, false, 7},
      {"game_log_server_url", R"("")", false, 7},
      {"in_app_log_server_url", nullptr, false, 7},
      // Without the salt every reply would be refused: the build cannot start.
      {"request_salt", nullptr, false, 7},
      {"request_salt", R"("")", false, 7},
      {"ads_key", nullptr, true, 7},
      {"game_name", "3", true, 7},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.key) + " = " + (test.value ? test.value : "(absent)"));
    os::testing::clearLog();
    ConfigFromText config(withKey(kComplete, test.key, test.value));
    EXPECT_EQ(config.get()->isConfigurationValid(), test.valid);
    EXPECT_EQ(config.get()->getGameId(), test.gameId);
    EXPECT_EQ(os::testing::logContains(kMissingConfig), !test.valid);
  }
}

TEST_F(GameConfigTest, EmptyAdsKeyShowsNoAds) {
  // The key is present but empty, which counts as having none; the complete document's "ads" turns
  // ads on.
  ConfigFromText config(withKey(kComplete, "ads_key", R"("")"));
  EXPECT_FALSE(config.get()->shouldShowAds());
}

TEST_F(GameConfigTest, MissingJavaMethodGivesAnInvalidConfiguration) {
  // With the method gone the constructor gets no document, so the result is the same as for an
  // empty one: id -1 and invalid.
  script().removeMethod(javaside::kUtilHelper, "getGameConfigurations");
  // adopt takes over the reference that new starts with, so the object goes away with config.
  KWRef<VGGameConfig> config = KWRef<VGGameConfig>::adopt(new VGGameConfig());
  EXPECT_FALSE(config->isConfigurationValid());
  EXPECT_EQ(config->getGameId(), -1);
}

TEST_F(GameConfigTest, DesktopJavaSideReadsTheSettingsFile) {
  javaside::JavaSide& java = javaside::JavaSide::instance();
  // This puts the desktop Java side in place of the scripted one, so the document now comes from
  // the settings, where it sits under "gameConfigurations".
  java.installDesktop();
  ASSERT_TRUE(java.settings().loadText(std::string(R"({"gameConfigurations": )") + kComplete + "}"));
  KWRef<VGGameConfig> config = KWRef<VGGameConfig>::adopt(new VGGameConfig());
  EXPECT_TRUE(config->isConfigurationValid());
  EXPECT_EQ(config->getGameCode(), "farm");
  // The Java side is a single shared instance, so settings left here would reach later tests.
  java.settings().reset();
}

// ---- language table ----

std::string languages(const std::string& section) {
  // The section is JSON text and becomes the whole value of "supported_languages".
  return withKey(kComplete, "supported_languages", section.c_str());
}

const char kFrench[] = R"({"available": true, "name": "Français", "langOrder": 2, "langCode": "fr",
  "flagImage": "fr.png", "game_name": "La Ferme"})";
const char kGerman[] = R"({"available": true, "name": "Deutsch", "langOrder": 3, "langCode": "de",
  "flagImage": "de.png"})";

TEST_F(GameConfigTest, OneAcceptedLanguageIsForced) {
  // The section key "4" is the language code of French and matches the "langCode" inside the
  // entry.
  ConfigFromText config(languages(std::string(R"({"4": )") + kFrench + "}"));
  VGGameConfig* c = config.get();
  EXPECT_FALSE(c->isMultiLingualBuild());
  EXPECT_EQ(c->getForcedGameLanguageCode(), "fr");
  ASSERT_NE(c->getSupportedLanguages(), nullptr);
  ASSERT_EQ(c->getSupportedLanguages()->count(), 1);
  KWMap* entry = static_cast<KWMap*>(c->getSupportedLanguages()->getValueForKey("4"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->getStringValueForKey("name", ""), "Français");
  EXPECT_EQ(entry->getIntValueForKey("langOrder", 0), 2);
  EXPECT_EQ(entry->getStringValueForKey("langCode", ""), "fr");
  EXPECT_EQ(entry->getStringValueForKey("flagImage", ""), "fr.png");
  EXPECT_EQ(entry->getStringValueForKey("game_name", ""), "La Ferme");
  // The entry is written with six keys; "available" only decides acceptance and is not stored,
  // which leaves five.
  EXPECT_EQ(entry->count(), 5);
  EXPECT_EQ(c->getLocalizedGameName("fr"), "La Ferme");
  // German has no entry here, so the configured name "Farm" is returned.
  EXPECT_EQ(c->getLocalizedGameName("de"), "Farm");
}

TEST_F(GameConfigTest, TwoAcceptedLanguagesMakeAMultiLingualBuild) {
  ConfigFromText config(languages(std::string(R"({"4": )") + kFrench + R"(, "6": )" + kGerman + "}"));
  VGGameConfig* c = config.get();
  EXPECT_TRUE(c->isMultiLingualBuild());
  // A language is forced only when exactly one is accepted; with two the forced code keeps its
  // default.
  EXPECT_EQ(c->getForcedGameLanguageCode(), "en");
  ASSERT_NE(c->getSupportedLanguages(), nullptr);
  EXPECT_EQ(c->getSupportedLanguages()->count(), 2);
  // An entry without "game_name" is stored without it; the configured name stands in.
  KWMap* german = static_cast<KWMap*>(c->getSupportedLanguages()->getValueForKey("6"));
  ASSERT_NE(german, nullptr);
  EXPECT_EQ(german->getValueForKey("game_name"), nullptr);
  EXPECT_EQ(c->getLocalizedGameName("de"), "Farm");
}

TEST_F(GameConfigTest, LanguageTableEdgeCases) {
  // The forced language comes from the section key, not from "langCode": "xx" and "99" both hold
  // "fr" yet give "en", while "13" gives "zh_smpl". Such entries are still stored, so their table
  // exists. When every entry is turned down there is no table at all, not an empty one. An
  // unavailable entry is passed over silently, and "available" must be a real boolean; an
  // available entry without its flag image is logged.
  struct Case {
    const char* name;
    std::string section;
    bool table;
    const char* forced;
    const char* logLine;
  } cases[] = {
      {"empty section", "{}", false, "en", nullptr},
      {"not an object", "[1]", false, "en", nullptr},
      {"all unavailable", R"({"4": {"available": false, "name": "F", "langCode": "fr", "flagImage": "f"}})",
       false, "en", nullptr},
      {"available as a string", R"({"4": {"available": "true", "name": "F", "langCode": "fr", "flagImage": "f"}})",
       false, "en", nullptr},
      {"no flag image", R"({"4": {"available": true, "name": "F", "langCode": "fr"}})", false, "en",
       "\n LOG: VGGameConfig:: missing entries for langCode: 4"},
      {"key not a number", R"({"xx": {"available": true, "name": "F", "langCode": "fr", "flagImage": "f"}})",
       true, "en", nullptr},
      {"number without a language", R"({"99": {"available": true, "name": "F", "langCode": "fr", "flagImage": "f"}})",
       true, "en", nullptr},
      {"empty game name", R"({"13": {"available": true, "name": "S", "langCode": "zh_smpl", "flagImage": "z",
         "game_name": ""}})", true, "zh_smpl", nullptr},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    os::testing::clearLog();
    ConfigFromText config(languages(test.section));
    VGGameConfig* c = config.get();
    EXPECT_EQ(c->getSupportedLanguages() != nullptr, test.table);
    EXPECT_EQ(c->getForcedGameLanguageCode(), test.forced);
    EXPECT_FALSE(c->isMultiLingualBuild());
    if (test.logLine) {
      EXPECT_TRUE(os::testing::logContains(test.logLine)) << os::testing::logText();
    }
    // This is the other half of the check above: a case without an expected line must not log a
    // missing entry.
    EXPECT_FALSE(os::testing::logContains("missing entries for langCode") && !test.logLine);
    // Either there is no entry for this language, or, in the last case, its game name is empty;
    // both give the configured name.
    EXPECT_EQ(c->getLocalizedGameName("zh_smpl"), "Farm");
  }
}

// ---- push notifications ----

TEST_F(GameConfigTest, NotificationSettings) {
  // Support needs "enabled" set to true and a key that is a non-empty string. An enabled section
  // with an empty or numeric key is logged, since it asks for something it cannot have. A
  // disabled, empty or non-object section is silent. With "enabled" false even the usable key
  // "g-123" is not kept, so getGCMKey() gives an empty text whenever support is off.
  struct Case {
    const char* section;
    bool supported;
    const char* key;
    bool logged;
  } cases[] = {
      {R"({"enabled": true, "gcm_key": "g-123"})", true, "g-123", false},
      {R"({"enabled": true, "gcm_key": ""})", false, "", true},
      {R"({"enabled": true, "gcm_key": 5})", false, "", true},
      {R"({"enabled": false, "gcm_key": "g-123"})", false, "", false},
      {"{}", false, "", false},
      {R"("on")", false, "", false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.section);
    os::testing::clearLog();
    ConfigFromText config(withKey(kComplete, "notifications", test.section));
    EXPECT_EQ(config.get()->isNotificationSupported(), test.supported);
    EXPECT_EQ(config.get()->getGCMKey(), test.key);
    EXPECT_EQ(os::testing::logContains("\n LOG: VGGameConfig:: missing key entries for notificationsConfigs"),
              test.logged);
  }
}

}  // namespace
