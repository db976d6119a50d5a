// The attribute window over a plow patch: which crops it offers, the background, paging and
// layout of the icons, the speed-up price and its timer, the crop speed-up chain, touches, the
// maker output panel and the manipulation buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AttributeWindowFixture.h"
#include "Classes/UI/Operations/TKManipulationOperation.h"
#include "Classes/UI/AttributeWindow/TKOutputSprite.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"

namespace attributewindow {
namespace {

using engine::Point;

// Crops that the app's version n offers n of: crop i needs version i and shows from level i,
// so the window lists them in number order. The player has reached every level.
std::vector<Crop> cropsForVersions(int count) {
  std::vector<Crop> crops;
  // Only level and lowest version vary; the other fields keep their defaults. With count 16 and
  // app version 4, crops 1 to 4 are offered.
  for (int i = 1; i <= count; ++i) crops.push_back(Crop{i, i});
  return crops;
}

TEST_F(AttributeWindowTest, EmptyPatchOffersUnlockedCropsAndTheTwoLowestLockedOnes) {
  // Levels 1, 3, 5 are open to a level-5 player; 6 and 7 are the two lowest locked; 8 and 9 are
  // further locked; a level-2 crop needs a newer app; a level-0 crop is never offered.
  writeCrops({Crop{8}, Crop{1}, Crop{6}, Crop{3}, Crop{9}, Crop{5}, Crop{7}, Crop{2, 5}, Crop{0}});
  TKAttributeWindow* window = open(placePatch("p1", 5));
  ASSERT_NE(window, nullptr);
  // Ids follow the order of the rows above, while the window sorts by level: levels 1, 3 and 5 are
  // rows 2, 4 and 6, and the locked levels 6 and 7 are rows 3 and 7.
  EXPECT_EQ(iconKeys(window), (std::vector<std::string>{cropKey(2), cropKey(4), cropKey(6), cropKey(3), cropKey(7)}));
  std::vector<bool> enabled;
  for (TKOperation* icon : icons(window)) enabled.push_back(icon->isEnabled());
  EXPECT_EQ(enabled, (std::vector<bool>{true, true, true, false, false}));
  // Only icons that can be dragged get an arrow.
  EXPECT_EQ(window->getDragArrows()->count(), 3u);
}

TEST_F(AttributeWindowTest, OperationCountDecidesBackgroundScaleAndPages) {
  struct Case {
    int operations;
    bool small;
    float smallScaleY;  // checked with the small background
    int pages;
    bool thirdBullet;
    unsigned firstPageIcons;
  };
  // Up to three operations fit the small background. Four and five use the big one without paging,
  // shown as 0 pages. From six on a page holds five, so 6 needs 2 pages and 15 needs 3; 16 would
  // need a fourth but stays at 3.
  const Case cases[] = {
      {1, true, 0.4f, 0, false, 1},   {3, true, 1.1f, 0, false, 3},  {4, false, 0, 0, false, 4},
      {5, false, 0, 0, false, 5},     {6, false, 0, 2, false, 5},    {15, false, 0, 3, true, 5},
      {16, false, 0, 3, true, 5},
  };
  writeCrops(cropsForVersions(16));
  // Above the highest crop level, so no crop is locked and the app version alone sets the number
  // of operations.
  user()->setLevel(20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operations);
    setAppVersion(static_cast<float>(c.operations));
    // The column moves with the case, from 6 up to 21, so each patch stands on its own spot of the
    // grid.
    TKAttributeWindow* window = open(placePatch("p" + std::to_string(c.operations), 5 + c.operations));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getSortedInputKeys()->count(), c.operations);
    EXPECT_EQ(window->smallInputWindowBg->isVisible(), c.small);
    EXPECT_EQ(window->bigInputWindowBg->isVisible(), !c.small);
    if (c.small) {
      EXPECT_FLOAT_EQ(window->smallInputWindowBg->getScaleY(), c.smallScaleY);
    }
    EXPECT_EQ(window->getPageCount(), c.pages);
    EXPECT_EQ(window->inputButtonsMenu->isVisible(), c.pages > 0);
    EXPECT_EQ(window->page3Bullet->isVisible(), c.thirdBullet);
    EXPECT_EQ(window->getCurrentPage(), 1);
    EXPECT_EQ(window->getOperationSprites()->count(), c.firstPageIcons);
    // Closes this round's window so that the next case starts without one.
    controller->removeAttributeWindow(true, false);
  }
}

