// The Facebook connection over the scripted Java side and network: a connected manager answers
// at once; a new connection registers the profile's id and name, and each refusal gives its
// error popup, the logout and a failure on OK; a profile without an id registers nothing. The
// friends delta adds the friends not stored, drops the stored ones the friends data no longer
// names, and updates the store and the unread counts from its answer.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Social/TKFacebookManager.h"
#include "Classes/Social/TKGameDBManager.h"
#include "Classes/Social/TKSocialManagerDelegate.h"
#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Common/TKAlertLayer.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "platform/engine/LabelTTF.h"
#include "platform/java/CentralizedSocialHelper.h"
#include "platform/java/NativeMethods.h"
#include "tests/posting/PostingFixture.h"
#include "virtual_goods/VGUtil.h"

namespace {

using javaside::kCentralizedSocialHelper;

// Notes each connection callback as a word, in the order it comes, so a test compares one vector
// and sees missing, repeated and wrongly ordered calls alike. It is an engine::Ref as well as a
// delegate, which is why the tests hold it in a RefPtr that adopts the new object.
class Waiter : public engine::Ref, public TKSocialManagerDelegate {
 public:
  void onFacebookConnectSuccess() override { events.push_back("success"); }
  void onFacebookConnectFailed() override { events.push_back("failed"); }
  std::vector<std::string> events;
};

class FacebookManagerTest : public postingtests::PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    // The texts are short and nearly all different, so a popup's message tells which key was
    // looked up. The one with %s shows that the held account's name is filled in: "Registered as
    // %s" with "Old Ann" reads "Registered as Old Ann". The file must exist before configure() is
    // given its path.
    KWFileUtil::writeStringToFile(
        R"({"ERROR_TEXT": "Error", "ALREADY_REGISTERED_WITH_DIFFERENT_FACEBOOK_ID": "Registered as %s",)"
        R"( "SOME_OTHER_USER_REGISTERED_WITH_THIS_FBID": "Taken", "FB_ID_ALREADY_REG_MSG": "Already",)"
        R"( "NETWORK_MESSAGE_CONNECTION_LOST": "Lost", "GAME_STATE_IS_ALREADY_REG_WIH_FB": "Other account"})",
        tempDir() + "texts.json");
    KWLocaleManager::sharedInstance()->configure(tempDir() + "texts.json");
    // The store path is static and outlives a test. It is cleared before the database is made, so
    // a path left by an earlier test cannot decide where this one goes, and TearDown clears it
    // again for the next.
    VGUtil::sStorePath_.clear();
    TKGameDBManager::sharedInstance()->populateGameDB();
    waiter = engine::RefPtr<Waiter>::adopt(new Waiter());
  }
  void TearDown() override {
    waiter.reset();
    VGUtil::sStorePath_.clear();
    PostingTest::TearDown();
  }

  static TKFacebookManager* facebook() { return TKFacebookManager::getSharedInstance(); }
  static TKUser* user() { return TKGameState::sharedGameState()->getUser(); }
  size_t javaCalls(const char* method) { return script().count(method); }
  // The Java side answers the friends lookup.
  void friendsArrive(const std::string& friends, const std::string& me) {
    // A failed ASSERT in this helper leaves the helper, not the test that called it, so the test's
    // later expectations then fail as well.
    ASSERT_TRUE(javaside::callNativeNow(kCentralizedSocialHelper, "getInstallGameFriendsSuccess", friends, me));
    drain();
  }
  // Answers the last request with a signed refusal. The hash covers the salt followed by the exact
  // body, so the body must be complete before it is hashed. The response goes in as raw JSON: code
  // 1022 with "{}" gives {"Required": {"status": false, "statusCode": 1022}, "Response": {}}. An
  // empty response would leave broken JSON, so callers use refuse() for that case.
  void refuseWith(int code, const std::string& response) {
    const std::string body = R"({"Required": {"status": false, "statusCode": )" + std::to_string(code) +
                             R"(}, "Response": )" + response + "}";
    script().answerFetch(lastFetch().args[3].asInt(), body, sha(std::string(kTestRequestSalt) + body));
    drain();
  }
  // Gives null when no popup is up; the clean-up loop in the failure test ends on that.
  TKAlertLayer* alert() { return app.find<TKAlertLayer>(TKControlLayer::sharedControlLayer()); }
  // A missing label reads "(none)", so the comparison fails with a readable text instead of
  // reaching through a null pointer.
  static std::string text(engine::LabelTTF* label) { return label ? label->getString() : "(none)"; }
  // Stores a friend under its Facebook id and social id. The id is pasted into the SQL text, so it
  // must hold no quote. The default relation 1 is the one storedFacebookIds() selects; the social
  // id is what the delta sends for a friend to drop.
  void storeFriend(const std::string& facebookId, int64_t socialId, int relation = 1) {
    ASSERT_TRUE(TKGameDBManager::sharedInstance()->insertData(
        "INSERT INTO social_linked_users (cid, user_name, facebook_id, user_level, relation, social_id, updated_time)"
        " VALUES ('c" + facebookId + "', 'N', '" + facebookId + "', 1, " + std::to_string(relation) + ", " +
        std::to_string(socialId) + ", 5)"));
  }
  // Lists the stored Facebook friends sorted by id, so that the order of insertion does not
  // matter. Asking for relation 1 leaves out the database's two fixed rows, whose relations are
  // negative.
  std::vector<std::string> storedFacebookIds() {
    std::vector<std::string> out;
    sqlite3_stmt* rows = TKGameDBManager::sharedInstance()->fectchData(
        "SELECT facebook_id FROM social_linked_users WHERE relation = 1 ORDER BY facebook_id");
    // The text pointer is valid until the next step, so it is copied into a string here. A null
    // statement skips the loop, and finalizing null does nothing.
    while (rows && sqlite3_step(rows) == SQLITE_ROW)
      out.push_back(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)));
    sqlite3_finalize(rows);
    return out;
  }
  // The player was registered with that Facebook id before.
  static void registeredAs(const std::string& facebookId) {
    // Changes the user alone. The manager's own flag stays false, so the next connect still asks
    // the Java side instead of answering at once.
    user()->setFaceBookId(facebookId);
    user()->setIsFacebookConnected(true);
  }

  engine::RefPtr<Waiter> waiter;
};

