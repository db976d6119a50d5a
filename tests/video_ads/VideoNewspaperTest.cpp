// The newspaper's video offer: when it is listed (the saved time and the spawn interval, the
// video's availability, the characters), the weighted draw of the offer row, the presenting
// character, the sentence, and the newspaper's side: the tap, dismissing, watching, the reward,
// and the video's report when the farm ticket's display came first or the newspaper is gone.
#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "Classes/Common/TKUtil.h"
#include "Classes/Loader/TKSingletons.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/UI/Common/TKFreeGemsPopUp.h"
#include "Classes/UI/Common/TKGemsAwardedPopup.h"
#include "Classes/UI/NewsPaper/TKMailBoxManager.h"
#include "Classes/UI/NewsPaper/TKNewsPaperLayer.h"
#include "Classes/UI/VideoAds/TKNewspaperVideoAdsManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "VideoAdsFixture.h"

namespace videoads {
namespace {

// Seconds on the server clock. It has to equal the interval the manager works with, since the
// tests step to both of its edges: with a saved time of 1000 the offer is absent at 1099 and
// listed at 1100.
constexpr int32_t kOfferInterval = 100;

class VideoNewspaperTest : public VideoAdsTest {
 protected:
  void SetUp() override {
    VideoAdsTest::SetUp();
    // Purged after the base set-up, so that offers() makes a new manager on this test's catalogue
    // and saved state and no offer or character is carried over from an earlier test.
    TKNewspaperVideoAdsManager::purgeSharedInstance();
  }
  void TearDown() override {
    // The shared instances go before the base fixture takes its own state down. The locale manager
    // is among them because one test configures it with its own texts, which must not reach the
    // tests that follow.
    TKNewspaperVideoAdsManager::purgeSharedInstance();
    TKGameRestartManager::purgeSharedInstance();
    KWLocaleManager::purgeSharedInstance();
    VideoAdsTest::TearDown();
  }
  TKNewspaperVideoAdsManager* offers() { return TKNewspaperVideoAdsManager::getSharedInstance(); }
  TKUserState* saved() { return state()->getUserStats(); }
  void serverTime(int64_t seconds) { testsupport::synchroniseServerClock(seconds); }
  // The newspaper, open on the HUD with one advert, its view built. No game server answers here:
  // the fetch fails three times and the list held shows.
  TKNewsPaperLayer* openNewspaper() {
    // Loaded before the layer is made, since this list is what the newspaper falls back on once
    // its fetches have failed. adopt takes over the reference the parser returns, so the reply is
    // released at the end of the function.
    KWRef<KWMap> reply = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
        R"({"newspaper": [{"price": 5, "quantity": 2, "meta_id": "3_2_1", "user_id": "s1", "user_name": "Sam"}]})"));
    state()->getNewsPaperManager()->loadFromServer(asKWArray(reply->getValueForKey("newspaper")));
    // A test may open several newspapers, and the script keeps the earlier fetches. Counting from
    // here makes the loop fail just the fetches of this one: with three already recorded it
    // handles those at 3, 4 and 5.
    const size_t before = script().calls("fetch").size();
    TKNewsPaperLayer* paper = TKNewsPaperLayer::getInstance();
    if (!paper) return nullptr;
    manager->addAndShowPopUp(paper);
    // The fetches are failed one at a time with a step after each, because the newspaper asks
    // again as a result of the failure. The list of calls is therefore read anew in each pass, and
    // the loop ends early if no further fetch was made.
    for (size_t attempt = before; attempt < before + 3; ++attempt) {
      const std::vector<javaside::JavaCall> fetches = script().calls("fetch");
      if (fetches.size() <= attempt) break;
      script().failFetch(fetches[attempt].args[3].asInt(), 2);
      app.step();
    }
    app.step();
    return paper;
  }
  // A seed after which the next draw from 0 to maximum gives the value, found by drawing.
  static std::map<int, long> seedsFor(int maximum, int tries) {
    // emplace keeps the first seed found for a value and ignores later ones. With too few tries a
    // value can be absent from the map, so the callers check that the values they need were found.
    std::map<int, long> seeds;
    for (long seed = 1; seed <= tries; ++seed) {
      // Seeding before each draw ties the value to the first number after that seed. A test gets
      // the same value back if the code under test draws from the same range and draws nothing
      // before it.
      os::srand48(seed);
      seeds.emplace(TKUtil::getRandomNumberInRange(0, maximum, 0), seed);
    }
    return seeds;
  }
};

