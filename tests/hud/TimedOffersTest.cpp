// The timed offers on the manual clock: the mystery offer's start-up decision and price, the
// special offer's groups, start, purchase through the overlay and banner, the countdowns of both
// popups, and the item sale's unseen, running and ended states with the mailbox notice.
#include <filesystem>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "tests/support/ServerClock.h"
#include "tests/support/StoreReadFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "Classes/Catalogue/Configuration/TKVGConfigurationStore.h"
#include "Classes/Catalogue/Configuration/TKVGInAppItem.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/InAppPurchase/TKInAppOverlay.h"
#include "Classes/UI/ItemSale/TKItemsSaleManager.h"
#include "Classes/UI/MysteryOffer/TKMysteryOfferManager.h"
#include "Classes/UI/MysteryOffer/TKMysteryOfferPopUp.h"
#include "Classes/UI/NewsPaper/TKMailBoxManager.h"
#include "Classes/UI/TimedOffer/TKTimedOfferManager.h"
#include "Classes/UI/TimedOffer/TKTimedOfferPopUp.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "virtual_goods/catalogue/VGItem.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/UserDefault.h"

namespace {

using hudtests::HudTest;

// Later times in the tests are offsets from this instant. It fits a 32-bit int, so the start time
// kept as an integer in UserDefault can be compared with it directly.
constexpr int64_t kNow = 1800000000;

// Shared base of the three offer groups. It pins the server clock, so remaining times are exact
// numbers, and gives the player level 5, the minimum level that every campaign in these tests asks
// for. A test reaches the "too low" case by setting level 4.
class TimedOffersTest : public HudTest {
 protected:
  // The base set-up runs first because the user and the app folder used here come from the
  // fixture. The derived fixtures call this before loading their campaigns, so those campaigns are
  // loaded with the clock and the catalogue already in place.
  void SetUp() override {
    HudTest::SetUp();
    testsupport::synchroniseServerClock(kNow);
    user->setLevel(5);
    writeCatalogue();
  }
  // The shared instances go before the base fixture is torn down, so the next test starts with a
  // new overlay that has no pending product or delegate from this one.
  void TearDown() override {
    VGObject::freeAccessMap();
    TKAnalyticsManager::purgeSharedInstance();
    TKInAppOverlay::purgeSharedInstance();
    HudTest::TearDown();
  }
  // The chest of gems "2_1_2" ("farm.gems.medium", 110 gems, 4.99) with sale products for 20 and 30 %.
  void writeCatalogue() {
    // A file left by an earlier run is removed first, so the builder creates its tables in an
    // empty database.
    const std::string path = app.folder() + "configuration.sqlite";
    std::filesystem::remove(path);
    {
      // The builder lives only in this inner block. It is destroyed before the store is read back
      // from the same path below.
      farmtest::CatalogueBuilder b(path);
      b.storesTable().store(2, "Configuration", "1,2,0,0");
      b.categoriesTable(2);
      b.category(2, 1, "InApp", false, "1,4,0,0");
      b.itemsTable(2, 1, "items", farmtest::ownColumnDeclarations<TKVGInAppItem, VGItem>({kVGLangugaeCodeEnglish}));
      // Store 2, category 1 and _id 2 together make the id "2_1_2" that the special offer names.
      // The sale columns list the percents 20 and 30 with a price for each; any other percent,
      // such as 40, has no sale product.
      b.sql("INSERT INTO store2cat1items (_id, _name, bundle_identifier, points, value, type, available_sale_sku,"
            " available_sale_values, min_version, max_version) VALUES (2, 'Chest', 'farm.gems.medium', 110, '4.99', 1,"
            " '20,30', '{\"20\":\"3.99\",\"30\":\"3.49\"}', 1.0, -1.0);");
    }
    ASSERT_EQ(farmtest::readStoreAs<TKVGConfigurationStore>(path, 2).code, kKWSqliteStatusOK);
  }
  // The server constants as a configuration reply gives them: custom and game sections.
  static void constants(const std::string& custom, const std::string& game = "{}") {
    // Both arguments are pasted into the reply as raw JSON, so each must be a complete object. The
    // default "{}" keeps the reply valid for campaigns that need only the custom section.
    KWRef<KWMap> reply = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
        R"({"GlobalConfig": {}, "CustomConfig": )" + custom + R"(, "GameConfig": )" + game + "}"));
    TKGameConstants::sharedGameConstants()->populateCustomObj(reply.get());
  }
  static KWRef<KWMap> map(const std::string& json) { return KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(json)); }
  // Shows what an earlier check has queued and returns the popup now on screen. It decides nothing
  // about offers itself, so a test must call checkConditionToShowPopUp or addToPopUpManager first.
  // Callers cast the result and assert that it is not null.
  TKBasePopUp* shownOffer() {
    manager->showStartUpPopUpIfAvailable();
    return manager->getCurrentStartUpPopUp();
  }
};

