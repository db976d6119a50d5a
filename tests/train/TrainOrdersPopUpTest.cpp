// The train orders popup and its cells on the manual clock: the ship button and the cast-off
// confirmation, the help button's count, the neighbour side, the held count's look, the time
// bonus label, the base points, the close at the end of the station time, a neighbour's help
// refreshing its order, the cells' selection sequence and taps, and helpers' pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Common/TKAssetNames.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Social/TKProfileImageManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/UI/TrainOrders/TKTrainCastConfirmPopUp.h"
#include "Classes/UI/TrainOrders/TKTrainOrderItemMenuCell.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersPopUp.h"
#include "Classes/UI/TrainOrders/TKUITrain.h"
#include "TrainRunFixture.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/ShaderCache.h"
#include "platform/engine/ShaderProgram.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"

namespace traintest {
namespace {

// A popup of another feature.
class OtherPopUp : public TKBasePopUp {
 public:
  static OtherPopUp* create() { return engine::createAutoreleased<OtherPopUp>(); }
  bool init() override { return TKBasePopUp::init(); }
  void removePopUp() override { removeFromParentAndCleanup(true); }
};

// Adds what the popup tests share: the popup manager, a recognisable grey shader, and helpers that
// open the popup on a prepared run or visit a neighbour.
class TrainOrdersPopUpTest : public TrainRunTest {
 protected:
  void SetUp() override {
    TrainRunTest::SetUp();
    introDone();
    popUps = state()->getPopUpManager();
    // Sound files resolve, so each played effect is recorded with its file name.
    script().setReturn(javaside::kCoreHelper, "moveAssetsFileToExternalAssets", jni::Value(true));
    // The program is registered under the key that the game code uses for its grey shader. A
    // greyed sprite then carries this very pointer, and isGrey can tell by comparing pointers.
    grey = engine::ShaderProgram::create("vertex", "grey fragment");
    engine::ShaderCache::getInstance()->addProgram(grey, TKUtil::kGreyScaleShader);
  }
  void TearDown() override {
    // Popups go first, while the managers and the neighbour's state that they may refer to still
    // exist. The base fixture is taken down last.
    popUps->removeAllPopUps();
    // Only tests that made a visit have a neighbour's state to drop. The mode is put back so the
    // next test starts on the own farm.
    if (state()->getGameMode() != kGameModeOwnFarm) {
      state()->resetNeighborGameState();
      state()->setGameMode(kGameModeOwnFarm);
    }
    TrainRunTest::TearDown();
  }

  // The orders popup of the train's run, shown and filled.
  TKTrainOrdersPopUp* open(TKTrainOrdersManager* train, const std::vector<int>& states, bool recorded = true) {
    // The run starts 600 seconds before the present, so the train has been standing for ten
    // minutes when the popup opens. The station time test relies on that figure.
    loadRun(train, kNow - 600, states, recorded);
    train->loadUITrain();
    TKTrainOrdersPopUp* popUp = TKTrainOrdersPopUp::getInstance();
    // There may be no popup to show, so every caller checks for null before using the result.
    if (!popUp) return nullptr;
    popUps->addAndShowPopUp(popUp);
    popUp->populateOrdersView();
    return popUp;
  }
  TKTrainOrdersManager* visit() {
    state()->setGameMode(kGameModeVisitingNeighbour);
    KWRef<KWMap> reply = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
        R"({"data": {"user": {"cid": "n5", "coins": 50, "bucks": 5, "level": 9, "obj_max_id": 12,)"
        R"( "tutorial_step": 27, "tutorial_substep": 0, "updated": 1700000000, "vouchers_ts": 1700000100,)"
        R"( "language": "en"}, "following": 0}})"));
    // This has to be EXPECT and not ASSERT, since gtest's fatal checks return without a value and
    // only compile in void functions.
    EXPECT_TRUE(state()->loadGameStateFromServer(reply.get())) << os::testing::logText();
    return state()->getTrainOrdersManager();
  }
  // Counts every matching effect that was recorded so far, not only new ones. A test that looks
  // for one sound must take the count before and after.
  int effectsPlayed(const std::string& fragment) const {
    int count = 0;
    for (const auto& call : app.audioCalls())
      if (call.what == "playEffect" && call.path.find(fragment) != std::string::npos) ++count;
    return count;
  }
  // A missing label gives "(none)", which fails a comparison with a clear message instead of
  // crashing the test.
  static std::string text(engine::LabelTTF* label) { return label ? label->getString() : "(none)"; }
  static std::string localised(const char* key) { return TKUtil::localisedText(key); }
  // A missing sprite counts as not grey, so a check that expects no grey does not prove that the
  // sprite exists.
  bool isGrey(engine::Sprite* sprite) const { return sprite && sprite->getShaderProgram() == grey; }

