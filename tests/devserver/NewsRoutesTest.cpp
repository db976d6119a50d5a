// The newspaper's path of the server: the advertised slots (status 2) of the signer's friends
// (follows either way and Facebook friends in force) as adverts with the seller's id, name and
// Facebook id; slots without an advert, ended follows and strangers stay out; only the signer's
// own newspaper can be read.
#include <gtest/gtest.h>

#include <string>

#include "DevServerFixture.h"
#include "devserver/JsonText.h"
#include "devserver/RelationStore.h"

namespace devtest {
namespace {

class NewsRoutesTest : public DevServerTest {
 protected:
  void SetUp() override {
    DevServerTest::SetUp();
    connect();
    connect(kSecondUserKey);
    connect(kThirdUserKey);
  }
  Answer news(const std::string& owner = kUserKey, const std::string& signer = kUserKey) {
    return gameAs(signer, "GET", "/user/" + owner + "/news");
  }
  void putUp(const std::string& signer, const std::string& slots) {
    Answer added = gameAs(signer, "POST", "/user/" + signer + "/shop/add",
                          R"({"shop_items": [)" + slots + R"(], "facebook_id": ""})");
    ASSERT_TRUE(added.status) << added.body;
  }
  void link(const char* kind, const std::string& from, const std::string& to, const char* status) {
    devserver::Relation relation;
    relation.kind = kind;
    relation.from = from;
    relation.to = to;
    relation.status = status;
    relation.time = kServerNow;
    int64_t id = 0;
    std::string error;
    ASSERT_TRUE(server().relations().save(relation, &id, &error)) << error;
  }
  // "seller:good:price" of each advert of the reply.
  static std::vector<std::string> adverts(const Answer& answer) {
    std::vector<std::string> out;
    const rapidjson::Value& list = answer.response()["newspaper"];
    for (const rapidjson::Value& advert : list.GetArray())
      out.push_back(devserver::JsonText::stringMember(advert, "user_id") + ":" +
                    devserver::JsonText::stringMember(advert, "meta_id") + ":" +
                    std::to_string(advert["price"].GetInt64()));
    return out;
  }
};

TEST_F(NewsRoutesTest, TheAdvertisedSlotsOfFriendsComeAsAdverts) {
  Answer empty = news();
  ASSERT_TRUE(empty.status) << empty.body;
  EXPECT_TRUE(empty.hashMatches());
  EXPECT_TRUE(adverts(empty).empty()) << "no friends yet";

  putUp(kSecondUserKey, R"({"cid": "1", "meta_id": "3_1_1", "price": 30, "quantity": 3, "status": 2,)"
                        R"( "facebook_id": "fb-b", "user_name": "Bea"},)"
                        R"({"cid": "2", "meta_id": "3_1_2", "price": 9, "quantity": 1, "status": 4},)"
                        R"({"cid": "3", "meta_id": "3_1_3", "price": 5, "quantity": 1, "status": 3})");
  putUp(kThirdUserKey, R"({"cid": "1", "meta_id": "3_2_1", "price": 0, "quantity": 2, "status": 2})");
  EXPECT_TRUE(adverts(news()).empty()) << "strangers' stalls stay out";

  // B follows the player: one way is enough.
  link("follow", kSecondUserKey, kUserKey, "following");
  Answer one = news();
  ASSERT_EQ(adverts(one), std::vector<std::string>{std::string(kSecondUserKey) + ":3_1_1:30"});
  const rapidjson::Value& advert = one.response()["newspaper"][0];
  EXPECT_EQ(advert["quantity"].GetInt(), 3);
  EXPECT_EQ(devserver::JsonText::stringMember(advert, "user_name"), "Bea");
  EXPECT_EQ(devserver::JsonText::stringMember(advert, "facebook_id"), "fb-b");

  // C is a Facebook friend; the follow of B ends.
  link("facebook", kUserKey, kThirdUserKey, "friends");
  link("follow", kSecondUserKey, kUserKey, "unfollowed");
  EXPECT_EQ(adverts(news()), std::vector<std::string>{std::string(kThirdUserKey) + ":3_2_1:0"});
}

TEST_F(NewsRoutesTest, OnlyTheOwnNewspaperCanBeRead) {
  Answer foreign = news(kSecondUserKey, kUserKey);
  EXPECT_FALSE(foreign.status);
  EXPECT_EQ(foreign.code, devserver::DevServer::kWrongUser) << foreign.body;
}

}  // namespace
}  // namespace devtest
