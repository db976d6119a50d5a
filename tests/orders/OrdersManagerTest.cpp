// The orders manager: loading saved orders and the truck reward, filling free board positions,
// replacing a deleted or shipped order, shipping, the board refresh and the order logs.
#include "OrdersFixture.h"

#include "Classes/Storage/TKBarnManager.h"
#include "Classes/UI/Orders/TKOrderItemMenuCell.h"
#include "Classes/UI/Orders/TKOrderTruck.h"
#include "Classes/UI/Orders/TKOrdersPopup.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/UI/UIAnimation/TKOrdersBoard.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "services/analytics/TKAnalyticsHooks.h"

namespace orderstest {
namespace {

// Tests the orders manager on its data: what loading accepts, which positions a fill takes, how a
// deleted or shipped order is replaced, and what is left pending for the server. The simple tables
// make a generated order one line of two 3_1_8, so a fresh order can be told from a saved one by
// its lines. Orders live in the shared manager's map and their changes in the shared delta
// manager, so a test that counts either one resets it or starts from the fixture's clean state.
// The shipping tests build on this with a board, a popup and a selected card.
class OrdersManagerTest : public OrdersTest {
 protected:
  void SetUp() override {
    OrdersTest::SetUp();
    writeSimpleTables();
  }
  void TearDown() override {
    // The truck is a shared instance; without the purge, the deliveries recorded by one test would
    // be counted in the next.
    TKOrderTruck::purgeSharedInstance();
    OrdersTest::TearDown();
  }
  static std::string savedBoard(std::initializer_list<int> at) {
    std::string out;
    for (int p : at) out += (out.empty() ? "" : ",") + savedOrder(p);
    return "[" + out + "]";
  }
  // The pending "orders" change of the client id, or null.
  static KWMap* pendingOrder(const std::string& cid) {
    KWArray* changes = pendingSection("orders");
    // A missing section gives a null array, which ends the loop at once and returns null like an
    // unknown id.
    for (int i = 0; changes && i < changes->count(); ++i) {
      auto* change = static_cast<KWMap*>(changes->getValueAtIndex(i));
      if (change->getStringValueForKey("cid", "") == cid) return change;
    }
    return nullptr;
  }
  int logged(const std::string& fragment) const {
    int n = 0;
    // Counts log lines, not occurrences: a line that holds the fragment twice still adds one.
    for (const auto& line : os::testing::logLines()) n += line.text.find(fragment) != std::string::npos;
    return n;
  }
};

TEST_F(OrdersManagerTest, FillsPlaceNewOrdersOnTheFreePositions) {
  struct Case {
    const char* why;
    int level;
    std::vector<int> standing;
    // True leaves the tutorial flags at zero for the case, false sets them to done.
    bool tutorial;
    const char* first;   // positions after one fill
    const char* second;  // after another
  };
  // A fill adds at most two orders in these cases: with a count of 4 the first takes 1 and 2, the
  // second 3 and 4. With 1, 2 and 4 standing and a count of 5, one fill closes the gap at 3 and
  // adds 5. The second fill shows that a full board stays as it is.
  const Case cases[] = {
      {"count 4, empty board", 1, {}, false, "1,2", "1,2,3,4"},
      {"count 1, empty board: 2 whatever the count", 2, {}, false, "1,2", "1,2"},
      {"1, 2 and 4 of 5", 3, {1, 2, 4}, false, "1,2,3,4,5", "1,2,3,4,5"},
      {"tutorial, an order stands", 1, {2}, true, "2", "2"},
      {"tutorial, empty board", 1, {}, true, "1", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Loading adds to the orders already standing, so the previous case's orders must go first.
    orders()->getOrdersMap()->emptyMap();
    setLevel(c.level);
    user->updateTutorialFlag(c.tutorial ? 0 : kTutorialDone);
    std::string saved;
    for (int p : c.standing) saved += (saved.empty() ? "" : ",") + savedOrder(p);
    ASSERT_TRUE(loadOrders("[" + saved + "]"));
    fill();
    EXPECT_EQ(positions(), c.first);
    fill();
    EXPECT_EQ(positions(), c.second);
  }
  // The tutorial's fill (the last case) is its fixed order.
  TKOrdersModel* tutorial = orderAt(1);
  // The simple tables can yield nothing but 3_1_8:2, so the line of 3_4_2 below shows that this
  // order did not come from them.
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(lines(tutorial), "3_4_2:1");
  EXPECT_EQ(tutorial->getCoins(), 3);
  EXPECT_EQ(tutorial->getXPs(), 2);
}

TEST_F(OrdersManagerTest, APlacedOrderTakesItsPositionAsItsIdAndIsRecorded) {
  fill();
  // Two positions, because one fill of an empty board at level 1 places two orders.
  for (int p : {1, 2}) {
    TKOrdersModel* order = orderAt(p);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->getClientId(), std::to_string(p));
    EXPECT_EQ(order->getTemplateNumber(), std::to_string(p));
    EXPECT_EQ(order->getPosition(), p);
    ASSERT_NE(pendingOrder(std::to_string(p)), nullptr);
  }
}

TEST_F(OrdersManagerTest, OrdersWithoutGoodsAreNotPlacedByAFill) {
  // With all three tables empty an order ends up without lines, and the fill must leave the
  // position free rather than place an order that asks for nothing.
  writeOrderTables("{}", "{}", "{}");
  fill();
  EXPECT_EQ(positions(), "");
}

TEST_F(OrdersManagerTest, FreePositionsAreTakenInOrderAndMarked) {
  KWRef<KWMap> filled = KWMakeRef<KWMap>();
  for (const char* p : {"1", "2", "3"}) filled->setKeyValue(p, KWMakeRef<KWInt>(std::stoi(p)).get());
  // Zero means that no position is free: 1 to 3 are taken and the limit is 3.
  EXPECT_EQ(orders()->getAvailablePosition(filled.get(), 3), 0);
  // The call also changes the map it is given. It enters the 4 it returns, so that the same call
  // repeated yields 5, and a caller can place several orders from one map.
  EXPECT_EQ(orders()->getAvailablePosition(filled.get(), 5), 4);
  EXPECT_EQ(orders()->getAvailablePosition(filled.get(), 5), 5) << "4 was marked";
  // Without a map the answer is 0, as for a full board, although 5 positions were allowed.
  EXPECT_EQ(orders()->getAvailablePosition(nullptr, 5), 0);
}

TEST_F(OrdersManagerTest, LoadingSkipsUnreadableOrdersAndKeepsATruckRewardWithoutId) {
  os::testing::clearLog();
  // Of the five entries two are good. The bare 7 is no map, order 12 lies off the nine positions,
  // and order 3 asks for zero pieces. The load still returns true, so one bad record does not cost
  // the player the others.
  ASSERT_TRUE(loadOrders("[" + savedOrder(1) + ", 7, " + savedOrder(12) + ", " + savedOrder(3, "3_1_1:0") + ", " +
                         savedOrder(4) + "]"));
  EXPECT_EQ(positions(), "1,4");
  // One line per dropped record, naming it and why.
  EXPECT_EQ(logged("saved order 1 is no map; skipped"), 1);
  EXPECT_EQ(logged("order 12 refused: a position off the board"), 1);
  EXPECT_EQ(logged("order 3 refused: an order line"), 1);
  // The model reports the two it refused, 12 and 3. The bare number never gets that far and is
  // named by its index in the array, counted from zero, instead of by an order id.
  EXPECT_EQ(logged("TKOrdersModel:: order"), 2);
  EXPECT_FALSE(orders()->loadArrayFromServer(nullptr, false));

  // The map carries no client id, and the reward gets "1".
  KWRef<KWMap> truck = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(R"({"coins": 9, "xp": 4})"));
  EXPECT_TRUE(orders()->populateTruckOrder(truck.get()));
  ASSERT_NE(orders()->getTruckOrder(), nullptr);
  EXPECT_EQ(orders()->getTruckOrder()->getClientId(), "1");
  EXPECT_EQ(orders()->getTruckOrder()->getCoins(), 9);
  EXPECT_EQ(orders()->getTruckOrder()->getXPs(), 4);
  EXPECT_FALSE(orders()->populateTruckOrder(nullptr));
}

TEST_F(OrdersManagerTest, TwoSavedOrdersOnOnePositionAreNamed) {
  os::testing::clearLog();
  std::string second = savedOrder(2);
  // Ten is the length of the text "cid": "2" with its quotes, so the id alone changes and the
  // position stays 2.
  second.replace(second.find("\"cid\": \"2\""), 10, "\"cid\": \"7\"");
  ASSERT_TRUE(loadOrders("[" + savedOrder(2) + ", " + second + "]"));
  EXPECT_EQ(positions(), "2");
  // The later record wins the position.
  EXPECT_EQ(orderAt(2)->getClientId(), "7");
  EXPECT_EQ(logged("saved order 7 at position 2 replaces order 2"), 1);
}

TEST_F(OrdersManagerTest, TheBoardMapsAndLogsListTheStandingOrders) {
  // An empty board gives null for both maps but an empty array for the order logs, so callers of
  // the maps have to check for null.
  EXPECT_EQ(orders()->getFilledPosMapR(), nullptr);
  EXPECT_EQ(orders()->getFilledPosClientsMapR(), nullptr);
  KWRef<KWArray> none = KWRef<KWArray>::adopt(orders()->getOrdersJsonR());
  ASSERT_TRUE(none);
  EXPECT_EQ(none->count(), 0);

  // The tutorial's order names no client: every client stays a candidate.
  user->updateTutorialFlag(0);
  fill();
  KWRef<KWMap> clients = KWRef<KWMap>::adopt(orders()->getFilledPosClientsMapR());
  ASSERT_TRUE(clients);
  EXPECT_EQ(clients->count(), 0);

  // Loaded out of order on purpose, and on top of the tutorial's order at 1. That makes three, and
  // the logs further down list them by key: index 1 is order 2 and index 2 is order 3.
  ASSERT_TRUE(loadOrders(savedBoard({3, 2})));
  KWRef<KWMap> filled = KWRef<KWMap>::adopt(orders()->getFilledPosMapR());
  EXPECT_EQ(filled->count(), 3);
  EXPECT_EQ(filled->getIntValueForKey("3", 0), 3);
  clients = KWRef<KWMap>::adopt(orders()->getFilledPosClientsMapR());
  // Both loaded orders name Ann; the map holds the client's id as key and as value.
  EXPECT_EQ(clients->getStringValueForKey(kAnn, ""), kAnn);
  KWRef<KWArray> logs = KWRef<KWArray>::adopt(orders()->getOrdersJsonR());
  ASSERT_EQ(logs->count(), 3);
  EXPECT_EQ(static_cast<KWMap*>(logs->getValueAtIndex(1))->getStringValueForKey("order_id", ""), "2");
  EXPECT_EQ(static_cast<KWMap*>(logs->getValueAtIndex(2))->getStringValueForKey("order_id", ""), "3");
  // The analytics events' "orders" list is the same.
  KWRef<KWArray> hooked = KWRef<KWArray>::adopt(TKAnalyticsHooks::shared().farmListR("orders"));
  ASSERT_TRUE(hooked);
  EXPECT_EQ(hooked->count(), 3);
}

TEST_F(OrdersManagerTest, ADeletedOrdersReplacementWaitsForTheDeleteTime) {
  ASSERT_TRUE(loadOrders(savedBoard({1, 3})));
  engine::RefPtr<TKOrderItemMenuCell> card = engine::RefPtr<TKOrderItemMenuCell>::retain(TKOrderItemMenuCell::create());
  at(kStart + 100);
  // The last argument is false for a deletion and true for a shipment; it decides whether the
  // replacement has to wait. The return value is the order's key.
  EXPECT_EQ(orders()->deletePrevAndGenerateNew("3", card.get(), false), "3");
  TKOrdersModel* order = orderAt(3);
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(lines(order), "3_1_8:2") << "a fresh order";
  // The wait starts at the moment of deletion: 100 seconds after the start plus the 1800 of level
  // 1 gives kStart + 1900. The price of 5 gems comes from the same level entry.
  EXPECT_EQ(order->getPublishTime(), kStart + 100 + 1800);
  EXPECT_EQ(order->getSpeedUpCost(), 5);
  EXPECT_EQ(order->getClientId(), "3");
  EXPECT_EQ(order->getTemplateNumber(), "3");
  EXPECT_TRUE(order->getIsOrderDeleted());
  EXPECT_FALSE(order->getIsNewOrder());
  // The card passed in is updated with the new order's reward, not left showing the deleted one's.
  EXPECT_EQ(card->getCoinsCount(), order->getCoins());
  EXPECT_EQ(card->getXPsCount(), order->getXPs());
  KWMap* change = pendingOrder("3");
  ASSERT_NE(change, nullptr);
  // The pending change must carry the waiting time too, or the wait would not reach the server.
  EXPECT_EQ(change->getLongLongValueForKey("time", 0), kStart + 1900);
  EXPECT_EQ(change->getStringValueForKey("template_id", ""), "3");

  // An unknown key changes nothing.
  EXPECT_EQ(orders()->deletePrevAndGenerateNew("7", card.get(), false), "7");
  EXPECT_EQ(positions(), "1,3");
}

TEST_F(OrdersManagerTest, AReplacementComesEvenOnABoardAboveTheLevelsCount) {
  // Level 2 holds one order; two stand from an earlier level.
  setLevel(2);
  // Two orders stand where level 2 allows one, so a replacement that went by free positions under
  // the count would leave position 2 empty.
  ASSERT_TRUE(loadOrders(savedBoard({1, 2})));
  // No card is passed, so the replacement must also work with null.
  orders()->deletePrevAndGenerateNew("2", nullptr, true);
  ASSERT_NE(orderAt(2), nullptr);
  EXPECT_EQ(lines(orderAt(2)), "3_1_8:2");
  EXPECT_TRUE(orderAt(2)->getIsNewOrder());
  EXPECT_FALSE(orderAt(2)->getIsOrderDeleted()) << "a shipment's replacement is open at once";
  EXPECT_EQ(orderAt(2)->getSpeedUpCost(), 0);
  ASSERT_NE(pendingOrder("2"), nullptr) << "the next post overwrites the shipped order";
}

// Adds what shipping needs: order 2, which asks for two 3_1_4, one 3_1_5 and three 3_1_8, a
// registered board, and the popup with that order selected. Storage starts without these goods;
// each test stocks what it needs.
class ShipTest : public OrdersManagerTest {
 protected:
  void SetUp() override {
    OrdersManagerTest::SetUp();
    hearEffects();
    ASSERT_TRUE(loadOrders("[" + savedOrder(2, "3_1_4:2,3_1_5:1,3_1_8:3") + "]"));
    board = engine::RefPtr<TKOrdersBoard>::retain(TKOrdersBoard::create());
    orders()->setTKOrdersBoard(board.get());
    popup = engine::RefPtr<TKOrdersPopup>::retain(TKOrdersPopup::getInstance());
    ASSERT_TRUE(popup);
    // Shipping acts on the popup's selected order, so position 2 has to be selected before a test
    // calls it.
    popup->refreshViews(2);
    card = engine::RefPtr<TKOrderItemMenuCell>::retain(popup->getCard(2));
    ASSERT_EQ(popup->getSelectedOrderKey(), "2");
    manager->addAndShowPopUp(popup.get());
    // Cleared last, so that pending changes and log lines found later come from the shipping and
    // not from the set-up.
    TKDeltaManager::sharedDeltaManager()->resetDelta();
    os::testing::clearLog();
  }
  void TearDown() override {
    card.reset();
    popup.reset();
    board.reset();
    OrdersManagerTest::TearDown();
  }
  void stock(int fourCoins, int tenCoins, int oneCoin) {
    const std::pair<const char*, int> goods[] = {{kFourCoins, fourCoins}, {kTenCoins, tenCoins}, {kOneCoin, oneCoin}};
    for (const auto& [key, count] : goods) {
      // A zero leaves the good alone, so a later call can top up a single one, as stock(0, 1, 0)
      // does.
      if (count > 0) {
        ASSERT_TRUE(barnManager()->addItem(key, count, "3"));
      }
    }
  }
  static int held(const char* key) { return storage()->getCountForKey(key); }

