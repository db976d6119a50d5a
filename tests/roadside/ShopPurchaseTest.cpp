// Stall purchases and sale cancels against the scripted Java side: the bodies and the pending
// changes they take, the one resend, the refusals with their reverts and dialogs, the restart
// after a lost connection, the social-post flag and the newspaper entry of a bought good.
#include <gtest/gtest.h>

#include <string>

#include "Classes/UI/NewsPaper/TKMailBoxManager.h"
#include "Classes/UI/NewsPaper/TKNewsModel.h"
#include "PurchaseFixture.h"
#include "platform/os/os.h"

namespace stalltest {
namespace {

// Drives purchases and sale cancels through the manager and plays the server by answering the
// recorded posts. A purchase is first made locally, coins paid and goods stored, and then handed
// to the manager, which posts it through a handler. The tests accept, refuse or drop that post and
// check coins, goods, pending changes and the social-post flag. A refused handler leaves the
// manager's list before its dialog appears in the next frame, so tests that read the dialog then
// retain the handler and step the app first.
class ShopPurchaseTest : public PurchaseTest {
 protected:
  // Three slots of the barn good on n5's stall: two advertised, one without an advert.
  bool visitThreeSlots() {
    // The second argument is the status: 2 is advertised, 4 on sale without an advert. Each slot
    // sells five of the good for 40 coins, so 100 coins become 60 after one purchase and 20 after
    // two.
    return visitWithSlots(slotJson(0, 2, 100, kBarnGood) + "," + slotJson(1, 2, 100, kBarnGood) + "," +
                          slotJson(2, 4, 100, kBarnGood));
  }
  // A change of the player's own filed before the request, to follow where it goes.
  static void recordMarker(const char* cid) {
    KWRef<KWArray> records = KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(
        std::string(R"([{"cid": ")") + cid + R"("}])"));
    // No purchase or cancel here files anything under this key itself, so the marker shows where
    // the pending changes are: put map, posted body or local file.
    delta()->getPutMap()->setKeyValue("train_orders", records.get());
  }
  static bool markerPending() { return delta()->getPutMap()->getValueForKey("train_orders") != nullptr; }
  // Buys the slot as the popup does and hands it to the manager.
  static TKShopSlotModel* buy(int index) {
    TKShopSlotModel* slot = shops()->getSlotAtIndex(index);
    // The local purchase comes first because postShopData only reports it: the price is already
    // paid when the post goes out, and a refusal has to give it back.
    buyLocally(slot);
    purchases()->postShopData(slot);
    return slot;
  }
  std::vector<javaside::JavaCall> purchasePosts() { return fetchesTo("/shop/purchase"); }
  std::vector<javaside::JavaCall> cancelPosts() { return fetchesTo("/shop/cancel"); }
  static TKShopGameStateHandler* runningHandler(size_t i = 0) {
    const auto& handlers = purchases()->getHandlers();
    return i < handlers.size() ? handlers[i].get() : nullptr;
  }
  // The sellers and goods of the newspaper's adverts, "seller:good" each.
  static std::vector<std::string> adverts() {
    std::vector<std::string> out;
    TKMailBoxManager* newspaper = state()->getNewsPaperManager();
    for (int i = 0; i < newspaper->getTotalNewsCount(); ++i)
      out.push_back(newspaper->getNewsAtIndex(i)->getUserId() + ":" + newspaper->getNewsAtIndex(i)->getMetaId());
    return out;
  }
  size_t buyEvents() {
    size_t n = 0;
    for (const std::string& id : events()) n += id == "ROADSIDEBUYITEM";
    return n;
  }
  // Refuses one given call, not just the latest; its fourth argument picks the fetch to answer.
  // The signature covers the salt and the exact body text, so the body must be complete before it
  // is hashed. The drain lets the refusal take effect before the caller's checks.
  void refuseCall(const javaside::JavaCall& call, int code) {
    const std::string body = R"({"Required": {"status": false, "statusCode": )" + std::to_string(code) + "}}";
    script().answerFetch(call.args[3].asInt(), body, sha(std::string(kTestRequestSalt) + body));
    drain();
  }
};

TEST_F(ShopPurchaseTest, APurchaseTakesThePendingChangesAndSaysWhoBuysWhat) {
  ASSERT_TRUE(visitThreeSlots());
  player()->setCoins(100);
  recordMarker("o-before");
  buy(0);
  ASSERT_EQ(purchasePosts().size(), 1u);
  EXPECT_EQ(lastUrl(), std::string(postingtests::kGameServer) + "user/u77/shop/purchase");
  KWRef<KWMap> body = lastBody();
  ASSERT_TRUE(body);
  EXPECT_EQ(body->getStringValueForKey("user_id", ""), "u77");
  KWMap* social = asKWMap(body->getValueForKey("social_data"));
  ASSERT_NE(social, nullptr);
  EXPECT_EQ(KWJsonUtil::getStringFromMap(social),
            R"({"cid":"1","seller_id":"n5","shop_id":"u77_9","user_id":"u77"})");
  KWMap* put = asKWMap(body->getValueForKey("put_data"));
  ASSERT_NE(put, nullptr);
  EXPECT_NE(put->getValueForKey("train_orders"), nullptr) << "the pending changes travel with the purchase";
  EXPECT_FALSE(markerPending()) << "and not again with the next post";
  EXPECT_TRUE(state()->getSocialPostInProgress());

  answerCall(purchasePosts()[0], "{}");
  EXPECT_EQ(buyEvents(), 1u);
  EXPECT_FALSE(state()->getSocialPostInProgress());
  EXPECT_TRUE(purchases()->getHandlers().empty());
}

TEST_F(ShopPurchaseTest, TheSellersNewspaperEntryGoesWithTheLastAdvertisedSlotOfTheGood) {
  ASSERT_TRUE(visitThreeSlots());
  // The entries differ in one part each: n5 with the bought good, n5 with another good, x9 with
  // the bought good. Only the first may go, so the removal must match seller and good together.
  KWRef<KWMap> held = parse(std::string(R"({"list": [{"price": 1, "meta_id": ")") + kBarnGood +
                            R"(", "user_id": "n5"}, {"price": 1, "meta_id": "9_9_9", "user_id": "n5"},)" +
                            R"( {"price": 1, "meta_id": ")" + kBarnGood + R"(", "user_id": "x9"}]})");
  state()->getNewsPaperManager()->loadFromServer(asKWArray(held->getValueForKey("list")));
  const std::vector<std::string> all = {std::string("n5:") + kBarnGood, "n5:9_9_9", std::string("x9:") + kBarnGood};
  ASSERT_EQ(adverts(), all);
  player()->setCoins(200);
  // Slot 1 still advertises the good after this purchase, so the entry stays; after slot 1 only
  // slot 2 is left, with status 4, and the entry goes.
  buy(0);
  answerCall(purchasePosts().back(), "{}");
  EXPECT_EQ(adverts(), all) << "another advertised slot of the good is left";
  buy(1);
  answerCall(purchasePosts().back(), "{}");
  EXPECT_EQ(adverts(), (std::vector<std::string>{"n5:9_9_9", std::string("x9:") + kBarnGood}))
      << "the slot without an advert does not count";
}

