// The orders popup, its order cards and product bubbles: the views of the detail area, ship,
// delete, speed-up and close with the action lock, the countdown of a waiting slot and the
// cards' and bubbles' looks.
#include "OrdersFixture.h"

#include "Classes/Storage/TKBarnManager.h"
#include "Classes/UI/Orders/TKOrderItem.h"
#include "Classes/UI/Orders/TKOrderItemMenuCell.h"
#include "Classes/UI/Orders/TKOrderTruck.h"
#include "Classes/UI/Orders/TKOrdersPopup.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/Tutorial/TKTutorialArrow.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/UI/UIAnimation/TKOrdersBoard.h"
#include "Classes/Farm/HelloWorld.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Scene.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "services/analytics/TKAnalyticsHooks.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace orderstest {
namespace {

// Opens the real orders popup over orders loaded in the manager and presses its buttons by calling
// their handlers. Most checks compare what is visible and enabled with the state of the order, the
// storage, the gems and the truck. A redraw goes through refreshViews with a position, which also
// selects the order there. Button presses take an action lock, so a test that presses twice has to
// let time pass or finish the flow in between. Cards and bubbles are also tested alone at the end.
class OrdersPopupTest : public OrdersTest {
 protected:
  void SetUp() override {
    OrdersTest::SetUp();
    writeSimpleTables();
    hearEffects();
    // The analytics hooks are shared by the whole process, so the full set is copied here before
    // one is replaced, and the tear-down puts the copy back.
    savedHooks = TKAnalyticsHooks::shared();
    TKAnalyticsHooks::shared().tesseraIntegrated = [] { return true; };
  }
  void TearDown() override {
    popup.reset();
    TKOrderTruck::purgeSharedInstance();
    TKAnalyticsHooks::shared() = savedHooks;
    OrdersTest::TearDown();
  }
  // Opens the popup as the board tap does.
  TKOrdersPopup* open() {
    TKOrdersPopup* shown = TKOrdersPopup::sharedOrderPopup();
    EXPECT_NE(shown, nullptr);
    if (!shown) return nullptr;
    shown->setTag(10012);
    manager->addAndShowPopUp(shown);
    // The fixture's own reference lets a test look at the popup after it has closed. Tests that
    // open a second popup drop this reference first.
    popup = engine::RefPtr<TKOrdersPopup>::retain(shown);
    return shown;
  }
  void stock(const char* key, int count) { ASSERT_TRUE(barnManager()->addItem(key, count, "3")); }
  // Frames; the manual clock, and with it the server's, moves along.
  void pass(double seconds) {
    app.advanceSeconds(seconds);
  }
  int events(const std::string& id) {
    int count = 0;
    // The event id is the first argument of the Java call; the parameters are not looked at.
    for (const javaside::JavaCall& call : script().calls("reportEventWithParams"))
      if (call.args[0].asString() == id) ++count;
    return count;
  }
  static bool shown(engine::Node* node) { return node && node->isVisible(); }
  // A missing item counts as disabled, and a missing node as hidden above, so a negative check
  // alone does not prove that the member exists.
  static bool enabled(engine::MenuItem* item) { return item && item->isEnabled(); }
  static std::string text(engine::LabelTTF* label) { return label ? label->getString() : "<none>"; }
  static std::string running(TKOrderItemMenuCell* card) {
    // The layout's animation manager is kept as the card's user object. A missing card, manager or
    // running sequence gives an empty name instead of a crash.
    auto* m = card ? dynamic_cast<engine::LayoutAnimationManager*>(card->getUserObject()) : nullptr;
    const char* name = m ? m->getRunningSequenceName() : nullptr;
    return name ? name : "";
  }

