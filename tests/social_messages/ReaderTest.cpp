// The message reader and the unfriend confirmation: opening, paging that wraps, deleting down to
// the empty state, marking read once, replying, the farm visit by tab, and unfriending with its
// success, refusal and the reader gone before the answer.
#include <gtest/gtest.h>

#include "Classes/Common/TKUtil.h"
#include "Classes/Social/TKNeighborVisitManager.h"
#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/SocialMessages/TKReadSocialMessagePopUp.h"
#include "Classes/SocialMessages/TKSocialMessageModel.h"
#include "Classes/SocialMessages/TKWriteCannedSocialMessagePopUp.h"
#include "Classes/UI/Common/TKAlertLayer.h"
#include "Classes/UI/InviteFriends/TKUnfriendConfirm.h"
#include "ComposerFixture.h"
#include "tests/posting/GameDbRows.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace composertest {
namespace {

// Several assertions below compare labels with these values. The %s in the body text takes the
// friend's name, so "Dee" gives "Remove Dee from your friends?" and an empty name leaves two
// spaces in a row. The k_L_RESPONSE_CODE_1027 entry is what the alert shows after the server
// refuses with 1027.
const char* kReaderTexts = R"({"NO_MSG_TO_READ": "No messages", "WARNING_LABEL": "Warning",
  "SOCIAL_MSG_UNFRIEND_BODY_TEXT": "Remove %s from your friends?", "CANCEL_BUTTON_LABEL": "Keep",
  "SOCIAL_MSG_UNFRIEND_BUTTON_TEXT": "Remove", "NETWORK_INFORMATION": "Network",
  "k_L_RESPONSE_CODE_1027": "Not your friend", "SOCIAL_MSG_TITLE_TEXT": "Write to a neighbour",
  "SOCIAL_MSG_CANNED_DEFAULT_TEXT": "Pick a good"})";

// Tests write rows into social_messages, open the reader on them, mostly call its button handlers
// directly with a null sender, and read the result back through view(). Calling a handler directly
// skips the menu, so tests about disabled menus send real taps through app.tap instead.
class ReaderTest : public ComposerTest {
 protected:
  // The texts have to be configured before a popup is created, because the tests check the label
  // contents straight after opening.
  void SetUp() override {
    ComposerTest::SetUp();
    KWFileUtil::writeStringToFile(kReaderTexts, tempDir() + "reader.json");
    KWLocaleManager::sharedInstance()->configure(tempDir() + "reader.json");
  }

  // Stores count messages from the sender, the first one unread and the others read, 1..count.
  static void store(const std::string& sender, int count, int firstId = 1) {
    // Only i == 0 gets is_read 0. store("g7", 3) writes ids 1, 2 and 3 with the texts "text 1" to
    // "text 3" and the times 1700000001 to 1700000003. A test that stores again without clearing
    // the table passes a new firstId to keep the ids apart.
    for (int i = 0; i < count; ++i) {
      const int id = firstId + i;
      postingtests::gameDbSql("INSERT INTO social_messages VALUES (" + std::to_string(id) + ", '" + sender +
                              "', 'u77', 'text " + std::to_string(id) + "', " + (i == 0 ? "0" : "1") + ", " +
                              std::to_string(1700000000 + id) + ")");
    }
  }
  static TKSocialMessageManager* messages() { return TKSocialMessageManager::sharedInstance(); }