// The manager lives as long as the process's other shared instances: the shutdown frees it.
TEST_F(VideoNewspaperTest, TheShutdownFreesTheManager) {
  // A weak pointer does not keep the manager alive and turns null when it is destroyed, which is
  // how the test can look at it after the shutdown.
  engine::WeakPtr<TKNewspaperVideoAdsManager> manager = offers();
  ASSERT_TRUE(manager);
  TKSingletons::destroyAll();
  EXPECT_FALSE(manager) << "made on first use, freed with the rest";
}

TEST_F(VideoNewspaperTest, TheOfferIsListedFromTheEndOfItsIntervalOn) {
  struct Case {
    const char* name;
    int32_t interval;
    int32_t savedTime;
    int64_t now;
    bool listed;
  };
  const Case cases[] = {
      {"never used", kOfferInterval, 0, kNow, true},
      {"one second short", kOfferInterval, 1000, 1000 + kOfferInterval - 1, false},
      {"the interval has passed", kOfferInterval, 1000, 1000 + kOfferInterval, true},
      {"an interval past the 32-bit clock waits", INT32_MAX, static_cast<int32_t>(kNow - 3600), kNow, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.interval != kOfferInterval) writeCatalogue(1, 1, kTicketInterval, c.interval);
    saved()->setNewspaperAdLastSpawnTime(c.savedTime);
    serverTime(c.now);
    EXPECT_EQ(offers()->isVideoAdAvailable(), c.listed);
    ASSERT_NE(offers()->getOffer(), nullptr);
    EXPECT_EQ(offers()->getOffer()->getLastSpawnTime(), c.savedTime);
  }
}

TEST_F(VideoNewspaperTest, NoOfferWithoutAVideoTheJavaClassOrACharacter) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"no characters in the catalogue read again", [this] {
         // The rows in memory are dropped first. The file read next has no characters, so a
         // character row found afterwards could only be one left from the earlier catalogue.
         VGObject::freeAccessMap();
         const std::string path = app.folder() + "empty.sqlite";
         {
           // The inner block ends the builder's life before readStoreAs opens the same file.
           farmtest::CatalogueBuilder b(path);
           b.storesTable().store(2, "Configuration", "1,2,0,0");
           b.categoriesTable(2);
           b.category(2, 13, "Offers", true, "1,4,0,0");
           b.itemsTable(2, 13, "items",
                        farmtest::ownColumnDeclarations<TKVGVideoAdsNewspaper, VGItem>({kVGLangugaeCodeEnglish}));
           // One offer row with weight 1 is present, so there is still something to offer and the
           // characters are what this catalogue lacks.
           b.sql("INSERT INTO store2cat13items (_id, _name, meta_id, probability) VALUES (1, 'w', '3_2_1', 1);");
         }
         ASSERT_EQ(farmtest::readStoreAs<TKVGConfigurationStore>(path, 2).code, kKWSqliteStatusOK);
       }},
      {"no video", [this] { setVideoAvailable(false); }},
      {"no Java class", [this] { script().removeMethod(javaside::kHayzapAds, "getIsVideoAvailable"); }},
  };
  // The starting point: the offer is listed with five characters, so a refusal further down comes
  // from what the cases arrange.
  ASSERT_TRUE(offers()->isVideoAdAvailable());
  EXPECT_EQ(offers()->getCharacterCount(), 5);
  // Nothing is undone between the cases. The catalogue stays without characters from the first one
  // on, which is why a count of 0 is expected in each pass.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    EXPECT_FALSE(offers()->isVideoAdAvailable());
    if (offers()->getCharacterCount() != 0) ADD_FAILURE() << "a row of the earlier catalogue is kept";
    TKNewsPaperLayer* paper = openNewspaper();
    ASSERT_NE(paper, nullptr);
    EXPECT_FALSE(paper->isVideoShown());
    EXPECT_EQ(paper->getEntryCount(), 1) << "the advert alone";
    // The newspaper is taken down so that the next pass builds its view again under its own
    // conditions.
    manager->removeAllPopUps();
  }
}

