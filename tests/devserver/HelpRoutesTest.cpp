// The help paths of the server: a tree's call for help (for a tree the stored farm holds), a
// neighbour's help queued for the owner's next post reply, the cancel and the voucher (from the
// signer to the friend who helped), each checked against the signer and applying the farm changes
// it carries in the same transaction.
#include <gtest/gtest.h>

#include <string>

#include "DevServerFixture.h"
#include "devserver/JsonText.h"

namespace devtest {
namespace {

using devserver::DevServer;

// Sends signed requests to the revive and voucher routes and checks both the replies and the rows
// left in the database. Each test starts with a tree of guest-7 in the stored farm. The row in
// help_requests ties the steps together: asking creates it, helping moves it on, and a cancel or a
// voucher removes it. A test therefore has to ask before it helps, and help before a voucher can
// succeed.
constexpr const char* kHelper = "guest-8";
// The owner's withered apple tree.
constexpr const char* kTree = "guest-7_40";

class HelpRoutesTest : public DevServerTest {
 protected:
  // Planting needs a stored farm to go into, and it must come before any test body: without the
  // tree, ask(kTree) would be refused with kNotFound.
  void SetUp() override {
    DevServerTest::SetUp();
    connect();
    connect(kHelper);
    plantTree(kUserKey, kTree);
  }
  void plantTree(const std::string& userKey, const std::string& cid) {
    Answer planted = post(R"({"put_data": {"grid_objs": {"trees": [{"cid": ")" + cid +
                              R"(", "meta_id": "1_5_2", "pos_x": 30, "pos_y": 30}]}}})",
                          userKey);
    ASSERT_TRUE(planted.status) << planted.body;
  }
  // Signs with the same key that stands in the path, so a refusal seen through this helper comes
  // from the body or the stored state, never from a path of another player.
  Answer as(const std::string& userKey, const std::string& tail, const std::string& body) {
    Signing signing;
    signing.userKey = userKey;
    return game("POST", "/user/" + userKey + tail, body, signing);
  }
  // The cid goes in twice: at the top level it names the tree the route looks up, and inside
  // put_data it belongs to the farm change, which marks the revival with help_status 1.
  Answer ask(const std::string& cid) {
    return as(kUserKey, "/revive/request",
              R"({"cid": ")" + cid + R"(", "put_data": {"tree_revival": [{"cid": ")" + cid + R"(", "help_status": 1}]}})");
  }
  // The helper named in the body and the signer are separate parameters so that a test can make
  // them disagree; by default both are guest-8.
  Answer help(const std::string& owner, const std::string& cid, const std::string& helperId = kHelper,
              const std::string& signer = kHelper) {
    return as(signer, "/revive/help",
              R"({"helped_uid": ")" + owner + R"(", "tree_revival": {"cid": ")" + cid + R"(", "helper_id": ")" +
                  helperId + R"(", "help_status": 2}})");
  }
  // This call changes the server's state: the post it sends takes delivery of a waiting revival,
  // so a second call returns "(none)". Keep the result in a variable when it is checked more than
  // once. EXPECT is used because ASSERT cannot return from a function with a value.
  std::string revivalsOfNextPost(const std::string& userKey = kUserKey) {
    Answer answer = post(R"({"put_data": {}})", userKey);
    EXPECT_TRUE(answer.status) << answer.body;
    const rapidjson::Value& updates = answer.response()["server_updates"];
    return updates.HasMember("tree_revival") ? devserver::JsonText::write(updates["tree_revival"]) : "(none)";
  }
};

TEST_F(HelpRoutesTest, AskStoresTheRecordAndTheFarmChangeTogether) {
  Answer answer = ask(kTree);
  ASSERT_TRUE(answer.status) << answer.body;
  // The query selects the status itself, so the 1 is the state of the request and not a number of
  // rows.
  EXPECT_EQ(count("SELECT status FROM help_requests WHERE owner_key = 'guest-7' AND cid = 'guest-7_40'"), 1);
  EXPECT_NE(storedSection("tree_revival").find("guest-7_40"), std::string::npos);
  EXPECT_FALSE(as(kUserKey, "/revive/request", "{}").status) << "a request names its tree";
}

