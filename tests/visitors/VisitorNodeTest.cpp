// A visitor on the farm and its offer dialog: the arrival, the idle moves, the tap, the trade and
// the walk out, and a reset of the farm while the dialog is open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "Classes/Common/Settings/Settings.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/Farm/TKFarmDepth.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/TKControlLayer/TKUIDrop.h"
#include "Classes/UI/TKVisitorLayer/TKVisitorLayer.h"
#include "Classes/UI/UIAnimation/TKWalkAnimationUI.h"
#include "Classes/UI/Visitors/TKNpcVisitorUI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "VisitorFixture.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/TMXLayer.h"

namespace visitortest {
namespace {

// Drives a visitor's figure through its stay in a headless app: time advances in steps, taps are
// sent to screen points, and the figure, popups, stock and queued server changes are then
// inspected. A visitor is loaded as a model, moved to a chosen spot and only then displayed,
// because display starts from the model's arrival time and location. A farm reset removes the
// figure and keeps the model, while a trade replaces the model and lets the figure walk out, so
// pointers to the two expire at different moments.
const GridPoint kNoSpot{-1, -1};

// Extends the shared set-up with what a figure on screen needs: its animation file in the packs,
// dialog texts, and one good that can be asked for.
class VisitorNodeTest : public VisitorTest {
 protected:
  void SetUp() override {
    VisitorTest::SetUp();
    hearEffects();
    // Each kind's pack holds the walking figure.
    std::string figure;
    ASSERT_TRUE(engine::FileUtils::getInstance()->getContents("TKWalkAnimationUI.ccbi", &figure));
    for (const char* kind : {kAlways, kNever, kHalf}) {
      const std::string folder = TKUtil::getResourceFolderPath(kind, 2);
      std::filesystem::create_directories(folder);
      std::ofstream(folder + TKNpcVisitorUI::kFigureFile, std::ios::binary) << figure;
    }
    // The texts are chosen for their gaps. The status text has a %s beyond the one number it is
    // given, and the text of the no button is missing.
    std::ofstream(app.folder() + "texts.json", std::ios::binary)
        << R"({"VISITOR_STATUS_LABEL": "You have %d %s", "VISITOR_YES_BUTTON_TEXT": "Sell"})";
    KWLocaleManager::sharedInstance()->configure(app.folder() + "texts.json");
    // A visitor that chooses can only choose kTen, and the 10 held mark the line between offers
    // that can be met and those that cannot.
    writeGoodsFile(2, "{\"3_1_1\": 1}");
    hold(kTen, 10);
  }
  void TearDown() override {
    // Dropped so that these texts do not carry over into another test.
    KWLocaleManager::purgeSharedInstance();
    VisitorTest::TearDown();
  }

