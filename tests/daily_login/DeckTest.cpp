// The card game's rules: the deck a row and a level deal, coin amounts, the draw among kinds, what
// a free and a paid pick pay and record, the price of a pick and the try-again rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "DailyLoginFixture.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/UI/TKNotEnoughCurrencyPopUp.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"

namespace dailylogintest {
namespace {

std::set<std::string> asSet(const std::vector<std::string>& entries) { return {entries.begin(), entries.end()}; }

int coinEntries(const std::vector<std::string>& entries) {
  return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                        [](const std::string& e) { return e.rfind("2_2_1_", 0) == 0; }));
}

// Takes the pick's prize and removes its entry from the deck, as the claim does.
void pickAndClaim(TKDailyLoginLayer* layer) {
  layer->changeTextureToActualItem(nullptr);
  layer->moveItemsToBar();
}

TEST_F(DailyLoginTest, TheDefaultRowDealsTwelveCardsOfWhatLevelOneShows) {
  writeCatalogue(Row());
  engine::RefPtr<TKDailyLoginLayer> layer = dealt();
  const std::set<std::string> expected = {"3_1_1_1", "3_2_1_1", "3_5_1_1", "3_5_2_1", "3_5_3_1", "3_5_4_1",
                                          "3_5_5_1", "3_5_6_1", "3_5_7_1", "3_5_8_1", "2_1_1_3", "2_2_1_10"};
  EXPECT_EQ(asSet(deck(layer.get())), expected);
  EXPECT_EQ(deck(layer.get()).size(), 12u);
  // Upgrade parts never include the two obstacle tools, which are a kind of their own.
  EXPECT_EQ(asSet(kind(layer.get(), "obstacleItems")), (std::set<std::string>{"3_5_1_1", "3_5_2_1"}));
  EXPECT_EQ(kind(layer.get(), "upgradeItems").size(), 6u);
  EXPECT_EQ(asSet(kind(layer.get(), "gems")), (std::set<std::string>{"2_1_1_3"}));
}

// The deck is shuffled by the generator mixed with the server time: at a time that is a multiple
// of the salt the turns are the same whatever the generator draws.
TEST_F(DailyLoginTest, TheShuffleMixesTheServerTimeIn) {
  writeCatalogue(Row());
  testsupport::synchroniseServerClock(int64_t{123} * 13821138);
  std::vector<std::vector<std::string>> decks;
  for (long seed : {1L, 2L, 3L}) {
    os::srand48(seed);
    decks.push_back(deck(dealt().get()));
  }
  EXPECT_EQ(decks[0], decks[1]);
  EXPECT_EQ(decks[0], decks[2]);
}

TEST_F(DailyLoginTest, DeckTablesByRowAndLevel) {
  struct Case {
    const char* name;
    Row row;
    int level;
    size_t deckSize;
    size_t goodsEntries;
    int goodsCoins;  // coin fillers among the goods
  } cases[] = {
      // Two goods are visible at level 1: two more asked are made up with coins.
      {"goods made up with coins", [] { Row r; r.goods = 4; r.coinMin = 1.0; r.coinMax = 9.0; return r; }(), 1, 14, 4, 2},
      // Every coin draw gives 10: the second filler and the coins card keep the taken key.
      {"coin amounts that clash", [] { Row r; r.goods = 4; return r; }(), 1, 12, 3, 1},
      // Cake shows from level 3; corn needs a later app version at every level.
      {"more goods at level 3", [] { Row r; r.goods = 3; return r; }(), 3, 13, 3, 0},
      {"counts below zero count as none", [] { Row r; r.goods = -2; r.tools = -1; r.upgrades = -6; return r; }(), 1,
       2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    user->setLevel(c.level);
    writeCatalogue(c.row);
    engine::RefPtr<TKDailyLoginLayer> layer = dealt();
    EXPECT_EQ(deck(layer.get()).size(), c.deckSize);
    EXPECT_EQ(kind(layer.get(), "goodsItems").size(), c.goodsEntries);
    EXPECT_EQ(coinEntries(kind(layer.get(), "goodsItems")), c.goodsCoins);
    EXPECT_EQ(asSet(deck(layer.get())).size(), deck(layer.get()).size());
  }
}

TEST_F(DailyLoginTest, CoinAmountsAreTruncatedAndNeverBelowZero) {
  writeCatalogue(Row());
  struct Case {
    float minimum, maximum;
    int base, level, coins;
  } cases[] = {
      {1.49f, 1.49f, 10, 7, 104},  // 104.3
      {0.8f, 0.8f, 10, 1, 8},
      {2.0f, 1.0f, 10, 7, 140},  // a minimum not below the maximum is the factor
      {1.0f, 1.0f, -5, 3, 0},
  };
  engine::RefPtr<TKDailyLoginLayer> layer = dealt();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    user->setLevel(c.level);
    EXPECT_EQ(layer->getRandomCoinsFor(c.minimum, c.maximum, c.base), c.coins);
  }
}

