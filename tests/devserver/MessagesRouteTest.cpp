// The message routes: a send is stored from the signed player whatever the body claims, polls
// give the receiver's messages after a time stamp oldest first in pages, and strangers, other
// players' paths and bad time stamps are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DevServerFixture.h"

namespace devtest {
namespace {

class MessagesRouteTest : public DevServerTest {
 protected:
  void SetUp() override {
    DevServerTest::SetUp();
    // The players must exist before the update below, since an UPDATE that matches no row changes
    // nothing and still succeeds.
    for (const char* key : {kUserKey, kSecondUserKey}) ASSERT_FALSE(makePlayer(key).empty());
    ASSERT_TRUE(sql("UPDATE sections SET body = json_set(body, '$.user_name', 'Cat') WHERE user_key = 'guest-8'"
                    " AND name = 'user'"));
  }
  static std::string path(const std::string& user, const std::string& rest) { return "/user/" + user + rest; }
  // Path and signature both belong to the real sender, while the body claims another name and id.
  // The text is pasted into the JSON as it is, so it must not contain characters that JSON needs
  // escaped.
  Answer sendAs(const std::string& from, const std::string& to, const std::string& text) {
    return gameAs(from, "POST", path(from, "/messages/send"),
                  R"({"message": ")" + text + R"(", "receiver_id": ")" + to +
                      R"(", "sender_name": "forged", "sender_id": "guest-9"})");
  }
  // "cid sender name receiver text sent_at" of each message of a poll.
  static std::vector<std::string> listed(const Answer& answer) {
    // The list stays empty both for a poll without messages and for an answer that has no messages
    // member, so check the status as well where the difference matters.
    std::vector<std::string> out;
    const rapidjson::Value& response = answer.response();
    if (!response.IsObject() || !response.HasMember("messages")) return out;
    for (const auto& m : response["messages"].GetArray()) {
      out.push_back(std::to_string(m["cid"].GetInt64()) + " " + m["sender_id"].GetString() + " " +
                    m["sender_name"].GetString() + " " + m["receiver_id"].GetString() + " " +
                    m["message"].GetString() + " " + std::to_string(m["sent_at"].GetInt64()));
    }
    return out;
  }
  // A missing flag counts as false, as does an answer whose response is not an object.
  static bool hasMore(const Answer& answer) {
    const rapidjson::Value& response = answer.response();
    return response.IsObject() && response.HasMember("has_more") && response["has_more"].GetBool();
  }
};

TEST_F(MessagesRouteTest, ASendIsStoredFromTheSignedPlayerAndPolledByTheReceiver) {
  Answer sent = sendAs(kSecondUserKey, kUserKey, "hi it''s me");
  ASSERT_TRUE(sent.status) << sent.body;
  EXPECT_TRUE(sent.hashMatches());
  Answer polled = gameAs(kUserKey, "GET", path(kUserKey, "/messages?timestamp=0"));
  ASSERT_TRUE(polled.status) << polled.body;
  // The first message gets cid 1, the name comes from the stored user section and the time from
  // the server's clock. The doubled quote comes back exactly as it was sent.
  EXPECT_EQ(listed(polled), std::vector<std::string>{"1 guest-8 Cat guest-7 hi it''s me " + std::to_string(kServerNow)});
  EXPECT_FALSE(hasMore(polled));
  // Nothing after the message's own time; nothing for its sender.
  EXPECT_TRUE(listed(gameAs(kUserKey, "GET", path(kUserKey, "/messages?timestamp=" + std::to_string(kServerNow))))
                  .empty());
  // The sender polls from time 0 and still gets nothing, because a poll selects by receiver.
  EXPECT_TRUE(listed(gameAs(kSecondUserKey, "GET", path(kSecondUserKey, "/messages?timestamp=0"))).empty());
}

TEST_F(MessagesRouteTest, PollsComeOldestFirstInPages) {
  // With two messages to a page, the three sent below need two polls.
  server().setMessagesPageSize(2);
  // The times are out of order on purpose: cid 1 is sent at +30, cid 2 at +10 and cid 3 at +20.
  // Sorting by cid would therefore give a different list from sorting by time.
  for (int64_t at : {kServerNow + 30, kServerNow + 10, kServerNow + 20}) {
    // The time is captured by value, since the server keeps the clock after this pass of the loop
    // has ended.
    server().setClock([at] { return at; });
    Signing signing;
    signing.userKey = kSecondUserKey;
    // The signature's time moves along with the server's clock, so the two agree for each send.
    signing.timestamp = at;
    ASSERT_TRUE(game("POST", path(kSecondUserKey, "/messages/send"),
                     R"({"message": "m", "receiver_id": "guest-7", "sender_name": "x"})", signing)
                    .status);
  }
  server().setClock([] { return kServerNow + 30; });
  Signing signing;
  signing.timestamp = kServerNow + 30;
  Answer first = game("GET", path(kUserKey, "/messages?timestamp=0"), "", signing);
  // The two earliest messages fill the page, and the one at +30 is left over, which has_more must
  // report.
  EXPECT_EQ(listed(first), (std::vector<std::string>{"2 guest-8 Cat guest-7 m " + std::to_string(kServerNow + 10),
                                                     "3 guest-8 Cat guest-7 m " + std::to_string(kServerNow + 20)}));
  EXPECT_TRUE(hasMore(first));
  // The next page is asked for with the time of the last message received. Only later messages
  // match +20, so cid 3 is not repeated and cid 1 at +30 is the only one left.
  Answer second = game("GET", path(kUserKey, "/messages?timestamp=" + std::to_string(kServerNow + 20)), "", signing);
  EXPECT_EQ(listed(second), std::vector<std::string>{"1 guest-8 Cat guest-7 m " + std::to_string(kServerNow + 30)});
  EXPECT_FALSE(hasMore(second));
}

