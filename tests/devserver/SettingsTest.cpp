// The server reads what it shares with the client from the client's own settings document.
#include <gtest/gtest.h>

#include <string>

#include "devserver/ServerSettings.h"
#include "tests/support/SourcePaths.h"

namespace {

using devserver::ServerSettings;

// These tests drive three static functions of ServerSettings. loadFile reads the client's settings
// file, loadText takes the same document as a string plus a folder, and pathOfUrl reduces a server
// URL to its path. Both loaders return a bool and fill either the settings or the error text
// through out-parameters, so each load starts from fresh objects.
TEST(ServerSettingsTest, DesktopSettingsGiveTheSaltKeyGameCodeAndServerPaths) {
  ServerSettings settings;
  std::string error;
  ASSERT_TRUE(ServerSettings::loadFile(std::string(FARM_SOURCE_DIR) + "/host/desktop-settings.json", &settings, &error))
      << error;
  EXPECT_FALSE(settings.requestSalt.empty());
  EXPECT_EQ(settings.socialKey.size(), 43u);
  EXPECT_EQ(settings.gameCode, "farm");
  EXPECT_EQ(settings.gamePrefix, "/");
  EXPECT_EQ(settings.logPrefix, "/log/");
  EXPECT_EQ(settings.socialPrefix, "/social/");
}

TEST(ServerSettingsTest, ConfigurationAsTextOrBesideTheSettingsIsReadToo) {
  ServerSettings settings;
  std::string error;
  // Here gameConfigurations is a string that itself holds JSON, hence the escaped quotes; the
  // refusal cases below give it as a nested object instead.
  ASSERT_TRUE(ServerSettings::loadText(
      R"({"gameConfigurations": "{\"game_code\": \"g\", \"request_salt\": \"s\", \"game_server_url\": \"http://h:1/api/\"}"})",
      "", &settings, &error))
      << error;
  EXPECT_EQ(settings.gamePrefix, "/api/");
  EXPECT_EQ(settings.logPrefix, "/log/");  // not configured: the default
}

TEST(ServerSettingsTest, SettingsWithoutSaltOrGameCodeAreRefused) {
  const struct {
    const char* what;
    const char* text;
  } cases[] = {
      {"not JSON", "{"},
      {"no build configuration", R"({"deviceName": "x"})"},
      {"no salt", R"({"gameConfigurations": {"game_code": "farm"}})"},
      {"an empty salt", R"({"gameConfigurations": {"game_code": "farm", "request_salt": ""}})"},
      {"no game code", R"({"gameConfigurations": {"request_salt": "s"}})"},
      {"a configuration file that is not there", R"({"gameConfigurationsFile": "missing.json"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ServerSettings settings;
    // A marker value set beforehand shows that a refused load leaves the caller's settings as they
    // were.
    settings.requestSalt = "kept";
    std::string error;
    EXPECT_FALSE(ServerSettings::loadText(c.text, "/nonexistent/", &settings, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(settings.requestSalt, "kept");
  }
}

TEST(ServerSettingsTest, OnlyTheFolderPathOfAnHttpUrlIsAServerPath) {
  const struct {
    const char* url;
    const char* path;
  } cases[] = {
      {"http://127.0.0.1:8480/", "/"},
      {"https://game.example/v2/log/", "/v2/log/"},
      {"http://127.0.0.1:8480", ""},
      {"http://127.0.0.1:8480/log", ""},
      {"ftp://127.0.0.1/log/", ""},
      {"http://127.0.0.1/log/?a=1/", ""},
      {"", ""},
  };
  // A path counts only if it ends in a slash and has no query: "/v2/log/" is taken whole, while
  // "/log" and a bare host both give an empty string, not "/".
  for (const auto& c : cases) EXPECT_EQ(ServerSettings::pathOfUrl(c.url), c.path) << c.url;
}

}  // namespace
