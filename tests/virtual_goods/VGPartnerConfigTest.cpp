// The partner sections of the build configuration: flags, kept settings, log lines, and that
// no partner secret reaches the log.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/GameConfigFixture.h"
#include "tests/support/ScriptedJavaFixture.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "platform/os/os.h"

namespace {

// A complete configuration without any partner section. Tests add the section under test with
// withKey, so used alone it takes the path where "analytics" is missing.
const char kBase[] = R"({"game_id": 7, "app_key": "ak", "game_code": "farm",
  "game_server_url": "https://game.test/", "social_server_url": "https://social.test/",
  "game_log_server_url": "https://log.test/", "in_app_log_server_url": "https://iap.test/", "request_salt": "test-salt"})";

// The full text of the line, leading newline included, because one test compares it with whole log
// lines.
const char kAnalyticsNull[] = "\n LOG: VGGameConfig:: analytics Map is Null";

class PartnerConfigTest : public testsupport::ScriptedJavaFixture {
 protected:

  // Wraps one partner section in an "analytics" object and puts that into kBase. The body goes in
  // as raw JSON, so a string value must bring its own quotes: analytics("mat", "{}") adds
  // "analytics": {"mat": {}}.
  static std::string analytics(const std::string& section, const std::string& body) {
    return withKey(kBase, "analytics", ("{\"" + section + "\": " + body + "}").c_str());
  }
  // Counts log lines that contain the text anywhere, not occurrences within a line. A short text
  // such as "FIKSU" therefore catches differently worded messages too. The count covers whatever
  // has been logged since the last clearLog(), so tests that repeat a reading clear the log first.
  static int countLines(const std::string& text) {
    int n = 0;
    for (const os::LogLine& line : os::testing::logLines())
      if (line.text.find(text) != std::string::npos) ++n;
    return n;
  }
};

TEST_F(PartnerConfigTest, NoAnalyticsObjectLogsOncePerReaderInReadingOrder) {
  ConfigFromText config(kBase);
  VGGameConfig* c = config.get();
  // One line for each of the nine readers whose flags are checked below. Fiksu counts among them:
  // with no analytics object it logs this line like the others, and its own "MAP not found" line
  // belongs to the case where analytics exists.
  EXPECT_EQ(countLines(kAnalyticsNull), 9);
  EXPECT_FALSE(c->isMatIntegrated() || c->isNGageIntegrated() || c->isRevMobIntegrated() ||
               c->isTapJoyIntegrated() || c->isFlurryIntegrated() || c->isFiksuIntegrated() ||
               c->isApsalarIntegrated() || c->isGrowMobileIntegrated() || c->isChartBoostIntegrated());
  // Nothing else is logged by the readers: the nine lines come one after the other.
  int run = 0;
  // This compares the whole line, while countLines() above would also accept the message inside a
  // longer one. Both counts being 9 means that no line carries extra text around it.
  for (const os::LogLine& line : os::testing::logLines()) run += line.text == kAnalyticsNull;
  EXPECT_EQ(run, 9);
}

TEST_F(PartnerConfigTest, AnalyticsThatIsNotAnObjectCountsAsMissing) {
  // The raw literal keeps its inner quotes, so the value is the JSON string "all". A value of the
  // wrong type must give the same nine lines as a missing key.
  ConfigFromText config(withKey(kBase, "analytics", R"("all")"));
  EXPECT_EQ(countLines(kAnalyticsNull), 9);
}

// Every partner of the common reader: complete, missing a required string, disabled, absent.
struct CommonPartner {
  // Name of the partner's object under "analytics", also used as the trace label when a row fails.
  const char* section;
  std::vector<std::pair<const char*, const char*>> strings;  // key, value in a complete section
  // CommonReaderTable uses this key twice: once left out and once replaced by the number 42. It
  // must be a key whose absence turns the partner off, which is why mat names conversion_key and
  // not its optional app_id.
  const char* required;                                      // one required key to drop
  const char* failureLine;
  // Each partner has its own differently named methods on the configuration, so the rows wrap them
  // in functions and one loop can drive them all.
  std::function<bool(VGGameConfig*)> flag;
  std::function<std::vector<std::string>(VGGameConfig*)> getters;  // in the order of strings
};

