// The unfriend route of the server: a game friendship is listed as relation 7 by the player the
// link runs from (who took the code) and as 8 by the other;
// ending it keeps every link of the pair, either way, as ended, which both players' changes carry
// as relation 5 and the other player's next post reply announces. Refusals: no friend id,
// oneself, an unknown player, a player who is no game friend, another player's path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DevServerFixture.h"

namespace devtest {
namespace {

class UnfriendRoutesTest : public DevServerTest {
 protected:
  void SetUp() override {
    DevServerTest::SetUp();
    for (const char* key : {kUserKey, kSecondUserKey, kThirdUserKey}) ASSERT_FALSE(makePlayer(key).empty());
  }
  // A game friendship stored as the invitation would leave it.
  void befriend(const std::string& from, const std::string& to, int64_t time = kServerNow) {
    ASSERT_TRUE(sql("INSERT INTO relations (kind, from_key, to_key, status, time) VALUES ('gamefriend', '" + from +
                    "', '" + to + "', 'friends', " + std::to_string(time) + ")"));
  }
  Answer as(const std::string& key, const std::string& method, const std::string& tail, const std::string& body = "",
            int64_t time = kServerNow) {
    Signing signing;
    signing.userKey = key;
    signing.timestamp = time;
    return game(method, "/user/" + key + tail, body, signing);
  }
  Answer unfriend(const std::string& from, const std::string& to, int64_t time = kServerNow) {
    server().setClock([time] { return time; });
    return as(from, "POST", "/invite_unfriend", R"({"friend_id": ")" + to + R"("})", time);
  }
  // "cid relation" per listed link.
  static std::vector<std::string> entries(const Answer& answer) {
    std::vector<std::string> out;
    const rapidjson::Value& response = answer.response();
    if (!response.IsObject() || !response.HasMember("social_users")) return out;
    for (const auto& e : response["social_users"].GetArray())
      out.push_back(std::string(e["cid"].GetString()) + " " + std::to_string(e["relation"].GetInt()));
    return out;
  }
  bool socialUpdatesInPost(const std::string& key, int64_t time) {
    server().setClock([time] { return time; });
    Answer answer = as(key, "POST", "/gamestate", R"({"put_data": {}})", time);
    EXPECT_TRUE(answer.status) << answer.body;
    const rapidjson::Value& updates = answer.response()["server_updates"];
    return updates.HasMember("has_social_updates") && updates["has_social_updates"].GetBool();
  }
};

TEST_F(UnfriendRoutesTest, AnEndedGameFriendshipLeavesBothListsAndComesWithTheChanges) {
  befriend(kUserKey, kSecondUserKey);
  befriend(kSecondUserKey, kUserKey);
  befriend(kUserKey, kThirdUserKey);
  EXPECT_EQ(entries(as(kSecondUserKey, "GET", "/social/get?cursor=")),
            (std::vector<std::string>{"guest-7 8", "guest-7 7"}));
  EXPECT_TRUE(socialUpdatesInPost(kSecondUserKey, kServerNow + 5)) << "the new friendship";
  EXPECT_FALSE(socialUpdatesInPost(kSecondUserKey, kServerNow + 6));

  const int64_t later = kServerNow + 100;
  Answer ended = unfriend(kUserKey, kSecondUserKey, later);
  ASSERT_TRUE(ended.status) << ended.body;
  EXPECT_TRUE(ended.hashMatches());
  EXPECT_EQ(count("SELECT COUNT(*) FROM relations WHERE kind = 'gamefriend' AND status = 'unfriended' AND time = " +
                  std::to_string(later)),
            2);
  EXPECT_EQ(entries(as(kUserKey, "GET", "/social/get?cursor=", "", later)),
            std::vector<std::string>{"guest-9 7"})
      << "the other friendship stays";
  // Without a link in force the list holds the game's bots.
  EXPECT_EQ(entries(as(kSecondUserKey, "GET", "/social/get?cursor=", "", later)),
            (std::vector<std::string>{"50 0", "55 0", "60 0", "65 0"}));
  EXPECT_EQ(entries(as(kSecondUserKey, "GET", "/social/updates?cursor=&timestamp=" + std::to_string(later), "", later)),
            (std::vector<std::string>{"guest-7 5", "guest-7 5"}));
  EXPECT_TRUE(socialUpdatesInPost(kSecondUserKey, later + 10));

  // An ended friendship is no friendship.
  Answer again = unfriend(kSecondUserKey, kUserKey, later + 20);
  EXPECT_FALSE(again.status);
  EXPECT_EQ(again.code, 1027);
}

TEST_F(UnfriendRoutesTest, Refusals) {
  befriend(kUserKey, kSecondUserKey);
  ASSERT_TRUE(sql("INSERT INTO relations (kind, from_key, to_key, status, time) VALUES ('follow', 'guest-7', "
                  "'guest-9', 'following', 1)"));
  struct Case {
    const char* name;
    Answer answer;
    int code;
  };
  const Case cases[] = {
      {"no friend id", as(kUserKey, "POST", "/invite_unfriend", "{}"), 1400},
      {"a friend id of no text", as(kUserKey, "POST", "/invite_unfriend", R"({"friend_id": 8})"), 1400},
      {"oneself", unfriend(kUserKey, kUserKey), 1400},
      {"an unknown player", unfriend(kUserKey, "guest-404"), 1003},
      {"a followed player", unfriend(kUserKey, kThirdUserKey), 1027},
      {"another player's path", game("POST", "/user/guest-8/invite_unfriend", R"({"friend_id": "guest-7"})"), 1403},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.answer.status) << c.answer.body;
    EXPECT_EQ(c.answer.code, c.code);
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM relations WHERE status = 'friends'"), 1);
}

}  // namespace
}  // namespace devtest
