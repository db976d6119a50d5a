// The friends and followers sync over the scripted network: the full list paged into an empty
// table and the level gate after it, paging edges (cursor as received, repeated cursors, empty
// pages, a page cancelled by the other paging), the lists and counts with and without Facebook,
// levels, needy flags and helpers, and follow and unfollow with the HUD button and the refusal
// alert.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Social/TKFacebookManager.h"
#include "Classes/Social/TKGameDBManager.h"
#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/Social/TKSocialModelTwo.h"
#include "Classes/SocialMessages/TKSocialMessageManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Common/TKAlertLayer.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "tests/posting/GameDbRows.h"
#include "tests/posting/PostingFixture.h"
#include "virtual_goods/VGUtil.h"

namespace {

using postingtests::Rows;

// Runs the friends and followers sync against the social_linked_users table and scripted replies:
// a test starts a request, inspects the last fetch, answers it, then looks at the table, the
// lists, the user state or the HUD. The lists are cached in the social manager, so a test that
// writes rows with sql after a list was read must call populateSocialTable or resetFriends before
// the lists show them. Queries filter on relation > -1 to leave out the two fixed rows, which stay
// in the table when the others are deleted. Replies have to be given before another request
// becomes the last fetch.
class SocialManagerTwoTest : public postingtests::PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    // The three sections are empty, so this configuration brings no refresh time or follow limit
    // of its own for the tests that count on them.
    KWRef<KWMap> configuration = KWRef<KWMap>::adopt(
        KWJsonUtil::createKWMapFromString(R"({"GlobalConfig": {}, "GameConfig": {}, "CustomConfig": {}})"));
    TKGameConstants::sharedGameConstants()->populateCustomObj(configuration.get());
    KWFileUtil::writeStringToFile(R"({"IS_FOLLOWED": "Now following", "IS_UNFOLLOWED": "No longer following",)"
                                  R"( "NETWORK_INFORMATION": "Info", "SOCIAL_FOLLOW_BLOCKED_TEXT": "%s cannot be )"
                                  R"(followed", "CANNOT_FOLLOW_MORE": "Too many"})",
                                  tempDir() + "texts.json");
    KWLocaleManager::sharedInstance()->configure(tempDir() + "texts.json");
    // The store path is static and would outlive one test, so it is cleared before the database is
    // populated and again in TearDown.
    VGUtil::sStorePath_.clear();
    db()->populateGameDB();
    // Read once, so that a test can compare a stored time with the moment it began, as long as it
    // has not moved the clock.
    now = VGGameLoader::sharedInstance()->getServerTime();
  }
  void TearDown() override {
    VGUtil::sStorePath_.clear();
    PostingTest::TearDown();
  }

  static TKGameDBManager* db() { return TKGameDBManager::sharedInstance(); }
  static TKSocialManagerTwo* social() { return TKSocialManagerTwo::getSharedInstance(); }

  static void sql(const std::string& text) { postingtests::gameDbSql(text); }
  static Rows rows(const std::string& select) { return postingtests::gameDbRows(select); }
  // Builds one user entry of a reply. Name and Facebook id derive from the cid: "f1" gives "Nf1"
  // and "fbf1". The social id identifies the link rather than the user, so one cid may appear
  // under several social ids.
  static std::string link(const char* cid, int relation, int64_t socialId, int64_t timestamp, int level = 5) {
    return R"({"cid": ")" + std::string(cid) + R"(", "user_name": "N)" + cid + R"(", "level": )" +
           std::to_string(level) + R"(, "facebook_id": "fb)" + cid + R"(", "timestamp": )" + std::to_string(timestamp) +
           R"(, "relation": )" + std::to_string(relation) + R"(, "social_id": )" + std::to_string(socialId) + "}";
  }
  // The cursor goes into the JSON unescaped, so it must not hold a quote or a backslash.
  void answerPage(const std::string& users, const std::string& cursor, bool hasMore) {
    answer(R"({"social_users": )" + users + R"(, "cursor": ")" + cursor + R"(", "has_more": )" +
           (hasMore ? "true" : "false") + "}");
  }
  // A refusal envelope that carries a response map.
  void refuseWith(int code, const std::string& response) {
    const std::string body = R"({"Required": {"status": false, "statusCode": )" + std::to_string(code) +
                             R"(}, "Response": )" + response + "}";
    // The signature covers the salt followed by the exact body, so the body must be complete
    // before it is hashed. The request is identified by the fourth argument of the last fetch.
    script().answerFetch(lastFetch().args[3].asInt(), body, sha(std::string(kTestRequestSalt) + body));
    drain();
  }
  // Moves the clock by the difference to the current server time, turned from seconds into
  // milliseconds. A time in the past gives a negative step, which the level cases use.
  void atServerTime(int64_t time) {
    os::testing::advanceMillis((time - VGGameLoader::sharedInstance()->getServerTime()) * 1000);
  }
  static Rows ids(KWArray* models) {
    Rows out;
    // A null list becomes the single entry "(null)", so the tests can tell it from an empty list.
    if (!models) return {"(null)"};
    for (KWObject* element : *models) out.push_back(static_cast<TKSocialModelTwo*>(element)->getUserId());
    return out;
  }
  // The neighbour n5 "Nia" is visited, followed or not.
  void visitNeighbour(int following) {
    // The mode is set before the state is loaded, so that the user in the reply is taken as the
    // neighbour; the assertion below confirms it.
    state()->setGameMode(kGameModeVisitingNeighbour);
    KWRef<KWMap> reply = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
        R"({"data": {"user": {"cid": "n5", "user_name": "Nia", "level": 3}, "following": )" +
        std::to_string(following) + "}}"));
    state()->loadGameStateFromServer(reply.get());
    ASSERT_NE(state()->getNeighborUser(), nullptr);
  }
  // Returns an empty string when the container has no bubble label, so "no bubble" can be compared
  // like any other text.
  std::string bubble() {
    auto* label = dynamic_cast<engine::LabelTTF*>(
        TKControlLayer::sharedControlLayer()->getContainerNode()->getChildByTag(TKMainController::kBubbleLabelTag));
    return label ? label->getString() : "";
  }
  static std::string text(engine::LabelTTF* label) { return label ? label->getString() : "(none)"; }

  int64_t now = 0;
};

