// The roadside stall's paths of the server: slots added and removed by their owner, read back by
// the owner and by a visitor, and the starter stall every new farm gets.
#include <gtest/gtest.h>

#include <string>

#include "DevServerFixture.h"
#include "devserver/JsonText.h"

namespace devtest {
namespace {

class ShopRoutesTest : public DevServerTest {
 protected:
  void SetUp() override {
    DevServerTest::SetUp();
    connect();
    connect(kSecondUserKey);
  }
  Answer itemsOf(const std::string& owner, const std::string& signer = kUserKey) {
    return gameAs(signer, "GET", "/user/" + owner + "/shop/items");
  }
  Answer add(const std::string& slots, const std::string& signer = kUserKey) {
    return gameAs(signer, "POST", "/user/" + signer + "/shop/add",
                  R"({"shop_items": [)" + slots + R"(], "facebook_id": ""})");
  }
  Answer remove(const std::string& cid, const std::string& signer = kUserKey) {
    return gameAs(signer, "POST", "/user/" + signer + "/shop/remove", R"({"shop_id": "s", "cid": ")" + cid + "\"}");
  }
  static std::string text(const Answer& answer) { return devserver::JsonText::write(answer.response()); }
};

TEST_F(ShopRoutesTest, SlotsAreStoredByTheirIdAndReadByOwnerAndVisitor) {
  EXPECT_EQ(text(itemsOf(kUserKey)), "[]");
  ASSERT_TRUE(add(R"({"cid": "1", "meta_id": "3_1_1", "position": 0, "status": 2})").status);
  ASSERT_TRUE(add(R"({"cid": "2", "meta_id": "3_1_2", "position": 1, "status": 4})").status);
  // The same slot again replaces it.
  Answer again = add(R"({"cid": "1", "meta_id": "3_1_3", "position": 0, "status": 4})");
  ASSERT_TRUE(again.status) << again.body;
  const std::string both =
      R"([{"cid":"1","meta_id":"3_1_3","position":0,"status":4},{"cid":"2","meta_id":"3_1_2","position":1,"status":4}])";
  Answer own = itemsOf(kUserKey);
  ASSERT_TRUE(own.status) << own.body;
  EXPECT_TRUE(own.hashMatches());
  EXPECT_EQ(text(own), both);
  EXPECT_EQ(text(itemsOf(kUserKey, kSecondUserKey)), both) << "a visitor reads the same";
  EXPECT_EQ(text(itemsOf(kSecondUserKey, kSecondUserKey)), "[]") << "each stall its own";

  ASSERT_TRUE(remove("1").status);
  EXPECT_EQ(text(itemsOf(kUserKey)), R"([{"cid":"2","meta_id":"3_1_2","position":1,"status":4}])");
}

TEST_F(ShopRoutesTest, BadBodiesOtherStallsAndUnknownPlayersAreRefused) {
  struct Case {
    const char* why;
    Answer answer;
    int code;
  };
  const Case cases[] = {
      {"no slot", gameAs(kUserKey, "POST", "/user/" + std::string(kUserKey) + "/shop/add", R"({"facebook_id": ""})"),
       1400},
      {"a slot without an id", add(R"({"meta_id": "3_1_1"})"), 1400},
      {"no slot to remove", gameAs(kUserKey, "POST", "/user/" + std::string(kUserKey) + "/shop/remove", "{}"), 1400},
      {"another player's stall",
       gameAs(kUserKey, "POST", "/user/" + std::string(kSecondUserKey) + "/shop/add",
              R"({"shop_items": [{"cid": "1"}]})"),
       1403},
      {"a player who does not exist", itemsOf("guest-99"), 1403},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_FALSE(c.answer.status) << c.answer.body;
    EXPECT_EQ(c.answer.code, c.code);
  }
  EXPECT_EQ(text(itemsOf(kSecondUserKey)), "[]");
}

TEST_F(ShopRoutesTest, TheStarterStallHasItsFacingStagesAndThreeSlots) {
  rapidjson::Document data = connect(kThirdUserKey);
  ASSERT_TRUE(data.IsObject() && data.HasMember("grid_objs"));
  const rapidjson::Value& stall = data["grid_objs"]["shop"];
  ASSERT_TRUE(stall.IsObject());
  EXPECT_EQ(stall["orientation"].GetInt(), 0);
  EXPECT_EQ(stall["cash_upgrade_stage"].GetInt(), 0);
  EXPECT_EQ(stall["friends_upgrade_stage"].GetInt(), 0);
  EXPECT_EQ(stall["available_slots"].GetInt(), 3);
}

}  // namespace
}  // namespace devtest