// ---- mystery offer ----

class MysteryOfferTest : public TimedOffersTest {
 protected:
  // A stored start of 0 means the offer has not begun; UserDefault is reset here because the tests
  // write to it. The window runs from kNow - 100 to kNow + 10000, while an offer lasts only 600
  // seconds once started, so the tests can end either one separately. The same event goes into the
  // game constants and directly into the manager.
  void SetUp() override {
    TimedOffersTest::SetUp();
    engine::UserDefault::getInstance()->setIntegerForKey(TKMysteryOfferModel::kLastSeenAtKey, 0);
    event = std::string(R"({"min_level": 5, "duration": 600, "discount_percent": 25, "start_time": )") +
            std::to_string(kNow - 100) + R"(, "end_time": )" + std::to_string(kNow + 10000) + "}";
    constants(R"({"mystery_popup_unlock_cost": 10})", R"({"mysteryBoxConfig": {"mysteryOfferEvent": )" + event + "}}");
    offers()->loadModelFromServer(map(event).get());
  }
  TKMysteryOfferManager* offers() { return TKGameState::sharedGameState()->getMysteryOfferManager(); }
  // The default of -1 tells a missing key apart from a stored 0, so a test expecting 0 proves that
  // the value was really written.
  int lastSeen() { return engine::UserDefault::getInstance()->getIntegerForKey(TKMysteryOfferModel::kLastSeenAtKey, -1); }
  std::string event;
};

// The duration counts from the moment the check stores, not from the window's start 100 seconds
// earlier. That is why the popup still has all 600 seconds.
TEST_F(MysteryOfferTest, FirstStartInTheWindowStoresNowAndQueuesThePopUpWithTheFullTime) {
  EXPECT_TRUE(offers()->isOfferLive()) << "not started yet: the full duration counts";
  offers()->checkConditionToShowPopUp();
  EXPECT_EQ(lastSeen(), kNow);
  auto* popUp = dynamic_cast<TKMysteryOfferPopUp*>(shownOffer());
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(readerComplaints(), "");
  EXPECT_EQ(popUp->getSecondsLeft(), 600);
  EXPECT_EQ(std::string(popUp->originalPriceLabel->getString()), "MYSTERYBOX_OFFER_NEW_GEMS");
  EXPECT_EQ(std::string(popUp->percentDiscountLabel->getString()), "-25%");
  EXPECT_EQ(popUp->specialOfferMenu->getTouchPriority(), -132);
  EXPECT_FALSE(app.saveFrame("mystery-offer.png").empty());
}

TEST_F(MysteryOfferTest, OneSecondAfterItsEndNothingComesAndTheStartStays) {
  offers()->checkConditionToShowPopUp();
  manager->removeStartUpPopUp();
  // 601 seconds is one past the duration but well inside the window, which is open until kNow +
  // 10000. The offer is therefore over without its start being cleared, and the kept start stops a
  // second offer in the same window.
  testsupport::synchroniseServerClock(kNow + 601);
  const int queued = manager->getshowingPopUpCount();
  offers()->checkConditionToShowPopUp();
  EXPECT_EQ(manager->getshowingPopUpCount(), queued);
  EXPECT_EQ(lastSeen(), kNow);
  EXPECT_EQ(offers()->getOfferRemainingTime(), 0);
  EXPECT_FALSE(offers()->isOfferLive());
}

