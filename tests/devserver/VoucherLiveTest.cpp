// Vouchers against the running development server: a friend's voucher record reaches the player
// with the next post reply, is credited once, and stops coming once the player's stored time
// stamp has caught up with it.
#include <gtest/gtest.h>

#include <string>

#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/Gifts/TKGiftManager.h"
#include "Classes/UI/Gifts/TKVoucherManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "LiveClientFixture.h"

namespace devtest {
namespace {

class VoucherLiveTest : public LiveClientTest {
 protected:
  static TKGameState* state() { return TKGameState::sharedGameState(); }
  void postAndWait() {
    TKGameStateHandler* poster = state()->getGameStateHandler();
    ASSERT_EQ(poster->postGameState(), tk_kPostDataStatusInProgress);
    runUntil([poster] { return poster->getPostDataStatus() != tk_kPostDataStatusInProgress; });
    app_.step();
  }
};

TEST_F(VoucherLiveTest, AFriendsVoucherArrivesWithTheNextPostReplyAndCountsOnce) {
  ASSERT_EQ(state()->getUser()->getVouchers(), 0);
  ASSERT_TRUE(sql(std::string("INSERT INTO vouchers (receiver_key, sender_key, sender_name, amount, sent) VALUES ('") +
                  kUserKey + "', '" + kSecondUserKey + "', 'Bo', 1, " + std::to_string(kServerNow) + ")"));

  postAndWait();
  EXPECT_EQ(state()->getUser()->getVouchers(), 1);
  EXPECT_EQ(state()->getUser()->getVoucherTimeStamp(), kServerNow);
  EXPECT_EQ(KWUserDefaults::sharedInstance()->getIntForKey(kVoucherCountKey, 0), 1);
  EXPECT_TRUE(state()->getGiftManager()->isAnyNewGiftCard());
  EXPECT_EQ(controller_->getGiftCatalogNoticeCount(), 1) << "the badge is asked for one frame later";

  // The next post stores the new stamp; its reply and later ones bring the record no more.
  postAndWait();
  postAndWait();
  EXPECT_EQ(state()->getUser()->getVouchers(), 1);
  EXPECT_EQ(KWUserDefaults::sharedInstance()->getIntForKey(kVoucherCountKey, 0), 1);
  const std::string user = storedSection("user");
  EXPECT_NE(user.find("\"vouchers\":1,"), std::string::npos) << user;
  EXPECT_NE(user.find("\"vouchers_ts\":" + std::to_string(kServerNow)), std::string::npos) << user;
  Answer later = post(R"({"put_data": {}})");
  ASSERT_TRUE(later.status) << later.body;
  EXPECT_FALSE(later.response()["server_updates"].HasMember("vouchers")) << later.body;
}

}  // namespace
}  // namespace devtest