  engine::RefPtr<TKOrdersBoard> board;
  engine::RefPtr<TKOrdersPopup> popup;
  engine::RefPtr<TKOrderItemMenuCell> card;
};

TEST_F(ShipTest, ShippingTakesTheGoodsSendsTheTruckAndReplacesTheOrder) {
  stock(2, 1, 4);
  // The card was drawn before the goods were stocked, so its mark is brought up to date by hand,
  // as a redraw would do.
  card->setIsOrderCompleted(orders()->getIsOrderCompleted(orderAt(2)));
  ASSERT_TRUE(card->getIsOrderCompleted());
  const int refreshes = board->getRefreshRequests();
  orders()->shipOrder(popup.get(), card.get());

  EXPECT_EQ(held(kFourCoins), 0);
  EXPECT_EQ(held(kTenCoins), 0);
  // Four were held and the order takes three.
  EXPECT_EQ(held(kOneCoin), 1);
  ASSERT_EQ(TKOrderTruck::sharedInstance()->getDeliveries().size(), 1u);
  // Half a second plus half a second for each line of the order: 0.5 + 0.5 * 3 = 2.0.
  EXPECT_FLOAT_EQ(TKOrderTruck::sharedInstance()->getDeliveries()[0], 2.0f);
  TKOrdersTruckModel* reward = orders()->getTruckOrder();
  ASSERT_NE(reward, nullptr);
  // The truck brings the 9 coins and 4 xp saved with the order. Worked out from the goods it would
  // be 2 * 4 + 10 + 3 = 21 coins.
  EXPECT_EQ(reward->getCoins(), 9);
  EXPECT_EQ(reward->getXPs(), 4);
  EXPECT_EQ(reward->getClientId(), "1");
  auto* truck = dynamic_cast<KWMap*>(TKDeltaManager::sharedDeltaManager()->getPutMap()->getValueForKey("truck"));
  ASSERT_NE(truck, nullptr);
  EXPECT_EQ(truck->getIntValueForKey("coins", 0), 9);

  // The replacement takes the same position and key, so the popup's selection stays valid.
  TKOrdersModel* next = orderAt(2);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(lines(next), "3_1_8:2");
  EXPECT_TRUE(next->getIsNewOrder());
  EXPECT_EQ(popup->getSelectedOrderKey(), "2");
  EXPECT_EQ(card->getCoinsCount(), next->getCoins());
  EXPECT_GT(board->getRefreshRequests(), refreshes);
  EXPECT_FLOAT_EQ(board->getLastRefreshDelay(), 0.5f);
  EXPECT_EQ(popup->getParent(), nullptr) << "the popup closes";
  EXPECT_EQ(logged("action 14 for 0_0_0 amount 1"), 1);
  EXPECT_EQ(effectsPlayed("SFX06_Order_Filled"), 1);
  EXPECT_TRUE(TKTutorialManager::stepDone(kTutorialStepShipOrder));
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());
}