  engine::RefPtr<TKOrdersPopup> popup;
  TKAnalyticsHooks savedHooks;
};

TEST_F(OrdersPopupTest, TheDocumentsGiveEveryMemberAndTheFixedGrids) {
  // Positions 1 and 9 are opposite corners of the grid, so the first and the last card are both
  // shown.
  ASSERT_TRUE(loadOrders("[" + savedOrder(1) + "," + savedOrder(9) + "]"));
  TKOrdersPopup* p = open();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(readerComplaints(), "");
  for (engine::Node* member : std::vector<engine::Node*>{
           p->xpIcon_.get(), p->gem_.get(), p->orderMenu_.get(), p->coinIcon_.get(), p->newsBtn_.get(),
           p->titleLbl_.get(), p->noOrderLbl_.get(), p->getNowLbl_.get(), p->newsBtnLbl_.get(),
           p->XPsCountLbl_.get(), p->coinsCountLbl_.get(), p->speedUpCostLbl_.get(), p->orderFromLbl_.get(),
           p->crossMenuItem_.get(), p->shipMenuBtn_.get(), p->speedUpBtn_.get(), p->orderItemsLbl_.get(),
           p->backgroundSprite_.get(), p->deleteMenuBtn_.get(), p->orderItemsBgSprite_.get()})
    EXPECT_NE(member, nullptr);
  EXPECT_EQ(text(p->titleLbl_.get()), TKUtil::localisedText("ORDERS"));
  EXPECT_EQ(text(p->noOrderLbl_.get()), TKUtil::localisedText("NO_ORDER_AVAILABLE "));
  EXPECT_EQ(text(p->newsBtnLbl_.get()), TKUtil::localisedText("USER_MESSAGE_NEWS_BUTTON"));
  EXPECT_EQ(TKOrdersPopup::sharedOrderPopup(), p) << "one instance";
  struct Place {
    int position;
    float x, y;
  };
  // The grid is three by three with a step of 154, counted from the upper left. Position 5 is in
  // the second column and row: 140 + 154 = 294 and 455 - 154 = 301.
  for (const Place& at : {Place{1, 140, 455}, Place{3, 448, 455}, Place{5, 294, 301}, Place{9, 448, 147}}) {
    TKOrderItemMenuCell* card = p->getCard(at.position);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getParent(), p->backgroundSprite_.get());
    EXPECT_FLOAT_EQ(card->getPosition().x, at.x) << at.position;
    EXPECT_FLOAT_EQ(card->getPosition().y, at.y) << at.position;
    EXPECT_EQ(card->getPositionTag(), at.position);
    ASSERT_NE(card->parent_, nullptr);
    // The card receives the touches of its layer; without the delegate a tap would not reach it.
    EXPECT_EQ(card->parent_->getTouchDelegate(), card);
  }
  EXPECT_TRUE(shown(p->getCard(1)) && shown(p->getCard(9)));
  EXPECT_FALSE(shown(p->getCard(2))) << "no order at 2";
  // Bubbles are counted from 0 to 5, cards from 1 to 9 like the board's positions.
  EXPECT_FLOAT_EQ(p->getBubble(0)->getPosition().x, 615);
  EXPECT_FLOAT_EQ(p->getBubble(5)->getPosition().x, 805);
  EXPECT_FLOAT_EQ(p->getBubble(5)->getPosition().y, 206);
  // A position outside 1 to 9 gives null, not a neighbouring card.
  EXPECT_EQ(p->getCard(0), nullptr);
  EXPECT_EQ(p->getCard(10), nullptr);
}

TEST_F(OrdersPopupTest, AnEmptyBoardShowsOnlyTheNoOrderText) {
  TKOrdersPopup* p = open();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(shown(p->noOrderLbl_.get()));
  EXPECT_FALSE(shown(p->orderFromLbl_.get()));
  EXPECT_FALSE(shown(p->orderItemsLbl_.get()));
  for (int t = 1; t <= 9; ++t) EXPECT_FALSE(shown(p->getCard(t))) << t;
  // The opening is reported only with orders on the board; the next test sees one event.
  EXPECT_EQ(events("ORDERUIOPEN"), 0);
}

