// The stored game state: the starter farm of a new player, posts merged into it section by
// section, removals by id map, a post applied whole or not at all, and the other player paths.
#include <gtest/gtest.h>

#include <string>

#include "DevServerFixture.h"
#include "devserver/Digest.h"
#include "devserver/JsonText.h"

namespace devtest {
namespace {

using devserver::DevServer;

// The record of the list with that "cid", or null.
const rapidjson::Value* recordWithCid(const rapidjson::Value& list, const std::string& cid) {
  if (!list.IsArray()) return nullptr;
  for (const rapidjson::Value& record : list.GetArray())
    if (record.IsObject() && record.HasMember("cid") && record["cid"].IsString() && cid == record["cid"].GetString())
      return &record;
  return nullptr;
}

class ServerGameStateTest : public DevServerTest {};

TEST_F(ServerGameStateTest, FirstConnectMakesAStarterFarmAndLaterOnesReturnTheStoredOne) {
  rapidjson::Document first = connect();
  ASSERT_TRUE(first.IsObject());
  const rapidjson::Value& user = first["user"];
  EXPECT_STREQ(user["cid"].GetString(), kUserKey);
  EXPECT_GT(user["coins"].GetInt(), 0);
  const rapidjson::Value& grid = first["grid_objs"];
  EXPECT_STREQ(grid["barn"]["meta_id"].GetString(), "1_7_1");
  EXPECT_STREQ(grid["silo"]["meta_id"].GetString(), "1_7_2");
  EXPECT_GE(grid["patches"].Size(), 1u);
  // Client ids continue from the user's object counter.
  const int next = user["obj_max_id"].GetInt();
  EXPECT_EQ(recordWithCid(grid["obstacles"], std::string(kUserKey) + "_" + std::to_string(next)), nullptr);
  // The last obstacle; the two expansions and the three stored goods follow it.
  EXPECT_NE(recordWithCid(grid["obstacles"], std::string(kUserKey) + "_" + std::to_string(next - 6)), nullptr);

  EXPECT_EQ(devserver::JsonText::write(connect()), devserver::JsonText::write(first));
  EXPECT_EQ(count("SELECT COUNT(*) FROM players"), 1);
  // Each player has a farm of its own.
  rapidjson::Document other = connect("guest-9");
  EXPECT_STREQ(other["user"]["cid"].GetString(), "guest-9");
  EXPECT_EQ(count("SELECT COUNT(*) FROM players"), 2);
}

TEST_F(ServerGameStateTest, ConnectReplyCarriesTheInviteCodeAndScores) {
  Answer answer = game("GET", "/user/guest-7/gamestate?imei=a%2eb&device=desk%20top");
  ASSERT_TRUE(answer.status) << answer.body;
  const rapidjson::Value& response = answer.response();
  EXPECT_EQ(std::string(response["inviteCode"].GetString()).size(), 6u);
  EXPECT_STREQ(response["inviteCode"].GetString(), response["data"]["user"]["invite_code"].GetString());
  EXPECT_TRUE(response["Scores"].IsObject());
}

TEST_F(ServerGameStateTest, PostMergesEachSectionByItsShape) {
  connect();
  const std::string obstacle = std::string(kUserKey) + "_11";  // the second obstacle
  ASSERT_TRUE(post(R"({"put_data":{
      "grid_objs":{"decorations":[{"cid":"d1","meta_id":"1_1_1","pos_x":1,"pos_y":1},
                                  {"cid":"d2","meta_id":"1_1_1","pos_x":2,"pos_y":1}],
                   "barn":{"level":2}},
      "user":{"cid":"guest-7","coins":420,"user_name":"Ann"},
      "maker_operations":[{"cid":"op1","maker_id":"m1","meta_id":"3_1_1"},
                          {"cid":"op1","maker_id":"m2","meta_id":"3_1_3"}],
      "barn_items":[{"cid":"b1","meta_id":"3_3_1","count":2},{"meta_id":"3_3_2","count":1}],
      "vouchers_ts":1234},
    "delete_data":{}, "user_id":"guest-7", "session_id":3})")
                  .status);
  ASSERT_TRUE(post(R"({"put_data":{
      "grid_objs":{"decorations":[{"cid":"d1","meta_id":"1_1_1","pos_x":9,"pos_y":9}]},
      "user":{"coins":400},
      "barn_items":[{"meta_id":"3_3_2","count":5}]},
    "delete_data":{"decorations":[{"cid":"d2"}],
                   "obstacles":[{"cid":")" + obstacle + R"("}],
                   "maker_operations":[{"cid":"op1","maker_id":"m1"},{"cid":"op1","maker_id":"m9"}]}})")
                  .status);
  rapidjson::Document state = connect();
  const rapidjson::Value& grid = state["grid_objs"];

  // A list record is replaced by its "cid", in its place; a removal takes it away.
  ASSERT_EQ(grid["decorations"].Size(), 1u);
  EXPECT_EQ(grid["decorations"][0]["pos_x"].GetInt(), 9);
  EXPECT_EQ(recordWithCid(grid["obstacles"], obstacle), nullptr);
  EXPECT_EQ(grid["obstacles"].Size(), 2u);
  // A single record and the user record keep the members a post does not name.
  EXPECT_EQ(grid["barn"]["level"].GetInt(), 2);
  EXPECT_STREQ(grid["barn"]["meta_id"].GetString(), "1_7_1");
  EXPECT_EQ(state["user"]["coins"].GetInt(), 400);
  EXPECT_STREQ(state["user"]["user_name"].GetString(), "Ann");
  EXPECT_EQ(state["user"]["level"].GetInt(), 1);
  // A removal matches every member of its id map: only the operation of maker m1 went.
  ASSERT_EQ(state["maker_operations"].Size(), 1u);
  EXPECT_STREQ(state["maker_operations"][0]["maker_id"].GetString(), "m2");
  // Records without "cid" cannot be matched, so each post adds them (beside the starter's two).
  EXPECT_EQ(state["barn_items"].Size(), 5u);
  EXPECT_EQ(state["vouchers_ts"].GetInt(), 1234);
}

