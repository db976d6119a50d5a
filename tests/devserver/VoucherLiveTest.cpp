// Vouchers against the running development server: a friend's voucher record reaches the player
// with the next post reply, is credited once, and stops coming once the player's stored time
// stamp has caught up with it; on the loaded farm the gift catalogue object then wears its badge,
// and a tap on it tells the cards before the catalogue opens.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/Farm/TKUIFeaturedItem.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Loader/TKGameLoader.h"
#include "Classes/UI/GiftPopUp/TKGiftPaperLayer.h"
#include "Classes/UI/GiftPopUp/TKGiftReceivedPopUp.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/Gifts/TKGiftManager.h"
#include "Classes/UI/Gifts/TKVoucherManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/zip/KWZipUtil.h"
#include "LiveClientFixture.h"
#include "devserver/JsonText.h"
#include "devserver/StoreCatalogue.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/java/JavaSide.h"
#include "platform/os/os.h"
#include "virtual_goods/VGUtil.h"
#include "virtual_goods/catalogue/VGObject.h"

namespace devtest {
namespace {

// Inserts voucher rows straight into the server's database, lets the client post its game state,
// and follows the record from the reply into the user's balance, the time stamp and the count kept
// in KWUserDefaults. The row has to be inserted before the post whose reply should bring it, and a
// further post is needed to store the new stamp. GiftShopLiveTest builds on the same posting step,
// but first loads the farm from the server and puts the gift shop on the map, so that the badge
// and the pop-ups behind a tap can be checked too.
class VoucherLiveTest : public LiveClientTest {
 protected:
  static TKGameState* state() { return TKGameState::sharedGameState(); }
  // Runs one post to its end. No other post may be in flight, and the wait ends on failure as well
  // as success, so callers have to check the effects. A failed assertion leaves only this helper,
  // not the test.
  void postAndWait() {
    TKGameStateHandler* poster = state()->getGameStateHandler();
    ASSERT_EQ(poster->postGameState(), tk_kPostDataStatusInProgress);
    runUntil([poster] { return poster->getPostDataStatus() != tk_kPostDataStatusInProgress; });
    // One more frame, because the badge is asked for a frame after the reply is handled.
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
  // This count is kept apart from the balance: it covers the cards the player has not been told
  // of, and drops to 0 once they are shown while the vouchers stay.
  EXPECT_EQ(KWUserDefaults::sharedInstance()->getIntForKey(kVoucherCountKey, 0), 1);
  EXPECT_TRUE(state()->getGiftManager()->isAnyNewGiftCard());
  EXPECT_EQ(controller_->getGiftCatalogNoticeCount(), 1) << "the badge is asked for one frame later";

  // The next post stores the new stamp; its reply and later ones bring the record no more.
  postAndWait();
  postAndWait();
  // Three posts have gone out by now, so a record credited with every reply would give 3.
  EXPECT_EQ(state()->getUser()->getVouchers(), 1);
  EXPECT_EQ(KWUserDefaults::sharedInstance()->getIntForKey(kVoucherCountKey, 0), 1);
  const std::string user = storedSection("user");
  // The comma belongs to the search: without it a balance of 10 or 12 would match as well.
  EXPECT_NE(user.find("\"vouchers\":1,"), std::string::npos) << user;
  EXPECT_NE(user.find("\"vouchers_ts\":" + std::to_string(kServerNow)), std::string::npos) << user;
  // A bare post with empty put_data carries no stamp, so the server can leave the vouchers out
  // only by what it has stored.
  Answer later = post(R"({"put_data": {}})");
  ASSERT_TRUE(later.status) << later.body;
  EXPECT_FALSE(later.response()["server_updates"].HasMember("vouchers")) << later.body;
}

// The player's farm as the server keeps it, over the server's catalogue, with the gift catalogue
// object on the map.
class GiftShopLiveTest : public VoucherLiveTest {
 protected:
  // The order counts: the catalogue is installed before the farm is loaded, and the shop is placed
  // from the model that the loaded farm holds.
  void SetUp() override {
    VoucherLiveTest::SetUp();
    installServerCatalogue();
    // A fatal assertion inside the helper returns only from the helper, so SetUp has to stop
    // itself here.
    if (HasFatalFailure()) return;
    rapidjson::Document data = connect(kUserKey);
    ASSERT_TRUE(data.IsObject());
    // The loader takes a whole reply, so the bare data from connect is wrapped in a "data" member
    // again.
    KWRef<KWMap> reply = KWRef<KWMap>::adopt(
        KWJsonUtil::createKWMapFromString(R"({"data": )" + devserver::JsonText::write(data) + "}"));
    ASSERT_TRUE(reply);
    ASSERT_TRUE(state()->loadGameStateFromServer(reply.get())) << os::testing::logText();
    TKUser* player = state()->getUser();
    // The second flag word holds the steps from 32 on, so a step's bit is its number less 32: step
    // 35 would be bit 3, value 8. The OR keeps the flags already set.
    player->updateTutorialFlag2(player->getTutorialFlag2() | (1 << (kTutorialStepGiftCatalogIntro - 32)));
    placeGiftShop();
    javaside::JavaSide::instance().script().setReturn(javaside::kUtilHelper, "getAppVersion", 1.5f);
  }
  void TearDown() override {
    if (TKPopUpManager* popups = state()->getPopUpManager()) popups->removeAllPopUps();
    // SetUp may have stopped before the shop was placed. The grid cell is cleared with the same
    // location and size that filled it, while the model is still held, so the grid does not keep a
    // view that is about to be released.
    if (shop_) {
      shop_->removeFromParentAndCleanup(true);
      controller_->getGridController()->updateObjectAreaGrid(nullptr, shopModel_->getLocation(), GridSize{1, 1},
                                                             controller_->getBackgroundTMXLayer());
    }
    shop_.reset();
    shopModel_.reset();
    VoucherLiveTest::TearDown();
    VGObject::freeAccessMap();
  }
  // Takes the model from the current farm by its type; with several matches the last one wins, and
  // with no list the assertion reports it. The view is then added to the scene and entered in the
  // grid at the model's own location, which is independent of the point it is drawn at.
  void placeGiftShop() {
    KWArray* featured = state()->getFarmManager()->getCurrentFarm()->getFeaturedItems();
    for (int i = 0; featured && i < featured->count(); ++i) {
      auto* model = dynamic_cast<TKObject*>(featured->getValueAtIndex(i));
      if (model && model->getObjectType() == kObjectTypeGiftShop) shopModel_ = KWRef<TKObject>::retain(model);
    }
    ASSERT_TRUE(shopModel_) << "the starter farm's gift catalogue object";
    shop_ = engine::RefPtr<TKUIFeaturedItem>::adopt(new TKUIFeaturedItem(shopModel_.get(), engine::Point(200, 200)));
    controller_->getMainScene()->addChild(shop_.get());
    controller_->getGridController()->updateObjectAreaGrid(shop_.get(), shopModel_->getLocation(), GridSize{1, 1},
                                                           controller_->getBackgroundTMXLayer());
  }
  // The sprite may not exist yet, which counts as no badge.
  bool badgeShown() const { return shop_->getNotificationSprite() && shop_->getNotificationSprite()->isVisible(); }