// Starts from an empty table, which makes the first request ask for the full list. Once links are
// stored, the same call asks just for levels, and only when the stored level time is old enough.
TEST_F(SocialManagerTwoTest, ANewInstallPagesTheFullListThenOnlyTheLevelsOnceADay) {
  const size_t before = fetches();
  social()->requestServerForFriendsAndFollowers();
  ASSERT_EQ(fetches(), before + 1);
  EXPECT_EQ(lastUrl().substr(lastUrl().find("user/")), "user/u77/social/get?cursor=");
  EXPECT_EQ(db()->getValueOfConstantFormDb("lastLevelUpdateTs"), now) << "stored when the request starts";

  // The next page's path carries the cursor exactly as the reply gave it.
  answerPage("[" + link("f1", 3, 11, 500) + "," + link("f2", 4, 12, 700) + "]", "p2+/=%", true);
  // The characters +, /, = and % would change under URL encoding, so they show that the cursor is
  // passed on untouched.
  EXPECT_EQ(lastUrl().substr(lastUrl().find("user/")), "user/u77/social/get?cursor=p2+/=%");
  // The second page repeats f1 under a new social id and adds two bad elements: a number, and a
  // map without a social id. Both are logged and skipped, and the valid entry beside them is still
  // stored.
  answerPage("[" + link("f1", 4, 13, 600) + R"(, 42, {"cid": "nosocial"}])", "", false);
  EXPECT_EQ(fetches(), before + 2) << "no more pages";
  EXPECT_EQ(social()->getPagingRequest(), nullptr);
  EXPECT_TRUE(os::testing::logContains("no social id"));
  EXPECT_TRUE(os::testing::logContains("not a map"));
  // f1 has two rows because rows are kept per social id: 11 with relation 3 and 13 with relation
  // 4.
  EXPECT_EQ(rows("SELECT cid, user_name, facebook_id, user_level, relation, social_id, updated_time, is_needy FROM "
                 "social_linked_users WHERE relation > -1 ORDER BY social_id"),
            (Rows{"f1|Nf1|fbf1|5|3|11|500|0", "f2|Nf2|fbf2|5|4|12|700|0", "f1|Nf1|fbf1|5|4|13|600|0"}));
  // The latest timestamp over both pages wins: 700 from the first page, although the second page
  // ended with 600.
  EXPECT_EQ(state()->getUserStats()->getSocialUpdateTS(), 700u);

  struct Case {
    const char* name;
    int64_t after;  // seconds after the stored level time
    bool levels;
  };
  // The levels are due once more than 86401 seconds have passed, so 86401 still waits and 86402
  // sends. A stored time that lies ahead of the clock also counts as due; otherwise a clock set
  // back would block the request until it caught up.
  const Case cases[] = {
      {"same moment", 0, false},
      {"within the interval", 86401, false},
      {"past the interval", 86402, true},
      {"clock before the stored time", -10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int64_t stored = VGGameLoader::sharedInstance()->getServerTime();
    // Earlier cases have moved the clock, so the stored time is set again from the present moment
    // before stepping away from it.
    db()->updateConstantInDb("lastLevelUpdateTs", static_cast<uint64_t>(stored));
    atServerTime(stored + c.after);
    const size_t sent = fetches();
    social()->requestServerForFriendsAndFollowers();
    EXPECT_EQ(fetches(), sent + (c.levels ? 1 : 0));
    if (!c.levels) continue;
    EXPECT_NE(lastUrl().find("user/u77/info/level"), std::string::npos) << lastUrl();
    // The ids are listed per row, not per user, so f1 appears twice.
    EXPECT_EQ(KWJsonUtil::getStringFromArray(dynamic_cast<KWArray*>(lastBody()->getValueForKey("user_ids"))),
              R"(["f1","f2","f1"])");
    EXPECT_EQ(db()->getValueOfConstantFormDb("lastLevelUpdateTs"), stored + c.after);
  }
}

// A message that arrived before its sender's link counts once the full list brings the link.
TEST_F(SocialManagerTwoTest, TheFullListCountsMessagesThatCameBeforeTheLink) {
  sql("INSERT INTO social_messages (msg_id, sender_id, receiver_id, msg_text, is_read, msg_time) VALUES "
      "(1, 'f1', 'u77', 'hello', 0, 100)");
  TKSocialMessageManager::sharedInstance()->loadUnreadMsgCount();
  // The message is stored and unread, yet the count stays 0 while its sender has no row in the
  // link table.
  ASSERT_EQ(TKSocialMessageManager::sharedInstance()->getUnReadMessageCount("f1"), 0) << "no link yet";
  social()->requestServerForFriendsAndFollowers();
  // The single page with has_more false ends the full list; the count is right afterwards without
  // another loadUnreadMsgCount from the test.
  answerPage("[" + link("f1", 3, 11, 500) + "]", "", false);
  EXPECT_EQ(TKSocialMessageManager::sharedInstance()->getUnReadMessageCount("f1"), 1);
}

TEST_F(SocialManagerTwoTest, UpdatesPagingEdges) {
  // The seventh value, 900, is the row's updated time and becomes the timestamp sent with the
  // first updates page.
  sql("INSERT INTO social_linked_users VALUES ('f1', 'Ann', '', 2, 3, 11, 900, 0)");
  struct Case {
    const char* name;
    std::string reply;
    std::string nextPath;  // empty: paging ends
  };
  // The first request carries an empty cursor, so a reply with an empty cursor repeats it and ends
  // the paging even though has_more is true; following it would ask for the same page again. In
  // the second case f2 brings time 950, which replaces 900 in the next path because the page is
  // stored before the next request is built.
  const Case cases[] = {
      {"an empty page still follows has_more", R"({"social_users": [], "cursor": "c2", "has_more": true})",
       "user/u77/social/updates?cursor=c2&timestamp=900"},
      {"a page carries the latest time after it was stored",
       R"({"social_users": [)" + link("f2", 4, 12, 950) + R"(], "cursor": "c3", "has_more": true})",
       "user/u77/social/updates?cursor=c3&timestamp=950"},
      {"a repeated cursor ends the paging", R"({"social_users": [], "cursor": "", "has_more": true})", ""},
      {"no has_more ends it", R"({"social_users": [], "cursor": "c9"})", ""},
      {"no social_users array: nothing stored", R"({"social_users": {"cid": "x"}, "has_more": false})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    social()->requestServerForSocialUpdate();
    // The timestamp's value is left open here, since it changes from 900 to 950 during the loop.
    EXPECT_NE(lastUrl().find("user/u77/social/updates?cursor=&timestamp="), std::string::npos) << lastUrl();
    const size_t sent = fetches();
    answer(c.reply);
    if (c.nextPath.empty()) {
      EXPECT_EQ(fetches(), sent);
      EXPECT_EQ(social()->getPagingRequest(), nullptr);
    } else {
      ASSERT_EQ(fetches(), sent + 1);
      EXPECT_EQ(lastUrl().substr(lastUrl().find("user/")), c.nextPath);
    }
  }
  EXPECT_EQ(rows("SELECT cid FROM social_linked_users WHERE relation > -1 ORDER BY social_id"), (Rows{"f1", "f2"}));

  // The updates cancel a full-list page in flight: its late answer stores nothing.
  sql("DELETE FROM social_linked_users WHERE relation > -1");
  // The rows were deleted just before, so this asks for the full list and not for levels.
  social()->requestServerForFriendsAndFollowers();
  // The request id is kept now, because the updates request that follows becomes the last fetch.
  const int fullList = lastFetch().args[3].asInt();
  social()->requestServerForSocialUpdate();
  const std::string late = R"({"Required": {"status": true, "statusCode": 0}, "Response": {"social_users": [)" +
                           link("late", 3, 40, 100) + "]}}";
  // The late reply is signed correctly, so when it stores nothing the reason is the cancelled
  // request and not a bad signature.
  script().answerFetch(fullList, late, sha(std::string(kTestRequestSalt) + late));
  drain();
  EXPECT_EQ(rows("SELECT cid FROM social_linked_users WHERE cid = 'late'"), Rows{});
  EXPECT_NE(social()->getPagingRequest(), nullptr) << "the updates page is still awaited";
}

TEST_F(SocialManagerTwoTest, ListsAndCountsWithAndWithoutFacebook) {
  // A bot, a Facebook friend who also follows, a followed player, a game friend, an unknown
  // relation and an unfriended player.
  sql("INSERT INTO social_linked_users VALUES ('b1', 'Bot', '', 4, 0, 21, 1, 0);"
      "INSERT INTO social_linked_users VALUES ('u1', 'Una', 'fbu1', 4, 1, 22, 1, 1);"
      "INSERT INTO social_linked_users VALUES ('u1', 'Una', 'fbu1', 4, 4, 23, 1, 1);"
      "INSERT INTO social_linked_users VALUES ('u3', 'Ugo', '', 4, 3, 24, 1, 1);"
      "INSERT INTO social_linked_users VALUES ('u7', 'Uma', '', 4, 7, 25, 1, 0);"
      "INSERT INTO social_linked_users VALUES ('u6', 'Six', '', 4, 6, 26, 1, 1);"
      "INSERT INTO social_linked_users VALUES ('u9', 'Ned', '', 4, 502, 27, 1, 0)");
  struct Case {
    bool facebook;
    Rows friends;
    int friendsCount;
    int fbAndInvite;
    Rows needy;
  };
  // Without Facebook the friends list has fixed row 1 and leaves out u1. The count of 2 covers u3
  // and u7, as fixed rows and the bot are not counted; u7 alone makes the 1 in fbAndInvite. With
  // Facebook, row 1 goes and u1 joins, which gives 3 and 2. In both cases u1 is needy once despite
  // its two flagged rows, and u6 is left out although it is flagged.
  const Case cases[] = {
      {false, {"0", "1", "b1", "u3", "u7"}, 2, 1, {"u1", "u3"}},
      {true, {"0", "b1", "u1", "u3", "u7"}, 3, 2, {"u1", "u3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facebook ? "connected" : "not connected");
    TKFacebookManager::getSharedInstance()->setIsFacebookConnected(c.facebook);
    social()->populateSocialTable(nullptr);  // drops every cache
    EXPECT_EQ(ids(social()->getFriends()), c.friends);
    EXPECT_EQ(social()->getFriendsCount(), c.friendsCount);
    EXPECT_EQ(social()->getFBAndInviteFriendsCount(), c.fbAndInvite);
    // The followed players are what remains of the friends: 2 - 1 and 3 - 2 both leave u3 alone.
    EXPECT_EQ(social()->getFolloweCount(), c.friendsCount - c.fbAndInvite);
    // u1 is found here through its second row, the one with relation 4.
    EXPECT_EQ(ids(social()->getFollowers()), Rows{"u1"});
    EXPECT_EQ(social()->getFollowersCount(), 1);
    EXPECT_EQ(ids(social()->getNeedy()), c.needy);
  }

  // Caches show the old rows until they are dropped.
  sql("INSERT INTO social_linked_users VALUES ('u8', 'Ulf', '', 4, 8, 28, 1, 0)");
  // Facebook is still connected from the last case, so the cached five are 0, b1, u1, u3 and u7;
  // u8 makes six after the reset.
  EXPECT_EQ(social()->getFriends()->count(), 5);
  social()->resetFriends();
  EXPECT_EQ(social()->getFriends()->count(), 6);
  EXPECT_EQ(social()->getFBAndInviteFriendsCount(), 3);

  struct Relation {
    const char* user;
    int relation;
    int canFollow;
  };
  // A user with several rows answers with one relation: u1 gives 1, not 4. A user without a row
  // gives 99999. canFollow is 2 for the followed player, 1 for relations 0, 1 and 7, and 3 for the
  // relations the lists leave out and for the unknown user.
  const Relation relations[] = {{"u3", 3, 2}, {"b1", 0, 1}, {"u1", 1, 1}, {"u7", 7, 1}, {"u6", 6, 3},
                                {"u9", 502, 3}, {"nobody", 99999, 3}};
  for (const Relation& r : relations) {
    SCOPED_TRACE(r.user);
    EXPECT_EQ(social()->getUserRelation(r.user), r.relation);
    EXPECT_EQ(social()->canFollow(r.user), r.canFollow);
  }
  KWRef<KWArray> linked = KWRef<KWArray>::adopt(social()->getUserIdsOfFriendAndFollowersR());
  // u1 stands twice, once per row, while the bot, u6 and u9 are left out.
  EXPECT_EQ(KWJsonUtil::getStringFromArray(linked.get()), R"(["u1","u1","u3","u7","u8"])");
  KWRef<KWMap> facebook = KWRef<KWMap>::adopt(social()->getFacebookIdsOfFbFriendsR());
  // Maps the Facebook id to the social id of the friend row, 22; u1's follower row 23 has the same
  // Facebook id and must not replace it.
  EXPECT_EQ(KWJsonUtil::getStringFromMap(facebook.get()), R"({"fbu1":22})");

  // Table operations: relation, level and deletes by social id; the fixed rows stay.
  social()->updateRelation("u3", 502);
  // The level is set by cid, so both rows of u1 take 9.
  social()->updateLevel(9, "u1");
  // These are social ids, not cids: 21 is b1 and 25 is u7.
  KWRef<KWArray> gone = KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString("[21, 25]"));
  social()->deleteData(gone.get());
  EXPECT_EQ(rows("SELECT cid, user_level, relation FROM social_linked_users WHERE relation > -1 AND cid IN "
                 "('u1', 'u3', 'b1', 'u7') ORDER BY social_id"),
            (Rows{"u1|9|1", "u1|9|4", "u3|4|502"}));
  EXPECT_TRUE(social()->deleteAllSocialUsers());
  EXPECT_EQ(rows("SELECT cid FROM social_linked_users ORDER BY relation"), (Rows{"0", "1"}));
  // The two fixed rows are still there but do not count towards the latest time.
  EXPECT_EQ(social()->getLastestTimeStamp(), 0);
}

TEST_F(SocialManagerTwoTest, WithoutTheDatabaseListsAreEmptyAndCountsZero) {
  // The database file is removed while the manager may hold cached lists, so the caches are
  // dropped next; otherwise the getters could still answer from memory.
  std::remove(db()->getDatabasePath().c_str());
  social()->populateSocialTable(nullptr);
  EXPECT_EQ(ids(social()->getFriends()), Rows{});
  // Unlike the friends and needy lists, which come back empty, the followers list is null here, so
  // a caller must check it before use.
  EXPECT_EQ(ids(social()->getFollowers()), Rows{"(null)"});
  EXPECT_EQ(ids(social()->getNeedy()), Rows{});
  EXPECT_EQ(social()->getFriendsCount(), 0);
  EXPECT_EQ(social()->getFollowersCount(), 0);
  EXPECT_EQ(social()->getLastestTimeStamp(), 0);
  const size_t before = fetches();
  // An unreadable table is treated like an empty one, so the full list is requested rather than
  // the levels.
  social()->requestServerForFriendsAndFollowers();
  EXPECT_EQ(fetches(), before + 1);
  EXPECT_NE(lastUrl().find("social/get?cursor="), std::string::npos) << "asks for the full list";
}

TEST_F(SocialManagerTwoTest, LevelsNeedyFlagsAndHelpers) {
  sql("INSERT INTO social_linked_users VALUES ('u1', 'Una', '', 4, 1, 22, 1, 0);"
      "INSERT INTO social_linked_users VALUES ('u1', 'Una', '', 4, 4, 23, 1, 0);"
      "INSERT INTO social_linked_users VALUES ('u3', 'Ugo', '', 4, 3, 24, 1, 1)");
  social()->requestServerForLevels();
  // 99999 becomes 32767, the highest signed 16-bit value. u3 has no level in its entry and drops
  // to 0, and the bare 7 is skipped.
  answer(R"({"users": [{"cid": "u1", "level": 99999}, {"cid": "u3"}, 7]})");
  EXPECT_EQ(rows("SELECT cid, user_level FROM social_linked_users WHERE relation > -1 ORDER BY social_id"),
            (Rows{"u1|32767", "u1|32767", "u3|0"}))
      << "a level is clamped to 16 bits; every row of the user takes it";

  // The needy poll: now, then every "newspaper_refresh_time" seconds on one timer.
  const size_t before = fetches();
  social()->requestServerForNeedy();
  social()->requestServerForNeedy();
  // Asking twice sends two requests at once; just the timer behind them is shared.
  EXPECT_EQ(fetches(), before + 2);
  EXPECT_NE(lastUrl().find("user/u77/social/needy"), std::string::npos);
  answer(R"({"needy": [{"cid": "u1"}]})");
  // The reply replaces the flags as a whole: u3 was flagged before, is not named, and is cleared,
  // while both rows of u1 are set.
  EXPECT_EQ(rows("SELECT cid, is_needy FROM social_linked_users WHERE relation > -1 ORDER BY social_id"),
            (Rows{"u1|1", "u1|1", "u3|0"}));
  // Half a second past the 600-second interval, so one timer fires once. Two timers would bring
  // the count to before + 4.
  app.advanceSeconds(600.5);
  EXPECT_EQ(fetches(), before + 3) << "one timer, however often asked";
  answer(R"({"needy": []})");
  EXPECT_EQ(rows("SELECT COUNT(*) FROM social_linked_users WHERE is_needy = 1"), Rows{"0"});

  // Helpers: one request per "newspaper_refresh_time"; the list is the reply's, not the table's.
  const size_t helpersBefore = fetches();
  social()->requestServerForLastHelpers();
  social()->requestServerForLastHelpers();
  EXPECT_EQ(fetches(), helpersBefore + 1);
  EXPECT_NE(lastUrl().find("user/u77/helpers"), std::string::npos);
  answer(R"({"helpers": [{"cid": "h1", "user_name": "Hal", "level": 4, "facebook_id": "fh"}, "x"]})");
  ASSERT_EQ(social()->getHelpers()->count(), 1);
  auto* helper = static_cast<TKSocialModelTwo*>(social()->getHelpers()->getValueAtIndex(0));
  EXPECT_EQ(helper->getUserName(), "Hal");
  // The entry carries no relation, yet a helper is reported as a game friend.
  EXPECT_TRUE(helper->isGameFriend());
  EXPECT_EQ(rows("SELECT COUNT(*) FROM social_linked_users WHERE cid = 'h1'"), Rows{"0"});
  // 601 seconds puts the clock past the interval, so the next call is no longer held back.
  atServerTime(VGGameLoader::sharedInstance()->getServerTime() + 601);
  social()->requestServerForLastHelpers();
  EXPECT_EQ(fetches(), helpersBefore + 2);
}

TEST_F(SocialManagerTwoTest, FollowAndUnfollowTheVisitedNeighbour) {
  const size_t before = fetches();
  social()->followUser();
  EXPECT_EQ(fetches(), before) << "no neighbour, no request";

  visitNeighbour(0);
  TKControlLayer* hud = TKControlLayer::sharedControlLayer();
  ASSERT_NE(hud->neighborFollowButton, nullptr);
  social()->followUser();
  EXPECT_NE(lastUrl().find("user/u77/v2/follow"), std::string::npos) << lastUrl();
  EXPECT_EQ(lastBody()->getStringValueForKey("cid", ""), "n5");
  answer("{}");
  EXPECT_EQ(state()->getIsFollowing(), 1);
  EXPECT_TRUE(hud->neighborFollowButton->isSelected());
  EXPECT_TRUE(hud->neighborFollowButton->isVisible());
  // The answered follow starts an updates request of its own, so the last URL is no longer the
  // follow.
  EXPECT_NE(lastUrl().find("social/updates?cursor=&timestamp="), std::string::npos) << "the links are fetched";
  EXPECT_EQ(bubble(), "") << "one frame later";
  app.step();
  EXPECT_EQ(bubble(), "Now following Nia");

  // The old bubble is removed by its tag; otherwise the text read later could still be that of the
  // follow.
  hud->getContainerNode()->removeChildByTag(TKMainController::kBubbleLabelTag, true);
  social()->unFollowUser();
  EXPECT_NE(lastUrl().find("user/u77/v2/unfollow"), std::string::npos) << lastUrl();
  answer("{}");
  EXPECT_EQ(state()->getIsFollowing(), 0);
  EXPECT_FALSE(hud->neighborFollowButton->isSelected());
  app.step();
  EXPECT_EQ(bubble(), "No longer following Nia");
}

TEST_F(SocialManagerTwoTest, ARefusedFollowAlertsWithTheBlockedName) {
  visitNeighbour(0);
  TKControlLayer* hud = TKControlLayer::sharedControlLayer();
  struct Case {
    const char* name;
    int code;
    std::string response;  // empty: no response map
    std::string message;   // empty: no alert
  };
  // The name fills the %s of the blocked text, with "this" standing in when action_data is
  // missing. The name "%n%s" must come out literally, so it cannot be used as a format itself.
  // Code 1400 raises no alert even with a name, and 1026 raises none without a response map.
  const Case cases[] = {
      {"1026 without action_data", 1026, "{}", "this cannot be followed"},
      {"503 with a name", 503, R"({"action_data": {"user_name": "Zed"}})", "Zed cannot be followed"},
      {"a name is no format", 1026, R"({"action_data": {"user_name": "%n%s"}})", "%n%s cannot be followed"},
      {"another code", 1400, R"({"action_data": {"user_name": "Zed"}})", ""},
      {"no response map", 1026, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Alerts left by earlier cases are removed first, in a loop in case there are several;
    // otherwise find could return an old one and hide a missing alert.
    for (TKAlertLayer* old = app.find<TKAlertLayer>(hud); old; old = app.find<TKAlertLayer>(hud))
      old->removeFromParentAndCleanup(true);
    social()->followUser();
    if (c.response.empty())
      refuse(c.code);
    else
      refuseWith(c.code, c.response);
    // The request slot is emptied after a refusal, which lets the next case send a follow again.
    EXPECT_EQ(social()->getFollowRequest(), nullptr);
    EXPECT_EQ(state()->getIsFollowing(), 0);
    app.step();
    TKAlertLayer* alert = app.find<TKAlertLayer>(hud);
    if (c.message.empty()) {
      EXPECT_EQ(alert, nullptr);
      continue;
    }
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(text(alert->titleLabel.get()), "Info");
    EXPECT_EQ(text(alert->messageLabel_.get()), c.message);
  }
}

TEST_F(SocialManagerTwoTest, TheHudFollowButtonFollowsUnfollowsOrRefusesAtTheLimit) {
  struct Case {
    const char* name;
    int following;
    int followed;  // players followed already (relation 3)
    const char* path;  // empty: no request
    const char* bubble;
  };
  // The limit is six followed players: with five the follow goes out, with six it is refused
  // without a request. Unfollowing is still possible at six, since the limit applies to new
  // follows.
  const Case cases[] = {
      {"followed: unfollow", 1, 6, "/v2/unfollow", ""},
      {"below the limit: follow", 0, 5, "/v2/follow", ""},
      {"at the limit", 0, 6, "", "Too many"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sql("DELETE FROM social_linked_users WHERE relation > -1");
    // Social ids start at 100 and rise by one, so each inserted player gets a row of its own.
    for (int i = 0; i < c.followed; ++i)
      sql("INSERT INTO social_linked_users VALUES ('p" + std::to_string(i) + "', 'P', '', 1, 3, " +
          std::to_string(100 + i) + ", 1, 0)");
    // The rows were written behind the manager's back, so the caches must go before the button
    // counts the followed players.
    social()->populateSocialTable(nullptr);
    visitNeighbour(c.following);
    TKControlLayer* hud = TKControlLayer::sharedControlLayer();
    hud->getContainerNode()->removeChildByTag(TKMainController::kBubbleLabelTag, true);
    const size_t before = fetches();
    hud->followNeighborPressed(nullptr);
    if (*c.path) {
      ASSERT_EQ(fetches(), before + 1);
      EXPECT_NE(lastUrl().find(std::string("user/u77") + c.path), std::string::npos) << lastUrl();
      // Ends the open request without a reply from the server, so nothing is in flight when the
      // next case starts.
      failNetwork();
    } else {
      EXPECT_EQ(fetches(), before);
    }
    // Read without a frame step in between: the refusal at the limit shows its bubble at once,
    // unlike the one after an answered follow.
    EXPECT_EQ(bubble(), c.bubble);
  }
}

}  // namespace
