// The leaderboard paths of the server: every player with stored train points ranked by points,
// then level, with the signer's place and stored points in "me"; the friends board ranks the
// signer among the players it follows, its Facebook friends and its game friends (whichever took
// the other's code) and lists only them. Refusals:
// another player's path and other methods.
#include <gtest/gtest.h>

#include <string>

#include "DevServerFixture.h"
#include "devserver/JsonText.h"
#include "devserver/RelationStore.h"

namespace devtest {
namespace {

constexpr const char kFourthUserKey[] = "guest-10";

class RankRoutesTest : public DevServerTest {
 protected:
  void SetUp() override {
    DevServerTest::SetUp();
    for (const char* key : {kUserKey, kSecondUserKey, kThirdUserKey, kFourthUserKey}) makePlayer(key);
  }
  void points(const std::string& key, int64_t value) {
    ASSERT_TRUE(gameAs(key, "POST", "/" + key + "/rank/post_points", R"({"points": )" + std::to_string(value) + "}")
                    .status);
  }
  void user(const std::string& key, const std::string& userName, const std::string& farmName, int level) {
    ASSERT_TRUE(sql("UPDATE sections SET body = json_set(body, '$.user_name', '" + userName + "', '$.farm_name', '" +
                    farmName + "', '$.level', " + std::to_string(level) + ") WHERE user_key = '" + key +
                    "' AND name = 'user'"));
  }
  void link(const char* kind, const std::string& from, const std::string& to, const char* status) {
    int64_t id = 0;
    std::string error;
    ASSERT_TRUE(server().relations().save({0, kind, from, to, status, kServerNow}, &id, &error)) << error;
  }
  Answer board(const std::string& board, const std::string& signer = kUserKey, const std::string& owner = "") {
    return gameAs(signer, "GET", "/" + (owner.empty() ? signer : owner) + "/rank/" + board + "/1");
  }
  // "me" as "rank points actual" and the rows as "cid:name:level:points:rank".
  static std::string me(const Answer& answer) {
    const rapidjson::Value& m = answer.response()["me"];
    return std::to_string(m["rank"].GetInt64()) + " " + std::to_string(m["points"].GetInt64()) + " " +
           std::to_string(m["actual_points"].GetInt64());
  }
  static std::string rows(const Answer& answer) {
    std::string text;
    for (const auto& r : answer.response()["ranks"].GetArray())
      text += std::string(text.empty() ? "" : " ") + r["cid"].GetString() + ":" + r["user_name"].GetString() + ":" +
              std::to_string(r["level"].GetInt64()) + ":" + std::to_string(r["points"].GetInt64()) + ":" +
              std::to_string(r["rank"].GetInt64());
    return text;
  }
};

TEST_F(RankRoutesTest, TheWorldBoardRanksEveryStoredBalanceByPointsThenLevel) {
  user(kUserKey, "Ann", "Ann Acres", 5);
  user(kSecondUserKey, "Bob", "", 2);
  user(kThirdUserKey, "Cy", "Cy Farm", 9);
  points(kUserKey, 30);
  points(kSecondUserKey, 30);
  points(kThirdUserKey, 50);
  Answer answer = board("global");
  ASSERT_TRUE(answer.status) << answer.body;
  EXPECT_TRUE(answer.hashMatches());
  EXPECT_EQ(rows(answer),
            "guest-9:Cy Farm:9:50:1 guest-7:Ann Acres:5:30:2 guest-8:Bob:2:30:3")
      << "the farm's name, else the player's; a player without points is not ranked";
  EXPECT_EQ(me(answer), "2 30 30");
  EXPECT_EQ(me(board("global", kFourthUserKey)), "0 0 0") << "no balance, no place";
}

TEST_F(RankRoutesTest, TheFriendsBoardRanksThePlayerAmongFollowedAndFacebookFriends) {
  points(kUserKey, 20);
  points(kSecondUserKey, 40);
  points(kThirdUserKey, 10);
  points(kFourthUserKey, 90);
  link("follow", kUserKey, kSecondUserKey, "following");
  link("facebook", kThirdUserKey, kUserKey, "friends");
  // A follower, and a follow that ended, are no friends.
  link("follow", kFourthUserKey, kUserKey, "following");
  Answer answer = board("friends");
  ASSERT_TRUE(answer.status) << answer.body;
  EXPECT_EQ(rows(answer), "guest-8::1:40:1 guest-9::1:10:3") << "the player's own row is the client's";
  EXPECT_EQ(me(answer), "2 20 20");
  link("follow", kUserKey, kSecondUserKey, "unfollowed");
  EXPECT_EQ(me(board("friends")), "1 20 20");
  EXPECT_EQ(rows(board("friends", kSecondUserKey)), "") << "a followed player's friends are its own";
}

// A game friendship is one link, from the player who took the invite code to its owner: both
// players find the other on their friends board, until it ends.
TEST_F(RankRoutesTest, GameFriendsAreOnEachOthersFriendsBoard) {
  points(kUserKey, 20);
  points(kSecondUserKey, 40);
  points(kThirdUserKey, 10);
  link("gamefriend", kUserKey, kSecondUserKey, "friends");
  link("gamefriend", kThirdUserKey, kUserKey, "friends");
  const struct {
    const char* signer;
    const char* rows;
  } cases[] = {
      {kUserKey, "guest-8::1:40:1 guest-9::1:10:3"},  // took one code, its own was taken by the other
      {kSecondUserKey, "guest-7::1:20:2"},             // the owner of the code taken
      {kThirdUserKey, "guest-7::1:20:1"},              // the taker
  };
  for (const auto& c : cases) EXPECT_EQ(rows(board("friends", c.signer)), c.rows) << c.signer;
  link("gamefriend", kUserKey, kSecondUserKey, "unfriended");
  EXPECT_EQ(rows(board("friends", kSecondUserKey)), "") << "an ended friendship";
}

TEST_F(RankRoutesTest, AnotherPlayersBoardAndOtherMethodsAreRefused) {
  for (const char* name : {"global", "friends"}) {
    SCOPED_TRACE(name);
    Answer foreign = board(name, kUserKey, kSecondUserKey);
    EXPECT_FALSE(foreign.status);
    EXPECT_EQ(foreign.code, 1403);
    Answer written = gameAs(kUserKey, "POST", "/" + std::string(kUserKey) + "/rank/" + name + "/1", "{}");
    EXPECT_FALSE(written.status);
    EXPECT_EQ(written.code, 1405);
  }
}

}  // namespace
}  // namespace devtest
