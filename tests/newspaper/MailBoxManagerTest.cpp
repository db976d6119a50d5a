// The newspaper manager against the scripted game server: reading the adverts of a reply, the
// two prunings, the fetch with its two resends and the popup that waits for it, and the refresh
// gate of the newspaper popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/NewsPaper/TKMailBoxManager.h"
#include "Classes/UI/NewsPaper/TKNewsModel.h"
#include "Classes/UI/NewsPaper/TKNewsPaperLayer.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "tests/posting/PostingFixture.h"
#include "tests/support/ServerClock.h"
#include "virtual_goods/config/VGGameConfig.h"

namespace newspapertest {
namespace {

// Fixed server time, so list ages of 599 s and 600 s are exact. It and the small offsets added
// below stay under 2147483647, so the casts to int in the expectations lose nothing.
constexpr int64_t kNow = 1800000000;

// Drives the manager by hand: a helper starts a fetch, picks its recorded call out of
// newsFetches() and answers or fails it. Nothing replies by itself, so a test can look at the
// state between request and reply.
class MailBoxManagerTest : public postingtests::PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    // Each test starts at kNow. Those that need an older list move the clock on after holdList().
    testsupport::synchroniseServerClock(kNow);
  }
  static TKMailBoxManager* mailbox() { return state()->getNewsPaperManager(); }
  // Calls stay in the result after they were answered, in sending order, so the size counts all
  // requests of the test so far. It is a snapshot: ask again after anything that may send.
  std::vector<javaside::JavaCall> newsFetches() { return fetchesTo("user/u77/news"); }
  // The sellers and goods of the list, "seller:good" each.
  static std::vector<std::string> listed() {
    std::vector<std::string> out;
    for (int i = 0; i < mailbox()->getTotalNewsCount(); ++i)
      out.push_back(mailbox()->getNewsAtIndex(i)->getUserId() + ":" + mailbox()->getNewsAtIndex(i)->getMetaId());
    return out;
  }
  // A fetch that nobody waits for, answered with the response map.
  void fetchAnswered(const std::string& responseMap) {
    mailbox()->getNewsPaperFromServer();
    // A fatal failure in a helper returns from the helper alone. The check keeps back() from being
    // called on an empty vector.
    ASSERT_FALSE(newsFetches().empty());
    answerCall(newsFetches().back(), responseMap);
  }
  // Takes the text between the brackets, so several adverts come separated by commas and without
  // an outer array. A whole fetch runs each time and leaves one more entry in newsFetches().
  void holdList(const std::string& adverts) { fetchAnswered(R"({"newspaper": [)" + adverts + "]}"); }
  // The caller must hold the returned reference while the raw pointer is in use. As a temporary
  // argument it lives to the end of the full expression, which covers the call.
  static KWRef<KWArray> keys(const std::vector<std::string>& texts) {
    KWRef<KWArray> array = KWMakeRef<KWArray>();
    for (const std::string& text : texts) array->addValue(KWMakeRef<KWString>(text).get());
    return array;
  }
  // Runs no frame after showing, so tests can check the popup before its cells are built. A null
  // instance is handed back for the caller to assert on.
  TKNewsPaperLayer* openNewspaper() {
    TKNewsPaperLayer* paper = TKNewsPaperLayer::getInstance();
    if (paper) state()->getPopUpManager()->addAndShowPopUp(paper);
    return paper;
  }
};

// Seller a has two goods and good 3_1_1 has two sellers, so a pruning that looked at the seller
// alone or at the good alone would give a wrong list. The second advert is free and has no name.
const char* const kThreeAdverts =
    R"({"price": 40, "quantity": 5, "meta_id": "3_1_1", "user_id": "a", "user_name": "Ann", "facebook_id": "fa"},)"
    R"({"price": 0, "quantity": 2, "meta_id": "3_1_2", "user_id": "a"},)"
    R"({"price": 9, "quantity": 1, "meta_id": "3_1_1", "user_id": "b", "user_name": "Ben"})";

