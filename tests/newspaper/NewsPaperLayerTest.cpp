// The newspaper popup: the empty state, the entry order over pages of four, paging by buttons and
// swipes, taps on adverts (a visit), the sale and the video offer, the sellers' pictures by
// Facebook id, the busy indicator and the reward of a watched video.
#include <string>
#include <vector>

#include "Classes/GameState/TKUserState.h"
#include "Classes/Social/TKNeighborVisitManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/UI/Common/TKFreeGemsPopUp.h"
#include "Classes/UI/Common/TKGemsAwardedPopup.h"
#include "KitewingSuite/LoadingUI/KWIndicatorView.h"
#include "NewspaperFixture.h"
#include "platform/engine/MenuItem.h"
#include "platform/java/HayzapAds.h"

namespace newspapertest {
namespace {

// The tests first set the adverts, the sale and the video offer, because the popup lays out its
// entries from them when it is built. openNewspaper() then fails the fetches, which makes the
// popup fall back on the held list, and runs the frame that builds the cells. After that, tests
// press buttons, tap or hand in pictures and read the cells, the page and the game state.
class NewsPaperLayerTest : public NewspaperTest {};

TEST_F(NewsPaperLayerTest, WithoutAdvertsTheEmptyStateShowsWhateverTheSaleAndVideo) {
  setVideoAvailable(true);
  runSale(kWheat, 3, 10);
  TKNewsPaperLayer* paper = openNewspaper();
  ASSERT_NE(paper, nullptr);
  // No adverts were held, so the opening had to ask: one request and two resends, all failed by
  // openNewspaper().
  EXPECT_EQ(newsFetches().size(), 3u) << "sent again twice";
  EXPECT_EQ(paper->getCellCount(), 0);
  EXPECT_FALSE(paper->isPagingAllowed());
  EXPECT_TRUE(shown(paper->noRecordLabel.get()));
  EXPECT_FALSE(shown(paper->backButton.get()));
  EXPECT_FALSE(shown(paper->nextButton.get()));
  // Even without an entry the label counts one page.
  EXPECT_EQ(text(paper->pageNoLabel.get()), "-1/1-");
  EXPECT_FALSE(shown(paper->loadingLabel.get()));
  EXPECT_TRUE(paper->canBeRemoved());
  // Either no indicator is found under the HUD, or the one found hangs on no parent.
  EXPECT_TRUE(app.findAll<KWIndicatorView>(hud).empty() || !app.findAll<KWIndicatorView>(hud)[0]->getParent());
}

TEST_F(NewsPaperLayerTest, EntriesComeInOrderOverPagesOfFour) {
  struct Case {
    const char* name;
    int adverts;
    bool video;
    bool sale;
    std::vector<std::string> first;
    std::vector<std::string> second;  // empty: one page
  };
  // The video comes first and the sale stands at position 1 with or without it. Both take up
  // places: 3 adverts, video and sale are 5 entries, so s2 moves to a second page.
  const Case cases[] = {
      {"five adverts", 5, false, false, {"Name s0", "Name s1", "Name s2", "Name s3"}, {"Name s4"}},
      {"video and sale", 3, true, true, {"video", "sale", "Name s0", "Name s1"}, {"Name s2"}},
      {"sale alone", 1, false, true, {"Name s0", "sale"}, {}},
      {"video alone", 2, true, false, {"video", "Name s0", "Name s1"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    holdAdverts(c.adverts);
    setVideoAvailable(c.video);
    if (c.sale) runSale(kWheat, 3, 10);
    TKNewsPaperLayer* paper = openNewspaper();
    ASSERT_NE(paper, nullptr);
    std::vector<std::string> first = page(paper);
    // The video entry is a character's advert with the play icon.
    if (c.video && !first.empty() && shown(paper->getCellAt(0)->itemPlayIcon.get())) first[0] = "video";
    EXPECT_EQ(first, c.first);
    // Four entries fill a page, so the fifth opens the second one.
    EXPECT_EQ(paper->getPageCount(), c.second.empty() ? 1 : 2);
    if (!c.second.empty()) {
      paper->nextButtonPressed(nullptr);
      EXPECT_EQ(page(paper), c.second);
      EXPECT_EQ(text(paper->pageNoLabel.get()), "-2/2-");
      // The last page has one entry, yet four cells remain. The spare ones are hidden, which is
      // why page() looks at visible cells only.
      EXPECT_EQ(paper->getCellCount(), 4) << "page turns refill the four cells";
    }
    manager->removeAllPopUps();
    app.step();
    // Ends the sale of this case, since the sale model outlives the popup and would turn up in the
    // next one.
    sales()->checkAndGetActiveSaleItemData(true)->acceptOffer();
  }
}

TEST_F(NewsPaperLayerTest, PagesWrapAroundBothWays) {
  holdAdverts(5);
  TKNewsPaperLayer* paper = openNewspaper();
  ASSERT_NE(paper, nullptr);
  EXPECT_EQ(text(paper->pageNoLabel.get()), "-1/2-");
  // Five adverts make two pages, so one step back from page 1 lands on page 2.
  paper->backButtonPressed(nullptr);
  EXPECT_EQ(paper->getCurrentPage(), 2) << "back on page 1 goes to the last";
  EXPECT_EQ(page(paper), std::vector<std::string>{"Name s4"});
  paper->nextButtonPressed(nullptr);
  EXPECT_EQ(paper->getCurrentPage(), 1) << "next on the last goes to page 1";
  EXPECT_EQ(page(paper).size(), 4u);
  EXPECT_EQ(text(paper->pageNoLabel.get()), "-1/2-");
}

TEST_F(NewsPaperLayerTest, SwipesTurnPagesAndShortDragsAreTaps) {
  struct Case {
    const char* name;
    engine::Point move;  // from the middle of cell 0
    int page;            // afterwards
    bool tapped;         // the seller's visit was asked
  };
  // A swipe needs a long way sideways and little up or down: 150 by 20 turns the page, 150 by 250
  // does not. Moving 40 sideways is too far for a tap and too short for a swipe. Swiping right
  // from page 1 of 2 wraps round, so both turning cases end on page 2.
  const Case cases[] = {
      {"150 left and 20 up turns to the next page", engine::Point(-150, 20), 2, false},
      {"150 right and 20 down turns back", engine::Point(150, -20), 2, false},
      {"150 left and 250 up does nothing", engine::Point(-150, 250), 1, false},
      {"40 sideways is neither", engine::Point(40, 0), 1, false},
      {"20 sideways and 300 up taps where it ends", engine::Point(20, -300), 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    holdAdverts(5);
    TKNewsPaperLayer* paper = openNewspaper();
    ASSERT_NE(paper, nullptr);
    // A drag 300 down from the top row ends on the bottom row: cell 2 is s2's advert.
    const engine::Point from = onCell(paper, 0);
    app.drag(from, from + c.move);
    app.step();
    if (c.tapped) {
      // The tapping case comes last, so the target it leaves behind cannot upset the check for no
      // target in the cases before it.
      EXPECT_EQ(state()->getNeighborManager()->getTargetId(), "s2");
      EXPECT_TRUE(app.findAll<TKNewsPaperLayer>(hud).empty()) << "the newspaper closed";
    } else {
      EXPECT_EQ(paper->getCurrentPage(), c.page);
      EXPECT_EQ(state()->getNeighborManager()->getTargetId(), "");
      // A tap closes the newspaper by itself. The other cases have to close it here before the
      // next one opens.
      manager->removeAllPopUps();
    }
    app.step();
  }
}

TEST_F(NewsPaperLayerTest, ATapOnAnAdvertClosesAndVisitsTheSellerFromTheNewspaper) {
  holdAdverts(5);
  TKNewsPaperLayer* paper = openNewspaper();
  ASSERT_NE(paper, nullptr);
  // Any index other than -1 would do. It shows that the tap clears a friend chosen earlier.
  state()->setFriendNeighborIndex(7);
  app.tap(onCell(paper, 1));
  app.step();
  EXPECT_TRUE(app.findAll<TKNewsPaperLayer>(hud).empty());
  EXPECT_EQ(state()->getNeighborVisitFrom(), TKNewsPaperLayer::kVisitFromNewspaper);
  EXPECT_EQ(state()->getFriendNeighborIndex(), -1) << "s1 is no friend";
  EXPECT_EQ(state()->getNeighborManager()->getTargetId(), "s1");
  // One tap must be reported once.
  EXPECT_EQ(eventCount("NEWSPAPERCLICK"), 1);
}

TEST_F(NewsPaperLayerTest, ATapOnAHiddenCellOfTheLastPageClosesWithoutAVisit) {
  holdAdverts(5);
  TKNewsPaperLayer* paper = openNewspaper();
  ASSERT_NE(paper, nullptr);
  paper->nextButtonPressed(nullptr);
  ASSERT_FALSE(paper->getCellAt(3)->isVisible());
  // entryTapped() counts over all pages: page 2 starts at 4, so its last cell is entry 7, beyond
  // the five adverts. The popup must bear such an index without reading past the list.
  paper->entryTapped(4 + 3);
  app.step();
  EXPECT_TRUE(app.findAll<TKNewsPaperLayer>(hud).empty());
  // The origin of the visit is set although no visit follows. The empty target and the missing
  // event tell this case from a real tap.
  EXPECT_EQ(state()->getNeighborVisitFrom(), TKNewsPaperLayer::kVisitFromNewspaper);
  EXPECT_EQ(state()->getNeighborManager()->getTargetId(), "");
  EXPECT_EQ(eventCount("NEWSPAPERCLICK"), 0);
}

TEST_F(NewsPaperLayerTest, ATapOnTheSaleOpensItsConfirmationOverTheNewspaper) {
  holdAdverts(2);
  runSale(kWheat, 3, 10);
  TKNewsPaperLayer* paper = openNewspaper();
  ASSERT_NE(paper, nullptr);
  // With a sale and no video, position 1 is the sale and not the second advert.
  app.tap(onCell(paper, 1));
  app.step();
  EXPECT_EQ(app.findAll<TKItemSaleConfirmPopUp>(hud).size(), 1u);
  EXPECT_EQ(app.findAll<TKNewsPaperLayer>(hud).size(), 1u) << "the newspaper stays under it";
}

TEST_F(NewsPaperLayerTest, SellersPicturesLandOnlyOnACellStillShowingThatSeller) {
  // Only s0 and s4 have a Facebook id, so page 1 asks for exactly one picture and the other cells
  // keep the default one.
  holdAdverts({advert("s0", kWheat, 1, 1, "fb0"), advert("s1"), advert("s2"), advert("s3"), advert("s4", kWheat, 1, 1, "fb4")});
  TKNewsPaperLayer* paper = openNewspaper();
  ASSERT_NE(paper, nullptr);
  app.step();
  // s0's picture was asked for position 0; then the page turns and s4 stands there.
  const std::vector<javaside::JavaCall> asked = script().calls("getPictureForFacebookId");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].args[0].asInt(), 0);
  EXPECT_EQ(asked[0].args[1].asString(), "fb0");
  EXPECT_EQ(picture(paper->getCellAt(1)->userImageIcon.get()), "userDefaultDP.png");
  paper->nextButtonPressed(nullptr);
  TKNewsCell* cell = paper->getCellAt(0);
  // The cell at position 0 now belongs to s4, while the request for fb0 is still open for that
  // same position.
  ASSERT_EQ(cell->getShownFacebookId(), "fb4");
  const std::vector<uint32_t> red(4, 0xff0000ffu);
  // A late picture. The position matches but the id does not, so the position alone must not
  // decide where it goes.
  paper->onSocialProfileImageSuccess("fb0", 0, red.data(), 2, 2, 4);
  app.step(2);
  EXPECT_NE(picture(cell->userImageIcon.get()), "made") << "fb0's picture is not s4's";
  // Kept under its id, it serves when the seller comes into view again.
  ASSERT_TRUE(paper->getPicture("fb0")) << "but it is kept";
  paper->onSocialProfileImageSuccess("fb4", 0, red.data(), 2, 2, 4);
  app.step(2);
  EXPECT_EQ(picture(cell->userImageIcon.get()), "made");
  // A width of 2 shows that the texture was made from the pixels handed in.
  EXPECT_EQ(cell->userImageIcon->getTexture()->getPixelsWide(), 2);
  // Back on page 1 the kept picture shows without a new request.
  const size_t requests = script().calls("getPictureForFacebookId").size();
  paper->backButtonPressed(nullptr);
  app.step(2);
  EXPECT_EQ(picture(paper->getCellAt(0)->userImageIcon.get()), "made");
  EXPECT_EQ(script().calls("getPictureForFacebookId").size(), requests);
}

TEST_F(NewsPaperLayerTest, PixelsOfABadSizeAreRefused) {
  holdAdverts({advert("s0", kWheat, 1, 1, "fb0")});
  TKNewsPaperLayer* paper = openNewspaper();
  ASSERT_NE(paper, nullptr);
  // Room for the largest case, 1025 x 2 = 2050 words, so that even the refused calls point at real
  // memory.
  std::vector<uint32_t> pixels(1025 * 2, 0xffffffffu);
  struct Case {
    const char* name;
    int width, height, count;
  };
  // Comparing width times height with the count is not enough. 0 x 4 = 0, 2 x -1 = -2 and 1025 x 2
  // = 2050 all agree with their counts, so the sign and the limit of 1024 need checks of their
  // own.
  const Case cases[] = {
      {"fewer words than the size", 4, 4, 15}, {"more words than the size", 2, 2, 5}, {"no width", 0, 4, 0},
      {"wider than 1024", 1025, 2, 2050},      {"negative height", 2, -1, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    paper->onSocialProfileImageSuccess("fb0", 0, pixels.data(), c.width, c.height, c.count);
    app.step(2);
    EXPECT_FALSE(paper->getPicture("fb0"));
    EXPECT_EQ(picture(paper->getCellAt(0)->userImageIcon.get()), "userDefaultDP.png");
  }
  // The other way in hands over a path instead of pixels, with the arguments in another order. The
  // path is kept even though no file is there.
  paper->onSocialProffileImageDownload(app.folder() + "missing.png", 0, "fb0");
  ASSERT_TRUE(paper->getPicture("fb0"));
  EXPECT_EQ(paper->getPicture("fb0")->path, app.folder() + "missing.png");
}

TEST_F(NewsPaperLayerTest, ClosingWhileTheListLoadsTakesTheIndicatorAlongAndBuildsNothing) {
  // With two adverts held there is something to build, so the count of 0 at the end means that
  // nothing was built.
  holdAdverts(2);
  // Opened by hand, because the fixture's openNewspaper() would fail the fetches at once and the
  // loading state would be over.
  TKNewsPaperLayer* paper = TKNewsPaperLayer::getInstance();
  ASSERT_NE(paper, nullptr);
  manager->addAndShowPopUp(paper);
  app.step();
  EXPECT_FALSE(paper->canBeRemoved()) << "loading";
  EXPECT_TRUE(shown(paper->loadingLabel.get()));
  ASSERT_EQ(app.findAll<KWIndicatorView>(hud).size(), 1u);
  // Keeps the closed popup alive, so its cells can be counted after the late failures.
  engine::RefPtr<TKNewsPaperLayer> held = engine::RefPtr<TKNewsPaperLayer>::retain(paper);
  manager->removeAllPopUps();
  app.step();
  EXPECT_TRUE(app.findAll<KWIndicatorView>(hud).empty()) << "no indicator left on the HUD";
  // The request outlives the popup. Its failures and resends come when nobody waits for them any
  // more.
  failFetches();
  app.step(2);
  EXPECT_EQ(held->getCellCount(), 0);
}

TEST_F(NewsPaperLayerTest, AWatchedVideosGoodsComeWithItsReportTheRewardPopupOnlyWhileOpen) {
  // Both passes run in one game state, so the video offer and the spawn time are set again in
  // each.
  for (bool closes : {false, true}) {
    SCOPED_TRACE(closes ? "closed within the second" : "left open");
    holdAdverts(1);
    setVideoAvailable(true);
    state()->getUserStats()->setNewspaperAdLastSpawnTime(0);
    TKNewsPaperLayer* paper = openNewspaper();
    ASSERT_NE(paper, nullptr);
    ASSERT_TRUE(paper->isVideoShown());
    // With a video offer, entry 0 is the video and a tap opens its offer popup, not a visit.
    paper->entryTapped(0);
    TKFreeGemsPopUp* offer = shownPopUp<TKFreeGemsPopUp>();
    ASSERT_NE(offer, nullptr);
    offer->watchPressed(nullptr);
    EXPECT_FALSE(paper->isVideoShown()) << "page 1 is built again without the offer";
    // Good and quantity are read before the report comes in, so the expected gain does not depend
    // on what the report changes.
    const std::string good = TKNewspaperVideoAdsManager::getSharedInstance()->getMetaID();
    const int32_t quantity = TKNewspaperVideoAdsManager::getSharedInstance()->getItemQuantity();
    TKCentralStorageWrapper* storage = TKCentralStorageWrapper::sharedStorageWrapper();
    const int32_t before = storage->getCountForKey(good);
    ASSERT_GE(before, 0) << good << " is in the catalogue";
    // The video's end is reported from the Java side, and the frame after it brings the goods.
    javaside::HayzapAds::postAdComplete();
    app.step();
    EXPECT_EQ(storage->getCountForKey(good), before + quantity) << "the goods come at once";
    // Closing falls after the goods came but before the delay is over, so the reward popup must
    // not open any more.
    if (closes) manager->removeAllPopUps();
    // A tenth of a second past the delay, so that the popup is surely due.
    app.advanceSeconds(TKNewsPaperLayer::kRewardDelay + 0.1);
    EXPECT_EQ(shownPopUp<TKGemsAwardedPopup>() != nullptr, !closes);
    // The reward popup only announces the goods. Adding them again with it would double the gain.
    EXPECT_EQ(storage->getCountForKey(good), before + quantity) << "and only once";
    manager->removeAllPopUps();
    app.step();
  }
}

}  // namespace
}  // namespace newspapertest
