// The social routes of the server: a follow is one link that both players list (3 and 4) under
// one social id, pages follow the cursor, changes after a time carry ended follows, a post reply
// says when the player's links changed, and levels, needy players and helpers come from what is
// stored. Refusals: following oneself (1026 with the name), strangers and other players' paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DevServerFixture.h"
#include "devserver/JsonText.h"
#include "devserver/SocialRoutes.h"

namespace devtest {
namespace {

// Plays three stored players against the server over signed requests and checks the answers both
// in the replies and in the database rows. Setup stores the players; each test then links them,
// moves the time on where it matters, and reads the lists back flattened to one string per entry.
// Two times are in play and are set apart: the server's clock and the timestamp in the request's
// signature. A test that acts later than the default time moves both, the clock first.
class SocialRoutesTest : public DevServerTest {
 protected:
  // Names are written only after the three players exist, since they go into stored rows. The
  // third player gets neither name nor level here, so a test must not expect one for that player.
  void SetUp() override {
    DevServerTest::SetUp();
    for (const char* key : {kUserKey, kSecondUserKey, kThirdUserKey}) ASSERT_FALSE(makePlayer(key).empty());
    name(kUserKey, "Ann", 12);
    name(kSecondUserKey, "Bob", 7);
  }
  // Edits the stored user record in place, behind the routes. An UPDATE that matches no row is no
  // error in SQL, so the player's row has to be there first. The name is pasted into the statement
  // unescaped: keep quotes out of it.
  void name(const std::string& key, const std::string& userName, int level) {
    ASSERT_TRUE(sql("UPDATE sections SET body = json_set(body, '$.user_name', '" + userName + "', '$.level', " +
                    std::to_string(level) + ") WHERE user_key = '" + key + "' AND name = 'user'"));
  }
  // Moves the server's clock only; the signature's time is passed separately to the request
  // helpers. The lambda holds its own copy of the time, as the server calls it after this function
  // has returned.
  void at(int64_t time) { server().setClock([time] { return time; }); }
  // Signs as the player whose path is requested, so these requests are always to one's own path.
  // Tests that need a signer in somebody else's path call game() directly.
  Answer as(const std::string& key, const std::string& method, const std::string& tail, const std::string& body = "",
            int64_t time = kServerNow) {
    Signing signing;
    signing.userKey = key;
    signing.timestamp = time;
    return game(method, "/user/" + key + tail, body, signing);
  }
  // Follow and unfollow share one body and differ only in the path, so start = false ends the link
  // that the same two keys made.
  Answer follow(const std::string& from, const std::string& to, int64_t time = kServerNow, bool start = true) {
    return as(from, "POST", start ? "/v2/follow" : "/v2/unfollow", R"({"cid": ")" + to + R"("})", time);
  }
  // "cid name level relation social_id timestamp" per entry of a page.
  static std::vector<std::string> entries(const Answer& answer) {
    std::vector<std::string> out;
    const rapidjson::Value& response = answer.response();
    // A refused reply and an empty page both come out as an empty vector. Where the difference
    // matters, check the status as well.
    if (!response.IsObject() || !response.HasMember("social_users")) return out;
    for (const auto& e : response["social_users"].GetArray())
      out.push_back(std::string(e["cid"].GetString()) + " " + e["user_name"].GetString() + " " +
                    std::to_string(e["level"].GetInt64()) + " " + std::to_string(e["relation"].GetInt()) + " " +
                    std::to_string(e["social_id"].GetInt64()) + " " + std::to_string(e["timestamp"].GetInt64()));
    return out;
  }
  // Gives the member as JSON text, so comparisons are exact down to the order of members. "(none)"
  // keeps a missing member apart from an empty list, which reads "[]".
  static std::string member(const Answer& answer, const char* key) {
    const rapidjson::Value& response = answer.response();
    return response.IsObject() && response.HasMember(key) ? devserver::JsonText::write(response[key]) : "(none)";
  }
  // Sends a post that stores nothing and reads the flag from its reply; a missing flag counts as
  // false. Asking is itself a step of the test: once one post has reported a change, the next is
  // expected to answer false, so the order and times of the calls matter.
  bool socialUpdatesInPost(const std::string& key, int64_t time) {
    at(time);
    Signing signing;
    signing.userKey = key;
    signing.timestamp = time;
    Answer answer = game("POST", "/user/" + key + "/gamestate", R"({"put_data": {}})", signing);
    EXPECT_TRUE(answer.status) << answer.body;
    const rapidjson::Value& updates = answer.response()["server_updates"];
    return updates.HasMember("has_social_updates") && updates["has_social_updates"].GetBool();
  }
  const std::string now = std::to_string(kServerNow);
};

// The list of a player without links: the four bots, relation 0, time 0.
const std::vector<std::string> kBotEntries = {"50 Mabel 8 0 2000000000 0", "55 Otis 12 0 2000000001 0",
                                              "60 Wren 15 0 2000000002 0", "65 Hazel 20 0 2000000003 0"};

TEST_F(SocialRoutesTest, AFollowIsListedByBothPlayersUnderOneSocialId) {
  Answer followed = follow(kUserKey, kSecondUserKey);
  ASSERT_TRUE(followed.status) << followed.body;
  // count() returns the number in the single result, so it can fetch an id too. This works because
  // exactly one follow is stored at this point.
  const std::string id = std::to_string(count("SELECT id FROM relations WHERE kind = 'follow'"));
  // The follower sees relation 3 and the followed player relation 4. Id and time are the same in
  // both lists, because both read the one row.
  EXPECT_EQ(entries(as(kUserKey, "GET", "/social/get?cursor=")),
            std::vector<std::string>{"guest-8 Bob 7 3 " + id + " " + now});
  EXPECT_EQ(entries(as(kSecondUserKey, "GET", "/social/get?cursor=")),
            std::vector<std::string>{"guest-7 Ann 12 4 " + id + " " + now});
  EXPECT_EQ(count("SELECT COUNT(*) FROM relations"), 1) << "one row for the one direction";

  // Following back is the other direction's own link.
  ASSERT_TRUE(follow(kSecondUserKey, kUserKey).status);
  // Bob now appears twice in Ann's list: once as the player she follows, once as her follower.
  EXPECT_EQ(entries(as(kUserKey, "GET", "/social/get?cursor=")).size(), 2u);

  bool following = false;
  std::string error;
  // Asked of the server object directly, without a request. The order of the keys is the
  // direction: does the first follow the second?
  ASSERT_TRUE(server().social().isFollowing(kUserKey, kSecondUserKey, &following, &error)) << error;
  EXPECT_TRUE(following);
}

// A player without links is given the four bots (relation 0); a bot's farm is stored on its first
// visit and visited as a bot's, with goods on sale at its stall. Once the player has a link, the
// list is the player's own.
TEST_F(SocialRoutesTest, APlayerWithoutLinksIsGivenTheBotsWhoseFarmsAreVisitedAsBots) {
  const char* kBotPlayers = "SELECT COUNT(*) FROM players WHERE user_key IN ('50', '55', '60', '65')";
  EXPECT_EQ(entries(as(kThirdUserKey, "GET", "/social/get?cursor=")), kBotEntries);
  EXPECT_EQ(count(kBotPlayers), 0) << "a list stores no bot";
  EXPECT_TRUE(entries(as(kThirdUserKey, "GET", "/social/updates?cursor=&timestamp=0")).empty())
      << "the changes carry no bots";

  Signing signing;
  signing.userKey = kThirdUserKey;
  // The third player signs while the path names the bot, so this is a visit to another farm, with
  // the visitor in seeker_id.
  Answer farm = game("GET", "/user/55/gamestate?seeker_id=" + std::string(kThirdUserKey), "", signing);
  ASSERT_TRUE(farm.status) << farm.body;
  const rapidjson::Value& data = farm.response()["data"];
  EXPECT_EQ(data["following"].GetInt(), 2) << "a bot's farm";
  EXPECT_EQ(devserver::JsonText::stringMember(data["user"], "user_name"), "Otis");
  ASSERT_TRUE(data["shop_items"].IsArray());
  ASSERT_EQ(data["shop_items"].Size(), 3u);
  for (const auto& slot : data["shop_items"].GetArray()) EXPECT_EQ(slot["status"].GetInt(), 4) << "on sale";
  EXPECT_GT(data["grid_objs"]["decorations"].Size(), 0u);
  // Visiting bot 55 alone takes the count from 0 to 4: the first visit stores all the bots, not
  // just the one visited. The visit to 60 below therefore adds none.
  EXPECT_EQ(count(kBotPlayers), 4);
  ASSERT_TRUE(game("GET", "/user/60/gamestate?seeker_id=" + std::string(kThirdUserKey), "", signing).status);
  EXPECT_EQ(count(kBotPlayers), 4) << "stored once";

  ASSERT_TRUE(follow(kThirdUserKey, kUserKey).status);
  EXPECT_EQ(entries(as(kThirdUserKey, "GET", "/social/get?cursor=")).size(), 1u) << "the player's own link only";
}

TEST_F(SocialRoutesTest, FollowRefusals) {
  Answer self = follow(kUserKey, kUserKey);
  EXPECT_FALSE(self.status);
  EXPECT_EQ(self.code, devserver::SocialRoutes::kCannotFollow);
  // A refusal is signed like any other reply, and carries the name for the client's message.
  EXPECT_TRUE(self.hashMatches());
  EXPECT_EQ(member(self, "action_data"), R"({"user_name":"Ann"})");

  struct Case {
    const char* name;
    Answer answer;
    int code;
  };
  // The requests are all sent while this array is built, in the order written; the loop only
  // checks their answers. The count after it thus covers the whole set: no refusal leaves a link
  // behind.
  const Case cases[] = {
      {"unknown player", follow(kUserKey, "guest-404"), 1003},
      {"no cid", as(kUserKey, "POST", "/v2/follow", "{}"), 1400},
      {"unfollowing oneself", follow(kUserKey, kUserKey, kServerNow, false), 1400},
      {"another player's path", game("POST", "/user/guest-8/v2/follow", R"({"cid": "guest-9"})"), 1403},
      {"list in another player's path", game("GET", "/user/guest-8/social/get?cursor="), 1403},
      {"cursor of no form", as(kUserKey, "GET", "/social/get?cursor=abc"), 1400},
      {"no timestamp number", as(kUserKey, "GET", "/social/updates?cursor=&timestamp=x"), 1400},
      {"user ids no list", as(kUserKey, "POST", "/info/level", R"({"user_ids": "guest-8"})"), 1400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.answer.status) << c.answer.body;
    EXPECT_EQ(c.answer.code, c.code);
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM relations"), 0);
}

TEST_F(SocialRoutesTest, PagesFollowTheCursorUntilNoMore) {
  server().setSocialPageSize(2);
  const char* others[] = {"guest-10", "guest-11"};
  for (const char* key : others) ASSERT_FALSE(makePlayer(key).empty());
  // Five links: the player follows three, two follow the player.
  for (const char* to : {kSecondUserKey, kThirdUserKey, "guest-10"}) ASSERT_TRUE(follow(kUserKey, to).status);
  ASSERT_TRUE(follow("guest-11", kUserKey).status);
  ASSERT_TRUE(follow(kSecondUserKey, kUserKey).status);

  std::vector<size_t> sizes;
  std::vector<std::string> seen;
  std::string cursor;
  // The bound ends the test should has_more never turn false. Five links at two a page need three
  // rounds: 2, 2 and 1. The empty cursor asks for the first page, and comes back empty with the
  // last.
  for (int page = 0; page < 5; ++page) {
    Answer answer = as(kUserKey, "GET", "/social/get?cursor=" + cursor);
    ASSERT_TRUE(answer.status) << answer.body;
    const std::vector<std::string> got = entries(answer);
    sizes.push_back(got.size());
    seen.insert(seen.end(), got.begin(), got.end());
    cursor = answer.response()["cursor"].GetString();
    if (!answer.response()["has_more"].GetBool()) break;
    EXPECT_FALSE(cursor.empty());
  }
  EXPECT_EQ(sizes, (std::vector<size_t>{2, 2, 1}));
  ASSERT_EQ(seen.size(), 5u);
  // Entries come in the order the links were made, so index 3 is the fourth follow, the one by
  // guest-11. With no name stored, the spaces on either side of it meet: eight characters of id
  // and two spaces make the ten compared.
  EXPECT_EQ(seen[3].substr(0, 10), "guest-11  ") << "no name stored: empty";
  EXPECT_NE(seen[3].find(" 4 "), std::string::npos) << seen[3];
  EXPECT_EQ(cursor, "");
}

// The client asks for the next page of changes with its cursor and the latest time it holds,
// which can lie past links of a lower id that changed earlier: none of them is skipped.
TEST_F(SocialRoutesTest, ChangesPageOnWhateverTimeTheClientHolds) {
  server().setSocialPageSize(1);
  at(kServerNow + 10);
  ASSERT_TRUE(follow(kUserKey, kSecondUserKey, kServerNow + 10).status);
  at(kServerNow + 20);
  ASSERT_TRUE(follow(kThirdUserKey, kUserKey, kServerNow + 20).status);
  at(kServerNow + 30);
  ASSERT_TRUE(follow(kUserKey, kSecondUserKey, kServerNow + 30, false).status);
  ASSERT_TRUE(follow(kUserKey, kThirdUserKey, kServerNow + 30).status);

  std::vector<std::string> seen;
  std::string cursor;
  int64_t latest = kServerNow;
  for (int page = 0; page < 5; ++page) {
    Answer answer = as(kUserKey, "GET", "/social/updates?cursor=" + cursor + "&timestamp=" + std::to_string(latest),
                       "", kServerNow + 30);
    ASSERT_TRUE(answer.status) << answer.body;
    for (const auto& e : answer.response()["social_users"].GetArray()) {
      seen.push_back(std::string(e["cid"].GetString()) + " " + std::to_string(e["relation"].GetInt()) + " " +
                     std::to_string(e["timestamp"].GetInt64()));
      latest = std::max(latest, e["timestamp"].GetInt64());
    }
    cursor = answer.response()["cursor"].GetString();
    if (!answer.response()["has_more"].GetBool()) break;
  }
  const std::string t20 = std::to_string(kServerNow + 20), t30 = std::to_string(kServerNow + 30);
  EXPECT_EQ(seen, (std::vector<std::string>{"guest-9 4 " + t20, "guest-8 5 " + t30, "guest-9 3 " + t30}));
  EXPECT_EQ(cursor, "");

  EXPECT_EQ(as(kUserKey, "GET", "/social/updates?cursor=12&timestamp=0").code, 1400) << "a list cursor";
}

TEST_F(SocialRoutesTest, AnEndedFollowLeavesTheListsAndComesWithTheChanges) {
  ASSERT_TRUE(follow(kUserKey, kSecondUserKey).status);
  at(kServerNow + 100);
  ASSERT_TRUE(follow(kUserKey, kSecondUserKey, kServerNow + 100, false).status);
  // The row outlives the unfollow, so its id can still be read here. That is what lets the change
  // be reported and a later follow reuse the id.
  const std::string id = std::to_string(count("SELECT id FROM relations WHERE kind = 'follow'"));
  const std::string later = std::to_string(kServerNow + 100);
  EXPECT_EQ(entries(as(kUserKey, "GET", "/social/get?cursor=", "", kServerNow + 100)), kBotEntries)
      << "without a link in force, the bots";
  for (const char* key : {kUserKey, kSecondUserKey}) {
    SCOPED_TRACE(key);
    // The given time is inclusive: a change at +100 is returned for timestamp +100, and no longer
    // for +101. Relation 5 marks the ended link for both players, stamped with the time of the
    // unfollow.
    Answer changes = as(key, "GET", "/social/updates?cursor=&timestamp=" + later, "", kServerNow + 100);
    ASSERT_EQ(entries(changes).size(), 1u) << changes.body;
    EXPECT_NE(entries(changes)[0].find(" 5 " + id + " " + later), std::string::npos) << entries(changes)[0];
    // Nothing changed after it.
    EXPECT_TRUE(entries(as(key, "GET", "/social/updates?cursor=&timestamp=" + std::to_string(kServerNow + 101), "",
                           kServerNow + 100))
                    .empty());
  }
  // Starts as true so that the check below passes only if the call really writes false.
  bool following = true;
  std::string error;
  ASSERT_TRUE(server().social().isFollowing(kUserKey, kSecondUserKey, &following, &error));
  EXPECT_FALSE(following);

  // Following again keeps the social id (a second later: the checksum does not cover the path).
  at(kServerNow + 101);
  ASSERT_TRUE(follow(kUserKey, kSecondUserKey, kServerNow + 101).status);
  EXPECT_EQ(entries(as(kUserKey, "GET", "/social/get?cursor=", "", kServerNow + 101)),
            std::vector<std::string>{"guest-8 Bob 7 3 " + id + " " + std::to_string(kServerNow + 101)});
}

TEST_F(SocialRoutesTest, APostReplySaysWhenThePlayersLinksChanged) {
  EXPECT_FALSE(socialUpdatesInPost(kSecondUserKey, kServerNow)) << "no links yet";
  at(kServerNow + 10);
  ASSERT_TRUE(follow(kUserKey, kSecondUserKey, kServerNow + 10).status);
  EXPECT_TRUE(socialUpdatesInPost(kSecondUserKey, kServerNow + 20));
  // The follow at +10 was already told in the post at +20, so the post at +30 has nothing new.
  EXPECT_FALSE(socialUpdatesInPost(kSecondUserKey, kServerNow + 30));
  EXPECT_FALSE(socialUpdatesInPost(kThirdUserKey, kServerNow + 30)) << "a player without links";
  at(kServerNow + 40);
  ASSERT_TRUE(follow(kUserKey, kSecondUserKey, kServerNow + 40, false).status);
  EXPECT_TRUE(socialUpdatesInPost(kSecondUserKey, kServerNow + 50)) << "an unfollow is a change too";
}

TEST_F(SocialRoutesTest, LevelsNeedyAndHelpersComeFromTheStoredStates) {
  Answer levels = as(kUserKey, "POST", "/info/level", R"({"user_ids": ["guest-8", "guest-404", "guest-7"]})");
  ASSERT_TRUE(levels.status) << levels.body;
  // The unknown guest-404 is left out without failing the request, and the others keep the order
  // asked for.
  EXPECT_EQ(member(levels, "users"), R"([{"cid":"guest-8","level":7},{"cid":"guest-7","level":12}])");

  // Bob's tree is stored first, then its request for help, then Ann's help. The lists below are
  // read between these steps, so they follow the tree from needy to helped.
  ASSERT_TRUE(post(R"({"put_data": {"grid_objs": {"trees": [{"cid": "guest-8_40", "meta_id": "1_5_2", "pos_x": 30,)"
                   R"( "pos_y": 30}]}}})",
                   kSecondUserKey)
                  .status);
  ASSERT_TRUE(as(kSecondUserKey, "POST", "/revive/request",
                 R"({"cid": "guest-8_40", "put_data": {"tree_revival": [{"cid": "guest-8_40", "help_status": 1}]}})")
                  .status);
  Answer needy = as(kUserKey, "POST", "/social/needy", R"({"user_ids": ["guest-8", "guest-9"]})");
  ASSERT_TRUE(needy.status) << needy.body;
  EXPECT_EQ(member(needy, "needy"), R"([{"cid":"guest-8"}])");

  ASSERT_TRUE(as(kUserKey, "POST", "/revive/help",
                 R"({"helped_uid": "guest-8", "tree_revival": {"cid": "guest-8_40", "helper_id": "guest-7"}})")
                  .status);
  EXPECT_EQ(member(as(kUserKey, "POST", "/social/needy", R"({"user_ids": ["guest-8"]})"), "needy"), "[]")
      << "a helped tree needs no more help";
  Answer helpers = as(kSecondUserKey, "GET", "/helpers");
  ASSERT_TRUE(helpers.status) << helpers.body;
  // Name and level are those setup wrote into Ann's record; the help request itself carried only
  // her id.
  EXPECT_EQ(member(helpers, "helpers"), R"([{"cid":"guest-7","user_name":"Ann","level":12,"facebook_id":""}])");
}

}  // namespace
}  // namespace devtest
