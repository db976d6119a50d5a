// The video ticket on the manual clock with the scripted video SDK: the new player's recorded
// model, the placement timer after entry and after the spawn interval, the tap and its colour, the
// offer's two answers, the video's outcomes (reported from another thread) and the reward.
#include <functional>
#include <thread>

#include "Classes/Farm/TKGridController.h"
#include "Classes/UI/Common/TKFreeGemsPopUp.h"
#include "Classes/UI/Common/TKGemsAwardedPopup.h"
#include "Classes/UI/Common/TKVideoNotAvailablePopUp.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "VideoAdsFixture.h"
#include "platform/engine/Director.h"
#include "platform/engine/FrameCapture.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scheduler.h"

namespace videoads {
namespace {

// Seconds kept from a timer's exact moment. The tests look shortly before and shortly after it, so
// they do not depend on which frame the timer fires in.
constexpr double kTolerance = 0.1;

class VideoTicketTest : public VideoAdsTest {
 protected:
  void TearDown() override {
    // Showing a video tells the restart manager not to reload the game on return, and that must
    // not last into the next test.
    TKGameRestartManager::purgeSharedInstance();
    VideoAdsTest::TearDown();
  }
  TKUIVideoAdsTicket* placed() { return tickets()->getPlacedTicket(); }
  // Enters the farm and lets the placement wait run out.
  TKUIVideoAdsTicket* placeTicket() {
    // The model must have been made or loaded before this call. The result is null when the
    // conditions for a ticket were not met once the wait was over.
    enterFarm();
    app.advanceSeconds(TKVideoAdsTicketManager::kPlacementDelay + kTolerance);
    return placed();
  }
  // A tap on the ticket's cell, at the middle of its picture.
  void tapTicketCell(TKUIVideoAdsTicket* ticket, GridPoint cell) {
    // The picture stands on the node's origin and is centred on it, so its middle lies at x 0 and
    // half the height.
    const engine::Point middle = ticket->convertToWorldSpace(engine::Point(0, ticket->getObjContentSize().height / 2));
    controller->singleTouchEventAtModelPoint(cell, middle);
  }
  TKFreeGemsPopUp* tapTicket() {
    // The tap goes through the controller and the cell, as a player's would, so it also tests that
    // the grid finds the ticket. Null means that no ticket stands on the farm or that the tap
    // opened no offer.
    TKUIVideoAdsTicket* ticket = placed();
    if (!ticket) return nullptr;
    tapTicketCell(ticket, ticket->getTicketModel()->getLocation());
    return shownPopUp<TKFreeGemsPopUp>();
  }
  // Cut to 32 bits, the width in which the ticket's spawn time is kept.
  int32_t now() { return static_cast<int32_t>(VGGameLoader::sharedInstance()->getServerTime()); }
};

TEST_F(VideoTicketTest, ANewPlayersModelIsRecordedAndTheTicketComesTwentySecondsAfterEntry) {
  ASSERT_TRUE(tickets()->CreateModel());
  // The pending record is what the next post to the server will carry. Status 0 and time 0
  // describe a ticket that is not on the farm and was never used.
  KWMap* recorded = pendingTicket();
  ASSERT_NE(recorded, nullptr) << "the server learns the new colour at once";
  EXPECT_EQ(recorded->getStringValueForKey("cid", ""), "1");
  EXPECT_EQ(recorded->getIntValueForKey("ticket_status", -1), 0);
  EXPECT_EQ(recorded->getLongValueForKey("last_spawn_time", -1), 0);
  // The colour is drawn at random, so either one is accepted here.
  const int type = recorded->getIntValueForKey("ticket_type_id", 0);
  EXPECT_TRUE(type == kVideoAdsTicketTypeYellow || type == kVideoAdsTicketTypeRed) << type;

  enterFarm();
  EXPECT_EQ(logCount("Event Fired! ticket will be place in 20 sec"), 1);
  // With a delay of 20 seconds the test looks at 19.9, when nothing may stand yet, and then at
  // 20.1.
  app.advanceSeconds(TKVideoAdsTicketManager::kPlacementDelay - kTolerance);
  EXPECT_EQ(placed(), nullptr);
  app.advanceSeconds(2 * kTolerance);
  TKUIVideoAdsTicket* ticket = placed();
  ASSERT_NE(ticket, nullptr);
  EXPECT_EQ(ticket->getParent(), farm());
  EXPECT_EQ(eventCount("VIDEOADSTICKETGENERATED"), 1);
  const GridPoint cell = tickets()->getModel()->getLocation();
  // The two strips of road a ticket may stand on: x 34 to 36 from y 3 on, and x 22 to 35 with y 14
  // to 16. Cell 35,10 lies in the first and 30,15 in the second, while 30,10 would fail.
  const bool onRoad = (cell.x >= 34 && cell.x <= 36 && cell.y >= 3) || (cell.x >= 22 && cell.x <= 35 && cell.y >= 14 && cell.y <= 16);
  EXPECT_TRUE(onRoad) << cell.x << "," << cell.y;
  // The ticket must be entered in the grid as well as added to the farm, because a tap looks the
  // object up by its cell.
  EXPECT_EQ(controller->getGridController()->getUIObjectAtModelPoint(cell), ticket);
  EXPECT_EQ(pendingTicket()->getIntValueForKey("ticket_status", -1), 1);
  EXPECT_EQ(ticket->getObjectType(), kObjectTypeVideoAdsTicket);
  // The player can neither move nor turn the ticket nor put it in the inventory; it leaves the
  // farm through its offer.
  EXPECT_FALSE(ticket->getIsMovable());
  EXPECT_FALSE(ticket->getIsRotatable());
  EXPECT_FALSE(ticket->getIsInventoryMovable());
  EXPECT_TRUE(ticket->getIsDeletable());
}


// One colour of ticket with what its offer must show: whether the red icon replaces the yellow,
// and the number of gems promised.
struct ColourCase {
  int type;
  bool red;
  int32_t gems;
};

class TicketColourTest : public VideoTicketTest, public ::testing::WithParamInterface<ColourCase> {};

// A ticket that stood on the farm when the game was left keeps its colour.
TEST_P(TicketColourTest, ATapOpensTheOfferWithTheTicketsColour) {
  const ColourCase& c = GetParam();
  // Status 1 means that the ticket was on the farm when the game was left. It is placed after the
  // plain delay, with the recorded colour and without a new draw.
  loadTicket(R"({"ticket_status": 1, "last_spawn_time": 5, "ticket_type_id": )" + std::to_string(c.type) + "}");
  ASSERT_NE(placeTicket(), nullptr);
  EXPECT_EQ(eventCount("VIDEOADSTICKETGENERATED"), 0) << "a ticket placed again is no new one";
  TKFreeGemsPopUp* offer = tapTicket();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(eventCount("VIDEOADSTICKETTAPPED"), 1);
  // Both icons are checked first, since the lines below use them without a further look.
  ASSERT_TRUE(offer->yellowTicket && offer->redTicket);
  EXPECT_EQ(offer->redTicket->isVisible(), c.red);
  EXPECT_EQ(offer->yellowTicket->isVisible(), !c.red);
  EXPECT_EQ(offer->getCount(), c.gems);
  EXPECT_EQ(textOf(offer->pageTitleLbl.get()), "FREE_GEMS_TITLE");
  EXPECT_EQ(textOf(offer->receivedTextLbl.get()), "FREE_GEMS_TEXT");
  EXPECT_EQ(textOf(offer->watchTitleLbl.get()), "WATCH_VIDEO_ADS");
  EXPECT_EQ(readerComplaints(), "");
}

INSTANTIATE_TEST_SUITE_P(Colours, TicketColourTest,
                         ::testing::Values(ColourCase{kVideoAdsTicketTypeYellow, false, kYellowGems},
                                           ColourCase{kVideoAdsTicketTypeRed, true, kRedGems}));

TEST_F(VideoTicketTest, AWatchedVideoReportedFromAnotherThreadPaysThreeSecondsLater) {
  loadTicket(R"({"ticket_status": 1, "ticket_type_id": 2, "last_spawn_time": 0})");
  TKUIVideoAdsTicket* ticket = placeTicket();
  ASSERT_NE(ticket, nullptr);
  // Gems and cell are noted while the ticket stands, because confirming takes it off the farm and
  // changes the model.
  const int32_t gems = ticket->getTicketModel()->getRewardGims();
  EXPECT_EQ(gems, kRedGems);
  const GridPoint cell = ticket->getTicketModel()->getLocation();
  TKFreeGemsPopUp* offer = tapTicket();
  ASSERT_NE(offer, nullptr);
  const int32_t bucks = user->getBucks();
  offer->watchPressed(nullptr);

  // The ticket is used up when the player confirms.
  EXPECT_EQ(shownPopUp<TKFreeGemsPopUp>(), nullptr);
  EXPECT_EQ(placed(), nullptr);
  // The node is off the farm but still alive, so the pointer may be used here: the manager keeps
  // it as the ticket in play until the reward has been given.
  EXPECT_EQ(ticket->getParent(), nullptr);
  EXPECT_EQ(controller->getGridController()->getUIObjectAtModelPoint(cell), nullptr) << "its cell is free";
  KWMap* recorded = pendingTicket();
  ASSERT_NE(recorded, nullptr);
  EXPECT_EQ(recorded->getIntValueForKey("ticket_status", -1), 0);
  // The interval to the next ticket counts from the confirmation and not from the end of the
  // video, so leaving the game during the video does not bring the ticket back.
  EXPECT_EQ(recorded->getLongValueForKey("last_spawn_time", -1), now());
  EXPECT_FALSE(recorded->getValueForKey("pos_x")) << "the location is not saved";
  EXPECT_EQ(tickets()->getModel()->getLastSpawnTime(), now());
  EXPECT_EQ(tickets()->getModel()->getTicketStatus(), kVideoAdsTicketStatusOff);
  EXPECT_EQ(eventCount("VIDEOADSWATCHCONFIRMED"), 1);
  EXPECT_EQ(displays(), 1);

  // The thread is joined before the check, so the report has certainly been posted. That the event
  // count is still 0 shows that posting just queues it; the next step handles it on the game's own
  // thread.
  std::thread java([] { javaside::HayzapAds::postAdComplete(); });
  java.join();
  EXPECT_EQ(eventCount("VIDEOADSTICKETVIDEOCOMPLETED"), 0) << "nothing runs on the SDK's thread";
  app.step();
  EXPECT_EQ(eventCount("VIDEOADSTICKETVIDEOCOMPLETED"), 1);
  EXPECT_EQ(logCount("gameShouldNotRestartOnResume"), 1) << "coming back from the video reloads nothing";
  // Shortly before the delay ends there is neither popup nor gems: the payment comes together with
  // the popup and not with the report.
  app.advanceSeconds(TKVideoAdsTicketManager::kRewardDelay - kTolerance);
  EXPECT_EQ(shownPopUp<TKGemsAwardedPopup>(), nullptr);
  EXPECT_EQ(user->getBucks(), bucks);
  app.advanceSeconds(2 * kTolerance);
  TKGemsAwardedPopup* reward = shownPopUp<TKGemsAwardedPopup>();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(textOf(reward->gemsCountLbl.get()), std::to_string(gems));
  EXPECT_EQ(user->getBucks(), bucks + gems);
  // One entry in the log shows that the gems were paid once and under the ticket's name.
  EXPECT_EQ(currencyLog, std::vector<std::string>{std::to_string(gems) + " VIDEOADSTICKET"});
  EXPECT_EQ(tickets()->getTicketInPlay(), nullptr) << "the node is let go after its reward";

  // The gone ticket's cell opens nothing.
  manager->removeAllPopUps();
  // The cell must have forgotten the ticket. The count of taps stays at the 1 from before, so the
  // touch did not reach the node that was taken away.
  controller->singleTouchEventAtModelPoint(cell, engine::Point(480, 320));
  EXPECT_EQ(shownPopUp<TKFreeGemsPopUp>(), nullptr);
  EXPECT_EQ(eventCount("VIDEOADSTICKETTAPPED"), 1);
}

TEST_F(VideoTicketTest, OutcomesOtherThanAWatchedVideoPayNothing) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, as the reports are static and take no arguments.
    void (*report)();
    bool notice;
  };
  const Case cases[] = {
      {"not available", &javaside::HayzapAds::postAdNotAvailable, true},
      {"incomplete", &javaside::HayzapAds::postAdIncomplete, false},
  };
  tickets()->CreateModel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t bucks = user->getBucks();
    TKUIVideoAdsTicket* ticket = placeTicket();
    ASSERT_NE(ticket, nullptr);
    TKFreeGemsPopUp* offer = tapTicket();
    ASSERT_NE(offer, nullptr);
    offer->watchPressed(nullptr);
    c.report();
    // Twice the delay, so that a reward started by mistake would have appeared and been paid.
    app.advanceSeconds(2 * TKVideoAdsTicketManager::kRewardDelay);
    EXPECT_EQ(shownPopUp<TKVideoNotAvailablePopUp>() != nullptr, c.notice);
    EXPECT_EQ(eventCount("VIDEOADSNOTAVAILABLE"), c.notice ? 1 : 0);
    EXPECT_EQ(shownPopUp<TKGemsAwardedPopup>(), nullptr);
    EXPECT_EQ(user->getBucks(), bucks);
    EXPECT_TRUE(currencyLog.empty());
    // Without a reward to wait for, the manager must still let the node go, or the used ticket
    // would be kept for good.
    EXPECT_EQ(tickets()->getTicketInPlay(), nullptr);
    EXPECT_EQ(placed(), nullptr);
    manager->removeAllPopUps();
    // Also clears the recorded events: the second case expects no VIDEOADSNOTAVAILABLE, which the
    // first has just raised.
    script().clearCalls();
    // The next ticket waits out its interval: this one may come at once.
    tickets()->updateVideoAdsTicketModelObj(0, kVideoAdsTicketStatusOff);
  }
}

