// The gift manager's catalogue and box list: the offers over version and time windows in display
// order, no catalogue, client ids after stored boxes, stored boxes with bad entries, and the
// waiting gift bought after missing vouchers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GiftsFixture.h"
#include "virtual_goods/catalogue/VGObject.h"

namespace giftstest {
namespace {

using Keys = std::vector<std::string>;

// A null array gives an empty list. The elements are cast without a check, so the array may hold
// nothing but VGItem objects.
Keys keysOf(KWArray* gifts) {
  Keys out;
  for (int i = 0; gifts && i < gifts->count(); ++i) out.push_back(static_cast<VGItem*>(gifts->getValueAtIndex(i))->getKey());
  return out;
}

TEST_F(GiftsTest, OffersFollowTheVersionAndTheTimeWindowInDisplayOrder) {
  struct Case {
    const char* name;
    float version;
    int64_t serverTime;
    // Compared as a sequence, so a gift in the wrong place fails just like a missing one.
    Keys offered;
  };
  // The time window includes its start and excludes its end: the gift is still offered at
  // kSpringEnd - 1 but no longer at kSpringEnd. Future, once offered, stands between spring and
  // always, so display order is tested too.
  const Case cases[] = {
      {"inside the spring window", 1.5f, kNow, {kSpring, kAlways, kDecoration, kBroken}},
      {"the window's first second", 1.5f, kSpringStart, {kSpring, kAlways, kDecoration, kBroken}},
      {"before the window", 1.5f, kSpringStart - 1, {kAlways, kDecoration, kBroken}},
      {"the window's last second", 1.5f, kSpringEnd - 1, {kSpring, kAlways, kDecoration, kBroken}},
      {"the window's end", 1.5f, kSpringEnd, {kAlways, kDecoration, kBroken}},
      {"above the decoration's maximum", 2.5f, kNow, {kSpring, kAlways, kBroken}},
      {"at the future gift's minimum", 99.0f, kNow, {kSpring, kFuture, kAlways, kBroken}},
      {"below every minimum", 0.5f, kNow, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Version and clock are both set anew for each case, and the offer is worked out when it is
    // asked for.
    script().setReturn(javaside::kUtilHelper, "getAppVersion", c.version);
    testsupport::synchroniseServerClock(c.serverTime);
    KWRef<KWArray> offers = KWRef<KWArray>::adopt(gifts()->getAvailableGiftsR());
    EXPECT_EQ(keysOf(offers.get()), c.offered);
  }
}

TEST_F(GiftsTest, WithoutTheGiftCategoryNothingIsOfferedAndNothingIsFound) {
  VGObject::freeAccessMap();
  // The manager has to reload after the access map is freed, so that it works from the now missing
  // category.
  gifts()->reloadGiftMeta();
  KWRef<KWArray> offers = KWRef<KWArray>::adopt(gifts()->getAvailableGiftsR());
  // No catalogue means an empty array and not null.
  ASSERT_NE(offers.get(), nullptr);
  EXPECT_EQ(offers->count(), 0);
  EXPECT_EQ(gifts()->getGiftItemForKey(kAlways), nullptr);
}

TEST_F(GiftsTest, NewClientIdsFollowTheHighestInTheList) {
  struct Case {
    const char* name;
    const char* stored;
    const char* next;
  };
  // The third case needs a numeric maximum: the last box is 9, and as text "9" would also sort
  // above "12", yet the next id must be 13.
  const Case cases[] = {
      {"no boxes", "[]", "1"},
      {"one and three", R"([{"cid": "1", "meta_id": "2_9_1"}, {"cid": "3", "meta_id": "2_9_1"}])", "4"},
      {"out of order", R"([{"cid": "12", "meta_id": "2_9_1"}, {"cid": "9", "meta_id": "2_9_1"}])", "13"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gifts()->loadFromServer(arrayOf(c.stored).get());
    buy(kAlways);
    ASSERT_FALSE(boxes().empty());
    // A box is written as id, gift key and position, so the text up to the first space is the
    // client id.
    EXPECT_EQ(boxes().back().substr(0, boxes().back().find(' ')), c.next);
    // The purchase sends a postman; he must be gone before the next case replaces the list and
    // buys again.
    walkUntilPostmanLeft();
  }
}

TEST_F(GiftsTest, StoredBoxesWithBadEntriesAreSkippedAndOffTheFarmMeansWaiting) {
  // Six of the nine entries are unusable: no cid, "x2", "-5", no meta_id, a second cid 1, and the
  // bare number 7. Box 4 lies off the farm and box 5 lacks pos_y; both are kept.
  const char* stored = R"([
      {"cid": "1", "meta_id": "2_9_1", "pos_x": 18, "pos_y": 16},
      {"meta_id": "2_9_1"}, {"cid": "x2", "meta_id": "2_9_1"}, {"cid": "-5", "meta_id": "2_9_1"},
      {"cid": "3"}, {"cid": "1", "meta_id": "2_9_2", "pos_x": 19, "pos_y": 16},
      {"cid": "4", "meta_id": "2_9_1", "pos_x": 80, "pos_y": 3},
      {"cid": "5", "meta_id": "2_9_1", "pos_x": 19}, 7])";
  EXPECT_TRUE(gifts()->loadFromServer(arrayOf(stored).get()));
  // The first box with cid 1 wins over its duplicate. The position -99,-99 stands for waiting, and
  // half a position counts as none.
  EXPECT_EQ(boxes(), (std::vector<std::string>{"1 2_9_1 18,16", "4 2_9_1 -99,-99", "5 2_9_1 -99,-99"}));
  EXPECT_EQ(logCount("TKGiftManager:: skipped"), 6);
  EXPECT_TRUE(recorded(false).empty()) << "reading stored boxes records nothing";

  EXPECT_FALSE(gifts()->loadFromServer(arrayOf("[]").get()));
  // After an empty list the getter gives null, not an empty array.
  EXPECT_EQ(gifts()->getGiftBoxes(), nullptr);
  EXPECT_EQ(gifts()->getGiftModelMaxCount(), 0);
}

TEST_F(GiftsTest, TheWaitingGiftIsBoughtOnceAfterTheMissingVouchers) {
  gifts()->handlePurchaseForPendingGift();
  EXPECT_TRUE(boxes().empty()) << "nothing waits yet";
  gifts()->setPendingGiftItem(gift(kAlways));
  gifts()->handlePurchaseForPendingGift();
  // The first call bought the gift and cleared the waiting slot, so this one must find nothing to
  // buy.
  gifts()->handlePurchaseForPendingGift();
  EXPECT_EQ(boxes(), (std::vector<std::string>{"1 2_9_1 18,16"}));
  EXPECT_EQ(gifts()->getPendingGiftItem(), nullptr);
}

}  // namespace
}  // namespace giftstest