TEST_F(AttributeWindowTest, MoreButtonCyclesThePagesAndNeverShowsTheSixteenth) {
  writeCrops(cropsForVersions(16));
  user()->setLevel(20);
  setAppVersion(16);
  TKAttributeWindow* window = open(placePatch("p1", 5));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->page1Bullet->isSelected());
  // Page p starts at crop (p - 1) * 5 + 1, so 6 and then 11. The third press wraps round to page
  // 1.
  const std::vector<std::pair<int, std::string>> expected = {{2, cropKey(6)}, {3, cropKey(11)}, {1, cropKey(1)}};
  for (const auto& [page, firstKey] : expected) {
    window->moreButtonPressed(nullptr);
    EXPECT_EQ(window->getCurrentPage(), page);
    ASSERT_EQ(iconKeys(window).size(), 5u);
    EXPECT_EQ(iconKeys(window).front(), firstKey);
    EXPECT_EQ(window->page1Bullet->isSelected(), page == 1);
    EXPECT_EQ(window->page2Bullet->isSelected(), page == 2);
    EXPECT_EQ(window->page3Bullet->isSelected(), page == 3);
  }
  // Two presses from page 1 lead to page 3, which ends at crop 15. Crop 16 is counted among the
  // keys but has no page.
  window->moreButtonPressed(nullptr);
  window->moreButtonPressed(nullptr);
  EXPECT_EQ(iconKeys(window).back(), cropKey(15));
}

TEST_F(AttributeWindowTest, TapOnTheMoreButtonTurnsThePage) {
  writeCrops(cropsForVersions(6));
  user()->setLevel(20);
  setAppVersion(6);
  TKAttributeWindow* window = open(placePatch("p1", 5));
  ASSERT_NE(window, nullptr);
  app.advanceSeconds(0.5);
  // The background's position is in the window's coordinates, while a tap needs world coordinates.
  const Point more = window->convertToWorldSpace(window->bigInputWindowBg->getPosition());
  app.tap(more);
  EXPECT_EQ(window->getCurrentPage(), 2);
  EXPECT_EQ(iconKeys(window), std::vector<std::string>{cropKey(6)});
  // The tap has to be taken by the button; one counted as outside would have closed the window.
  EXPECT_EQ(controller->getAttributeWindow(), window);
}

TEST_F(AttributeWindowTest, IconsStandInTwoColumnsAndLaterPagesCountOneLess) {
  struct Case {
    int operations;
    int pressesOfMore;
    std::vector<Point> positions;
  };
  // The column at x 290 takes three icons, 100 apart, and the rest go to x 163, which starts at
  // 340. The lower start is 265 or 270 depending on the count.
  const Case cases[] = {
      {2, 0, {Point(290, 265), Point(290, 365)}},
      {4, 0, {Point(290, 270), Point(290, 370), Point(290, 470), Point(163, 340)}},
      {5, 0, {Point(290, 270), Point(290, 370), Point(290, 470), Point(163, 340), Point(163, 440)}},
      // Page 2 with two icons lays out as one (from 270), with four as three (from 265).
      {7, 1, {Point(290, 270), Point(290, 370)}},
      {9, 1, {Point(290, 265), Point(290, 365), Point(290, 465), Point(163, 340)}},
  };
  writeCrops(cropsForVersions(9));
  user()->setLevel(20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operations);
    setAppVersion(static_cast<float>(c.operations));
    TKAttributeWindow* window = open(placePatch("p" + std::to_string(c.operations), 5 + c.operations));
    ASSERT_NE(window, nullptr);
    // Zero presses stay on page 1. One press with 7 crops leaves crops 6 and 7 to lay out.
    for (int i = 0; i < c.pressesOfMore; ++i) window->moreButtonPressed(nullptr);
    EXPECT_EQ(iconPositions(window), c.positions);
    controller->removeAttributeWindow(true, false);
  }
}