  // A saved visitor of the kind arriving at the second, on the spot, its node made.
  TKNpcVisitorUI* visitorAt(GridPoint spot, int64_t arrival, const char* kind = kNever, const std::string& rest = "",
                            const std::string& cid = "1") {
    EXPECT_TRUE(load("[" + saved(cid, kind, ", \"arrival_time\": " + std::to_string(arrival) + rest) + "]"));
    TKNpcVisitorModel* visitor = model(visitors()->getCurrentNPCCount() - 1);
    // Loading has already given the model some free spot, so the wanted one is set over it before
    // the figure is displayed.
    visitor->setLocation(spot);
    visitors()->displayNPCCharactor(visitor, 1);
    // The new node is the last in the list. The pointer is borrowed from that list, so a test that
    // reads the node after its removal has to retain it.
    return visitors()->getVisitorNodes().back().get();
  }
  // A visitor standing on its spot since before the test began, asking 3 of the good for 37.
  TKNpcVisitorUI* offering(GridPoint spot = {18, 16}, const char* kind = kNever) {
    // The item is given, so nothing is drawn at random. Status 2 is the failed order type, yet
    // such an offer can be accepted: what counts at the trade is the stock held.
    return visitorAt(spot, kStart - 10, kind,
                     ", \"item_meta_id\": \"3_1_1\", \"quantity\": 3, \"coins\": 37, \"status\": 2");
  }
  // Other visitors on every spot but the ones given.
  void fillSpotsBut(std::initializer_list<GridPoint> keep, int firstCid = 2) {
    // Ids count upwards from here, so the fillers do not replace each other or the visitor under
    // test, which uses "1".
    int cid = firstCid;
    for (const GridPoint& spot : TKNpcVisitorManager::kSpots) {
      if (std::find(keep.begin(), keep.end(), spot) != keep.end()) continue;
      ASSERT_TRUE(load("[" + saved(std::to_string(cid++), kHalf) + "]"));
      model(visitors()->getCurrentNPCCount() - 1)->setLocation(spot);
    }
  }
  static TKMainController* farm() { return TKMainController::getMainController(); }
  engine::Point spotPoint(GridPoint spot) const {
    engine::Point point = Settings::getPositionAt(farm()->getBackgroundTMXLayer(), spot);
    // A figure stands beside the tile's own point, so the expected position needs the same shift.
    point.x += TKNpcVisitorUI::kSpotShiftX;
    return point;
  }
  static std::string sequenceOf(TKNpcVisitorUI* visitor) {
    TKWalkAnimationUI* figure = visitor->getWalkAnimation();
    // A missing figure, animation manager or running sequence reads as "", which makes a
    // comparison fail plainly; a std::string must not be built from null.
    const char* name = figure && figure->getAnimationManager() ? figure->getAnimationManager()->getRunningSequenceName()
                                                               : nullptr;
    return name ? name : "";
  }
  bool onFarm(TKNpcVisitorUI* visitor) const { return visitor->getParent() == static_cast<engine::Node*>(farm()->getMainLayer()); }
  void advanceUntil(const std::function<bool()>& done, double seconds) {
    // The condition is looked at every 0.1 s. Running out of time ends the loop without a failure,
    // so callers must check the state afterwards.
    for (double t = 0; t < seconds && !done(); t += 0.1) app.advanceSeconds(0.1);
  }
  // Null when no popup is shown and also when the current one is of another kind.
  TKVisitorLayer* dialog() const { return dynamic_cast<TKVisitorLayer*>(manager->getCurrentPopUp()); }
  // The dialog's button of the selector's order: 0 no, 1 yes, 2 wait.
  engine::Point buttonAt(int index) const {
    // Needs an open dialog, since the button is looked up in its menu.
    return testsupport::HeadlessApp::centreOf(
        static_cast<engine::Node*>(dialog()->buttonMenu->getChildren()->objectAtIndex(index)));
  }
  void tapFigure(TKNpcVisitorUI* visitor) { app.tap(testsupport::HeadlessApp::centreOf(visitor->getWalkAnimation()->walkMenu_.get())); }
  int eventCount(const std::string& id) {
    const std::vector<std::string> all = events();
    return static_cast<int>(std::count(all.begin(), all.end(), id));
  }
};

TEST_F(VisitorNodeTest, APastArrivalStandsOnItsSpotAtOnceAndChoosesItsGood) {
  TKNpcVisitorUI* visitor = visitorAt({18, 15}, kStart - 10, kNever, ", \"status\": 2");
  EXPECT_TRUE(onFarm(visitor));
  EXPECT_EQ(visitor->getArrivalPosition(), kNPCVisitorPositionArrived);
  EXPECT_EQ(visitor->getPosition(), spotPoint({18, 15})) << "no walk in";
  EXPECT_EQ(visitor->getZOrder(), farmDepthAt({18, 15}));
  EXPECT_EQ(visitor->getNpcVisitorState(), kNPCVisitorsStateStanding);
  EXPECT_EQ(sequenceOf(visitor), "Idle");
  EXPECT_EQ(visitor->getVisitorModel()->getItemId(), kTen);
  EXPECT_GE(visitor->getVisitorModel()->getQuantity(), 11) << "a failed offer asks more than the 10 held";
  EXPECT_TRUE(visitor->areIdleMovesScheduled());
}

// The figure joins the farm when its second comes and takes its offer only once it stands. A delay
// of 0 still goes through the walk in, unlike an arrival in the past.
TEST_F(VisitorNodeTest, AComingVisitorWalksInAtItsSecondAndChoosesItsGoodOnItsSpot) {
  const struct {
    int delay;
  } cases[] = {{0}, {30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delay);
    TKNpcVisitorUI* visitor =
        visitorAt({17, 16}, VGGameLoader::sharedInstance()->getServerTime() + c.delay, kNever, ", \"status\": 2");
    EXPECT_EQ(visitor->getArrivalPosition(), kNPCVisitorPositionWalkIn);
    EXPECT_FALSE(onFarm(visitor)) << "shown on the scheduler, not at once";
    if (c.delay > 0) {
      // Stops half a second before the arrival; the 0.6 s below then end 0.1 s after it.
      app.advanceSeconds(c.delay - 0.5);
      EXPECT_FALSE(onFarm(visitor));
    }
    app.advanceSeconds(0.6);
    ASSERT_TRUE(onFarm(visitor));
    EXPECT_TRUE(visitor->isWalkingIn());
    EXPECT_EQ(visitor->getVisitorModel()->getItemId(), "") << "chosen on the spot";
    advanceUntil([visitor] { return visitor->getNpcVisitorState() == kNPCVisitorsStateStanding; }, 60);
    EXPECT_EQ(visitor->getPosition(), spotPoint({17, 16}));
    EXPECT_EQ(visitor->getVisitorModel()->getItemId(), kTen);
    // Removes this figure before the next case makes its own.
    visitors()->resetNPCVisitor();
  }
}

// The interval is cut to whole seconds, so moves start at 2 s and 4 s. The checks fall at 1.9,
// 2.1, 3.8 and 4.0 s: before the first move, during it, after it has ended, and at the start of
// the second.
TEST_F(VisitorNodeTest, AnIdleIntervalOf2Point9MovesEveryTwoSecondsBetweenTheFreeSpots) {
  // Only two spots stay open and the visitor stands on one of them, so the random choice has a
  // single outcome.
  fillSpotsBut({{18, 16}, {17, 16}});
  TKNpcVisitorUI* visitor = visitorAt({18, 16}, kStart - 10, kAlways, "", "1");
  TKNpcVisitorModel* model = visitor->getVisitorModel();
  app.advanceSeconds(1.9);
  EXPECT_EQ(model->getLocation(), (GridPoint{18, 16}));
  app.advanceSeconds(0.2);
  // The model takes the new spot when the walk begins, while the figure is still on its way; the
  // spot is thus taken for other visitors at once.
  EXPECT_EQ(model->getLocation(), (GridPoint{17, 16})) << "the one free spot";
  EXPECT_EQ(visitor->getNpcVisitorState(), kNPCVisitorsStateWalking);
  app.advanceSeconds(1.7);
  EXPECT_EQ(visitor->getNpcVisitorState(), kNPCVisitorsStateStanding);
  EXPECT_EQ(visitor->getPosition(), spotPoint({17, 16}));
  app.advanceSeconds(0.2);
  EXPECT_EQ(model->getLocation(), (GridPoint{18, 16})) << "and back two seconds later";
}

// Towards a smaller x or y the figure shows its back, towards a larger one its front. The
// mirroring tells the axes apart: {18,15} to {17,15} is WalkBack at scale -1, while {18,15} to
// {18,14} is WalkBack at scale 1.
TEST_F(VisitorNodeTest, AnIdleMoveFacesByWhereTheNewSpotLies) {
  const struct {
    GridPoint from, to;
    const char* sequence;
    float scaleX;
  } cases[] = {
      {{18, 15}, {17, 15}, "WalkBack", -1},  {{17, 15}, {18, 15}, "WalkFront", 1},
      {{18, 15}, {18, 16}, "WalkFront", -1}, {{18, 15}, {18, 14}, "WalkBack", 1},
  };
  TKNpcVisitorUI* visitor = offering({18, 15});
  // Four more visitors, at indexes 1 to 4 behind the one under test. They fill the six spots
  // except the start and the target of a case.
  for (int i = 2; i <= 5; ++i) ASSERT_TRUE(load("[" + saved(std::to_string(i), kHalf) + "]"));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sequence) + " " + std::to_string(c.to.x) + "," + std::to_string(c.to.y));
    // Each case starts from rest: the last walk is stopped, and the scale is set back to 1 so that
    // a -1 seen below comes from this move.
    visitor->stopAllActions();
    visitor->setNpcVisitorState(kNPCVisitorsStateStanding);
    visitor->getWalkAnimation()->setScaleX(1);
    visitor->getVisitorModel()->setLocation(c.from);
    int other = 1;
    for (const GridPoint& spot : TKNpcVisitorManager::kSpots) {
      if (spot != c.from && spot != c.to) model(other++)->setLocation(spot);
    }
    visitor->moveToAvailablePosition();
    EXPECT_EQ(visitor->getVisitorModel()->getLocation(), c.to);
    EXPECT_EQ(sequenceOf(visitor), c.sequence);
    EXPECT_EQ(visitor->getWalkAnimation()->getScaleX(), c.scaleX);
  }
  // No spot free: it stays.
  visitor->stopAllActions();
  visitor->setNpcVisitorState(kNPCVisitorsStateStanding);
  ASSERT_TRUE(load("[" + saved("6", kHalf) + "]"));
  // The last case left the visitor on {18,14} and {18,15} open; the sixth visitor closes that gap.
  model(5)->setLocation({18, 15});
  ASSERT_EQ(visitors()->getAvailaleNPCPosition(), kNoSpot);
  const GridPoint before = visitor->getVisitorModel()->getLocation();
  visitor->moveToAvailablePosition();
  // With no free spot the search answers {-1, -1}, which must not reach the model as a location.
  EXPECT_EQ(visitor->getVisitorModel()->getLocation(), before);
  EXPECT_EQ(visitor->getNpcVisitorState(), kNPCVisitorsStateStanding);
}