TEST_F(OrdersPopupTest, NoSelectionShowsThePromptAndAReopenedPopupSelectsTheLastPosition) {
  ASSERT_TRUE(loadOrders("[" + savedOrder(1) + "," + savedOrder(3) + "]"));
  TKOrdersPopup* p = open();
  EXPECT_EQ(events("ORDERUIOPEN"), 1);
  EXPECT_FALSE(shown(p->noOrderLbl_.get()));
  EXPECT_TRUE(shown(p->orderItemsLbl_.get()));
  // With orders but no selection the label that otherwise belongs to the goods shows the prompt,
  // and ship and delete stay disabled because there is no order to act on.
  EXPECT_EQ(text(p->orderItemsLbl_.get()), TKUtil::localisedText("SELECT_AN_ORDER"));
  EXPECT_FALSE(shown(p->orderFromLbl_.get()));
  EXPECT_FALSE(enabled(p->shipMenuBtn_.get()));
  EXPECT_FALSE(enabled(p->deleteMenuBtn_.get()));
  EXPECT_TRUE(p->getSelectedOrderKey().empty());

  p->refreshViews(3);
  EXPECT_EQ(p->getSelectedOrderKey(), "3");
  EXPECT_EQ(text(p->orderFromLbl_.get()), "Ann");
  EXPECT_EQ(text(p->coinsCountLbl_.get()), "9");
  EXPECT_TRUE(enabled(p->deleteMenuBtn_.get()));
  // A null sender is enough for the button handlers here; this holds for ship, delete and speed-up
  // as well.
  p->closeButtonPressed(nullptr);
  EXPECT_EQ(p->getParent(), nullptr);
  EXPECT_EQ(orders()->getOrdersPopupRefrence(), nullptr);
  EXPECT_FALSE(TKMainController::getMainController()->getIgnoreObjectClick());
  popup.reset();

  TKOrdersPopup* again = open();
  ASSERT_NE(again, nullptr);
  // Nothing was selected in the reopened popup: the position comes from the selection made before
  // the close.
  EXPECT_EQ(again->getSelectedPosition(), 3);
  EXPECT_EQ(again->getSelectedOrderKey(), "3");
  EXPECT_TRUE(shown(again->orderFromLbl_.get()));
}

TEST_F(OrdersPopupTest, ACompleteOrderShipsAndItsNewCardPlaysTheArrival) {
  ASSERT_TRUE(loadOrders("[" + savedOrder(2, "3_1_4:2,3_1_5:1") + "]"));
  // Stocked before the popup opens, so its first drawing already finds the order complete.
  stock(kFourCoins, 2);
  stock(kTenCoins, 1);
  TKOrdersPopup* p = open();
  p->refreshViews(2);
  TKOrderItemMenuCell* card = p->getCard(2);
  EXPECT_TRUE(card->getIsOrderCompleted());
  EXPECT_TRUE(shown(card->orderCompleteTick_.get()));
  EXPECT_TRUE(enabled(p->shipMenuBtn_.get()));
  // One bubble for each of the order's two lines; the third stays hidden.
  EXPECT_TRUE(shown(p->getBubble(0)) && shown(p->getBubble(1)));
  EXPECT_FALSE(shown(p->getBubble(2)));

  p->shipButtonPressed(nullptr);
  EXPECT_EQ(storage()->getCountForKey(kFourCoins), 0);
  EXPECT_EQ(storage()->getCountForKey(kTenCoins), 0);
  ASSERT_EQ(TKOrderTruck::sharedInstance()->getDeliveries().size(), 1u);
  // Two lines give 0.5 + 0.5 * 2 = 1.5 seconds.
  EXPECT_FLOAT_EQ(TKOrderTruck::sharedInstance()->getDeliveries()[0], 0.5f + 0.5f * 2);
  EXPECT_EQ(p->getParent(), nullptr) << "the popup closes";
  // Already null although the fixture still holds the popup: closing ends its role as the current
  // one, not its destruction.
  EXPECT_EQ(TKOrdersPopup::existingOrderPopup(), nullptr);
  popup.reset();

  TKOrdersPopup* again = open();
  TKOrderItemMenuCell* next = again->getCard(2);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(running(next), "newOrder");
  EXPECT_FALSE(shown(next->orderItemBgFrame_.get())) << "the frame waits for the arrival";
  // Drawing the card clears the mark on the order. Otherwise the arrival would play again with
  // each redraw, which the last check of this test rules out.
  EXPECT_FALSE(orderAt(2)->getIsNewOrder()) << "played once";
  app.advanceSeconds(0.5);
  EXPECT_TRUE(shown(next->orderItemBgFrame_.get()));
  // The same card is redrawn after its arrival ended; with the mark gone no second arrival starts.
  again->refreshViews(2);
  EXPECT_NE(running(next), "newOrder");
}

