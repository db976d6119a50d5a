// The visit paths of the server: a neighbour's game state for the signed seeker (by user id or
// Facebook id) with the seeker's follow and like, follow, unfollow and like kept as links of the
// relations table, and a farm's statistics counted from deliveries, visits, follows and likes.
#include <gtest/gtest.h>

#include <string>

#include "DevServerFixture.h"
#include "devserver/JsonText.h"

namespace devtest {
namespace {

using devserver::DevServer;
using devserver::JsonText;

// Signs requests as one of two connected players and checks the JSON answers together with the
// rows left in the players and relations tables. SetUp connects both players, so refusals and
// counts are measured against a known start. The tests change links and counters by POST and read
// them back through stateOf and stats, while member and figure take single numbers from those
// answers. The order of requests matters, since each game state read of another player's farm
// counts as a visit and each link changes later answers.
class VisitRoutesTest : public DevServerTest {
 protected:
  void SetUp() override {
    DevServerTest::SetUp();
    connect();
    connect(kSecondUserKey);
  }
  // Seeker and signer are separate so that a test can make them differ. The signer defaults to
  // kUserKey, so a read for the second player has to pass that key for both, or the server answers
  // kWrongUser.
  Answer stateOf(const std::string& target, const std::string& seeker, const std::string& signer = kUserKey) {
    return gameAs(signer, "GET", "/user/" + target + "/gamestate?seeker_id=" + seeker);
  }
  // An absent member gives -99, so a field the server left out fails a comparison with 0 instead
  // of passing as a zero.
  static int member(const Answer& answer, const char* name) {
    const rapidjson::Value& data = answer.response()["data"];
    return data.HasMember(name) ? data[name].GetInt() : -99;
  }
  Answer stats(const std::string& target) { return gameAs(kUserKey, "GET", "/user/" + target + "/stats"); }
  // Unlike member, this has no fallback: rapidjson asserts on a missing name, so the answer must
  // carry farm_stats with that figure.
  static int64_t figure(const Answer& answer, const char* name) {
    return answer.response()["farm_stats"][name].GetInt64();
  }
};

TEST_F(VisitRoutesTest, ASeekerGetsTheNeighboursFarmWithItsOwnFollowAndLike) {
  Answer fresh = stateOf(kSecondUserKey, kUserKey);
  ASSERT_EQ(fresh.code, DevServer::kOk) << fresh.body;
  EXPECT_TRUE(fresh.hashMatches());
  EXPECT_EQ(JsonText::stringMember(fresh.response()["data"]["user"], "cid"), kSecondUserKey);
  EXPECT_EQ(member(fresh, "following"), 0);
  EXPECT_EQ(member(fresh, "is_liked"), 0);
  EXPECT_FALSE(fresh.response()["data"].HasMember("vouchers")) << "another player's vouchers stay private";

  // The two routes name their players the other way round: a follow has the follower in the path
  // and the followed farm in the body, a like has the liked farm in the path and the liker in the
  // body.
  ASSERT_EQ(gameAs(kUserKey, "POST", std::string("/user/") + kUserKey + "/follow",
                   std::string(R"({"cid": ")") + kSecondUserKey + "\"}").code, DevServer::kOk);
  ASSERT_EQ(gameAs(kUserKey, "POST", std::string("/user/") + kSecondUserKey + "/like",
                   std::string(R"({"user_id": ")") + kUserKey + "\"}").code, DevServer::kOk);
  EXPECT_EQ(count("SELECT COUNT(*) FROM relations WHERE kind = 'follow' AND from_key = '" + std::string(kUserKey) +
                  "' AND to_key = '" + kSecondUserKey + "'"),
            1) << "the follow is the link the friends sync reads";
  Answer later = stateOf(kSecondUserKey, kUserKey);
  EXPECT_EQ(member(later, "following"), 1);
  EXPECT_EQ(member(later, "is_liked"), 1);
  EXPECT_EQ(member(later, "follow_count"), 1);
  // Another seeker sees its own links, not the first one's.
  Answer other = stateOf(kUserKey, kSecondUserKey, kSecondUserKey);
  EXPECT_EQ(member(other, "following"), 0);

  ASSERT_EQ(gameAs(kUserKey, "POST", std::string("/user/") + kUserKey + "/unfollow",
                   std::string(R"({"cid": ")") + kSecondUserKey + "\"}").code, DevServer::kOk);
  EXPECT_EQ(member(stateOf(kSecondUserKey, kUserKey), "following"), 0);
}

TEST_F(VisitRoutesTest, RefusalsNameTheirCodeAndCreateNobody) {
  struct Case {
    const char* what;
    std::string method, path, body;
    int code;
  };
  // Strings rather than raw keys, so that the literals in the table can be joined with +. Every
  // row is sent signed as a, so b in the signer's place is what makes a row a kWrongUser case.
  const std::string a = kUserKey, b = kSecondUserKey;
  const Case cases[] = {
      {"unknown target", "GET", "/user/nobody-1/gamestate?seeker_id=" + a, "", DevServer::kUnknownUser},
      {"unknown Facebook id", "GET", "/user/fb/404404/gamestate?seeker_id=" + a, "", DevServer::kUnknownUser},
      {"seeker not the signer", "GET", "/user/" + b + "/gamestate?seeker_id=" + b, "", DevServer::kWrongUser},
      {"like for another liker", "POST", "/user/" + b + "/like", R"({"user_id": ")" + b + "\"}", DevServer::kWrongUser},
      {"like of the own farm", "POST", "/user/" + a + "/like", R"({"user_id": ")" + a + "\"}", DevServer::kMalformedBody},
      {"follow on another's path", "POST", "/user/" + b + "/follow", R"({"cid": ")" + a + "\"}", DevServer::kWrongUser},
      {"follow of nobody", "POST", "/user/" + a + "/follow", R"({"cid": "nobody-2"})", DevServer::kUnknownUser},
      {"follow without cid", "POST", "/user/" + a + "/follow", "{}", DevServer::kMalformedBody},
      {"stats of nobody", "GET", "/user/nobody-3/stats", "", DevServer::kUnknownUser},
      {"delivery for another", "POST", "/user/" + a + "/truck_delivery", R"({"user_id": ")" + b + "\"}",
       DevServer::kWrongUser},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Answer answer = gameAs(kUserKey, c.method, c.path, c.body);
    EXPECT_EQ(answer.code, c.code) << answer.body;
    EXPECT_FALSE(answer.status);
  }
  // Counted once after the whole table: the two players are those SetUp connected, and a row that
  // wrote something shows here without its trace.
  EXPECT_EQ(count("SELECT COUNT(*) FROM players"), 2) << "no refusal creates a player";
  EXPECT_EQ(count("SELECT COUNT(*) FROM relations"), 0);
}