TEST_F(AttributeWindowTest, RefreshKeepsThePageEvenWhenItEmptied) {
  writeCrops(cropsForVersions(7));
  user()->setLevel(20);
  setAppVersion(7);
  TKAttributeWindow* window = open(placePatch("p1", 5));
  ASSERT_NE(window, nullptr);
  window->moreButtonPressed(nullptr);
  ASSERT_EQ(window->getCurrentPage(), 2);
  // The second argument asks for a refresh, which must not jump back to page 1.
  window->populateUI(Point(0, 0), true);
  EXPECT_EQ(window->getCurrentPage(), 2);
  EXPECT_EQ(iconKeys(window), (std::vector<std::string>{cropKey(6), cropKey(7)}));
  // Only four crops remain, fewer than one page, so page 2 has nothing left to show but is still
  // the current page.
  setAppVersion(4);
  window->populateUI(Point(0, 0), true);
  EXPECT_EQ(window->getCurrentPage(), 2);
  EXPECT_TRUE(iconKeys(window).empty());
}

TEST_F(AttributeWindowTest, ProratedPriceRoundsUpAndSurvivesAZeroTotal) {
  struct Case {
    int32_t cost, total, remaining, price;
  };
  // The price is cost * remaining / total, rounded up: 10 * 29 / 3600 is about 0.08 and costs 1. A
  // zero cost stays 0, so there is no minimum price. With a total of 0 or -3 the sum is 10 * 5 / 1
  // = 50.
  const Case cases[] = {
      {10, 3600, 29, 1}, {10, 3600, 30, 1}, {7, 100, 100, 7}, {0, 100, 50, 0},
      // A process without length counts as one second long.
      {10, 0, 5, 50},    {10, -3, 5, 50},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TKAttributeWindow::getProratedPrice(c.cost, c.total, c.remaining), c.price)
        << c.cost << "/" << c.total << " x " << c.remaining;
  }
}

TEST_F(AttributeWindowTest, GrowingCropShowsTheProratedPriceAndChargesIt) {
  writeCrops({Crop{1, 1, 3600, "1,10"}});
  // Planted 3570 seconds ago, so 30 seconds remain and 10 * 30 / 3600 rounds up to 1.
  TKUIPllowPatch* patch = growingPatch("p1", 5, cropKey(1), 3600 - 30);
  TKAttributeWindow* window = open(patch);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->speedUpTimerBg->isVisible());
  EXPECT_TRUE(window->isSpeedUpOptionAvailable());
  EXPECT_STREQ(window->speedUpPriceLabel->getString(), "1");
  EXPECT_STREQ(window->speedUpButtonTextLabel->getString(), "GROW_INSTANTLY");
  // Lets the window's timer tick; the price shown must still be 1 with slightly less time left.
  app.advanceSeconds(0.6, 100);
  EXPECT_STREQ(window->speedUpPriceLabel->getString(), "1");
  user()->setBucks(5);
  window->speedUpButtonPressed(nullptr);
  // The charge is the prorated 1 and not the full cost of 10.
  EXPECT_EQ(user()->getBucks(), 4);
  EXPECT_TRUE(static_cast<TKPllowPatch*>(patch->getobjectModel())->isFullyGrown());
}

