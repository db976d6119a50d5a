// Taking a friend's invite code against the running development server: the library types the
// second player's six-character code, the server links both as game friends, the player's
// friends list holds the owner after the social updates, and the owner's next post is told. The
// friend import's "multiple_invite", with the partner's steps answered by the scripted Java
// side, links the player with both players whose codes the member lookup found.
#include <gtest/gtest.h>

#include <string>

#include "Classes/GameState/TKGameState.h"
#include "Classes/Social/TKGameDBManager.h"
#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/Social/TKSocialModelTwo.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Common/TKAlertLayer.h"
#include "Classes/UI/Common/TKInviteFriendsAlertPopup.h"
#include "Classes/UI/InviteFriends/TKInviteCodeFriendsPopUp.h"
#include "Classes/UI/InviteFriends/TKInviteFriendsFarmPopUp.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "LiveClientFixture.h"
#include "platform/engine/EditBox.h"
#include "platform/engine/EngineThreadQueue.h"
#include "platform/engine/Keyboard.h"
#include "platform/java/JavaSide.h"
#include "platform/java/NativeMethods.h"
#include "platform/java/TesseraIdentityHelper.h"
#include "services/tessera/TesseraFriendCodeManager.h"
#include "services/tessera/TesseraX.h"
#include "platform/os/os.h"

