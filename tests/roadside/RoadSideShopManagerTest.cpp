// The roadside shop manager: slots at load, the shop-items fetch and its one resend, the version
// filter of a visit, reported sales, further slots, collected coins, the free advert and the add
// and remove requests.
#include <gtest/gtest.h>

#include <string>

#include "Classes/GameState/TKUser.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/Social/TKGameDBManager.h"
#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/NewsPaper/TKMailBoxManager.h"
#include "Classes/UI/NewsPaper/TKNewsModel.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "StallFixture.h"
#include "virtual_goods/VGUtil.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace stalltest {
namespace {

// Drives the shop manager with no real server: a test starts a request, picks the recorded call
// out of the script, and answers or fails it by hand. The slots must exist first, so each fixture
// test loads or visits a stall before it feeds in replies, reports or purchases. A reply fills
// slots by their position field, and a sold report then acts on what the reply left there. Results
// are read back from slot statuses, request states, the log and the player's coins and gems.
class RoadSideShopManagerTest : public StallTest {
 protected:
  // The social id is 100 plus the relation, so relation 8 gives 108. Two links made with the same
  // relation would share a social id, which is why the friends below differ in theirs.
  static std::string friendLink(const char* cid, int relation) {
    return R"({"cid": ")" + std::string(cid) + R"(", "user_name": "N", "level": 5, "facebook_id": "", "timestamp": 1,)"
           R"( "relation": )" + std::to_string(relation) + R"(, "social_id": )" + std::to_string(100 + relation) + "}";
  }
  // Reads the whole record again on each call, so the size counts every items fetch since the test
  // began, and back() is the latest one, a resend included.
  std::vector<javaside::JavaCall> itemFetches() { return fetchesTo("/shop/items"); }
  // A slot map with its created-at as written.
  static std::string slotAt(int position, const char* createdAt, const std::string& extra, int status = 3) {
    // The created-at is pasted in without quotes, so a number too large for an int still reaches
    // the parser as a JSON number. The cid is the position plus one, as the slots themselves are
    // numbered.
    return R"({"meta_id": ")" + std::string(kGood) + R"(", "position": )" + std::to_string(position) +
           R"(, "price": 40, "cid": ")" + std::to_string(position + 1) +
           R"(", "unlock_level": 3, "quantity": 5, "created_at": )" + createdAt +
           R"(, "status": )" + std::to_string(status) + extra + "}";
  }
};

TEST_F(RoadSideShopManagerTest, TheStallsSlotsAreMadeEmptyAndFilledByTheFetch) {
  ASSERT_TRUE(loadOwnStall(""));
  EXPECT_EQ(shops()->getAvaliableSlotsCount(), 0) << "no stall, no slots";
  EXPECT_EQ(shops()->getSlotAtIndex(0), nullptr);

  ASSERT_TRUE(loadOwnStall());
  ASSERT_EQ(shops()->getAvaliableSlotsCount(), 3);
  // Indices count from 0 and client ids from 1, so index 1 carries "2".
  TKShopSlotModel* second = shops()->getSlotAtIndex(1);
  EXPECT_EQ(second->getClientId(), "2");
  EXPECT_EQ(second->getStatus(), kShopSlotStatusEmpty);
  // Appending instead of rebuilding would leave six slots here.
  shops()->loadAvaliableSoltsFromModel();
  EXPECT_EQ(shops()->getAvaliableSlotsCount(), 3) << "a reload rebuilds the slots";

  // Two calls before the reply: one request.
  shops()->getShopSlotItemsFromServer();
  shops()->getShopSlotItemsFromServer();
  ASSERT_EQ(itemFetches().size(), 1u);
  EXPECT_EQ(lastUrl(), std::string(postingtests::kGameServer) + "user/u77/shop/items");
  // The entries come out of order and leave position 1 out. Position 2 is filled by the first
  // entry, so the position field decides and not the place in the list.
  answerCall(itemFetches()[0], "[" + slotJson(2, 4, 100) + "," + slotJson(0, 2, 90, kLaterGood) + "]");
  EXPECT_EQ(shops()->getFetchState(), TKRoadSideShopManager::kRequestSucceeded);
  EXPECT_EQ(statusAt(2), kShopSlotStatusOnSale);
  EXPECT_EQ(statusAt(0), kShopSlotStatusAdvertised) << "the own farm shows every good";
  EXPECT_EQ(statusAt(1), kShopSlotStatusEmpty);

  // A reply longer than the slots changes nothing.
  shops()->getShopSlotItemsFromServer();
  // Each of the four entries names position 1, which exists, so only the length of the list, four
  // against three slots, can be the reason for refusing it.
  answerCall(itemFetches().back(), "[" + slotJson(1, 4, 1) + "," + slotJson(1, 4, 1) + "," + slotJson(1, 4, 1) +
                                       "," + slotJson(1, 4, 1) + "]");
  EXPECT_EQ(statusAt(1), kShopSlotStatusEmpty);
  EXPECT_TRUE(os::testing::logContains("Shop items Parsing Fail"));
}