  // The reader of the sender's stored messages as the social panel's row opens it, shown.
  TKReadSocialMessagePopUp* open(const std::string& id, kGSocialTabType tab = kGSocialTabFriends,
                                 bool withList = true) {
    // The reference lasts for this function, so the linked user is alive while the reader is being
    // created.
    KWRef<TKSocialModelTwo> user = linked(id);
    // The list goes in without being adopted, because getInstance takes over that reference. A
    // test that has adopted the list first must call release() to make the same call. The 2 is the
    // friend position, which the visit test sees again as index 1.
    TKReadSocialMessagePopUp* reader = TKReadSocialMessagePopUp::getInstance(
        withList ? messages()->getSocialMessageModelsR(id) : nullptr, user.get(), tab, 2, picture());
    // gtest's ASSERT macros need a void function, so this one records the failure and returns
    // null; the callers then assert on the pointer.
    EXPECT_NE(reader, nullptr);
    if (!reader) return nullptr;
    // Taken before the popup is shown, so the raw pointer returned here stays valid after the
    // popup manager has removed the reader.
    held.push_back(engine::RefPtr<engine::Node>::retain(reader));
    manager->addAndShowPopUp(reader);
    return reader;
  }
  static engine::Texture2D* picture() { return engine::TextureCache::getInstance()->addImage("Social_icon3.png"); }
  static std::string text(engine::LabelTTF* label) { return label->getString(); }
  // Being alive is not enough: a removed popup that is still in held has lost the hud as its
  // parent.
  bool shown(engine::Node* popUp) const { return popUp->getParent() == hud; }
  // The message the reader shows, as "position/count text", or "empty".
  static std::string view(TKReadSocialMessagePopUp* reader) {
    // The hidden count label is the sign of the empty state. The "No messages" text is not part of
    // the result, so tests that care about it read messageStrLbl_ themselves.
    if (!reader->msgCountLbl_->isVisible()) return "empty";
    return text(reader->msgCountLbl_.get()) + " " + text(reader->messageStrLbl_.get());
  }
  int storedRelation(const std::string& id) {
    return TKSocialManagerTwo::getSharedInstance()->getUserRelation(id);
  }
  // Searches the hud on each call, so it gives null once the confirmation is closed, and the new
  // one after it has been opened again.
  TKUnfriendConfirm* confirmation() const { return app.find<TKUnfriendConfirm>(hud); }
  // Opens the confirmation over the game friend's reader and confirms; the request is sent.
  TKReadSocialMessagePopUp* unfriendSent(const std::string& id = "g7") {
    // Returns with the request still unanswered. The test decides the outcome with answerCall,
    // refuse or failNetwork.
    TKReadSocialMessagePopUp* reader = open(id);
    if (!reader) return nullptr;
    reader->unfriendPressed(nullptr);
    TKUnfriendConfirm* confirm = confirmation();
    EXPECT_NE(confirm, nullptr);
    if (confirm) confirm->confirmButtonPressed(nullptr);
    // Exactly one request is expected in the whole test so far, so this helper can be used only
    // once per test.
    EXPECT_EQ(fetchesTo("/invite_unfriend").size(), 1u);
    return reader;
  }

  // Every popup opened, so a removed one can still be read.
  std::vector<engine::RefPtr<engine::Node>> held;
};

// Opening needs no button press to show a message: the first of the three is on view with its
// count, time, sender and picture.
TEST_F(ReaderTest, OpensOnTheFirstMessageOfTheList) {
  store("g7", 3);
  TKReadSocialMessagePopUp* reader = open("g7");
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(app.readerComplaints(), "");
  for (engine::Node* member : std::initializer_list<engine::Node*>{
           reader->bgSp_.get(), reader->mainMenu_.get(), reader->msgCountLbl_.get(), reader->msgTimeLabel.get(),
           reader->profilePicSp_.get(), reader->senderNameLbl_.get(), reader->messageStrLbl_.get(),
           reader->popUpTitleLbl_.get(), reader->profileNameLbl_.get(), reader->unFriendButton.get(),
           reader->profilePicFrameSp_.get(), reader->prvMsgMenuItem_.get(), reader->nextMsgMenuItem_.get(),
           reader->replyMsgMenuItem_.get(), reader->closeBtnMenuItem_.get(), reader->farmVisitMenuItem_.get(),
           reader->deleteMsgMenuItem_.get()})
    EXPECT_NE(member, nullptr);
  EXPECT_EQ(view(reader), "1/3 text 1");
  EXPECT_EQ(text(reader->profileNameLbl_.get()), "Dee");
  EXPECT_EQ(text(reader->senderNameLbl_.get()), "Dee");
  // The first stored row has the time 1700000000 + 1. Comparing with the same helper keeps the
  // check independent of how the time is formatted.
  EXPECT_EQ(text(reader->msgTimeLabel.get()), TKUtil::getTimeFromUTC(1700000001));
  EXPECT_TRUE(reader->msgTimeLabel->isVisible());
  EXPECT_EQ(reader->profilePicSp_->getTexture(), picture());
  EXPECT_TRUE(reader->unFriendButton->isVisible());
  EXPECT_TRUE(reader->farmVisitMenuItem_->isEnabled());
  // The menu sits one step ahead of the popup that holds it, since a lower number is asked first.
  // The confirmation's menu uses -132, which is behind the reader's -133, so the reader has to
  // disable its own menu while it is covered.
  EXPECT_EQ(reader->getTouchPriority(), -132);
  EXPECT_EQ(reader->mainMenu_->getTouchPriority(), -133);
  EXPECT_EQ(reader->getFriendPosition(), 2);
  EXPECT_EQ(reader->getTab(), kGSocialTabFriends);
}

