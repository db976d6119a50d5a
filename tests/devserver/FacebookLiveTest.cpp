// The Facebook connection between the library and the running development server: the library
// registers the player's Facebook id, its friends delta names a second player who registered
// before, and the server's changes bring that player into the friends list as a Facebook friend.
// A second player with the same Facebook id is refused with the error alert.
#include <gtest/gtest.h>

#include <string>

#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Social/TKFacebookManager.h"
#include "Classes/Social/TKGameDBManager.h"
#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/Social/TKSocialModelTwo.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Common/TKAlertLayer.h"
#include "LiveClientFixture.h"
#include "platform/java/CentralizedSocialHelper.h"
#include "platform/java/JavaSide.h"
#include "platform/java/NativeMethods.h"
#include "platform/engine/EngineThreadQueue.h"
#include "platform/os/os.h"

namespace devtest {
namespace {

// Each test registers the second player over HTTP, starts the library's connect, plays the Java
// side's answer through friendsArrive, and runs the app until idle holds. The outcome is then
// checked in the library's own objects and, for a successful connect, in the server's database
// too.
class FacebookLiveTest : public LiveClientTest {
 protected:
  void SetUp() override {
    LiveClientTest::SetUp();
    TKGameDBManager::sharedInstance()->populateGameDB();
    // json_set replaces only the name inside the stored user record, so the other members of the
    // second player stay as they were.
    ASSERT_TRUE(sql("UPDATE sections SET body = json_set(body, '$.user_name', 'Cat') WHERE user_key = '" +
                    std::string(kSecondUserKey) + "' AND name = 'user'"));
    // Lines logged during set-up are dropped, so the check for "refused" sees only what the test
    // itself caused.
    os::testing::clearLog();
  }
  static TKFacebookManager* facebook() { return TKFacebookManager::getSharedInstance(); }
  static TKSocialManagerTwo* social() { return TKSocialManagerTwo::getSharedInstance(); }
  // Both managers count: the Facebook requests and the paged fetch of social changes are held
  // separately, and the friends list is only worth reading once neither is pending.
  static bool idle() { return !facebook()->getRequest() && !social()->getPagingRequest(); }
  // The Java side answers the library's friends lookup.
  static void friendsArrive(const std::string& friends, const std::string& me) {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(javaside::callNativeNow(javaside::kCentralizedSocialHelper, "getInstallGameFriendsSuccess", friends,
                                        me));
    // Runs the work queued for the engine thread before the caller starts waiting on idle, which
    // also holds while no request has begun.
    engine::drainEngineThreadQueue();
  }
};

TEST_F(FacebookLiveTest, AConnectLinksTheFriendNamedByFacebookAsAFacebookFriend) {
  // This must come before the connect: the server passes over ids in a delta that no player has
  // registered.
  Answer registered = gameAs(kSecondUserKey, "POST", "/user/" + std::string(kSecondUserKey) + "/register_fb",
                             R"({"facebook_id": "fb-cat", "facebook_name": "Cat C"})");
  ASSERT_TRUE(registered.status) << registered.body;

  facebook()->facebookConnectWithDelegate(nullptr);
  friendsArrive(R"({"data": [{"id": "fb-cat"}]})", R"({"id": "fb-ann", "name": "Ann A"})");
  runUntil(idle);
  ASSERT_TRUE(idle()) << os::testing::logText();
  EXPECT_FALSE(os::testing::logContains("refused")) << os::testing::logText();
  EXPECT_TRUE(facebook()->getIsFacebookConnected());
  EXPECT_EQ(text("SELECT json_extract(body, '$.facebook_id') FROM sections WHERE user_key = '" +
                 std::string(kUserKey) + "' AND name = 'user'"),
            "fb-ann");

  // Counting, rather than stopping at the first match, makes both a missing friend and a duplicate
  // entry fail.
  int found = 0;
  for (KWObject* element : *social()->getFriends()) {
    auto* model = static_cast<TKSocialModelTwo*>(element);
    if (model->getUserId() != kSecondUserKey) continue;
    ++found;
    EXPECT_EQ(model->getRelationType(), kSocialRelationFacebookFriend);
    EXPECT_EQ(model->getFacebookId(), "fb-cat");
  }
  EXPECT_EQ(found, 1) << os::testing::logText();
}

TEST_F(FacebookLiveTest, AFacebookIdHeldByAnotherPlayerIsRefusedWithTheAlert) {
  // The second player takes "fb-ann" first, so the test user's registration of the same id meets
  // the server's 1022 refusal.
  ASSERT_TRUE(gameAs(kSecondUserKey, "POST", "/user/" + std::string(kSecondUserKey) + "/register_fb",
                     R"({"facebook_id": "fb-ann", "facebook_name": "Ann A"})")
                  .status);
  facebook()->facebookConnectWithDelegate(nullptr);
  friendsArrive(R"({"data": []})", R"({"id": "fb-ann", "name": "Ann A"})");
  runUntil(idle);
  app_.step();
  EXPECT_FALSE(facebook()->getIsFacebookConnected());
  EXPECT_NE(app_.find<TKAlertLayer>(TKControlLayer::sharedControlLayer()), nullptr) << os::testing::logText();
  EXPECT_EQ(TKGameState::sharedGameState()->getUser()->getFacebookId(), "");
}

}  // namespace
}  // namespace devtest