TEST_F(DailyLoginTest, ObstacleToolsTheCatalogueLacksStayOutOfTheDeck) {
  writeCatalogue(Row(), true, false);  // no goods store: neither tool is known
  engine::RefPtr<TKDailyLoginLayer> layer = dealt();
  EXPECT_TRUE(kind(layer.get(), "obstacleItems").empty());
  EXPECT_EQ(logCount("is not in the catalogue"), 2);
}

TEST_F(DailyLoginTest, ACategoriesTextThatIsNoArrayGivesNoCandidates) {
  writeCatalogue(Row());
  engine::RefPtr<TKDailyLoginLayer> layer = dealt();
  for (const char* text : {"{\"1\":1}", "", "3", "[1,"}) {
    SCOPED_TRACE(text);
    KWRef<KWMap> found = KWRef<KWMap>::adopt(layer->getProductProbMapForStoreAndCategoriesR(1, 3, text, false));
    EXPECT_TRUE(!found || found->count() == 0);
  }
  KWRef<KWMap> crops = KWRef<KWMap>::adopt(layer->getProductProbMapForStoreAndCategoriesR(1, 3, "[2, 0, 77]", false));
  ASSERT_TRUE(crops);
  EXPECT_EQ(crops->count(), 1);
  EXPECT_NE(crops->getValueForKey(kWheat), nullptr);
}

TEST_F(DailyLoginTest, EntryKeysSplitIntoItemKeyAndQuantity) {
  struct Case {
    const char* entry;
    const char* key;
    int quantity;
  } cases[] = {
      {"2_2_1_150", "2_2_1", 150}, {"3_5_1_1", "3_5_1", 1}, {"nothing", "", 0},
      {"2_1_1_x", "2_1_1", 0},     {"2_1_1_-5", "2_1_1", 0}, {"2_1_1_", "2_1_1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    std::string key;
    int quantity = -1;
    TKDailyLoginLayer::splitEntryKey(c.entry, &key, &quantity);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(quantity, c.quantity);
  }
}

TEST_F(DailyLoginTest, KindsOfNoWeightOrNoEntryAreNeverDrawnAndTheRestFallsBackOnTheDeck) {
  Row row;
  row.gemsWeight = 0;
  row.toolsWeight = 0;
  row.upgrades = 0;  // an empty kind with a weight
  row.upgradesWeight = 50;
  writeCatalogue(row);
  engine::RefPtr<TKDailyLoginLayer> layer = dealt();
  ASSERT_EQ(deck(layer.get()).size(), 6u);  // bread, wheat, two tools, gems, coins
  // Two goods give one draw, the coins card one: then no kind is left to draw from.
  for (int pick = 0; pick < 2; ++pick) {
    layer->changeTextureToActualItem(nullptr);
    const std::string drawn = deck(layer.get())[layer->getSelectedItemIndex()];
    EXPECT_TRUE(drawn == "3_1_1_1" || drawn == "3_2_1_1" || drawn == "2_2_1_10") << drawn;
    layer->moveItemsToBar();
  }
  EXPECT_EQ(layer->getTypeProbabilityMap()->count(), 3);  // gems, tools and upgrades stay, undrawable
  // With no kind to draw from the first entry still in the deck is shown, paid and removed.
  user->setBucks(100);
  layer->startAction(nullptr);
  const std::string first = deck(layer.get())[0];
  layer->changeTextureToActualItem(nullptr);
  EXPECT_EQ(layer->getSelectedItemIndex(), 0);
  layer->moveItemsToBar();
  EXPECT_FALSE(asSet(deck(layer.get())).count(first));
  EXPECT_EQ(deck(layer.get()).size(), 3u);
}

TEST_F(DailyLoginTest, TheFreePickRecordsTheDayAndAPaidPickChargesItsPrice) {
  writeCatalogue(Row());
  user->setBucks(7);
  engine::RefPtr<TKDailyLoginLayer> layer = dealt();
  layer->changeTextureToActualItem(nullptr);
  EXPECT_EQ(useTime(), static_cast<uint32_t>(kNow));
  EXPECT_TRUE(TKGameState::sharedGameState()->getUserStats()->isStatsChanged());
  EXPECT_EQ(dailyLogins(), 1);
  std::string key;
  int quantity = 0;
  TKDailyLoginLayer::splitEntryKey(deck(layer.get())[layer->getSelectedItemIndex()], &key, &quantity);
  ASSERT_EQ(events("LOGINBONUSUI").size(), 1u);
  EXPECT_NE(events("LOGINBONUSUI")[0].find("\"product_id\":\"" + key + "\""), std::string::npos) << events("LOGINBONUSUI")[0];
  const int bucksAfterFree = user->getBucks();
  layer->moveItemsToBar();

  TKGameState::sharedGameState()->getUserStats()->setDailyLoginUseTime(5);
  layer->startAction(nullptr);
  EXPECT_EQ(layer->getMoveCost(), 2);  // the first price of the list
  layer->changeTextureToActualItem(nullptr);
  TKDailyLoginLayer::splitEntryKey(deck(layer.get())[layer->getSelectedItemIndex()], &key, &quantity);
  const int prizeGems = key == "2_1_1" ? quantity : 0;
  EXPECT_EQ(user->getBucks(), bucksAfterFree - 2 + prizeGems);
  EXPECT_EQ(useTime(), 5u);
  EXPECT_EQ(dailyLogins(), 1);
  ASSERT_EQ(events("LOGINBONUSGEMSUSE").size(), 1u);
  EXPECT_NE(events("LOGINBONUSGEMSUSE")[0].find("\"gems_paid\":2"), std::string::npos);
  const std::vector<std::string> log = currencyLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "-2 DAILYLOGIN"), log.end()) << ::testing::PrintToString(log);
}