// The resend goes out while the failure is being handled, with no frame in between: right after
// failCall the second request is already recorded and the state is running again.
TEST_F(RoadSideShopManagerTest, AFailedFetchIsSentOnceMoreAndTheCountIsNotReset) {
  ASSERT_TRUE(loadOwnStall());
  shops()->getShopSlotItemsFromServer();
  failCall(itemFetches().back());
  ASSERT_EQ(itemFetches().size(), 2u) << "one resend";
  EXPECT_EQ(shops()->getFetchState(), TKRoadSideShopManager::kRequestFetchRunning);
  failCall(itemFetches().back());
  EXPECT_EQ(itemFetches().size(), 2u);
  EXPECT_EQ(shops()->getFetchState(), TKRoadSideShopManager::kRequestGivenUp);

  // A later fetch starts again, but its failure gets no resend.
  shops()->getShopSlotItemsFromServer();
  // Giving up does not block the manager. A new call still sends request 3, but the resend was
  // used up by request 1, so its failure adds no request 4.
  ASSERT_EQ(itemFetches().size(), 3u);
  failCall(itemFetches().back());
  EXPECT_EQ(itemFetches().size(), 3u);
  EXPECT_EQ(shops()->getFetchState(), TKRoadSideShopManager::kRequestGivenUp);
}

TEST_F(RoadSideShopManagerTest, AVisitAsksForTheNeighboursSlotsAndHidesGoodsOfLaterVersions) {
  // The newspaper holds a stale advert of n5 (a good the stall no longer advertises) first.
  KWRef<KWMap> adverts = listOf(std::string(R"({"price": 40, "quantity": 5, "meta_id": ")") + kLaterGood +
                                R"(", "user_id": "n5"}, {"price": 40, "quantity": 5, "meta_id": ")" + kGood +
                                R"(", "user_id": "n5"}, {"price": 9, "quantity": 1, "meta_id": ")" + kLaterGood +
                                R"(", "user_id": "x9"})");
  TKMailBoxManager* newspaper = state()->getNewsPaperManager();
  newspaper->loadFromServer(list(adverts));
  ASSERT_EQ(newspaper->getTotalNewsCount(), 3);
  // The visit sends the items fetch by itself; the test never asks for it. The adverts must be
  // loaded before this, as the reply to that fetch is what prunes them.
  ASSERT_TRUE(visitStall());
  ASSERT_EQ(itemFetches().size(), 1u);
  EXPECT_EQ(lastUrl(), std::string(postingtests::kGameServer) + "user/n5/shop/items");
  ASSERT_EQ(shops()->getAvaliableSlotsCount(), 3);
  // Three advertised slots that differ only in their good: one for a later app version, one this
  // version sells, and one key the catalogue does not know.
  answerCall(itemFetches()[0], "[" + slotJson(0, 2, 90, kLaterGood) + "," + slotJson(1, 2, 90) + "," +
                                   slotJson(2, 2, 90, "1_1_99") + "]");
  EXPECT_EQ(statusAt(0), kShopSlotStatusEmpty) << "this app version does not sell it";
  EXPECT_EQ(statusAt(1), kShopSlotStatusAdvertised);
  EXPECT_EQ(statusAt(2), kShopSlotStatusAdvertised) << "a key the catalogue lacks is not skipped";
  // The seller's first advert goes: its good is no longer among the advertised slots.
  ASSERT_EQ(newspaper->getTotalNewsCount(), 2);
  // Slot 0 was hidden, so n5's advert for that good has no advertised slot behind it and goes. Its
  // second advert matches slot 1 and moves up to index 0. The advert of x9 names the same hidden
  // good but stays, because only the visited seller's adverts are checked.
  EXPECT_EQ(newspaper->getNewsAtIndex(0)->getMetaId(), kGood);
  EXPECT_EQ(newspaper->getNewsAtIndex(1)->getUserId(), "x9");
  state()->resetNeighborGameState();
  state()->setGameMode(kGameModeOwnFarm);
}