TEST_F(ServerGameStateTest, FarmRecordsComeBackAsTheyWerePosted) {
  connect();
  // Records whose texts a writer could change: escapes, other scripts, numbers of every kind,
  // nesting.
  const char* records[] = {
      R"({"cid":"d1","meta_id":"1_1_1","name":"a\"b\\c\u00e9\u0001/","pos_x":-3,"pos_y":0})",
      R"({"cid":"d2","meta_id":"1_1_2","rate":1.5,"tiny":1e-7,"big":12345678901,"flag":true,"gone":null})",
      R"({"cid":"d3","meta_id":"1_1_3","nested":{"a":[1,{"b":[]}],"c":{}},"pos_x":2,"pos_y":2})",
  };
  std::string list;
  for (const char* record : records) list += (list.empty() ? "" : ",") + std::string(record);
  ASSERT_TRUE(post(R"({"put_data":{"grid_objs":{"decorations":[)" + list + R"(]}},
      "delete_data":{}, "user_id":"guest-7", "session_id":3})")
                  .status);

  Answer answer = game("GET", "/user/guest-7/gamestate");
  ASSERT_TRUE(answer.status) << answer.body;
  EXPECT_TRUE(answer.hashMatches());
  const rapidjson::Value& grid = answer.response()["data"]["grid_objs"];
  const rapidjson::Value& decorations = grid["decorations"];
  ASSERT_EQ(decorations.Size(), 3u);
  for (rapidjson::SizeType i = 0; i < 3; ++i) {
    rapidjson::Document posted;
    posted.Parse(records[i]);
    EXPECT_TRUE(decorations[i] == posted) << devserver::JsonText::write(decorations[i]);
    // The reply carries each record as the server's writer wrote it.
    EXPECT_NE(answer.body.find(devserver::JsonText::write(posted)), std::string::npos) << records[i];
  }
  EXPECT_GE(grid["patches"].Size(), 1u);
  EXPECT_STREQ(grid["barn"]["meta_id"].GetString(), "1_7_1");
  EXPECT_GE(grid["obstacles"].Size(), 1u);
  // The whole reply is one JSON text, written as the writer writes a parsed reply.
  rapidjson::Document reparsed;
  reparsed.Parse(answer.body.c_str(), answer.body.size());
  ASSERT_FALSE(reparsed.HasParseError());
  EXPECT_EQ(devserver::JsonText::write(reparsed), answer.body);
}

