// The friends sync between the library and the running development server: a new install pages
// the full list into the game database and afterwards asks only for levels once a day; the
// library's follow reaches the second player (post reply flag, follower in its changes) and comes
// back as one friend; following oneself is refused with the name in the alert.
#include <gtest/gtest.h>

#include <string>

#include "Classes/GameState/TKGameState.h"
#include "Classes/Social/TKGameDBManager.h"
#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/Social/TKSocialModelTwo.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Common/TKAlertLayer.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "LiveClientFixture.h"
#include "platform/engine/LabelTTF.h"
#include "platform/os/os.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace devtest {
namespace {

// These tests run the client library's social manager against the live server and compare three
// views: the manager's own state, the server's replies and the lines in the client log. A test
// starts an action on the manager, runs the app until no social request is pending, and then looks
// at the results. Requests made directly through gameAs play the other players, and SQL changes
// stored sections behind the client's back. The log is cleared before a phase whose requests are
// counted, since the counts cover all lines since the last clear.
class SocialLiveTest : public LiveClientTest {
 protected:
  void SetUp() override {
    LiveClientTest::SetUp();
    // The third player has to exist on the server to be followed later. A fatal failure in SetUp
    // makes gtest skip the test body.
    ASSERT_FALSE(makePlayer(kThirdUserKey).empty());
    for (const char* key : {kUserKey, kSecondUserKey}) {
      // One side is turned into a std::string so that the characters are compared, not the two
      // pointers.
      const std::string name = key == std::string(kUserKey) ? "Ann" : "Cat";
      ASSERT_TRUE(sql("UPDATE sections SET body = json_set(body, '$.user_name', '" + name +
                      "') WHERE user_key = '" + key + "' AND name = 'user'"));
    }
    TKGameDBManager::sharedInstance()->populateGameDB();
    // The log is cleared last so that requests made during set-up don't enter a test's counts.
    os::testing::clearLog();
  }
  static TKSocialManagerTwo* social() { return TKSocialManagerTwo::getSharedInstance(); }
  // True when the manager holds none of its three requests. It is just as true before anything has
  // started, so start the action first and wait on this afterwards.
  static bool idle() {
    return !social()->getPagingRequest() && !social()->getLevelsRequest() && !social()->getFollowRequest();
  }
  // Counts lines, not occurrences: each comparison adds 0 or 1, so a line holding the fragment
  // twice still counts once.
  static int logged(const std::string& fragment) {
    int n = 0;
    for (const auto& line : os::testing::logLines()) n += line.text.find(fragment) != std::string::npos;
    return n;
  }
  Answer followAs(const std::string& from, const std::string& to) {
    return gameAs(from, "POST", "/user/" + from + "/v2/follow", R"({"cid": ")" + to + R"("})");
  }
  // The library's player is on that player's farm.
  static void visit(const std::string& key, const std::string& name) {
    // The reply is built by hand with following at 0, so a later value of 1 can only come from a
    // follow made in the test. This also sets whom followUser() acts on, as that call takes no
    // player.
    TKGameState* state = TKGameState::sharedGameState();
    state->setGameMode(kGameModeVisitingNeighbour);
    KWRef<KWMap> reply = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
        R"({"data": {"user": {"cid": ")" + key + R"(", "user_name": ")" + name + R"(", "level": 2}, "following": 0}})"));
    state->loadGameStateFromServer(reply.get());
  }
  // Returns how many entries carry the key, so that a player listed twice is noticed. The relation
  // is written only on a match; callers set it to 0 first.
  static int friendEntries(const std::string& key, int* relation) {
    int n = 0;
    for (KWObject* element : *social()->getFriends()) {
      auto* model = static_cast<TKSocialModelTwo*>(element);
      if (model->getUserId() != key) continue;
      ++n;
      *relation = model->getRelationType();
    }
    return n;
  }
};

