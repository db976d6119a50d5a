// The train help paths of the server: the owner asks, a friend fills the order once per run and
// the owner's next post reply tells of it, a later fill is refused with the order as it is now,
// withdrawals close a run's requests, and bodies that name the wrong players are refused.
#include <gtest/gtest.h>

#include <string>

#include "DevServerFixture.h"
#include "devserver/JsonText.h"

namespace devtest {
namespace {

// Signed HTTP calls play an owner and two friends against the server, and each test judges the
// answers by status, code and JSON text. The set-up stores two orders of the owner's run 4, so
// every test begins with the same run. From there ask opens a request, fill closes it for a helper
// and cancel withdraws it; a fill that is meant to get through needs a successful ask before it.
// What the owner learns of a fill comes only with its next post, which updatesOf picks out of the
// reply.
class TrainHelpRoutesTest : public DevServerTest {
 protected:
  void SetUp() override {
    DevServerTest::SetUp();
    connect();
    connect(kSecondUserKey);
    connect(kThirdUserKey);
    // The owner's run 4: order "1" asked for help, order "2" open.
    Answer posted = post(R"({"put_data": {"train_orders": [)"
                         R"({"cid": "1", "meta_id": "3_2_1", "state": 1, "session_num": 4, "count": 2},)"
                         R"( {"cid": "2", "meta_id": "3_2_1", "state": 0, "session_num": 4, "count": 2}]}})");
    // A fatal failure in the set-up keeps the test body from running, so no test works on a run
    // that was not stored.
    ASSERT_TRUE(posted.status) << posted.body;
  }
  // An empty cid is still sent, as an empty text, and is refused with 1400, while an id that
  // matches no order, such as "8", gets 1014.
  Answer ask(const std::string& cid) {
    return gameAs(kUserKey, "POST", "/user/" + std::string(kUserKey) + "/train/request", R"({"cid": ")" + cid + "\"}");
  }
  // The helper is signer, path owner and helper_id at once, so passing kUserKey makes a player
  // help itself. The session defaults to the stored run 4; another number asks for a run the owner
  // is not on. The level and points in action_data are there to be handed back by a refusal.
  Answer fill(const std::string& helper, const std::string& cid, int session = 4) {
    return gameAs(helper, "POST", "/user/" + helper + "/train/help",
                  R"({"helped_uid": ")" + std::string(kUserKey) + R"(", "train_orders": {"cid": ")" + cid +
                      R"(", "helper_id": ")" + helper + R"(", "help_status": 2, "session_num": )" +
                      std::to_string(session) + R"(}, "action_data": {"is_help": true, "user_level": 7, "user_xps": 90}})");
  }
  // Signer and path owner are separate so that one player can act on another's run, and the body
  // is passed as it is so that a malformed id list can be sent.
  Answer cancel(const std::string& signer, const std::string& owner, const std::string& body) {
    return gameAs(signer, "POST", "/user/" + owner + "/train/cancel", body);
  }
  static std::string text(const rapidjson::Value& value) { return devserver::JsonText::write(value); }
  // Gives the same "(none)" whether the reply has no server_updates or has them without train
  // orders, so callers learn only that no order update came.
  static std::string updatesOf(const Answer& answer) {
    const rapidjson::Value& response = answer.response();
    if (!response.IsObject() || !response.HasMember("server_updates")) return "(none)";
    const rapidjson::Value& updates = response["server_updates"];
    return updates.HasMember("train_orders_updates") ? text(updates["train_orders_updates"]) : "(none)";
  }
};

