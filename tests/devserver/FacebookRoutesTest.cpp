// The Facebook routes of the server: registering a Facebook id (one id per player, one player per
// id, the refusals 1021 with the held account and 1022), and the friends delta that links the
// named players as Facebook friends (relation 1 for both, one social id), ends the player's own
// links only, flags "has_social_updates" when it linked anyone and refuses malformed lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DevServerFixture.h"
#include "devserver/JsonText.h"

namespace devtest {
namespace {

class FacebookRoutesTest : public DevServerTest {
 protected:
  void SetUp() override {
    DevServerTest::SetUp();
    for (const char* key : {kUserKey, kSecondUserKey, kThirdUserKey}) ASSERT_FALSE(makePlayer(key).empty());
  }
  Answer as(const std::string& key, const std::string& tail, const std::string& body, int64_t time = kServerNow) {
    server().setClock([time] { return time; });
    Signing signing;
    signing.userKey = key;
    return game("POST", "/user/" + key + tail, body, signing);
  }
  Answer registerAs(const std::string& key, const std::string& id, const std::string& name) {
    return as(key, "/register_fb", R"({"facebook_id": ")" + id + R"(", "facebook_name": ")" + name + R"("})");
  }
  Answer delta(const std::string& key, const std::string& body, int64_t time = kServerNow) {
    return as(key, "/social/fbdelta", body, time);
  }
  std::string stored(const std::string& key, const char* member) {
    return text("SELECT json_extract(body, '$." + std::string(member) + "') FROM sections WHERE user_key = '" + key +
                "' AND name = 'user'");
  }
  // "cid relation social_id" of each entry of the player's changes since the time.
  std::vector<std::string> changes(const std::string& key, int64_t since = 0) {
    Signing signing;
    signing.userKey = key;
    Answer answer =
        game("GET", "/user/" + key + "/social/updates?cursor=&timestamp=" + std::to_string(since), "", signing);
    std::vector<std::string> out;
    EXPECT_TRUE(answer.status) << answer.body;
    if (!answer.response().IsObject()) return out;
    for (const auto& e : answer.response()["social_users"].GetArray())
      out.push_back(std::string(e["cid"].GetString()) + " " + std::to_string(e["relation"].GetInt()) + " " +
                    std::to_string(e["social_id"].GetInt64()));
    return out;
  }
  static std::string member(const Answer& answer, const char* key) {
    const rapidjson::Value& response = answer.response();
    return response.IsObject() && response.HasMember(key) ? devserver::JsonText::write(response[key]) : "(none)";
  }
};

TEST_F(FacebookRoutesTest, RegisteringStoresTheIdAndRefusesTakenOrDifferentIds) {
  Answer first = registerAs(kUserKey, "fb-1", "Ann");
  ASSERT_TRUE(first.status) << first.body;
  EXPECT_EQ(stored(kUserKey, "facebook_id"), "fb-1");
  EXPECT_EQ(stored(kUserKey, "facebook_name"), "Ann");
  EXPECT_EQ(stored(kUserKey, "is_facebook_connected"), "1");
  // The same id again is no change.
  EXPECT_TRUE(registerAs(kUserKey, "fb-1", "Ann").status);

  Answer taken = registerAs(kSecondUserKey, "fb-1", "Bob");
  EXPECT_FALSE(taken.status);
  EXPECT_EQ(taken.code, 1022) << taken.body;
  EXPECT_EQ(stored(kSecondUserKey, "facebook_id"), "");

  Answer other = registerAs(kUserKey, "fb-2", "Ann Two");
  EXPECT_FALSE(other.status);
  EXPECT_EQ(other.code, 1021) << other.body;
  EXPECT_EQ(member(other, "action_data"), R"({"facebook_name":"Ann","facebook_id":"fb-1"})");
  EXPECT_EQ(stored(kUserKey, "facebook_id"), "fb-1");
}

TEST_F(FacebookRoutesTest, MalformedRegistrationsAndDeltasAreRefused) {
  const std::string longId(200, 'x');
  const struct {
    const char* tail;
    std::string body;
  } cases[] = {
      {"/register_fb", R"({"facebook_name": "Ann"})"},
      {"/register_fb", R"({"facebook_id": "", "facebook_name": "Ann"})"},
      {"/register_fb", R"({"facebook_id": 12})"},
      {"/register_fb", R"({"facebook_id": ")" + longId + R"("})"},
      {"/register_fb", R"({"facebook_id": "fb-1", "facebook_name": ["Ann"]})"},
      {"/register_fb", R"({"facebook_id": "fb\u0001"})"},
      {"/social/fbdelta", R"({"add": {"facebook_id": "fb-2"}})"},
      {"/social/fbdelta", R"({"add": ["fb-2"]})"},
      {"/social/fbdelta", R"({"add": [{"id": "fb-2"}]})"},
      {"/social/fbdelta", R"({"del": ["7"]})"},
      {"/social/fbdelta", R"({"del": 7})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    Answer answer = as(kUserKey, c.tail, c.body);
    EXPECT_FALSE(answer.status) << answer.body;
    EXPECT_EQ(answer.code, 1400);
  }
  EXPECT_EQ(stored(kUserKey, "facebook_id"), "");
}

TEST_F(FacebookRoutesTest, ADeltaLinksNamedPlayersBothWaysAndEndsOnlyOwnLinks) {
  ASSERT_TRUE(registerAs(kSecondUserKey, "fb-2", "Bob").status);
  ASSERT_TRUE(registerAs(kThirdUserKey, "fb-3", "Cat").status);

  // Strangers' ids and the player's own are passed over.
  Answer linked = delta(kUserKey, R"({"add": [{"facebook_id": "fb-2"}, {"facebook_id": "fb-9"}], "del": []})");
  ASSERT_TRUE(linked.status) << linked.body;
  EXPECT_EQ(member(linked, "has_social_updates"), "true");
  const std::vector<std::string> mine = changes(kUserKey);
  ASSERT_EQ(mine.size(), 1u);
  const std::string socialId = mine[0].substr(mine[0].rfind(' ') + 1);
  EXPECT_EQ(mine[0], std::string(kSecondUserKey) + " 1 " + socialId);
  EXPECT_EQ(changes(kSecondUserKey), std::vector<std::string>{std::string(kUserKey) + " 1 " + socialId});

  // The other side naming the pair again adds no second link and nothing to update.
  Answer again = delta(kSecondUserKey, R"({"add": [], "del": []})");
  ASSERT_TRUE(again.status);
  ASSERT_TRUE(registerAs(kUserKey, "fb-1", "Ann").status);
  Answer back = delta(kSecondUserKey, R"({"add": [{"facebook_id": "fb-1"}]})");
  ASSERT_TRUE(back.status) << back.body;
  EXPECT_EQ(member(back, "has_social_updates"), "(none)");
  EXPECT_EQ(changes(kSecondUserKey).size(), 1u);

  // A third player cannot end the pair's link; the player can, and both see it end (5).
  ASSERT_TRUE(delta(kThirdUserKey, R"({"del": [)" + socialId + "]}", kServerNow + 5).status);
  EXPECT_EQ(changes(kUserKey, kServerNow + 5), std::vector<std::string>{});
  ASSERT_TRUE(delta(kUserKey, R"({"del": [)" + socialId + ", 0, -4]}", kServerNow + 10).status);
  EXPECT_EQ(changes(kSecondUserKey, kServerNow + 10),
            std::vector<std::string>{std::string(kUserKey) + " 5 " + socialId});

  // Linked again, the pair keeps its social id.
  Answer relinked = delta(kUserKey, R"({"add": [{"facebook_id": "fb-2"}]})", kServerNow + 20);
  EXPECT_EQ(member(relinked, "has_social_updates"), "true");
  EXPECT_EQ(changes(kUserKey, kServerNow + 20), std::vector<std::string>{std::string(kSecondUserKey) + " 1 " + socialId});
}

}  // namespace
}  // namespace devtest
