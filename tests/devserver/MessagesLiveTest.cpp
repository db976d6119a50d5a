// Player messages between the library and the running development server: a second player's
// message reaches the library's poll, the HUD badge and the reader's count; the library's own
// message reaches the second player's poll from the right sender.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Loader/TKSingletons.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Social/TKGameDBManager.h"
#include "Classes/SocialMessages/TKSocialMessageManager.h"
#include "Classes/SocialMessages/TKSocialMessageModel.h"
#include "Classes/SocialMessages/TKSocialMessagesManagerDelegate.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/PopUpFramework/TKCustomClassLoader.h"
#include "LiveClientFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "platform/engine/EngineThreadQueue.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"
#include "platform/java/JavaSide.h"
#include "platform/os/os.h"
#include "services/social/SLCUser.h"
#include "tests/support/GameConfigFixture.h"
#include "tests/support/HeadlessApp.h"
#include "virtual_goods/VGUtil.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace devtest {
namespace {

class Composer : public TKSocialMessagesManagerDelegate {
 public:
  void tkMessageSendingSucess() override { result = "sent"; }
  void tkMessageSendingFailed() override { result = "failed"; }
  std::string result;
};

class MessagesLiveTest : public LiveClientTest {
 protected:
  void SetUp() override {
    LiveClientTest::SetUp();
    ASSERT_TRUE(sql("UPDATE sections SET body = json_set(body, '$.user_name', 'Ann') WHERE user_key = 'guest-7'"
                    " AND name = 'user'"));
    hud_ = TKControlLayer::sharedControlLayer();
    TKGameDBManager::sharedInstance()->populateGameDB();
    // The second player follows the player, so its messages count.
    ASSERT_TRUE(TKGameDBManager::sharedInstance()->insertData(
        "INSERT INTO social_linked_users VALUES ('guest-8', 'Cat', '', 3, 4, 31, 1, 0)"));
  }

  std::string badge() {
    hud_->showSocialUnreadMessageCount();
    if (!hud_->socialCountBubbleIcon || !hud_->socialCountBubbleIcon->isVisible()) return "";
    return hud_->unreadMsgCountLabel ? hud_->unreadMsgCountLabel->getString() : "?";
  }
  static TKSocialMessageManager* messages() { return TKSocialMessageManager::sharedInstance(); }

  TKControlLayer* hud_ = nullptr;
};

TEST_F(MessagesLiveTest, MessagesTravelBothWays) {
  Answer sent = gameAs(kSecondUserKey, "POST", "/user/guest-8/messages/send",
                       R"({"message": "hi, it''s Cat", "receiver_id": "guest-7", "sender_name": "forged"})");
  ASSERT_TRUE(sent.status) << sent.body;
  EXPECT_EQ(badge(), "");

  messages()->requestServerForMessages();
  runUntil([] { return messages()->getPollRequest() == nullptr; });
  ASSERT_EQ(messages()->getPollRequest(), nullptr) << os::testing::logText();
  EXPECT_EQ(messages()->getUnReadMessageCount("guest-8"), 1) << os::testing::logText();
  EXPECT_EQ(badge(), "1");
  KWRef<KWArray> list = KWRef<KWArray>::adopt(messages()->getSocialMessageModelsR("guest-8"));
  ASSERT_TRUE(list);
  ASSERT_EQ(list->count(), 1);
  auto* message = static_cast<TKSocialMessageModel*>(list->getValueAtIndex(0));
  EXPECT_EQ(message->getMessageStr(), "hi, it's Cat");
  EXPECT_TRUE(messages()->handleSocialMessageReading(static_cast<uint64_t>(message->getMsgId()), "guest-8"));
  EXPECT_EQ(badge(), "");

  Composer composer;
  ASSERT_TRUE(messages()->canSendMsgToUser("guest-8", "Cat"));
  messages()->handleSocialMessageSending("guest-8", "hello back", &composer);
  runUntil([&] { return !composer.result.empty(); });
  EXPECT_EQ(composer.result, "sent") << os::testing::logText();
  Answer polled = gameAs(kSecondUserKey, "GET", "/user/guest-8/messages?timestamp=0");
  ASSERT_TRUE(polled.status) << polled.body;
  const rapidjson::Value& list2 = polled.response()["messages"];
  ASSERT_EQ(list2.Size(), 1u) << polled.body;
  EXPECT_STREQ(list2[0]["sender_id"].GetString(), "guest-7");
  EXPECT_STREQ(list2[0]["sender_name"].GetString(), "Ann");
  EXPECT_STREQ(list2[0]["message"].GetString(), "hello back");
  EXPECT_FALSE(os::testing::logContains("refused")) << os::testing::logText();
}

}  // namespace
}  // namespace devtest