// Weights 50, 50, 50 and 50: a draw from 0 to 200; 0 to 50 the first row, 51 to 100 the second,
// 101 to 150 the third, 151 to 200 the fourth.
TEST_F(VideoNewspaperTest, TheWeightsSplitTheDrawIntoBands) {
  // The range has 201 values, and 4000 seeds are tried so that the eight band edges are found
  // among them. The count at the end of the test tells if one was missed.
  const std::map<int, long> seeds = seedsFor(200, 4000);
  // The last and first draw of each band. The first band holds 51 values, since 0 belongs to it,
  // and the others 50 each.
  const int edges[] = {0, 50, 51, 100, 101, 150, 151, 200};
  int checked = 0;
  for (const auto& [draw, seed] : seeds) {
    const bool edge = std::find(std::begin(edges), std::end(edges), draw) != std::end(edges);
    // Every edge found is checked; of the other draws the multiples of 7 serve as a sample.
    if (!edge && draw % 7 != 0) continue;
    SCOPED_TRACE(draw);
    // The row is the first whose running total of weights is not below the draw: 100 still gives
    // row 2, 101 gives row 3. The id is made of store 2, category 13 and that row, so a draw of
    // 101 gives 2_13_3.
    const int row = draw <= 50 ? 1 : draw <= 100 ? 2 : draw <= 150 ? 3 : 4;
    os::srand48(seed);
    EXPECT_EQ(TKVideoAdsNewspaperModel::selectObjectType(), "2_13_" + std::to_string(row));
    // The bool counts as 1 for an edge and 0 otherwise.
    checked += edge;
  }
  EXPECT_EQ(checked, 8) << "every band edge was drawn";
}

TEST_F(VideoNewspaperTest, TheFirstFourCharactersHaveTheirPicturesAndTheFifthKeepsThePrevious) {
  const std::map<int, long> seeds = seedsFor(4, 200);
  // Guards the at() calls below, which throw for a value that no seed produced.
  ASSERT_EQ(seeds.size(), 5u);
  const char* ids[] = {"50", "55", "60", "65"};
  const char* names[] = {"Ann", "Ben", "Cat", "Dan", "Eve"};
  // Asked before the seeding, so that nothing it may draw uses up the seeded number. The first
  // draw of checkAndGetRendomBot has to be the character's index, 0 to 4.
  ASSERT_TRUE(offers()->isVideoAdAvailable());
  // The fifth first: no picture id yet.
  os::srand48(seeds.at(4));
  KWRef<TKNewsModel> entry = offers()->checkAndGetRendomBot();
  ASSERT_TRUE(entry);
  // Index 4 sets a name but leaves the picture id as it was: empty here, as no character came
  // before, and 65 at the end of the test, where index 3 was the last one drawn.
  EXPECT_EQ(entry->getUserName(), "Eve");
  EXPECT_EQ(entry->getUserId(), "");
  for (int index = 0; index < 4; ++index) {
    SCOPED_TRACE(index);
    os::srand48(seeds.at(index));
    entry = offers()->checkAndGetRendomBot();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->getUserName(), names[index]);
    EXPECT_EQ(entry->getUserId(), ids[index]);
    // The entry has the form of a player's advert but costs nothing and has no outside user id;
    // its good and quantity come from the offer row.
    EXPECT_EQ(entry->getPrice(), 0u);
    EXPECT_EQ(entry->getfbUserId(), "");
    EXPECT_EQ(entry->getMetaId(), offers()->getOffer()->getMetaId());
    EXPECT_EQ(entry->getQuantity(), offers()->getOffer()->getQuantity());
  }
  os::srand48(seeds.at(4));
  EXPECT_EQ(offers()->checkAndGetRendomBot()->getUserId(), "65") << "the fifth keeps the fourth's picture";
}