  KWRef<TKObject> shopModel_;
  engine::RefPtr<TKUIFeaturedItem> shop_;
};

TEST_F(GiftShopLiveTest, AFriendsVoucherBadgesTheGiftShopWhoseTapTellsItThenOpensTheCatalogue) {
  ASSERT_EQ(state()->getFarmManager()->getFeatureItemForObjectType(kObjectTypeGiftShop), shop_.get());
  ASSERT_FALSE(badgeShown());
  ASSERT_TRUE(sql(std::string("INSERT INTO vouchers (receiver_key, sender_key, sender_name, amount, sent) VALUES ('") +
                  kUserKey + "', '" + kSecondUserKey + "', 'Bo', 1, " + std::to_string(kServerNow) + ")"));
  postAndWait();
  // The second post shows that the record is not credited again; otherwise the balance would be 2.
  postAndWait();
  EXPECT_EQ(state()->getUser()->getVouchers(), 1) << "credited once";
  EXPECT_TRUE(badgeShown());

  controller_->featureObjectsBubbleEffectCallback(kObjectTypeGiftShop, shop_.get());
  // The cast tells which pop-up came first: it gives null if the catalogue had opened at once.
  auto* told = dynamic_cast<TKGiftReceivedPopUp*>(state()->getPopUpManager()->getCurrentPopUp());
  ASSERT_NE(told, nullptr);
  EXPECT_EQ(told->getGiftCardCount(), 1);
  told->okPressed(nullptr);
  app_.step();
  EXPECT_FALSE(badgeShown());
  // The default of -1 shows that a 0 was really stored, since a missing key would read as -1.
  EXPECT_EQ(KWUserDefaults::sharedInstance()->getIntForKey(kVoucherCountKey, -1), 0);
  auto* catalogue = dynamic_cast<TKGiftPaperLayer*>(state()->getPopUpManager()->getCurrentPopUp());
  ASSERT_NE(catalogue, nullptr);
  EXPECT_EQ(catalogue->getGiftCount(), 1) << "the server's gift on offer at this version and time";
  // Telling the cards clears the notice only; the voucher itself is still there to spend.
  EXPECT_EQ(catalogue->getLeftCard().balance->text(), "1");

  // The next tap opens the catalogue directly.
  state()->getPopUpManager()->removeAllPopUps();
  controller_->featureObjectsBubbleEffectCallback(kObjectTypeGiftShop, shop_.get());
  EXPECT_NE(dynamic_cast<TKGiftPaperLayer*>(state()->getPopUpManager()->getCurrentPopUp()), nullptr);
}

}  // namespace
}  // namespace devtest