// From position 1 of 3, two presses of next reach 3 and a third wraps to 1. One press of previous
// wraps straight to 3, and three bring it back to 1. With a single message both buttons stay on
// it.
TEST_F(ReaderTest, PagingWrapsAroundBothWays) {
  const struct {
    int count;
    bool next;
    int presses;
    int position;
  } cases[] = {{1, true, 1, 1}, {1, false, 1, 1}, {3, true, 2, 3}, {3, true, 3, 1}, {3, false, 1, 3}, {3, false, 3, 1}};
  int firstId = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + (c.next ? " next " : " previous ") + std::to_string(c.presses));
    // Each case starts from an empty table, otherwise the rows of the earlier cases for f3 would
    // raise the count.
    postingtests::gameDbSql("DELETE FROM social_messages");
    store("f3", c.count, firstId);
    TKReadSocialMessagePopUp* reader = open("f3");
    ASSERT_NE(reader, nullptr);
    for (int i = 0; i < c.presses; ++i) {
      if (c.next) {
        reader->nextMessagePressed(nullptr);
      } else {
        reader->PreviousMessagePressed(nullptr);
      }
    }
    // Ids run on from case to case. The third case starts at id 3, so position 3 of 3 must read
    // "3/3 text 5".
    EXPECT_EQ(view(reader), std::to_string(c.position) + "/" + std::to_string(c.count) + " text " +
                                std::to_string(firstId + c.position - 1));
    manager->removeAllPopUps();
    // Moving the ids on gives each case different texts, so a message left over from an earlier
    // case cannot pass for the right one.
    firstId += c.count;
  }
}