TEST_F(OrdersPopupTest, ADeleteWaitsWithThePriceAndTheCountdownOpensTheSlot) {
  ASSERT_TRUE(loadOrders("[" + savedOrder(4) + "]"));
  TKOrdersPopup* p = open();
  p->refreshViews(4);
  p->deleteButtonPressed(nullptr);
  TKOrderItemMenuCell* card = p->getCard(4);
  EXPECT_TRUE(card->getIsDeleted());
  EXPECT_TRUE(shown(card->orderItemDisabledSprite_.get()));
  EXPECT_FALSE(shown(card->page_.get()));
  EXPECT_TRUE(shown(card->timeLeft_.get()));
  // The replacement was published 1800 seconds ahead at level 1 and the clock has not moved, so
  // the full wait is shown.
  EXPECT_EQ(text(card->timeLeft_.get()), TKUtil::getDigitalFormattedTime(1800));
  EXPECT_TRUE(shown(p->speedUpBtn_.get()));
  EXPECT_TRUE(enabled(p->speedUpBtn_.get()));
  // The gem price of level 1, taken over by the replacement when the order was deleted.
  EXPECT_EQ(text(p->speedUpCostLbl_.get()), "5");
  EXPECT_EQ(text(p->orderItemsLbl_.get()), TKUtil::localisedText("WAIT_OR_GET"));
  EXPECT_FALSE(shown(p->shipMenuBtn_.get()));
  EXPECT_FALSE(shown(p->deleteMenuBtn_.get()));
  EXPECT_FALSE(shown(p->orderFromLbl_.get()));

  // A second press within the second is ignored, and so is a close.
  const int32_t gems = user->getBucks();
  // The deletion took the action lock. If this press came through, it would cost 5 gems and open
  // the slot; if the close did, the popup would lose its parent.
  p->speedUpButtonPressed(nullptr);
  p->closeButtonPressed(nullptr);
  EXPECT_EQ(user->getBucks(), gems);
  EXPECT_TRUE(card->getIsDeleted());
  EXPECT_NE(p->getParent(), nullptr);
  pass(1.0);
  // True means that the buttons respond again, false that they are locked.
  EXPECT_TRUE(p->getActionLock());

  // Past the publish time the next tick opens the slot and selects it.
  p->refreshViews(0);
  // One second before the publish time of kStart + 1800. The half second that follows lets the
  // countdown tick without reaching it.
  at(kStart + 1799);
  pass(0.5);
  EXPECT_TRUE(card->getIsDeleted()) << "not yet past";
  // The server clock is set past the publish time; the slot opens on the next tick, not by the
  // change of the clock itself.
  at(kStart + 1801);
  pass(0.5);
  EXPECT_FALSE(card->getIsDeleted());
  EXPECT_TRUE(shown(card->page_.get()));
  EXPECT_EQ(p->getSelectedPosition(), 4);
  EXPECT_TRUE(shown(p->shipMenuBtn_.get()));
  EXPECT_FALSE(shown(p->speedUpBtn_.get()));
}

TEST_F(OrdersPopupTest, ASpeedUpPaysGemsOrChangesNothingButTheCurrencyPopup) {
  ASSERT_TRUE(loadOrders("[" + savedOrder(4) + "]"));
  TKOrdersPopup* p = open();
  p->refreshViews(4);
  p->deleteButtonPressed(nullptr);
  // Lets the action lock go; without it the speed-up press below would be ignored, as in the test
  // before.
  pass(1.0);
  TKOrdersModel* waiting = orderAt(4);
  // Kept to show that a refused payment does not shorten the wait.
  const int32_t publish = waiting->getPublishTime();
  TKOrderItemMenuCell* card = p->getCard(4);

  // One gem below the price of 5.
  user->setBucks(4);
  const unsigned stacked = manager->getStackedPopUpCount();
  p->speedUpButtonPressed(nullptr);
  EXPECT_GT(manager->getStackedPopUpCount(), stacked) << "the not-enough-currency popup";
  EXPECT_EQ(user->getBucks(), 4);
  EXPECT_EQ(waiting->getPublishTime(), publish);
  EXPECT_TRUE(card->getIsDeleted());
  manager->removeCurrentPopUp();
  // The refused press locked the buttons as well, so the second attempt needs this wait.
  pass(1.0);

  user->setBucks(7);
  // Emptied so that the pending orders section found below can only come from the speed-up.
  TKDeltaManager::sharedDeltaManager()->resetDelta();
  p->speedUpButtonPressed(nullptr);
  // 7 gems less the price of 5.
  EXPECT_EQ(user->getBucks(), 2);
  EXPECT_FALSE(card->getIsDeleted());
  // The slot opens because the publish time is moved to the present server time; the order itself
  // is kept and not generated again.
  EXPECT_EQ(waiting->getPublishTime(), VGGameLoader::sharedInstance()->getServerTime());
  EXPECT_FALSE(waiting->getIsOrderDeleted());
  EXPECT_NE(pendingSection("orders"), nullptr) << "recorded";
  EXPECT_TRUE(shown(p->shipMenuBtn_.get()));
}