TEST_F(SocialLiveTest, ANewInstallPagesTheFullListThenAsksOnlyForLevelsOnceADay) {
  // With two entries per page, the follows made below can't fit in one reply, which forces the
  // client to page.
  server().setSocialPageSize(2);
  for (const char* key : {"guest-10", "guest-11"}) ASSERT_FALSE(makePlayer(key).empty());
  // The second player is followed here and follows back on the next line, which makes the overlap
  // that must end up as one friend. Followers are then guest-11 and the second player, hence the
  // count of 2 below.
  for (const char* to : {kSecondUserKey, kThirdUserKey, "guest-10"}) ASSERT_TRUE(followAs(kUserKey, to).status);
  for (const char* from : {"guest-11", kSecondUserKey}) ASSERT_TRUE(followAs(from, kUserKey).status);
  os::testing::clearLog();

  social()->requestServerForFriendsAndFollowers();
  runUntil(idle);
  ASSERT_TRUE(idle()) << os::testing::logText();
  EXPECT_EQ(logged("GET /user/<user>/social/get"), 3) << os::testing::logText();
  EXPECT_FALSE(os::testing::logContains("refused")) << os::testing::logText();
  const int64_t loadTime = VGGameLoader::sharedInstance()->getServerTime();
  // A finished full sync leaves its date in the game database, taken from the server time of the
  // load; the next phases depend on it.
  EXPECT_EQ(TKGameDBManager::sharedInstance()->getValueOfConstantFormDb("lastLevelUpdateTs"), loadTime);
  EXPECT_EQ(social()->getFollowersCount(), 2);
  int relation = 0;
  EXPECT_EQ(friendEntries(kSecondUserKey, &relation), 1) << "a friend who also follows is listed once";
  EXPECT_EQ(relation, kSocialRelationFollowing);

  // The next load: a dated table asks for no full list, and within the interval for no levels.
  os::testing::clearLog();
  social()->requestServerForFriendsAndFollowers();
  runUntil(idle);
  EXPECT_EQ(logged("GET /user/<user>/social/get"), 0);
  EXPECT_EQ(logged("POST /user/<user>/info/level"), 0);

  // A day later the levels come, from the stored states.
  ASSERT_TRUE(sql("UPDATE sections SET body = json_set(body, '$.level', 9) WHERE user_key = 'guest-8' AND"
                  " name = 'user'"));
  // A day is 86400 seconds, so this is two seconds past the interval. The server's clock and the
  // client's are moved by the same amount, the client's in milliseconds.
  const int64_t later = kServerNow + 86402;
  server().setClock([later] { return later; });
  os::testing::advanceMillis(86402 * 1000LL);
  social()->requestServerForFriendsAndFollowers();
  runUntil(idle);
  EXPECT_EQ(logged("POST /user/<user>/info/level"), 1) << os::testing::logText();
  // Even after a day only the levels are asked for; the dated table still spares the full list.
  EXPECT_EQ(logged("GET /user/<user>/social/get"), 0);
  social()->resetFriends();
  for (KWObject* element : *social()->getFriends()) {
    auto* model = static_cast<TKSocialModelTwo*>(element);
    if (model->getUserId() == kSecondUserKey) {
      EXPECT_EQ(model->getUserLevel(), 9);
    }
  }
}

TEST_F(SocialLiveTest, TheLibrarysFollowReachesTheSecondPlayer) {
  ASSERT_TRUE(followAs(kSecondUserKey, kUserKey).status);  // the second player follows first
  // The visit must come before followUser(), which finds its target in the game state.
  visit(kSecondUserKey, "Cat");
  social()->followUser();
  runUntil(idle);
  ASSERT_TRUE(idle());
  EXPECT_FALSE(os::testing::logContains("refused")) << os::testing::logText();
  EXPECT_EQ(TKGameState::sharedGameState()->getIsFollowing(), 1);

  // The second player's next post reply flags the change, and its changes hold the follower.
  Answer posted = gameAs(kSecondUserKey, "POST", "/user/guest-8/gamestate", R"({"put_data": {}})");
  ASSERT_TRUE(posted.status) << posted.body;
  const rapidjson::Value& updates = posted.response()["server_updates"];
  ASSERT_TRUE(updates.HasMember("has_social_updates")) << posted.body;
  EXPECT_TRUE(updates["has_social_updates"].GetBool());
  Answer changes = gameAs(kSecondUserKey, "GET", "/user/guest-8/social/updates?cursor=&timestamp=0");
  ASSERT_TRUE(changes.status) << changes.body;
  bool follower = false;
  // Seen from the second player's side the relation is 4, a follower, and the name must be the Ann
  // stored in SetUp. The flag is carried through the loop, so one fitting entry anywhere is
  // enough.
  for (const auto& entry : changes.response()["social_users"].GetArray())
    follower = follower || (std::string(entry["cid"].GetString()) == kUserKey && entry["relation"].GetInt() == 4 &&
                            std::string(entry["user_name"].GetString()) == "Ann");
  EXPECT_TRUE(follower) << changes.body;

  // The library's own changes came after its follow: the second player is one friend (3).
  int relation = 0;
  // The two follow each other, yet there is one entry and its relation is the following one, while
  // the player still counts among the followers.
  EXPECT_EQ(friendEntries(kSecondUserKey, &relation), 1);
  EXPECT_EQ(relation, kSocialRelationFollowing);
  EXPECT_EQ(social()->getFollowersCount(), 1);
}

TEST_F(SocialLiveTest, FollowingOneselfIsRefusedWithTheNameInTheAlert) {
  // The text has to be configured before the refusal arrives, because the alert is built from it
  // with the name in place of %s.
  KWFileUtil::writeStringToFile(R"({"SOCIAL_FOLLOW_BLOCKED_TEXT": "You cannot follow %s"})", device_.path() + "t.json");
  KWLocaleManager::sharedInstance()->configure(device_.path() + "t.json");
  // Visiting one's own key makes the player the target of the follow.
  visit(kUserKey, "Ann");
  social()->followUser();
  runUntil(idle);
  ASSERT_TRUE(idle());
  EXPECT_EQ(social()->getBlockedUserName(), "Ann");
  // One frame has to pass before the alert is looked for in the control layer.
  app_.step();
  TKAlertLayer* alert = app_.find<TKAlertLayer>(TKControlLayer::sharedControlLayer());
  ASSERT_NE(alert, nullptr) << os::testing::logText();
  ASSERT_NE(alert->messageLabel_, nullptr);
  EXPECT_EQ(std::string(alert->messageLabel_->getString()), "You cannot follow Ann");
  EXPECT_EQ(TKGameState::sharedGameState()->getIsFollowing(), 0);
}

}  // namespace
}  // namespace devtest