TEST_F(MysteryOfferTest, AClosedWindowOrALowLevelClearsTheStart) {
  // Each case breaks one condition: the first is past the window's end with a sufficient level,
  // the second is inside the window with level 4. The start is written again in every pass because
  // the check before it has cleared it.
  for (const auto& c : std::vector<std::pair<int64_t, int>>{{kNow + 20000, 5}, {kNow + 10, 4}}) {
    engine::UserDefault::getInstance()->setIntegerForKey(TKMysteryOfferModel::kLastSeenAtKey, static_cast<int>(kNow));
    testsupport::synchroniseServerClock(c.first);
    user->setLevel(c.second);
    offers()->checkConditionToShowPopUp();
    EXPECT_EQ(lastSeen(), 0);
  }
}

TEST_F(MysteryOfferTest, DiscountedPriceRoundsTheShareUpAndNeverGoesBelowOne) {
  // The discount share is rounded up before it is subtracted: 25 % of 10 is 2.5, taken as 3, which
  // leaves 7. For a price of 1 at 50 % the share becomes 1 and the result 0 is lifted to 1, as are
  // a price of 0 and percents of 100 or more. A negative percent adds instead: 10 at -50 gives 15.
  const struct {
    int price;
    double percent;
    int expected;
  } cases[] = {{10, 25, 7}, {3, 50, 1}, {1, 50, 1}, {0, 25, 1}, {20, 0, 20}, {7, 100, 1}, {10, 150, 1}, {10, -50, 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.price);
    EXPECT_EQ(TKMysteryOfferManager::discountedPrice(c.price, c.percent), c.expected);
  }
  // Here the percent comes from the loaded event, which has 25, so the result matches the first
  // case above.
  EXPECT_EQ(offers()->getNewDiscountedPrice(10), 7);
}

TEST_F(MysteryOfferTest, CountdownShowsZeroThenCloses) {
  offers()->checkConditionToShowPopUp();
  // The offer started at kNow, so 599 seconds later exactly one of its 600 seconds is left.
  testsupport::synchroniseServerClock(kNow + 599);
  auto* popUp = dynamic_cast<TKMysteryOfferPopUp*>(shownOffer());
  ASSERT_NE(popUp, nullptr);
  // The extra reference keeps the popup alive while its own updateOfferTime closes it and the
  // manager lets go of it.
  engine::RefPtr<TKMysteryOfferPopUp> keep = engine::RefPtr<TKMysteryOfferPopUp>::retain(popUp);
  popUp->setValues(offers()->getOfferModel());
  // The test calls the countdown by hand, so the scheduled one is stopped; otherwise an engine
  // tick could take the last second first.
  popUp->unschedule(ENGINE_SCHEDULE_SEL(TKMysteryOfferPopUp::updateOfferTime));
  ASSERT_EQ(popUp->getSecondsLeft(), 1);
  // The first call goes from 1 to 0 and shows the zero with the popup still open. Only the next
  // call, which finds no time left, closes it.
  popUp->updateOfferTime(1);
  EXPECT_EQ(std::string(popUp->timeLabel->getString()), TKUtil::getDigitalFormattedTime(0));
  EXPECT_EQ(manager->getCurrentStartUpPopUp(), popUp);
  popUp->updateOfferTime(1);
  EXPECT_EQ(manager->getCurrentStartUpPopUp(), nullptr);
}

// ---- special offer ----