TEST_F(OrdersPopupTest, ASavedSpeedUpCostBelowZeroChargesNothing) {
  ASSERT_TRUE(loadOrders("[" + savedOrder(4) + "]"));
  TKOrdersPopup* p = open();
  p->refreshViews(4);
  p->deleteButtonPressed(nullptr);
  pass(1.0);
  // Set on the order directly, after the deletion has written the level's regular price of 5.
  orderAt(4)->setSpeedUpCost(-3);
  p->speedUpButtonPressed(nullptr);
  // Subtracting the cost as it stands would give 7 - (-3) = 10 gems. The slot still opens, as with
  // a price of zero.
  EXPECT_EQ(user->getBucks(), 7) << "no gems credited";
  EXPECT_FALSE(p->getCard(4)->getIsDeleted());
}

TEST_F(OrdersPopupTest, EveryOutcomeOfAShortShipGivesTheButtonsBack) {
  ASSERT_TRUE(loadOrders("[" + savedOrder(2, "3_1_4:2,3_1_5:1") + "]"));
  stock(kFourCoins, 2);
  TKOrdersPopup* p = open();
  p->refreshViews(2);
  // The order has its two 3_1_4 but lacks the 3_1_5, so the ship button leads to the offer.
  EXPECT_FALSE(p->getCard(2)->getIsOrderCompleted());

  // The offer of the missing good, closed without buying.
  const unsigned stacked = manager->getStackedPopUpCount();
  p->shipButtonPressed(nullptr);
  ASSERT_GT(manager->getStackedPopUpCount(), stacked);
  // The buttons stay locked for as long as the offer is open; closing it without buying gives them
  // back.
  EXPECT_FALSE(p->getActionLock());
  manager->removeCurrentPopUp();
  EXPECT_TRUE(p->getActionLock());
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());
  EXPECT_EQ(storage()->getCountForKey(kFourCoins), 2);

  // Storage filled after the redraw: the check finds nothing missing and shows nothing.
  stock(kTenCoins, 1);
  // The card still carries the incomplete mark of its last redraw, so the press takes the offer's
  // way even though nothing is missing now. It must neither ship nor leave the buttons locked.
  p->shipButtonPressed(nullptr);
  EXPECT_EQ(manager->getStackedPopUpCount(), stacked);
  EXPECT_TRUE(p->getActionLock());
  EXPECT_TRUE(TKOrderTruck::sharedInstance()->getDeliveries().empty());

  // With the lock still held this close would be ignored and the popup would stay on the screen.
  p->closeButtonPressed(nullptr);
  EXPECT_EQ(p->getParent(), nullptr) << "close works";
}

TEST_F(OrdersPopupTest, BuyingTheMissingGoodsShipsAtOnce) {
  ASSERT_TRUE(loadOrders("[" + savedOrder(2, "3_1_4:2") + "]"));
  stock(kFourCoins, 1);
  TKOrdersPopup* p = open();
  p->refreshViews(2);
  p->shipButtonPressed(nullptr);
  stock(kFourCoins, 1);  // what the offer buys
  // Called as the offer does after a purchase. The order ships from here, without a second press
  // on the ship button, and both 3_1_4 are used up.
  p->resourceNeededCallback(true, 3);
  EXPECT_EQ(TKOrderTruck::sharedInstance()->getDeliveries().size(), 1u);
  EXPECT_EQ(storage()->getCountForKey(kFourCoins), 0);
}