TEST_F(ServerGameStateTest, ChangeAndRemovalOfATreeInOnePostLeaveItRemoved) {
  connect();
  ASSERT_TRUE(post(R"({"put_data":{"grid_objs":{"trees":[{"cid":"t1","meta_id":"1_5_2","pos_x":5,"pos_y":5}]}},
                       "delete_data":{"trees":[{"cid":"t1"}]}})")
                  .status);
  EXPECT_EQ(connect()["grid_objs"]["trees"].Size(), 0u);
}

// A client may remove a record it never had a client id for; such a removal names nothing.
TEST_F(ServerGameStateTest, RemovalsWithoutAClientIdAreSkippedAndTheRestApplies) {
  connect();
  ASSERT_TRUE(post(R"({"put_data":{"orders":[{"cid":"o1"},{"cid":"o2"}]}})").status);
  ASSERT_TRUE(post(R"({"put_data":{"user":{"coins":77}},
                       "delete_data":{"orders":[{"cid":""},{"maker_id":"m"},{"cid":"o2"}]}})")
                  .status);
  rapidjson::Document state = connect();
  ASSERT_EQ(state["orders"].Size(), 1u);
  EXPECT_STREQ(state["orders"][0]["cid"].GetString(), "o1");
  EXPECT_EQ(state["user"]["coins"].GetInt(), 77);
}

TEST_F(ServerGameStateTest, PostIsAppliedWholeOrNotAtAll) {
  connect();
  const std::string gridBefore = storedSection("grid_objs");
  const std::string userBefore = storedSection("user");
  const std::string body = R"({"put_data":{"grid_objs":{"decorations":[{"cid":"d7","meta_id":"1_1_3","pos_x":4,"pos_y":4}]},
                                           "user":{"coins":1}}})";
  // The store fails at the grid section, after it wrote the user section (stored first).
  ASSERT_TRUE(sql("CREATE TRIGGER fail_grid BEFORE UPDATE ON sections WHEN NEW.name = 'grid_objs'"
                  " BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
  Answer refused = post(body);
  EXPECT_FALSE(refused.status);
  EXPECT_EQ(refused.code, DevServer::kStoreFailed);
  EXPECT_TRUE(refused.hashMatches());
  EXPECT_EQ(storedSection("grid_objs"), gridBefore);
  EXPECT_EQ(storedSection("user"), userBefore);

  ASSERT_TRUE(sql("DROP TRIGGER fail_grid"));
  ASSERT_TRUE(post(body).status);
  rapidjson::Document state = connect();
  EXPECT_EQ(state["user"]["coins"].GetInt(), 1);
  EXPECT_NE(recordWithCid(state["grid_objs"]["decorations"], "d7"), nullptr);
}

TEST_F(ServerGameStateTest, PostsOfAShapeThatCannotBeStoredAreRefusedWhole) {
  connect();
  const std::string before = devserver::JsonText::write(connect());
  const struct {
    const char* what;
    std::string body;
    int code;
  } cases[] = {
      {"put_data a list", R"({"put_data":[1]})", DevServer::kMalformedBody},
      {"grid_objs a text", R"({"put_data":{"grid_objs":"x"}})", DevServer::kMalformedBody},
      {"a record that is a number",
       R"({"put_data":{"grid_objs":{"decorations":[{"cid":"ok","meta_id":"1_1_1"}, 5]}}})", DevServer::kMalformedBody},
      {"user a list", R"({"put_data":{"user":[]}})", DevServer::kMalformedBody},
      {"a null section", R"({"put_data":{"orders":null}})", DevServer::kMalformedBody},
      {"delete_data a text", R"({"put_data":{"orders":[{"cid":"o1"}]},"delete_data":"all"})",
       DevServer::kMalformedBody},
      {"the user record of another player", R"({"put_data":{"orders":[{"cid":"o1"}],"user":{"cid":"guest-8"}}})",
       DevServer::kWrongUser},
      {"nesting deeper than any game state", "{\"put_data\":{\"x\":" + std::string(80, '[') + std::string(80, ']') + "}}",
       DevServer::kMalformedBody},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Answer answer = post(c.body);
    EXPECT_FALSE(answer.status);
    EXPECT_EQ(answer.code, c.code) << answer.body;
  }
  EXPECT_EQ(devserver::JsonText::write(connect()), before);
}

TEST_F(ServerGameStateTest, PurchaseStatusPostRecordsTheTransactionsWithTheChanges) {
  connect();
  Answer answer = game("POST", "/updateInAppTrans/guest-7",
                       R"({"put_data":{"user":{"bucks":45}},"delete_data":{},
                           "transactions_data":[{"transaction_id":"T-1"},{"transaction_id":"T-2"}]})");
  ASSERT_TRUE(answer.status) << answer.body;
  EXPECT_TRUE(answer.response()["server_updates"]["server_time"].IsInt64());
  EXPECT_EQ(count("SELECT COUNT(*) FROM purchases WHERE user_key = 'guest-7'"), 2);
  EXPECT_EQ(connect()["user"]["bucks"].GetInt(), 45);

  Answer bad = game("POST", "/updateInAppTrans/guest-7",
                    R"({"put_data":{"user":{"bucks":99}},"transactions_data":[{"id":"T-3"}]})");
  EXPECT_EQ(bad.code, DevServer::kMalformedBody);
  EXPECT_EQ(connect()["user"]["bucks"].GetInt(), 45);
  EXPECT_EQ(count("SELECT COUNT(*) FROM purchases"), 2);
}

