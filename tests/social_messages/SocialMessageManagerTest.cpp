// Player messages over the scripted network: pages stored and counted, reading, deleting, expiry,
// the resend gate, the poll timer and paging, and sending.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Main/TKMainController.h"
#include "Classes/Social/TKFacebookManager.h"
#include "Classes/Social/TKGameDBManager.h"
#include "Classes/SocialMessages/TKSocialMessageManager.h"
#include "Classes/SocialMessages/TKSocialMessageModel.h"
#include "Classes/SocialMessages/TKSocialMessagesManagerDelegate.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/GameState/TKUserState.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "platform/engine/LabelTTF.h"
#include "tests/posting/GameDbRows.h"
#include "tests/posting/PostingFixture.h"
#include "tests/social_messages/ComposerFixture.h"
#include "virtual_goods/VGUtil.h"

namespace {

using postingtests::Rows;

// An engine object, as the composers are: the manager watches it.
class Composer : public engine::Ref, public TKSocialMessagesManagerDelegate {
 public:
  // Results are kept in order in a list, so a composer told twice would show two entries and fail
  // the comparison.
  void tkMessageSendingSucess() override { results.push_back("sent"); }
  void tkMessageSendingFailed() override { results.push_back("failed"); }
  std::vector<std::string> results;
};

// Each test feeds the manager scripted replies and then compares two things separately: the rows,
// read straight from the database, and the counts the manager holds in memory. The two can differ
// until the counts are loaded again.
class SocialMessageManagerTest : public postingtests::PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    composertest::useDefaultMessageConstants();
    // Expiry and the resend gate are measured against the server clock, so the tests place their
    // times relative to this value.
    now = VGGameLoader::sharedInstance()->getServerTime();
    // The path is static and outlives a test, so it is cleared before the database is filled and
    // again in TearDown.
    VGUtil::sStorePath_.clear();
    db()->populateGameDB();
    // A followed friend, a Facebook friend and a stranger who is no linked user.
    sql("INSERT INTO social_linked_users VALUES ('f3','Ann','',5,3,21,1,0);"
        "INSERT INTO social_linked_users VALUES ('fb1','Bob','fb',5,1,22,1,0)");
  }
  void TearDown() override {
    VGUtil::sStorePath_.clear();
    PostingTest::TearDown();
  }
  int64_t now = 0;  // the server clock, in seconds

  static TKGameDBManager* db() { return TKGameDBManager::sharedInstance(); }
  static TKSocialMessageManager* messages() { return TKSocialMessageManager::sharedInstance(); }

  static void sql(const std::string& text) { postingtests::gameDbSql(text); }
  static Rows rows(const std::string& select) { return postingtests::gameDbRows(select); }
  // Starts the manager (expiry, count, first poll) and answers the poll with the page.
  void pollAnswered(const std::string& page, bool hasMore = false) {
    messages()->requestServerForMessages();
    answerPoll(page, hasMore);
  }
  // The page is pasted into the reply as raw JSON, so a test can also pass something that is not
  // an array.
  void answerPoll(const std::string& page, bool hasMore = false) {
    answer(std::string(R"({"has_more": )") + (hasMore ? "true" : "false") + R"(, "messages": )" + page + "}");
  }
  // cid becomes the msg_id column and sent_at the msg_time column. The text is inserted without
  // escaping, so it must already be valid inside a JSON string.
  static std::string message(int cid, const char* sender, int64_t sentAt, const char* text = "hello") {
    return R"({"cid": )" + std::to_string(cid) + R"(, "sender_id": ")" + sender +
           R"(", "receiver_id": "u77", "message": ")" + text + R"(", "sent_at": )" + std::to_string(sentAt) + "}";
  }
};

