// What the server gives the start-up prompts: the user messages of the configuration reply from
// their own document, the message pictures under the storage path, and only the awards a player
// has not been granted in the connect.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "DevServerFixture.h"
#include "devserver/JsonText.h"

namespace devtest {
namespace {

using devserver::DevServer;

class StartUpPromptsRoutesTest : public DevServerTest {
 protected:
  // A second server on the catalogue with the given messages' file; false when it does not open.
  bool openWithMessages(const std::string& text, std::string* error) {
    const std::string file = folder_.path() + "messages.json";
    std::ofstream(file) << text;
    other_ = std::make_unique<DevServer>(devserver::ServerSettings{kSalt, kSocialKey, kGameCode}, nullptr);
    other_->setMessagesFile(file);
    return other_->open(folder_.path() + "other.sqlite", FARM_DEVSERVER_CATALOGUE_DIR, error);
  }
  std::string messagesOf(DevServer* server) {
    devserver::ServerRequest request;
    request.method = "GET";
    request.path = "/server/config";
    request.headers["x-zar-game-code"] = kGameCode;
    rapidjson::Document reply;
    reply.Parse(server->handle(request).body.c_str());
    return devserver::JsonText::write(reply["Response"]["game_messages"]);
  }

  testsupport::TempFolder folder_;
  std::unique_ptr<DevServer> other_;
};

TEST_F(StartUpPromptsRoutesTest, ConfigurationCarriesTheMessagesOfTheirDocument) {
  Answer answer = game("GET", "/server/config");
  ASSERT_TRUE(answer.status);
  EXPECT_TRUE(answer.response()["game_messages"].IsArray());
  std::string error;
  ASSERT_TRUE(openWithMessages(R"([{"message_id": "7", "start_time": 1, "image_url": "messages/sample.png"}])", &error))
      << error;
  EXPECT_EQ(messagesOf(other_.get()), R"([{"message_id":"7","start_time":1,"image_url":"messages/sample.png"}])");
  EXPECT_FALSE(openWithMessages(R"({"message_id": "7"})", &error)) << "the document is one array";
}

TEST_F(StartUpPromptsRoutesTest, PicturesAreServedOnlyFromTheirFolder) {
  Answer picture = send("GET", "/storage/messages/sample.png", {}, "");
  EXPECT_EQ(picture.httpStatus, 200);
  EXPECT_EQ(picture.body.compare(1, 3, "PNG"), 0);
  for (const char* path : {"/storage/../catalogue/config.json", "/storage/..%2fconfig.json",
                           "/storage/messages/%2e%2e/%2e%2e/config.json", "/storage//etc/hostname",
                           "/storage/messages/none.png", "/storage/messages//sample.png", "/storage/messages"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(send("GET", path, {}, "").httpStatus, 404);
  }
}

TEST_F(StartUpPromptsRoutesTest, ConnectCarriesOnlyAwardsNewerThanTheUsersStamp) {
  connect();
  ASSERT_TRUE(sql("UPDATE sections SET body = json_set(body, '$.updated', 1000) WHERE user_key = 'guest-7' AND name = 'user'"));
  ASSERT_TRUE(sql("INSERT INTO sections (user_key, name, body, updated) VALUES ('guest-7', 'awards', "
                  "'[{\"updated_at\": 999}, {\"updated_at\": 1000}, {\"updated_at\": 1001, \"sender_type\": 1}, "
                  "{\"message\": \"unstamped\"}, 5]', 0)"));
  rapidjson::Document data = connect();
  EXPECT_EQ(devserver::JsonText::write(data["awards"]), R"([{"updated_at":1001,"sender_type":1}])");
  // Granting moves the stamp on: the next connect carries nothing.
  ASSERT_TRUE(post(R"({"put_data": {"user": {"cid": "guest-7", "updated": 1001}}})").status);
  EXPECT_EQ(devserver::JsonText::write(connect()["awards"]), "[]");
}

}  // namespace
}  // namespace devtest