TEST_F(DailyLoginTest, APrizeGoesToItsCurrencyOrToStorage) {
  writeCatalogue(Row());
  engine::RefPtr<TKDailyLoginLayer> layer = dealt();
  const int coins = user->getCoins(), bucks = user->getBucks();
  const int bread = storage()->getCountForKey(kBread);
  for (const char* entry : {"2_2_1_10", "2_1_1_3", "3_1_1_1", "_5"}) layer->changeTextureToItem(nullptr, entry, true);
  EXPECT_EQ(user->getCoins(), coins + 10);
  EXPECT_EQ(user->getBucks(), bucks + 3);
  EXPECT_EQ(storage()->getCountForKey(kBread), bread + 1);
  EXPECT_EQ(events("LOGINBONUSUI").size(), 3u);  // the entry without an item key pays nothing
}

TEST_F(DailyLoginTest, DecksOfOtherSizesPriceTheirPicksByTheEntriesLeft) {
  struct Case {
    const char* name;
    Row row;
    int freePicks;
    int firstPaidCost;
  } cases[] = {
      // Nine entries: every pick is paid, the first at the price of index 11 - 9.
      {"nine entries", [] { Row r; r.upgrades = 3; r.costs = "[2,4,8,9]"; return r; }(), 0, 8},
      {"thirteen entries", [] { Row r; r.goods = 3; r.coinMin = 1.0; r.coinMax = 9.0; return r; }(), 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    writeCatalogue(c.row);
    user->setBucks(50);
    engine::RefPtr<TKDailyLoginLayer> layer = dealt();
    for (int pick = 0; pick < c.freePicks; ++pick) {
      layer->startAction(nullptr);
      pickAndClaim(layer.get());
    }
    EXPECT_EQ(dailyLogins(), c.freePicks);
    if (c.freePicks) {
      EXPECT_GE(useTime(), static_cast<uint32_t>(kNow));
    } else {
      EXPECT_EQ(useTime(), 0u);
    }
    layer->startAction(nullptr);
    EXPECT_EQ(layer->getMoveCost(), c.firstPaidCost);
    const int bucks = user->getBucks();
    layer->changeTextureToActualItem(nullptr);
    std::string key;
    int quantity = 0;
    TKDailyLoginLayer::splitEntryKey(deck(layer.get())[layer->getSelectedItemIndex()], &key, &quantity);
    EXPECT_EQ(user->getBucks(), bucks - c.firstPaidCost + (key == "2_1_1" ? quantity : 0));
    EXPECT_EQ(dailyLogins(), c.freePicks);
  }
}

TEST_F(DailyLoginTest, PremiumPlaysDecideWhenTheDayEnds) {
  Row row;
  row.plays = 8;
  writeCatalogue(row);
  user->setBucks(100);
  engine::RefPtr<TKDailyLoginLayer> layer = dealt();
  std::vector<bool> again;
  for (int pick = 0; pick < 3; ++pick) {
    layer->startAction(nullptr);
    pickAndClaim(layer.get());
    again.push_back(layer->canPlayAgain());
  }
  // Try again with 11 and 10 left; the day ends with 9 left.
  EXPECT_EQ(again, (std::vector<bool>{true, true, false}));
}

TEST_F(DailyLoginTest, TooFewGemsForAPaidPickShowTheShortagePopUp) {
  writeCatalogue(Row());
  user->setBucks(1);
  engine::RefPtr<TKDailyLoginLayer> layer = dealt();
  pickAndClaim(layer.get());
  const int bucks = user->getBucks();
  layer->startAction(nullptr);
  EXPECT_NE(dynamic_cast<TKNotEnoughCurrencyPopUp*>(hud->getChildByTag(kPopUpTagNotEnoughCurrency)), nullptr);
  EXPECT_EQ(user->getBucks(), bucks);
}

}  // namespace
}  // namespace dailylogintest