TEST_F(ShipTest, AGoodShortAtThatMomentOnlyBringsTheOffer) {
  stock(2, 1, 4);
  // The mark is set by hand and goes stale with the next step, so shipping has to check storage
  // itself and cannot rely on the card.
  card->setIsOrderCompleted(true);
  // Taken out after the card was drawn.
  ASSERT_TRUE(barnManager()->consumeItemForKey(kTenCoins, 1));
  orders()->shipOrder(popup.get(), card.get());

  // The check covers all lines before anything is taken: 3_1_4 and 3_1_8 are in full supply here,
  // yet neither count drops because 3_1_5 is short.
  EXPECT_EQ(held(kFourCoins), 2) << "nothing is taken";
  EXPECT_EQ(held(kOneCoin), 4);
  EXPECT_TRUE(TKOrderTruck::sharedInstance()->getDeliveries().empty());
  EXPECT_EQ(orders()->getTruckOrder(), nullptr);
  ASSERT_NE(orderAt(2), nullptr);
  EXPECT_EQ(lines(orderAt(2)), "3_1_4:2,3_1_5:1,3_1_8:3") << "the order stands";
  EXPECT_EQ(pendingOrder("2"), nullptr);
  EXPECT_EQ(logged("action 14"), 0);
  // Kept as the baseline, so that the second attempt has to play the effect again.
  const int offered = effectsPlayed("SFX07_Order_Items_Missing");
  EXPECT_GT(offered, 0);
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());

  // A card not marked complete offers the goods too.
  card->setIsOrderCompleted(false);
  // This puts the missing 3_1_5 back, so storage now covers the whole order and the card's mark
  // alone keeps it from shipping.
  stock(0, 1, 0);
  orders()->shipOrder(popup.get(), card.get());
  EXPECT_TRUE(TKOrderTruck::sharedInstance()->getDeliveries().empty());
  EXPECT_GT(effectsPlayed("SFX07_Order_Items_Missing"), offered);
}