TEST_F(VideoTicketTest, ClosingTheOfferTakesTheTicketAwayWithoutAVideo) {
  tickets()->CreateModel();
  TKUIVideoAdsTicket* ticket = placeTicket();
  ASSERT_NE(ticket, nullptr);
  const int32_t bucks = user->getBucks();
  TKFreeGemsPopUp* offer = tapTicket();
  ASSERT_NE(offer, nullptr);
  offer->crossPressed(nullptr);
  EXPECT_EQ(placed(), nullptr);
  // Refusing uses the ticket up as watching does: status 0 and the time of the refusal are
  // recorded, and the next ticket waits out the full interval.
  EXPECT_EQ(pendingTicket()->getIntValueForKey("ticket_status", -1), 0);
  EXPECT_EQ(pendingTicket()->getLongValueForKey("last_spawn_time", -1), now());
  EXPECT_EQ(displays(), 0);
  EXPECT_EQ(eventCount("VIDEOADSWATCHCANCELED"), 1);
  // A report nobody asked for. With no display pending it has no receiver, and the wait below
  // gives a wrong payment time to show itself.
  javaside::HayzapAds::postAdComplete();
  app.advanceSeconds(2 * TKVideoAdsTicketManager::kRewardDelay);
  EXPECT_EQ(user->getBucks(), bucks) << "no display was asked for, so no report counts";
  EXPECT_EQ(logCount("with no display pending: dropped"), 1);
}