TEST_F(MailBoxManagerTest, TheFetchAsksForTheOwnNewsAndReadsTheAdvertsInServerOrder) {
  EXPECT_EQ(mailbox()->getIsServerSuccess(), TKMailBoxManager::kFetchFailed) << "never fetched";
  holdList(kThreeAdverts);
  ASSERT_EQ(newsFetches().size(), 1u);
  EXPECT_EQ(lastUrl(), std::string(postingtests::kGameServer) + "user/u77/news");
  EXPECT_EQ(lastBodyText(), "") << "a fetch without a body";
  EXPECT_EQ(listed(), (std::vector<std::string>{"a:3_1_1", "a:3_1_2", "b:3_1_1"}));
  TKNewsModel* first = mailbox()->getNewsAtIndex(0);
  EXPECT_EQ(first->getUserName(), "Ann");
  EXPECT_EQ(first->getfbUserId(), "fa");
  EXPECT_EQ(first->getPrice(), 40u);
  EXPECT_EQ(first->getQuantity(), 5);
  EXPECT_EQ(mailbox()->getNewsAtIndex(1)->getPrice(), 0u) << "a free batch is kept";
  // The second advert carries no user_name, so the game's own name stands in for it.
  EXPECT_EQ(mailbox()->getNewsAtIndex(1)->getUserName(), VGGameConfig::sharedInstance()->getGameName());
  EXPECT_EQ(mailbox()->getIsServerSuccess(), TKMailBoxManager::kFetchSucceeded);
  // A good reply stamps the server time, which the refresh gate compares with later.
  EXPECT_EQ(mailbox()->getlastGetNewspaperTime(), static_cast<int>(kNow));
  // Valid indexes are 0 to 2 here. One step outside on either side gives null instead of an
  // element.
  EXPECT_EQ(mailbox()->getNewsAtIndex(-1), nullptr);
  EXPECT_EQ(mailbox()->getNewsAtIndex(3), nullptr);
}