// One row for each partner that follows the same rules: a boolean flag, strings that are kept
// together or not at all, and one failure line. Fiksu is left to its own test because it has no
// strings and also logs when it is disabled. A new partner with these rules needs only a row here.
std::vector<CommonPartner> commonPartners() {
  return {
      {"mat", {{"app_id", "m1"}, {"advertisor_id", "m2"}, {"conversion_key", "m-secret"}}, "conversion_key",
       "\n LOG: VGGameConfig:: missing key entries for matConfig", [](VGGameConfig* c) { return c->isMatIntegrated(); },
       [](VGGameConfig* c) {
         // The results must stand in the same order as the row's strings, because the vectors are
         // compared position by position. A swapped pair would fail even though both values had
         // been read.
         return std::vector<std::string>{c->getMatAppId(), c->getMatAdvertisorId(), c->getMatConversionKey()};
       }},
      {"n_gage", {{"app_key", "n1"}}, "app_key", "\n LOG: VGGameConfig:: missing key entries for nGageConfig",
       [](VGGameConfig* c) { return c->isNGageIntegrated(); },
       [](VGGameConfig* c) { return std::vector<std::string>{c->getNGageAppKey()}; }},
      {"revmob", {{"app_id", "r1"}}, "app_id", "\n LOG: VGGameConfig:: missing key entries for revMobConfig",
       [](VGGameConfig* c) { return c->isRevMobIntegrated(); },
       [](VGGameConfig* c) { return std::vector<std::string>{c->getRevMobAppKey()}; }},
      {"tap_joy", {{"app_id", "t1"}, {"app_secret", "t-secret"}}, "app_secret",
       "\n LOG: VGGameConfig:: missing key entries for tapJoyConfig",
       [](VGGameConfig* c) { return c->isTapJoyIntegrated(); },
       [](VGGameConfig* c) { return std::vector<std::string>{c->getTapJoyAppId(), c->getTapJoyAppSecret()}; }},
      {"flurry", {{"app_key", "f1"}}, "app_key", "\n LOG: VGGameConfig:: missing key entries for flurryConfig",
       [](VGGameConfig* c) { return c->isFlurryIntegrated(); },
       [](VGGameConfig* c) { return std::vector<std::string>{c->getFlurryAppKey()}; }},
      {"apsalar", {{"account_key", "a1"}, {"account_name", "a2"}}, "account_name",
       "\n LOG: VGGameConfig:: missing key entries for apsalarConfig",
       [](VGGameConfig* c) { return c->isApsalarIntegrated(); },
       [](VGGameConfig* c) {
         return std::vector<std::string>{c->getApsalarAccountKey(), c->getApsalarAccountName()};
       }},
      {"growmobile", {{"app_key", "g1"}, {"app_secret", "g-secret"}}, "app_key",
       "\n LOG: VGGameConfig:: missing key entries for growMobileConfig",
       [](VGGameConfig* c) { return c->isGrowMobileIntegrated(); },
       [](VGGameConfig* c) {
         return std::vector<std::string>{c->getGrowMobileAppKey(), c->getGrowMobileAppSecret()};
       }},
      {"chart_boost", {{"app_id", "c1"}, {"app_secret", "c-secret"}}, "app_secret",
       "\n LOG: VGGameConfig:: missing key entries for chartBoostConfig",
       [](VGGameConfig* c) { return c->isChartBoostIntegrated(); },
       [](VGGameConfig* c) {
         return std::vector<std::string>{c->getChartBoostAppId(), c->getChartBoostAppSecret()};
       }},
  };
}

