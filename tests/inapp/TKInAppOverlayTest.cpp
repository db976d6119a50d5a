// The purchase overlay against the scripted purchase bridge and game server: the product list,
// lookups, one purchase at a time, credits with offers, charity bundles, the forced post with its
// transaction ids and its retry, the result message, failures and free currency.
#include <string>

#include "InAppFixture.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/inapp/KWInAppCWrapper.h"
#include "KitewingSuite/DialogUI/KWDialogView.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "KitewingSuite/LoadingUI/KWIndicatorView.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "Classes/Storage/TKInventoryManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/GameState/TKUserState.h"
#include "platform/java/InAppHelper.h"
#include "platform/java/TesseraInAppHelper.h"

namespace inapptests {
namespace {

using javaside::InAppHelper;
using javaside::TesseraInAppHelper;

// The tests tell two kinds of post apart by path: the first carries the transaction ids of
// purchases, the second is the plain game state that free credits use.
constexpr const char* kStatusPath = "updateInAppTrans/u77";
constexpr const char* kStatePath = "user/u77/gamestate";

// Plays the store, the partner SDK and the server around one overlay. A purchase goes from buyItem
// through the bridge's answer to an award step, a credit and a forced post, one frame apart on the
// store route; the server's answer then leads to the message. Tests must keep that order, because
// a post can be answered once it has gone out. Where a test loops over cases, it puts balances,
// recorded calls and popups back itself.
class OverlayTest : public InAppTest {
 protected:
  void SetUp() override {
    InAppTest::SetUp();
    writeStandardStore();
  }
  int inventoryCount(const std::string& key) {
    return state()->getInventoryManager()->getInventoryCountForItem(key);
  }
};

// ---- catalogue and product list ----

TEST_F(OverlayTest, ProductListHasEveryPackAndItsSaleProducts) {
  overlay()->configureProducts();
  std::string listed;
  // The ids arrive as one array argument. Joining them checks their order as well: a sale product
  // follows its pack and is named after it with the rate at the end, as in coins_100_sale_25.
  for (const std::string& id : script().last("configureProducts").args[0].asStrings()) listed += id + " ";
  EXPECT_EQ(listed, "coins_100 coins_100_sale_25 gems_10 charity_5 ");
}

TEST_F(OverlayTest, ProductIdsAreLookedUpWithoutPrefixAndSaleEnding) {
  struct Case {
    const char* prefix;
    const char* id;
    const char* found;
  } cases[] = {
      {nullptr, "coins_100", "coins_100"},
      {nullptr, "coins_100_sale_25", "coins_100"},
      {nullptr, "x.defaultgems_10", "gems_10"},
      {"com.farm.", "com.farm.charity_5", "charity_5"},
      {"com.farm.", "com.farm.coins_100_sale_25", "coins_100"},
      {nullptr, "coins_999", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The prefix stays set for later cases, so the cases without one that rely on the initial
    // prefix come first, and coins_999 is looked up while com.farm. is still in force.
    if (c.prefix) overlay()->setBundleString(c.prefix);
    TKVGInAppItem* item = overlay()->getInAppItem(c.id);
    // An unknown id gives a null item, which the empty string stands for in the table.
    EXPECT_EQ(item ? item->getBundleIdentifier() : "", c.found);
  }
}

TEST_F(OverlayTest, PacksAreFoundByCategoryIdWhateverCategoriesTheStoreHas) {
  struct Case {
    std::vector<int> categories;
    int coins, gems, charity;
  } cases[] = {
      {{1, 2}, 1, 1, 0},      // fewer than eleven categories
      {{2, 11}, 1, 0, 1},     // no gem category: the coin packs are not taken for gems
      {{1, 2, 11}, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.categories.size());
    VGObject::freeAccessMap();
    // The same three packs are written each time and only the list of categories varies. With {1,
    // 2} the charity pack therefore has no category to be found under, and its count is 0.
    writeStore({{2, 1, "coins_100", 100}, {1, 1, "gems_10", 10}, {11, 1, "charity_5", 5}}, c.categories);
    EXPECT_EQ(overlay()->getCoinItems()->count(), c.coins);
    EXPECT_EQ(overlay()->getGemItems()->count(), c.gems);
    EXPECT_EQ(overlay()->getCharityItems()->count(), c.charity);
    EXPECT_EQ(overlay()->getGemItems()->getValueForKey("coins_100"), nullptr);
  }
}

// ---- a purchase on the store route ----

TEST_F(OverlayTest, BoughtCoinPackIsCreditedPostedAndEndsInTheMessage) {
  // The bonus adds a fifth here, 100 + 20 = 120. A sale product bought while a bonus runs brings
  // the plain 100, so the two kinds of offer do not add up.
  struct Case {
    const char* name;
    const char* offerData;
    const char* productId;
    int coins;
  } cases[] = {
      {"no offer", "{}", "coins_100", 100},
      {"bonus of 20", R"({"2_2_1": {"rate": 20, "offer_type": 2}})", "coins_100", 120},
      {"sale product during a bonus", R"({"2_2_1": {"rate": 20, "offer_type": 2}})", "coins_100_sale_25", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    offer(c.offerData);
    // The balance is put back for each case, while the total of purchased coins keeps growing;
    // that is why the total is compared with its value from before the purchase.
    user()->setCoins(10);
    const int purchasedBefore = user()->purchasedCoins();
    script().clearCalls();
    Requester requester;

    overlay()->buyItem(c.productId, &requester);
    ASSERT_EQ(script().count("buyProduct"), 1u);
    EXPECT_EQ(script().last("buyProduct").args[0].asString(), c.productId);
    EXPECT_FALSE(overlay()->isPurchaseAllowed());
    InAppHelper::postPurchaseSuccessful(0, c.productId);
    consume(c.productId);
    // Running the callbacks credits nothing yet. The transaction id is still missing from the list
    // here and appears with the first frame below.
    drain();  // the bridge's callbacks
    EXPECT_FALSE(overlay()->getPurchaseConsumeCycleCompleted());
    EXPECT_EQ(overlay()->getAuthenticatedTransactionIdCount(), 0);
    // Single frames show the order of the stages: first the transaction id is noted, then the
    // currency is credited, then the post goes out. The id has to be in the list by the time the
    // post is built, since the post reports it.
    app.step();  // the award step
    EXPECT_EQ(overlay()->getAuthenticatedTransactionIdCount(), 1);
    app.step();  // the credit
    EXPECT_EQ(user()->getCoins(), 10 + c.coins);
    EXPECT_EQ(user()->purchasedCoins(), purchasedBefore + c.coins);
    EXPECT_EQ(requester.said(), "credited");
    app.step();  // the forced post
    ASSERT_EQ(postsTo(kStatusPath), 1u);
    EXPECT_EQ(postedTransactions(kStatusPath), R"([{"transaction_id":"GPA.7"}])");

    answerPostTo(kStatusPath);
    EXPECT_EQ(requester.said(), "credited,success");
    // The store's pending buy is removed and the id list emptied once the server has answered, not
    // at the credit. Until then the purchase can still be reported again.
    EXPECT_EQ(script().count("removeBuyPending"), 1u) << "the buy is finished";
    EXPECT_EQ(overlay()->getAuthenticatedTransactionIdCount(), 0);
    EXPECT_TRUE(sentEvent("INAPPCOINS"));
    // The message comes about half a second after the answer: nothing at 0.4 seconds, shown by
    // 0.55. Purchases stay closed for that time, although the requester has already heard of the
    // success.
    app.advanceSeconds(0.4);
    EXPECT_EQ(shownMessage(), "(none)");
    EXPECT_FALSE(overlay()->isPurchaseAllowed());
    app.advanceSeconds(0.15);
    EXPECT_EQ(shownMessage(), "You got " + std::to_string(c.coins) + " coins");
    EXPECT_TRUE(overlay()->isPurchaseAllowed());
    EXPECT_TRUE(overlay()->getPurchaseConsumeCycleCompleted());
    // Its OK button asks the store for the next pending purchase.
    app.find<TKAlertLayer>()->closeButtonPressed(nullptr);
    app.step();
    EXPECT_EQ(script().count("checkAndAwardNextPendingTransaction"), 1u);
    // The popups must be gone before the next case, which expects no message shortly after its own
    // post is answered.
    state()->getPopUpManager()->removeAllPopUps();
    app.step();
  }
}

TEST_F(OverlayTest, ASecondPurchaseDuringAFlowIsRefusedToItsRequesterOnly) {
  Requester first, second;
  overlay()->buyItem("coins_100", &first);
  // The refusal must not touch the running flow: the delegate and the pending product id stay
  // those of the first purchase, so the store's answer still finds its requester.
  overlay()->buyItem("gems_10", &second);
  EXPECT_EQ(second.said(), "failed");
  EXPECT_EQ(first.said(), "");
  EXPECT_EQ(overlay()->getDelegate(), &first);
  EXPECT_EQ(overlay()->getPendingProductId(), "coins_100");
  EXPECT_EQ(script().count("buyProduct"), 1u);
}

TEST_F(OverlayTest, ARequesterGoneBeforeItsPurchaseEndsIsToldNothing) {
  // The popup that asked may close while the store works; the purchase still credits.
  user()->setBucks(2);
  // A plain pointer lets the test end the requester's life in the middle of the purchase. The
  // overlay does not keep it alive, and its delegate reads null after the release instead of
  // pointing at a dead object.
  auto* requester = new Requester();
  overlay()->buyItem("gems_10", requester);
  requester->release();
  EXPECT_EQ(overlay()->getDelegate(), nullptr);
  javaside::InAppHelper::postPurchaseSuccessful(0, "gems_10");
  consume("gems_10");
  // Four frames are enough for the award step, the credit and the post. The gems arrive with
  // nobody left to tell.
  app.step(4);
  EXPECT_EQ(user()->getBucks(), 2 + 10);
}

TEST_F(OverlayTest, ForcedPostWaitsInSecondStepsWhileAnotherPostIsInFlight) {
  Requester requester;
  // This post is left unanswered on purpose. While it is in flight the forced post has to hold
  // back, but the credit does not wait for it.
  state()->getGameStateHandler()->postGameState();  // the periodic post, in flight
  buyAndConsume("gems_10", requester);
  EXPECT_EQ(postsTo(kStatusPath), 0u);
  app.advanceSeconds(2.5);
  EXPECT_EQ(postsTo(kStatusPath), 0u) << "still waiting";
  answerPostTo(kStatePath);
  // The answer by itself sends nothing; the next one-second try does. With 2.5 seconds already
  // gone, another 1.1 reach past the third second.
  app.advanceSeconds(1.1);
  EXPECT_EQ(postsTo(kStatusPath), 1u) << "goes out at the next try";
  EXPECT_EQ(user()->getBucks(), 2 + 10);
}

// ---- charity bundles ----

TEST_F(OverlayTest, CharityBundleAddsItsItemsAndCreditsItsPointsAsGems) {
  struct Case {
    const char* name;
    bool partnerSdk;
    int points;
  } cases[] = {
      {"store route", false, 5},
      {"partner route", true, 5},
      {"store route, no points", false, 0},
      {"partner route, no points", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The configuration chooses the route, so it is installed before the store is written and the
    // pack is bought.
    installSharedGameConfig(c.partnerSdk ? partnerConfig() : postingtests::postingConfig());
    VGObject::freeAccessMap();
    writeStore({{11, 1, "charity_5", c.points, 1, "", "4.99", R"(["1_4_7", "1_4_8"])"}});
    // Using up whatever the player holds makes the later count exact: 1 means this bundle added
    // the item once, whatever earlier cases left behind.
    state()->getInventoryManager()->consumeItemForKey("1_4_7", inventoryCount("1_4_7"));
    state()->getInventoryManager()->consumeItemForKey("1_4_8", inventoryCount("1_4_8"));
    user()->setBucks(2);
    script().clearCalls();
    Requester requester;

    overlay()->buyItem("charity_5", &requester);
    // The partner SDK reports the amount itself, as a string within the record, and "0" for a
    // bundle without points. The store route names just the product and the order.
    if (c.partnerSdk) {
      TesseraInAppHelper::postAwardCurrency(0, R"({"productId": "charity_5", "orderId": "GPA.9", "currency": ")" +
                                                   std::to_string(c.points) + R"(", "currencyType": "Gems"})");
    } else {
      consume("charity_5", "GPA.9");
    }
    app.step(3);
    app.advanceSeconds(0.6);  // the partner route credits half a second after the award step
    EXPECT_EQ(inventoryCount("1_4_7"), 1);
    EXPECT_EQ(inventoryCount("1_4_8"), 1);
    EXPECT_EQ(user()->getBucks(), 2 + c.points);
    EXPECT_TRUE(sentEvent("CHARITYITEM"));
    // The post is due even without points, because the items were credited and the transaction
    // must be reported.
    ASSERT_EQ(postsTo(kStatusPath), 1u);
    answerPostTo(kStatusPath);
    app.advanceSeconds(0.6);
    // With 0 points there is no currency to announce, so no message appears, and purchases must
    // reopen without one.
    EXPECT_EQ(shownMessage(), c.points > 0 ? "You got 5 gems" : "(none)");
    EXPECT_TRUE(overlay()->isPurchaseAllowed());
    state()->getPopUpManager()->removeAllPopUps();
    app.step();
  }
}

// ---- ends of a flow ----

TEST_F(OverlayTest, StoreFailuresEndThePurchaseAndReopen) {
  // A purchase can fail before or during consumption, and cancelling arrives as a failed
  // consumption with its own code. The three must leave the same state behind.
  struct Case {
    const char* name;
    void (*deliver)();
  } cases[] = {
      {"purchase failed", [] { InAppHelper::postPurchaseFailed(6); }},
      {"consumption failed", [] { InAppHelper::postConsumeFailed(6); }},
      {"cancelled", [] { InAppHelper::postConsumeFailed(1008); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Requester requester;
    overlay()->buyItem("coins_100", &requester);
    c.deliver();
    app.step();
    EXPECT_EQ(requester.said(), "failed");
    EXPECT_TRUE(overlay()->isPurchaseAllowed());
    EXPECT_TRUE(overlay()->getPurchaseConsumeCycleCompleted());
    // A full second is longer than the half-second delay of a result message, so a message that
    // was merely late would be caught here.
    app.advanceSeconds(1);
    EXPECT_EQ(shownMessage(), "(none)") << "Android shows no store failure";
  }
}

TEST_F(OverlayTest, UnknownProductKeepsItsTransactionPendingAndReopens) {
  Requester requester;
  overlay()->buyItem("coins_404", &requester);
  // The store reports a consumed product that the catalogue does not know. Without a pack there is
  // nothing to credit, so no transaction id may be noted: a noted id would tell the server that
  // the purchase was delivered.
  consume("coins_404");
  app.step(4);
  EXPECT_EQ(requester.said(), "failed");
  EXPECT_EQ(overlay()->getAuthenticatedTransactionIdCount(), 0) << "not reported as credited";
  EXPECT_EQ(script().count("removeBuyPending"), 0u) << "the store keeps the purchase pending";
  EXPECT_EQ(postsTo(kStatusPath), 0u);
  EXPECT_EQ(user()->getCoins(), 10);
  EXPECT_TRUE(overlay()->isPurchaseAllowed());
  EXPECT_TRUE(overlay()->getPurchaseConsumeCycleCompleted());
}

TEST_F(OverlayTest, CommaJoinedProductsAreEachCreditedAndTheFlowEnds) {
  offer(R"({"2_2_1": {"rate": 20, "offer_type": 2}})");
  Requester requester;
  overlay()->buyItem("coins_100", &requester);
  // One transaction covers three products. coins_100 brings 120 with the bonus and gems_10 brings
  // 10; the unknown third is skipped without holding up the others. So there is one post, one
  // removal of the pending buy and one success.
  consume("coins_100,gems_10,coins_404");
  app.step(4);
  EXPECT_EQ(user()->getCoins(), 10 + 120);
  EXPECT_EQ(user()->getBucks(), 2 + 10);
  ASSERT_EQ(postsTo(kStatusPath), 1u);
  answerPostTo(kStatusPath);
  EXPECT_EQ(requester.said(), "credited,success");
  EXPECT_TRUE(overlay()->isPurchaseAllowed());
  EXPECT_TRUE(overlay()->getPurchaseConsumeCycleCompleted());
  EXPECT_EQ(overlay()->getAuthenticatedTransactionIdCount(), 0);
  EXPECT_EQ(script().count("removeBuyPending"), 1u);
}

TEST_F(OverlayTest, FailedForcedPostKeepsTheTransactionForTheNextPostAndReopens) {
  Requester requester;
  buyAndConsume("gems_10", requester);
  ASSERT_EQ(postsTo(kStatusPath), 1u);
  failPostTo(kStatusPath);
  // The handler's retry, one post interval after a failure of the network.
  app.advanceSeconds(TKGameConstants::sharedGameConstants()->getDeltaPostInterval() + 0.5);
  // Failing the second post shows that the retry went out. The requester hears a single failure
  // for the two failed posts, after which the flow is over.
  failPostTo(kStatusPath);
  EXPECT_EQ(requester.said(), "credited,failed");
  EXPECT_TRUE(overlay()->isPurchaseAllowed());
  EXPECT_TRUE(overlay()->getPurchaseConsumeCycleCompleted());
  // The id stays in the list so that a later post can still report it, and the store's buy stays
  // pending for the same reason. The gems are not taken back.
  EXPECT_EQ(overlay()->getAuthenticatedTransactionIdCount(), 1);
  EXPECT_EQ(user()->getBucks(), 2 + 10) << "the credit stays";
  EXPECT_EQ(script().count("removeBuyPending"), 0u);
}

TEST_F(OverlayTest, AReloadOrderedByThePurchasePostReopensPurchases) {
  Requester requester;
  buyAndConsume("gems_10", requester);
  javaside::JavaCall post = lastFetchTo(kStatusPath);
  ASSERT_FALSE(post.args.empty());
  const std::string body = R"({"Required": {"status": true, "statusCode": 0, "time": 1800000000},
                               "Response": {"server_updates": {"download_gamestate_required": 1}}})";
  script().answerFetch(post.args[3].asInt(), body, sha(std::string(kTestRequestSalt) + body));
  drain();
  EXPECT_EQ(requester.said(), "credited,failed");
  EXPECT_TRUE(overlay()->isPurchaseAllowed());
  EXPECT_TRUE(overlay()->getPurchaseConsumeCycleCompleted()) << "the resume may restart the game again";
  EXPECT_EQ(overlay()->getAuthenticatedTransactionIdCount(), 1);
}

// A purchase whose post failed stays pending at the store, which reports it again.
TEST_F(OverlayTest, APurchaseReportedAgainBeforeItsPostIsNotCreditedTwice) {
  struct Case {
    const char* name;
    const char* orderId;
    int gems;
    const char* posted;
    const char* message;
  } cases[] = {
      {"the same order", "GPA.7", 0, R"([{"transaction_id":"GPA.7"}])", "(none)"},
      {"another order", "GPA.8", 10, R"([{"transaction_id":"GPA.7"},{"transaction_id":"GPA.8"}])",
       "You got 10 gems"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TKInAppOverlay::purgeSharedInstance();
    script().clearCalls();
    user()->setBucks(2);
    overlay()->addAuthenticatedTransactionId("GPA.7");  // credited, its post failed
    overlay()->consumeAllPendingPurchases();
    consume("gems_10", c.orderId);
    app.step(4);
    EXPECT_EQ(user()->getBucks(), 2 + c.gems);
    ASSERT_EQ(postsTo(kStatusPath), 1u);
    EXPECT_EQ(postedTransactions(kStatusPath), c.posted);
    answerPostTo(kStatusPath);
    EXPECT_EQ(script().count("removeBuyPending"), 1u) << "the buy is finished";
    EXPECT_EQ(sentEvent("INAPPGEMS"), c.gems > 0) << "a purchase is reported once";
    app.advanceSeconds(0.6);
    EXPECT_EQ(shownMessage(), c.message);
    EXPECT_TRUE(overlay()->isPurchaseAllowed());
    EXPECT_TRUE(overlay()->getPurchaseConsumeCycleCompleted());
    state()->getPopUpManager()->removeAllPopUps();
    app.step();
  }
}

// A purchase's status post failed; the game starts again, after a kill or as the connection
// dialog's reload, and the store reports the buy again. Whether it is credited again depends on
// where the first credit went.
TEST_F(OverlayTest, APurchaseReportedAgainAfterARestartIsCreditedOnlyIfItsCreditWasLost) {
  struct Case {
    const char* name;
    bool plainPostStoredIt;  // a plain post carried the credit before the status post failed
    bool killed;             // the process ended; else the game reloaded inside it
    bool leftoverStored;     // the next start's post of the local game-state file was stored
    int gems;                // credited again after the restart
  } cases[] = {
      {"killed, the start-up post stores the local file", false, true, true, 0},
      {"killed, the local file is not posted at the start", false, true, false, 10},
      {"killed, a plain post stored the credit first", true, true, false, 0},
      {"reloaded, the start-up post stores the local file", false, false, true, 0},
      {"reloaded, the local file is not posted at the start", false, false, false, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TKInAppOverlay::purgeSharedInstance();
    script().clearCalls();
    user()->setBucks(2);
    TKGameStateHandler* handler = state()->getGameStateHandler();
    Requester requester;
    overlay()->buyItem("gems_10", &requester);
    InAppHelper::postPurchaseSuccessful(0, "gems_10");
    consume("gems_10", "GPA.7");
    drain();
    app.step(2);  // the award step and the credit
    if (c.plainPostStoredIt) {
      handler->postGameState();
      answerPostTo(kStatePath);
    }
    app.step();  // the forced post
    ASSERT_EQ(postsTo(kStatusPath), 1u);
    failPostTo(kStatusPath);
    app.advanceSeconds(TKGameConstants::sharedGameConstants()->getDeltaPostInterval() + 0.5);
    failPostTo(kStatusPath);
    ASSERT_EQ(requester.said(), "credited,failed");
    ASSERT_EQ(user()->getBucks(), 2 + 10);
    app.step();
    if (handler->getDialog()) {
      // The dialog holds itself while it calls its delegate, which lets it go.
      auto shown = engine::RefPtr<KWDialogView>::retain(handler->getDialog());
      handler->clickButtonAtIndex(1, shown.get());
    }

    handler->setPostInProgress(false);
    if (c.killed) {
      // The next run reads the settings from the file.
      KWUserDefaults::purgeSharedInstance();
      TKInAppOverlay::purgeSharedInstance();
    }
    if (c.leftoverStored) TKInAppOverlay::leftoverGameStateStored();
    TKInAppOverlay::leftoverGameStateSettled();
    script().clearCalls();
    overlay()->consumeAllPendingPurchases();
    consume("gems_10", "GPA.7");
    app.step(4);
    EXPECT_EQ(user()->getBucks(), 2 + 10 + c.gems);
    ASSERT_EQ(postsTo(kStatusPath), 1u);
    EXPECT_EQ(postedTransactions(kStatusPath), R"([{"transaction_id":"GPA.7"}])");
    answerPostTo(kStatusPath);
    EXPECT_EQ(script().count("removeBuyPending"), 1u) << "the buy is finished";
    app.advanceSeconds(0.6);
    EXPECT_TRUE(overlay()->isPurchaseAllowed());
    state()->getPopUpManager()->removeAllPopUps();
    app.step();

    // Reported: a later run holds none of it.
    KWUserDefaults::purgeSharedInstance();
    TKInAppOverlay::purgeSharedInstance();
    TKInAppOverlay::leftoverGameStateStored();
    EXPECT_EQ(overlay()->getAuthenticatedTransactionIdCount(), 0);
  }
}

// The connection dialog's reload posts the local file, which holds the credit: after a kill that
// follows, the store's next report of the buy credits nothing more.
TEST_F(OverlayTest, AReloadThatPostsTheLocalFileKeepsThePurchaseCreditedAcrossAKill) {
  Requester requester;
  buyAndConsume("gems_10", requester);
  failPostTo(kStatusPath);
  app.advanceSeconds(TKGameConstants::sharedGameConstants()->getDeltaPostInterval() + 0.5);
  failPostTo(kStatusPath);
  app.step();
  KWDialogView* dialog = state()->getGameStateHandler()->getDialog();
  ASSERT_NE(dialog, nullptr);
  script().clearCalls();
  dialog->centerButtonPressed(nullptr);
  app.step();
  ASSERT_EQ(postsTo(kStatePath), 1u) << "the reload posts the local file first";
  answerPostTo(kStatePath);
  reloadPlayer();

  KWUserDefaults::purgeSharedInstance();
  TKInAppOverlay::purgeSharedInstance();
  TKInAppOverlay::leftoverGameStateSettled();  // the next start finds no local file
  const int gems = user()->getBucks();
  script().clearCalls();
  overlay()->consumeAllPendingPurchases();
  consume("gems_10");
  app.step(4);
  EXPECT_EQ(user()->getBucks(), gems);
  ASSERT_EQ(postsTo(kStatusPath), 1u);
  EXPECT_EQ(postedTransactions(kStatusPath), R"([{"transaction_id":"GPA.7"}])");
}

// ---- other credits ----

TEST_F(OverlayTest, FreeCurrencyIsCreditedPostedPlainlyAndSendsNoPurchaseEvent) {
  // A finished coin purchase leaves its product id behind.
  Requester buyer;
  buyAndConsume("coins_100", buyer);
  answerPostTo(kStatusPath);
  app.advanceSeconds(0.6);
  state()->getPopUpManager()->removeAllPopUps();
  app.step();
  script().clearCalls();

  // The award must clear the product id left by the coin purchase; the checks below would
  // otherwise see these gems logged as a coin purchase.
  overlay()->awardFreeCurrency(0, 15, "");
  EXPECT_EQ(overlay()->getPendingProductId(), "");
  app.step(2);
  EXPECT_EQ(user()->getBucks(), 2 + 15);
  // A free award has no transaction to report, so the post goes to the plain state path.
  EXPECT_EQ(postsTo(kStatusPath), 0u);
  ASSERT_EQ(postsTo(kStatePath), 1u);
  answerPostTo(kStatePath);
  EXPECT_FALSE(sentEvent("INAPPCOINS"));
  EXPECT_FALSE(sentEvent("INAPPGEMS"));
  app.advanceSeconds(0.6);
  EXPECT_EQ(shownMessage(), "You got 15 gems");
  EXPECT_TRUE(overlay()->isPurchaseAllowed());
}

TEST_F(OverlayTest, FreeCurrencysPlainPostKeepsUnreportedPurchasesForTheStatusPost) {
  overlay()->addAuthenticatedTransactionId("GPA.5");  // credited, its status post failed
  overlay()->awardFreeCurrency(0, 15, "");
  app.step(2);
  ASSERT_EQ(postsTo(kStatePath), 1u);
  answerPostTo(kStatePath);
  EXPECT_EQ(overlay()->getAuthenticatedTransactionIdCount(), 1);
  app.advanceSeconds(0.6);
  EXPECT_EQ(shownMessage(), "You got 15 gems");
  state()->getPopUpManager()->removeAllPopUps();
  app.step();

  Requester requester;
  buyAndConsume("gems_10", requester);
  EXPECT_EQ(postedTransactions(kStatusPath), R"([{"transaction_id":"GPA.5"},{"transaction_id":"GPA.7"}])");
}

TEST_F(OverlayTest, OfferWallGemsAreLoggedCreditedAndTheirMessageShown) {
  installSharedGameConfig(partnerConfig());
  struct Case {
    const char* record;
    const char* message;
  } cases[] = {
      {R"({"productId": "wall", "currency": "15", "currencyType": "Gems"})", "You got 15 gems"},
      {R"({"productId": "wall", "currency": "15", "currencyType": "Gems", "displaySuccessMsg": "Thanks!"})",
       "Thanks!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    script().clearCalls();
    user()->setBucks(2);
    overlay()->consumeAllPendingPurchases();
    // A message in the record replaces the usual text; the amount credited is 15 in both cases,
    // from 2 to 17.
    TesseraInAppHelper::postAwardFreeCurrency(0, c.record);
    app.step(3);
    EXPECT_TRUE(sentEvent("MOFFERWALLGEMS"));
    EXPECT_EQ(user()->getBucks(), 17);
    ASSERT_EQ(postsTo(kStatePath), 1u);
    answerPostTo(kStatePath);
    app.advanceSeconds(0.6);
    EXPECT_EQ(shownMessage(), c.message);
    EXPECT_FALSE(sentEvent("INAPPGEMS"));
    state()->getPopUpManager()->removeAllPopUps();
    app.step();
  }
}

TEST_F(OverlayTest, PartnerCoinAwardIsRecordedAsCoins) {
  installSharedGameConfig(partnerConfig());
  // Currency analytics are switched on for this test, so that the award leaves a record among the
  // requests sent.
  TKAnalyticsHooks::shared().currencyAnalyticsEnabled = [] { return true; };
  Requester requester;
  overlay()->buyItem("coins_100", &requester);
  TesseraInAppHelper::postAwardCurrency(
      0, R"({"productId": "coins_100", "orderId": "GPA.3", "currency": "100", "currencyType": "Coins"})");
  app.step(3);
  app.advanceSeconds(0.8);
  EXPECT_EQ(user()->getCoins(), 110);
  bool coinsRecord = false;
  // Other requests go through the same fetch call, so the bodies are searched one by one until the
  // coin record turns up.
  for (const javaside::JavaCall& call : script().calls("fetch"))
    coinsRecord |= call.args[1].asString().find(R"("action_performed":"INAPPCOINS")") != std::string::npos;
  EXPECT_TRUE(coinsRecord);
}

TEST_F(OverlayTest, AddedCoinsAndGemsAreCreditedAndPostedButNothingForZero) {
  struct Case {
    void (*deliver)();
    int coins, gems;
    size_t posts;
  } cases[] = {
      {[] { TesseraInAppHelper::postAddCoins(250); }, 260, 2, 1},
      {[] { TesseraInAppHelper::postAddGems(4); }, 10, 6, 1},
      {[] { TesseraInAppHelper::postAddCoins(0); }, 10, 2, 0},
  };
  for (const Case& c : cases) {
    script().clearCalls();
    user()->setCoins(10);
    user()->setBucks(2);
    overlay()->consumeAllPendingPurchases();
    c.deliver();
    app.step(3);
    EXPECT_EQ(user()->getCoins(), c.coins);
    EXPECT_EQ(user()->getBucks(), c.gems);
    EXPECT_EQ(postsTo(kStatePath), c.posts);
    // An unanswered post would still be in flight in the next case and hold back its forced post.
    // With 0 coins none was sent, so there is none to answer.
    if (c.posts) answerPostTo(kStatePath);
  }
}

// A credit that comes while another flow holds posting is bracketed on its own: its forced post
// waits for that flow's end instead of ending its bracket.
TEST_F(OverlayTest, ACreditDuringAnotherFlowsBracketIsPostedAfterIt) {
  installSharedGameConfig(partnerConfig());
  struct Case {
    const char* name;
    bool bought;
    void (*deliver)();
    int coins;
  } cases[] = {
      {"added coins", false, [] { TesseraInAppHelper::postAddCoins(250); }, 260},
      {"added gems", false, [] { TesseraInAppHelper::postAddGems(4); }, 10},
      {"a partner award", true,
       [] {
         TesseraInAppHelper::postAwardCurrency(
             0, R"({"productId": "coins_100", "orderId": "GPA.4", "currency": "100", "currencyType": "Coins"})");
       },
       110},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script().clearCalls();
    user()->setCoins(10);
    overlay()->consumeAllPendingPurchases();
    Requester requester;
    if (c.bought) overlay()->buyItem("coins_100", &requester);
    // Posting is stopped after the purchase starts and before the award arrives, so the credit
    // meets a bracket that belongs to someone else.
    state()->stopPosting();  // another flow's bracket
    c.deliver();
    app.step(3);
    app.advanceSeconds(0.8);  // the partner route credits half a second after the award step
    EXPECT_EQ(user()->getCoins(), c.coins);
    EXPECT_TRUE(state()->isPostingDisabled()) << "the credit ended a bracket it did not open";
    // This spans more than one of the one-second tries, and none may get through while the bracket
    // is open.
    app.advanceSeconds(2.5);
    EXPECT_EQ(postsTo(kStatePath) + postsTo(kStatusPath), 0u);
    state()->resumePosting();
    // One resume is enough to allow posting again, which shows that the credit also left no
    // bracket of its own open.
    EXPECT_FALSE(state()->isPostingDisabled());
    app.advanceSeconds(1.1);
    // Both paths are added up because the cases may use different ones; what matters is that
    // exactly one post follows.
    ASSERT_EQ(postsTo(kStatePath) + postsTo(kStatusPath), 1u);
    answerPostTo(postsTo(kStatePath) ? kStatePath : kStatusPath);
    app.advanceSeconds(0.6);
    state()->getPopUpManager()->removeAllPopUps();
    app.step();
  }
}

TEST_F(OverlayTest, BusyIndicatorShowsOnTheHudUntilHidden) {
  Requester requester;
  overlay()->buyItem("coins_100", &requester);
  InAppHelper::postShowProgress();
  app.step();
  // The indicator has to hang on the control layer and carry its tag. Once hidden it must be gone
  // from both places: the overlay's pointer and the scene, which is searched by tag.
  ASSERT_NE(overlay()->getIndicator(), nullptr);
  EXPECT_EQ(overlay()->getIndicator()->getParent(), TKControlLayer::sharedControlLayer());
  EXPECT_EQ(overlay()->getIndicator()->getTag(), kPopUpTagBusyIndicator);
  InAppHelper::postHideProgress();
  app.step();
  EXPECT_EQ(overlay()->getIndicator(), nullptr);
  EXPECT_EQ(app.findByTag(kPopUpTagBusyIndicator), nullptr);
}

}  // namespace
}  // namespace inapptests
