// Player messages between the library and the running development server: a second player's
// message reaches the library's poll, the HUD badge and the reader's count; the library's own
// message, also one written in the canned composer, reaches the second player's poll from the
// right sender and unchanged.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Classes/Catalogue/Goods/TKVGBarnProduct.h"
#include "Classes/Catalogue/Goods/TKVGOperationsStore.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Loader/TKSingletons.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Social/TKGameDBManager.h"
#include "Classes/SocialMessages/TKSocialMessageManager.h"
#include "Classes/SocialMessages/TKSocialMessageModel.h"
#include "Classes/SocialMessages/TKSocialMessagesManagerDelegate.h"
#include "Classes/SocialMessages/TKCannedSocialMessageCell.h"
#include "Classes/SocialMessages/TKWriteCannedSocialMessagePopUp.h"
#include "Classes/Social/TKSocialModelTwo.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "platform/engine/TableView.h"
#include "tests/support/CatalogueBuilder.h"
#include "tests/support/StoreReadFixture.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGProduct.h"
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

// An engine object, as the composers are: the manager watches it.
class Composer : public engine::Ref, public TKSocialMessagesManagerDelegate {
 public:
  void tkMessageSendingSucess() override { result = "sent"; }
  void tkMessageSendingFailed() override { result = "failed"; }
  // Empty until one of the two callbacks runs, so a test can wait on it and then tell success from
  // failure.
  std::string result;
};

// Both tests drive the real client classes on one side and use signed requests as guest-8 on the
// other, so each message crosses the server rather than a stub.
class MessagesLiveTest : public LiveClientTest {
 protected:
  void SetUp() override {
    LiveClientTest::SetUp();
    // Ann is the name the first test expects as sender_name when guest-8 polls, so it has to be in
    // the stored user section before anything is sent.
    ASSERT_TRUE(sql("UPDATE sections SET body = json_set(body, '$.user_name', 'Ann') WHERE user_key = 'guest-7'"
                    " AND name = 'user'"));
    hud_ = TKControlLayer::sharedControlLayer();
    // Populating comes before the insert below, which writes a row into this database's
    // social_linked_users table.
    TKGameDBManager::sharedInstance()->populateGameDB();
    // The second player follows the player, so its messages count.
    ASSERT_TRUE(TKGameDBManager::sharedInstance()->insertData(
        "INSERT INTO social_linked_users VALUES ('guest-8', 'Cat', '', 3, 4, 31, 1, 0)"));
  }
  // The access map is static state of VGObject and would otherwise outlive the test that filled
  // it, so it is freed before the base class tears down.
  void TearDown() override {
    VGObject::freeAccessMap();
    LiveClientTest::TearDown();
  }

  // Refreshes the HUD first, so the text reflects the current unread count and not the last drawn
  // one. A missing or hidden bubble gives an empty string; a visible bubble without a label gives
  // "?", which matches no expected value and so fails the test.
  std::string badge() {
    hud_->showSocialUnreadMessageCount();
    if (!hud_->socialCountBubbleIcon || !hud_->socialCountBubbleIcon->isVisible()) return "";
    return hud_->unreadMsgCountLabel ? hud_->unreadMsgCountLabel->getString() : "?";
  }
  static TKSocialMessageManager* messages() { return TKSocialMessageManager::sharedInstance(); }

  TKControlLayer* hud_ = nullptr;
};

TEST_F(MessagesLiveTest, MessagesTravelBothWays) {
  // The text carries a doubled quote and the body a false sender name. The model is expected to
  // hold a single quote after the client's poll: "it''s" goes in and "it's" is read back below.
  Answer sent = gameAs(kSecondUserKey, "POST", "/user/guest-8/messages/send",
                       R"({"message": "hi, it''s Cat", "receiver_id": "guest-7", "sender_name": "forged"})");
  ASSERT_TRUE(sent.status) << sent.body;
  // The message is on the server by now, but the client has not polled yet, so the badge must
  // still be hidden.
  EXPECT_EQ(badge(), "");

  messages()->requestServerForMessages();
  // The poll runs asynchronously and its request pointer goes back to null when it is done. The
  // assert repeats the condition, so a wait that ends without it stops here with the log.
  runUntil([] { return messages()->getPollRequest() == nullptr; });
  ASSERT_EQ(messages()->getPollRequest(), nullptr) << os::testing::logText();
  EXPECT_EQ(messages()->getUnReadMessageCount("guest-8"), 1) << os::testing::logText();
  EXPECT_EQ(badge(), "1");
  KWRef<KWArray> list = KWRef<KWArray>::adopt(messages()->getSocialMessageModelsR("guest-8"));
  ASSERT_TRUE(list);
  ASSERT_EQ(list->count(), 1);
  auto* message = static_cast<TKSocialMessageModel*>(list->getValueAtIndex(0));
  EXPECT_EQ(message->getMessageStr(), "hi, it's Cat");
  // Reading takes the message id together with its sender. It was the only unread message, so the
  // badge goes from "1" back to hidden.
  EXPECT_TRUE(messages()->handleSocialMessageReading(static_cast<uint64_t>(message->getMsgId()), "guest-8"));
  EXPECT_EQ(badge(), "");

  Composer composer;
  ASSERT_TRUE(messages()->canSendMsgToUser("guest-8", "Cat"));
  // The composer lives on the stack and is handed over as the delegate, so it has to stay alive
  // until a callback arrives; the wait below ensures that in the normal course.
  messages()->handleSocialMessageSending("guest-8", "hello back", &composer);
  // Either callback ends the wait, so a failed send shows up as "failed" in the next check instead
  // of as an empty result.
  runUntil([&] { return !composer.result.empty(); });
  EXPECT_EQ(composer.result, "sent") << os::testing::logText();
  Answer polled = gameAs(kSecondUserKey, "GET", "/user/guest-8/messages?timestamp=0");
  ASSERT_TRUE(polled.status) << polled.body;
  const rapidjson::Value& list2 = polled.response()["messages"];
  // Two messages have been sent in all, but guest-8 wrote the first one, and a poll lists only
  // what its player received.
  ASSERT_EQ(list2.Size(), 1u) << polled.body;
  EXPECT_STREQ(list2[0]["sender_id"].GetString(), "guest-7");
  EXPECT_STREQ(list2[0]["sender_name"].GetString(), "Ann");
  EXPECT_STREQ(list2[0]["message"].GetString(), "hello back");
  EXPECT_FALSE(os::testing::logContains("refused")) << os::testing::logText();
}