TEST_F(FacebookManagerTest, AConnectedManagerAnswersAtOnceWithoutAskingJava) {
  // Sets the manager's flag without going through Java, so the connect below meets a connected
  // manager.
  facebook()->facebookConnectFinished(true);
  const size_t before = fetches();
  facebook()->facebookConnectWithDelegate(waiter.get());
  // The success is there without drain() or an answer, so it came from within the connect call.
  // The delegate is not kept afterwards.
  EXPECT_EQ(waiter->events, std::vector<std::string>{"success"});
  EXPECT_EQ(javaCalls("getInstalledGameFriendsList"), 0u);
  EXPECT_EQ(fetches(), before);
  EXPECT_EQ(facebook()->getDelegate(), nullptr);
}

// Follows a first connection through its three requests: the friends lookup in Java, register_fb
// with the profile's id and name, then the friends delta. The user takes over the id and name and
// the delegate hears success once the registration is answered.
TEST_F(FacebookManagerTest, ANewConnectionRegistersTheProfileThenSyncsFriends) {
  facebook()->facebookConnectWithDelegate(waiter.get());
  ASSERT_EQ(javaCalls("getInstalledGameFriendsList"), 1u);
  const size_t before = fetches();
  friendsArrive(R"({"data": []})", R"({"id": "fb-7", "name": "Ann B"})");
  ASSERT_EQ(fetches(), before + 1);
  EXPECT_EQ(lastUrl(), std::string(postingtests::kGameServer) + "user/u77/register_fb");
  KWRef<KWMap> body = lastBody();
  EXPECT_EQ(body->getStringValueForKey("facebook_id", ""), "fb-7");
  EXPECT_EQ(body->getStringValueForKey("facebook_name", ""), "Ann B");
  // The friends lookup alone does not count as connected: the server may still refuse the profile,
  // so the delegate must not have heard anything yet.
  EXPECT_TRUE(waiter->events.empty());

  answer();
  EXPECT_EQ(waiter->events, std::vector<std::string>{"success"});
  EXPECT_TRUE(facebook()->getIsFacebookConnected());
  EXPECT_TRUE(user()->getIsFacebookConnected());
  EXPECT_EQ(user()->getFacebookId(), "fb-7");
  EXPECT_EQ(user()->getFacebookName(), "Ann B");
  EXPECT_NE(lastUrl().find("user/u77/social/fbdelta"), std::string::npos) << lastUrl();
}