TEST_F(RoadSideShopManagerTest, AReportedSaleAppliesOnlyToTheSaleItNames) {
  ASSERT_TRUE(loadOwnStall());
  shops()->getShopSlotItemsFromServer();
  // Slot 0 is advertised with created-at 100 and slot 1 is on sale with 200. These times are what
  // the reports below must match.
  answerCall(itemFetches()[0], "[" + slotJson(0, 2, 100) + "," + slotJson(1, 4, 200) + "]");
  const std::string sold = R"(, "buyer_id": "b1", "buyer_name": "Bo")";
  struct Case {
    const char* why;
    std::string report;
    int position;
    tk_kShopSlotStatus after;
  };
  // The cases run on the same slots without a reload, so their order counts. The report with 99
  // must leave slot 0 advertised for the one with 100 to sell it, and the third case needs it sold
  // already to show that an advertised report cannot reopen it.
  const Case cases[] = {
      {"the slot was refilled since", slotJson(0, 3, 99, kGood, sold), 0, kShopSlotStatusAdvertised},
      {"the sale it names", slotJson(0, 3, 100, kGood, sold), 0, kShopSlotStatusSold},
      {"a slot already sold", slotJson(0, 2, 100), 0, kShopSlotStatusSold},
      {"a sold report without a buyer", slotJson(1, 3, 200), 1, kShopSlotStatusOnSale},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    KWRef<KWMap> holder = listOf(c.report);
    shops()->updateFromServer(list(holder));
    EXPECT_EQ(statusAt(c.position), c.after);
  }
  // A rejected map changes nothing of the slot.
  EXPECT_EQ(shops()->getSlotAtIndex(1)->getBuyerKey(), "");
  // The refused report carried the right time, 200, and failed only for want of a buyer, so the
  // slot must still hold its old data in full.
  EXPECT_EQ(shops()->getSlotAtIndex(1)->getcreatedAtTime(), 200u);
  // Four reports against three slots: the whole list is dropped, although the position named in
  // each of them exists.
  KWRef<KWMap> tooLong = listOf(slotJson(2, 3, 0, kGood, sold) + "," + slotJson(2, 3, 0, kGood, sold) + "," +
                                slotJson(2, 3, 0, kGood, sold) + "," + slotJson(2, 3, 0, kGood, sold));
  shops()->updateFromServer(list(tooLong));
  EXPECT_EQ(statusAt(2), kShopSlotStatusEmpty) << "a report longer than the slots is skipped";
}