TEST_F(AttributeWindowTest, TimerRunningOutRepopulatesWithTheCropCutter) {
  writeCrops({Crop{1, 1, 100}});
  // 95 of 100 seconds have passed, so the 7 seconds advanced below run past the end while the
  // window is open.
  TKAttributeWindow* window = open(growingPatch("p1", 5, cropKey(1), 95));
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->getTimerMap(), nullptr);
  // A growing crop offers nothing to drag, only the speed-up.
  EXPECT_TRUE(iconKeys(window).empty());
  app.advanceSeconds(7, 100);
  EXPECT_EQ(window->getTimerMap(), nullptr);
  EXPECT_FALSE(window->speedUpTimerBg->isVisible());
  // The window fills itself again without a new tap: the timer is gone and the cutter's key takes
  // its place.
  EXPECT_EQ(iconKeys(window), std::vector<std::string>{"0_0_0"});
}

TEST_F(AttributeWindowTest, LastSecondHidesThePriceAndShowsTheStatusInBrown) {
  writeCrops({Crop{1, 1, 100}});
  // Rendered with one second left on the server clock: nothing to buy any more.
  TKAttributeWindow* window = open(growingPatch("p1", 5, cropKey(1), 99));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->speedUpTimerBg->isVisible());
  EXPECT_FALSE(window->speedUpMenu->isVisible());
  EXPECT_FALSE(window->speedUpPriceLabel->isVisible());
  EXPECT_FALSE(window->speedUpRemainingTimeLabel->isVisible());
  EXPECT_FALSE(window->isSpeedUpOptionAvailable());
  // With the price and the remaining time hidden, the status text takes a place of its own.
  EXPECT_EQ(window->speedUpButtonTextLabel->getPosition(), Point(300, 88));
  EXPECT_EQ(window->speedUpButtonTextLabel->getColor(), engine::Color3B(102, 53, 0));
  EXPECT_FLOAT_EQ(window->speedUpTimerBGImg->getScaleY(), 0.7f);
}

TEST_F(AttributeWindowTest, SpeedUpWithTooLittleTimeLeftClosesWithoutCharging) {
  writeCrops({Crop{1, 1, 100}});
  // One second is left, too little to sell, as in the test above.
  TKAttributeWindow* window = open(growingPatch("p1", 5, cropKey(1), 99));
  ASSERT_NE(window, nullptr);
  user()->setBucks(5);
  // Called directly because the speed-up menu is hidden at this point and a tap could not reach
  // it.
  window->speedUpButtonPressed(nullptr);
  EXPECT_EQ(user()->getBucks(), 5);
  EXPECT_EQ(controller->getAttributeWindow(), nullptr);
  EXPECT_EQ(controller->getSelectedObject(), nullptr);
}

TEST_F(AttributeWindowTest, CropSpeedUpMovesOnToTheNearestGrowingPatch) {
  writeCrops({Crop{1, 1, 3600, "1,10"}});
  // The patches stand at columns 5, 12 and 7, so p3 is 2 away and p2 is 7 away. p2 is added before
  // p3, so picking the first growing patch found would give the wrong one.
  TKUIPllowPatch* first = growingPatch("p1", 5, cropKey(1), 10);
  growingPatch("p2", 12, cropKey(1), 10);
  TKUIPllowPatch* near = growingPatch("p3", 7, cropKey(1), 10);
  TKAttributeWindow* window = open(first);
  ASSERT_NE(window, nullptr);
  user()->setBucks(100);
  window->speedUpButtonPressed(nullptr);
  EXPECT_LT(user()->getBucks(), 100);
  TKAttributeWindow* next = controller->getAttributeWindow();
  ASSERT_NE(next, nullptr);
  // The chain opens a new window over the next patch instead of refilling the old one.
  EXPECT_NE(next, window);
  EXPECT_EQ(next->getObject(), near);
  EXPECT_EQ(controller->getSelectedObject(), near);
  // The next patch has to look selected too, as if the player had tapped it.
  EXPECT_EQ(near->getObjectTouchState(), kObjectTouchStateSelected);
  EXPECT_EQ(window->getParent(), nullptr);
}