class SpecialOfferTest : public TimedOffersTest {
 protected:
  void SetUp() override {
    TimedOffersTest::SetUp();
    // The purchase test reads the recorded changes, so changes left from earlier work must not be
    // among them.
    TKDeltaManager::sharedDeltaManager()->resetDelta();
    useCampaign(30);
  }
  // Loads a campaign that differs only in its percent and end. Groups 7 and 3 take part, and an
  // offer lasts 3600 seconds, which fits inside the default window of 5000 seconds. Calling it
  // again replaces the loaded campaign, which a test needs after a failed check has dropped the
  // model.
  void useCampaign(int discount, int64_t end = kNow + 5000) {
    constants(std::string(R"({"specialOffers": {"master_flag": 1, "min_level": 5, "offer_duration": 3600,)") +
              R"( "master_duration": {"start_time": )" + std::to_string(kNow - 10) + R"(, "end_time": )" +
              std::to_string(end) + R"(}, "offer_group": [7, 3], "spending_behaviour": {"non_spender":)" +
              R"( {"bundle_id": "2_1_2", "discount": )" + std::to_string(discount) + "}}}}");
    TKGameState::sharedGameState()->getSpecialOfferManager()->loadMetaModelFromServerJson();
  }
  TKSpecialOfferManager* offers() { return TKGameState::sharedGameState()->getSpecialOfferManager(); }
  // The player's id as the server's user record names it.
  void setUserId(const std::string& id) {
    // The level is saved and set again around the load, so that changing the id cannot change
    // whether the player meets the minimum level.
    const int32_t level = user->getLevel();
    user->loadFromServerMap(map(R"({"cid": ")" + id + R"("})").get());
    user->setLevel(level);
  }
};

TEST_F(SpecialOfferTest, UserGroupIsTheLeadingNumberModuloTen) {
  // Only the digits at the start count: "93_x" reads as 93 and gives 3, while "guest-7" and the
  // empty id have no leading number and give 0. C++ remainder keeps the sign, so "-17" gives -7,
  // which matches none of the groups 0 to 9.
  const std::vector<std::pair<std::string, int>> cases = {{"1234567", 7}, {"guest-7", 0}, {"93_x", 3}, {"", 0}, {"-17", -7}};
  for (const auto& c : cases) EXPECT_EQ(TKSpecialOfferManager::userGroupOf(c.first), c.second) << c.first;
}

TEST_F(SpecialOfferTest, ANonSpenderBuysTheSaleProductAndTheCampaignIsOver) {
  // The id ends in 7, one of the two groups taking part.
  setUserId("1234567");
  offers()->checkConditionToShowPopUp();
  ASSERT_NE(offers()->getOfferModel(), nullptr);
  EXPECT_EQ(offers()->getOfferModel()->getBundleId(), "2_1_2");
  EXPECT_EQ(offers()->getOfferRemainingTime(), 3600);
  auto* popUp = dynamic_cast<TKSpecialOfferPopUp*>(shownOffer());
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(readerComplaints(), "");
  EXPECT_EQ(std::string(popUp->originalPriceLabel->getString()), "$4.99");
  // 30 selects the "30" entry of the item's sale prices in the catalogue, while the original price
  // comes from the item's own value.
  EXPECT_EQ(std::string(popUp->discountPriceLabel->getString()), "$3.49");
  EXPECT_EQ(std::string(popUp->percentDiscountLabel->getString()), "-30%");
  EXPECT_EQ(std::string(popUp->noGemsLabel->getString()), "110");
  EXPECT_FALSE(app.saveFrame("special-offer.png").empty());
  hud->showOfferBanner();
  EXPECT_TRUE(hud->offerButton->isVisible());

  // A successful purchase closes the popup from inside its own callback, so the test holds a
  // reference until the end.
  engine::RefPtr<TKSpecialOfferPopUp> keep = engine::RefPtr<TKSpecialOfferPopUp>::retain(popUp);
  popUp->purchaseButtonPressed(nullptr);
  TKInAppOverlay* overlay = TKInAppOverlay::sharedInstance();
  // The product asked for is the item's bundle identifier with the sale percent appended, not the
  // full-price product.
  EXPECT_EQ(overlay->getPendingProductId(), "farm.gems.medium_sale_30");
  EXPECT_EQ(overlay->getDelegate(), popUp);
  // While the purchase runs the popup can be neither removed nor closed by its cross, so it is
  // still there to receive the result as the overlay's delegate.
  EXPECT_FALSE(popUp->getIsRemovable());
  EXPECT_FALSE(popUp->crossButton->isEnabled());
  // The overlay's results, in its order.
  popUp->inAppSuccessForIdentifierBeforeForcePost();
  // The change must already be recorded at this point, before the second success callback closes
  // the popup.
  KWMap* put = TKDeltaManager::sharedDeltaManager()->getPutMap();
  KWArray* offerChanges = put ? asKWArray(put->getValueForKey("special_offer")) : nullptr;
  // The change is accepted either as the first entry of an array or as a map stored directly under
  // the key.
  KWMap* change = offerChanges && offerChanges->count() ? asKWMap(offerChanges->getValueAtIndex(0)) : asKWMap(put->getValueForKey("special_offer"));
  ASSERT_NE(change, nullptr) << KWJsonUtil::getStringFromMap(put);
  // The purchase moves the start back by the whole duration and 10 seconds more. With 3610 seconds
  // elapsed out of 3600, nothing remains, so the campaign counts as used without a separate flag.
  EXPECT_EQ(change->getLongLongValueForKey("last_seen_at", 0), kNow - 3600 - 10);
  popUp->inAppSuccessForIdentifier();
  EXPECT_EQ(overlay->getDelegate(), nullptr);
  EXPECT_EQ(manager->getCurrentStartUpPopUp(), nullptr);
  EXPECT_FALSE(hud->offerButton->isVisible()) << "no time left: the banner hides";
  EXPECT_EQ(offers()->getOfferRemainingTime(), 0);

  // The queue is compared before and after the check, so popups that other code has queued do not
  // matter.
  const int queued = manager->getshowingPopUpCount();
  offers()->checkConditionToShowPopUp();
  EXPECT_EQ(manager->getshowingPopUpCount(), queued) << "one offer per campaign";
  EXPECT_EQ(offers()->getOfferModel(), nullptr);
}

