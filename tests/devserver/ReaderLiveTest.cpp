// The message reader against the running development server: a game friend's message arrives,
// is read and deleted in the reader (drawn with the message and empty), and unfriending the
// writer reaches the server, so the other player's next changes carry the ended friendship.
#include <gtest/gtest.h>

#include <string>

#include "Classes/Social/TKGameDBManager.h"
#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/Social/TKSocialModelTwo.h"
#include "Classes/SocialMessages/TKReadSocialMessagePopUp.h"
#include "Classes/SocialMessages/TKSocialMessageManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/InviteFriends/TKUnfriendConfirm.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "LiveClientFixture.h"
#include "platform/engine/FrameCapture.h"
#include "platform/engine/LabelTTF.h"
#include "platform/os/os.h"

namespace devtest {
namespace {

// Signs the client in as guest-7 through the base class and sets up guest-8 as its friend on both
// sides. The popup needs the device's row, and ending the friendship needs the server's.
class ReaderLiveTest : public LiveClientTest {
 protected:
  void SetUp() override {
    LiveClientTest::SetUp();
    // The two players are game friends on the server and on the device.
    ASSERT_TRUE(sql("INSERT INTO relations (kind, from_key, to_key, status, time) VALUES ('gamefriend', 'guest-8',"
                    " 'guest-7', 'friends', " + std::to_string(kServerNow - 100) + ")"));
    ASSERT_TRUE(sql("UPDATE sections SET body = json_set(body, '$.user_name', 'Cat') WHERE user_key = 'guest-8'"
                    " AND name = 'user'"));
    // The device's database has to be populated before the insert, which relies on the table being
    // there. The values carry no column names, so they must follow the order of the table's
    // columns.
    TKGameDBManager::sharedInstance()->populateGameDB();
    ASSERT_TRUE(TKGameDBManager::sharedInstance()->insertData(
        "INSERT INTO social_linked_users VALUES ('guest-8', 'Cat', '', 3, 7, 31, 1, 0)"));
  }
  static TKSocialMessageManager* messages() { return TKSocialMessageManager::sharedInstance(); }
  // Draws the frame into the device folder.
  std::string snapshot(const std::string& name) {
    // The step comes first, so that the picture shows what the test has just changed. The file's
    // bytes are returned to let two snapshots be compared.
    app_.step();
    const std::string picture = device_.path() + name;
    EXPECT_TRUE(engine::FrameCapture::saveFrame(picture));
    EXPECT_TRUE(KWFileUtil::doFileExist(picture));
    return KWFileUtil::getStringFromFile(picture);
  }
};

TEST_F(ReaderLiveTest, AGameFriendsMessageIsReadAndTheFriendshipEnded) {
  // Sent through the server's own route and signed by guest-8, so the message reaches the client
  // only by way of its poll.
  Answer sent = gameAs(kSecondUserKey, "POST", "/user/guest-8/messages/send",
                       R"({"message": "come and see my barn", "receiver_id": "guest-7", "sender_name": "Cat"})");
  ASSERT_TRUE(sent.status) << sent.body;
  messages()->requestServerForMessages();
  // A null poll request means that the answer has been handled; the unread count says nothing
  // before that.
  runUntil([] { return messages()->getPollRequest() == nullptr; });
  ASSERT_EQ(messages()->getUnReadMessageCount("guest-8"), 1) << os::testing::logText();

  // The caller owns the fetched array and adopts it. It has to outlive the reader's use of the
  // writer, which is only borrowed from it.
  KWRef<KWArray> rows = KWRef<KWArray>::adopt(TKGameDBManager::sharedInstance()->fetchAllDataInArrayR<TKSocialModelTwo>(
      "SELECT * FROM social_linked_users WHERE cid = ?", {std::string("guest-8")}));
  ASSERT_TRUE(rows && rows->count() == 1);
  auto* writer = static_cast<TKSocialModelTwo*>(rows->getValueAtIndex(0));
  // Retained by the test, because the popup leaves its parent at the end and is still asked for
  // its request and its parent after that.
  engine::RefPtr<TKReadSocialMessagePopUp> reader = engine::RefPtr<TKReadSocialMessagePopUp>::retain(
      TKReadSocialMessagePopUp::getInstance(messages()->getSocialMessageModelsR("guest-8"), writer,
                                            kGSocialTabFriends, 2, nullptr));
  ASSERT_TRUE(reader);
  TKPopUpManager* popUps = TKGameState::sharedGameState()->getPopUpManager();
  popUps->addAndShowPopUp(reader.get());
  EXPECT_EQ(std::string(reader->messageStrLbl_->getString()), "come and see my barn");
  EXPECT_EQ(std::string(reader->msgCountLbl_->getString()), "1/1");
  // Showing the message is enough to mark it as read: the count was 1 before the popup opened, and
  // nothing else was pressed.
  EXPECT_EQ(messages()->getUnReadMessageCount("guest-8"), 0);
  const std::string withMessage = snapshot("reader-message.png");

  // The only message goes, so there is no "1/1" left to show and the label is hidden.
  reader->deleteMsgPressed(nullptr);
  EXPECT_FALSE(reader->msgCountLbl_->isVisible());
  // Compares the bytes of the two pictures; equal files would mean that the deleted message is
  // still drawn.
  EXPECT_NE(snapshot("reader-empty.png"), withMessage);

  // This press only brings up the confirmation. The request to the server belongs to the confirm
  // button, so the wait comes after that one.
  reader->unfriendPressed(nullptr);
  auto* confirm = app_.find<TKUnfriendConfirm>();
  ASSERT_NE(confirm, nullptr);
  confirm->confirmButtonPressed(nullptr);
  runUntil([&] { return reader->getUnfriendRequest() == nullptr; });
  // One more step after the answer lets the popup close before its parent is checked.
  app_.step();
  EXPECT_EQ(reader->getParent(), nullptr) << os::testing::logText();
  EXPECT_EQ(TKSocialManagerTwo::getSharedInstance()->getUserRelation("guest-8"), kSocialRelationUnfriended);

  // Asked and signed as guest-8, so this is what the other player's own device would be told.
  Answer changes = gameAs(kSecondUserKey, "GET", "/user/guest-8/social/updates?cursor=&timestamp=0");
  ASSERT_TRUE(changes.status) << changes.body;
  const rapidjson::Value& users = changes.response()["social_users"];
  // A single entry, naming guest-7: the ended friendship is reported as a change with its new
  // relation and not left out of the list.
  ASSERT_EQ(users.Size(), 1u) << changes.body;
  EXPECT_STREQ(users[0]["cid"].GetString(), "guest-7");
  EXPECT_EQ(users[0]["relation"].GetInt(), 5);
  EXPECT_FALSE(os::testing::logContains("refused")) << os::testing::logText();
}

}  // namespace
}  // namespace devtest