TEST_F(VideoNewspaperTest, TheSentenceNamesTheQuantityAndTheGood) {
  script().useDesktop(javaside::kCoreHelper);
  const std::string texts = app.writeFile(
      "texts.json", R"({"FREE_ITEMS_TEXT": "Watch a video for %d %s!", "FREE_ITEMS_TEXT_WHEAT": "wheat",)"
                    R"( "FREE_ITEMS_TEXT_CORN": "corn", "FREE_ITEMS_TEXT_EGG": "eggs",)"
                    R"( "FREE_ITEMS_TEXT_CHICKENFEED": "chicken feed"})");
  // The template takes the quantity for %d and the good's own text for %s, so a quantity of 10 and
  // the text "wheat" give "Watch a video for 10 wheat!".
  KWLocaleManager::sharedInstance()->configure(texts);
  std::set<std::string> sentences;
  // The offer row is drawn at random, so seeds are tried until four different sentences have come
  // up, or 200 seeds are spent. Comparing the whole set then also catches a quantity paired with
  // the wrong good.
  for (long seed = 1; seed <= 200 && sentences.size() < 4; ++seed) {
    os::srand48(seed);
    ASSERT_TRUE(offers()->isVideoAdAvailable());
    ASSERT_TRUE(offers()->checkAndGetRendomBot());
    sentences.insert(offers()->getText());
  }
  const std::set<std::string> expected = {"Watch a video for 10 wheat!", "Watch a video for 8 corn!",
                                          "Watch a video for 5 eggs!", "Watch a video for 6 chicken feed!"};
  EXPECT_EQ(sentences, expected);
}

TEST_F(VideoNewspaperTest, DismissingTheOfferHidesItForItsInterval) {
  hearEffects();
  TKNewsPaperLayer* paper = openNewspaper();
  ASSERT_NE(paper, nullptr);
  ASSERT_TRUE(paper->isVideoShown());
  EXPECT_EQ(paper->getEntryCount(), 2) << "the offer and the advert";
  ASSERT_NE(paper->getVideoEntry(), nullptr);
  paper->videoEntryTapped();
  EXPECT_EQ(eventCount("VIDEOADSNEWSPAPERTAPPED"), 1);
  // Touches on the newspaper are off while the offer is open and must come back on with either
  // answer, or the newspaper would stay dead under the closed popup.
  EXPECT_FALSE(paper->isTouchOn());
  TKFreeGemsPopUp* offer = shownPopUp<TKFreeGemsPopUp>();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->getCount(), offers()->getItemQuantity());
  EXPECT_EQ(textOf(offer->pageTitleLbl.get()), "FREE_ITEMS_TITLE");
  paper->videoEntryTapped();
  EXPECT_EQ(eventCount("VIDEOADSNEWSPAPERTAPPED"), 1) << "no second offer while one is open";

  // The popup passes the refusal to the newspaper as its delegate. The newspaper then saves the
  // time and builds its view again, which is why both can be checked straight away.
  offer->crossPressed(nullptr);
  EXPECT_TRUE(paper->isTouchOn());
  EXPECT_FALSE(paper->isVideoShown()) << "the view was built again without the offer";
  // The saved time is 32 bits wide and the server clock 64, hence the cast.
  EXPECT_EQ(saved()->getNewspaperAdLastSpawnTime(), static_cast<int32_t>(kNow));
  EXPECT_TRUE(saved()->isStatsChanged()) << "the time goes with the next post";
  EXPECT_EQ(displays(), 0);
  // At 99 seconds after the refusal the offer is still hidden, at 100 it is back, the same edges
  // as for a time loaded from the saved state.
  serverTime(kNow + kOfferInterval - 1);
  EXPECT_FALSE(offers()->isVideoAdAvailable());
  serverTime(kNow + kOfferInterval);
  EXPECT_TRUE(offers()->isVideoAdAvailable());
}