TEST_F(MessagesLiveTest, ACannedSentenceFromTheComposerArrivesUnchanged) {
  javaside::JavaSide::instance().script().setReturn(javaside::kUtilHelper, "getAppVersion", 1.5f);
  const std::string goods = device_.path() + "3.sqlite";
  {
    // The builder has its own scope so that it is destroyed before readStoreAs opens the same
    // file.
    farmtest::CatalogueBuilder b(goods);
    b.storesTable().store(3, "Goods", "1,6,0,0");
    b.categoriesTable(3).category(3, 1, "crops", false, "1,2,0,0");
    b.productsTable(3, 1, farmtest::ownColumnDeclarations<TKVGBarnProduct, VGProduct>({kVGLangugaeCodeEnglish}));
    // This single product, with the single sentence configured below, accounts for the one row the
    // composer is expected to show.
    b.sql("INSERT INTO store3cat1prods (_id, _name, storage_type_) VALUES (1, 'Pumpkin', 1)");
  }
  const KWSqliteStatus status = farmtest::readStoreAs<TKVGOperationsStore>(goods, 3);
  ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
  KWFileUtil::writeStringToFile(R"({"SOCIAL_MSG_CANNED_MSG_TEXT": "%s, I've a %s for you"})", device_.path() + "t.json");
  KWLocaleManager::sharedInstance()->configure(device_.path() + "t.json");
  // Fetches the row that SetUp inserted for guest-8; the composer is built from this model.
  KWRef<KWArray> rows = KWRef<KWArray>::adopt(TKGameDBManager::sharedInstance()->fetchAllDataInArrayR<TKSocialModelTwo>(
      "SELECT * FROM social_linked_users WHERE cid = ?", {std::string("guest-8")}));
  ASSERT_TRUE(rows && rows->count() == 1);

  // The test holds its own reference, so the composer can still be asked for its parent after it
  // has closed.
  engine::RefPtr<TKWriteCannedSocialMessagePopUp> composer = engine::RefPtr<TKWriteCannedSocialMessagePopUp>::retain(
      TKWriteCannedSocialMessagePopUp::getInstance(static_cast<TKSocialModelTwo*>(rows->getValueAtIndex(0)), nullptr,
                                                   false));
  ASSERT_TRUE(composer);
  TKGameState::sharedGameState()->getPopUpManager()->addAndShowPopUp(composer.get());
  ASSERT_EQ(composer->getRowCount(), 1) << os::testing::logText();
  auto* row = dynamic_cast<TKCannedSocialMessageCell*>(composer->tableCellAtIndex(composer->getItemTable(), 0));
  ASSERT_NE(row, nullptr);
  // The row is pressed first to choose the sentence, and only then is the send button pressed.
  row->leftItemPressed(nullptr);
  composer->sendMessagePressed(nullptr);
  // This condition also holds when no send was ever started, so it proves nothing alone; the poll
  // as guest-8 below shows that the message arrived.
  runUntil([&] { return messages()->getSendRequest() == nullptr; });
  app_.step();
  // A composer without a parent has left the screen, which is checked after one further step of
  // the app.
  EXPECT_EQ(composer->getParent(), nullptr) << os::testing::logText();

  Answer polled = gameAs(kSecondUserKey, "GET", "/user/guest-8/messages?timestamp=0");
  ASSERT_TRUE(polled.status) << polled.body;
  const rapidjson::Value& list = polled.response()["messages"];
  ASSERT_EQ(list.Size(), 1u) << polled.body;
  EXPECT_STREQ(list[0]["sender_id"].GetString(), "guest-7");
  EXPECT_STREQ(list[0]["message"].GetString(), "Cat, I've a Pumpkin for you");
}

}  // namespace
}  // namespace devtest
