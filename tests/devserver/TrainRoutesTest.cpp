// The train paths of the server: a player's orders as its own posts stored them, for the player
// and for a visiting neighbour, and nothing for a player who does not exist; the signed player's
// train points, a whole number the client can hold, stored for the leaderboards.
#include <gtest/gtest.h>

#include <string>

#include "DevServerFixture.h"
#include "devserver/JsonText.h"
#include "platform/os/os.h"

namespace devtest {
namespace {

// Two connected players, one as owner and one as visitor, exercise the orders path and the points
// path of the server. Orders are written with game-state posts and read back through ordersOf,
// then compared as whole JSON text. Points are posted to the rank path but checked with SQL on the
// train_points table, since a GET on that path is refused.
class TrainRoutesTest : public DevServerTest {
 protected:
  void SetUp() override {
    DevServerTest::SetUp();
    connect();
    connect(kSecondUserKey);
  }
  // Without a signer the owner's path is read by kUserKey, so reading the second player's own farm
  // takes both arguments.
  Answer ordersOf(const std::string& owner, const std::string& signer = kUserKey) {
    return gameAs(signer, "GET", "/user/" + owner + "/train/orders");
  }
  // Hides the base class's text, which runs a query, so the tests below have to call that one as
  // DevServerTest::text.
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
  // Order "0" is missing from the second post and stays as it was; order "1" goes from state 1 to
  // 4 and keeps its place in the list.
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
  // Signed by the owner on its own path, so only the method is left to refuse.
  Answer written = gameAs(kUserKey, "POST", "/user/" + std::string(kUserKey) + "/train/orders", "{}");
  EXPECT_FALSE(written.status);
  EXPECT_EQ(written.code, 1405);
}

TEST_F(TrainRoutesTest, PostedPointsReplaceThePlayersBalance) {
  const std::string path = "/" + std::string(kUserKey) + "/rank/post_points";
  // The values are posted one after another for the same player: 0 after 35 shows that a balance
  // is replaced, neither added to nor kept at its highest. 4294967295 is 2^32 - 1, the largest
  // unsigned 32-bit number.
  for (const char* points : {"35", "0", "4294967295"}) {
    SCOPED_TRACE(points);
    Answer posted = gameAs(kUserKey, "POST", path, std::string(R"({"points": )") + points + "}");
    ASSERT_TRUE(posted.status) << posted.body;
    EXPECT_TRUE(posted.hashMatches());
    EXPECT_EQ(text(posted), "{}");
    EXPECT_EQ(DevServerTest::text("SELECT points FROM train_points WHERE user_key = '" + std::string(kUserKey) + "'"), points);
  }
  // Three posts leave one row, so a post updates the player's row instead of adding another.
  EXPECT_EQ(count("SELECT COUNT(*) FROM train_points"), 1);
}

TEST_F(TrainRoutesTest, PointsThatAreNoBalanceOrAnotherPlayersAreRefused) {
  // Stores a balance of 7 first, so that a refused post which still wrote something would show up
  // below.
  ASSERT_TRUE(gameAs(kUserKey, "POST", "/" + std::string(kUserKey) + "/rank/post_points", R"({"points": 7})").status);
  // 4294967296 is one more than the largest value accepted above, and "9" would pass if texts were
  // converted to numbers. The last row has a valid body, so its 1403 comes from the path alone.
  const struct {
    const char* name;
    std::string path;
    const char* body;
    int code;
  } cases[] = {
      {"negative", "/" + std::string(kUserKey) + "/rank/post_points", R"({"points": -1})", 1400},
      {"above 32 bits", "/" + std::string(kUserKey) + "/rank/post_points", R"({"points": 4294967296})", 1400},
      {"a fraction", "/" + std::string(kUserKey) + "/rank/post_points", R"({"points": 2.5})", 1400},
      {"a text", "/" + std::string(kUserKey) + "/rank/post_points", R"({"points": "9"})", 1400},
      {"missing", "/" + std::string(kUserKey) + "/rank/post_points", "{}", 1400},
      {"another player's", "/" + std::string(kSecondUserKey) + "/rank/post_points", R"({"points": 9})", 1403},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Answer refused = gameAs(kUserKey, "POST", c.path, c.body);
    EXPECT_FALSE(refused.status) << refused.body;
    EXPECT_EQ(refused.code, c.code);
  }
  EXPECT_EQ(DevServerTest::text("SELECT points FROM train_points WHERE user_key = '" + std::string(kUserKey) + "'"), "7");
  EXPECT_EQ(count("SELECT COUNT(*) FROM train_points"), 1) << "nothing for the other player";
  Answer read = gameAs(kUserKey, "GET", "/" + std::string(kUserKey) + "/rank/post_points");
  EXPECT_EQ(read.code, 1405);
  // The log names no player of a rank path.
  const std::string log = os::testing::logText();
  EXPECT_NE(log.find("/<user>/rank/post_points"), std::string::npos) << log;
  // The refused post above used the second player's path, so its key would stand before "/rank" if
  // paths were logged as they came.
  EXPECT_EQ(log.find(std::string(kSecondUserKey) + "/rank"), std::string::npos) << log;
}

}  // namespace
}  // namespace devtest