// Waits from the farm's entry to the placement.
TEST_F(VideoTicketTest, ThePlacementWaitsOutTheSpawnInterval) {
  struct Case {
    const char* name;
    const char* record;
    int32_t wait;
  };
  const std::string hourAgo = std::to_string(kNow - 3600);
  // The strings live here because the cases hold bare pointers into them; they must outlast the
  // loop.
  const std::string records[] = {
      R"({"ticket_status": 0, "last_spawn_time": )" + hourAgo + "}",
      R"({"ticket_status": 1, "ticket_type_id": 1, "last_spawn_time": )" + hourAgo + "}",
      R"({"ticket_status": 0, "last_spawn_time": 0})",
      R"({"ticket_status": 0, "last_spawn_time": -5000})",
  };
  // A ticket used 3600 seconds ago has kTicketInterval - 3600 left, and the placement delay comes
  // on top. One that was on the farm at load, or was never used, waits for the delay alone,
  // although the second record also bears a time an hour old.
  const Case cases[] = {
      {"used an hour ago", records[0].c_str(), kTicketInterval - 3600 + TKVideoAdsTicketManager::kPlacementDelay},
      {"on the farm at load", records[1].c_str(), TKVideoAdsTicketManager::kPlacementDelay},
      {"never used", records[2].c_str(), TKVideoAdsTicketManager::kPlacementDelay},
      {"a negative time counts as never", records[3].c_str(), TKVideoAdsTicketManager::kPlacementDelay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The pass before has moved the clock on, so it is set back; the waiting times are worked out
    // from kNow.
    testsupport::synchroniseServerClock(kNow);
    // The old model goes, and getModel below starts from a new one without the earlier case's
    // values.
    tickets()->ReleaseModelObject();
    KWRef<KWMap> record = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(c.record));
    auto* model = tickets()->getModel();
    // The record is read by the model's own constructor and then copied into the manager's model,
    // so the way a negative or missing value is read is part of what is tested.
    KWRef<TKVideoAdsTicketModel> read = KWRef<TKVideoAdsTicketModel>::adopt(new TKVideoAdsTicketModel(record.get()));
    model->updateValues(read->getTicketType(), read->getTicketStatus(), read->getLastSpawnTime());
    model->SetMetaObject();
    enterFarm();
    EXPECT_EQ(logCount("ticket will be place in " + std::to_string(c.wait) + " sec"), 1);
    app.advanceSeconds(c.wait - 1, 1000);
    EXPECT_EQ(placed(), nullptr);
    app.advanceSeconds(1 + kTolerance);
    ASSERT_NE(placed(), nullptr);
    // The ticket is taken away and the log emptied for the next pass. Three of the cases log the
    // same waiting time, so an old line would spoil the count of 1.
    placed()->remove();
    os::testing::clearLog();
  }
}