TEST_F(ShipTest, NothingHappensWithoutTheSelectedOrder) {
  stock(2, 1, 4);
  card->setIsOrderCompleted(true);
  // No order stands at 5. The goods and the card's mark would both allow order 2 to ship, so the
  // selected key is what stops it.
  popup->setSelectedOrderKey("5");
  orders()->shipOrder(popup.get(), card.get());
  EXPECT_TRUE(TKOrderTruck::sharedInstance()->getDeliveries().empty());
  EXPECT_EQ(held(kFourCoins), 2);
}

TEST_F(ShipTest, TheBoardAndPopupAreWatchedNotKept) {
  EXPECT_EQ(orders()->getOrdersPopupRefrence(), popup.get()) << "the popup registers itself";
  // The popup manager lets go first; resetting the fixture's reference afterwards must then clear
  // the orders manager's pointer, which it could not do if that pointer kept the popup alive.
  manager->removeCurrentPopUp();
  popup.reset();
  EXPECT_EQ(orders()->getOrdersPopupRefrence(), nullptr);
  board.reset();
  app.advanceSeconds(0.1);  // the pool lets go of the new board
  EXPECT_EQ(orders()->getTKOrdersBoard(), nullptr);
  orders()->updateOrdersBoard();  // no board: ignored
}

}  // namespace
}  // namespace orderstest