TEST_F(VideoNewspaperTest, AWatchedVideoPaysTheGoodOneSecondLater) {
  TKNewsPaperLayer* paper = openNewspaper();
  ASSERT_NE(paper, nullptr);
  paper->videoEntryTapped();
  // Type and quantity are noted before the player confirms, so that the reward is compared with
  // what was offered and not with whatever the manager holds later.
  const kItemType type = offers()->getItemType();
  const int32_t quantity = offers()->getItemQuantity();
  ASSERT_NE(type, kItemTypeNone);
  shownPopUp<TKFreeGemsPopUp>()->watchPressed(nullptr);
  EXPECT_EQ(displays(), 1);
  // The newspaper has more than one base, so the cast yields the address of its delegate part,
  // which is the one registered with the wrapper.
  EXPECT_EQ(heyzapAdsWrapperDeleget_, static_cast<HeyzapAdsWrapperDeleget*>(paper));
  EXPECT_FALSE(paper->isVideoShown()) << "the interval starts when the player confirms";
  EXPECT_EQ(saved()->getNewspaperAdLastSpawnTime(), static_cast<int32_t>(kNow));
  // The report is queued and reaches the newspaper in the next step. The completed event and the
  // touches come with it; the reward popup waits for kRewardDelay after that.
  javaside::HayzapAds::postAdComplete();
  app.step();
  EXPECT_EQ(eventCount("VIDEOADSNEWSPAPERVIDEOCOMPLETED"), 1);
  EXPECT_TRUE(paper->isTouchOn());
  app.advanceSeconds(TKNewsPaperLayer::kRewardDelay + 0.1);
  TKGemsAwardedPopup* reward = shownPopUp<TKGemsAwardedPopup>();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->getAmount(), quantity);
  EXPECT_EQ(textOf(reward->pageTitleLbl.get()), "ITEMS_AWARDED_TITLE");
}

TEST_F(VideoNewspaperTest, AfterTheTicketAndThenTheNewspaperDisplayedOnlyTheNewspaperIsPaid) {
  tickets()->CreateModel();
  enterFarm();
  app.advanceSeconds(TKVideoAdsTicketManager::kPlacementDelay + 0.1);
  TKUIVideoAdsTicket* ticket = tickets()->getPlacedTicket();
  ASSERT_NE(ticket, nullptr);
  // Called on the ticket directly, without its offer popup. This is the first of the two displays
  // and makes the ticket the receiver of the report until the newspaper takes its place.
  ticket->showVideoAds();
  TKNewsPaperLayer* paper = openNewspaper();
  ASSERT_NE(paper, nullptr);
  paper->videoEntryTapped();
  shownPopUp<TKFreeGemsPopUp>()->watchPressed(nullptr);
  ASSERT_EQ(displays(), 2);
  const int32_t bucks = user->getBucks();
  // The second display replaced the first as the pending one. The first report therefore goes to
  // the newspaper, and the second finds nothing pending and is dropped.
  javaside::HayzapAds::postAdComplete();
  javaside::HayzapAds::postAdComplete();
  // Twice the ticket's delay, so that a reward wrongly started for the ticket would have been paid
  // by now.
  app.advanceSeconds(2 * TKVideoAdsTicketManager::kRewardDelay);
  EXPECT_EQ(eventCount("VIDEOADSNEWSPAPERVIDEOCOMPLETED"), 1);
  EXPECT_EQ(eventCount("VIDEOADSTICKETVIDEOCOMPLETED"), 0);
  EXPECT_EQ(user->getBucks(), bucks) << "the ticket's gems never come";
  EXPECT_EQ(logCount("with no display pending: dropped"), 1);
}

TEST_F(VideoNewspaperTest, ANewspaperClosedWhileItsVideoRunsGetsNothing) {
  TKNewsPaperLayer* paper = openNewspaper();
  ASSERT_NE(paper, nullptr);
  paper->videoEntryTapped();
  shownPopUp<TKFreeGemsPopUp>()->watchPressed(nullptr);
  // The wrapper holds a plain pointer to its receiver. The newspaper has to clear it when it is
  // freed, or the report would call into a deleted object.
  manager->removeAllPopUps();
  app.step();
  EXPECT_TRUE(app.findAll<TKNewsPaperLayer>().empty());
  EXPECT_EQ(heyzapAdsWrapperDeleget_, nullptr) << "the freed newspaper withdrew itself";
  javaside::HayzapAds::postAdComplete();
  app.advanceSeconds(2.0);
  EXPECT_EQ(eventCount("VIDEOADSNEWSPAPERVIDEOCOMPLETED"), 0);
  EXPECT_EQ(shownPopUp<TKGemsAwardedPopup>(), nullptr);
  // The display is still pending here and its receiver is gone, a different drop from the one
  // logged when no display was asked for.
  EXPECT_EQ(logCount("for a receiver that is gone: dropped"), 1);
}

}  // namespace
}  // namespace videoads