  TKPopUpManager* popUps = nullptr;
  engine::ShaderProgram* grey = nullptr;
};

TEST_F(TrainOrdersPopUpTest, ShipButtonPulsesWhenAllNineAreFilled) {
  // Nine filled orders make a full train, and eight are the nearest case that must not pulse.
  const struct {
    int filled;
    bool pulses;
  } cases[] = {{9, true}, {8, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filled);
    popUps->removeAllPopUps();
    manager()->resetTrainUI();
    TKTrainOrdersPopUp* popUp = open(manager(), filled(c.filled));
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->shipMenuBtn_->numberOfRunningActions() > 0, c.pulses);
    if (c.pulses) {
      EXPECT_EQ(text(popUp->orderItemsLbl_.get()), localised("TRAIN_ORDERS_ALL_FILLED"));
      // The button is near its largest size after 0.41 seconds and back to normal after as much
      // again. The tolerance of 0.03 covers the little that the clock runs past each turning
      // point.
      app.advanceSeconds(0.41);
      EXPECT_NEAR(popUp->shipMenuBtn_->getScale(), 1.2f, 0.03f);
      app.advanceSeconds(0.41);
      EXPECT_NEAR(popUp->shipMenuBtn_->getScale(), 1.0f, 0.03f);
    } else {
      EXPECT_EQ(text(popUp->orderItemsLbl_.get()), localised("SELECT_AN_ORDER"));
    }
  }
}

TEST_F(TrainOrdersPopUpTest, ShippingEightOpensTheConfirmationWhichCastsOffOrKeepsThePopUp) {
  TKTrainOrdersPopUp* popUp = open(manager(), filled(8));
  ASSERT_NE(popUp, nullptr);
  // Held close: nothing.
  popUp->closeButton_->selected();
  popUp->shipButtonPressed(nullptr);
  EXPECT_EQ(popUps->getCurrentPopUp(), popUp);
  // The button has to be let go here, or the presses below would be ignored as well.
  popUp->closeButton_->unselected();

  // The sound is compared with the count before the press because the recorder keeps everything
  // played so far.
  const int missing = effectsPlayed("Order_Items_Missing");
  popUp->shipButtonPressed(nullptr);
  EXPECT_EQ(effectsPlayed("Order_Items_Missing"), missing + 1);
  auto* confirm = dynamic_cast<TKTrainCastConfirmPopUp*>(popUps->getCurrentPopUp());
  ASSERT_NE(confirm, nullptr);
  // The confirmation lies on top of the orders popup and doesn't replace it, so closing it can
  // lead back there.
  EXPECT_EQ(popUps->getStackedPopUpCount(), 2u);
  confirm->closeButtonPressed(nullptr);
  EXPECT_EQ(popUps->getCurrentPopUp(), popUp) << "closing keeps the orders popup";
  EXPECT_TRUE(manager()->isOrdersPopUpOpened());

  popUp->shipButtonPressed(nullptr);
  // The popup is looked up again because the first confirmation was closed, and its pointer must
  // not be used any more.
  confirm = dynamic_cast<TKTrainCastConfirmPopUp*>(popUps->getCurrentPopUp());
  ASSERT_NE(confirm, nullptr);
  confirm->confirmButtonPressed(nullptr);
  EXPECT_EQ(popUps->getStackedPopUpCount(), 0u) << "both popups go";
  EXPECT_FALSE(manager()->isOrdersPopUpOpened());
  // Confirming starts the ride at once, but the cast-off event is looked for only after the full
  // ride time, with half a second to spare.
  EXPECT_TRUE(manager()->isTrainMoving()) << "the train leaves";
  app.advanceSeconds(TKUITrain::kFromStationMoveTime + 0.5);
  EXPECT_EQ(events("TRAINCASTOFF").size(), 1u);
}