namespace devtest {
namespace {

class InviteLiveTest : public LiveClientTest {
 protected:
  void SetUp() override {
    LiveClientTest::SetUp();
    ASSERT_TRUE(sql("UPDATE sections SET body = json_set(body, '$.user_name', 'Cat') WHERE user_key = '" +
                    std::string(kSecondUserKey) + "' AND name = 'user'"));
    TKGameDBManager::sharedInstance()->populateGameDB();
  }
  void TearDown() override {
    engine::Keyboard::destroyInstance();
    LiveClientTest::TearDown();
  }
  static TKSocialManagerTwo* social() { return TKSocialManagerTwo::getSharedInstance(); }
  void settle(const std::function<bool()>& done) {
    for (int round = 0; round < 400 && !done(); ++round) {
      javaside::JavaSide::instance().waitForWorkers();
      engine::drainEngineThreadQueue();
      app_.step();
    }
  }
  // The relation of the user in the player's stored friends list, or -1.
  static int friendRelation(const std::string& userKey) {
    KWArray* friends = social()->getFriends();
    for (int i = 0; friends && i < friends->count(); ++i) {
      auto* entry = static_cast<TKSocialModelTwo*>(friends->getValueAtIndex(i));
      if (entry->getUserId() == userKey) return entry->getRelationType();
    }
    return -1;
  }
};

TEST_F(InviteLiveTest, TypingAFriendsCodeMakesBothGameFriends) {
  const std::string code = makePlayer(kSecondUserKey);
  ASSERT_EQ(code.size(), 6u);
  // The owner's first post, so its next one tells what changed after it.
  ASSERT_TRUE(gameAs(kSecondUserKey, "POST", "/user/" + std::string(kSecondUserKey) + "/gamestate",
                     R"({"put_data": {}})")
                  .status);

  TKInviteFriendsFarmPopUp* popUp = TKInviteFriendsFarmPopUp::getInstance();
  ASSERT_NE(popUp, nullptr);
  TKGameState::sharedGameState()->getPopUpManager()->addAndShowPopUp(popUp);
  engine::EditBox* field = popUp->getCodeField();
  field->openKeyboard();
  engine::Keyboard::getInstance()->type(code);
  engine::Keyboard::getInstance()->pressReturn();
  popUp->acceptButtonPressed(nullptr);
  ASSERT_NE(popUp->getRequest(), nullptr);
  settle([&] { return popUp->getRequest() == nullptr; });
  EXPECT_EQ(popUp->getResultCode(), 1) << os::testing::logText();
  EXPECT_EQ(popUp->getInviterName(), "Cat");
  app_.step();
  EXPECT_NE(app_.find<TKAlertLayer>(TKControlLayer::existingControlLayer()), nullptr);

  // The social updates the success asked for bring the owner in as a game friend.
  settle([] { return !social()->getPagingRequest() && friendRelation(kSecondUserKey) >= 0; });
  EXPECT_EQ(friendRelation(kSecondUserKey), kSocialRelationGameFriend) << os::testing::logText();

  // The owner lists the player as the friend who took its code, and its next post reply says so.
  Answer links = gameAs(kSecondUserKey, "GET", "/user/" + std::string(kSecondUserKey) + "/social/get?cursor=");
  ASSERT_TRUE(links.status) << links.body;
  const rapidjson::Value& users = links.response()["social_users"];
  ASSERT_EQ(users.Size(), 1u);
  EXPECT_STREQ(users[0]["cid"].GetString(), kUserKey);
  EXPECT_EQ(users[0]["relation"].GetInt(), kSocialRelationInvitedFriend);
  Answer post = gameAs(kSecondUserKey, "POST", "/user/" + std::string(kSecondUserKey) + "/gamestate",
                       R"({"put_data": {"user": {}}})");
  ASSERT_TRUE(post.status) << post.body;
  const rapidjson::Value& updates = post.response()["server_updates"];
  EXPECT_TRUE(updates.HasMember("has_social_updates") && updates["has_social_updates"].GetBool()) << post.body;

  // Taking it again, a little later, is refused as a friendship that exists.
  app_.advanceSeconds(1.5);
  app_.find<TKAlertLayer>(TKControlLayer::existingControlLayer())->closeButtonPressed(nullptr);
  field->setText(code.c_str());
  popUp->acceptButtonPressed(nullptr);
  settle([&] { return popUp->getRequest() == nullptr; });
  EXPECT_EQ(popUp->getResultCode(), 1020) << os::testing::logText();
  EXPECT_EQ(popUp->getInviterName(), "Cat");
}

TEST_F(InviteLiveTest, TheFriendImportLinksBothPlayersTheLookupFound) {
  const std::string second = makePlayer(kSecondUserKey);
  const std::string third = makePlayer(kThirdUserKey);
  ASSERT_EQ(second.size(), 6u);
  ASSERT_EQ(third.size(), 6u);

  TKInviteCodeFriendsPopUp* popUp = TKInviteCodeFriendsPopUp::getInstance();
  ASSERT_NE(popUp, nullptr);
  TKGameState::sharedGameState()->getPopUpManager()->addAndShowPopUp(popUp);
  popUp->getCodeField()->setText("GP0001");
  popUp->acceptButtonPressed(nullptr);
  // The partner's referral and user data, then the member lookup, as the Java side answers them.
  for (const char* reply : {R"({"friend_code": "GP7"})", R"(["ann", "bob"])"}) {
    javaside::callNativeNow(javaside::kTesseraIdentityHelper, "initialAuthenticationCompleted", std::string(reply),
                            int32_t{200});
    engine::drainEngineThreadQueue();
    app_.advanceSeconds(TesseraFriendCodeManager::kDeliveryDelay);
  }
  javaside::callNativeNow(javaside::kTesseraIdentityHelper, "membershipFriendListCompleted",
                          "[\"" + second + "\", \"" + third + "\"]");
  engine::drainEngineThreadQueue();
  app_.advanceSeconds(TesseraX::kFriendListDeliveryDelay);
  ASSERT_NE(popUp->getRequest(), nullptr) << os::testing::logText();
  EXPECT_TRUE(TKGameState::sharedGameState()->isPostingDisabled());
  settle([&] { return popUp->getRequest() == nullptr; });
  app_.step();
  ASSERT_NE(app_.find<TKInviteFriendsAlertPopup>(TKControlLayer::existingControlLayer()), nullptr);
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());
  EXPECT_EQ(os::testing::logText().find("vgRequestFailed"), std::string::npos) << os::testing::logText();

  // Both list the player as the friend who took their codes.
  for (const char* owner : {kSecondUserKey, kThirdUserKey}) {
    SCOPED_TRACE(owner);
    Answer links = gameAs(owner, "GET", "/user/" + std::string(owner) + "/social/get?cursor=");
    ASSERT_TRUE(links.status) << links.body;
    const rapidjson::Value& users = links.response()["social_users"];
    ASSERT_EQ(users.Size(), 1u);
    EXPECT_STREQ(users[0]["cid"].GetString(), kUserKey);
    EXPECT_EQ(users[0]["relation"].GetInt(), kSocialRelationInvitedFriend);
  }
}

}  // namespace
}  // namespace devtest