// Each case breaks one rule and keeps the others: 40 is not among the sale percents 20 and 30, an
// id ending in 5 is outside groups 7 and 3, and level 4 is below the minimum of 5.
TEST_F(SpecialOfferTest, NoOfferStartsWithoutASaleProductOrOutsideTheRules) {
  const struct {
    const char* name;
    int discount;
    const char* userId;
    int level;
  } cases[] = {
      {"no sale product for the percent", 40, "1234567", 5},
      {"user group not taking part", 30, "1234565", 5},
      {"below the level", 30, "1234567", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The campaign is loaded anew in each pass because the failed check before it dropped the
    // model; without this, later cases would pass for the wrong reason. The level is set after the
    // id, since setUserId puts the old level back.
    useCampaign(c.discount);
    setUserId(c.userId);
    user->setLevel(c.level);
    const int queued = manager->getshowingPopUpCount();
    offers()->checkConditionToShowPopUp();
    EXPECT_EQ(manager->getshowingPopUpCount(), queued);
    EXPECT_EQ(offers()->getOfferModel(), nullptr) << "dropped until the next load";
    EXPECT_EQ(offers()->getOfferRemainingTime(), 0);
  }
}

TEST_F(SpecialOfferTest, CountdownClosesAtZeroButNotDuringAPurchase) {
  setUserId("1234567");
  offers()->checkConditionToShowPopUp();
  // The first pass lets the countdown close the popup. The second starts a purchase first, so the
  // popup stays open at zero and closes only when the purchase fails.
  for (bool purchasing : {false, true}) {
    SCOPED_TRACE(purchasing);
    auto* popUp = dynamic_cast<TKSpecialOfferPopUp*>(shownOffer());
    ASSERT_NE(popUp, nullptr);
    engine::RefPtr<TKSpecialOfferPopUp> keep = engine::RefPtr<TKSpecialOfferPopUp>::retain(popUp);
    popUp->unschedule(ENGINE_SCHEDULE_SEL(TKSpecialOfferPopUp::updateOfferTime));
    // One second of the 3600 is left here. The schedule is stopped on both sides of setValues, so
    // only the calls below move the countdown.
    testsupport::synchroniseServerClock(kNow + 3599);
    popUp->setValues(offers()->getOfferModel());
    popUp->unschedule(ENGINE_SCHEDULE_SEL(TKSpecialOfferPopUp::updateOfferTime));
    if (purchasing) popUp->purchaseButtonPressed(nullptr);
    popUp->updateOfferTime(1);
    EXPECT_EQ(std::string(popUp->timeLabel->getString()), TKUtil::getDigitalFormattedTime(0));
    popUp->updateOfferTime(1);
    // After the second call the popup is still current exactly when a purchase is running.
    EXPECT_EQ(manager->getCurrentStartUpPopUp() == popUp, purchasing);
    if (purchasing) popUp->inAppFailedForIdentifier();
    EXPECT_EQ(manager->getCurrentStartUpPopUp(), nullptr);
    // Turning the clock back gives the offer its time again, and the popup is queued once more for
    // the next pass.
    testsupport::synchroniseServerClock(kNow);
    offers()->addToPopUpManager();
  }
}

TEST_F(SpecialOfferTest, BannerOpensThePopUpWhichAsksNoAdAndLeavesAnotherPurchaseAlone) {
  setUserId("1234567");
  // Starts the offer without queueing a popup, so the one seen below can only come from the banner
  // click.
  ASSERT_TRUE(offers()->calculateOfferForUser());
  // The count is taken before the popup opens and compared after it closes, which shows that a
  // popup opened from the banner does not go through the ad request.
  const int gates = logCount("showAdsPopUp 1");
  hud->specialOfferBannerClicked(nullptr);
  auto* popUp = dynamic_cast<TKSpecialOfferPopUp*>(manager->getCurrentStartUpPopUp());
  ASSERT_NE(popUp, nullptr);
  EXPECT_FALSE(popUp->isStartUp());
  // Another requester's purchase is running: closing this popup must not cut its result.
  struct Other : engine::Ref, TKInAppOverlayDelegate {
    void inAppFailedForIdentifier() override {}
    void inAppSuccessForIdentifier() override {}
    void inAppSuccessForIdentifierBeforeForcePost() override {}
  } other;
  // This makes the other requester the overlay's delegate. The popup may clear the delegate on
  // closing only if it is the delegate itself.
  TKInAppOverlay::sharedInstance()->buyItem("farm.coins.small", &other);
  popUp->closeButtonPressed(nullptr);
  EXPECT_EQ(logCount("showAdsPopUp 1"), gates);
  EXPECT_EQ(TKInAppOverlay::sharedInstance()->getDelegate(), &other);
  // The requester is a local object, so the shared overlay must let go of it before it goes out of
  // scope.
  TKInAppOverlay::sharedInstance()->removeDelegate();
}

// ---- item sale ----

class ItemSaleTest : public TimedOffersTest {
 protected:
  void SetUp() override {
    TimedOffersTest::SetUp();
    useCampaign(1);
  }
  // Type 1 offers a sale and type 2 none. The campaign closes 100 seconds after kNow, but a sale
  // lasts 600 seconds from when it is first seen, so a sale can outlive its campaign.
  void useCampaign(int type) {
    constants(std::string(R"({"specialItemSale": {"type": )") + std::to_string(type) +
              R"(, "min_level": 5, "offer_duration": 600, "discount": 20, "meta_id": "3_1_1", "count": 5,)" +
              R"( "start_time": )" + std::to_string(kNow - 10) + R"(, "end_time": )" + std::to_string(kNow + 100) + "}}");
    sales()->loadMetaModelFromServerJson();
  }
  TKSpecialItemsSaleManager* sales() { return TKGameState::sharedGameState()->getSpecialItemsSaleManager(); }
  TKMailBoxManager* mailbox() { return TKGameState::sharedGameState()->getNewsPaperManager(); }
};

TEST_F(ItemSaleTest, ChosenSaleStaysUnseenAndActiveUntilTheNewspaperStampsItOnce) {
  EXPECT_TRUE(sales()->checkIfSpecialItemSaleAvailable());
  TKItemSaleModel* sale = sales()->checkAndGetActiveSaleItemData(true);
  EXPECT_EQ(sale->getLastSeenAt(), TKItemSaleModel::kNotSeen);
  EXPECT_TRUE(sale->isActive());
  // This is far past the campaign's end at kNow + 100. An unseen sale has no start yet, so its
  // time has not begun to run.
  testsupport::synchroniseServerClock(kNow + 5000);
  EXPECT_TRUE(sales()->checkAndGetActiveSaleItemData(false)->isActive()) << "unseen: active after its campaign";
  sales()->checkAndStartCurrentOffer();
  EXPECT_EQ(sale->getLastSeenAt(), kNow + 5000);
  testsupport::synchroniseServerClock(kNow + 5010);
  // The second call must leave the stamp alone. Ten seconds after it, 590 of the 600 are left; a
  // new stamp would give the full 600 again.
  sales()->checkAndStartCurrentOffer();
  EXPECT_EQ(sale->getLastSeenAt(), kNow + 5000) << "stamped once";
  EXPECT_EQ(sale->getOfferRemainingTime(), 590);
}

TEST_F(ItemSaleTest, NinetySecondsLeftRemovesTheNoticeThenAndAskingAgainReschedules) {
  sales()->checkIfSpecialItemSaleAvailable();
  sales()->checkAndStartCurrentOffer();
  // The sale was stamped at kNow, so 510 seconds later 90 of its 600 remain, and the notice's
  // removal is due after those 90.
  testsupport::synchroniseServerClock(kNow + 510);
  mailbox()->showBlinkingSprite();
  sales()->checkAndGetActiveSaleItemData(false);
  sales()->checkAndGetActiveSaleItemData(false);  // asking again moves the one removal
  // 89 seconds stop just short of the removal, and the next two pass it.
  app.advanceSeconds(89);
  EXPECT_TRUE(mailbox()->isBlinkingSpriteShown());
  app.advanceSeconds(2);
  EXPECT_FALSE(mailbox()->isBlinkingSpriteShown()) << "removed when the time ran out";
  // The notice is shown again by hand. If asking twice had left another removal waiting, it would
  // take this one away during the next 100 seconds.
  mailbox()->showBlinkingSprite();
  app.advanceSeconds(100);
  EXPECT_TRUE(mailbox()->isBlinkingSpriteShown()) << "no second removal was pending";
  EXPECT_FALSE(sales()->checkAndGetActiveSaleItemData(true)->isActive());
}

// The saved sale's quantity and discount are read as floats; those past 32 bits stay at its ends.
TEST_F(ItemSaleTest, TheSavedQuantityAndDiscountAreWholeNumbersWithin32Bits) {
  struct Case {
    const char* name;
    const char* value;
    int32_t read;
  };
  const Case cases[] = {
      {"a fraction is cut", "12.7", 12},
      {"a negative fraction is cut toward zero", "-3.9", -3},
      {"past the largest", "3e9", INT32_MAX},
      {"past the smallest", "-3e9", INT32_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KWRef<KWMap> record = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
        std::string(R"({"item_meta_id": "3_1_1", "quantity": )") + c.value + R"(, "discount": )" + c.value + "}"));
    ASSERT_TRUE(record);
    KWRef<TKItemSaleModel> sale = KWMakeRef<TKItemSaleModel>(record.get());
    EXPECT_EQ(sale->getQuantity(), c.read);
    EXPECT_EQ(sale->getDiscount(), c.read);
  }
}