// Runs each way a connection can fail against one manager. Every case leaves it unconnected, which
// the next case needs: a connected manager would answer at once and never ask Java.
TEST_F(FacebookManagerTest, EachFailedConnectionEndsNotConnectedAndTellsTheDelegate) {
  // kNone expects no request at all, kRefusal answers with a status code, and kTransport lets the
  // request fail without a reply.
  enum Answer { kNone, kRefusal, kTransport };
  struct Case {
    const char* name;
    const char* me;
    Answer how;
    int code;
    const char* response;  // empty: no reply map
    const char* message;   // empty: no popup
    const char* userId;    // the user's Facebook id afterwards
    const char* userName;
  };
  // 1021 with a held account copies that account to the user: the profile says fb-7, but the user
  // ends with fb-1 and "Old Ann", and the popup names it. Without a name or a reply the message
  // falls back to "Already". 1022 says "Taken" if a reply map came and "Already" if not. Other
  // codes and a failed transport both say "Lost".
  const Case cases[] = {
      {"1021 with the held account", R"({"id": "fb-7", "name": "Ann"})", kRefusal, 1021,
       R"({"action_data": {"facebook_name": "Old Ann", "facebook_id": "fb-1"}})", "Registered as Old Ann", "fb-1",
       "Old Ann"},
      {"1021 without a name", R"({"id": "fb-7"})", kRefusal, 1021, R"({"action_data": {}})", "Already", "", ""},
      {"1021 without a reply", R"({"id": "fb-7"})", kRefusal, 1021, "", "Already", "", ""},
      {"1022", R"({"id": "fb-7"})", kRefusal, 1022, R"({})", "Taken", "", ""},
      {"1022 without a reply", R"({"id": "fb-7"})", kRefusal, 1022, "", "Already", "", ""},
      {"another refusal", R"({"id": "fb-7"})", kRefusal, 1500, "", "Lost", "", ""},
      {"transport failure", R"({"id": "fb-7"})", kTransport, 0, "", "Lost", "", ""},
      {"profile without id", R"({"name": "Ann"})", kNone, 0, "", "", "", ""},
      {"profile not JSON", "", kNone, 0, "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A popup left by an earlier case would be found in place of this case's own, so all of them
    // go first.
    for (TKAlertLayer* old = alert(); old; old = alert()) old->removeFromParentAndCleanup(true);
    // The first case leaves fb-1 and "Old Ann" on the user, while the later ones expect empty
    // values, so the user is reset each time.
    user()->setFaceBookId("");
    user()->setFacebookName("");
    user()->setIsFacebookConnected(false);
    // Starting from a stored 1 proves that the refusal itself writes the 0 checked below; the
    // default of -1 there tells a written 0 from a missing value.
    KWUserDefaults::sharedInstance()->setKeyValue(TKFacebookManager::kConnectedDefault, 1);
    waiter->events.clear();
    const size_t logouts = javaCalls("logoutFacebook");
    const size_t before = fetches();

    facebook()->facebookConnectWithDelegate(waiter.get());
    friendsArrive(R"({"data": []})", c.me);
    // Without a usable id there is nothing to register, and the delegate hears the failure
    // straight away, with no OK to wait for.
    if (c.how == kNone) {
      EXPECT_EQ(fetches(), before) << "nothing is registered";
      EXPECT_EQ(waiter->events, std::vector<std::string>{"failed"});
      EXPECT_EQ(user()->getFacebookId(), "");
      continue;
    }
    ASSERT_EQ(fetches(), before + 1);
    if (c.how == kTransport) {
      failNetwork();
    } else if (std::string(c.response).empty()) {
      refuse(c.code);
    } else {
      refuseWith(c.code, c.response);
    }
    app.step();
    TKAlertLayer* shown = alert();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(text(shown->titleLabel.get()), "Error");
    EXPECT_EQ(text(shown->messageLabel_.get()), c.message);
    EXPECT_EQ(javaCalls("logoutFacebook"), logouts + 1);
    EXPECT_EQ(KWUserDefaults::sharedInstance()->getIntForKey(TKFacebookManager::kConnectedDefault, -1), 0);
    EXPECT_FALSE(facebook()->getIsFacebookConnected());
    EXPECT_FALSE(user()->getIsFacebookConnected());
    EXPECT_EQ(user()->getFacebookId(), c.userId);
    EXPECT_EQ(user()->getFacebookName(), c.userName);
    // The delegate hears the failure only with the popup's OK.
    EXPECT_TRUE(waiter->events.empty());
    // Stands in for the player's tap on OK.
    shown->closeButtonPressed(nullptr);
    EXPECT_EQ(waiter->events, std::vector<std::string>{"failed"});
  }
}

// The user holds fb-1 and the profile says fb-2, so the mismatch is found on the device: a popup
// comes up, no request goes out, and the user keeps fb-1.
TEST_F(FacebookManagerTest, ARegisteredPlayerWithAnotherProfileGetsTheErrorWithoutRegistering) {
  registeredAs("fb-1");
  facebook()->facebookConnectWithDelegate(waiter.get());
  // Counted after the connect call, so the comparison covers just what the arriving profile sets
  // off.
  const size_t before = fetches();
  friendsArrive(R"({"data": []})", R"({"id": "fb-2", "name": "Ann"})");
  EXPECT_EQ(fetches(), before);
  app.step();
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(text(alert()->messageLabel_.get()), "Other account");
  EXPECT_FALSE(facebook()->getIsFacebookConnected());
  EXPECT_EQ(user()->getFacebookId(), "fb-1");
}

// The profile matches the id the user is registered with, so there is no register_fb request: the
// delegate hears success as soon as the friends arrive, and the delta is the next request sent.
TEST_F(FacebookManagerTest, TheFriendsDeltaAddsNewFriendsAndDropsTheGoneOnes) {
  storeFriend("A", 11);
  storeFriend("B", 12);
  storeFriend("Z", 0);  // stored without a social id: offered again
  registeredAs("fb-me");
  facebook()->facebookConnectWithDelegate(waiter.get());
  // The first entry has both keys and counts as B, so "uid" wins over "id". C and Z are new to the
  // server. The empty uid, the entry without an id and the bare number are skipped.
  friendsArrive(R"({"data": [{"uid": "B", "id": "X"}, {"id": "C"}, {"id": "Z"}, {"uid": ""}, {"name": "no id"}, 5]})",
                R"({"id": "fb-me", "name": "Me"})");
  EXPECT_EQ(waiter->events, std::vector<std::string>{"success"});
  EXPECT_TRUE(facebook()->getIsFacebookConnected());
  ASSERT_NE(lastUrl().find("user/u77/social/fbdelta"), std::string::npos) << lastUrl();
  // "add" names Facebook ids, while "del" names social ids: A is stored with 11 and missing from
  // the friends data, so 11 goes. B is stored and still named, so it appears in neither list.
  EXPECT_EQ(lastBodyText(), R"({"add":[{"facebook_id":"C"},{"facebook_id":"Z"}],"del":[11]})");

  // Without social updates only the store changes.
  answer(R"({})");
  // The answer removes A from the store but does not insert C, although C was offered. Z keeps the
  // row it had.
  EXPECT_EQ(storedFacebookIds(), (std::vector<std::string>{"B", "Z"}));
  EXPECT_EQ(TKSocialManagerTwo::getSharedInstance()->getPagingRequest(), nullptr);
  EXPECT_EQ(facebook()->getRequest(), nullptr);

  // With them, the changes are asked for.
  facebook()->requestServerForFriends();
  // With the flag in the answer, the social manager sends its own request, which is then the last
  // one on the wire.
  answer(R"({"has_social_updates": true})");
  EXPECT_NE(TKSocialManagerTwo::getSharedInstance()->getPagingRequest(), nullptr);
  EXPECT_NE(lastUrl().find("/social/updates"), std::string::npos) << lastUrl();
}

// Dropping a friend takes both a proper friends list and an answered delta. Here one of the two is
// missing each time, and A must stay stored.
TEST_F(FacebookManagerTest, AFailedDeltaKeepsTheStoreAndFriendsDataWithoutAListDropsNobody) {
  storeFriend("A", 11);
  registeredAs("fb-me");
  facebook()->facebookConnectWithDelegate(waiter.get());
  friendsArrive(R"({"data": [{"id": "C"}]})", R"({"id": "fb-me"})");
  EXPECT_EQ(lastBodyText(), R"({"add":[{"facebook_id":"C"}],"del":[11]})");
  failNetwork();
  // The 11 was sent for deletion, yet the row is still there: the store changes with the answer,
  // not with the sending.
  EXPECT_EQ(storedFacebookIds(), std::vector<std::string>{"A"});
  EXPECT_EQ(facebook()->getRequest(), nullptr);

  // Friends data without "data" (right after start or from a broken answer) deletes nothing.
  for (const char* friends : {R"({"friends": []})", "", "[1, 2]"}) {
    SCOPED_TRACE(friends);
    // The first part left the manager connected. A purge gives a fresh, unconnected one, so the
    // connect asks Java again. A pointer to the old manager must not be kept across this, hence
    // the facebook() call each time.
    TKFacebookManager::purgeSharedInstance();
    facebook()->facebookConnectWithDelegate(waiter.get());
    friendsArrive(friends, R"({"id": "fb-me"})");
    // A is not named by this friends data either, but a missing list is not taken for an empty
    // one, so 11 is not sent for deletion.
    EXPECT_EQ(lastBodyText(), R"({"add":[],"del":[]})");
    answer(R"({})");
    EXPECT_EQ(storedFacebookIds(), std::vector<std::string>{"A"});
  }
}

TEST_F(FacebookManagerTest, ConnectCallbacksOfTheSocialLayers) {
  // A later connect replaces the waiting delegate; only the last one hears.
  engine::RefPtr<Waiter> first = engine::RefPtr<Waiter>::adopt(new Waiter());
  facebook()->facebookConnectWithDelegate(first.get());
  facebook()->facebookConnectWithDelegate(waiter.get());
  // The failure comes from the Java side before any friends lookup is answered, and it reaches the
  // waiter alone.
  ASSERT_TRUE(javaside::callNativeNow(kCentralizedSocialHelper, "facebookConnectionFailed", std::string("offline")));
  drain();
  EXPECT_TRUE(first->events.empty());
  EXPECT_EQ(waiter->events, std::vector<std::string>{"failed"});
  EXPECT_FALSE(facebook()->getIsFacebookConnected());

  // The partner SDK's error leaves the flag as it was.
  facebook()->facebookConnectFinished(true);
  waiter->events.clear();
  // With the delegate taken away, both the connect with null and the SDK's error have nobody to
  // tell. Neither may depend on a delegate being there.
  facebook()->nullifySocialManagerDelegate();
  facebook()->facebookConnectWithDelegate(nullptr);
  facebook()->onError();
  EXPECT_TRUE(facebook()->getIsFacebookConnected());

  // Logging out keeps the flag too; the settings screen clears it.
  const size_t logouts = javaCalls("logoutFacebook");
  // The Java logout is called once, while the manager goes on reporting connected.
  facebook()->logoutFacebook();
  EXPECT_EQ(javaCalls("logoutFacebook"), logouts + 1);
  EXPECT_TRUE(facebook()->getIsFacebookConnected());
}

}  // namespace
