// Placing a bought object, taking one from the inventory, moving a placed object and the refusals:
// what is charged, where the object ends up in the grid, the farm and the change set, and that
// posting is resumed after every drop.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "PlacementFixture.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/UI/DeleteConfirm/TKDeleteObjectConfirm.h"
#include "Classes/UI/Operations/TKManipulationOperation.h"
#include "Classes/UI/AttributeWindow/TKAttributeWindow.h"
#include "Classes/Storage/TKInventoryManager.h"
#include "Classes/Farm/TKShopPurchaseObjectDto.h"
#include "Classes/GameState/TKUser.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Touch.h"

namespace placementtest {
namespace {

// Both cells are in column 14, at rows 16 and 19. Some tests put a bench on each, so a bench based
// on one must leave the other's cells free. The usual move target, six rows on from kFree, is (14,
// 22), clear of both.
const GridPoint kFree = makeGridPoint(14, 16);
const GridPoint kOther = makeGridPoint(14, 19);

engine::Node* scene() { return TKMainController::getMainController()->getMainScene(); }

// Reads the game state's switch, which other flows can hold off as well. It tells that posting is
// stopped but not by whom; MoveEndTest asks isMovePostingHeld for that.
bool postingStopped() { return TKGameState::sharedGameState()->isPostingDisabled(); }

TEST_F(PlacementTest, ABoughtBenchOnFreeGroundIsChargedOnceAndRecorded) {
  TKUIObject* bench = propose(kBench);
  ASSERT_NE(bench, nullptr);
  // The ground is checked before the drop, so a failure further down points at the purchase and
  // not at a blocked cell.
  ASSERT_TRUE(freeFor(kFree, bench));
  EXPECT_EQ(controller->getMovingObject(), bench);
  EXPECT_TRUE(bench->getIsNewlyBought());
  EXPECT_EQ(bench->getParent(), farmLayer);

  EXPECT_TRUE(dragAndDrop(kFree));
  EXPECT_EQ(user->getCoins(), 120 - kBenchPrice);
  // The record gives the price as 30, so the balance goes from 120 to 90. Reading the records does
  // not use them up: the same single record is expected again after the later tap.
  EXPECT_EQ(newCurrencyRecords(), (std::vector<std::string>{"-30 DECORATION-2_1_1-BUY"}));
  EXPECT_EQ(user->getExperience(), 5u + kBenchXp);
  EXPECT_EQ(controller->getMovingObject(), nullptr);
  EXPECT_EQ(controller->getPurchaseObjInfo(), nullptr);
  // The flag marks a proposed object and goes down once the purchase is through; from then on a
  // drop counts as a move of a placed object.
  EXPECT_FALSE(bench->getIsNewlyBought());
  EXPECT_EQ(bench->getParent(), farmLayer);
  EXPECT_EQ(grid->getUIObjectAtModelPoint(kFree), bench);
  EXPECT_EQ(bench->getObjectLocation(), kFree);
  EXPECT_EQ(farmDecorations(), 1);
  EXPECT_EQ(pendingCount("decorations"), 1);
  EXPECT_FALSE(postingStopped());

  // A later tap elsewhere neither charges again nor records again.
  controller->singleTouchEventAtModelPoint(kOther, engine::Point(1, 1));
  EXPECT_EQ(user->getCoins(), 120 - kBenchPrice);
  EXPECT_EQ(newCurrencyRecords().size(), 1u);
}

TEST_F(PlacementTest, ABoughtBenchOnAnOccupiedCellChargesNothingAndReopensTheShop) {
  // placedBench charges for its bench but leaves no new currency record and no pending entry
  // behind. The empty list and the zero count below rely on that, since they are meant to speak
  // for the second bench alone.
  TKUIObject* first = placedBench(kFree);
  // The test ends by expecting an open shop, so the shop is opened, closed and checked as closed
  // first. The open state at the end can then come from the refused drop alone.
  hud->openShop(1, "");
  hud->closeShopIfOpen(false);
  ASSERT_FALSE(hud->getIsShopOpen());
  const int32_t coins = user->getCoins();

  TKUIObject* second = propose(kBench);
  // The refusal takes the bench off the farm layer, which may drop the last reference to it.
  // Holding one here keeps the object alive for the getParent check.
  engine::RefPtr<TKUIObject> held = engine::RefPtr<TKUIObject>::retain(second);
  EXPECT_FALSE(dragAndDrop(kFree));
  EXPECT_EQ(user->getCoins(), coins);
  EXPECT_TRUE(newCurrencyRecords().empty());
  EXPECT_EQ(second->getParent(), nullptr);
  EXPECT_EQ(controller->getMovingObject(), nullptr);
  EXPECT_EQ(grid->getUIObjectAtModelPoint(kFree), first);
  EXPECT_EQ(farmDecorations(), 1);
  EXPECT_EQ(pendingCount("decorations"), 0);
  EXPECT_EQ(floatingMessage(), "NOT_ENOUGH_SPACE");
  EXPECT_TRUE(hud->getIsShopOpen());
  EXPECT_FALSE(postingStopped());
}

TEST_F(PlacementTest, ABenchHeldInTheInventoryIsTakenFromItAndNotCharged) {
  TKInventoryManager* inventory = TKGameState::sharedGameState()->getInventoryManager();
  ASSERT_TRUE(inventory->addItemForKey(kBench, 1, engine::Point(0, 0), true));
  // The proposal is the same call as for a purchase. The one bench in stock makes the difference:
  // the drop takes the count from 1 to 0 and the coins stay at 120.
  TKUIObject* bench = propose(kBench);
  EXPECT_TRUE(dragAndDrop(kFree));
  EXPECT_EQ(user->getCoins(), 120);
  EXPECT_TRUE(newCurrencyRecords().empty());
  EXPECT_EQ(inventory->getInventoryCountForItem(kBench), 0);
  EXPECT_EQ(grid->getUIObjectAtModelPoint(kFree), bench);
  EXPECT_EQ(farmDecorations(), 1);
}

TEST_F(PlacementTest, MissingCoinsLeaveTheBenchProposedUntilTheShortagePopUpAnswers) {
  struct Case {
    bool bought;
  };
  // The refused case has to run first, because it leaves kFree empty for the next one. The other
  // way round, the bought bench would still stand there and block the second drop.
  for (const Case& c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.bought);
    user->setCoins(10);
    TKUIObject* bench = propose(kBench);
    engine::RefPtr<TKUIObject> held = engine::RefPtr<TKUIObject>::retain(bench);
    EXPECT_FALSE(dragAndDrop(kFree));
    // The drop returns false here as on an occupied cell, but the bench stays in hand and the
    // purchase stays open, because the player can still get the coins. With 10 coins and a price
    // of 30, nothing is taken yet.
    EXPECT_EQ(controller->getMovingObject(), bench);
    ASSERT_NE(controller->getPurchaseObjInfo(), nullptr);
    EXPECT_EQ(user->getCoins(), 10);
    // The purchase keeps the cell of the drop, which lets the answer place the bench there without
    // a second touch.
    EXPECT_EQ(controller->getPurchaseObjInfo()->getModelPoint(), kFree);

    // The answer makes the controller let go of its purchase while the callback of that same
    // object is still running, so the test keeps its own reference across the call.
    KWRef<TKShopPurchaseObjectDto> purchase = KWRef<TKShopPurchaseObjectDto>::retain(controller->getPurchaseObjInfo());
    // The coins must be there before the callback, which charges the price itself: 100 minus 30
    // leaves 70.
    if (c.bought) user->setCoins(100);  // the popup sold the missing coins
    purchase->resourceNeededCallback(c.bought, 0);
    EXPECT_EQ(controller->getMovingObject(), nullptr);
    EXPECT_EQ(controller->getPurchaseObjInfo(), nullptr);
    EXPECT_FALSE(postingStopped());
    if (c.bought) {
      EXPECT_EQ(user->getCoins(), 100 - kBenchPrice);
      EXPECT_EQ(grid->getUIObjectAtModelPoint(kFree), bench);
      EXPECT_EQ(farmDecorations(), 1);
    } else {
      EXPECT_EQ(bench->getParent(), nullptr);
      EXPECT_EQ(grid->getUIObjectAtModelPoint(kFree), nullptr);
      EXPECT_EQ(farmDecorations(), 0);
    }
  }
}

// isObjectDraggingMode does more than answer a question. When a new bench is in hand and the touch
// misses it, the call also cancels the proposal, removes the bench and brings the shop back. No
// coins move, since the charge belongs to the drop.
TEST_F(PlacementTest, ATapElsewhereWhileANewBenchWaitsOffTheGridRemovesIt) {
  hud->openShop(1, "");
  hud->closeShopIfOpen(false);
  TKUIObject* bench = propose(kBench);
  engine::RefPtr<TKUIObject> held = engine::RefPtr<TKUIObject>::retain(bench);
  // The new bench has no picture to hit: the touch lands elsewhere.
  EXPECT_FALSE(controller->isObjectDraggingMode(kOther, engine::Point(1, 1)));
  EXPECT_EQ(bench->getParent(), nullptr);
  EXPECT_EQ(controller->getMovingObject(), nullptr);
  EXPECT_EQ(user->getCoins(), 120);
  EXPECT_EQ(farmDecorations(), 0);
  EXPECT_TRUE(hud->getIsShopOpen());
  EXPECT_FALSE(postingStopped());
}

TEST_F(PlacementTest, APlacedBenchDroppedOnAnOccupiedCellGoesBackToItsCells) {
  TKUIObject* bench = placedBench(kFree);
  TKUIObject* other = placedBench(kOther);
  controller->setSelectedObject(bench);
  // A pick-up takes two steps in this order: the object is made the selected one, then the long
  // press turns the selection into the moving object and clears it. Posting is stopped from here
  // until the move ends.
  controller->objectSelectTouchEventAtModelPoint(kFree, engine::Point(1, 1));
  EXPECT_EQ(controller->getMovingObject(), bench);
  EXPECT_EQ(controller->getSelectedObject(), nullptr);
  EXPECT_TRUE(postingStopped());

  // A placed bench dropped on taken cells reports true, where a new one reports false: it has
  // cells to return to, so the drop is settled and the move is over.
  EXPECT_TRUE(dragAndDrop(kOther));
  EXPECT_EQ(controller->getMovingObject(), nullptr);
  EXPECT_EQ(bench->getObjectLocation(), kFree);
  // The sprite followed the drag to kOther, so its position is checked as well as the grid.
  // Resetting the grid alone would leave the picture on the wrong cells.
  EXPECT_EQ(bench->getPosition(), Settings::getPositionAt(tiles, kFree));
  EXPECT_EQ(grid->getUIObjectAtModelPoint(kFree), bench);
  EXPECT_EQ(grid->getUIObjectAtModelPoint(kOther), other);
  EXPECT_EQ(bench->getParent(), farmLayer);
  // The bench is back where it began, so there is no change to record. The 60 coins missing from
  // the balance are the price of the two benches set up above.
  EXPECT_EQ(pendingCount("decorations"), 0);
  EXPECT_EQ(floatingMessage(), "NOT_ENOUGH_SPACE");
  EXPECT_EQ(user->getCoins(), 120 - 2 * kBenchPrice);
  EXPECT_FALSE(postingStopped());
}

TEST_F(PlacementTest, APlacedBenchMovedToFreeCellsStaysInMoveModeUntilATapElsewhere) {
  TKUIObject* bench = placedBench(kFree);
  const GridPoint target = makeGridPoint(kFree.x, kFree.y + 6);
  controller->setSelectedObject(bench);
  controller->objectSelectTouchEventAtModelPoint(kFree, engine::Point(1, 1));
  ASSERT_TRUE(freeFor(target, bench));

  // The drop moves the grid entry at once, from (14, 16) to (14, 22), yet the bench stays in hand
  // so that it can be dragged on.
  EXPECT_TRUE(dragAndDrop(target));
  EXPECT_EQ(controller->getMovingObject(), bench);
  EXPECT_EQ(grid->getUIObjectAtModelPoint(target), bench);
  EXPECT_EQ(grid->getUIObjectAtModelPoint(kFree), nullptr);

  // This tap ends the move and writes the one pending entry. Moving is free: the balance stays at
  // 90, which is 120 less the first purchase.
  controller->singleTouchEventAtModelPoint(kOther, engine::Point(1, 1));
  EXPECT_EQ(controller->getMovingObject(), nullptr);
  EXPECT_EQ(bench->getObjectLocation(), target);
  EXPECT_EQ(pendingCount("decorations"), 1);
  EXPECT_EQ(user->getCoins(), 120 - kBenchPrice);
  EXPECT_FALSE(postingStopped());
}

TEST_F(PlacementTest, OpeningTheShopOrTheSocialPanelPutsDownTheObjectInHand) {
  const std::pair<const char*, std::function<void()>> panels[] = {
      {"shop", [this] { hud->shopClicked(nullptr); }},
      {"social panel", [this] { hud->socialClicked(nullptr); }},
  };
  int moves = 0;
  for (const auto& panel : panels) {
    SCOPED_TRACE(panel.first);
    TKUIObject* bench = placedBench(kFree);
    // The postfix increment gives each round its own target: row 22 in the first and row 25 in the
    // second.
    const GridPoint target = makeGridPoint(kFree.x, kFree.y + 6 + 3 * moves++);
    controller->setSelectedObject(bench);
    controller->objectSelectTouchEventAtModelPoint(kFree, engine::Point(1, 1));
    ASSERT_TRUE(freeFor(target, bench));
    ASSERT_TRUE(dragAndDrop(target));
    ASSERT_EQ(controller->getMovingObject(), bench);
    // The count is read after the drop and just before the panel opens, so the one extra entry
    // comes from the panel ending the move and not from the drop.
    const int pending = pendingCount("decorations");

    panel.second();
    EXPECT_EQ(controller->getMovingObject(), nullptr) << "nothing stays in hand under the panel";
    EXPECT_EQ(bench->getObjectLocation(), target);
    EXPECT_EQ(grid->getUIObjectAtModelPoint(target), bench);
    EXPECT_EQ(pendingCount("decorations"), pending + 1) << "the move is recorded";
    EXPECT_FALSE(postingStopped());
    // Both panels are closed whichever one was opened, since either call allows for a panel that
    // is not open. Taking the bench off the farm then clears the ground for the next round.
    hud->closeShopIfOpen(true);
    hud->closeSocialUiIfOpen();
    controller->removeObject(bench, kRemoveOperationFromFarm);
  }
}

// The ways a move ends.
enum class MoveEnd { kPlaced, kRefusedOnOccupiedCell, kOfferTurnedDown, kPutDownByATap, kDroppedOnOccupiedCell,
                     // moveEndName uses these values as indexes into its table, so a new end has
                     // to go into the same position in both lists.
                     kPutDownAsTheShopOpens };

// Runs one complete move for each value of MoveEnd. The helpers leave the outcome to the test
// body, which makes the same checks for every end; a new end therefore needs a branch in move and
// no new checks.
class MoveEndTest : public PlacementTest, public ::testing::WithParamInterface<MoveEnd> {
 protected:
  // The long press goes to kFree whatever object is passed, so the object must stand there. The
  // hold is asked for by isMovePostingHeld because the test has already stopped posting itself,
  // which makes the general switch useless as proof.
  void pickUp(TKUIObject* object) {
    controller->setSelectedObject(object);
    controller->objectSelectTouchEventAtModelPoint(kFree, engine::Point(1, 1));
    EXPECT_TRUE(controller->isMovePostingHeld());
  }
  void move(MoveEnd end) {
    const GridPoint target = makeGridPoint(kFree.x, kFree.y + 6);
    // Declared ahead of the switch because C++ does not let a later case label jump over an
    // initialised local. The offer below sits in its own braces for the same reason.
    TKUIObject* placed = nullptr;
    switch (end) {
      case MoveEnd::kPlaced:
        propose(kBench);
        EXPECT_TRUE(dragAndDrop(kFree));
        return;
      case MoveEnd::kRefusedOnOccupiedCell:
        placedBench(kFree);
        propose(kBench);
        EXPECT_FALSE(dragAndDrop(kFree));
        return;
      case MoveEnd::kOfferTurnedDown: {
        user->setCoins(10);
        propose(kBench);
        EXPECT_FALSE(dragAndDrop(kFree));
        KWRef<TKShopPurchaseObjectDto> offer = KWRef<TKShopPurchaseObjectDto>::retain(controller->getPurchaseObjInfo());
        // A failed ASSERT returns from this helper, which gtest allows in a void function only.
        // The calling test then still goes on with its own checks.
        ASSERT_NE(offer, nullptr);
        offer->resourceNeededCallback(false, 0);
        return;
      }
      case MoveEnd::kPutDownByATap:
        pickUp(placedBench(kFree));
        // The drop on free cells leaves the bench in hand, so a second event is needed to end the
        // move: the tap here, the opening shop in the last case.
        EXPECT_TRUE(dragAndDrop(target));
        controller->singleTouchEventAtModelPoint(kOther, engine::Point(1, 1));
        return;
      case MoveEnd::kDroppedOnOccupiedCell:
        placed = placedBench(kFree);
        placedBench(kOther);
        pickUp(placed);
        EXPECT_TRUE(dragAndDrop(kOther));
        return;
      case MoveEnd::kPutDownAsTheShopOpens:
        pickUp(placedBench(kFree));
        EXPECT_TRUE(dragAndDrop(target));
        hud->shopClicked(nullptr);
        hud->closeShopIfOpen(true);
        return;
    }
  }
};

// However a move ends, it closes its own posting hold once and nothing else: a bracket of another
// flow open around it stays open, and none of the move's stays open after it.
TEST_P(MoveEndTest, ClosesItsPostingHoldOnce) {
  TKGameState* state = TKGameState::sharedGameState();
  // Seen as a count, this bracket is 1, the move's hold makes it 2 and its end brings it back to
  // 1. A move that closed twice would reach 0 and fail the first posting check; one that never
  // closed would still leave 1 after resumePosting and fail the last.
  state->stopPosting();  // another flow's bracket
  move(GetParam());
  EXPECT_EQ(controller->getMovingObject(), nullptr);
  EXPECT_FALSE(controller->isMovePostingHeld());
  EXPECT_TRUE(state->isPostingDisabled()) << "the move ended a bracket it did not open";
  state->resumePosting();
  EXPECT_FALSE(state->isPostingDisabled()) << "the move left its hold open";
}

// The name becomes the suffix of the test's name, which gtest wants unique and made of letters,
// digits or underscores. kOfferTurnedDown has the value 2 and so picks "OfferTurnedDown".
std::string moveEndName(const ::testing::TestParamInfo<MoveEnd>& info) {
  static const char* const kNames[] = {"Placed",         "RefusedOnOccupiedCell", "OfferTurnedDown",
                                       "PutDownByATap",  "DroppedOnOccupiedCell", "PutDownAsTheShopOpens"};
  return kNames[static_cast<int>(info.param)];
}

// The values are listed by hand, so a new MoveEnd runs only once it is added here too.
INSTANTIATE_TEST_SUITE_P(Ends, MoveEndTest,
                         ::testing::Values(MoveEnd::kPlaced, MoveEnd::kRefusedOnOccupiedCell, MoveEnd::kOfferTurnedDown,
                                           MoveEnd::kPutDownByATap, MoveEnd::kDroppedOnOccupiedCell,
                                           MoveEnd::kPutDownAsTheShopOpens),
                         moveEndName);

TEST_F(PlacementTest, AFarmLayerPointConvertsToTheCellUnderIt) {
  // The cells include the origin and (20, 3), whose coordinates lie far apart, so a mix-up of x
  // and y would show.
  for (const GridPoint cell : {kFree, kOther, makeGridPoint(0, 0), makeGridPoint(20, 3)}) {
    const engine::Point at = Settings::getPositionAt(tiles, cell);
    const GridPoint found = TKUtil::convertLayerPointToGridPoint(at);
    // The first check ties the shortcut to the full conversion with the map's own sizes, the
    // second ties it to the cell the point was made from. Two conversions wrong in the same way
    // would pass the first and fail the second.
    EXPECT_EQ(found, Settings::getPointAt(at, tiles->getMapTileSize(), tiles->getLayerSize()));
    EXPECT_EQ(found, cell) << cell.x << "," << cell.y;
  }
}

TEST_F(PlacementTest, TheTrashButtonOfTheMoveWindowAsksBeforeDeleting) {
  TKUIObject* bench = placedBench(kFree);
  controller->setSelectedObject(bench);
  controller->objectSelectTouchEventAtModelPoint(kFree, engine::Point(1, 1));
  ASSERT_EQ(controller->getMovingObject(), bench);
  ASSERT_NE(controller->getAttributeWindow(), nullptr);
  // The operation is built by hand and its touch end is called directly, so no picture has to be
  // hit. It acts on the controller's moving object, which is why the pick-up comes first.
  TKManipulationOperation* trash = TKManipulationOperation::spriteWithImageR("trash_n.png");
  trash->setOperationType(kManipulationDelete);
  trash->handleTouchEnd(nullptr);
  // The cast gives null both when no child has the tag and when the child is of another type, so
  // one check covers presence and kind.
  EXPECT_NE(dynamic_cast<TKDeleteObjectConfirm*>(hud->getChildByTag(10018)), nullptr);
  EXPECT_EQ(controller->getAttributeWindow(), nullptr) << "the window gives way to the question";
  EXPECT_EQ(controller->getMovingObject(), bench);
  EXPECT_EQ(grid->getUIObjectAtModelPoint(kFree), bench) << "nothing is deleted before the answer";
  // The question is still waiting for an answer, so it is taken down here and does not stay behind
  // in the shared pop-up manager.
  TKGameState::sharedGameState()->getPopUpManager()->removeAllPopUps();
}

TEST_F(PlacementTest, TheDragOffsetKeepsTheGrabbedCellUnderTheFinger) {
  TKUIObject* bench = placedBench(kFree);
  controller->setSelectedObject(bench);
  // Picked one cell off its base: the object follows one cell behind the finger.
  controller->objectSelectTouchEventAtModelPoint(makeGridPoint(kFree.x + 1, kFree.y), engine::Point(1, 1));
  // The offset is the base minus the touched cell: (14, 16) minus (15, 16) gives (-1, 0). Added to
  // the finger's cell (15, 22) in the drag below, it puts the bench at (14, 22).
  EXPECT_EQ(controller->getDragOffset(), makeGridPoint(-1, 0));
  // The pick opens the window for the moving object; it follows the drag.
  TKAttributeWindow* window = controller->getAttributeWindow();
  ASSERT_NE(window, nullptr);
  const engine::Point windowBefore = window->getPosition();
  controller->applyCurrentActionOnTouchesMovedAtModelPoint(makeGridPoint(kFree.x + 1, kFree.y + 6));
  EXPECT_EQ(bench->getPosition(), Settings::getPositionAt(tiles, makeGridPoint(kFree.x, kFree.y + 6)));
  EXPECT_NE(window->getPosition(), windowBefore);
  // The bench was dragged but not dropped, so its base is still (14, 16). The last case below
  // counts on that: touched at (10, 12), the offset comes to (4, 4).
  controller->confirmMove();

  struct Case {
    GridPoint point;
    bool withObject;
    GridPoint offset;
  };
  // A touch at (0, 0) gives no offset even with an object, where plain subtraction would give (14,
  // 16). Without an object there is no base to subtract from, so the offset is zero as well.
  const Case cases[] = {
      {makeGridPoint(0, 0), true, makeGridPoint(0, 0)},
      {makeGridPoint(10, 12), false, makeGridPoint(0, 0)},
      {makeGridPoint(10, 12), true, makeGridPoint(kFree.x - 10, kFree.y - 12)},
  };
  for (const Case& c : cases) {
    controller->setTouchDiffFromBaseForDrag(c.point, c.withObject ? bench : nullptr);
    EXPECT_EQ(controller->getDragOffset(), c.offset) << c.point.x << "," << c.point.y << " " << c.withObject;
  }
}

TEST_F(PlacementTest, ALongPressWhileAnObjectMovesOnlyEndsThatMove) {
  TKUIObject* bench = placedBench(kFree);
  TKUIObject* other = placedBench(kOther);
  controller->setSelectedObject(bench);
  controller->objectSelectTouchEventAtModelPoint(kFree, engine::Point(1, 1));
  ASSERT_EQ(controller->getMovingObject(), bench);
  controller->setSelectedObject(other);
  // The second long press is used up by ending the first move. The other bench is not picked up
  // although it is selected, so nothing is in hand afterwards and posting runs again.
  controller->objectSelectTouchEventAtModelPoint(kOther, engine::Point(1, 1));
  EXPECT_EQ(controller->getMovingObject(), nullptr);
  EXPECT_EQ(grid->getUIObjectAtModelPoint(kFree), bench);
  EXPECT_FALSE(postingStopped());
}

TEST_F(PlacementTest, MovingAFencePieceRefitsTheFencesAtItsOldAndNewCells) {
  auto placeFence = [&](GridPoint cell) {
    TKUIObject* fence = propose(kFence);
    EXPECT_TRUE(dragAndDrop(cell)) << cell.x << "," << cell.y;
    return fence;
  };
  // The pieces at (10, 10) and (11, 10) are neighbours, and (10, 14) waits beside the later target
  // (11, 14). The move therefore takes a neighbour from one piece and gives one to another.
  TKUIObject* left = placeFence(makeGridPoint(10, 10));
  TKUIObject* moved = placeFence(makeGridPoint(11, 10));
  TKUIObject* target = placeFence(makeGridPoint(10, 14));
  // Buying the three pieces has recorded each of them already. Without this reset the search below
  // would find them even if the move recorded nothing.
  TKDeltaManager::sharedDeltaManager()->resetDelta();

  controller->setSelectedObject(moved);
  controller->objectSelectTouchEventAtModelPoint(makeGridPoint(11, 10), engine::Point(1, 1));
  EXPECT_TRUE(dragAndDrop(makeGridPoint(11, 14)));
  controller->confirmMove();
  EXPECT_EQ(moved->getObjectLocation(), makeGridPoint(11, 14));

  // The piece left behind and the piece beside the new place are both redone and recorded.
  std::vector<std::string> recorded;
  // With no decorations recorded the cast gives null and the list stays empty, so the missing
  // entries show up as failures in the loop below and not as a crash here.
  if (KWArray* entries = dynamic_cast<KWArray*>(TKDeltaManager::sharedDeltaManager()->getGridMap()->getValueForKey("decorations"))) {
    for (int i = 0; i < entries->count(); ++i) {
      if (auto* entry = dynamic_cast<KWMap*>(entries->getValueAtIndex(i))) recorded.push_back(entry->getStringValueForKey("cid", ""));
    }
  }
  for (TKUIObject* fence : {left, moved, target}) {
    const std::string cid = fence->getobjectModel()->getClientId();
    EXPECT_NE(std::find(recorded.begin(), recorded.end(), cid), recorded.end()) << cid;
  }
}

TEST_F(PlacementTest, AnItemDraggedOutOfTheShopIsProposedUnderTheFinger) {
  auto touchAt = [](float x, float y) {
    // A new object starts with one reference; adopt takes that one over without adding another, so
    // the touch is freed along with the last RefPtr.
    engine::RefPtr<engine::Touch> touch = engine::RefPtr<engine::Touch>::adopt(new engine::Touch());
    touch->setTouchInfo(0, x, y);
    return touch;
  };
  engine::RefPtr<engine::Touch> touch = touchAt(480, 320);
  hud->createGridObjectWithItemType(VGObject::getObjectForKey(kBench), kObjectTypeDecoration, touch.get());
  TKUIObject* first = controller->getMovingObject();
  ASSERT_NE(first, nullptr);
  // The second proposal removes this bench, so a reference is held to be able to ask for its
  // parent afterwards.
  engine::RefPtr<TKUIObject> held = engine::RefPtr<TKUIObject>::retain(first);
  EXPECT_TRUE(first->getIsNewlyBought());
  EXPECT_TRUE(controller->getIsObjectDragging());
  EXPECT_EQ(first->getParent(), farmLayer);
  EXPECT_EQ(first->getZOrder(), kZOrderRaised);
  // A proposed object has no cell yet and carries (255, 255) as its location until a drop gives it
  // one.
  EXPECT_EQ(first->getObjectLocation(), makeGridPoint(255, 255));

  // A second item replaces the first, which never reaches the farm.
  controller->createAndProposeUIObject(VGObject::getObjectForKey(kBench), kObjectTypeDecoration, touch.get());
  EXPECT_NE(controller->getMovingObject(), first);
  EXPECT_EQ(first->getParent(), nullptr);
  EXPECT_EQ(farmDecorations(), 0);
  EXPECT_EQ(user->getCoins(), 120);
}

TEST_F(PlacementTest, ALongPressReplacesAnOpenWindowWithTheMoveWindow) {
  TKUIObject* bench = placedBench(kFree);
  TKUIObject* other = placedBench(kOther);
  controller->setSelectedObject(other);
  controller->createAttributeWindow(scene(), engine::Point(10, 10));
  // Besides keeping the old window readable after its removal, this reference keeps its memory in
  // use. The new window cannot land at the same address, so comparing the two pointers is
  // meaningful.
  engine::RefPtr<TKAttributeWindow> before = engine::RefPtr<TKAttributeWindow>::retain(controller->getAttributeWindow());
  ASSERT_NE(before.get(), nullptr);

  controller->setSelectedObject(bench);
  controller->objectSelectTouchEventAtModelPoint(kFree, engine::Point(1, 1));
  EXPECT_EQ(controller->getMovingObject(), bench);
  EXPECT_EQ(before->getParent(), nullptr);
  ASSERT_NE(controller->getAttributeWindow(), nullptr);
  EXPECT_NE(controller->getAttributeWindow(), before.get());
  EXPECT_EQ(controller->getAttributeWindow()->getParent(), scene());
  // Ending the move closes the window that came with it, so no window is left pointing at an
  // object that is no longer in hand.
  controller->confirmMove();
  EXPECT_EQ(controller->getAttributeWindow(), nullptr);
}

}  // namespace
}  // namespace placementtest
