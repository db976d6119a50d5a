// The help paths of the server: a tree's call for help, a neighbour's help queued for the owner's
// next post reply, the cancel and the voucher, each checked against the signer and applying the
// farm changes it carries in the same transaction.
#include <gtest/gtest.h>

#include <string>

#include "DevServerFixture.h"
#include "devserver/JsonText.h"

namespace devtest {
namespace {

using devserver::DevServer;

constexpr const char* kHelper = "guest-8";

class HelpRoutesTest : public DevServerTest {
 protected:
  void SetUp() override {
    DevServerTest::SetUp();
    connect();
    connect(kHelper);
  }
  Answer as(const std::string& userKey, const std::string& tail, const std::string& body) {
    Signing signing;
    signing.userKey = userKey;
    return game("POST", "/user/" + userKey + tail, body, signing);
  }
  Answer ask(const std::string& cid) {
    return as(kUserKey, "/revive/request",
              R"({"cid": ")" + cid + R"(", "put_data": {"tree_revival": [{"cid": ")" + cid + R"(", "help_status": 1}]}})");
  }
  Answer help(const std::string& owner, const std::string& cid, const std::string& helperId = kHelper,
              const std::string& signer = kHelper) {
    return as(signer, "/revive/help",
              R"({"helped_uid": ")" + owner + R"(", "tree_revival": {"cid": ")" + cid + R"(", "helper_id": ")" +
                  helperId + R"(", "help_status": 2}})");
  }
  std::string revivalsOfNextPost(const std::string& userKey = kUserKey) {
    Answer answer = post(R"({"put_data": {}})", userKey);
    EXPECT_TRUE(answer.status) << answer.body;
    const rapidjson::Value& updates = answer.response()["server_updates"];
    return updates.HasMember("tree_revival") ? devserver::JsonText::write(updates["tree_revival"]) : "(none)";
  }
};

TEST_F(HelpRoutesTest, AskStoresTheRecordAndTheFarmChangeTogether) {
  Answer answer = ask("guest-7_5");
  ASSERT_TRUE(answer.status) << answer.body;
  EXPECT_EQ(count("SELECT status FROM help_requests WHERE owner_key = 'guest-7' AND cid = 'guest-7_5'"), 1);
  EXPECT_NE(storedSection("tree_revival").find("guest-7_5"), std::string::npos);
  EXPECT_FALSE(as(kUserKey, "/revive/request", "{}").status) << "a request names its tree";
}

TEST_F(HelpRoutesTest, HelpReachesTheOwnersNextPostReplyOnce) {
  ASSERT_TRUE(ask("guest-7_5").status);
  Answer helped = help(kUserKey, "guest-7_5");
  ASSERT_TRUE(helped.status) << helped.body;
  EXPECT_EQ(revivalsOfNextPost(kHelper), "(none)") << "only the owner is told";
  const std::string revivals = revivalsOfNextPost();
  EXPECT_NE(revivals.find(R"("cid":"guest-7_5","help_status":2,"helper_id":"guest-8")"), std::string::npos)
      << revivals;
  EXPECT_NE(revivals.find(R"("st":)" + std::to_string(kServerNow)), std::string::npos) << revivals;
  EXPECT_EQ(revivalsOfNextPost(), "(none)") << "delivered once";
  EXPECT_EQ(count("SELECT COUNT(*) FROM relations WHERE kind = 'help' AND from_key = 'guest-8' AND to_key = 'guest-7'"),
            1);
}

TEST_F(HelpRoutesTest, HelpIsRefusedForTheWrongActorOrRecord) {
  ASSERT_TRUE(ask("guest-7_5").status);
  const struct {
    const char* name;
    std::string owner, cid, helperId;
    int code;
  } cases[] = {
      {"helper is not the signer", kUserKey, "guest-7_5", "guest-9", DevServer::kWrongUser},
      {"helping oneself", kHelper, "guest-7_5", kHelper, DevServer::kWrongUser},
      {"no such request", kUserKey, "guest-7_99", kHelper, DevServer::kNotFound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Answer answer = help(c.owner, c.cid, c.helperId);
    EXPECT_FALSE(answer.status);
    EXPECT_EQ(answer.code, c.code);
  }
  ASSERT_TRUE(help(kUserKey, "guest-7_5").status);
  Answer again = help(kUserKey, "guest-7_5");
  EXPECT_EQ(again.code, DevServer::kAlreadyProcessed);
}

TEST_F(HelpRoutesTest, RefusedHelpKeepsNothingOfItsFarmChange) {
  Answer answer = as(kHelper, "/revive/help",
                     R"({"helped_uid": "guest-7", "tree_revival": {"cid": "guest-7_99", "helper_id": "guest-8"},)"
                     R"( "put_data": {"user": {"coins": 1}}})");
  EXPECT_EQ(answer.code, DevServer::kNotFound);
  EXPECT_EQ(storedSection("user", kHelper).find("\"coins\":1,"), std::string::npos);
}

TEST_F(HelpRoutesTest, CancelDropsTheRequest) {
  ASSERT_TRUE(ask("guest-7_5").status);
  EXPECT_TRUE(as(kUserKey, "/revive/cancel", R"({"tree_cid": "guest-7_5"})").status);
  EXPECT_EQ(count("SELECT COUNT(*) FROM help_requests"), 0);
  EXPECT_EQ(as(kUserKey, "/revive/cancel", R"({"tree_cid": "guest-7_5"})").code, DevServer::kNotFound);
}

TEST_F(HelpRoutesTest, VoucherComesFromTheSignerAndAppearsInTheReceiversConnect) {
  ASSERT_TRUE(sql("UPDATE sections SET body = json_set(body, '$.user_name', 'Ann') "
                  "WHERE user_key = 'guest-7' AND name = 'user'"));
  Answer sent = as(kUserKey, "/voucher/send",
                   R"({"voucher": {"amount": 50, "receiver_id": "guest-8", "sender_id": "guest-9", "sender_name": "X"}})");
  ASSERT_TRUE(sent.status) << sent.body;
  rapidjson::Document data = connect(kHelper);
  ASSERT_TRUE(data["vouchers"].IsArray());
  ASSERT_EQ(data["vouchers"].Size(), 1u);
  const rapidjson::Value& voucher = data["vouchers"][0];
  EXPECT_STREQ(voucher["receiver_id"].GetString(), kHelper);
  EXPECT_EQ(voucher["amount"].GetInt(), 1);
  EXPECT_STREQ(voucher["sender_id"].GetString(), kUserKey);
  EXPECT_STREQ(voucher["sender_name"].GetString(), "Ann");
  EXPECT_EQ(voucher["ts"].GetInt64(), kServerNow);
  EXPECT_EQ(connect()["vouchers"].Size(), 0u);
  for (const char* receiver : {"guest-7", "nobody", ""}) {
    SCOPED_TRACE(receiver);
    EXPECT_EQ(as(kUserKey, "/voucher/send", std::string(R"({"voucher": {"receiver_id": ")") + receiver + "\"}}").code,
              DevServer::kWrongUser);
  }
}

TEST_F(HelpRoutesTest, PathOfAnotherPlayerIsRefused) {
  Signing signing;
  signing.userKey = kHelper;
  EXPECT_EQ(game("POST", "/user/guest-7/revive/request", R"({"cid": "guest-7_5"})", signing).code,
            DevServer::kWrongUser);
}

}  // namespace
}  // namespace devtest