TEST_F(ShopPurchaseTest, TwoPurchasesKeepTheFlagUntilBothSucceedAndLogOneEventEach) {
  ASSERT_TRUE(visitThreeSlots());
  player()->setCoins(200);
  buy(0);
  buy(2);
  ASSERT_EQ(purchasePosts().size(), 2u);
  // Both handlers share one flag, and the first success must leave it set for the other. A refusal
  // differs: it clears the flag at once, as the sold-slot test checks.
  answerCall(purchasePosts()[0], "{}");
  EXPECT_TRUE(state()->getSocialPostInProgress()) << "one purchase still runs";
  answerCall(purchasePosts()[1], "{}");
  EXPECT_FALSE(state()->getSocialPostInProgress());
  EXPECT_EQ(buyEvents(), 2u);
}

TEST_F(ShopPurchaseTest, ANetworkFailureSendsTheSameBodyOnceMoreAndSucceedsOnce) {
  ASSERT_TRUE(visitThreeSlots());
  player()->setCoins(100);
  buy(0);
  const std::string first = lastBodyText();
  // Read while the handler still runs: an accepted answer takes it off the manager's list, so this
  // borrowed pointer is not used after that.
  TKShopGameStateHandler* handler = runningHandler();
  ASSERT_NE(handler, nullptr);
  failNetwork();
  ASSERT_EQ(purchasePosts().size(), 2u);
  EXPECT_EQ(lastBodyText(), first);
  EXPECT_EQ(handler->getFailureCount(), 1);
  answer("{}");
  EXPECT_EQ(purchasePosts().size(), 2u);
  EXPECT_EQ(buyEvents(), 1u);
  EXPECT_FALSE(state()->getSocialPostInProgress());
}