// The saved offer has to reach the labels unchanged: 3 units for 37 coins, with the kind's own
// greeting and the stock of 10 in the status line.
TEST_F(VisitorNodeTest, TheDialogShowsTheOfferAndItsStatusThroughTheSafeFormatter) {
  TKNpcVisitorUI* visitor = offering();
  tapFigure(visitor);
  ASSERT_NE(dialog(), nullptr) << readerComplaints();
  EXPECT_EQ(readerComplaints(), "");
  EXPECT_EQ(dialog()->dialoglbl_->getString(), std::string("Hi"));
  EXPECT_EQ(dialog()->quantitylbl_->getString(), std::string("3"));
  EXPECT_EQ(dialog()->pricelbl_->getString(), std::string("37"));
  // A printf-style call would look for an argument for %s that was not passed, which is undefined
  // behaviour, so the text is filled in without one.
  EXPECT_EQ(dialog()->statuslbl_->getString(), std::string("You have 10 %s")) << "one number; a second conversion stays";
  EXPECT_EQ(dialog()->yesButtonlbl_->getString(), std::string("Sell"));
  // A text that is not in the file shows as its key.
  EXPECT_EQ(dialog()->noButtonlbl_->getString(), std::string("VISITOR_NO_BUTTON_TEXT"));
  EXPECT_EQ(dialog()->visitorNode_->getScale(), TKVisitorLayer::kFigureScale);
  ASSERT_EQ(dialog()->visitorNode_->getChildrenCount(), 1u);
  EXPECT_EQ(eventCount("NPCUIOPEN"), 1);
  EXPECT_EQ(dialog()->getVisitor(), visitor);
}