// A call for help on a tree the stored farm does not hold (a patch's id, a tree of another farm,
// an id nobody placed) is refused with 1014 and keeps nothing of the changes it carries.
TEST_F(HelpRoutesTest, AskForATreeTheFarmDoesNotHoldIsRefusedWithItsChanges) {
  // Makes guest-8_40 a real tree, so its refusal below shows that the lookup covers the signer's
  // farm only.
  plantTree(kHelper, "guest-8_40");
  for (const char* cid : {"guest-7_5", "guest-8_40", "guest-7_99"}) {
    SCOPED_TRACE(cid);
    Answer answer = as(kUserKey, "/revive/request",
                       std::string(R"({"cid": ")") + cid +
                           R"(", "put_data": {"grid_objs": {"decorations": [{"cid": "guest-7_77", "meta_id": "1_1_1",)"
                           R"( "pos_x": 9, "pos_y": 11}]}}})");
    EXPECT_FALSE(answer.status);
    EXPECT_EQ(answer.code, DevServer::kNotFound);
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM help_requests"), 0);
  EXPECT_EQ(storedSection("grid_objs").find("guest-7_77"), std::string::npos);
}

TEST_F(HelpRoutesTest, HelpReachesTheOwnersNextPostReplyOnce) {
  ASSERT_TRUE(ask(kTree).status);
  Answer helped = help(kUserKey, kTree);
  ASSERT_TRUE(helped.status) << helped.body;
  // The helper posts first, while the revival is still waiting. After the owner's post it would be
  // gone, and "(none)" would prove nothing.
  EXPECT_EQ(revivalsOfNextPost(kHelper), "(none)") << "only the owner is told";
  const std::string revivals = revivalsOfNextPost();
  // The search runs over the written JSON text, so it also depends on the order of the three
  // members and on there being no spaces between them.
  EXPECT_NE(revivals.find(R"("cid":"guest-7_40","help_status":2,"helper_id":"guest-8")"), std::string::npos)
      << revivals;
  EXPECT_NE(revivals.find(R"("st":)" + std::to_string(kServerNow)), std::string::npos) << revivals;
  EXPECT_EQ(revivalsOfNextPost(), "(none)") << "delivered once";
  EXPECT_EQ(count("SELECT COUNT(*) FROM relations WHERE kind = 'help' AND from_key = 'guest-8' AND to_key = 'guest-7'"),
            1);
}

// An ask sent again (a retry a second later) keeps a friend's help the owner has not been told
// of yet; over an open request or a help already told it asks afresh.
TEST_F(HelpRoutesTest, AskAgainKeepsHelpNotYetTold) {
  const struct {
    const char* name;
    bool helped;
    bool told;
    int status;  // of the row after the second ask
  } cases[] = {
      {"open request", false, false, 1},
      {"help not yet told", true, false, 2},
      {"help already told", true, true, 1},
  };
  auto told = [&] {
    Answer answer = postUnder(kUserKey, "/gamestate", "{}");
    EXPECT_TRUE(answer.status) << answer.body;
    return devserver::JsonText::write(answer.response()["server_updates"]);
  };
  const std::string askBody = R"({"cid": "guest-7_40"})";
  const std::string helpBody =
      R"({"helped_uid": "guest-7", "tree_revival": {"cid": "guest-7_40", "helper_id": "guest-8", "help_status": 2}})";
  const std::string helpTold = R"("help_status":2,"helper_id":"guest-8")";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(sql("DELETE FROM help_requests"));
    ASSERT_TRUE(postUnder(kUserKey, "/revive/request", askBody).status);
    if (c.helped) {
      ASSERT_TRUE(postUnder(kHelper, "/revive/help", helpBody).status);
    }
    if (c.told) {
      ASSERT_NE(told().find(helpTold), std::string::npos);
    }
    Answer again = postUnder(kUserKey, "/revive/request", askBody);
    ASSERT_TRUE(again.status) << again.body;
    EXPECT_EQ(count("SELECT status FROM help_requests WHERE owner_key = 'guest-7' AND cid = 'guest-7_40'"), c.status);
    const std::string updates = told();
    EXPECT_EQ(updates.find(helpTold) != std::string::npos, c.helped && !c.told) << updates;
  }
}

TEST_F(HelpRoutesTest, HelpIsRefusedForTheWrongActorOrRecord) {
  // The open request lets the first row fail on its helper_id alone. In the second row guest-8 has
  // no such request either, yet kWrongUser is expected, so the check of the players comes before
  // the lookup.
  ASSERT_TRUE(ask(kTree).status);
  const struct {
    const char* name;
    std::string owner, cid, helperId;
    int code;
  } cases[] = {
      {"helper is not the signer", kUserKey, "guest-7_40", "guest-9", DevServer::kWrongUser},
      {"helping oneself", kHelper, "guest-7_40", kHelper, DevServer::kWrongUser},
      {"no such request", kUserKey, "guest-7_99", kHelper, DevServer::kNotFound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Answer answer = help(c.owner, c.cid, c.helperId);
    EXPECT_FALSE(answer.status);
    EXPECT_EQ(answer.code, c.code);
  }
  // The refusals above left the request open, so a correct help still succeeds; the next one finds
  // it already helped.
  ASSERT_TRUE(help(kUserKey, kTree).status);
  Answer again = help(kUserKey, kTree);
  EXPECT_EQ(again.code, DevServer::kAlreadyProcessed);
}

TEST_F(HelpRoutesTest, RefusedHelpKeepsNothingOfItsFarmChange) {
  Answer answer = as(kHelper, "/revive/help",
                     R"({"helped_uid": "guest-7", "tree_revival": {"cid": "guest-7_99", "helper_id": "guest-8"},)"
                     R"( "put_data": {"user": {"coins": 1}}})");
  EXPECT_EQ(answer.code, DevServer::kNotFound);
  // The comma after the 1 keeps the search from matching larger amounts that begin with the same
  // digit, such as 100.
  EXPECT_EQ(storedSection("user", kHelper).find("\"coins\":1,"), std::string::npos);
}

TEST_F(HelpRoutesTest, CancelDropsTheRequest) {
  ASSERT_TRUE(ask(kTree).status);
  EXPECT_TRUE(as(kUserKey, "/revive/cancel", R"({"tree_cid": "guest-7_40"})").status);
  EXPECT_EQ(count("SELECT COUNT(*) FROM help_requests"), 0);
  EXPECT_EQ(as(kUserKey, "/revive/cancel", R"({"tree_cid": "guest-7_40"})").code, DevServer::kNotFound);
}

// The voucher thanks the friend who helped: one voucher of 1 from the signer, whatever the body
// says of the amount and the sender's name, and it ends that help.
TEST_F(HelpRoutesTest, VoucherGoesFromTheSignerToTheHelperOncePerHelp) {
  // Gives the stored owner a name that differs from the "X" in the body, so the check below shows
  // which of the two the voucher carries.
  ASSERT_TRUE(sql("UPDATE sections SET body = json_set(body, '$.user_name', 'Ann') "
                  "WHERE user_key = 'guest-7' AND name = 'user'"));
  ASSERT_TRUE(ask(kTree).status);
  ASSERT_TRUE(help(kUserKey, kTree).status);
  const std::string gift =
      R"({"voucher": {"amount": 50, "receiver_id": "guest-8", "sender_id": "guest-7", "sender_name": "X"}})";
  Answer sent = as(kUserKey, "/voucher/send", gift);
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
  EXPECT_EQ(count("SELECT COUNT(*) FROM help_requests"), 0) << "the voucher ends the help";
  EXPECT_EQ(as(kUserKey, "/voucher/send", gift).code, DevServer::kWrongUser) << "a second voucher for one help";
}

// The receiver takes the vouchers newer than the newest it took; a voucher sent in the same
// second as one it took already still reaches it.
TEST_F(HelpRoutesTest, AVoucherInTheSecondOfOneTakenStillReachesTheHelper) {
  constexpr const char* kSecondTree = "guest-7_41";
  plantTree(kUserKey, kSecondTree);
  const std::string gift = R"({"voucher": {"receiver_id": "guest-8", "sender_id": "guest-7"}})";
  ASSERT_TRUE(ask(kTree).status);
  ASSERT_TRUE(help(kUserKey, kTree).status);
  ASSERT_TRUE(as(kUserKey, "/voucher/send", gift).status);
  rapidjson::Document data = connect(kHelper);
  ASSERT_EQ(data["vouchers"].Size(), 1u);
  const int64_t taken = data["vouchers"][0]["ts"].GetInt64();
  // The helper's device credits it and stores its stamp.
  ASSERT_TRUE(post(R"({"put_data": {"user": {"cid": "guest-8", "vouchers_ts": )" + std::to_string(taken) + "}}}",
                   kHelper)
                  .status);

  ASSERT_TRUE(ask(kSecondTree).status);
  ASSERT_TRUE(help(kUserKey, kSecondTree).status);
  ASSERT_TRUE(as(kUserKey, "/voucher/send", gift).status);
  Answer next = post(R"({"put_data": {}})", kHelper);
  ASSERT_TRUE(next.status) << next.body;
  const rapidjson::Value& updates = next.response()["server_updates"];
  ASSERT_TRUE(updates.HasMember("vouchers")) << "the second voucher is newer: " << next.body;
  ASSERT_EQ(updates["vouchers"].Size(), 2u);
  EXPECT_GT(updates["vouchers"][1]["ts"].GetInt64(), taken);
}

TEST_F(HelpRoutesTest, VoucherIsRefusedForAnotherSenderOrAReceiverWhoDidNotHelp) {
  // guest-9 has to exist, so that its row is refused for not having helped rather than for being
  // no player.
  makePlayer("guest-9");
  ASSERT_TRUE(ask(kTree).status);
  const struct {
    const char* name;
    const char* voucher;
  } cases[] = {
      {"a sender other than the signer", R"({"receiver_id": "guest-8", "sender_id": "guest-9"})"},
      {"no sender", R"({"receiver_id": "guest-8"})"},
      {"a helper whose help is still asked for", R"({"receiver_id": "guest-8", "sender_id": "guest-7"})"},
      {"a player who helped no tree", R"({"receiver_id": "guest-9", "sender_id": "guest-7"})"},
      {"oneself", R"({"receiver_id": "guest-7", "sender_id": "guest-7"})"},
      {"no player", R"({"receiver_id": "nobody", "sender_id": "guest-7"})"},
      {"no receiver", R"({"receiver_id": "", "sender_id": "guest-7"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Answer answer = as(kUserKey, "/voucher/send", std::string(R"({"voucher": )") + c.voucher + "}");
    EXPECT_FALSE(answer.status);
    EXPECT_EQ(answer.code, DevServer::kWrongUser);
  }
  // Help comes only after the loop, because one row needs the request still unanswered. From here
  // guest-8 is a valid receiver, which leaves the foreign sender as the only reason to refuse.
  ASSERT_TRUE(help(kUserKey, kTree).status);
  Answer foreign = as(kUserKey, "/voucher/send", R"({"voucher": {"receiver_id": "guest-8", "sender_id": "guest-9"}})");
  EXPECT_EQ(foreign.code, DevServer::kWrongUser) << "even for a friend who helped";
  EXPECT_EQ(count("SELECT COUNT(*) FROM vouchers"), 0);
  // A refused voucher does not use up the help: its row stays.
  EXPECT_EQ(count("SELECT COUNT(*) FROM help_requests"), 1);
}

TEST_F(HelpRoutesTest, PathOfAnotherPlayerIsRefused) {
  // Built by hand because as() always puts the signer's own key in the path.
  Signing signing;
  signing.userKey = kHelper;
  EXPECT_EQ(game("POST", "/user/guest-7/revive/request", R"({"cid": "guest-7_40"})", signing).code,
            DevServer::kWrongUser);
}

}  // namespace
}  // namespace devtest