TEST_F(ServerGameStateTest, FacebookIdLandsOnTheUserRecord) {
  connect();
  ASSERT_TRUE(game("POST", "/user/guest-7/fb/update", R"({"facebook_id":"fb-77"})").status);
  EXPECT_STREQ(connect()["user"]["facebook_id"].GetString(), "fb-77");
  EXPECT_EQ(game("POST", "/user/guest-7/fb/update", R"({"facebook_id":77})").code, DevServer::kMalformedBody);
}

TEST_F(ServerGameStateTest, GuestAccountKeepsOnlyADigestOfThePasswordAndOneOwnerPerAddress) {
  const std::string password = "VTJWamNtVjA=";  // "Secret" through Base64 twice, as the client sends it
  const std::string body = R"({"username":"Ann","email":"ann@example.org","password":")" + password + "\"}";
  ASSERT_TRUE(social("/social/me/email", body).status);
  EXPECT_EQ(count("SELECT COUNT(*) FROM social_accounts WHERE email = 'ann@example.org'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM social_accounts WHERE instr(password_hash, '" + password +
                  "') > 0 OR instr(password_salt, '" + password + "') > 0"),
            0);
  EXPECT_EQ(count("SELECT length(password_hash) FROM social_accounts"), 64);
  // The digest is of the text as received: the client's double Base64, not decoded.
  const std::string salt = text("SELECT password_salt FROM social_accounts");
  EXPECT_EQ(text("SELECT password_hash FROM social_accounts"), devserver::Digest::passwordHash(password, salt));
  EXPECT_NE(text("SELECT password_hash FROM social_accounts"), devserver::Digest::passwordHash("Secret", salt));

  Signing other;
  other.userKey = "guest-8";
  Answer taken = social("/social/me/email", body, other);
  EXPECT_FALSE(taken.status);
  EXPECT_EQ(taken.code, 1409) << "the client shows it as KG_SOCIAL_RESPONSE_CODE_1409";
  EXPECT_EQ(social("/social/me/email", R"({"username":"Ann","email":"no-at-sign","password":"x"})").code,
            DevServer::kMalformedBody);
  // The same player may register again (a changed password).
  EXPECT_TRUE(social("/social/me/email", body).status);
}

}  // namespace
}  // namespace devtest