TEST_F(ItemSaleTest, TypeTwoChoosesNoneAndAnAcceptedSaleEndsItsCampaign) {
  // Replaces the type 1 campaign from the set-up. With no sale chosen the manager still returns a
  // model, but an inactive one, so the result can be asked without a null check.
  useCampaign(2);
  EXPECT_FALSE(sales()->checkIfSpecialItemSaleAvailable());
  EXPECT_FALSE(sales()->checkAndGetActiveSaleItemData(true)->isActive());
  useCampaign(1);
  ASSERT_TRUE(sales()->checkIfSpecialItemSaleAvailable());
  TKItemSaleModel* sale = sales()->checkAndGetActiveSaleItemData(true);
  // Accepting uses up the remaining time at once, although the clock has not moved and the
  // campaign is still open.
  sale->acceptOffer();
  EXPECT_EQ(sale->getOfferRemainingTime(), 0);
  EXPECT_FALSE(sale->isActive());
  EXPECT_FALSE(sales()->checkIfSpecialItemSaleAvailable()) << "the same campaign offers no new sale";
  // The changes are searched as text, so this proves only that the sale was recorded, not which
  // values it holds.
  EXPECT_NE(KWJsonUtil::getStringFromMap(TKDeltaManager::sharedDeltaManager()->getPutMap()).find("special_item_sale"),
            std::string::npos);
}

}  // namespace
