// The train orders path of the server: a player's orders as its own posts stored them, for the
// player and for a visiting neighbour, and nothing for a player who does not exist.
#include <gtest/gtest.h>

#include <string>

#include "DevServerFixture.h"
#include "devserver/JsonText.h"

namespace devtest {
namespace {

class TrainRoutesTest : public DevServerTest {
 protected:
  void SetUp() override {
    DevServerTest::SetUp();
    connect();
    connect(kSecondUserKey);
  }
  Answer ordersOf(const std::string& owner, const std::string& signer = kUserKey) {
    return gameAs(signer, "GET", "/user/" + owner + "/train/orders");
  }
  static std::string text(const Answer& answer) { return devserver::JsonText::write(answer.response()); }
};

TEST_F(TrainRoutesTest, OrdersComeBackAsPostedToTheOwnerAndToAVisitor) {
  Answer none = ordersOf(kUserKey);
  ASSERT_TRUE(none.status) << none.body;
  EXPECT_EQ(text(none), "[]") << "no train yet";

  Answer posted = post(R"({"put_data": {"train_orders": [{"cid": "0", "meta_id": "3_2_1", "state": 0},)"
                       R"( {"cid": "1", "meta_id": "3_2_1", "state": 1}]}})");
  ASSERT_TRUE(posted.status) << posted.body;
  // A later post replaces an order by its id.
  ASSERT_TRUE(post(R"({"put_data": {"train_orders": [{"cid": "1", "meta_id": "3_2_1", "state": 4}]}})").status);
  const std::string expected = R"([{"cid":"0","meta_id":"3_2_1","state":0},{"cid":"1","meta_id":"3_2_1","state":4}])";
  Answer own = ordersOf(kUserKey);
  ASSERT_TRUE(own.status) << own.body;
  EXPECT_TRUE(own.hashMatches());
  EXPECT_EQ(text(own), expected);
  Answer visit = ordersOf(kUserKey, kSecondUserKey);
  ASSERT_TRUE(visit.status) << visit.body;
  EXPECT_EQ(text(visit), expected);
  EXPECT_EQ(text(ordersOf(kSecondUserKey, kSecondUserKey)), "[]") << "each farm its own";
}

TEST_F(TrainRoutesTest, UnknownPlayerAndOtherMethodsAreRefused) {
  Answer unknown = ordersOf("guest-99");
  EXPECT_FALSE(unknown.status);
  EXPECT_EQ(unknown.code, 1403);
  Answer written = gameAs(kUserKey, "POST", "/user/" + std::string(kUserKey) + "/train/orders", "{}");
  EXPECT_FALSE(written.status);
  EXPECT_EQ(written.code, 1405);
}

}  // namespace
}  // namespace devtest