TEST_F(MailBoxManagerTest, AdvertsWithoutPriceGoodOrSellerAreDropped) {
  struct Case {
    const char* name;
    const char* advert;
    bool kept;
  };
  // A missing price has to be told apart from a price of 0, which the test before this one shows
  // is kept. Reading a missing key as 0 would let the second case through.
  const Case cases[] = {
      {"complete", R"({"price": 1, "meta_id": "g", "user_id": "u"})", true},
      {"no price", R"({"meta_id": "g", "user_id": "u"})", false},
      {"a negative price", R"({"price": -5, "meta_id": "g", "user_id": "u"})", false},
      {"no good", R"({"price": 1, "meta_id": "", "user_id": "u"})", false},
      {"no seller", R"({"price": 1, "meta_id": "g"})", false},
      {"not a map", R"("advert")", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each reply replaces the list, so the advert kept by the first case does not count in the
    // later ones.
    holdList(c.advert);
    EXPECT_EQ(mailbox()->getTotalNewsCount(), c.kept ? 1 : 0);
  }
}

TEST_F(MailBoxManagerTest, AnEmptyListEmptiesItAndAReplyWithoutOneKeepsIt) {
  holdList(kThreeAdverts);
  // The reply counts as a success even without the key. Only the list is left as it was.
  fetchAnswered("{}");
  EXPECT_EQ(mailbox()->getTotalNewsCount(), 3) << "no \"newspaper\": the list stays";
  EXPECT_EQ(mailbox()->getIsServerSuccess(), TKMailBoxManager::kFetchSucceeded);
  holdList("");
  EXPECT_EQ(mailbox()->getTotalNewsCount(), 0);
  // The emptied list is a null array, not an array of length 0, so users of getNewsArray() must
  // check for null. The count still answers 0.
  EXPECT_EQ(mailbox()->getNewsArray(), nullptr);
}

TEST_F(MailBoxManagerTest, PruningDropsAtMostTheSellersFirstMatchingAdvert) {
  struct Case {
    const char* name;
    bool sold;  // markItemAsSold, else removeInvalidUsersFromNewspaper
    const char* seller;
    // The sold cases must name one good, because the loop reads goods[0]. A visit may pass none.
    std::vector<std::string> goods;  // the sold good, or the goods still advertised
    std::vector<std::string> left;
  };
  // In a visit only the seller's first advert is judged. With 3_1_2 still advertised, a's first
  // advert 3_1_1 is not among the goods and goes, while a:3_1_2 stays. With no goods at all, still
  // just that first one goes.
  const Case cases[] = {
      {"sold: the seller's advert of that good", true, "a", {"3_1_2"}, {"a:3_1_1", "b:3_1_1"}},
      {"sold: a seller without that good", true, "b", {"3_1_2"}, {"a:3_1_1", "a:3_1_2", "b:3_1_1"}},
      {"visit: no advertised slot left", false, "a", {}, {"a:3_1_2", "b:3_1_1"}},
      {"visit: the first advert's good still advertised", false, "a", {"9_9_9", "3_1_1"},
       {"a:3_1_1", "a:3_1_2", "b:3_1_1"}},
      {"visit: other goods advertised", false, "a", {"3_1_2"}, {"a:3_1_2", "b:3_1_1"}},
      {"visit: a seller with no advert", false, "z", {}, {"a:3_1_1", "a:3_1_2", "b:3_1_1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Pruning changes the held list, so every case starts from the full three adverts.
    holdList(kThreeAdverts);
    if (c.sold)
      mailbox()->markItemAsSold(c.seller, c.goods[0]);
    else
      mailbox()->removeInvalidUsersFromNewspaper(c.seller, keys(c.goods).get());
    EXPECT_EQ(listed(), c.left);
  }
}

TEST_F(MailBoxManagerTest, ThreeFailuresFillTheWaitingPopupWithTheOldListAndTheNextOpeningFetches) {
  holdList(kThreeAdverts);
  // Exactly 600 s is already old enough to fetch again; the next test shows that 599 s is not.
  testsupport::synchroniseServerClock(kNow + 600);
  TKNewsPaperLayer* paper = openNewspaper();
  ASSERT_NE(paper, nullptr);
  ASSERT_EQ(newsFetches().size(), 2u) << "600 s after the last fetch";
  EXPECT_FALSE(paper->canBeRemoved()) << "the indicator is up";
  // Index 0 is the answered fetch of holdList(), so the popup's first try is index 1 and its two
  // resends are 2 and 3.
  failCall(newsFetches()[1]);
  ASSERT_EQ(newsFetches().size(), 3u) << "sent again at once";
  failCall(newsFetches()[2]);
  ASSERT_EQ(newsFetches().size(), 4u);
  EXPECT_FALSE(paper->canBeRemoved());
  failCall(newsFetches()[3]);
  EXPECT_EQ(newsFetches().size(), 4u) << "tried three times";
  EXPECT_EQ(mailbox()->getIsServerSuccess(), TKMailBoxManager::kFetchFailed);
  // The last failure does not build the cells inside its callback. The popup stays empty until a
  // frame has run.
  EXPECT_EQ(paper->getCellCount(), 0) << "built on the next frame";
  app.step();
  EXPECT_EQ(paper->getCellCount(), 3) << "the old list";
  EXPECT_TRUE(paper->canBeRemoved());
  state()->getPopUpManager()->removeAllPopUps();
  app.step();
  openNewspaper();
  // One fetch by holdList(), three failed tries and this opening make five.
  EXPECT_EQ(newsFetches().size(), 5u) << "after a failed fetch the next opening fetches";
}

TEST_F(MailBoxManagerTest, WithinTheRefreshTimeOfAGoodFetchTheHeldListIsReused) {
  holdList(kThreeAdverts);
  testsupport::synchroniseServerClock(kNow + 599);
  TKNewsPaperLayer* paper = openNewspaper();
  ASSERT_NE(paper, nullptr);
  EXPECT_EQ(newsFetches().size(), 1u) << "no request";
  // The held list takes the same delayed way as a fetched one: no cells before the next frame,
  // even without a request.
  EXPECT_EQ(paper->getCellCount(), 0);
  app.step();
  EXPECT_EQ(paper->getCellCount(), 3);
  EXPECT_TRUE(paper->canBeRemoved());
}

TEST_F(MailBoxManagerTest, APopupClosedBeforeTheReplyBuildsNothingWhileTheListIsUpdated) {
  TKNewsPaperLayer* paper = openNewspaper();
  ASSERT_NE(paper, nullptr);
  ASSERT_EQ(newsFetches().size(), 1u);
  // The extra reference keeps the popup alive after the manager let it go, so its cell count can
  // still be read when the reply is in.
  engine::RefPtr<TKNewsPaperLayer> held = engine::RefPtr<TKNewsPaperLayer>::retain(paper);
  state()->getPopUpManager()->removeAllPopUps();
  app.step();
  EXPECT_TRUE(held->isRemoved());
  // Moving the clock between request and reply shows that the stamp is the time of the reply, kNow
  // + 7, and not that of the request.
  testsupport::synchroniseServerClock(kNow + 7);
  answerCall(newsFetches()[0], std::string(R"({"newspaper": [)") + kThreeAdverts + "]}");
  // Leaves room for a build put off to a later frame, so that the count of 0 below means
  // something.
  app.step(2);
  EXPECT_EQ(mailbox()->getTotalNewsCount(), 3);
  EXPECT_EQ(mailbox()->getlastGetNewspaperTime(), static_cast<int>(kNow + 7));
  EXPECT_EQ(held->getCellCount(), 0);
}

TEST_F(MailBoxManagerTest, APopupOpenedDuringAFetchWaitsForThatFetch) {
  mailbox()->getNewsPaperFromServer();
  ASSERT_EQ(newsFetches().size(), 1u);
  TKNewsPaperLayer* paper = openNewspaper();
  ASSERT_NE(paper, nullptr);
  EXPECT_EQ(newsFetches().size(), 1u) << "no second request";
  // The one reply serves both the fetch that nobody waited for and the popup that joined it later.
  answerCall(newsFetches()[0], std::string(R"({"newspaper": [)") + kThreeAdverts + "]}");
  app.step();
  EXPECT_EQ(paper->getCellCount(), 3);
  EXPECT_TRUE(paper->canBeRemoved());
}

}  // namespace
}  // namespace newspapertest
