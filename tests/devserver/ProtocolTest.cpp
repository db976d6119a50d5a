// The server's side of the signed protocol: which requests it refuses with which status code,
// that every envelope is signed with the response hash, that every refusal is logged, and that
// a refused post changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DevServerFixture.h"
#include "platform/java/UtilHelper.h"
#include "platform/os/os.h"

namespace devtest {
namespace {

using devserver::DevServer;

// Sends requests to a test server as the player guest-7 and checks the envelope, the log and the
// database behind it. A Signing describes how a request is signed; tests change one of its fields
// to make exactly that part wrong. Refusals arrive with HTTP status 200 and their code inside the
// envelope, while a missing storage file gives a real 404. This body adds one decoration to the
// farm and serves both as the post to be refused and as the one that is stored.
const char kDecorationPost[] =
    R"({"put_data":{"grid_objs":{"decorations":[{"cid":"guest-7_50","meta_id":"1_1_2","pos_x":3,"pos_y":4}]}},)"
    R"("delete_data":{},"user_id":"guest-7"})";

// One row of the refusal table. spoil gets a fresh Signing and changes what the row is about; it
// does nothing where the method, path or body is already the fault.
struct Refused {
  const char* what;
  const char* method;
  const char* path;
  std::string body;
  std::function<void(Signing*)> spoil;
  int code;
};

class ServerProtocolTest : public DevServerTest {};

TEST_F(ServerProtocolTest, RefusesWrongRequestsWithTheirCodeSignedAndLogged) {
  // The time rows lie 360 seconds either side of the server's clock. The 19-digit row is all
  // digits but larger than 9223372036854775807, the largest signed 64-bit value, so it must be
  // refused and not wrapped round.
  const Refused cases[] = {
      {"a checksum of another body", "POST", "/user/guest-7/gamestate", kDecorationPost,
       [](Signing* s) { s->checksumOverride = DevServerTest::checksum(*s, "{}"); }, DevServer::kBadChecksum},
      {"a checksum made without the salt", "GET", "/time", "",
       [](Signing* s) { s->checksumOverride = std::string(64, 'a'); }, DevServer::kBadChecksum},
      {"no checksum on a player request", "GET", "/user/guest-7/gamestate", "",
       [](Signing* s) { s->withChecksum = false; }, DevServer::kBadChecksum},
      {"a time stamp six minutes old", "GET", "/time", "",
       [](Signing* s) { s->timestamp = kServerNow - 360; }, DevServer::kBadTimestamp},
      {"a time stamp six minutes ahead", "POST", "/user/guest-7/gamestate", kDecorationPost,
       [](Signing* s) { s->timestamp = kServerNow + 360; }, DevServer::kBadTimestamp},
      {"a time stamp that is no number", "GET", "/time", "",
       [](Signing* s) { s->timestampText = "soon"; }, DevServer::kBadTimestamp},
      {"a time stamp of 19 digits beyond 64 bits", "GET", "/time", "",
       [](Signing* s) { s->timestampText = "9999999999999999999"; }, DevServer::kBadTimestamp},
      {"another game's code", "GET", "/server/config", "", [](Signing* s) { s->gameCode = "city"; },
       DevServer::kUnknownGame},
      {"a path naming another player", "GET", "/user/guest-8/gamestate", "", [](Signing*) {},
       DevServer::kWrongUser},
      {"a post naming another player", "POST", "/user/guest-7/gamestate", R"({"user_id":"guest-8"})",
       [](Signing*) {}, DevServer::kWrongUser},
      {"an unknown path", "GET", "/user/guest-7/farm", "", [](Signing*) {}, DevServer::kUnknownPath},
      {"a path outside every server", "POST", "/logBatchJson/more", "{}", [](Signing*) {}, DevServer::kUnknownPath},
      {"a method the path does not serve", "PUT", "/user/guest-7/gamestate", kDecorationPost, [](Signing*) {},
       DevServer::kWrongMethod},
      {"a GET of a post path", "GET", "/log/logBatchJson", "", [](Signing*) {}, DevServer::kWrongMethod},
      {"a body that is not JSON", "POST", "/user/guest-7/gamestate", "{\"put_data\":", [](Signing*) {},
       DevServer::kMalformedBody},
      {"a body that is a list", "POST", "/user/guest-7/fb/update", "[1,2]", [](Signing*) {},
       DevServer::kMalformedBody},
      {"a currency record of another player", "POST", "/log/logBatchJson",
       R"({"subject":"COINS_UPDATE","udid":"guest-8","log_batch":{}})", [](Signing*) {}, DevServer::kWrongUser},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing the log for each row ensures that the refusal found below was written for this
    // request and not for an earlier one.
    os::testing::clearLog();
    Signing signing;
    c.spoil(&signing);
    Answer answer = game(c.method, c.path, c.body, signing);
    EXPECT_EQ(answer.httpStatus, 200);
    EXPECT_FALSE(answer.status);
    EXPECT_EQ(answer.code, c.code) << answer.body;
    EXPECT_TRUE(answer.hashMatches());
    EXPECT_TRUE(os::testing::logContains("refused " + std::string(c.method))) << os::testing::logText();
  }
  // None of them reached the store: no player was made.
  EXPECT_EQ(count("SELECT COUNT(*) FROM players"), 0);
}

TEST_F(ServerProtocolTest, RefusedPostLeavesTheStoredFarmAsItWas) {
  connect();
  const std::string before = storedSection("grid_objs");
  Signing wrong;
  wrong.checksumOverride = checksum(wrong, "{}");
  EXPECT_EQ(game("POST", "/user/guest-7/gamestate", kDecorationPost, wrong).code, DevServer::kBadChecksum);
  EXPECT_EQ(storedSection("grid_objs"), before);
  // The same body with a right signature does change the section, which proves that the unchanged
  // farm above was due to the refusal and not to a post without effect.
  EXPECT_TRUE(post(kDecorationPost).status);
  EXPECT_NE(storedSection("grid_objs"), before);
}

TEST_F(ServerProtocolTest, SocialServerChecksItsOwnChecksum) {
  const std::string body = R"({"username":"Ann","email":"ann@example.org","password":"YzJWamNtVjA="})";
  Signing wrong;
  wrong.checksumOverride = checksum(wrong, body);  // the game-server form is not the social one
  Answer refused = social("/social/me/email", body, wrong);
  EXPECT_FALSE(refused.status);
  EXPECT_EQ(refused.code, DevServer::kBadChecksum);
  // The social envelope spells this member in lower case, unlike the "Required" of the game
  // server's replies.
  EXPECT_TRUE(refused.json.HasMember("required")) << refused.body;
  EXPECT_TRUE(refused.hashMatches());

  Signing late;
  // Only the time is moved, by ten minutes, and no checksum is forced, so the code must come from
  // the time stamp.
  late.timestamp = kServerNow - 600;
  EXPECT_EQ(social("/social/me/email", body, late).code, DevServer::kBadTimestamp);

  Answer saved = social("/social/me/email", body);
  EXPECT_TRUE(saved.status) << saved.body;
  EXPECT_TRUE(saved.hashMatches());
}

TEST_F(ServerProtocolTest, ConfigurationNeedsNoChecksumButAWrongOneIsRefused) {
  Signing unsigned_;
  unsigned_.withChecksum = false;
  Answer answer = game("GET", "/server/config", "", unsigned_);
  ASSERT_TRUE(answer.status) << answer.body;
  EXPECT_TRUE(answer.hashMatches());

  Signing wrong;
  // Leaving the checksum out is accepted on this path, but one that is sent is still compared.
  wrong.checksumOverride = std::string(64, '0');
  EXPECT_EQ(game("GET", "/server/config", "", wrong).code, DevServer::kBadChecksum);
}

TEST_F(ServerProtocolTest, ConfigurationListsEveryStoreAtAVersionThatCanBeDownloaded) {
  Answer answer = game("GET", "/server/config");
  ASSERT_TRUE(answer.status) << answer.body;
  const rapidjson::Value& response = answer.response();
  ASSERT_TRUE(response.HasMember("GlobalConfig") && response.HasMember("CustomConfig"));
  // From here on this local name hides the game() helper, so the downloads below go through
  // send().
  const rapidjson::Value& game = response["GameConfig"];
  EXPECT_EQ(game["time"].GetInt64(), kServerNow);
  const std::string storage = game["storage_path"].GetString();
  const std::string base = "http://127.0.0.1:" + std::to_string(server().port());
  ASSERT_EQ(storage, base + "/storage/");
  const rapidjson::Value& stores = game["Stores"];
  // The count together with the three lookups in the loop means that the stores are exactly 1, 2
  // and 3.
  ASSERT_EQ(stores.MemberCount(), 3u);
  for (const char* id : {"1", "2", "3"}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(stores.HasMember(id));
    // The archive name is store, listed version and a closing 1: store 2 at version 5 would be
    // 2_5_1.zip. The stale name further down uses version 1, so the check holds only while no
    // store is listed at version 1.
    const std::string name = std::string(id) + "_" + std::to_string(stores[id]["version"].GetInt()) + "_1.zip";
    Answer archive = send("GET", "/storage/stores/" + name, {}, "");
    EXPECT_EQ(archive.httpStatus, 200);
    EXPECT_EQ(archive.body.compare(0, 2, "PK"), 0) << "not a zip archive";
    // Another version than the listed one is not there, and its error page is no download.
    Answer stale = send("GET", "/storage/stores/" + std::string(id) + "_1_1.zip", {}, "");
    EXPECT_EQ(stale.httpStatus, 404);
  }
  // %2f is an encoded slash, so the decoded name would climb two folders up to a database file; it
  // must be answered like any missing archive.
  EXPECT_EQ(send("GET", "/storage/stores/..%2f..%2fdevserver.sqlite", {}, "").httpStatus, 404);
}

TEST_F(ServerProtocolTest, EverySuccessfulReplyIsSignedAndStampedWithTheServerTime) {
  const std::string body = R"({"subject":"COINS_UPDATE","udid":"guest-7","log_batch":{"amount":-50}})";
  // The requests are stored as functions so that each is sent inside the loop, next to its own
  // checks.
  const std::function<Answer()> requests[] = {
      [&] { return game("GET", "/server/config"); }, [&] { return game("GET", "/time"); },
      [&] { return game("POST", "/log/logBatchJson", body); }, [&] { return game("GET", "/user/guest-7/gamestate"); }};
  for (const auto& request : requests) {
    Answer answer = request();
    SCOPED_TRACE(answer.body.substr(0, 80));
    EXPECT_TRUE(answer.status);
    EXPECT_EQ(answer.code, 200);
    EXPECT_TRUE(answer.hashMatches());
    EXPECT_EQ(answer.json["Required"]["time"].GetInt64(), kServerNow);
  }
  // One record was posted in the loop, so exactly one row shows that it was stored and not stored
  // twice.
  EXPECT_EQ(count("SELECT COUNT(*) FROM currency_log WHERE subject = 'COINS_UPDATE'"), 1);
}

TEST_F(ServerProtocolTest, EveryReplyCarriesItsBodyWithOneContentTypeOfItsKind) {
  // A plain HTTP client is used because the test needs the raw reply, including how often a header
  // occurs.
  httplib::Client client("127.0.0.1", server().port());
  setPatientTimeouts(&client);
  // The version is read from the configuration so that the name is one the server offers. The
  // string must outlive the table below, which keeps only a pointer to its characters.
  const std::string archive = "/storage/stores/1_" +
      std::to_string(game("GET", "/server/config").response()["GameConfig"]["Stores"]["1"]["version"].GetInt()) +
      "_1.zip";
  struct Case {
    const char* path;
    int httpStatus;
    const char* type;
  };
  const Case cases[] = {{"/server/config", 200, "application/json"},
                        {archive.c_str(), 200, "application/zip"},
                        {"/storage/stores/1_0_1.zip", 404, "application/json"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    httplib::Result reply = client.Get(c.path, gameHeaders(""));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, c.httpStatus);
    // Reading the value alone would not reveal a second Content-Type header, so the number of
    // headers is checked first.
    EXPECT_EQ(reply->get_header_value_count("Content-Type"), 1u);
    EXPECT_EQ(reply->get_header_value("Content-Type"), c.type);
    EXPECT_EQ(reply->get_header_value("Content-Length"), std::to_string(reply->body.size()));
    EXPECT_FALSE(reply->body.empty());
    // The 404 page is JSON and must carry the hash of salt and body too; the zip archive is not
    // checked for one.
    if (std::string(c.type) == "application/json") {
      EXPECT_EQ(reply->get_header_value("X-ZAR-RESPONSE-HASH"), javaside::UtilHelper::sha256Hex(kSalt + reply->body));
    }
  }
}

}  // namespace
}  // namespace devtest