// The server reports each sale once: an entry that cannot be used is logged and skipped, and
// the entries after it still apply, in the shop-items reply and in the sold reports alike.
TEST_F(RoadSideShopManagerTest, AnEntryThatCannotBeUsedIsLoggedAndTheRestApplied) {
  const std::string sold = R"(, "buyer_id": "b1", "buyer_name": "Bo")";
  struct Case {
    const char* why;
    std::string entry;
    const char* logged;
  };
  // The log names a bad entry by what can still be read from it: its index when it is no map, its
  // cid when the position is missing, and cid with position when another field fails. 4294967296
  // is 2 to the power of 32, one more than an unsigned 32-bit time can hold.
  const Case cases[] = {
      {"no map", "42", "entry 0 is no map"},
      {"no position", R"({"cid": "9", "meta_id": "1_1_1", "price": 1})", "slot 9 has no position"},
      {"a position beyond the slots", slotJson(7, 3, 100, kGood, sold), "names position 7 beyond the 3 slots"},
      {"no status", R"({"meta_id": "1_1_1", "position": 1, "price": 40, "cid": "2", "unlock_level": 3,)"
                    R"( "quantity": 5, "created_at": 100})",
       "slot 2 at position 1 is incomplete"},
      {"a created-at past 32 bits", slotAt(1, "4294967296", sold), "slot 2 at position 1 is incomplete"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Without this, a message left by an earlier case could satisfy the log check of this one.
    os::testing::clearLog();
    ASSERT_TRUE(loadOwnStall());
    shops()->getShopSlotItemsFromServer();
    // The bad entry goes first, so slot 2 can only be filled if reading goes on after it.
    answerCall(fetchesTo("/shop/items").back(), "[" + c.entry + "," + slotJson(2, 4, 100) + "]");
    EXPECT_TRUE(os::testing::logContains(c.logged));
    EXPECT_EQ(statusAt(1), kShopSlotStatusEmpty) << "a bad entry leaves its slot as it was";
    EXPECT_EQ(statusAt(2), kShopSlotStatusOnSale) << "the entry after it is read";
    // This message belongs to a reply refused as a whole; one bad entry must not lead to that.
    EXPECT_FALSE(os::testing::logContains("Shop items Parsing Fail"));

    os::testing::clearLog();
    // The second half depends on the first: slot 2 is on sale with created-at 100 from the reply,
    // and the report carries the same 100, so it applies.
    KWRef<KWMap> reports = listOf(c.entry + "," + slotJson(2, 3, 100, kGood, sold));
    shops()->updateFromServer(list(reports));
    EXPECT_TRUE(os::testing::logContains(c.logged));
    EXPECT_EQ(statusAt(2), kShopSlotStatusSold) << "the sale after it is applied";
    EXPECT_EQ(shops()->getSlotAtIndex(2)->getBuyerName(), "Bo");
  }
}

TEST_F(RoadSideShopManagerTest, ACreatedAtPastTheSignedRangeStillMatchesItsSale) {
  ASSERT_TRUE(loadOwnStall());
  shops()->getShopSlotItemsFromServer();
  // 4294967295 is the largest unsigned 32-bit value and would read as -1 in a signed one. The sale
  // below is found by comparing created-at times, so a value changed on either path would leave
  // the slot on sale.
  answerCall(fetchesTo("/shop/items").back(), "[" + slotAt(0, "4294967295", "", 4) + "]");
  ASSERT_EQ(shops()->getSlotAtIndex(0)->getcreatedAtTime(), 4294967295u);
  KWRef<KWMap> reports = listOf(slotAt(0, "4294967295", R"(, "buyer_id": "b1", "buyer_name": "Bo")"));
  shops()->updateFromServer(list(reports));
  EXPECT_EQ(statusAt(0), kShopSlotStatusSold);
}

TEST_F(RoadSideShopManagerTest, FurtherSlotsCostFriendsGemsOrCoins) {
  ASSERT_TRUE(loadOwnStall());
  TKUser* user = state()->getUser();  // 10 coins, 2 gems
  // Two friends made in the game or invited (relations 7 and 8) and a player the player follows.
  VGUtil::sStorePath_.clear();
  TKGameDBManager::sharedInstance()->populateGameDB();
  // Relation 3 marks someone the player merely follows, so three links count as two friends.
  KWRef<KWMap> links = listOf(friendLink("f1", 8) + "," + friendLink("f2", 7) + "," + friendLink("f3", 3));
  TKSocialManagerTwo::getSharedInstance()->populateSocialTable(list(links));
  ASSERT_EQ(TKSocialManagerTwo::getSharedInstance()->getFBAndInviteFriendsCount(), 2);
  // The coins and gems are the balances expected after the case, not its price.
  struct Case {
    const char* why;
    tk_kAddMoreCells kind;
    int amount;
    bool added;
    int coins, gems;
    bool purchasePopUp;
  };
  // Balances carry over from case to case. The friends case costs nothing, two gems take 2 to 0,
  // so one more gem is short; four coins take 10 to 6, so seven are short. Spending exactly what
  // is left is allowed.
  const Case cases[] = {
      {"exactly the friends needed", kAddMoreCellsFriends, 2, true, 10, 2, false},
      {"a friend short", kAddMoreCellsFriends, 3, false, 10, 2, false},
      {"all the gems", kAddMoreCellsGems, 2, true, 10, 0, false},
      {"a gem short", kAddMoreCellsGems, 1, false, 10, 0, true},
      {"coins", kAddMoreCellsCoins, 4, true, 6, 0, false},
      {"coins short", kAddMoreCellsCoins, 7, false, 6, 0, true},
      {"no such way", static_cast<tk_kAddMoreCells>(3), 0, false, 6, 0, false},
  };
  int slots = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TKControlLayer* hud = TKControlLayer::existingControlLayer();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(shops()->addNewSlot(c.kind, c.amount), c.added);
    if (c.added) ++slots;
    ASSERT_EQ(shops()->getAvaliableSlotsCount(), slots);
    EXPECT_EQ(user->getCoins(), c.coins);
    EXPECT_EQ(user->getBucks(), c.gems);
    // The currency shop opens only when gems or coins are short. Too few friends or an unknown
    // kind is refused without it.
    engine::Node* popUp = hud->getChildByTag(kPopUpTagCurrencyShopFromStall);
    EXPECT_EQ(popUp != nullptr, c.purchasePopUp);
    if (popUp) {
      // The popup is looked up by its tag, so one left open would be found again by the next case,
      // which may expect none.
      state()->getPopUpManager()->removeAllPopUps();
      if (popUp->getParent()) popUp->removeFromParentAndCleanup(true);
    }
  }
  TKShopSlotModel* added = shops()->getSlotAtIndex(3);
  EXPECT_EQ(added->getClientId(), "4");
  EXPECT_EQ(added->getPostion(), 3);
  EXPECT_EQ(added->getStatus(), kShopSlotStatusEmpty);
  // addNewSlot grows only the manager's own list, from 3 to 6 here; the stall model keeps the old
  // count until its caller updates it.
  EXPECT_EQ(stallModel()->getAvaliableSlotsCount(), 3) << "the popup records the stall's change";
  VGUtil::sStorePath_.clear();
}