TEST_F(AttributeWindowTest, LastCropSpeedUpRefreshesTheSameWindow) {
  writeCrops({Crop{1, 1, 3600, "1,10"}});
  // The only growing patch: with nowhere to move on to, the window stays and changes over to the
  // cutter.
  TKAttributeWindow* window = open(growingPatch("p1", 5, cropKey(1), 10));
  ASSERT_NE(window, nullptr);
  user()->setBucks(100);
  window->speedUpButtonPressed(nullptr);
  EXPECT_EQ(controller->getAttributeWindow(), window);
  EXPECT_EQ(iconKeys(window), std::vector<std::string>{"0_0_0"});
}

TEST_F(AttributeWindowTest, TouchesInsideAreKeptAndOutsideCloseTheWindow) {
  writeCrops({Crop{1, 1, 3600, "1,10"}});
  TKAttributeWindow* window = open(growingPatch("p1", 5, cropKey(1), 10));
  ASSERT_NE(window, nullptr);
  app.step();
  // Keeps the window alive after it closes, so its parent can still be read at the end.
  engine::RefPtr<TKAttributeWindow> held = engine::RefPtr<TKAttributeWindow>::retain(window);
  // Inside the timer group but off the button: swallowed, the window stays.
  const Point group = window->speedUpTimerBg->convertToWorldSpace(Point(380, 120));
  app.press(group);
  // A press inside is counted as swallowed until its release brings the count back to zero.
  EXPECT_EQ(window->getSwallowedTouchCount(), 1);
  app.release(group);
  EXPECT_EQ(window->getSwallowedTouchCount(), 0);
  EXPECT_EQ(controller->getAttributeWindow(), window);
  // Outside: the window goes and the selection with it.
  app.tap(Point(5, 5));
  EXPECT_EQ(controller->getAttributeWindow(), nullptr);
  EXPECT_EQ(controller->getSelectedObject(), nullptr);
  EXPECT_EQ(window->getParent(), nullptr);
}

TEST_F(AttributeWindowTest, MakerSlotsWrapAndTheBuyButtonFollowsTheLastSlot) {
  struct Case {
    int slots;
    std::vector<Point> positions;
    Point buy;
  };
  // The first slot has its own place at (431, 215) and the others fill a grid from (540, 230) in
  // steps of 90. Five slots wrap after three columns, eleven after five. The buy button takes the
  // next free cell: (630, 320) after five slots, and a new row at (540, 410) after eleven. A
  // single slot places no sprites.
  const Case cases[] = {
      {1, {}, Point(450, 230)},
      {2, {Point(431, 215), Point(540, 230)}, Point(630, 230)},
      {5, {Point(431, 215), Point(540, 230), Point(630, 230), Point(720, 230), Point(540, 320)}, Point(630, 320)},
      {11,
       {Point(431, 215), Point(540, 230), Point(630, 230), Point(720, 230), Point(810, 230), Point(900, 230),
        Point(540, 320), Point(630, 320), Point(720, 320), Point(810, 320), Point(900, 320)},
       Point(540, 410)},
  };
  writeCrops({Crop{}});
  // The panel doesn't depend on the object here, since the slot count is passed in directly; a
  // patch is enough to get a window.
  TKAttributeWindow* window = open(placePatch("p1", 5));
  ASSERT_NE(window, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slots);
    // Called again on the same window, so each call has to replace the slots of the one before.
    window->renderOutputPanel(c.slots, true);
    std::vector<Point> positions;
    for (unsigned i = 0; i < window->getOutputSprites()->count(); ++i) {
      positions.push_back(static_cast<engine::Node*>(window->getOutputSprites()->objectAtIndex(i))->getPosition());
    }
    EXPECT_EQ(positions, c.positions);
    EXPECT_EQ(window->outputSlotBuySprite->getPosition(), c.buy);
    EXPECT_TRUE(window->outputSlotBuySprite->isVisible());
    // Without slot information the next slot costs 0 coins.
    EXPECT_STREQ(window->outputSlotBuyPriceLabel->getString(), "0");
    EXPECT_EQ(window->getBuySlotCurrency(), 2);
  }
  // Without the option to buy, both the button's picture and its menu are hidden.
  window->renderOutputPanel(3, false);
  EXPECT_FALSE(window->outputSlotBuySprite->isVisible());
  EXPECT_FALSE(window->outputPanelMenu->isVisible());
}

