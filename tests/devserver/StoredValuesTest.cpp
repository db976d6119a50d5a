// The values the server stores have the types and ranges the game holds them in: a stall slot's
// numbers, a message's length, the names of a user record. Anything else is refused with 1400
// and nothing of the request is kept; texts come back whole (a NUL in them too), and a message
// page stays small whatever was stored.
#include <gtest/gtest.h>

#include <string>

#include "DevServerFixture.h"
#include "devserver/JsonText.h"
#include "devserver/StoredValues.h"

namespace devtest {
namespace {

using devserver::DevServer;
using devserver::StoredValues;

class StoredValuesTest : public DevServerTest {
 protected:
  void SetUp() override {
    DevServerTest::SetUp();
    connect();
    connect(kSecondUserKey);
  }
  static std::string slot(const std::string& price, const std::string& quantity, const std::string& more = "") {
    return R"({"cid": "guest-7_s1", "meta_id": "2_1_1", "shop_id": "guest-7_shop", "position": 0, "unlock_level": 1,)"
           R"( "status": 2, "created_at": 1750000000, "price": )" +
           price + R"(, "quantity": )" + quantity + more + "}";
  }
  Answer addSlot(const std::string& slotText) {
    return gameAs(kUserKey, "POST", "/user/guest-7/shop/add", R"({"shop_items": [)" + slotText + R"(], "facebook_id": ""})");
  }
  Answer sendMessage(const std::string& jsonText) {
    return gameAs(kUserKey, "POST", "/user/guest-7/messages/send",
                  R"({"message": )" + jsonText + R"(, "receiver_id": "guest-8"})");
  }
  static std::string repeated(const std::string& piece, size_t times) {
    std::string text;
    for (size_t i = 0; i < times; ++i) text += piece;
    return text;
  }
};

TEST_F(StoredValuesTest, StallSlotsOutsideTheGamesRangesAreRefused) {
  struct Case {
    const char* what;
    std::string slot;
  } refused[] = {
      {"negative price", slot("-1", "5")},
      {"price past 32 bits", slot("2147483648", "5")},
      {"price as text", slot("\"12\"", "5")},
      {"price with a fraction", slot("1.5", "5")},
      {"negative quantity", slot("5", "-1")},
      {"quantity of 2^63", slot("5", "9223372036854775808")},
      {"quantity past 16 bits", slot("5", "65536")},
      {"status outside 1 to 4", slot("5", "5", R"(, "status": 9)")},
      {"time past a 32-bit long", slot("5", "5", R"(, "created_at": 4294967296)")},
      {"id too long", slot("5", "5", R"(, "buyer_id": ")" + std::string(200, 'b') + "\"")},
      // The game keeps the last of two members of one name: each is checked.
      {"a second price past 32 bits", slot("5", "5", R"(, "price": 4294967296)")},
      {"seller name as a number", slot("5", "5", R"(, "user_name": 7)")},
  };
  for (const Case& test : refused) {
    SCOPED_TRACE(test.what);
    Answer added = addSlot(test.slot);
    EXPECT_FALSE(added.status) << added.body;
    EXPECT_EQ(added.code, DevServer::kMalformedBody);
    // A game-state post carries slots too, and is refused alike.
    Answer posted = post(R"({"put_data": {"shop_items": [)" + test.slot + "]}}");
    EXPECT_EQ(posted.code, DevServer::kMalformedBody) << posted.body;
    EXPECT_EQ(count("SELECT COUNT(*) FROM records WHERE list = 'shop_items'"), 0);
  }
  Answer largest = addSlot(slot("2147483647", "65535"));
  ASSERT_TRUE(largest.status) << largest.body;
  const std::string stored = devserver::JsonText::write(gameAs(kUserKey, "GET", "/user/guest-7/shop/items").response());
  EXPECT_NE(stored.find(R"("price":2147483647)"), std::string::npos) << stored;
  EXPECT_NE(stored.find(R"("quantity":65535)"), std::string::npos) << stored;
}

TEST_F(StoredValuesTest, MessagesAndNamesHaveTheLengthsThePopupsTake) {
  const std::string longest = repeated("a", StoredValues::kMaxMessageBytes);
  struct Case {
    const char* what;
    std::string message;  // JSON text of the value
    bool taken;
  } cases[] = {
      {"the longest message", "\"" + longest + "\"", true},
      {"a byte longer", "\"" + longest + "a\"", false},
      {"64 KB", "\"" + repeated("b", 64 * 1024) + "\"", false},
      {"a NUL inside", R"("hello\u0000there")", true},
      {"empty", R"("")", false},
      {"a number", "12", false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    Answer sent = sendMessage(test.message);
    EXPECT_EQ(sent.status, test.taken) << sent.body.substr(0, 200);
    if (!test.taken) {
      EXPECT_EQ(sent.code, DevServer::kMalformedBody);
    }
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM messages"), 2);
  // The NUL and what follows it come back.
  Answer page = gameAs(kSecondUserKey, "GET", "/user/guest-8/messages?timestamp=0");
  ASSERT_TRUE(page.status) << page.body;
  const rapidjson::Value& messages = page.response()["messages"];
  ASSERT_EQ(messages.Size(), 2u);
  const rapidjson::Value& withNul = messages[1]["message"];
  EXPECT_EQ(std::string(withNul.GetString(), withNul.GetStringLength()), std::string("hello\0there", 11));

  struct Name {
    const char* what;
    std::string user;  // members of the posted user record
    bool taken;
  } names[] = {
      {"a farm name of 20 characters", R"("farm_name": ")" + repeated("\xc3\xa9", 20) + "\"", true},
      {"a farm name of 21", R"("farm_name": ")" + repeated("f", 21) + "\"", false},
      {"a player name of 65 characters", R"("user_name": ")" + repeated("n", 65) + "\"", false},
      {"a player name as a number", R"("user_name": 65)", false},
      {"a player name with a NUL", R"("user_name": "Ann\u0000ie")", true},
  };
  for (const Name& test : names) {
    SCOPED_TRACE(test.what);
    Answer posted = post(R"({"put_data": {"user": {"cid": "guest-7", )" + test.user + "}}}");
    EXPECT_EQ(posted.status, test.taken) << posted.body;
    if (!test.taken) {
      EXPECT_EQ(posted.code, DevServer::kMalformedBody);
    }
  }
  EXPECT_EQ(storedSection("user").find(repeated("f", 21)), std::string::npos);
  // The name with its NUL signs the next message whole.
  ASSERT_TRUE(sendMessage(R"("from Annie")").status);
  Answer later = gameAs(kSecondUserKey, "GET", "/user/guest-8/messages?timestamp=0");
  ASSERT_TRUE(later.status) << later.body;
  const rapidjson::Value& sender = later.response()["messages"][2]["sender_name"];
  EXPECT_EQ(std::string(sender.GetString(), sender.GetStringLength()), std::string("Ann\0ie", 6));
}

TEST_F(StoredValuesTest, AMessagePageStaysSmallWhateverWasStored) {
  // Messages as long as an older server took them, stored behind the routes' back.
  const std::string huge = repeated("m", 4 * 1024 * 1024);
  for (int i = 0; i < 12; ++i)
    ASSERT_TRUE(sql("INSERT INTO messages (sender_key, sender_name, receiver_key, message, sent_at) VALUES"
                    " ('guest-7', 'Ann', 'guest-8', '" + huge + "', " + std::to_string(kServerNow - 100 + i) + ")"));
  Answer page = gameAs(kSecondUserKey, "GET", "/user/guest-8/messages?timestamp=0");
  ASSERT_TRUE(page.status);
  EXPECT_EQ(page.response()["messages"].Size(), 1u);
  EXPECT_TRUE(page.response()["has_more"].GetBool());
  EXPECT_LT(page.body.size(), 5u * 1024 * 1024);
}

}  // namespace
}  // namespace devtest
