// The visitor manager: loading, the top-up, spots, the choice of an offer and the trade.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/UI/Visitors/TKNpcVisitorUI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "VisitorFixture.h"

namespace visitortest {
namespace {

// Exercises the manager on its models, mostly without waiting for figures to move. Visitors enter
// by loading JSON, by the top-up or by generateNpc; an offer is then chosen from the level's goods
// file and the stock, and a trade settles it and puts a new visitor in the old one's place.
// Visitors, stock, coins and the queue of server changes are shared state, so tests set the stock
// before an offer is made and clear the queue before counting what a step adds.
class VisitorManagerTest : public VisitorTest {
 protected:
  // A visitor of the kind with the order type, in the list.
  TKNpcVisitorModel* visitorOf(const char* kind, tk_kNPCVisitorsOrderType type, const char* cid = "1") {
    // The order type travels as the number under "status", and the loaded visitor is then taken
    // from the end of the list.
    EXPECT_TRUE(load("[" + saved(cid, kind, ", \"status\": " + std::to_string(type)) + "]"));
    return model(visitors()->getCurrentNPCCount() - 1);
  }
  static int pendingVisitors() {
    // Changed visitors wait for the server under this key; a missing entry counts as none.
    auto* list = dynamic_cast<KWArray*>(TKDeltaManager::sharedDeltaManager()->getPutMap()->getValueForKey("npc_visitors"));
    return list ? list->count() : 0;
  }
};

// Five entries go in and two come out: "2" has no kind, the next has no id, and "3" names kind
// 2_8_9, which has no catalogue row. The two that remain keep their order.
TEST_F(VisitorManagerTest, LoadingSkipsIncompleteVisitorsAndGivesEachAFreeSpot) {
  ASSERT_TRUE(load("[" + saved("1", kAlways) + ", {\"cid\": \"2\"}, {\"meta_id\": \"2_8_1\"}, " +
                   saved("3", "2_8_9") + ", " + saved("4", kNever) + "]"));
  ASSERT_EQ(visitors()->getCurrentNPCCount(), 2);
  EXPECT_EQ(model(0)->getClientId(), "1");
  EXPECT_EQ(model(1)->getClientId(), "4");
  // Two visitors on one spot would show as a set of size one.
  std::set<std::pair<int, int>> spots;
  for (int i = 0; i < 2; ++i) {
    const GridPoint at = model(i)->getLocation();
    EXPECT_NE(at, (GridPoint{1, 1})) << "the saved spot is not kept";
    EXPECT_NE(std::find(std::begin(TKNpcVisitorManager::kSpots), std::end(TKNpcVisitorManager::kSpots), at),
              std::end(TKNpcVisitorManager::kSpots));
    spots.insert({at.x, at.y});
  }
  EXPECT_EQ(spots.size(), 2u);
  // This differs from an incomplete map, which is skipped while the load still succeeds.
  EXPECT_FALSE(load("[7]")) << "an element that is no map rejects the array";
}

// Six visitors use up the spots, and the search for a free one then answers {-1, -1}. generateNpc
// has to stop at that answer, or the new visitor would stand at a position that is no tile.
TEST_F(VisitorManagerTest, SixVisitorsTakeEverySpot) {
  std::string six;
  for (int i = 1; i <= 6; ++i) six += (i > 1 ? ", " : "") + saved(std::to_string(i), kAlways);
  ASSERT_TRUE(load("[" + six + "]"));
  EXPECT_EQ(visitors()->getAvailaleNPCPosition(), (GridPoint{-1, -1}));
  const int before = visitors()->getCurrentNPCCount();
  visitors()->generateNpc("7", 0, kAlways);
  EXPECT_EQ(visitors()->getCurrentNPCCount(), before) << "no visitor without a free spot";
}

// Delays add up along the list: the first visitor comes 60 to 120 s from now and the second 60 to
// 120 s after the first, which is 120 to 240 s from now.
TEST_F(VisitorManagerTest, TopUpBringsMaxVisitorsOfDistinctKindsWithSummedDelays) {
  user->setLevel(1);
  visitors()->schedualNewNPC();
  EXPECT_EQ(visitors()->getCurrentNPCCount(), 0) << "below the unlock level";

  user->setLevel(2);
  visitors()->schedualNewNPC();
  ASSERT_EQ(visitors()->getCurrentNPCCount(), 2);
  EXPECT_EQ(model(0)->getClientId(), "1");
  EXPECT_EQ(model(1)->getClientId(), "2");
  EXPECT_NE(model(0)->getStoreKey(), model(1)->getStoreKey());
  EXPECT_NE(model(0)->getLocation(), model(1)->getLocation());
  const int first = model(0)->getArrivalTime() - static_cast<int>(kStart);
  const int second = model(1)->getArrivalTime() - model(0)->getArrivalTime();
  EXPECT_GE(first, 60);
  EXPECT_LE(first, 120);
  EXPECT_GE(second, 60) << "the second comes after the first";
  EXPECT_LE(second, 120);
  // A new visitor is both queued for the server and given a node, so the two counts match the
  // list.
  EXPECT_EQ(pendingVisitors(), 2);
  EXPECT_EQ(visitors()->getVisitorNodes().size(), 2u);

  visitors()->schedualNewNPC();
  EXPECT_EQ(visitors()->getCurrentNPCCount(), 2) << "a full farm gets none";
}

// The new id is the length of the list plus one, not the highest id plus one. With "1" and "3"
// listed it is 2 + 1 = 3, which is taken, so generateNpc replaces the saved visitor and the ids
// stay unique.
TEST_F(VisitorManagerTest, ClientIdsCountTheListAsSaved) {
  ASSERT_TRUE(load("[" + saved("1", kAlways) + ", " + saved("3", kNever) + "]"));
  EXPECT_EQ(visitors()->getNPCCID(), "3");
  visitors()->generateNpc(visitors()->getNPCCID(), 0, kAlways);
  ASSERT_EQ(visitors()->getCurrentNPCCount(), 2) << "the new visitor replaces the saved 3";
  EXPECT_EQ(model(1)->getClientId(), "3");
}

// Both ends of a range belong to it: 10 falls in "1_10" and 11 in "11_20". Level 99 fits neither
// and gets the last key; "1_10" sorts last because '_' comes after the digits in character order.
TEST_F(VisitorManagerTest, CoinRangesAreReadByNumberInKeyOrder) {
  const struct {
    int level;
    int minCoins;
  } cases[] = {{5, 100}, {10, 100}, {11, 1}, {20, 1}, {99, 100}};
  for (const auto& c : cases) {
    KWMap* range = visitors()->getCoinsMapForOneNPCForLevel(c.level);
    ASSERT_NE(range, nullptr);
    // Outside every range: the last key in string order, "1_10" after "11_20".
    EXPECT_EQ(range->getIntValueForKey("min_coins", -1), c.minCoins) << "level " << c.level;
  }
}

// Min 100, max 300 coins at 12.5 a unit (max sell price 10, multiplier 1.25): 8 to 24 units.
TEST_F(VisitorManagerTest, OffersAskWithinTheCoinRangeByStockAndOrderType) {
  // With one good in the file the item is certain, and only the quantity is left to chance.
  writeGoodsFile(2, "{\"3_1_1\": 1}");
  // Stock splits the range of 8 to 24. With 10 held, a success offer asks 8 to 10 and a failed one
  // 11 to 24. With 30 held no quantity in the range exceeds the stock, so the failed offer draws
  // from the whole range too.
  const struct {
    const char* kind;
    int held;
    int low, high;
    tk_kNPCVisitorsOrderType type;
  } cases[] = {
      {kAlways, 10, 8, 10, kNPCVisitorsOrderSuccess}, {kNever, 10, 11, 24, kNPCVisitorsOrderFailed},
      {kAlways, 30, 8, 24, kNPCVisitorsOrderSuccess}, {kNever, 30, 8, 24, kNPCVisitorsOrderFailed},
      // Stock below the minimum: a success offer becomes a failed one asking exactly the minimum.
      {kAlways, 5, 8, 8, kNPCVisitorsOrderFailed},    {kNever, 5, 8, 24, kNPCVisitorsOrderFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " holding " + std::to_string(c.held));
    hold(kTen, c.held);
    // The kinds are compared as pointers, which works because the table holds the same constants.
    TKNpcVisitorModel* visitor = visitorOf(c.kind, c.kind == kAlways ? kNPCVisitorsOrderSuccess : kNPCVisitorsOrderFailed);
    visitors()->updateVisitorWithRequestedItem(visitor);
    EXPECT_EQ(visitor->getItemId(), kTen);
    EXPECT_GE(visitor->getQuantity(), c.low);
    EXPECT_LE(visitor->getQuantity(), c.high);
    EXPECT_EQ(visitor->getOrderStatus(), c.type);
    // The cut to whole coins comes after the multiplication: 9 units make 112.5 and pay 112.
    EXPECT_EQ(visitor->getcoinRewarded(), static_cast<int>(visitor->getQuantity() * 12.5));
  }
}

TEST_F(VisitorManagerTest, ThreeUnitsPayTheTruncatedPrice) {
  // Levels 11 to 20 pay 1 to 2 coins: below one unit's price, so one unit is asked.
  user->setLevel(11);
  writeGoodsFile(11, "{\"3_1_1\": 1}");
  hold(kTen, 10);
  TKNpcVisitorModel* visitor = visitorOf(kAlways, kNPCVisitorsOrderSuccess);
  visitors()->updateVisitorWithRequestedItem(visitor);
  EXPECT_EQ(visitor->getQuantity(), 1);
  EXPECT_EQ(visitor->getcoinRewarded(), 12);
  visitor->setQuantity(3);
  // 3 x 12.5 = 37.5 is cut to 37; cutting the unit price to 12 first would give 36.
  EXPECT_EQ(static_cast<int>(3 * visitors()->getPricePerItem(kAlways, kTen)), 37);
}

// Each file names one good that cannot be offered. The visitor then keeps an empty item and
// quantity -1, the model's own defaults, and nothing is queued for the server.
TEST_F(VisitorManagerTest, VisitorsAskNothingWithoutAPricedGood) {
  const struct {
    const char* file;
    const char* why;
  } cases[] = {{"{\"3_1_5\": 1}", "priced 0"},
               {"{\"3_1_6\": 1}", "outside the app version"},
               {"{\"9_9_9\": 1}", "no catalogue row"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    writeGoodsFile(2, c.file);
    // Plenty of both goods is held, so a lack of stock cannot be what keeps the offer empty.
    hold(kUnpriced, 40);
    hold(kOld, 40);
    TKNpcVisitorModel* visitor = visitorOf(kAlways, kNPCVisitorsOrderSuccess);
    visitors()->updateVisitorWithRequestedItem(visitor);
    EXPECT_EQ(visitor->getItemId(), "");
    EXPECT_EQ(visitor->getQuantity(), -1);
    EXPECT_EQ(pendingVisitors(), 0);
  }
}

TEST_F(VisitorManagerTest, AnUnreadableGoodsFileKeepsTheCandidatesAndNonNumberWeightsCountZero) {
  hold(kTen, 10);
  hold(kTwenty, 10);
  // "heavy" counts as weight 0, which leaves 3_1_4 as the only good that can be drawn. Both are in
  // stock, so the stock does not decide it.
  writeGoodsFile(2, "{\"3_1_1\": \"heavy\", \"3_1_4\": 1}");
  TKNpcVisitorModel* visitor = visitorOf(kNever, kNPCVisitorsOrderFailed);
  visitors()->updateVisitorWithRequestedItem(visitor);
  EXPECT_EQ(visitor->getItemId(), kTwenty) << "a weight that is no number never wins";
  ASSERT_NE(visitors()->getCandidateGoods(), nullptr);
  const int candidates = visitors()->getCandidateGoods()->count();

  const std::string folder = TKUtil::getResourceFolderPath(TKNpcVisitorManager::kGoodsPackKey, 2);
  // Replaces the level's goods file with an array, where a map keyed by level is expected. The
  // candidates read for the first visitor have to survive the failed read.
  std::ofstream(folder + "NPC_1.json", std::ios::binary) << "[1, 2]";
  TKNpcVisitorModel* next = visitorOf(kNever, kNPCVisitorsOrderFailed, "2");
  visitors()->updateVisitorWithRequestedItem(next);
  ASSERT_NE(visitors()->getCandidateGoods(), nullptr);
  EXPECT_EQ(visitors()->getCandidateGoods()->count(), candidates) << "the candidates stay as they were";
}

// The first visitor stays in the list with its good, which leaves one good for the second. Both
// items are checked for being set, because an empty one would also differ from the other and hide
// a failure.
TEST_F(VisitorManagerTest, AnotherVisitorsGoodIsNotAskedAgain) {
  writeGoodsFile(2, "{\"3_1_1\": 1, \"3_1_4\": 1}");
  hold(kTen, 10);
  hold(kTwenty, 10);
  TKNpcVisitorModel* first = visitorOf(kNever, kNPCVisitorsOrderFailed, "1");
  visitors()->updateVisitorWithRequestedItem(first);
  TKNpcVisitorModel* second = visitorOf(kNever, kNPCVisitorsOrderFailed, "2");
  visitors()->updateVisitorWithRequestedItem(second);
  EXPECT_FALSE(first->getItemId().empty());
  EXPECT_FALSE(second->getItemId().empty());
  EXPECT_NE(first->getItemId(), second->getItemId());
}

// One call settles everything: 3 units leave the storage, 37 coins and 5 xp come in, and a new
// model takes over the id and the spot.
TEST_F(VisitorManagerTest, AcceptingTakesTheGoodsPaysOnceAndReplacesTheVisitorOnItsSpot) {
  hold(kTen, 10);
  TKNpcVisitorModel* visitor = visitorOf(kAlways, kNPCVisitorsOrderSuccess);
  // The offer is written straight onto the model, so no random choice affects the sums.
  visitor->setItemId(kTen);
  visitor->setQuantity(3);
  visitor->setcoinRewarded(37);
  const GridPoint spot = visitor->getLocation();
  const int coins = user->getCoins();
  const int xp = user->getExperience();
  // Cleared once the offer stands, so the count at the end covers the replacement alone.
  TKDeltaManager::sharedDeltaManager()->resetDelta();

  visitors()->doTradeWithNPCVisitor(visitor, kNPCVisitorsTradeAccept, 2.5f);
  EXPECT_EQ(user->getCoins(), coins + 37);
  EXPECT_EQ(user->getExperience(), xp + 5);
  EXPECT_EQ(storage()->getCountForKey(kTen), 7);
  app.advanceSeconds(0.2);  // the records are delivered on the next frames
  EXPECT_EQ(records("37 NPCVISITOR"), 1) << currencyRecords.size();
  // Posting left disabled after a trade would hold back later changes too.
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled()) << "the bracket closes";
  ASSERT_EQ(visitors()->getCurrentNPCCount(), 1);
  TKNpcVisitorModel* replacement = model(0);
  // The old pointer is compared but not read, since the list no longer keeps that model.
  EXPECT_NE(replacement, visitor);
  EXPECT_EQ(replacement->getClientId(), "1");
  EXPECT_EQ(replacement->getLocation(), spot);
  EXPECT_EQ(replacement->getItemId(), "");
  // The 2.5 s handed to the trade come on top of the interval of at least 60 s, so 62 is the
  // earliest whole second.
  EXPECT_GE(replacement->getArrivalTime() - kStart, 62);
  EXPECT_EQ(pendingVisitors(), 1);
}

// Stock is counted again at the trade. With 2 held and 3 asked nothing is taken and nothing paid,
// not even in part; a decline leaves the stock alone as well. In both cases the visitor still
// makes way for a new one.
TEST_F(VisitorManagerTest, ATradeWhoseGoodsAreGonePaysNothingAndDecliningPaysNothing) {
  const struct {
    tk_kNPCVisitorsOrderTradeType trade;
    int held;
    int leftAfter;
  } cases[] = {{kNPCVisitorsTradeAccept, 2, 2}, {kNPCVisitorsTradeDecline, 10, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trade);
    hold(kTen, c.held);
    TKNpcVisitorModel* visitor = visitorOf(kAlways, kNPCVisitorsOrderSuccess);
    visitor->setItemId(kTen);
    visitor->setQuantity(3);
    visitor->setcoinRewarded(37);
    const int coins = user->getCoins();
    visitors()->doTradeWithNPCVisitor(visitor, c.trade, 0);
    EXPECT_EQ(user->getCoins(), coins);
    EXPECT_EQ(storage()->getCountForKey(kTen), c.leftAfter);
    EXPECT_EQ(model(0)->getClientId(), "1") << "replaced all the same";
    EXPECT_NE(model(0), visitor);
  }
}

// Nodes and models have separate lives: a reset clears the figures while the list of visitors
// remains, so they can be shown again.
TEST_F(VisitorManagerTest, ResetTakesTheNodesOffAndKeepsTheModels) {
  visitors()->schedualNewNPC();
  ASSERT_EQ(visitors()->getVisitorNodes().size(), 2u);
  visitors()->resetNPCVisitor();
  EXPECT_TRUE(visitors()->getVisitorNodes().empty());
  EXPECT_EQ(visitors()->getCurrentNPCCount(), 2);
}

}  // namespace
}  // namespace visitortest