TEST_F(TrainOrdersPopUpTest, HelpButtonShowsUsedOfLimitAndTakesOnlyOpenOrdersBelowTheLimit) {
  const struct {
    const char* name;
    int limit;
    int used;
    int orderState;
    bool enabled;
  } cases[] = {
      {"open, below the limit", 3, 1, kTrainOrderStateOpen, true},
      {"asked already", 3, 1, kTrainOrderStateHelpRequested, false},
      {"at the limit", 3, 3, kTrainOrderStateOpen, false},
      {"limit 0", 0, 0, kTrainOrderStateOpen, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    popUps->removeAllPopUps();
    useConstants(R"({"train_unlockLevel": 2, "train_base_points": 30, "max_help_orders_limit": )" +
                 std::to_string(c.limit) + "}");
    TKTrainOrdersPopUp* popUp = open(manager(), {c.orderState});
    ASSERT_NE(popUp, nullptr);
    // The used count changes after the popup was filled, so the refresh has to read it again and
    // can't rely on what was drawn at opening.
    manager()->getTrainObject()->setHelpUsedOrderCount(c.used);
    popUp->refreshViewForOrderId("0");
    EXPECT_EQ(popUp->getSelectedOrderId(), "0");
    // With 1 used of 3 the label ends in " (1/3)". The used count comes first.
    EXPECT_EQ(text(popUp->askHelpButtonLbl_.get()), localised("TRAIN_ORDERS_ASK_FOR_HELP") + " (" +
                                                         std::to_string(c.used) + "/" + std::to_string(c.limit) + ")");
    EXPECT_EQ(popUp->askHelpButton_->isEnabled(), c.enabled);
    // A button that takes no taps stays on screen, so the player can still read the count.
    EXPECT_TRUE(popUp->askHelpButton_->isVisible());
  }
}

TEST_F(TrainOrdersPopUpTest, HeldCountShowsRedOrBrownAndPulsesTheFillButtonOnlyWhenEnough) {
  const struct {
    int held;
    bool enough;
  } cases[] = {{1, false}, {2, true}, {5, true}};
  // The order needs 2 pieces. Holding 1 is too few, holding exactly 2 is enough, and 5 shows that
  // the label gives the whole stock and not just the part that is needed.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held);
    popUps->removeAllPopUps();
    // Goods left from the case before are used up first, so the storage holds exactly the count
    // under test. With nothing in stock there is nothing to consume.
    if (const int held = storage()->getCountForKey(kGoods[0])) {
      ASSERT_TRUE(storage()->consumeItemForKey(kGoods[0], held, engine::Point(0, 0)));
    }
    ASSERT_TRUE(storage()->addItem(kGoods[0], c.held));
    TKTrainOrdersPopUp* popUp = open(manager(), {});
    ASSERT_NE(popUp, nullptr);
    popUp->refreshViewForOrderId("0");
    EXPECT_EQ(text(popUp->itmInvntryCntLabel_.get()), std::to_string(c.held));
    EXPECT_EQ(text(popUp->itmReqCntLbl_.get()), "/2");
    const engine::Color3B colour = popUp->itmInvntryCntLabel_->getColor();
    // Brown must show exactly when there is enough and red exactly when there isn't. The two
    // checks together also rule out any third colour.
    EXPECT_EQ(colour == engine::Color3B(102, 53, 0), c.enough);
    EXPECT_EQ(colour == engine::Color3B(255, 0, 0), !c.enough);
    EXPECT_EQ(popUp->orderFillBtn_->numberOfRunningActions() > 0, c.enough);
    // With too few goods the fill button has no action running, so there is no scale to measure.
    if (!c.enough) continue;
    app.advanceSeconds(0.41);
    // The fill button grows to only 1.05, a gentler pulse than the 1.2 of the ship button.
    EXPECT_NEAR(popUp->orderFillBtn_->getScale(), 1.05f, 0.03f);
  }
}