// The ship closed its own bracket before the offer opened: the offer's answer, turned down or
// bought, ends no bracket of another flow.
TEST_F(OrdersPopupTest, TheShortageOffersAnswerLeavesOtherPostingBracketsOpen) {
  ASSERT_TRUE(loadOrders("[" + savedOrder(2, "3_1_4:2") + "]"));
  stock(kFourCoins, 1);
  TKOrdersPopup* p = open();
  p->refreshViews(2);
  TKGameState* state = TKGameState::sharedGameState();
  // The refusal comes first because it leaves the order standing for the round that buys; the
  // other way round there would be no order left to offer goods for.
  for (bool bought : {false, true}) {
    SCOPED_TRACE(bought);
    const unsigned stacked = manager->getStackedPopUpCount();
    p->shipButtonPressed(nullptr);
    ASSERT_GT(manager->getStackedPopUpCount(), stacked);
    EXPECT_FALSE(state->isPostingDisabled());
    // Stands for a flow that stopped posting on its own and has not finished yet.
    state->stopPosting();  // another flow's bracket
    if (bought) {
      stock(kFourCoins, 1);
      p->resourceNeededCallback(true, 3);
    } else {
      manager->removeCurrentPopUp();
    }
    // If the answer resumed posting once too often, it would end the other flow's bracket and this
    // would fail.
    EXPECT_TRUE(state->isPostingDisabled());
    state->resumePosting();
    EXPECT_FALSE(state->isPostingDisabled());
  }
  // One delivery for both rounds: the refusal sent none.
  EXPECT_EQ(TKOrderTruck::sharedInstance()->getDeliveries().size(), 1u);
}

TEST_F(OrdersPopupTest, MoreThanSixProductsShowSixAndAllCount) {
  ASSERT_TRUE(loadOrders("[" + savedOrder(5, "3_1_4:1,3_1_5:1,3_1_8:1,3_1_1:1,3_1_6:1,3_1_7:1,3_1_2:1") + "]"));
  // Stocks the first six goods and leaves out the seventh, 3_1_2. All six visible bubbles are
  // therefore complete, and a check limited to them would wrongly mark the order as ready.
  for (const char* key : {kFourCoins, kTenCoins, kOneCoin, "3_1_1", kFree, kOldVersion}) stock(key, 1);
  TKOrdersPopup* p = open();
  p->refreshViews(5);
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(shown(p->getBubble(k))) << k;
  EXPECT_FALSE(p->getCard(5)->getIsOrderCompleted()) << "the seventh is not held";
  EXPECT_FALSE(enabled(p->shipMenuBtn_.get()) && p->getCard(5)->getIsOrderCompleted());
}

TEST_F(OrdersPopupTest, AnOrderWithoutACardIsLeftOut) {
  ASSERT_TRUE(loadOrders("[" + savedOrder(1) + "]"));
  // Put into the map directly, because loading refuses a position off the board.
  KWRef<TKOrdersModel> stray = KWMakeRef<TKOrdersModel>();
  stray->setPosition(12);
  orders()->getOrdersMap()->setKeyValue("12", stray.get());
  TKOrdersPopup* p = open();
  // The popup has no card for 12, so drawing it must pass over the missing card and offer nothing
  // to ship.
  p->refreshViews(12);
  EXPECT_FALSE(enabled(p->shipMenuBtn_.get()));
  p->refreshViews(1);
  EXPECT_TRUE(shown(p->getCard(1)));
}

TEST_F(OrdersPopupTest, DuringTheTutorialDeleteAndNewsAreDisabledAndShipWaitsForTheInformationBox) {
  user->updateTutorialFlag(0);
  ASSERT_TRUE(loadOrders("[" + savedOrder(1) + "]"));
  // The goods are in storage, so a disabled ship button below is due to the tutorial and not to a
  // shortage.
  stock("3_1_1", 1);
  TKOrdersPopup* p = open();
  p->refreshViews(1);
  EXPECT_FALSE(enabled(p->deleteMenuBtn_.get()));
  EXPECT_FALSE(enabled(p->newsBtn_.get()));
  EXPECT_FALSE(enabled(p->shipMenuBtn_.get())) << "until step 45";
  // Sets the one step that ship waits for. The redraw after it enables ship, while delete stays
  // disabled for as long as the tutorial runs.
  TKTutorialManager::current()->embedTutorialBit(kTutorialStepInfoBoxShown);
  p->refreshViews(1);
  EXPECT_TRUE(enabled(p->shipMenuBtn_.get()));
  EXPECT_FALSE(enabled(p->deleteMenuBtn_.get()));
}