TEST_F(ShopPurchaseTest, ASoldSlotGivesTheCoinsAndTheHeldGoodsBackAndTellsOnceWithOk) {
  ASSERT_TRUE(visitThreeSlots());
  player()->setCoins(100);
  buy(0);
  // Taken before the second purchase, while the list holds only this handler, and retained because
  // the refusal drops it from the list before the dialog can be read.
  engine::RefPtr<TKShopGameStateHandler> refused = engine::RefPtr<TKShopGameStateHandler>::retain(runningHandler());
  buy(1);
  ASSERT_EQ(player()->getCoins(), 20);
  ASSERT_EQ(storage()->getCountForKey(kBarnGood), 10);
  // Some of the goods were used meanwhile: only those still held go back.
  ASSERT_TRUE(storage()->consumeItemForKey(kBarnGood, 7, engine::Point(0, 0)));

  // Ten goods less seven leave three. The refused purchase wants five back, so the count stops at
  // 0 and the log names the missing two. The coins go from 20 to 60: one price back, the running
  // purchase still paid.
  refuseCall(purchasePosts()[0], 1005);
  EXPECT_EQ(player()->getCoins(), 60) << "the price comes back";
  EXPECT_EQ(storage()->getCountForKey(kBarnGood), 0) << "the three held of five are taken";
  EXPECT_TRUE(os::testing::logContains("2 of 5 3_1_1 no longer held"));
  EXPECT_FALSE(state()->getSocialPostInProgress()) << "cleared although the second purchase runs";
  EXPECT_EQ(purchases()->getHandlers().size(), 1u);
  EXPECT_EQ(purchasePosts().size(), 2u) << "a refusal is not sent again";

  EXPECT_EQ(shownDialog(refused.get()), "(none)") << "dialogs wait for the next frame";
  app.step();
  EXPECT_EQ(shownDialog(refused.get()), "NETWORK_INFORMATION | RSSHOP_ITEM_SOLD | NETWORK_ACTION_OK");
  const int before = restarts();
  refused->getDialog()->centerButtonPressed(nullptr);
  app.step();
  EXPECT_EQ(refused->getDialog(), nullptr);
  EXPECT_EQ(restarts(), before) << "OK only closes";
  EXPECT_EQ(buyEvents(), 0u);
}

TEST_F(ShopPurchaseTest, ALostConnectionRestartsWithThePurchaseUndoneAndTheOtherChangesKept) {
  ASSERT_TRUE(visitThreeSlots());
  player()->setCoins(100);
  recordMarker("o-kept");
  buy(0);
  TKShopGameStateHandler* handler = runningHandler();
  // The dropped connection uses up the one resend, and 1400 then refuses that resend. Neither
  // gives the price back; that waits for the dialog's button, so the coins stay at 60 until then.
  failNetwork();
  refuse(1400);
  EXPECT_EQ(purchasePosts().size(), 2u) << "one resend only";
  EXPECT_EQ(player()->getCoins(), 60) << "nothing is undone before the restart";
  app.step();
  EXPECT_EQ(shownDialog(handler),
            "NETWORK_CONNECTION_LOST | NETWORK_MESSAGE_CONNECTION_LOST | NETWORK_ACTION_RETRY");
  EXPECT_TRUE(state()->getSocialPostInProgress()) << "the handler still runs until the restart";

  const int before = restarts();
  handler->getDialog()->centerButtonPressed(nullptr);
  EXPECT_EQ(restarts(), before + 1);
  // The marker left the put map with the purchase, so finding it in the file shows that the body's
  // changes were put back. The missing social_data shows that the purchase itself is not carried
  // across the restart.
  KWRef<KWMap> file = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(readFile(TKGameState::getLocalFilePath())));
  ASSERT_TRUE(file);
  KWMap* put = asKWMap(file->getValueForKey("put_data"));
  ASSERT_NE(put, nullptr);
  EXPECT_NE(put->getValueForKey("train_orders"), nullptr) << "the other changes wait in the local file";
  KWMap* user = asKWMap(put->getValueForKey("user"));
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->getIntValueForKey("coins", -1), 100) << "with the price given back";
  EXPECT_EQ(file->getValueForKey("social_data"), nullptr);
  reloadPlayer();
}

