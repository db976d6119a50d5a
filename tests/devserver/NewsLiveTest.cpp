// The newspaper between the library and the running development server: the slot a friend
// advertised on the stall reaches the player's newspaper, read by the library's manager; a slot
// without an advert and a player who is no friend stay out of it.
#include <gtest/gtest.h>

#include <string>

#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/NewsPaper/TKMailBoxManager.h"
#include "Classes/UI/NewsPaper/TKNewsModel.h"
#include "LiveClientFixture.h"
#include "platform/os/os.h"

namespace devtest {
namespace {

class NewsLiveTest : public LiveClientTest {
 protected:
  // The player puts the slots up on the own stall.
  void putUp(const std::string& userKey, const std::string& slots) {
    Answer added = gameAs(userKey, "POST", "/user/" + userKey + "/shop/add",
                          R"({"shop_items": )" + slots + R"(, "facebook_id": ""})");
    ASSERT_TRUE(added.status) << added.body;
  }
  static std::string slot(const char* cid, const char* good, int price, int quantity, int status) {
    return std::string(R"({"cid": ")") + cid + R"(", "meta_id": ")" + good + R"(", "position": 0, "price": )" +
           std::to_string(price) + R"(, "unlock_level": 1, "quantity": )" + std::to_string(quantity) +
           R"(, "status": )" + std::to_string(status) +
           R"(, "created_at": 1749990000, "facebook_id": "", "shop_id": "s", "user_name": "Bea"})";
  }
};

TEST_F(NewsLiveTest, AFriendsAdvertisedSlotReachesThePlayersNewspaper) {
  makePlayer(kThirdUserKey);
  putUp(kSecondUserKey, "[" + slot("1", "3_1_1", 30, 3, 2) + "," + slot("2", "3_1_2", 12, 1, 4) + "]");
  putUp(kThirdUserKey, "[" + slot("1", "3_2_1", 5, 2, 2) + "]");
  // The player follows B; C is no friend.
  Answer followed = gameAs(kUserKey, "POST", "/user/" + std::string(kUserKey) + "/v2/follow",
                           R"({"cid": ")" + std::string(kSecondUserKey) + R"("})");
  ASSERT_TRUE(followed.status) << followed.body;

  TKMailBoxManager* newspaper = TKGameState::sharedGameState()->getNewsPaperManager();
  newspaper->getNewsPaperFromServer();
  runUntil([newspaper] { return !newspaper->isFetchInFlight(); });
  ASSERT_EQ(newspaper->getIsServerSuccess(), TKMailBoxManager::kFetchSucceeded) << os::testing::logText();
  ASSERT_EQ(newspaper->getTotalNewsCount(), 1);
  TKNewsModel* advert = newspaper->getNewsAtIndex(0);
  EXPECT_EQ(advert->getUserId(), kSecondUserKey);
  EXPECT_EQ(advert->getMetaId(), "3_1_1");
  EXPECT_EQ(advert->getPrice(), 30u);
  EXPECT_EQ(advert->getQuantity(), 3);
  EXPECT_FALSE(advert->getUserName().empty());

  // Another player's own path is refused.
  Answer foreign = gameAs(kUserKey, "GET", "/user/" + std::string(kSecondUserKey) + "/news", "");
  EXPECT_FALSE(foreign.status);
}

}  // namespace
}  // namespace devtest