// The arrow of step 25, in the board on the farm, follows the popup: to the first card when it
// opens, holding on the first bubble of the chosen order until the information box was shown (45),
// then to ship, and back to the board when the popup closes.
TEST_F(OrdersPopupTest, DuringTheTutorialTheArrowLeadsFromTheCardToShipAndBackToTheBoard) {
  // Sets all bits below the step's own, so the earlier steps count as done and this one does not:
  // for a step 3 it would be binary 111, bits 0 to 2.
  user->updateTutorialFlag(static_cast<int32_t>((1u << kTutorialStepShipOrder) - 1));
  user->updateTutorialStep(kTutorialStepShipOrder);
  ASSERT_TRUE(loadOrders("[" + savedOrder(1) + "]"));
  stock("3_1_1", 1);
  engine::RefPtr<TKOrdersBoard> board = engine::RefPtr<TKOrdersBoard>::retain(TKOrdersBoard::getInstance("", ""));
  ASSERT_TRUE(board);
  TKMainController* farm = TKMainController::getMainController();
  // This test adds its board to the main layer itself, as the popup fixture has none; it therefore
  // also removes it at the end.
  farm->getMainLayer()->addChild(board.get());
  orders()->setTKOrdersBoard(board.get());
  TKTutorialManager* tutorial = TKTutorialManager::current();
  // Runs the tutorial's postponed work now, which puts the arrow on the board before the popup
  // opens.
  tutorial->performDelayedExecution();
  TKTutorialArrow* arrow = tutorial->getArrow();
  ASSERT_NE(arrow, nullptr);
  ASSERT_EQ(arrow->getParent(), board.get());
  auto* timelines = dynamic_cast<engine::LayoutAnimationManager*>(arrow->getUserObject());
  ASSERT_NE(timelines, nullptr);
  // The arrow, in the farm scene, stands over the node's box on the screen, pointing down at it.
  auto pointsAt = [&](engine::Node* target) {
    const engine::Rect box = target->boundingBox();
    // The target and the arrow have different parents, so the corners of the box are converted to
    // world coordinates before they are compared with the arrow's position.
    const engine::Point low = target->getParent()->convertToWorldSpace(box.origin);
    const engine::Point high = target->getParent()->convertToWorldSpace(
        engine::Point(box.origin.x + box.size.width, box.origin.y + box.size.height));
    const engine::Point at = arrow->getPosition();
    const float height = high.y - low.y;
    // Accepts a point across the width of the box and from its middle up to one box height above
    // its top: for a box from 100 to 140 that is 120 to 180. The arrow must also hang in the main
    // scene by then, no longer on the board.
    return arrow->getParent() == farm->getMainScene() && at.x >= low.x && at.x <= high.x &&
           at.y >= low.y + height / 2 && at.y <= high.y + height;
  };

  TKOrdersPopup* p = open();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(pointsAt(p->getCard(1))) << "the first card";
  EXPECT_STREQ(timelines->getRunningSequenceName(), "pointing");
  p->refreshViews(1);
  EXPECT_TRUE(pointsAt(p->getBubble(0))) << "the first bubble";
  EXPECT_STREQ(timelines->getRunningSequenceName(), "holdDown");
  // Here the arrow moves on without a redraw requested by the test; the tutorial tells the open
  // popup.
  tutorial->informationBoxShown();
  EXPECT_TRUE(pointsAt(p->shipMenuBtn_.get())) << "ship, once the information box was shown";
  EXPECT_STREQ(timelines->getRunningSequenceName(), "pointing");
  manager->removeCurrentPopUp();
  EXPECT_EQ(arrow->getParent(), board.get());
  EXPECT_EQ(arrow->getPosition(), board->getOrderBoardPosition());
  // The same arrow is moved back, not a new one made.
  EXPECT_EQ(tutorial->getArrow(), arrow);
  // The manager is told to forget the board before it leaves the layer, so it has none to redraw
  // after this test.
  orders()->setTKOrdersBoard(nullptr);
  board->removeFromParentAndCleanup(true);
}