TEST_F(TrainOrdersPopUpTest, TimeBonusLabelStandsTwentyPerCharacterRightOfThePoints) {
  TKTrainOrdersPopUp* popUp = open(manager(), {});
  ASSERT_NE(popUp, nullptr);
  // "1234" has four characters, and at 20 each the bonus label stands 80 to the right. Its place
  // follows the length of the text, so it has to be set again whenever the points change.
  manager()->getTrainObject()->setTrainOrderRewardTrainPoints(1234);
  // Calling the timer's update directly redraws the labels without moving the clock.
  popUp->updateTrainTimer(0);
  EXPECT_EQ(text(popUp->trainPointsCountLbl_.get()), "1234");
  EXPECT_FLOAT_EQ(popUp->timeBonusLbl_->getPositionX(), popUp->trainPointsCountLbl_->getPositionX() + 80);
  EXPECT_FLOAT_EQ(popUp->timeBonusLbl_->getPositionY(), popUp->trainPointsCountLbl_->getPositionY());
  EXPECT_EQ(text(popUp->timeBonusLblToo_.get()), "(" + localised("TIME_BONUS_TEXT") + ")");
  EXPECT_EQ(text(popUp->trainTimeTitleLbl_.get()), localised("TRAIN_ORDERS_LEAVE_MESG"));
}

TEST_F(TrainOrdersPopUpTest, PointsNotSetBecomeTheBasePointsOnTheOwnFarmOnly) {
  // The last argument leaves the run without recorded points, which is what makes the popup fall
  // back to the base points.
  TKTrainOrdersPopUp* popUp = open(manager(), {}, false);
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(manager()->getTrainObject()->getTrainOrderRewardTrainPoints(), kBasePoints);
  // On the own farm the fallback is also put down as a pending change of the train, not just
  // shown.
  EXPECT_NE(pendingRecord("train"), nullptr);
  popUps->removeAllPopUps();

  TKTrainOrdersManager* neighbours = visit();
  // The own farm's train record is still pending from above. It is cleared so that the last check
  // sees only what the visit wrote.
  TKDeltaManager::sharedDeltaManager()->resetDelta();
  ASSERT_NE(open(neighbours, {}, false), nullptr);
  EXPECT_EQ(neighbours->getTrainObject()->getTrainOrderRewardTrainPoints(), 0);
  EXPECT_EQ(pendingRecord("train"), nullptr) << "a visitor writes nothing";
}

