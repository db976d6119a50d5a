// The mailbox's blinking notice: it shows and goes on the farm's mailbox object, and the farm's
// loading shows it on the own farm while the special item sale runs.
#include "Classes/Common/TKAssetNames.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/Farm/TKUIFeaturedItem.h"
#include "Classes/Farm/TKUIObjectFactory.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/UI/ItemSale/TKItemSaleModel.h"
#include "Classes/UI/ItemSale/TKItemsSaleManager.h"
#include "Classes/UI/NewsPaper/TKMailBoxManager.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "tests/farm_objects/FarmObjectsFixture.h"
#include "tests/support/ServerClock.h"

namespace newspapertest {
namespace {

// The featured row of type 17 in the farm objects' catalogue.
constexpr const char* kMailbox = "1_3_3";

// Puts a mailbox on the farm the way a loaded farm gets one, then switches its notice through the
// manager or the farm controller and reads the sprite's visibility. The mailbox is not placed in
// SetUp, so a test can also act before there is one.
class MailboxNoticeTest : public farmobjects::FarmObjectsTest {
 protected:
  void SetUp() override {
    FarmObjectsTest::SetUp();
    // The sale's end in the tests below is reckoned from this same time.
    testsupport::synchroniseServerClock(1800000000);
  }
  void TearDown() override {
    // Drops the test's reference to the sprite before the base fixture takes its own objects down.
    mailboxSprite.reset();
    FarmObjectsTest::TearDown();
  }
  static TKGameState* state() { return TKGameState::sharedGameState(); }
  static TKMailBoxManager* mailbox() { return state()->getNewsPaperManager(); }
  // Loads the record first and then makes the sprite from the loaded model, since the sprite takes
  // its location and size from there. The asserts end only this helper.
  void placeMailbox() {
    KWRef<KWMap> objects = farmobjects::mapFromJson(std::string(R"({"featured_items":[{"cid":"m1","meta_id":")") +
                                                 kMailbox + R"(","pos_x":20,"pos_y":20}]})");
    ASSERT_TRUE(state()->getFarmManager()->loadGridObjectsFromServer(objects.get()));
    KWArray* items = state()->getFarmManager()->getCurrentFarm()->getFeaturedItems();
    ASSERT_TRUE(items && items->count() > 0);
    auto* model = static_cast<TKObject*>(items->getValueAtIndex(0));
    // Takes over the reference that the factory hands out, where retain() would add a second one.
    mailboxSprite = engine::RefPtr<TKUIObject>::adopt(TKUIObjectFactory::createUIObjectFromModelR(model, layer));
    farmLayer->addChild(mailboxSprite.get());
    grid->updateObjectAreaGrid(mailboxSprite.get(), model->getLocation(), model->getSize(), layer);
    // The farm must find this very sprite under the mailbox type. Otherwise the tests would watch
    // one object while the farm hands out another.
    ASSERT_EQ(state()->getFarmManager()->getFeatureItemForObjectType(kObjectTypeMailbox), mailboxSprite.get());
  }
  // Null while no mailbox is placed, because a dynamic_cast of null gives null, and also for an
  // object that is no featured item.
  engine::Sprite* notice() const {
    auto* item = dynamic_cast<TKUIFeaturedItem*>(mailboxSprite.get());
    return item ? item->getNotificationSprite() : nullptr;
  }
  engine::RefPtr<TKUIObject> mailboxSprite;
};

TEST_F(MailboxNoticeTest, TheNoticeShowsAndGoesOnTheMailbox) {
  mailbox()->showBlinkingSprite();  // no mailbox yet: nothing to show it on
  placeMailbox();
  ASSERT_NE(notice(), nullptr);
  EXPECT_FALSE(notice()->isVisible());
  mailbox()->showBlinkingSprite();
  EXPECT_TRUE(notice()->isVisible());
  const std::string& file = notice()->getTexture()->getPath();
  EXPECT_EQ(file.substr(file.rfind('/') + 1), TKAsset::kBlinkingBadge);
  mailbox()->hideBlinkingSprite();
  EXPECT_FALSE(notice()->isVisible());
}

TEST_F(MailboxNoticeTest, TheFarmsLoadingShowsTheNoticeWhileTheSaleRunsOnTheOwnFarm) {
  placeMailbox();
  TKSpecialItemsSaleManager* sales = state()->getSpecialItemsSaleManager();
  TKItemSaleModel* sale = sales->checkAndGetActiveSaleItemData(true);
  // The offer ends a day after the test's time and, once started, runs 300 s: three of good 3_1_1
  // at 10 % off.
  sale->updateOfferValues(1800000000 + 86400, 300, "3_1_1", 3, 10);
  sale->startOfferTime();
  // The test calls this after each change of sale or mode, and the visibility is read after the
  // call.
  controller->setVisibilityOfMailBoxBlinking();
  EXPECT_TRUE(notice()->isVisible());
  // Accepting ends the sale, so the same call that showed the notice now hides it.
  sale->acceptOffer();
  controller->setVisibilityOfMailBoxBlinking();
  EXPECT_FALSE(notice()->isVisible());
  sale->updateOfferValues(1800000000 + 86400, 300, "3_1_1", 3, 10);
  state()->setGameMode(kGameModeVisitingNeighbour);
  controller->setVisibilityOfMailBoxBlinking();
  EXPECT_FALSE(notice()->isVisible()) << "not on a neighbour's farm";
  // The game state is shared, so the mode is put back for whatever runs next.
  state()->setGameMode(kGameModeOwnFarm);
}

}  // namespace
}  // namespace newspapertest