// The trade is done at the tap, before the cheer or the sulk plays: 10 - 3 = 7 units are left
// after a yes, and all 10 after a no. Leaving then has two stages, the sequence on the spot and
// the walk along the going path.
TEST_F(VisitorNodeTest, YesWithTheGoodsOrNoTradesThenCheersOrSulksAndWalksOut) {
  const struct {
    const char* what;
    int button;
    const char* event;
    int coins, xp, left, drops;
    const char* sequence;
  } cases[] = {{"yes", 1, "NPCFULFILL", 37, 5, 7, 1, "Happy"}, {"no", 0, "NPCDECLINE", 0, 0, 10, 0, "Sad"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    hold(kTen, 10);
    TKNpcVisitorUI* visitor = offering();
    // The last checks read the figure after it has left the farm, so the test keeps a reference of
    // its own.
    engine::RefPtr<TKNpcVisitorUI> keep = engine::RefPtr<TKNpcVisitorUI>::retain(visitor);
    TKNpcVisitorModel* traded = visitor->getVisitorModel();
    const int coins = user->getCoins(), xp = user->getExperience();
    // Drops what stocking and loading may have queued, so the post below shows the trade's own
    // changes.
    TKDeltaManager::sharedDeltaManager()->resetDelta();
    tapFigure(visitor);
    ASSERT_NE(dialog(), nullptr);
    app.tap(buttonAt(c.button));
    EXPECT_EQ(dialog(), nullptr) << "the dialog closes";
    EXPECT_EQ(eventCount(c.event), 1);
    EXPECT_EQ(user->getCoins(), coins + c.coins);
    EXPECT_EQ(user->getExperience(), xp + c.xp);
    EXPECT_EQ(storage()->getCountForKey(kTen), c.left);
    EXPECT_EQ(static_cast<int>(app.findAll<TKUIDrop>().size()), c.drops);
    EXPECT_TRUE(visitor->isLeaving());
    EXPECT_EQ(sequenceOf(visitor), c.sequence);
    // The next post: the user and the replacement under the traded visitor's id.
    EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());
    // The delta comes with a reference for the caller to release, which adopt takes over.
    KWRef<KWMap> body = KWRef<KWMap>::adopt(TKDeltaManager::sharedDeltaManager()->getCurrentDelta());
    ASSERT_TRUE(body);
    auto* puts = dynamic_cast<KWMap*>(body->getValueForKey("put_data"));
    auto* posted = puts ? dynamic_cast<KWArray*>(puts->getValueForKey("npc_visitors")) : nullptr;
    ASSERT_NE(posted, nullptr);
    // The replacement carries the traded visitor's id, so the server gets one entry that
    // overwrites the old visitor.
    ASSERT_EQ(posted->count(), 1);
    auto* replacement = static_cast<KWMap*>(posted->getValueAtIndex(0));
    EXPECT_EQ(replacement->getStringValueForKey("cid", ""), "1");
    // The fallback "?" differs from the expected "", so a missing key would fail here and not pass
    // as an empty item.
    EXPECT_EQ(replacement->getStringValueForKey("item_meta_id", "?"), "");
    EXPECT_NE(model(0), traded);
    // Tapping a leaving visitor does nothing.
    tapFigure(visitor);
    EXPECT_EQ(dialog(), nullptr);
    app.advanceSeconds(0.7);
    EXPECT_TRUE(visitor->isWalkingOut()) << "after the sequence";
    // The limit is the length of the going path plus two seconds, and the loop ends as soon as the
    // figure is gone.
    advanceUntil([&] { return !onFarm(visitor); }, visitor->goingTotalTime() + 2);
    EXPECT_FALSE(onFarm(visitor)) << "off the farm at the end of the going path";
    visitors()->resetNPCVisitor();
  }
}