// The client polls on from the last "sent_at" of a page, so a page must end with a whole second.
TEST_F(MessagesRouteTest, PagesNeverSplitASecond) {
  struct Case {
    const char* name;
    std::vector<int64_t> sentAt;              // offsets from the server time, in send order
    std::vector<std::vector<int64_t>> pages;  // the offsets each poll gives
  };
  const Case cases[] = {
      {"a second fuller than a page comes whole", {10, 10, 10, 20}, {{10, 10, 10}, {20}}},
      {"a second cut by the page waits for the next", {10, 20, 20}, {{10}, {20, 20}}},
      {"seconds that fit the page", {10, 10, 20}, {{10, 10}, {20}}},
  };
  server().setMessagesPageSize(2);
  int64_t base = kServerNow;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(sql("DELETE FROM messages"));
    for (size_t i = 0; i < c.sentAt.size(); ++i) {
      const int64_t at = base + c.sentAt[i];
      server().setClock([at] { return at; });
      Signing signing;
      signing.userKey = kSecondUserKey;
      signing.timestamp = at;
      ASSERT_TRUE(game("POST", path(kSecondUserKey, "/messages/send"),
                       R"({"message": "m )" + std::to_string(i) + R"(", "receiver_id": "guest-7"})", signing)
                      .status);
    }
    const int64_t last = base + c.sentAt.back();
    server().setClock([last] { return last; });
    Signing signing;
    signing.timestamp = last;
    int64_t pollFrom = base;
    std::vector<std::vector<int64_t>> pages;
    bool more = true;
    while (more && pages.size() <= c.pages.size()) {
      Answer polled = game("GET", path(kUserKey, "/messages?timestamp=" + std::to_string(pollFrom)), "", signing);
      ASSERT_TRUE(polled.status) << polled.body;
      std::vector<int64_t> page;
      for (const auto& m : polled.response()["messages"].GetArray()) {
        page.push_back(m["sent_at"].GetInt64() - base);
        pollFrom = std::max(pollFrom, m["sent_at"].GetInt64());
      }
      pages.push_back(page);
      more = hasMore(polled);
    }
    EXPECT_EQ(pages, c.pages);
    base = last + 100;  // the next case's sends come later than every message before
  }
}

// Each request carries the default signature, that of guest-7, so a path naming guest-8 stands for
// acting as another player.
TEST_F(MessagesRouteTest, RefusedRequests) {
  struct Case {
    const char* name;
    std::string method, route, body;
    // The code expected in the answer's envelope, compared besides the status so that a refusal
    // for a different reason also fails.
    int code;
  };
  const Case cases[] = {
      {"unknown receiver", "POST", path(kUserKey, "/messages/send"), R"({"message": "m", "receiver_id": "nobody"})",
       devserver::DevServer::kWrongUser},
      {"to oneself", "POST", path(kUserKey, "/messages/send"), R"({"message": "m", "receiver_id": "guest-7"})",
       devserver::DevServer::kWrongUser},
      {"no text", "POST", path(kUserKey, "/messages/send"), R"({"message": 5, "receiver_id": "guest-8"})",
       devserver::DevServer::kMalformedBody},
      {"another player's send", "POST", path(kSecondUserKey, "/messages/send"),
       R"({"message": "m", "receiver_id": "guest-7"})", devserver::DevServer::kWrongUser},
      {"another player's messages", "GET", path(kSecondUserKey, "/messages?timestamp=0"), "",
       devserver::DevServer::kWrongUser},
      {"time stamp no number", "GET", path(kUserKey, "/messages?timestamp=soon"), "",
       devserver::DevServer::kMalformedBody},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Answer answer = game(c.method, c.route, c.body);
    EXPECT_FALSE(answer.status) << answer.body;
    EXPECT_EQ(answer.code, c.code) << answer.body;
  }
  // Four of the cases are sends; none of them may leave a row behind.
  EXPECT_EQ(count("SELECT COUNT(*) FROM messages"), 0);
}

}  // namespace
}  // namespace devtest