// Builds a partner section as JSON text, leaving out the key named by drop, or nothing when drop
// is null. The enabled text goes in unquoted, so "true" gives a boolean and "\"true\"" gives a
// string. For growmobile without app_key the result is {"enabled": true, "app_secret":
// "g-secret"}.
std::string sectionText(const CommonPartner& partner, const char* drop, const char* enabled) {
  std::string text = std::string("{\"enabled\": ") + enabled;
  for (const auto& [key, value] : partner.strings) {
    // The null test has to come first, since building a std::string from a null pointer is
    // undefined. The std::string also makes this a comparison of characters and not of addresses.
    if (drop && std::string(drop) == key) continue;
    // Each entry brings its own leading comma, which works because "enabled" has already been
    // written in front.
    text += std::string(", \"") + key + "\": \"" + value + "\"";
  }
  return text + "}";
}

TEST_F(PartnerConfigTest, CommonReaderTable) {
  for (const CommonPartner& partner : commonPartners()) {
    SCOPED_TRACE(partner.section);
    std::vector<std::string> complete;
    for (const auto& entry : partner.strings) complete.push_back(entry.second);
    // As many empty strings as the partner has settings. A partner that is off must return these
    // from its getters, even for strings that were present and valid in the document.
    std::vector<std::string> empty(partner.strings.size());

    // The failure line is expected only when "enabled" is the boolean true and the required string
    // is absent or not a string. A partner that is disabled, enabled by the text "true", empty, of
    // the wrong type or absent stays off without a word.
    struct Case {
      const char* name;
      std::string document;
      bool on;
      bool logged;
    } cases[] = {
        {"complete", analytics(partner.section, sectionText(partner, nullptr, "true")), true, false},
        {"required missing", analytics(partner.section, sectionText(partner, partner.required, "true")), false,
         true},
        {"required as a number",
         analytics(partner.section,
                   withKey(sectionText(partner, nullptr, "true"), partner.required, "42")),
         false, true},
        {"disabled", analytics(partner.section, sectionText(partner, nullptr, "false")), false, false},
        {"enabled as text", analytics(partner.section, sectionText(partner, nullptr, "\"true\"")), false, false},
        {"empty section", analytics(partner.section, "{}"), false, false},
        {"section not an object", analytics(partner.section, "[1]"), false, false},
        {"section absent", analytics("other", "{}"), false, false},
    };
    for (const Case& test : cases) {
      SCOPED_TRACE(test.name);
      // Without this, the lines of earlier cases would add up: the second failing case of a
      // partner would count 2. It has to come before the configuration is built, because reading
      // the sections is what writes the lines.
      os::testing::clearLog();
      ConfigFromText config(test.document);
      EXPECT_EQ(partner.flag(config.get()), test.on);
      // All or nothing: with conversion_key missing, mat's app_id and advertisor_id must read as
      // empty too, although the document has both.
      EXPECT_EQ(partner.getters(config.get()), test.on ? complete : empty);
      EXPECT_EQ(countLines(partner.failureLine), test.logged ? 1 : 0);
      // The analytics object exists in every case here, even where the partner's own section is an
      // array or missing, so the line about a null analytics map must not appear.
      EXPECT_EQ(countLines(kAnalyticsNull), 0);
    }
  }
}

TEST_F(PartnerConfigTest, MatWithoutAppIdIsIntegrated) {
  ConfigFromText config(analytics("mat", R"({"enabled": true, "advertisor_id": "adv", "conversion_key": "ck"})"));
  // For mat, app_id is optional: leaving it out does not turn the partner off, and its getter
  // returns an empty string while the other settings are kept.
  EXPECT_TRUE(config.get()->isMatIntegrated());
  EXPECT_EQ(config.get()->getMatAppId(), "");
  EXPECT_EQ(config.get()->getMatAdvertisorId(), "adv");
}