// After a delete the reader goes back one message, or stays at the front if the first one went.
// Deleting 2 of 3 shows "1/2 text 1", deleting 3 shows "2/2 text 2", and deleting 1 shows "1/2
// text 2".
TEST_F(ReaderTest, DeletingMovesToTheNeighbourAndEndsInTheEmptyState) {
  const struct {
    int deleteAt;
    const char* after;
  } cases[] = {{1, "1/2 text 2"}, {2, "1/2 text 1"}, {3, "2/2 text 2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deleteAt);
    postingtests::gameDbSql("DELETE FROM social_messages");
    store("f3", 3);
    // The per-user totals are kept in memory, so they are loaded while all three rows exist. The
    // delete then has a count of 3 to lower to 2.
    messages()->loadUnreadMsgCount();
    TKReadSocialMessagePopUp* reader = open("f3");
    ASSERT_NE(reader, nullptr);
    // The reader opens at position 1, so deleteAt - 1 presses reach the message to delete.
    for (int i = 1; i < c.deleteAt; ++i) reader->nextMessagePressed(nullptr);
    reader->deleteMsgPressed(nullptr);
    EXPECT_EQ(view(reader), c.after);
    EXPECT_EQ(messages()->getTotalMessagesAgainstUserId("f3"), 2);
    // A fresh query, checked apart from the total above, which comes from the manager's own count.
    // The call returns a reference the caller owns, hence adopt.
    KWRef<KWArray> left = KWRef<KWArray>::adopt(messages()->getSocialMessageModelsR("f3"));
    EXPECT_EQ(left->count(), 2) << "the row is gone from the database";
    manager->removeAllPopUps();
  }

  postingtests::gameDbSql("DELETE FROM social_messages");
  store("f3", 1);
  TKReadSocialMessagePopUp* reader = open("f3");
  ASSERT_NE(reader, nullptr);
  // Deleting the only message leaves no neighbour to move to, so the reader switches to its empty
  // state and stays open.
  reader->deleteMsgPressed(nullptr);
  EXPECT_EQ(view(reader), "empty");
  EXPECT_EQ(text(reader->messageStrLbl_.get()), "No messages");
  EXPECT_FALSE(reader->deleteMsgMenuItem_->isEnabled());
  EXPECT_FALSE(reader->nextMsgMenuItem_->isVisible());
  EXPECT_FALSE(reader->prvMsgMenuItem_->isVisible());
  EXPECT_FALSE(reader->msgTimeLabel->isVisible());
  // Reply and visit need the user and not a message, so they still work with no message left.
  EXPECT_TRUE(reader->replyMsgMenuItem_->isEnabled() && reader->farmVisitMenuItem_->isEnabled());
  reader->deleteMsgPressed(nullptr);  // nothing left to delete
  EXPECT_EQ(view(reader), "empty");
}

// The row is deleted first and the reader's list follows only on success, so a database failure
// leaves the view and the list as they were.
TEST_F(ReaderTest, AFailedDeleteKeepsTheMessage) {
  store("f3", 2);
  TKReadSocialMessagePopUp* reader = open("f3");
  ASSERT_NE(reader, nullptr);
  // Dropped after opening: the reader already holds its two messages in memory, and only the
  // delete can fail.
  postingtests::gameDbSql("DROP TABLE social_messages");
  reader->deleteMsgPressed(nullptr);
  EXPECT_EQ(view(reader), "1/2 text 1");
  EXPECT_EQ(reader->getMessages()->count(), 2);
}

// The first pass hands over what the query gives for a user with no rows, the second a null list.
// Both must end in the same state.
TEST_F(ReaderTest, AnEmptyOrMissingListOpensInTheEmptyState) {
  for (bool withList : {true, false}) {
    SCOPED_TRACE(withList);
    TKReadSocialMessagePopUp* reader = open("f3", kGSocialTabFriends, withList);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(view(reader), "empty");
    EXPECT_EQ(text(reader->messageStrLbl_.get()), "No messages");
    EXPECT_FALSE(reader->deleteMsgMenuItem_->isEnabled());
    // Paging wraps within the message count, and with a count of 0 there is no position to wrap
    // to, so both handlers must leave the view alone.
    reader->nextMessagePressed(nullptr);
    reader->PreviousMessagePressed(nullptr);
    EXPECT_EQ(view(reader), "empty");
    manager->removeAllPopUps();
  }
}

TEST_F(ReaderTest, WithoutALinkedUserTheNamesAreEmptyAndNoVisitOrUnfriend) {
  store("f3", 1);
  // Created by hand because open() passes a linked user and a picture, and this case needs null
  // for both.
  TKReadSocialMessagePopUp* reader =
      TKReadSocialMessagePopUp::getInstance(messages()->getSocialMessageModelsR("f3"), nullptr, kGSocialTabFriends, 2,
                                            nullptr);
  ASSERT_NE(reader, nullptr);
  held.push_back(engine::RefPtr<engine::Node>::retain(reader));
  manager->addAndShowPopUp(reader);
  EXPECT_EQ(text(reader->profileNameLbl_.get()), "");
  EXPECT_EQ(text(reader->senderNameLbl_.get()), "");
  EXPECT_FALSE(reader->unFriendButton->isVisible());
  EXPECT_FALSE(reader->farmVisitMenuItem_->isEnabled());
  // The message comes from the list and not from the user, so it is still shown.
  EXPECT_EQ(view(reader), "1/1 text 1");
  // The button is disabled, but the handler is called directly to prove that it checks for the
  // missing user itself.
  reader->farmVistPressed(nullptr);
  EXPECT_EQ(state()->getNeighborVisitFrom(), 0);
}

// The event and the unfriend button follow different rules. fb1 logs the friend event but has no
// unfriend button, g7 and g8 have both, and f3 and f4 log the follower event.
TEST_F(ReaderTest, ShowingAnUnreadMessageMarksItReadOnceWithTheEventOfTheRelation) {
  const struct {
    const char* id;
    bool unfriend;
    const char* event;
  } cases[] = {{"fb1", false, "READMESSAGEFRIEND"},  {"f3", false, "READMESSAGEFOLLOWER"},
               {"f4", false, "READMESSAGEFOLLOWER"}, {"g7", true, "READMESSAGEFRIEND"},
               {"g8", true, "READMESSAGEFRIEND"}};
  int firstId = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // The first row is unread and the second read. Rows of earlier cases are kept for the query at
    // the end, so the ids have to move on by two each time.
    store(c.id, 2, firstId);
    messages()->loadUnreadMsgCount();
    // Cases share event names and the log is not cleared between them, so only the growth since
    // this point counts.
    const size_t before = events(c.event).size();
    // This can be 0 although an unread row exists, for instance for a Facebook friend while
    // Facebook is not connected. The check further down is skipped then, as there is no count to
    // lower.
    const int unread = messages()->getUnReadMessageCount(c.id);
    TKReadSocialMessagePopUp* reader = open(c.id);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->unFriendButton->isVisible(), c.unfriend);
    std::vector<KWRef<KWMap>> logged = events(c.event);
    // Opening alone shows the unread message, so the event is there before a button is pressed.
    ASSERT_EQ(logged.size(), before + 1);
    const bool follower = std::string(c.event) == "READMESSAGEFOLLOWER";
    // Followers are logged under follower_id and friends under friend_id, so the key depends on
    // the case as well as the event name.
    EXPECT_EQ(logged.back()->getStringValueForKey(follower ? "follower_id" : "friend_id", ""), c.id);
    EXPECT_FALSE(logged.back()->getValueForKey("product_id"));
    if (unread > 0) {
      EXPECT_EQ(messages()->getUnReadMessageCount(c.id), unread - 1);
    }
    // The second message is read already; back on the first, nothing more is logged.
    reader->nextMessagePressed(nullptr);
    reader->nextMessagePressed(nullptr);
    EXPECT_EQ(events(c.event).size(), before + 1);
    manager->removeAllPopUps();
    firstId += 2;
  }
  // The rows of all five cases are still in the table, so this checks that each first message was
  // also marked in the database and not just in its model.
  EXPECT_TRUE(postingtests::gameDbRows("SELECT msg_id FROM social_messages WHERE is_read = 0").empty());
}

