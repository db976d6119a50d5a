// The configuration reply's game constants come from their own document: the catalogue folder's
// config.json, or the file the server is given instead; a document that is not one JSON object
// stops the server from opening.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "DevServerFixture.h"
#include "devserver/JsonText.h"

namespace devtest {
namespace {

using devserver::DevServer;

rapidjson::Document parsed(const std::string& text) {
  rapidjson::Document document;
  document.Parse(text.c_str(), text.size());
  return document;
}

std::string fileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ConfigDocumentTest : public DevServerTest {
 protected:
  // A second server on the same catalogue with the given constants' file; false when it does not open.
  bool openWithConfig(const std::string& file, std::string* error) {
    other_ = std::make_unique<DevServer>(devserver::ServerSettings{kSalt, kSocialKey, kGameCode}, nullptr);
    other_->setConfigFile(file);
    return other_->open(folder_.path() + "other.sqlite", FARM_DEVSERVER_CATALOGUE_DIR, error);
  }
  rapidjson::Document customOf(DevServer* server) {
    devserver::ServerRequest request;
    request.method = "GET";
    request.path = "/server/config";
    request.headers["x-zar-game-code"] = kGameCode;
    rapidjson::Document reply = parsed(server->handle(request).body);
    rapidjson::Document custom;
    if (reply.IsObject() && reply.HasMember("Response") && reply["Response"].HasMember("CustomConfig"))
      custom.CopyFrom(reply["Response"]["CustomConfig"], custom.GetAllocator());
    return custom;
  }

  testsupport::TempFolder folder_;
  std::unique_ptr<DevServer> other_;
};

TEST_F(ConfigDocumentTest, TheCatalogueDocumentIsTheReplysGameConstants) {
  Answer answer = game("GET", "/server/config");
  ASSERT_TRUE(answer.status) << answer.body;
  rapidjson::Document document = parsed(fileText(std::string(FARM_DEVSERVER_CATALOGUE_DIR) + "/config.json"));
  ASSERT_TRUE(document.IsObject());
  // The mystery box configuration goes to the game section, where the game reads it.
  ASSERT_TRUE(document.HasMember("mysteryBoxConfig"));
  EXPECT_TRUE(answer.response()["GameConfig"]["mysteryBoxConfig"] == document["mysteryBoxConfig"]) << answer.body;
  document.RemoveMember("mysteryBoxConfig");
  EXPECT_TRUE(answer.response()["CustomConfig"] == document) << answer.body;
}

TEST_F(ConfigDocumentTest, AGivenDocumentReplacesTheCataloguesWhole) {
  const std::string file = folder_.path() + "constants.json";
  std::ofstream(file) << R"({"delta_post_interval": 3, "a_feature": {"enabled": true, "names": ["x", "y"]}})";
  std::string error;
  ASSERT_TRUE(openWithConfig(file, &error)) << error;
  rapidjson::Document custom = customOf(other_.get());
  EXPECT_EQ(devserver::JsonText::write(custom),
            R"({"delta_post_interval":3,"a_feature":{"enabled":true,"names":["x","y"]}})");
}

TEST_F(ConfigDocumentTest, ADocumentThatIsNotOneObjectStopsTheServer) {
  struct Case {
    const char* name;
    const char* text;  // null: no file at all
  };
  const Case cases[] = {{"no file", nullptr}, {"a list", "[1, 2]"}, {"not JSON", "{\"a\": "}, {"empty", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = folder_.path() + "bad-" + std::to_string(&c - cases) + ".json";
    if (c.text) std::ofstream(file) << c.text;
    std::string error;
    EXPECT_FALSE(openWithConfig(file, &error));
    EXPECT_NE(error.find(file), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace devtest