// Looking up an event gives an empty string for an unknown key, for a value that is not a string
// (the 3 of Return2ndDay), and when "events" is missing or is not an object. None of these turns
// the partner off, since events are no part of its required strings.
TEST_F(PartnerConfigTest, TapJoyEvents) {
  struct Case {
    const char* events;  // JSON value of "events", null for none
    const char* key;
    const char* value;
  } cases[] = {
      {"{}", "finish_tutorial", ""},
      {nullptr, "finish_tutorial", ""},
      {R"({"finish_tutorial": "ppa-1", "reach_level5": "ppa-5", "Return2ndDay": 3})", "finish_tutorial", "ppa-1"},
      {R"({"finish_tutorial": "ppa-1", "reach_level5": "ppa-5", "Return2ndDay": 3})", "reach_level5", "ppa-5"},
      {R"({"finish_tutorial": "ppa-1", "reach_level5": "ppa-5", "Return2ndDay": 3})", "Return2ndDay", ""},
      {R"({"finish_tutorial": "ppa-1"})", "absent", ""},
      {R"("ppa-1")", "finish_tutorial", ""},
  };
  for (const Case& test : cases) {
    // A row without events holds a null pointer, which must not reach the std::string constructor.
    SCOPED_TRACE(std::string(test.events ? test.events : "(none)") + " " + test.key);
    std::string section = R"({"enabled": true, "app_id": "t1", "app_secret": "ts"})";
    // The value goes in as raw JSON, so the last row turns "events" into a plain string and not an
    // object.
    if (test.events) section = withKey(section, "events", test.events);
    ConfigFromText config(analytics("tap_joy", section));
    EXPECT_TRUE(config.get()->isTapJoyIntegrated());
    EXPECT_EQ(config.get()->getTapJoyEventValueForKey(test.key), test.value);
  }
}

TEST_F(PartnerConfigTest, TapJoyEventsOutliveTheDocument) {
  // The document is released right after reading; the kept events must stay readable.
  ConfigFromText config(analytics("tap_joy", R"({"enabled": true, "app_id": "t1", "app_secret": "ts",
    "events": {"finish_tutorial": "ppa-1"}})"));
  std::string value = config.get()->getTapJoyEventValueForKey("finish_tutorial");
  EXPECT_EQ(value, "ppa-1");
}

// The common table covers the two strings of a disabled section; this adds the events, which must
// not be kept either.
TEST_F(PartnerConfigTest, DisabledTapJoyKeepsEveryGetterEmpty) {
  os::testing::clearLog();
  ConfigFromText config(analytics("tap_joy", R"({"enabled": false, "app_id": "t1", "app_secret": "ts",
    "events": {"finish_tutorial": "ppa-1"}})"));
  EXPECT_FALSE(config.get()->isTapJoyIntegrated());
  EXPECT_EQ(config.get()->getTapJoyAppId(), "");
  EXPECT_EQ(config.get()->getTapJoyAppSecret(), "");
  EXPECT_EQ(config.get()->getTapJoyEventValueForKey("finish_tutorial"), "");
  // The failure line for this partner contains "tapJoyConfig", so a count of zero shows that being
  // disabled is not reported as missing keys.
  EXPECT_EQ(countLines("tapJoyConfig"), 0);
}

// Fiksu has only a flag. Unlike the partners of the common table it logs when it is disabled, and
// an empty section is reported just like an absent one, as "MAP not found".
TEST_F(PartnerConfigTest, FiksuReader) {
  struct Case {
    std::string document;
    bool on;
    // The one line expected for the case, or null when nothing that mentions FIKSU may be logged.
    const char* line;
  } cases[] = {
      {analytics("fiksu", R"({"enabled": true})"), true, nullptr},
      {analytics("fiksu", R"({"enabled": false})"), false, "\n LOG: VGGameConfig:: FIKSU not enabled in CONFIG!"},
      {analytics("fiksu", "{}"), false, "\n LOG: FIKSU MAP not found!"},
      {analytics("other", "{}"), false, "\n LOG: FIKSU MAP not found!"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.document);
    os::testing::clearLog();
    ConfigFromText config(test.document);
    EXPECT_EQ(config.get()->isFiksuIntegrated(), test.on);
    // countLines() takes a std::string, so a null line must not be passed to it.
    if (test.line) {
      EXPECT_EQ(countLines(test.line), 1);
    }
    // Both messages contain "FIKSU", so this total also fails when a case logs the other message
    // in addition to its own.
    EXPECT_EQ(countLines("FIKSU"), test.line ? 1 : 0);
  }
}

