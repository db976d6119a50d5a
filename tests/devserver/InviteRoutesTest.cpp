// The invite route of the server: taking another player's code links the two as game friends
// (relation 7 for the taker and 8 for the owner, one social id, ended by unfriending) and tells
// the owner's next post; refusals for unknown and own codes (1019), pairs linked already (1020
// with the owner's name) and bodies without a code. Invite codes are six capital letters and
// digits, unique among the players. The multiple invite links the signer with every other player
// whose code it lists, once each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "DevServerFixture.h"
#include "devserver/InviteRoutes.h"
#include "devserver/JsonText.h"

namespace devtest {
namespace {

class InviteRoutesTest : public DevServerTest {
 protected:
  void SetUp() override {
    DevServerTest::SetUp();
    for (const char* key : {kUserKey, kSecondUserKey, kThirdUserKey}) codes.push_back(makePlayer(key));
    for (const std::string& code : codes) ASSERT_FALSE(code.empty());
    ASSERT_TRUE(sql("UPDATE sections SET body = json_set(body, '$.user_name', 'Bob') WHERE user_key = '" +
                    std::string(kSecondUserKey) + "' AND name = 'user'"));
  }
  Answer as(const std::string& key, const std::string& method, const std::string& tail, const std::string& body = "",
            int64_t time = kServerNow) {
    server().setClock([time] { return time; });
    Signing signing;
    signing.userKey = key;
    signing.timestamp = time;
    return game(method, "/user/" + key + tail, body, signing);
  }
  Answer take(const std::string& key, const std::string& code, int64_t time = kServerNow) {
    return as(key, "POST", "/social/invite", R"({"invite_code": ")" + code + R"("})", time);
  }
  // "cid relation social_id" per listed link.
  std::vector<std::string> links(const std::string& key) {
    Answer answer = as(key, "GET", "/social/get?cursor=");
    std::vector<std::string> out;
    const rapidjson::Value& response = answer.response();
    if (!response.IsObject() || !response.HasMember("social_users")) return out;
    for (const auto& e : response["social_users"].GetArray())
      out.push_back(std::string(e["cid"].GetString()) + " " + std::to_string(e["relation"].GetInt()) + " " +
                    std::to_string(e["social_id"].GetInt64()));
    return out;
  }
  bool socialUpdatesInPost(const std::string& key, int64_t time) {
    Answer answer = as(key, "POST", "/gamestate", R"({"put_data": {}})", time);
    EXPECT_TRUE(answer.status) << answer.body;
    const rapidjson::Value& updates = answer.response()["server_updates"];
    return updates.HasMember("has_social_updates") && updates["has_social_updates"].GetBool();
  }
  static std::string member(const Answer& answer, const char* key) {
    const rapidjson::Value& response = answer.response();
    return response.IsObject() && response.HasMember(key) ? devserver::JsonText::write(response[key]) : "(none)";
  }
  std::vector<std::string> codes;
};

TEST_F(InviteRoutesTest, InviteCodesAreSixCapitalsOrDigitsAndUnique) {
  for (const std::string& code : codes) {
    SCOPED_TRACE(code);
    EXPECT_EQ(code.size(), 6u);
    EXPECT_TRUE(std::all_of(code.begin(), code.end(), [](char c) { return std::isupper(c) || std::isdigit(c); }));
  }
  EXPECT_EQ(count("SELECT COUNT(DISTINCT invite_code) FROM players"), 3);

  // A new player whose first code another player holds draws another one.
  const std::string first = makePlayer("guest-40");
  ASSERT_TRUE(sql("DELETE FROM records WHERE user_key = 'guest-40'; DELETE FROM sections WHERE user_key = 'guest-40';"
                  "DELETE FROM players WHERE user_key = 'guest-40';"
                  "UPDATE players SET invite_code = '" + first + "' WHERE user_key = '" + kThirdUserKey + "'"));
  const std::string again = makePlayer("guest-40");
  EXPECT_EQ(again.size(), 6u);
  EXPECT_NE(again, first);
}

TEST_F(InviteRoutesTest, TakingACodeLinksBothAsGameFriendsAndTellsTheOwnersNextPost) {
  EXPECT_FALSE(socialUpdatesInPost(kSecondUserKey, kServerNow - 10)) << "no links yet";
  Answer taken = take(kUserKey, codes[1]);
  ASSERT_TRUE(taken.status) << taken.body;
  EXPECT_EQ(member(taken, "user_name"), R"("Bob")");
  const std::string id = std::to_string(count("SELECT id FROM relations WHERE kind = 'gamefriend'"));
  EXPECT_EQ(links(kUserKey), std::vector<std::string>{std::string(kSecondUserKey) + " 7 " + id});
  EXPECT_EQ(links(kSecondUserKey), std::vector<std::string>{std::string(kUserKey) + " 8 " + id});
  // Without a link, the game's bots.
  const std::vector<std::string> bots = {"50 0 2000000000", "55 0 2000000001", "60 0 2000000002", "65 0 2000000003"};
  EXPECT_EQ(links(kThirdUserKey), bots);
  EXPECT_TRUE(socialUpdatesInPost(kSecondUserKey, kServerNow + 10));
  EXPECT_FALSE(socialUpdatesInPost(kSecondUserKey, kServerNow + 20));

  // Unfriending ends the friendship; the code can be taken again afterwards.
  Answer ended = as(kSecondUserKey, "POST", "/invite_unfriend", R"({"friend_id": ")" + std::string(kUserKey) + R"("})",
                    kServerNow + 30);
  ASSERT_TRUE(ended.status) << ended.body;
  EXPECT_EQ(links(kUserKey), bots);
  EXPECT_TRUE(take(kUserKey, codes[1], kServerNow + 40).status);
}

TEST_F(InviteRoutesTest, Refusals) {
  ASSERT_TRUE(take(kUserKey, codes[1]).status);
  std::string lower = codes[2];
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return std::tolower(c); });
  const bool lowerDiffers = lower != codes[2];
  struct Case {
    const char* name;
    Answer answer;
    int code;
    const char* actionData;
  };
  const Case cases[] = {
      {"no player holds it", take(kUserKey, "ZZZZZZZ"), devserver::InviteRoutes::kInvalidCode, "(none)"},
      {"the player's own", take(kUserKey, codes[0]), devserver::InviteRoutes::kInvalidCode, "(none)"},
      {"taken again", take(kUserKey, codes[1]), devserver::InviteRoutes::kAlreadyLinked, R"({"user_name":"Bob"})"},
      {"taken back by the owner", take(kSecondUserKey, codes[0]), devserver::InviteRoutes::kAlreadyLinked,
       R"({"user_name":""})"},
      {"no code", as(kUserKey, "POST", "/social/invite", "{}"), 1400, "(none)"},
      {"code no text", as(kUserKey, "POST", "/social/invite", R"({"invite_code": 12})"), 1400, "(none)"},
      {"another player's path", game("POST", "/user/guest-8/social/invite", R"({"invite_code": "X"})"), 1403,
       "(none)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.answer.status) << c.answer.body;
    EXPECT_EQ(c.answer.code, c.code);
    EXPECT_TRUE(c.answer.hashMatches());
    EXPECT_EQ(member(c.answer, "action_data"), c.actionData);
  }
  if (lowerDiffers) {
    EXPECT_EQ(take(kUserKey, lower).code, devserver::InviteRoutes::kInvalidCode) << "codes compare exactly";
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM relations"), 1);

  // Facebook friends are linked already too.
  ASSERT_TRUE(sql("INSERT INTO relations (kind, from_key, to_key, status, time) VALUES ('facebook', '" +
                  std::string(kThirdUserKey) + "', '" + kUserKey + "', 'friends', 1)"));
  EXPECT_EQ(take(kUserKey, codes[2]).code, devserver::InviteRoutes::kAlreadyLinked);
}

TEST_F(InviteRoutesTest, AMultipleInviteLinksEachListedPlayerOnceAndSkipsTheRest) {
  // The third player is a Facebook friend already; the list holds an unknown code, the signer's
  // own, a number and the second player's code twice.
  ASSERT_TRUE(sql("INSERT INTO relations (kind, from_key, to_key, status, time) VALUES ('facebook', '" +
                  std::string(kThirdUserKey) + "', '" + kUserKey + "', 'friends', 1)"));
  const std::string body = R"({"invite_code": ["ZZZZZZ", ")" + codes[0] + R"(", 7, ")" + codes[1] + R"(", ")" +
                           codes[1] + R"(", ")" + codes[2] + R"("]})";
  Answer answer = as(kUserKey, "POST", "/social/multiple_invite", body);
  ASSERT_TRUE(answer.status) << answer.body;
  EXPECT_TRUE(answer.hashMatches());
  EXPECT_EQ(count("SELECT COUNT(*) FROM relations WHERE kind = 'gamefriend' AND from_key = '" +
                  std::string(kUserKey) + "' AND to_key = '" + kSecondUserKey + "'"),
            1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM relations WHERE kind = 'gamefriend'"), 1);
  const std::vector<std::string> listed = links(kSecondUserKey);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].substr(0, listed[0].find(' ')), kUserKey);
  EXPECT_TRUE(socialUpdatesInPost(kSecondUserKey, kServerNow + 10));

  // Sent again, nothing more is stored; bodies without a list are refused.
  EXPECT_TRUE(as(kUserKey, "POST", "/social/multiple_invite", body).status);
  EXPECT_EQ(count("SELECT COUNT(*) FROM relations WHERE kind = 'gamefriend'"), 1);
  for (const char* bad : {"{}", R"({"invite_code": "ABCDEF"})", "[]"}) {
    SCOPED_TRACE(bad);
    Answer refused = as(kUserKey, "POST", "/social/multiple_invite", bad);
    EXPECT_FALSE(refused.status);
    EXPECT_EQ(refused.code, 1400);
  }
  EXPECT_EQ(game("POST", "/user/guest-8/social/multiple_invite", R"({"invite_code": []})").code, 1403);
}

}  // namespace
}  // namespace devtest