TEST_F(AttributeWindowTest, OutputSlotShowsItsProductOrTheEmptyText) {
  TKOutputSprite* slot = TKOutputSprite::getInstance();
  ASSERT_NE(slot, nullptr);
  // The slot is never added to a parent, so this reference is what keeps it through the test.
  engine::RefPtr<TKOutputSprite> held = engine::RefPtr<TKOutputSprite>::retain(slot);
  EXPECT_STREQ(slot->outputLabel->getString(), "EMPTY_TEXT");
  EXPECT_FALSE(slot->outputItemImage->isVisible());
  // Giving the slot a product swaps the empty text for the picture and stores the key.
  slot->renderOutputItemTexture("3_2_1");
  EXPECT_EQ(slot->getItemKey(), "3_2_1");
  EXPECT_FALSE(slot->outputLabel->isVisible());
  EXPECT_TRUE(slot->outputItemImage->isVisible());
}

TEST_F(AttributeWindowTest, MovedObjectShowsOnlyTheButtonsItAllows) {
  writeCrops({Crop{}});
  // The patch can be rotated and deleted, but not put into the inventory.
  TKUIPllowPatch* patch = placePatch("p1", 5);
  // Must come before getInstance: the moving object is what puts the window into manipulation
  // mode.
  controller->setMovingObject(patch);
  TKAttributeWindow* window = TKAttributeWindow::getInstance(Point(0, 0));
  ASSERT_NE(window, nullptr);
  engine::RefPtr<TKAttributeWindow> held = engine::RefPtr<TKAttributeWindow>::retain(window);
  EXPECT_EQ(window->getMode(), TKAttributeWindow::kModeManipulation);
  EXPECT_EQ(window->getZOrder(), TKAttributeWindow::kMovingZOrder);
  std::vector<int> types;
  for (TKOperation* icon : icons(window)) {
    // The cast relies on manipulation mode, where the icons are manipulation operations. They
    // share one key, so only the type tells them apart.
    types.push_back(static_cast<TKManipulationOperation*>(icon)->getOperaitionType());
    EXPECT_EQ(icon->getKey(), "0_0_0");
  }
  EXPECT_EQ(types, (std::vector<int>{kManipulationDelete, kManipulationRotate}));
  EXPECT_EQ(iconPositions(window), (std::vector<Point>{Point(290, 265), Point(290, 365)}));
  // Cleared so that the controller does not go on holding the patch as its moving object into the
  // tear-down.
  controller->setMovingObject(nullptr);
}

TEST_F(AttributeWindowTest, WindowClosesWhenItsObjectGoes) {
  writeCrops({Crop{1, 1, 3600}});
  TKUIPllowPatch* patch = growingPatch("p1", 5, cropKey(1), 10);
  TKAttributeWindow* window = open(patch);
  ASSERT_NE(window, nullptr);
  // The closed window is inspected below, so it has to outlive its removal from the scene.
  engine::RefPtr<TKAttributeWindow> held = engine::RefPtr<TKAttributeWindow>::retain(window);
  ASSERT_TRUE(controller->removeObject(patch, kRemoveOperationFromFarm));
  // Drops the fixture's own reference to the sprite. While that is held the sprite lives on, and
  // the check that the window has lost its object would prove nothing.
  sprites.clear();
  EXPECT_EQ(controller->getAttributeWindow(), nullptr);
  EXPECT_EQ(window->getParent(), nullptr);
  EXPECT_EQ(window->getObject(), nullptr) << "the window watches the sprite, it does not keep it";
  // Its tick has stopped with it.
  app.advanceSeconds(1, 100);
}

}  // namespace
}  // namespace attributewindow