// The partner services SDK and Google+: on whenever enabled, their one string as given.
TEST_F(PartnerConfigTest, SingleStringSections) {
  struct Case {
    const char* key;
    const char* section;
    bool on;
    const char* value;
  } cases[] = {
      {"tessera", R"({"enabled": true})", true, ""},
      {"tessera", R"({"enabled": true, "app_id": "tx-1"})", true, "tx-1"},
      {"tessera", R"({"enabled": false, "app_id": "tx-1"})", false, ""},
      {"tessera", R"({"enabled": true, "app_id": 12})", true, ""},
      {"tessera", "{}", false, ""},
      {"gPlus", R"({"enabled": true, "gPlusURL": "https://plus.test/farm"})", true, "https://plus.test/farm"},
      {"gPlus", R"({"enabled": true})", true, ""},
      {"gPlus", R"({"enabled": false, "gPlusURL": "u"})", false, ""},
      {"gPlus", R"(true)", false, ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.key) + " " + test.section);
    os::testing::clearLog();
    ConfigFromText config(withKey(kBase, test.key, test.section));
    VGGameConfig* c = config.get();
    // The key of the row decides which pair of methods is read, so any key other than "tessera" is
    // checked through the Google+ methods.
    bool tessera = std::string(test.key) == "tessera";
    EXPECT_EQ(tessera ? c->isTesseraIntegrated() : c->isGooglePlusIntegrated(), test.on);
    EXPECT_EQ(tessera ? c->getTesseraAppId() : c->getGooglePlusURL(), test.value);
    // These sections have no required string: tessera with app_id 12 stays on, returns an empty id
    // and reports nothing missing.
    EXPECT_EQ(countLines("VGGameConfig:: missing"), 0);
  }
}

// Only app_id is required, and it must be a string: 1234 as a number counts as missing. The fan
// page id is optional, but it is dropped together with a bad app_id, so the third row expects an
// empty string although the document has "fp".
TEST_F(PartnerConfigTest, FacebookReader) {
  const char kLine[] = "\n LOG: VGGameConfig:: missing key entries for facebookConfig";
  struct Case {
    const char* section;
    bool on;
    const char* appId;
    const char* fanPage;
    bool logged;
  } cases[] = {
      {R"({"enabled": true, "app_id": "fb-1", "fan_page_link_id": "fp"})", true, "fb-1", "fp", false},
      {R"({"enabled": true, "app_id": "fb-1"})", true, "fb-1", "", false},
      {R"({"enabled": true, "app_id": 1234, "fan_page_link_id": "fp"})", false, "", "", true},
      {R"({"enabled": true, "fan_page_link_id": "fp"})", false, "", "", true},
      {R"({"enabled": false, "app_id": "fb-1"})", false, "", "", false},
      {"{}", false, "", "", false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.section);
    os::testing::clearLog();
    ConfigFromText config(withKey(kBase, "facebook", test.section));
    EXPECT_EQ(config.get()->isFaceBookIntegrated(), test.on);
    EXPECT_EQ(config.get()->getFacebookAppId(), test.appId);
    EXPECT_EQ(config.get()->getFacebookFanpageLinkId(), test.fanPage);
    EXPECT_EQ(countLines(kLine), test.logged ? 1 : 0);
  }
}