// Marking read depends on the database write. If that fails, the model stays unread and no event
// is logged, but the text is still shown.
TEST_F(ReaderTest, AMessageThatCannotBeMarkedReadStaysUnreadAndLogsNothing) {
  store("f4", 1);
  KWRef<KWArray> list = KWRef<KWArray>::adopt(messages()->getSocialMessageModelsR("f4"));
  // The list is fetched before the table goes, so the reader gets a valid unread message whose
  // update then has to fail.
  postingtests::gameDbSql("DROP TABLE social_messages");
  KWRef<TKSocialModelTwo> user = linked("f4");
  // getInstance takes over the list, so release() gives up the test's reference instead of leaving
  // two owners for one count. The reader is never added to the hud here: creating it is enough to
  // show the first message.
  TKReadSocialMessagePopUp* reader = TKReadSocialMessagePopUp::getInstance(list.release(), user.get(),
                                                                           kGSocialTabFollowers, 2, picture());
  ASSERT_NE(reader, nullptr);
  held.push_back(engine::RefPtr<engine::Node>::retain(reader));
  EXPECT_EQ(view(reader), "1/1 text 1");
  EXPECT_FALSE(static_cast<TKSocialMessageModel*>(reader->getMessages()->getValueAtIndex(0))->isRead());
  EXPECT_TRUE(events("READMESSAGEFOLLOWER").empty());
}

TEST_F(ReaderTest, ReplyOpensTheComposerAndWithNothingLeftClosesTheReaderFirst) {
  store("f3", 1);
  TKReadSocialMessagePopUp* reader = open("f3");
  ASSERT_NE(reader, nullptr);
  reader->replyMsgPressed(nullptr);
  auto* composer = app.find<TKWriteCannedSocialMessagePopUp>(hud);
  ASSERT_NE(composer, nullptr);
  EXPECT_TRUE(shown(reader)) << "the reader stays under the composer";
  EXPECT_EQ(composer->getReceiver()->getUserId(), "f3");
  EXPECT_EQ(composer->profilePicSp_->getTexture(), picture());
  EXPECT_FALSE(composer->getReturnToSocialPanel());
  manager->removeAllPopUps();
  // Removing the reader reopens the social panel. It is closed here so that the check for an open
  // panel below can only be met by the second removal.
  hud->closeSocialUiIfOpen();

  // Nothing was deleted in the first half, so the same stored message opens again and can be
  // removed to reach the empty state.
  reader = open("f3");
  ASSERT_NE(reader, nullptr);
  reader->deleteMsgPressed(nullptr);
  ASSERT_EQ(view(reader), "empty");
  reader->replyMsgPressed(nullptr);
  EXPECT_FALSE(shown(reader));
  EXPECT_TRUE(hud->getIsSocialOpen()) << "the reader's removal reopens the panel";
  composer = app.find<TKWriteCannedSocialMessagePopUp>(hud);
  ASSERT_NE(composer, nullptr);
  // The receiver and the picture come from the reader, so they must still reach the composer
  // although the reader is closed on the way.
  EXPECT_EQ(composer->getReceiver()->getUserId(), "f3");
  EXPECT_EQ(composer->profilePicSp_->getTexture(), picture());
  // Only the composer is left on the stack, unlike the first half, where the reader stayed beneath
  // it.
  EXPECT_EQ(manager->getStackedPopUpCount(), 1u);
}