// An interval from data that reaches past the 32-bit clock keeps the ticket away, not back at once.
TEST_F(VideoTicketTest, AnIntervalPastTheClocksEndKeepsTheTicketAway) {
  writeCatalogue(1, 1, INT32_MAX);
  tickets()->ReleaseModelObject();
  TKVideoAdsTicketModel* model = tickets()->getModel();
  model->updateValues(kVideoAdsTicketTypeYellow, kVideoAdsTicketStatusOff, static_cast<int32_t>(kNow - 3600));
  model->SetMetaObject();
  EXPECT_EQ(model->getSpawnTimeStamp(), INT32_MAX);
  enterFarm();
  EXPECT_EQ(logCount("ticket will be place in " + std::to_string(INT32_MAX - kNow + TKVideoAdsTicketManager::kPlacementDelay) +
                     " sec"),
            1);
  app.advanceSeconds(2 * TKVideoAdsTicketManager::kPlacementDelay);
  EXPECT_EQ(placed(), nullptr);
}

TEST_F(VideoTicketTest, NoTicketBelowTheLevelOnANeighboursFarmOrWithoutAVideo) {
  tickets()->CreateModel();
  struct Case {
    const char* name;
    std::function<void()> arrange;
    // Whether the placement timer starts at all. Level and farm are checked on entry, so no timer
    // runs; the video is asked for when the timer ends, so there the timer runs and places
    // nothing.
    bool timer;
  };
  const Case cases[] = {
      {"below the unlock level", [this] { user->setLevel(2); }, false},
      {"on a neighbour's farm", [this] { state()->setGameMode(kGameModeVisitingNeighbour); }, false},
      {"no video available", [this] { setVideoAvailable(false); }, true},
      {"no Java class", [this] { script().removeMethod(javaside::kHayzapAds, "getIsVideoAvailable"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    os::testing::clearLog();
    enterFarm();
    EXPECT_EQ(logCount("ticket will be place in"), c.timer ? 1 : 0);
    app.advanceSeconds(2 * TKVideoAdsTicketManager::kPlacementDelay);
    EXPECT_EQ(placed(), nullptr);
    EXPECT_EQ(tickets()->getModel()->getTicketStatus(), kVideoAdsTicketStatusOff);
    // Puts back what the case changed. The script is reset before the video is made available,
    // since the reset must not undo that setting.
    user->setLevel(3);
    state()->setGameMode(kGameModeOwnFarm);
    script().reset();
    setVideoAvailable(true);
  }
}

TEST_F(VideoTicketTest, WithoutBothColourRowsThereIsNoTicket) {
  tickets()->CreateModel();
  // The model exists already, but its colour rows are dropped from memory. Entering the farm must
  // notice that and log it once instead of placing a ticket without a row.
  VGObject::freeAccessMap();
  os::testing::clearLog();
  enterFarm();
  app.advanceSeconds(2 * TKVideoAdsTicketManager::kPlacementDelay);
  EXPECT_EQ(placed(), nullptr);
  EXPECT_EQ(logCount("no ticket rows"), 1);
}

TEST_F(VideoTicketTest, TheColourDrawFollowsTheWeights) {
  // Weights 1 and 1: a draw of 0 to 2, red for 0 and 1.
  int red = 0;
  // Three values can be drawn and red has two of them, so about 2000 of 3000 draws are red. The
  // margin of 150 is more than five times the usual spread, so chance alone hardly ever fails the
  // test.
  const int draws = 3000;
  for (int i = 0; i < draws; ++i) red += TKVideoAdsTicketModel::selectTicketType() == kVideoAdsTicketTypeRed;
  EXPECT_NEAR(red, draws * 2 / 3, draws / 20);
  // Yellow now weighs 1 and red 0, so the draw is 0 or 1. Red comes first and still takes the 0,
  // which gives about 1500 of 3000.
  writeCatalogue(1, 0);
  red = 0;
  for (int i = 0; i < draws; ++i) red += TKVideoAdsTicketModel::selectTicketType() == kVideoAdsTicketTypeRed;
  EXPECT_NEAR(red, draws / 2, draws / 20) << "weight 0 still wins a draw of 0";
}

TEST_F(VideoTicketTest, ASavedRecordOfAnUnknownColourDrawsOneAnew) {
  KWRef<KWMap> record = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
      R"({"ticket_status": 1, "ticket_type_id": 7, "last_spawn_time": 100})"));
  KWRef<TKVideoAdsTicketModel> model = KWRef<TKVideoAdsTicketModel>::adopt(new TKVideoAdsTicketModel(record.get()));
  // Colour 7 has no row, so one of the two known colours is drawn in its place. The row must
  // belong to the colour drawn, because the reward is read from it.
  const int type = model->getTicketType();
  EXPECT_TRUE(type == kVideoAdsTicketTypeYellow || type == kVideoAdsTicketTypeRed) << type;
  ASSERT_NE(model->getRow(), nullptr);
  EXPECT_EQ(model->getRow()->getTicketType(), model->getTicketType());
  // The unknown colour does not spoil the rest of the record: the saved time of 100 is kept, and
  // the next ticket is due one interval after it.
  EXPECT_EQ(model->getSpawnTimeStamp(), 100 + kTicketInterval);
}

}  // namespace
}  // namespace videoads
