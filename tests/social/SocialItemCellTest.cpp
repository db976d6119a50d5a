// The social panel's rows: message buttons by tab and stored messages, pictures (bot, default,
// registration and late deliveries), the name fitted to its label, and the message buttons'
// popups.
#include <gtest/gtest.h>

#include <string>

#include "Classes/Social/TKProfileImageManager.h"
#include "Classes/SocialMessages/TKReadSocialMessagePopUp.h"
#include "Classes/SocialMessages/TKSocialMessageManager.h"
#include "Classes/SocialMessages/TKWriteCannedSocialMessagePopUp.h"
#include "Classes/UI/InviteFriends/TKInviteFriendsFarmPopUp.h"
#include "SocialPanelFixture.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/TextureCache.h"
#include "platform/java/JavaSide.h"

namespace socialpanel {
namespace {

class SocialItemCellTest : public SocialPanelTest {
 protected:
  // Stored messages from the sender to the player; read ones carry is_read 1.
  static void storeMessages(const std::string& sender, int unread, int read) {
    static int next = 1;
    for (int i = 0; i < unread + read; ++i) {
      sql("INSERT INTO social_messages (msg_id, sender_id, receiver_id, msg_text, is_read, msg_time) VALUES (" +
          std::to_string(next++) + ", '" + sender + "', 'u77', 'hi', " + (i < unread ? "0" : "1") + ", 100)");
    }
    TKSocialMessageManager::sharedInstance()->loadUnreadMsgCount();
  }
  int tapSounds() const {
    int count = 0;
    for (const auto& call : app.audioCalls())
      if (call.what == "playEffect" && call.path.find("Click") != std::string::npos) ++count;
    return count;
  }
};

TEST_F(SocialItemCellTest, MessageButtonsFollowTheTabAndTheStoredMessages) {
  storeMessages("g7", 0, 2);
  storeMessages("f4", 3, 1);
  struct Case {
    const char* name;
    int tab;
    const char* user;
    bool menu, write, read, bubble;
    const char* unread;
  };
  const Case cases[] = {
      {"friends tab, no messages", kGSocialTabFriends, "f3", true, true, false, false, ""},
      {"friends tab, all read", kGSocialTabFriends, "g7", true, false, true, false, ""},
      {"followers tab, 3 unread", kGSocialTabFollowers, "f4", true, false, true, true, "3"},
      {"needy tab, 3 unread", kGSocialTabNeedy, "f4", true, false, true, true, "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TKSocialScene* panel = open(c.tab);
    ASSERT_NE(panel, nullptr);
    TKSocialItemCell* row = cell(panel, indexOf(panel, c.user));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->mainMenu_->isVisible(), c.menu);
    EXPECT_EQ(row->writeMessageMenuItem_->isVisible(), c.write);
    EXPECT_EQ(row->readMessageMenuItem_->isVisible(), c.read);
    EXPECT_EQ(row->socialCountBubbleIcon->isVisible(), c.bubble);
    if (c.bubble) {
      EXPECT_EQ(text(row->unreadCountLbl_.get()), c.unread);
    }
    EXPECT_TRUE(row->levelLabel->isVisible());
    hud->closeSocialUiIfOpen();
    app.advanceSeconds(0.5);
  }
  // The latest helpers never carry them, messages or not.
  TKSocialScene* panel = open(kGSocialTabFriends);
  ASSERT_NE(panel, nullptr);
  TKSocialItemCell* row = cell(panel, indexOf(panel, "f3"));
  ASSERT_NE(row, nullptr);
  store()->setSelectedTab(kGSocialTabLatestHelpers);
  KWRef<TKSocialModelTwo> follower = KWRef<TKSocialModelTwo>::adopt(new TKSocialModelTwo());
  KWRef<KWMap> entry = KWRef<KWMap>::adopt(
      KWJsonUtil::createKWMapFromString(R"({"cid": "f4", "user_name": "Cy", "level": 4, "facebook_id": ""})"));
  follower->populate(entry.get());
  row->updateCell(follower.get(), false);
  EXPECT_FALSE(row->mainMenu_->isVisible());
  EXPECT_FALSE(row->socialCountBubbleIcon->isVisible());
  EXPECT_TRUE(row->levelLabel->isVisible());
}

TEST_F(SocialItemCellTest, PicturesRegistrationsAndLateDeliveries) {
  TKSocialScene* panel = open();
  ASSERT_NE(panel, nullptr);
  TKProfileImageManager* pictures = TKProfileImageManager::sharedInstance();

  // Without a Facebook id: the default picture at once, no registration, no download.
  TKSocialItemCell* dee = cell(panel, indexOf(panel, "g7"));
  ASSERT_NE(dee, nullptr);
  EXPECT_EQ(pictureOf(dee), "userDefaultDP.png");
  EXPECT_EQ(dee->getPictureTag(), -1);

  // With one: registered and waiting, the default meanwhile.
  TKSocialItemCell* ann = cell(panel, indexOf(panel, "f3"));
  ASSERT_NE(ann, nullptr);
  const int tag = ann->getPictureTag();
  ASSERT_GT(tag, 0);
  EXPECT_TRUE(pictures->hasRegistration(tag));
  EXPECT_EQ(pictures->waitingTags("fbAnn"), std::vector<int>{tag});
  EXPECT_EQ(pictureOf(ann), "userDefaultDP.png");

  // A picture for the row's own id shows; one for another id (the row was reused) does not.
  engine::Texture2D* bot = engine::TextureCache::getInstance()->addImage("bot3.png");
  ASSERT_NE(bot, nullptr);
  ann->updateImageTextureForId("fbAnn", "f3", bot);
  EXPECT_EQ(pictureOf(ann), "bot3.png");
  ann->updateImageTextureForId("fbSomeoneElse", "f3", bot);
  EXPECT_EQ(pictureOf(ann), "userDefaultDP.png");
  ann->updateImageTextureForId("fbAnn", "f3", nullptr);
  EXPECT_EQ(pictureOf(ann), "userDefaultDP.png");

  // A row set aside for reuse withdraws its registration; the tag keeps its value.
  panel->tableCellWillRecycle(panel->getTableView(), ann);
  EXPECT_FALSE(pictures->hasRegistration(tag));
  EXPECT_EQ(ann->getPictureTag(), tag);
  // Refilled for the same user: a new registration replaces the old.
  ann->setUserFacebookImage("fbAnn", "f3");
  EXPECT_GT(ann->getPictureTag(), tag);
  EXPECT_TRUE(pictures->hasRegistration(ann->getPictureTag()));

  // The panel's rows go with it, and so do their registrations.
  const int last = ann->getPictureTag();
  hud->closeSocialUiIfOpen();
  app.advanceSeconds(0.5);
  app.step();
  EXPECT_FALSE(pictures->hasRegistration(last));
}

TEST_F(SocialItemCellTest, ABotPictureNameIsBuiltOnlyFromLettersAndDigits) {
  struct Case {
    const char* id;
    const char* file;
  };
  const Case cases[] = {
      {"7", "bot7.png"},           {"A9z", "botA9z.png"},          {"../../x", "userDefaultDP.png"},
      {"7.png", "userDefaultDP.png"}, {"", "userDefaultDP.png"}, {"a b", "userDefaultDP.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(TKSocialItemCell::botPictureFor(c.id), c.file) << c.id;

  // A bot row with such an id shows the default picture and its level.
  sql("UPDATE social_linked_users SET cid = '../7' WHERE cid = '7'");
  TKSocialScene* panel = open();
  ASSERT_NE(panel, nullptr);
  TKSocialItemCell* bot = cell(panel, indexOf(panel, "../7"));
  ASSERT_NE(bot, nullptr);
  EXPECT_EQ(pictureOf(bot), "userDefaultDP.png");
  EXPECT_EQ(text(bot->levelLabel.get()), "12");
}

TEST_F(SocialItemCellTest, ALongNameIsFittedFromSeventeenDownNeverBelowTen) {
  sql("UPDATE social_linked_users SET user_name = 'Bartholomew Q' WHERE cid = 'f3';"
      "UPDATE social_linked_users SET user_name = 'Maximiliana Wolfeschlegel the Third' WHERE cid = 'g7'");
  TKSocialScene* panel = open();
  ASSERT_NE(panel, nullptr);
  TKSocialItemCell* shortName = cell(panel, indexOf(panel, "u77"));
  TKSocialItemCell* longName = cell(panel, indexOf(panel, "f3"));
  TKSocialItemCell* tooLong = cell(panel, indexOf(panel, "g7"));
  ASSERT_TRUE(shortName && longName && tooLong);
  EXPECT_FLOAT_EQ(shortName->userLabel_->getFontSize(), 17);
  EXPECT_LT(longName->userLabel_->getFontSize(), 17);
  EXPECT_GE(longName->userLabel_->getFontSize(), 10);
  EXPECT_GE(tooLong->userLabel_->getFontSize(), 10);
  EXPECT_EQ(text(longName->userLabel_.get()), "Bartholomew Q");
}

TEST_F(SocialItemCellTest, TheWriteAndReadButtonsCloseThePanelAndOpenTheirPopups) {
  script().setReturn(javaside::kCoreHelper, "moveAssetsFileToExternalAssets", true);
  storeMessages("g7", 1, 0);
  TKPopUpManager* popUps = state()->getPopUpManager();

  // A popup already up: both buttons do nothing, without a sound.
  TKSocialScene* panel = open();
  ASSERT_NE(panel, nullptr);
  popUps->addAndShowPopUp(TKInviteFriendsFarmPopUp::getInstance());
  const int sounds = tapSounds();
  cell(panel, indexOf(panel, "f3"))->writeMessagePressed(nullptr);
  cell(panel, indexOf(panel, "g7"))->readMessagePressed(nullptr);
  EXPECT_TRUE(hud->getIsSocialOpen());
  EXPECT_EQ(tapSounds(), sounds);
  EXPECT_EQ(popUps->getStackedPopUpCount(), 1u);
  popUps->removeCurrentPopUp();
  app.step();

  // Write: the canned composer for the row's player.
  TKSocialItemCell* ann = cell(panel, indexOf(panel, "f3"));
  ann->writeMessagePressed(nullptr);
  EXPECT_FALSE(hud->getIsSocialOpen());
  EXPECT_EQ(tapSounds(), sounds + 1);
  EXPECT_NE(app.find<TKWriteCannedSocialMessagePopUp>(hud), nullptr);
  popUps->removeCurrentPopUp();  // back to the panel, as the composer was opened from it
  app.advanceSeconds(0.5);

  // Read: the reader, after the panel closed.
  panel = hud->getIsSocialOpen() ? hud->getSocialScene() : open();
  ASSERT_NE(panel, nullptr);
  TKSocialItemCell* dee = cell(panel, indexOf(panel, "g7"));
  ASSERT_TRUE(dee->readMessageMenuItem_->isVisible());
  dee->readMessagePressed(nullptr);
  EXPECT_FALSE(hud->getIsSocialOpen());
  TKReadSocialMessagePopUp* reader = app.find<TKReadSocialMessagePopUp>(hud);
  ASSERT_NE(reader, nullptr);
  ASSERT_NE(reader->getMessages(), nullptr);
  EXPECT_EQ(reader->getMessages()->count(), 1);
  EXPECT_EQ(reader->getTab(), kGSocialTabFriends);
  EXPECT_EQ(reader->getFriendPosition(), 2);
  ASSERT_NE(reader->getLinkedUser(), nullptr);
  EXPECT_EQ(reader->getLinkedUser()->getUserId(), "g7");
}

}  // namespace
}  // namespace socialpanel