TEST_F(ReaderTest, CloseRemovesTheReaderAndReopensThePanel) {
  TKReadSocialMessagePopUp* reader = open("f3");
  ASSERT_NE(reader, nullptr);
  // Asserted first, so the open panel at the end is known to come from closing the reader.
  ASSERT_FALSE(hud->getIsSocialOpen());
  reader->closePressed(nullptr);
  EXPECT_FALSE(shown(reader));
  EXPECT_TRUE(hud->getIsSocialOpen());
  EXPECT_EQ(manager->getStackedPopUpCount(), 0u);
}

// Only the friends tab keeps the Facebook flag and sets a neighbour index: open() passes position
// 2, which becomes index 1. The other three tabs clear the flag and leave the index at -7.
TEST_F(ReaderTest, TheVisitByTab) {
  const struct {
    kGSocialTabType tab;
    const char* event;
    const char* idKey;
    bool facebookFlagAfter;
    int friendIndex;
  } cases[] = {
      {kGSocialTabLatestHelpers, "VISITHELPERFARM", "helper_id", false, -7},
      {kGSocialTabFriends, "VISITFRIENDFARM", "friends_id", true, 1},
      {kGSocialTabFollowers, "VISITFOLLOWERFARM", "follower_id", false, -7},
      {kGSocialTabNeedy, "VISITHELPEREQUESTERFARM", "help_requester_id", false, -7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    // Each value starts at something the visit would visibly change. The flag starts true so that
    // clearing it shows, and -7 is an index that none of the tabs sets.
    state()->setNeighborVisitFrom(0);
    state()->setFriendNeighborIndex(-7);
    state()->getNeighborManager()->setIsFBFriend(true);
    const size_t before = events(c.event).size();
    TKReadSocialMessagePopUp* reader = open("f3", c.tab);
    ASSERT_NE(reader, nullptr);
    reader->farmVistPressed(nullptr);
    EXPECT_EQ(state()->getNeighborVisitFrom(), kNeighborVisitFromSocial);
    EXPECT_EQ(state()->getNeighborManager()->getIsFBFriend(), c.facebookFlagAfter);
    EXPECT_EQ(state()->getFriendNeighborIndex(), c.friendIndex);
    std::vector<KWRef<KWMap>> logged = events(c.event);
    ASSERT_EQ(logged.size(), before + 1);
    EXPECT_EQ(logged.back()->getStringValueForKey(c.idKey, ""), "f3");
    EXPECT_TRUE(shown(reader)) << "the reader stays for the visit";
    manager->removeAllPopUps();
  }

  // A tab the panel does not have does nothing at all.
  state()->setNeighborVisitFrom(0);
  // 7 is none of the tabs in the table above, so the handler must return before it changes the
  // visit source.
  TKReadSocialMessagePopUp* reader = open("f3", static_cast<kGSocialTabType>(7));
  ASSERT_NE(reader, nullptr);
  reader->farmVistPressed(nullptr);
  EXPECT_EQ(state()->getNeighborVisitFrom(), 0);
}

TEST_F(ReaderTest, VisitingThatUserDisablesTheVisit) {
  state()->setGameMode(kGameModeVisitingNeighbour);
  KWRef<KWMap> reply = KWRef<KWMap>::adopt(
      KWJsonUtil::createKWMapFromString(R"({"data": {"user": {"cid": "f3", "user_name": "Ann"}}})"));
  // The user in the reply, with cid f3, becomes the neighbour being visited, and the reader
  // compares its own user with that one.
  state()->loadGameStateFromServer(reply.get());
  ASSERT_NE(state()->getNeighborUser(), nullptr);
  // Both readers open during the same visit and differ only in their user, so the disabled button
  // on the first comes from the matching id.
  TKReadSocialMessagePopUp* same = open("f3");
  TKReadSocialMessagePopUp* other = open("f4");
  ASSERT_TRUE(same && other);
  EXPECT_FALSE(same->farmVisitMenuItem_->isEnabled());
  EXPECT_TRUE(other->farmVisitMenuItem_->isEnabled());
  manager->removeAllPopUps();
  // The visit is undone here so that the neighbour and the game mode do not carry over into later
  // code.
  state()->resetNeighborGameState();
  state()->setGameMode(kGameModeOwnFarm);
}

TEST_F(ReaderTest, TheConfirmationNamesTheFriendAndKeepsTheReaderQuiet) {
  store("g7", 2);
  TKReadSocialMessagePopUp* reader = open("g7");
  ASSERT_NE(reader, nullptr);
  reader->unfriendPressed(nullptr);
  TKUnfriendConfirm* confirm = confirmation();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(app.readerComplaints(), "");
  for (engine::Node* member : std::initializer_list<engine::Node*>{
           confirm->buttonsMenu.get(), confirm->descLabel.get(), confirm->titleLabel.get(),
           confirm->backgroundSprite_.get(), confirm->cancelButtonLabel.get(), confirm->confirmButtonLabel.get()})
    EXPECT_NE(member, nullptr);
  EXPECT_EQ(text(confirm->titleLabel.get()), "Warning");
  EXPECT_EQ(text(confirm->descLabel.get()), "Remove Dee from your friends?");
  EXPECT_EQ(confirm->descLabel->getFontSize(), 35);
  EXPECT_EQ(text(confirm->cancelButtonLabel.get()), "Keep");
  EXPECT_EQ(text(confirm->confirmButtonLabel.get()), "Remove");
  // This is behind the reader's menu at -133, so without disabling that menu a tap on a spot they
  // share would go to the reader.
  EXPECT_EQ(confirm->buttonsMenu->getTouchPriority(), -132);
  EXPECT_EQ(confirm->getTouchPriority(), -132);
  EXPECT_EQ(confirm->getReader(), reader);

  // A tap on the reader's next button lands under the confirmation and does nothing.
  app.tap(testsupport::HeadlessApp::centreOf(reader->nextMsgMenuItem_.get()));
  EXPECT_EQ(view(reader), "1/2 text 1");

  // Each way out leaves the reader as it was, its buttons working again.
  for (int way = 0; way < 2; ++way) {
    // Each pass leaves by one button and then opens a new confirmation, so the second pass has one
    // to close and the last one remains for the back key.
    SCOPED_TRACE(way);
    if (way == 0) confirm->cancelButtonPressed(nullptr);
    if (way == 1) confirm->closeButtonPressed(nullptr);
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_TRUE(shown(reader));
    EXPECT_TRUE(reader->mainMenu_->isEnabled());
    // Neither cancel nor close may send the request; only the confirm button does.
    EXPECT_TRUE(fetchesTo("/invite_unfriend").empty());
    reader->unfriendPressed(nullptr);
    confirm = confirmation();
    ASSERT_NE(confirm, nullptr);
  }
  manager->removeCurrentPopUp();  // the back key's way
  // None of the confirmation's buttons was pressed this time, so giving the menu back cannot
  // depend on their handlers alone.
  EXPECT_TRUE(reader->mainMenu_->isEnabled());
  app.tap(testsupport::HeadlessApp::centreOf(reader->nextMsgMenuItem_.get()));
  EXPECT_EQ(view(reader), "2/2 text 2") << "the reader's own buttons work again";
}

TEST_F(ReaderTest, AConfirmationWithoutAReaderOnlyCloses) {
  TKUnfriendConfirm* confirm = TKUnfriendConfirm::getInstance(nullptr, "");
  ASSERT_NE(confirm, nullptr);
  // Confirming closes the popup, and this reference keeps it readable for the check that it has
  // left the hud.
  engine::RefPtr<TKUnfriendConfirm> keep = engine::RefPtr<TKUnfriendConfirm>::retain(confirm);
  EXPECT_EQ(text(confirm->descLabel.get()), "Remove  from your friends?");
  manager->addAndShowPopUp(confirm);
  // With no reader there is nobody to unfriend, so confirming just closes the popup and sends
  // nothing.
  confirm->confirmButtonPressed(nullptr);
  EXPECT_FALSE(shown(confirm));
  EXPECT_TRUE(fetchesTo("/invite_unfriend").empty());
}

TEST_F(ReaderTest, AnUnfriendEndsTheGameFriendshipAndTakesTheReaderAway) {
  store("g7", 2);
  // The total has to be in memory as 2 before the unfriend, so that the 0 afterwards shows a real
  // recount.
  messages()->loadUnreadMsgCount();
  ASSERT_EQ(messages()->getTotalMessagesAgainstUserId("g7"), 2);
  TKReadSocialMessagePopUp* reader = unfriendSent();
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(confirmation(), nullptr);
  EXPECT_NE(lastUrl().find("user/u77/invite_unfriend"), std::string::npos) << lastUrl();
  EXPECT_EQ(lastBody()->getStringValueForKey("friend_id", ""), "g7");
  // While the request runs the reader refuses to be removed, which is why the close press below
  // has no effect.
  EXPECT_FALSE(reader->getIsRemovable());
  reader->closePressed(nullptr);
  EXPECT_TRUE(shown(reader)) << "not while the request runs";

  // A popup opened over the reader meanwhile stays; the reader goes.
  reader->replyMsgPressed(nullptr);
  ASSERT_NE(app.find<TKWriteCannedSocialMessagePopUp>(hud), nullptr);
  answerCall(fetchesTo("/invite_unfriend").back(), "{}");
  EXPECT_EQ(storedRelation("g7"), kSocialRelationUnfriended);
  EXPECT_EQ(messages()->getTotalMessagesAgainstUserId("g7"), 0) << "recounted without the user";
  EXPECT_TRUE(reader->getIsRemovable());
  EXPECT_EQ(reader->getUnfriendRequest(), nullptr);
  EXPECT_TRUE(shown(reader)) << "removed a moment later";
  // The answer only schedules the removal, and this step carries it out.
  app.step();
  EXPECT_FALSE(shown(reader));
  EXPECT_NE(app.find<TKWriteCannedSocialMessagePopUp>(hud), nullptr);
  EXPECT_EQ(manager->getStackedPopUpCount(), 1u);
  EXPECT_TRUE(hud->getIsSocialOpen());
}

TEST_F(ReaderTest, ARefusedUnfriendKeepsTheReaderAndShowsTheReason) {
  store("g7", 2);
  TKReadSocialMessagePopUp* reader = unfriendSent();
  ASSERT_NE(reader, nullptr);
  // The refusal code picks the text k_L_RESPONSE_CODE_1027, which the alert shows as "Not your
  // friend".
  refuse(1027);
  EXPECT_EQ(storedRelation("g7"), kSocialRelationGameFriend);
  EXPECT_TRUE(reader->getIsRemovable());
  // After a success the reader goes one step later, so stepping twice here proves that no removal
  // was scheduled.
  app.step(2);
  EXPECT_TRUE(shown(reader));
  auto* alert = app.find<TKAlertLayer>(hud);
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(text(alert->messageLabel_.get()), "Not your friend");
  // The reader's menu lies above the alert's touch priority; its taps do nothing meanwhile.
  app.tap(testsupport::HeadlessApp::centreOf(reader->nextMsgMenuItem_.get()));
  EXPECT_EQ(view(reader), "1/2 text 1");
  // Closing the alert gives the reader's menu back, so the same tap that did nothing before now
  // pages to the second message.
  alert->closeButtonPressed(nullptr);
  EXPECT_TRUE(shown(reader));
  EXPECT_EQ(manager->getStackedPopUpCount(), 1u);
  app.tap(testsupport::HeadlessApp::centreOf(reader->nextMsgMenuItem_.get()));
  EXPECT_EQ(view(reader), "2/2 text 2");

  // A transport failure the same way, with the server's silence as the reason.
  reader->unfriendPressed(nullptr);
  confirmation()->confirmButtonPressed(nullptr);
  failNetwork();
  app.step();
  EXPECT_TRUE(shown(reader));
  EXPECT_NE(app.find<TKAlertLayer>(hud), nullptr);
}

TEST_F(ReaderTest, AReaderGoneBeforeTheAnswerHearsNothing) {
  // A weak pointer, so that the test itself does not keep the reader alive and can see when it is
  // destroyed.
  engine::WeakPtr<TKReadSocialMessagePopUp> reader = unfriendSent();
  ASSERT_TRUE(reader);
  manager->removeAllPopUps();
  // The list in the fixture holds a reference to each popup opened. Without clearing it the reader
  // would outlive its removal and still receive the answer.
  held.clear();
  app.step();
  ASSERT_FALSE(reader) << "gone with its last holder";
  answerCall(fetchesTo("/invite_unfriend").back(), "{}");
  app.step(2);
  // The stored relation changes through the reader's handling of the answer, so a successful reply
  // with no reader left leaves g7 a game friend.
  EXPECT_EQ(storedRelation("g7"), kSocialRelationGameFriend);
}

}  // namespace
}  // namespace composertest