// With 1 held and 3 asked, a yes does not trade at once. The visitor waits while another popup
// deals with the missing goods, and the trade follows from its callback.
TEST_F(VisitorNodeTest, AcceptWithoutTheGoodsKeepsTheVisitorAndTradesOnceWhenTheyAreBought) {
  hold(kTen, 1);
  TKNpcVisitorUI* visitor = offering();
  const int coins = user->getCoins();
  tapFigure(visitor);
  ASSERT_NE(dialog(), nullptr);
  app.tap(buttonAt(1));
  EXPECT_EQ(dialog(), nullptr) << "the dialog gave way";
  ASSERT_NE(manager->getCurrentPopUp(), nullptr) << "the checker's popup";
  // A count of one shows that the visitor dialog is gone and does not lie under the new popup.
  EXPECT_EQ(manager->getStackedPopUpCount(), 1u);
  EXPECT_FALSE(visitor->isLeaving());
  EXPECT_EQ(eventCount("NPCFULFILL"), 0);

  hold(kTen, 3);
  // Called directly in place of a purchase, and twice because a visitor that is already leaving
  // must not trade again. Exactly 3 are held, so a single trade empties the stock.
  visitor->resourceNeededCallback(true, 0);
  visitor->resourceNeededCallback(true, 0);
  EXPECT_TRUE(visitor->isLeaving());
  EXPECT_EQ(user->getCoins(), coins + 37) << "paid once";
  EXPECT_EQ(storage()->getCountForKey(kTen), 0);
  EXPECT_EQ(eventCount("NPCFULFILL"), 0) << "none from the missing-goods popup";
}