// A message is unread if it is later than the stamp, and each stored one can raise the stamp. From
// 150, oldest first, 100 is read while 200 and then 300 are unread. Newest first, 300 is unread
// and lifts the stamp to 300, so 200 and 100 count as read.
TEST_F(SocialMessageManagerTest, APageIsJudgedAgainstTheSeenTimeStampAsItGoes) {
  struct Case {
    const char* name;
    std::string page;
    Rows stored;  // cid|is_read
    int unread;
  };
  const Case cases[] = {
      {"oldest first", "[" + message(1, "f3", 100) + "," + message(2, "f3", 200) + "," + message(3, "f3", 300) + "]",
       {"1|1", "2|0", "3|0"}, 2},
      {"newest first", "[" + message(3, "f3", 300) + "," + message(2, "f3", 200) + "," + message(1, "f3", 100) + "]",
       {"1|1", "2|1", "3|0"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the counts and the poll state of the previous case along with the manager.
    TKSocialMessageManager::purgeSharedInstance();
    sql("DELETE FROM social_messages");
    // The previous case left the stamp at 300, which would make the whole page count as read.
    state()->getUserStats()->setSocialMsgTS(150);
    pollAnswered(c.page);
    EXPECT_EQ(rows("SELECT msg_id, is_read FROM social_messages ORDER BY msg_id"), c.stored);
    EXPECT_EQ(messages()->getUnReadMessageCount("f3"), c.unread);
    EXPECT_EQ(messages()->getTotalMessagesAgainstUserId("f3"), 3);
    EXPECT_EQ(state()->getUserStats()->getSocialtMsgTS(), 300u);
    // The stamp is kept twice, in the user's stats and in the database, and both must agree.
    EXPECT_EQ(db()->getValueOfConstantFormDb("social_msg_ts"), 300);
  }
  // The next poll asks from the greatest time stored.
  messages()->requestServerForMessages();
  EXPECT_NE(lastUrl().find("user/u77/messages?timestamp=300"), std::string::npos) << lastUrl();
}

TEST_F(SocialMessageManagerTest, DuplicatesQuotesStrangersAndOddElements) {
  state()->getUserStats()->setSocialMsgTS(150);
  // Id 5 comes twice and keeps its first text and time. A doubled quote is stored as one and a
  // lone quote survives. The bare 42 is logged and skipped without stopping the page, as id 9
  // after it is stored: with no time it gets 0 and counts as read, and its numeric message becomes
  // an empty text.
  pollAnswered("[" + message(5, "f3", 400, "it''s") + "," + message(5, "f3", 401, "again") + "," +
               message(6, "f3", 402, "a lone ' quote") + "," + message(7, "fb1", 403) + "," +
               message(8, "stranger", 404) + R"(, 42, {"cid": 9, "sender_id": "f3", "receiver_id": "u77",)"
               R"( "message": 12}])");
  EXPECT_EQ(rows("SELECT msg_id, sender_id, msg_text, is_read, msg_time FROM social_messages ORDER BY msg_id"),
            (Rows{"5|f3|it's|0|400", "6|f3|a lone ' quote|0|402", "7|fb1|hello|0|403", "8|stranger|hello|0|404",
                  "9|f3||1|0"}));
  // The greatest time belongs to the stranger's message, so the stamp follows each stored message
  // and not just those of linked users.
  EXPECT_EQ(db()->getValueOfConstantFormDb("social_msg_ts"), 404);
  EXPECT_TRUE(os::testing::logContains("not a map"));
  // Ids 5 and 6 are unread and 9 is read, which gives f3 two unread out of three.
  EXPECT_EQ(messages()->getUnReadMessageCount("f3"), 2);
  EXPECT_EQ(messages()->getTotalMessagesAgainstUserId("f3"), 3);
  EXPECT_EQ(messages()->getUnReadMessageCount("fb1"), 0) << "a Facebook friend counts only while connected";
  EXPECT_EQ(messages()->getUnreadMessageCount(), 2);

  TKFacebookManager::getSharedInstance()->facebookConnectFinished(true);
  // The counts are loaded again after connecting, and Bob's message now joins them: 2 + 1 = 3.
  messages()->loadUnreadMsgCount();
  EXPECT_EQ(messages()->getUnReadMessageCount("fb1"), 1);
  EXPECT_EQ(messages()->getUnreadMessageCount(), 3);

  // Messages from someone who is not a linked user are stored and can be listed, but they are left
  // out of the counts.
  KWRef<KWArray> fromStranger = KWRef<KWArray>::adopt(messages()->getSocialMessageModelsR("stranger"));
  ASSERT_TRUE(fromStranger);
  EXPECT_EQ(fromStranger->count(), 1);
  EXPECT_EQ(messages()->getTotalMessagesAgainstUserId("stranger"), 0);
}

TEST_F(SocialMessageManagerTest, MessagesThatAreNoArrayStoreNothing) {
  // The page is an object where the array belongs, so the reply as a whole is still a valid map.
  pollAnswered(R"({"cid": 1})");
  EXPECT_EQ(rows("SELECT msg_id FROM social_messages"), Rows{});
  EXPECT_TRUE(os::testing::logContains("no array of messages"));
}

TEST_F(SocialMessageManagerTest, AMessageWithoutAnIdIsDroppedNotTakenForADuplicate) {
  state()->getUserStats()->setSocialMsgTS(0);
  // If a missing id were read as 0, "one" would take that id and the real message with id 0 would
  // be dropped as its duplicate.
  pollAnswered(R"([{"sender_id": "f3", "receiver_id": "u77", "message": "one", "sent_at": 100},)"
               R"( {"sender_id": "f3", "receiver_id": "u77", "message": "two", "sent_at": 110},)" +
               message(0, "f3", 120, "zero") + "]");
  EXPECT_EQ(rows("SELECT msg_id, msg_text FROM social_messages"), Rows{"0|zero"})
      << "a message with id 0 is no duplicate of one without an id";
  EXPECT_TRUE(os::testing::logContains("a message from f3 sent at 100 has no id; skipped"));
  EXPECT_TRUE(os::testing::logContains("a message from f3 sent at 110 has no id; skipped"));
  EXPECT_EQ(db()->getValueOfConstantFormDb("social_msg_ts"), 120);
}

// A row that cannot be written leaves the time stamps below its message, so the next poll asks
// for it again; the messages around it are stored.
TEST_F(SocialMessageManagerTest, AMessageThatCannotBeStoredIsAskedForAgain) {
  state()->getUserStats()->setSocialMsgTS(0);
  // The trigger makes the insert of id 2 fail and lets the others through, so the failure falls in
  // the middle of a page.
  sql("CREATE TRIGGER full_disk BEFORE INSERT ON social_messages WHEN NEW.msg_id = 2"
      " BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  pollAnswered("[" + message(1, "f3", 100) + "," + message(2, "f3", 200) + "," + message(3, "f3", 300) + "]");
  EXPECT_EQ(rows("SELECT msg_id FROM social_messages ORDER BY msg_id"), (Rows{"1", "3"}));
  EXPECT_TRUE(os::testing::logContains("message 2 could not be stored"));
  // One second below the failed message's time of 200. Message 3 was stored at 300, but letting
  // the stamp follow it would skip message 2 for good.
  EXPECT_EQ(db()->getValueOfConstantFormDb("social_msg_ts"), 199);
  messages()->requestServerForMessages();
  EXPECT_NE(lastUrl().find("timestamp=199"), std::string::npos) << lastUrl();

  sql("DROP TRIGGER full_disk");
  // Message 3 arrives a second time and is ignored as a duplicate. Message 2 at 200 is later than
  // the stamp of 199, so it is stored as unread, and the stamp can then move on to 300.
  answerPoll("[" + message(2, "f3", 200) + "," + message(3, "f3", 300) + "]");
  EXPECT_EQ(rows("SELECT msg_id, is_read FROM social_messages ORDER BY msg_id"), (Rows{"1|0", "2|0", "3|0"}))
      << "the message asked for again is still unread";
  EXPECT_EQ(db()->getValueOfConstantFormDb("social_msg_ts"), 300);
}

TEST_F(SocialMessageManagerTest, AReplyThatIsNoMapIsLogged) {
  messages()->requestServerForMessages();
  // Answered directly because answerPoll would wrap the content in a map, and this case needs a
  // reply that is an array at the top level.
  answerCall(lastFetch(), "[1, 2]");
  EXPECT_EQ(rows("SELECT msg_id FROM social_messages"), Rows{});
  EXPECT_TRUE(os::testing::logContains("the messages reply holds no map"));
}

TEST_F(SocialMessageManagerTest, ReadingAndDeletingMoveTheirOwnCounts) {
  state()->getUserStats()->setSocialMsgTS(0);
  pollAnswered("[" + message(1, "f3", 100, "first") + "," + message(2, "f3", 200, "second") + "]");
  // Changed behind the manager's back: the row is read, but the count in memory still says two
  // unread.
  sql("UPDATE social_messages SET is_read = 1 WHERE msg_id = 1");
  KWRef<KWArray> list = KWRef<KWArray>::adopt(messages()->getSocialMessageModelsR("f3"));
  ASSERT_TRUE(list);
  ASSERT_EQ(list->count(), 2);
  // The list owns the model, so this pointer is good only while the list is held. It is used again
  // for the deletion at the end.
  auto* first = static_cast<TKSocialMessageModel*>(list->getValueAtIndex(0));
  EXPECT_EQ(first->getMsgId(), 2) << "unread first";
  EXPECT_FALSE(first->isRead());
  EXPECT_EQ(first->getMessageStr(), "second");
  EXPECT_EQ(first->getRecieverId(), "u77");
  EXPECT_EQ(first->getMsgTime(), 200);

  EXPECT_EQ(messages()->getUnReadMessageCount("f3"), 2);  // counted before the update above
  EXPECT_TRUE(messages()->handleSocialMessageReading(2, "f3"));
  // The count goes from 2 to 1 to 0 over the first two calls, and the third leaves it at 0 instead
  // of going negative. Reading a message that is already read still reports success.
  EXPECT_TRUE(messages()->handleSocialMessageReading(1, "f3"));  // already read: still lowers
  EXPECT_TRUE(messages()->handleSocialMessageReading(1, "f3"));
  EXPECT_EQ(messages()->getUnReadMessageCount("f3"), 0);
  EXPECT_EQ(rows("SELECT is_read FROM social_messages WHERE msg_id = 2"), Rows{"1"});

  EXPECT_TRUE(messages()->handleSocialMessageDeletion(first));
  EXPECT_EQ(messages()->getTotalMessagesAgainstUserId("f3"), 1);
  EXPECT_EQ(rows("SELECT msg_id FROM social_messages"), Rows{"1"});
}

TEST_F(SocialMessageManagerTest, OldReadMessagesExpireOnlyOnceThereAreFifty) {
  // Thirty days back in seconds. A read message of exactly this age may expire, while one a second
  // younger, like id 800, may not.
  const int64_t old = now - 30 * 86400;
  sql("INSERT INTO social_messages VALUES (900, 'f3', 'u77', 'unread', 0, " + std::to_string(old - 5) + ")");
  for (int i = 0; i < 49; ++i) {
    sql("INSERT INTO social_messages VALUES (" + std::to_string(i + 1) + ", 'f3', 'u77', 'x', 1, " +
        std::to_string(old - i) + ")");
  }
  sql("INSERT INTO social_messages VALUES (800, 'f3', 'u77', 'recent', 1, " + std::to_string(old + 1) + ")");
  messages()->requestServerForMessages();
  // All 51 rows stay: 49 old read ones, one old unread and one recent read. Fifty read rows are
  // not enough, because the recent one does not count towards the limit.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM social_messages")[0], "51");

  // The fiftieth old read message. The next request removes all fifty together and leaves the
  // unread and the recent one.
  sql("INSERT INTO social_messages VALUES (50, 'f3', 'u77', 'x', 1, " + std::to_string(old) + ")");
  messages()->requestServerForMessages();
  EXPECT_EQ(rows("SELECT msg_id FROM social_messages ORDER BY msg_id"), (Rows{"800", "900"}));
}

TEST_F(SocialMessageManagerTest, ResendGateByTheTimeOfTheLastSend) {
  // The two texts differ in their unit, so the bubble shows which of them was chosen.
  KWFileUtil::writeStringToFile(R"({"SOCIAL_MSG_RESEND_MSG_TEXT": "wait %s min to write %s",)"
                                R"( "SOCIAL_MSG_RESEND_MSG_TEXT_SEC": "wait %s s to write %s"})",
                                tempDir() + "texts.json");
  KWLocaleManager::sharedInstance()->configure(tempDir() + "texts.json");
  TKControlLayer* hud = TKControlLayer::sharedControlLayer();
  struct Case {
    const char* name;
    int64_t lastSend;  // 0: never
    bool passes;
    const char* shown;
  };
  // The gate lasts 70 seconds. After 5 seconds 65 remain, shown as 1 minute; after 15 seconds 55
  // remain, under a minute and so shown in seconds; after 70 nothing remains. A time in the future
  // passes, so a clock that was set back does not lock the player out.
  const Case cases[] = {
      {"never written", 0, true, ""},
      {"5 s ago", now - 5, false, "wait 1 min to write Ann"},
      {"15 s ago", now - 15, false, "wait 55 s to write Ann"},
      {"70 s ago", now - 70, true, ""},
      {"in the future", now + 100, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this a bubble from the previous case would still be found when the present one
    // passes and shows nothing.
    hud->getContainerNode()->removeChildByTag(TKMainController::kBubbleLabelTag, true);
    sql("DELETE FROM social_msg_sent_time");
    if (c.lastSend) sql("INSERT INTO social_msg_sent_time VALUES ('f3', " + std::to_string(c.lastSend) + ")");
    EXPECT_EQ(messages()->canSendMsgToUser("f3", "Ann"), c.passes);
    // With no bubble on the hud the cast gives null, which is compared below as an empty string.
    auto* bubble =
        dynamic_cast<engine::LabelTTF*>(hud->getContainerNode()->getChildByTag(TKMainController::kBubbleLabelTag));
    EXPECT_EQ(bubble ? std::string(bubble->getString()) : std::string(), c.shown);
  }

  // A failed send still gates: the time was recorded before the post.
  sql("DELETE FROM social_msg_sent_time");
  Composer composer;
  EXPECT_TRUE(messages()->handleSocialMessageSending("f3", "hi", &composer));
  refuse(1500);
  EXPECT_EQ(composer.results, std::vector<std::string>{"failed"});
  EXPECT_FALSE(messages()->canSendMsgToUser("f3", "Ann"));
}

TEST_F(SocialMessageManagerTest, OneTimerAndPagingThatEnds) {
  messages()->requestServerForMessages();
  messages()->requestServerForMessages();
  // Both requests poll at once, so the count is taken after them and what follows comes from the
  // timer. Two timers would give started + 2.
  const size_t started = fetches();
  app.advanceSeconds(70.5);
  EXPECT_EQ(fetches(), started + 1) << "one poll timer";

  // A two-page reply polls twice, the second from the first page's time stamp.
  answerPoll("[" + message(1, "f3", 100) + "]", true);
  EXPECT_EQ(fetches(), started + 2);
  EXPECT_NE(lastUrl().find("timestamp=100"), std::string::npos) << lastUrl();
  answerPoll("[" + message(2, "f3", 200) + "]", false);
  EXPECT_EQ(fetches(), started + 2);

  // "has_more" without progress ends the paging.
  messages()->requestServerForMessages();
  const size_t before = fetches();
  // An empty page leaves the time stamp where it was, so following "has_more" would send the same
  // request over and over.
  answerPoll("[]", true);
  EXPECT_EQ(fetches(), before);
  EXPECT_TRUE(os::testing::logContains("paging ends"));
}

TEST_F(SocialMessageManagerTest, SendingPostsTheMessageAndTellsTheComposer) {
  Composer composer;
  EXPECT_TRUE(messages()->handleSocialMessageSending("f3", "it''s me", &composer));
  EXPECT_NE(lastUrl().find("user/u77/messages/send"), std::string::npos) << lastUrl();
  KWRef<KWMap> body = lastBody();
  ASSERT_TRUE(body);
  // The doubled quote is sent just as it was given; only the receiving side turns it into a single
  // one.
  EXPECT_EQ(body->getStringValueForKey("message", ""), "it''s me");
  EXPECT_EQ(body->getStringValueForKey("receiver_id", ""), "f3");
  // The time is already stored although the reply has not come yet, which is what makes the resend
  // gate hold after a failed send.
  EXPECT_EQ(rows("SELECT user_id, last_msg_time FROM social_msg_sent_time"), Rows{"f3|" + std::to_string(now)});
  answer();
  EXPECT_EQ(composer.results, std::vector<std::string>{"sent"});

  // A composer that goes before the reply hears nothing.
  {
    // The inner scope destroys this composer before the reply arrives, and the manager must notice
    // that instead of calling it.
    Composer gone;
    messages()->handleSocialMessageSending("fb1", "bye", &gone);
  }
  answer();
  EXPECT_EQ(composer.results, std::vector<std::string>{"sent"});
}

}  // namespace