TEST_F(OrdersPopupTest, ATruckAwayKeepsShipDisabledUntilItReturns) {
  ASSERT_TRUE(loadOrders("[" + savedOrder(1) + "]"));
  stock("3_1_1", 1);
  // Set before the popup opens; the tear-down purges the truck, so later tests get a fresh one.
  TKOrderTruck::sharedInstance()->setIsTruckAvailable(false);
  TKOrdersPopup* p = open();
  p->refreshViews(1);
  // The order counts as complete in spite of the absent truck, so the truck alone disables ship.
  EXPECT_TRUE(p->getCard(1)->getIsOrderCompleted());
  EXPECT_FALSE(enabled(p->shipMenuBtn_.get()));
  TKOrderTruck::sharedInstance()->setIsTruckAvailable(true);
  p->refreshViews(1);
  EXPECT_TRUE(enabled(p->shipMenuBtn_.get()));
}

// ---- card and bubble ----

TEST_F(OrdersPopupTest, ABubbleIsRedOnlyBelowTheAskedCount) {
  TKOrderItem* bubble = TKOrderItem::getInstance();
  ASSERT_NE(bubble, nullptr);
  struct Case {
    const char* held;
    bool red;
  };
  // The asked count is 3. Holding exactly 3 is enough and not red; 2 is the first count that is.
  for (const Case& c : {Case{"3", false}, Case{"2", true}, Case{"5", false}, Case{"0", true}}) {
    bubble->setItemCount(c.held, "3");
    const engine::Color3B colour = bubble->orderItemsAvailableCountLabel_->getColor();
    // The count is red only at full red with no green or blue, so another warning shade would not
    // pass.
    EXPECT_EQ(colour.r == 255 && colour.g == 0 && colour.b == 0, c.red) << c.held;
    EXPECT_EQ(text(bubble->orderItemsAvailableCountLabel_.get()), c.held);
    EXPECT_EQ(text(bubble->orderItemsCountLbl_.get()), "/3");
  }
  // The last case left 0 of 3 held, and the tick still appears: it follows this flag alone, not
  // the counts.
  bubble->setIsItemComplete(true);
  EXPECT_TRUE(shown(bubble->orderItemCompleteTick_.get()));
  bubble->setIsItemComplete(false);
  EXPECT_FALSE(shown(bubble->orderItemCompleteTick_.get()));
}

TEST_F(OrdersPopupTest, ABubbleWithoutACatalogueRowShowsThePlaceholder) {
  TKOrderItem* bubble = TKOrderItem::getInstance();
  ASSERT_NE(bubble, nullptr);
  bubble->setItemImage("9_9_9");
  // The key is kept although no product was found for it; only the picture falls back.
  EXPECT_EQ(bubble->getItemKey(), "9_9_9");
  EXPECT_EQ(bubble->orderItemImage_->getTexture(), TKUtil::textureFromFile(TKOrderItem::kPlaceholderImage));
}

TEST_F(OrdersPopupTest, ACountdownOfDaysCountsInHours) {
  TKOrderItemMenuCell* card = TKOrderItemMenuCell::getInstance();
  ASSERT_NE(card, nullptr);
  // Two days are 172800 seconds, or 48 hours. The hours run past 24 instead of turning into days.
  card->startTimer(kStart + 2 * 86400);
  EXPECT_EQ(text(card->timeLeft_.get()), "48:00:00");
}

TEST_F(OrdersPopupTest, ACardTapSelectsItsOrderAndLogsTheTutorialStepUntilItIsDone) {
  ASSERT_TRUE(loadOrders("[" + savedOrder(1) + "," + savedOrder(2) + "]"));
  TKOrdersPopup* p = open();
  // The handler is called directly and without a touch or an event, so the card must not read
  // either of them.
  p->getCard(2)->layerTouchEnded(nullptr, nullptr);
  EXPECT_EQ(p->getSelectedOrderKey(), "2");
  EXPECT_EQ(tapSounds(), 1);
  EXPECT_EQ(events("V120_ORDERBOARD2"), 0) << "the tutorial is over";
  EXPECT_EQ(running(p->getCard(2)), "pageClicked");
  // The flag follows the click animation: set while it plays, cleared again within the 0.3
  // seconds.
  EXPECT_TRUE(p->getCard(2)->getIsAnimating());
  app.advanceSeconds(0.3);
  EXPECT_FALSE(p->getCard(2)->getIsAnimating());
}

}  // namespace
}  // namespace orderstest