TEST_F(RoadSideShopManagerTest, TheFreeAdvertFollowsTheServerClock) {
  ASSERT_TRUE(loadOwnStall(""));
  EXPECT_EQ(shops()->getBuyAdCost(), 1) << "no stall row";
  ASSERT_TRUE(loadOwnStall());
  EXPECT_EQ(shops()->getBuyAdCost(), kFreeAdCost);
  const int64_t now = VGGameLoader::sharedInstance()->getServerTime();
  struct Case {
    const char* why;
    int64_t lastUse;
    bool available;
    int left;
  };
  // The time left is last use plus interval minus now, and an interval that has run out exactly
  // counts as available. For a use 50 s ahead that sum would give the interval plus 50, but 0 is
  // expected together with "not available", so 0 s left alone does not mean the advert is free.
  const Case cases[] = {
      {"the interval has run", now - kFreeAdInterval, true, 0},
      {"a minute in", now - 60, false, kFreeAdInterval - 60},
      // Kept as the game has it: a use after the clock is not available, 0 s left.
      {"a use after the clock", now + 50, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    state()->getUserStats()->setLastFreeAdUseTime(static_cast<uint32_t>(c.lastUse));
    EXPECT_EQ(shops()->getIsFreeAdAvaliable(), c.available);
    EXPECT_EQ(shops()->getFreeAdAvaliableDiff(), c.left);
  }
}

TEST_F(RoadSideShopManagerTest, AddAndRemoveRequestsFinishAtTheNextTick) {
  ASSERT_TRUE(loadOwnStall());
  state()->getUser()->setFaceBookId("fb-own");
  // The price is 40, the sum the removal pays out further down. adopt takes over the reference
  // made by new, so the slot is freed once.
  auto slot = KWRef<TKShopSlotModel>::adopt(
      new TKShopSlotModel("2", kGood, 1, 5, 40, kShopSlotStatusAdvertised, 100, ""));
  shops()->sendAddItemCallToServer(slot.get());
  ASSERT_EQ(fetchesTo("/shop/add").size(), 1u);
  KWRef<KWMap> body = lastBody();
  ASSERT_TRUE(body);
  EXPECT_EQ(body->getStringValueForKey("facebook_id", ""), "fb-own");
  KWArray* items = asKWArray(body->getValueForKey("shop_items"));
  ASSERT_TRUE(items && items->count() == 1);
  // The add request carries the shop id inside each item, while the removal below has it at the
  // top level of its body.
  EXPECT_EQ(asKWMap(items->getValueAtIndex(0))->getStringValueForKey("shop_id", ""), "u77_9");
  // A failure is sent once more with the same body.
  failCall(fetchesTo("/shop/add").back());
  ASSERT_EQ(fetchesTo("/shop/add").size(), 2u);
  EXPECT_EQ(lastBodyText(), fetchesTo("/shop/add")[0].args[1].asString());
  answerCall(fetchesTo("/shop/add").back(), "{}");
  EXPECT_EQ(shops()->getAddState(), TKRoadSideShopManager::kRequestSucceeded);
  const int coinsBefore = state()->getUser()->getCoins();
  app.step();
  // The add is finished by this tick as well, so the coins are checked after it and not just after
  // the reply.
  EXPECT_EQ(state()->getUser()->getCoins(), coinsBefore) << "putting goods on sale pays nothing";

  const int coins = state()->getUser()->getCoins();
  shops()->sendRemoveShopItemCall(slot.get());
  ASSERT_EQ(fetchesTo("/shop/remove").size(), 1u);
  KWRef<KWMap> removal = lastBody();
  EXPECT_EQ(removal->getStringValueForKey("shop_id", ""), "u77_9");
  EXPECT_EQ(removal->getStringValueForKey("cid", ""), "2");
  // The reply only marks the removal as done. The tick that follows pays the slot's price, so code
  // that reads the coins between the two still sees the old sum.
  answerCall(fetchesTo("/shop/remove").back(), "{}");
  EXPECT_EQ(state()->getUser()->getCoins(), coins) << "the coins come at the next tick";
  app.step();
  EXPECT_EQ(state()->getUser()->getCoins(), coins + 40);

  // Two failures give the request up.
  shops()->sendRemoveShopItemCall(slot.get());
  // This failure triggers the resend at once, so back() on the next line is already the resend.
  // That makes three requests: the paid one, this one and its resend.
  failCall(fetchesTo("/shop/remove").back());
  failCall(fetchesTo("/shop/remove").back());
  EXPECT_EQ(fetchesTo("/shop/remove").size(), 3u);
  EXPECT_EQ(shops()->getRemoveState(), TKRoadSideShopManager::kRequestGivenUp);
}

TEST(RoadSideShopPriceTest, APriceIsAWholeNumberOfAtMostNineDigits) {
  // -1 stands for text that is no price, which keeps 0 free as a valid one. 1000000000 would still
  // fit a 32-bit int but has ten digits and is refused; leading zeros are accepted, so "007" gives
  // 7.
  const struct {
    const char* text;
    int price;
  } kCases[] = {
      {"0", 0},   {"42", 42},   {"007", 7},   {"999999999", 999999999}, {"", -1},
      {"1000000000", -1}, {"-5", -1}, {"+5", -1}, {"4.5", -1}, {" 4", -1}, {"12a", -1},
  };
  for (const auto& c : kCases) EXPECT_EQ(TKRoadSideShopManager::parsePrice(c.text), c.price) << '"' << c.text << '"';
}

}  // namespace
}  // namespace stalltest