TEST_F(TrainOrdersPopUpTest, NeighbourSideSelectsOnlyRequestedOrdersAndDrawsOpenOnesGrey) {
  const struct {
    const char* name;
    bool neighbour;
    std::vector<int> states;
    // Order "0" is open in every case and order "1" decides whether the neighbour asks for help at
    // all, which picks between the two hints on the neighbour's side.
    const char* hint;
  } cases[] = {
      {"own farm", false, {0, 1}, "SELECT_AN_ORDER"},
      {"neighbour asking", true, {0, 1}, "TRAIN_ORDER_SELECT_HELP_ORDER"},
      {"neighbour not asking", true, {0, 0}, "TRAIN_ORDER_NO_HELP_ORDER_AVIALABLE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    popUps->removeAllPopUps();
    TKTrainOrdersManager* train = c.neighbour ? visit() : manager();
    TKTrainOrdersPopUp* popUp = open(train, c.states);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(text(popUp->orderItemsLbl_.get()), localised(c.hint));
    TKTrainOrderItemMenuCell* open0 = popUp->getCell("0");
    ASSERT_NE(open0, nullptr);
    EXPECT_EQ(isGrey(open0->cellBackground_.get()), c.neighbour);
    EXPECT_EQ(open0->getAnimationFlag(), !c.neighbour) << "an open order takes taps on the own farm only";
    EXPECT_EQ(popUp->shipMenuBtn_->isVisible(), !c.neighbour);
    // The same call selects the open order on the own farm but must leave the selection empty on a
    // neighbour's, where only requested orders can be helped.
    popUp->refreshViewForOrderId("0");
    EXPECT_EQ(popUp->getSelectedOrderId().empty(), c.neighbour);
    // A requested order takes taps on both sides, so this check depends on the order's state and
    // not on whose farm it is.
    EXPECT_EQ(popUp->getCell("1")->getAnimationFlag(), c.states[1] == kTrainOrderStateHelpRequested);
  }
}

TEST_F(TrainOrdersPopUpTest, StationTimeEndClosesThePopUpsItOwnsAndOpensTheNextOrders) {
  // The run is 600 seconds old when the popup opens, so an interval of 603 leaves the train 3
  // seconds at the station. Moving on 3.5 seconds passes the end.
  useConstants(R"({"train_unlockLevel": 2, "train_base_points": 30, "train_on_station_interval": 603})");
  OtherPopUp* beneath = OtherPopUp::create();
  popUps->addAndShowPopUp(beneath);
  TKTrainOrdersPopUp* popUp = open(manager(), {});
  ASSERT_NE(popUp, nullptr);
  EXPECT_TRUE(popUp->isTrainAtStation());
  OtherPopUp* shortage = OtherPopUp::create();
  // The tag marks this popup as a shortage notice, one that belongs to the orders popup and has to
  // close with it. The popup beneath has no such tag.
  shortage->setTag(kPopUpTagResourceNeeded);
  popUps->addAndShowPopUp(shortage);
  ASSERT_EQ(popUps->getStackedPopUpCount(), 3u);

  app.advanceSeconds(3.5);
  EXPECT_FALSE(manager()->isOrdersPopUpOpened());
  EXPECT_TRUE(manager()->isNextOrdersPopUpOpened());
  // Of the three popups the orders popup and the shortage notice go, and the next orders popup
  // comes: 3 - 2 + 1 = 2.
  EXPECT_EQ(popUps->getStackedPopUpCount(), 2u) << "the popup beneath stays";
  // The top popup is of neither test type, so the next orders popup was put above the one that
  // stayed.
  EXPECT_EQ(dynamic_cast<OtherPopUp*>(popUps->getCurrentPopUp()), nullptr);
}

TEST_F(TrainOrdersPopUpTest, NeighboursHelpArrivingRedrawsThatOrdersCell) {
  // Both orders ask for help but the update names only "1", so order "0" shows whether the redraw
  // touches more than it should.
  TKTrainOrdersPopUp* popUp = open(manager(), {1, 1});
  ASSERT_NE(popUp, nullptr);
  TKTrainOrderItemMenuCell* cell = popUp->getCell("1");
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->exclaimationMark_->isVisible());
  KWRef<KWArray> updates = KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(
      R"([{"cid": "1", "help_status": 2, "helper_id": "n9", "helper_name": "Nia", "helper_facebook_id": "fb9"}])"));
  manager()->handleServerUpdates(updates.get());
  // The clock is moved on a little so that the cell can be redrawn before it is looked at.
  app.advanceSeconds(0.1);
  EXPECT_FALSE(cell->exclaimationMark_->isVisible());
  EXPECT_TRUE(cell->getIsOrderCompleted());
  EXPECT_TRUE(cell->orderCompleteTick_->isVisible());
  EXPECT_TRUE(isGrey(cell->cellBackground_.get()));
  // The mark on order "0" must remain, as its help is still outstanding.
  EXPECT_TRUE(popUp->getCell("0")->exclaimationMark_->isVisible()) << "the other order is left alone";
}