TEST_F(TrainHelpRoutesTest, FriendsFillIsToldInTheOwnersNextPostReplyAndALaterFillIsRefused) {
  ASSERT_TRUE(ask("1").status);
  Answer helped = fill(kSecondUserKey, "1");
  ASSERT_TRUE(helped.status) << helped.body;

  Answer reply = post("{}");
  ASSERT_TRUE(reply.status) << reply.body;
  const std::string update = updatesOf(reply);
  // The text searched for spans three neighbouring members, so it ties the status and the helper
  // to order "1" and also depends on the order in which they are written.
  EXPECT_NE(update.find(R"("cid":"1","help_status":2,"helper_id":")" + std::string(kSecondUserKey)), std::string::npos)
      << update;
  EXPECT_NE(update.find(R"("session_num":4)"), std::string::npos) << update;
  EXPECT_EQ(updatesOf(post("{}")), "(none)") << "told once";

  Answer late = fill(kThirdUserKey, "1");
  EXPECT_FALSE(late.status);
  EXPECT_EQ(late.code, 1015);
  const rapidjson::Value& response = late.response();
  // Checked before the indexing below, because rapidjson's operator[] requires the member to
  // exist.
  ASSERT_TRUE(response.IsObject() && response.HasMember("action_data")) << late.body;
  const rapidjson::Value& actionData = response["action_data"];
  EXPECT_TRUE(actionData["is_help"].GetBool());
  EXPECT_EQ(actionData["user_level"].GetInt(), 7) << "the helper's own values come back for its undo";
  const std::string info = text(actionData["helped_info"]);
  // The owner posted this order with state 1 and its later posts were empty, so state 4 and the
  // helper's id can only stem from the second player's fill.
  EXPECT_NE(info.find(R"("state":4)"), std::string::npos) << info;
  EXPECT_NE(info.find(std::string(R"("helper_id":")") + kSecondUserKey), std::string::npos) << info;
}

// An ask sent again (a retry a second later) keeps a friend's fill of that run the owner has not
// been told of yet; over an open request, a fill already told or a fill of an earlier run it asks
// afresh, and friends may fill the order again.
TEST_F(TrainHelpRoutesTest, AskAgainKeepsAFillNotYetTold) {
  const struct {
    const char* name;
    bool filled;
    bool told;
    int session;  // the run the second ask is for
    bool kept;
  } cases[] = {
      {"open request", false, false, 4, false},
      {"fill not yet told", true, false, 4, true},
      {"fill already told", true, true, 4, false},
      {"fill of an earlier run", true, false, 5, false},
  };
  auto run = [](int session) {
    return R"({"train_orders": [{"cid": "1", "meta_id": "3_2_1", "state": 1, "count": 2, "session_num": )" +
           std::to_string(session) + "}]}";
  };
  auto fillBody = [](const std::string& helper, int session) {
    return R"({"helped_uid": "guest-7", "train_orders": {"cid": "1", "helper_id": ")" + helper +
           R"(", "help_status": 2, "session_num": )" + std::to_string(session) + "}}";
  };
  const std::string fillTold = std::string(R"("helper_id":")") + kSecondUserKey;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(sql("DELETE FROM train_help"));
    ASSERT_TRUE(postUnder(kUserKey, "/gamestate", R"({"put_data": )" + run(4) + "}").status);
    ASSERT_TRUE(postUnder(kUserKey, "/train/request", R"({"cid": "1"})").status);
    if (c.filled) {
      ASSERT_TRUE(postUnder(kSecondUserKey, "/train/help", fillBody(kSecondUserKey, 4)).status);
    }
    if (c.told) {
      ASSERT_NE(updatesOf(postUnder(kUserKey, "/gamestate", "{}")).find(fillTold), std::string::npos);
    }
    Answer again = postUnder(kUserKey, "/train/request", R"({"cid": "1", "put_data": )" + run(c.session) + "}");
    ASSERT_TRUE(again.status) << again.body;
    EXPECT_EQ(count("SELECT status FROM train_help WHERE owner_key = 'guest-7' AND cid = '1'"), c.kept ? 2 : 1);
    const std::string told = updatesOf(postUnder(kUserKey, "/gamestate", "{}"));
    EXPECT_EQ(told.find(fillTold) != std::string::npos, c.kept) << told;
    EXPECT_EQ(postUnder(kThirdUserKey, "/train/help", fillBody(kThirdUserKey, c.session)).status, !c.kept);
  }
}

TEST_F(TrainHelpRoutesTest, FillsOfOrdersNotOpenForHelpAreRefused) {
  ASSERT_TRUE(ask("1").status);
  // Order "2" exists but was posted with state 0 and never asked for; order "1" is asked for in
  // run 4, not 5; order "7" was never posted, which gives 1014 instead of 1015.
  const struct {
    const char* name;
    std::string cid;
    int session;
    int code;
  } cases[] = {
      {"never asked", "2", 4, 1015},
      {"another run", "1", 5, 1015},
      {"no such order", "7", 4, 1014},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Answer refused = fill(kSecondUserKey, c.cid, c.session);
    EXPECT_FALSE(refused.status);
    EXPECT_EQ(refused.code, c.code) << refused.body;
  }
  // A withdrawn request is no longer open either.
  ASSERT_TRUE(cancel(kUserKey, kUserKey, R"({"session_num": 4, "train_order_cid": ["1"], "is_help_expired": 0})")
                  .status);
  // With these arguments the fill succeeds in the test above, so the refusal here comes from the
  // withdrawal.
  EXPECT_EQ(fill(kSecondUserKey, "1").code, 1015);
}

TEST_F(TrainHelpRoutesTest, BodiesNamingTheWrongPlayersAreRefused) {
  const std::string other = kSecondUserKey;
  // The requests go out while the array is being initialised, row by row; the loop below only
  // checks the answers kept. A new row therefore acts on whatever the rows before it left on the
  // server.
  const struct {
    const char* name;
    Answer answer;
    int code;
  } cases[] = {
      {"ask on another's path", gameAs(other, "POST", "/user/" + std::string(kUserKey) + "/train/request",
                                       R"({"cid": "1"})"),
       1403},
      {"ask without an order id", ask(""), 1400},
      {"ask for no order", ask("8"), 1014},
      {"help naming another helper",
       gameAs(other, "POST", "/user/" + other + "/train/help",
              R"({"helped_uid": ")" + std::string(kUserKey) + R"(", "train_orders": {"cid": "1", "helper_id": "x"}})"),
       1403},
      {"help of oneself", fill(kUserKey, "1"), 1403},
      {"cancel on another's path without expiry",
       cancel(other, kUserKey, R"({"session_num": 4, "train_order_cid": ["1"], "is_help_expired": 0})"), 1403},
      {"cancel with ids that are no list", cancel(kUserKey, kUserKey, R"({"session_num": 4, "train_order_cid": "1"})"),
       1400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.answer.status);
    EXPECT_EQ(c.answer.code, c.code) << c.answer.body;
  }
  // A visitor may expire the neighbour's run; its own changes are its own.
  ASSERT_TRUE(ask("1").status);
  // Differs from the refused row above only in is_help_expired, 1 instead of 0, which is what lets
  // another player close the owner's requests.
  Answer expired = cancel(other, kUserKey, R"({"session_num": 4, "train_order_cid": ["1"], "is_help_expired": 1})");
  EXPECT_TRUE(expired.status) << expired.body;
  EXPECT_EQ(fill(kThirdUserKey, "1").code, 1015);
}

}  // namespace
}  // namespace devtest