// The tap sound goes with the touch and not with the dialog. A walking visitor ignores the touch
// in silence, while one that asks nothing, or one touched behind another popup, clicks and opens
// nothing.
TEST_F(VisitorNodeTest, OnlyAStandingVisitorThatAsksOpensTheDialog) {
  const struct {
    const char* what;
    std::function<void(TKNpcVisitorUI*)> prepare;
    bool opens;
    int taps;
  } cases[] = {
      {"standing", [](TKNpcVisitorUI*) {}, true, 1},
      {"walking", [](TKNpcVisitorUI* v) { v->setNpcVisitorState(kNPCVisitorsStateWalking); }, false, 0},
      {"asking nothing", [](TKNpcVisitorUI* v) { v->getVisitorModel()->setItemId(""); }, false, 1},
      {"another popup shown",
       [this](TKNpcVisitorUI* v) {
         manager->addAndShowPopUp(TKVisitorLayer::getInstance(v, v->figureFolder(), v->figureFolder() + "1.ccbi"));
       },
       false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TKNpcVisitorUI* visitor = offering();
    c.prepare(visitor);
    // Read after prepare(), which may show a popup itself; only a change caused by the touch
    // counts.
    TKBasePopUp* before = manager->getCurrentPopUp();
    const int taps = tapSounds();
    visitor->handleTouch();
    EXPECT_EQ(manager->getCurrentPopUp() != before, c.opens);
    EXPECT_EQ(tapSounds() - taps, c.taps);
    // A popup left open would keep the next case's dialog from opening.
    manager->removeAllPopUps();
    visitors()->resetNPCVisitor();
  }
}

TEST_F(VisitorNodeTest, WaitAndTouchesOutsideTheButtonsCloseTheDialogAndTheVisitorStays) {
  // One visitor serves the three ways of closing, which also shows that it can be tapped again
  // after each.
  TKNpcVisitorUI* visitor = offering();
  // The wait button, a point away from the buttons, and the figure inside the dialog. None of them
  // is a decline, so neither trade event may be recorded.
  const std::function<void()> closers[] = {
      [this] { app.tap(buttonAt(2)); },
      [this] { app.tap(engine::Point(900, 600)); },
      [this] { app.tap(testsupport::HeadlessApp::centreOf(dialog()->visitorNode_.get())); },
  };
  for (const auto& close : closers) {
    tapFigure(visitor);
    ASSERT_NE(dialog(), nullptr);
    close();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(visitor->isLeaving());
  }
  EXPECT_EQ(eventCount("NPCDECLINE") + eventCount("NPCFULFILL"), 0);
}

// Written so a dialog holding its visitor raw would use it after the reset freed it.
TEST_F(VisitorNodeTest, AResetWithTheDialogOpenLeavesTheDialogNothingDangling) {
  const int buttons[] = {0, 1, 2};
  for (int button : buttons) {
    SCOPED_TRACE(button);
    // This raw pointer is good until the reset below; later checks ask the dialog and not the
    // pointer.
    TKNpcVisitorUI* visitor = offering();
    tapFigure(visitor);
    ASSERT_NE(dialog(), nullptr);
    const int models = visitors()->getCurrentNPCCount();
    const int coins = user->getCoins();
    // Takes the figure off the farm and drops the node list's reference, while the model stays.
    visitors()->resetNPCVisitor();
    app.step();  // the autorelease pool drains: the dialog alone holds the visitor
    // The dialog reports no visitor once its figure has left the farm. Yes, no and wait then have
    // nothing to act on and merely close it, which the unchanged coins and the missing events
    // confirm.
    EXPECT_EQ(dialog()->getVisitor(), nullptr) << "off the farm";
    app.tap(buttonAt(button));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(visitors()->getCurrentNPCCount(), models);
    EXPECT_EQ(user->getCoins(), coins);
  }
  EXPECT_EQ(eventCount("NPCDECLINE") + eventCount("NPCFULFILL"), 0);
}

}  // namespace
}  // namespace visitortest