TEST_F(VisitRoutesTest, AFacebookIdFindsItsPlayer) {
  ASSERT_EQ(gameAs(kSecondUserKey, "POST", std::string("/user/") + kSecondUserKey + "/fb/update",
                   R"({"facebook_id": "777"})").code, DevServer::kOk);
  // Only the target is given by Facebook id; the seeker is still a user key and still has to be
  // the signer.
  Answer byFacebook = gameAs(kUserKey, "GET", std::string("/user/fb/777/gamestate?seeker_id=") + kUserKey);
  ASSERT_EQ(byFacebook.code, DevServer::kOk) << byFacebook.body;
  EXPECT_EQ(JsonText::stringMember(byFacebook.response()["data"]["user"], "cid"), kSecondUserKey);
}

TEST_F(VisitRoutesTest, StatisticsCountDeliveriesVisitsFollowsAndLikes) {
  Answer none = stats(kSecondUserKey);
  ASSERT_EQ(none.code, DevServer::kOk) << none.body;
  for (const char* name : {"most_truck_deliveries", "most_player_visits", "max_shop_revenue", "follow_count",
                           "likes_count"})
    EXPECT_EQ(figure(none, name), 0) << name;

  for (int i = 0; i < 2; ++i)
    ASSERT_EQ(gameAs(kSecondUserKey, "POST", std::string("/user/") + kSecondUserKey + "/truck_delivery",
                     std::string(R"({"user_id": ")") + kSecondUserKey + "\"}").code, DevServer::kOk);
  // These answers are not checked here; a refused read would show as a visit count below 3.
  for (int i = 0; i < 3; ++i) stateOf(kSecondUserKey, kUserKey);
  stateOf(kSecondUserKey, kSecondUserKey, kSecondUserKey);  // the own farm is no visit
  gameAs(kUserKey, "POST", std::string("/user/") + kUserKey + "/follow", std::string(R"({"cid": ")") + kSecondUserKey + "\"}");
  for (int i = 0; i < 2; ++i)  // a second like of the same farm is the same link
    gameAs(kUserKey, "POST", std::string("/user/") + kSecondUserKey + "/like", std::string(R"({"user_id": ")") + kUserKey + "\"}");

  // Fetching statistics is no visit: kUserKey also asked for them at the start, yet the count
  // stays at the three game state reads.
  Answer counted = stats(kSecondUserKey);
  EXPECT_EQ(figure(counted, "most_truck_deliveries"), 2);
  EXPECT_EQ(figure(counted, "most_player_visits"), 3);
  EXPECT_EQ(figure(counted, "follow_count"), 1);
  EXPECT_EQ(figure(counted, "likes_count"), 1);
  // Visits are booked on the farm visited, not on the visitor, so the player who made all three
  // still has none.
  EXPECT_EQ(figure(stats(kUserKey), "most_player_visits"), 0);
}

}  // namespace
}  // namespace devtest