TEST_F(ShopPurchaseTest, ALoginElsewhereShowsItsDialogOnceAndItsButtonQuits) {
  ASSERT_TRUE(visitThreeSlots());
  player()->setCoins(100);
  buy(0);
  TKShopGameStateHandler* handler = runningHandler();
  refuse(1012);
  EXPECT_EQ(purchasePosts().size(), 1u);
  EXPECT_EQ(player()->getCoins(), 60) << "nothing is undone";
  app.step();
  EXPECT_EQ(shownDialog(handler), "NETWORK_CONNECTION_LOST | NETWORK_MESSAGE_MULTI_LOGIN | NETWORK_ACTION_EXIT");
  handler->getDialog()->centerButtonPressed(nullptr);
  EXPECT_EQ(script().count("quitGame"), 1u);
  EXPECT_EQ(restarts(), 0);
}

// ---- cancels ----

class SaleCancelTest : public ShopPurchaseTest {
 protected:
  void SetUp() override {
    ShopPurchaseTest::SetUp();
    ASSERT_TRUE(loadOwnStall());
    KWRef<KWMap> holder = listOf(slotJson(0, 2, 100, kBarnGood));
    ASSERT_TRUE(shops()->loadFromServer(list(holder)));
    player()->setBucks(10);
  }
  // The slot editor has charged the delete cost and emptied the slot.
  static TKShopSlotModel* cancelFirst() {
    TKShopSlotModel* slot = shops()->getSlotAtIndex(0);
    // The manager neither charges nor empties, so both happen before the call: 10 gems become 9
    // here, and an accepted cancel leaves them at 9.
    player()->setBucks(player()->getBucks() - 1);
    slot->setStatus(kShopSlotStatusEmpty);
    purchases()->postShopDataForDelete(slot);
    return slot;
  }
};

TEST_F(SaleCancelTest, ASaleThatNeverReachedTheServerIsOnlyDroppedFromThePendingChanges) {
  // A slot still in the pending changes marks a sale the server has not heard of. The next test
  // leaves this line out, and there the same cancel is posted.
  delta()->addObject(shops()->getSlotAtIndex(0), kObjectTypeShopSlot);
  recordMarker("o-stays");
  cancelFirst();
  EXPECT_TRUE(cancelPosts().empty()) << lastBodyText();
  EXPECT_EQ(delta()->getPutMap()->getValueForKey("shop_items"), nullptr);
  EXPECT_TRUE(markerPending()) << "the other changes stay for the next post";
  EXPECT_FALSE(state()->getSocialPostInProgress());
  EXPECT_TRUE(purchases()->getHandlers().empty());
}

TEST_F(SaleCancelTest, ACancelPostsTheOwnStallAndEndsOnItsAnswer) {
  struct Case {
    const char* name;
    int refusal;  // 0: accepted
    int gemsAfter;
  };
  // Both cases pay one gem of ten. Accepted, the fee stays paid and 9 are left; refused with 1004,
  // it comes back and 10 are left.
  const Case cases[] = {{"accepted", 0, 9}, {"sold meanwhile", 1004, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script().clearCalls();
    player()->setBucks(10);
    TKShopSlotModel* slot = cancelFirst();
    ASSERT_EQ(cancelPosts().size(), 1u);
    EXPECT_EQ(lastUrl(), std::string(postingtests::kGameServer) + "user/u77/shop/cancel");
    KWRef<KWMap> body = lastBody();
    KWMap* social = body ? asKWMap(body->getValueForKey("social_data")) : nullptr;
    ASSERT_NE(social, nullptr) << lastBodyText();
    EXPECT_EQ(KWJsonUtil::getStringFromMap(social), R"({"cid":"1","shop_id":"u77_9","user_id":"u77"})");
    EXPECT_TRUE(state()->getSocialPostInProgress());
    TKShopGameStateHandler* handler = runningHandler();
    engine::RefPtr<TKShopGameStateHandler> held = engine::RefPtr<TKShopGameStateHandler>::retain(handler);
    if (c.refusal)
      refuseCall(cancelPosts()[0], c.refusal);
    else
      answerCall(cancelPosts()[0], "{}");
    // Dialogs wait for a frame, so without this step the check for none would pass even if the
    // refusal were about to show one.
    app.step();
    EXPECT_EQ(player()->getBucks(), c.gemsAfter);
    EXPECT_EQ(shownDialog(held.get()), "(none)") << "the own farm shows no dialog";
    EXPECT_FALSE(state()->getSocialPostInProgress());
    EXPECT_TRUE(purchases()->getHandlers().empty());
    // The cancel emptied the slot; the next case needs a sale to withdraw again.
    slot->setStatus(kShopSlotStatusAdvertised);
  }
}

}  // namespace
}  // namespace stalltest