TEST_F(TrainOrdersPopUpTest, HelpersPictureIsRegisteredOncePerCellAndWithdrawnWithThePopUp) {
  TKTrainOrdersPopUp* popUp = open(manager(), {kTrainOrderStateFilledWithHelp});
  ASSERT_NE(popUp, nullptr);
  TKTrainOrderModel* order = manager()->getTrainOrderForId("0");
  popUp->updateCellBgImageForState(order);
  popUp->updateCellBgImageForState(order);
  ASSERT_NE(popUp->getProfileRegistrations(), nullptr);
  ASSERT_EQ(popUp->getProfileRegistrations()->count(), 1) << "a redraw drops the earlier registration";
  const int tag = std::stoi(popUp->getProfileRegistrations()->startLocation()->first.str());
  EXPECT_TRUE(TKProfileImageManager::sharedInstance()->hasRegistration(tag));
  // No picture yet: the default one.
  EXPECT_EQ(popUp->getCell("0")->itemIcon_->getTexture(),
            engine::TextureCache::getInstance()->addImage(TKAsset::kDefaultProfilePicture));
  popUps->removeAllPopUps();
  app.step(2);
  EXPECT_FALSE(TKProfileImageManager::sharedInstance()->hasRegistration(tag));
}

TEST_F(TrainOrdersPopUpTest, CellPlaysPageClickedOncePerSequenceAndTapsWithoutAnOrderOnlySound) {
  TKTrainOrdersPopUp* popUp = open(manager(), {});
  ASSERT_NE(popUp, nullptr);
  TKTrainOrderItemMenuCell* cell = popUp->getCell("0");
  ASSERT_NE(cell, nullptr);
  cell->setIsOrderSelected(true);
  EXPECT_TRUE(cell->isPageAnimationPlayed());
  EXPECT_TRUE(cell->orderSelectedItemBgFrame_->isVisible());
  // Selecting the cell again while its page sequence is still running must not start a second one.
  // The flag stays up until the end of "pageClicked" is reported, and the end of another sequence
  // leaves it as it is.
  cell->setIsOrderSelected(false);
  cell->setIsOrderSelected(true);
  cell->completedAnimationSequenceNamed("newOrder");
  EXPECT_TRUE(cell->isPageAnimationPlayed()) << "a newOrder end does not end the page sequence";
  cell->completedAnimationSequenceNamed("pageClicked");
  EXPECT_FALSE(cell->isPageAnimationPlayed());

  // A filled order on the own farm takes no taps.
  manager()->getTrainOrderForId("0")->setOrderState(kTrainOrderStateFilledByOwner);
  cell->setIsOrderCompleted(true);
  EXPECT_FALSE(cell->getAnimationFlag());

  // A picture that does not load changes nothing.
  engine::Texture2D* before = cell->cellBackground_->getTexture();
  cell->updateBgTexture("no_such_picture.png", true);
  EXPECT_EQ(cell->cellBackground_->getTexture(), before);
  EXPECT_FALSE(isGrey(cell->itemIcon_.get()));

  // This cell was made without an order. Tapping it must still give the click sound but has
  // nothing to select.
  TKTrainOrderItemMenuCell* blank = TKTrainOrderItemMenuCell::getInstance(popUp);
  ASSERT_NE(blank, nullptr);
  const int taps = effectsPlayed("Click");
  blank->layerTouchEnded(nullptr, nullptr);
  EXPECT_EQ(effectsPlayed("Click"), taps + 1);
  // The popup's selection is still empty although a cell was marked above: setIsOrderSelected
  // changes only the cell, not the id the popup holds.
  EXPECT_EQ(popUp->getSelectedOrderId(), "");
}

TEST_F(TrainOrdersPopUpTest, OrderIdOutsideTheGridHasNoCell) {
  TKTrainOrdersPopUp* popUp = open(manager(), {});
  ASSERT_NE(popUp, nullptr);
  // The nine cells have the ids 0 to 8. The list tries the first id past the end, a negative one,
  // one with two digits, a letter and an empty text; each must give null and not a neighbouring
  // cell.
  for (const char* id : {"9", "-1", "10", "x", ""}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(popUp->getCell(id), nullptr);
  }
  // "8" is the last valid id, so the upper bound must not cut it off.
  EXPECT_NE(popUp->getCell("8"), nullptr);
  EXPECT_TRUE(popUp->getCell("8")->isVisible());
}

}  // namespace
}  // namespace traintest