// The build flag gates the whole section. Below it, the store URL and the circle and console keys
// are read as two separate groups, each with its own log line, so one can fail while the other is
// kept.
TEST_F(PartnerConfigTest, AmazonReader) {
  const char kUrlLine[] = "\n LOG: VGGameConfig:: missing amazon app store url for amazonConfig";
  const char kKeysLine[] = "\n LOG: VGGameConfig:: missing key entries for amazonConfig";
  // The complete section. Other rows change one key of it through withKey, where a null value
  // removes the key, so each of them shows the effect of that key alone.
  const char kAll[] = R"({"is_amazon_build": true, "app_store_url": "amzn://farm", "game_circle_id": "gc1",
    "game_circle_api": "gca", "console_app_key": "secret-key", "console_version_id": "v1"})";
  struct Case {
    const char* name;
    std::string section;
    bool build;
    const char* url;
    const char* circleId;
    const char* consoleKey;
    // Independent of keysLogged: a section with nothing but the flag expects both lines, and one
    // with the flag off expects neither.
    bool urlLogged;
    bool keysLogged;
  } cases[] = {
      {"complete", kAll, true, "amzn://farm", "gc1", "secret-key", false, false},
      {"only the flag", R"({"is_amazon_build": true})", true, "", "", "", true, true},
      {"flag off, everything set", withKey(kAll, "is_amazon_build", "false"), false, "", "", "", false, false},
      {"no store url", withKey(kAll, "app_store_url", nullptr), true, "", "gc1", "secret-key", true, false},
      {"one circle key missing", withKey(kAll, "console_version_id", nullptr), true, "amzn://farm", "", "", false,
       true},
      {"empty section", "{}", false, "", "", "", false, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    os::testing::clearLog();
    ConfigFromText config(withKey(kBase, "amazon_settings", test.section.c_str()));
    VGGameConfig* c = config.get();
    EXPECT_EQ(c->isAmazonBuild(), test.build);
    EXPECT_EQ(c->getAmazonAppStoreUrl(), test.url);
    // The circle keys stand or fall together. Without console_version_id, the circle id and the
    // console key both read as empty while the store URL is still there.
    EXPECT_EQ(c->getAmazonGameCircleId(), test.circleId);
    EXPECT_EQ(c->getAmazonConsoleAppKey(), test.consoleKey);
    EXPECT_EQ(countLines(kUrlLine), test.urlLogged ? 1 : 0);
    EXPECT_EQ(countLines(kKeysLine), test.keysLogged ? 1 : 0);
  }
}

TEST_F(PartnerConfigTest, SecretsAndTheSaltNeverReachTheLog) {
  std::string text = withKey(kBase, "request_salt", R"("salt-value-never-logged-1")");
  // The sections are mixed on purpose: growmobile lacks app_key and the Amazon section lacks most
  // of its keys, so the paths that log missing entries run while a secret is at hand, and mat and
  // chart_boost have what they need to be kept.
  text = withKey(text, "analytics", R"({
    "mat": {"enabled": true, "advertisor_id": "adv", "conversion_key": "mat-secret-1"},
    "tap_joy": {"enabled": true, "app_id": "", "app_secret": "tapjoy-secret-2"},
    "growmobile": {"enabled": true, "app_secret": "grow-secret-3"},
    "chart_boost": {"enabled": true, "app_id": "cb", "app_secret": "chart-secret-4"}})");
  text = withKey(text, "amazon_settings", R"({"is_amazon_build": true, "console_app_key": "amazon-secret-5"})");
  // Cleared before the configuration is built, so the text searched below is what this reading
  // logs.
  os::testing::clearLog();
  ConfigFromText config(text);
  // Shows that the salt was really read. Otherwise its absence from the log would prove nothing.
  EXPECT_EQ(config.get()->getRequestSalt(), "salt-value-never-logged-1");
  std::string log = os::testing::logText();
  // The search texts leave out the number at the end of each value, so a secret that is logged
  // with its tail cut off is still found.
  for (const char* secret : {"salt-value-never-logged", "mat-secret", "tapjoy-secret", "grow-secret",
                             "chart-secret", "amazon-secret"})
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

}  // namespace
