// The roadside item picker over the shop popup: the goods of each storage and the goods table's
// cells, the defaults and bounds of count and price, the steppers held down, the free and the
// bought advert with its falling gem price, and confirming a sale into the slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/Common/TKUtil.h"
#include "Classes/UI/InformationBox/TKInformationBox.h"
#include "Classes/UI/RoadSideShop/TKRoadSideItemSelectionCell.h"
#include "Classes/UI/RoadSideShop/TKRoadSideItemSelectionPanel.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopTVCell.h"
#include "Classes/UI/TKUseLastCrop.h"
#include "PickerFixture.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableView.h"

namespace stalltest {
namespace {

// Plays the seller's side of the roadside shop through real touches: open the shop, tap slot 0,
// pick a good from the table, set count and price, and confirm. The fixture holds the state the
// tests compare before and after, such as storage, gems, the last free advert time and the
// recorded slots. openPicker() must come before the helpers that take a panel, and a good must be
// chosen before the count and price steppers are tried. Time moves only as the tests advance the
// app, which makes repeats, slides and the advert countdown predictable.
class ItemPickerTest : public PickerTest {
 protected:
  // Opens the shop and taps its empty slot 0, as the player does; the picker on top, or none.
  TKRoadSideItemSelectionPanel* openPicker() {
    TKRoadSideShopLayer* shop = openShop();
    if (!shop) return nullptr;
    // Held weakly, so the tests can ask whether the shop outlived the picker without keeping it
    // alive themselves.
    shop_ = engine::WeakPtr<TKRoadSideShopLayer>(shop);
    auto* cell = dynamic_cast<TKRoadSideShopTVCell*>(shop->getTableView()->cellAtIndex(0));
    EXPECT_NE(cell, nullptr);
    if (!cell) return nullptr;
    // The point is in the cell's own space and is converted, so the tap follows the cell wherever
    // the table puts it.
    app.tap(cell->convertToWorldSpace(engine::Point(90, 110)));
    // Gives null when the popup on top is something else, so callers assert the result before
    // using it.
    return dynamic_cast<TKRoadSideItemSelectionPanel*>(popups()->getCurrentPopUp());
  }
  // The picture showing the good: goods 2i and 2i + 1 fill row i, left and right.
  engine::Sprite* pictureFor(TKRoadSideItemSelectionPanel* panel, const std::string& key) {
    const std::vector<std::string> keys = listed(panel);
    const auto found = std::find(keys.begin(), keys.end(), key);
    EXPECT_NE(found, keys.end()) << key;
    // The EXPECT above records the failure but does not stop, so this guard keeps a missing key
    // from being turned into an index.
    if (found == keys.end() || !panel->getTableView()) return nullptr;
    // With milk, wool and eggs listed, eggs has index 2: row 2 / 2 = 1, and the even index means
    // the left half.
    const int index = static_cast<int>(found - keys.begin());
    auto* cell = dynamic_cast<TKRoadSideItemSelectionCell*>(panel->getTableView()->cellAtIndex(index / 2));
    if (!cell) return nullptr;
    return index % 2 == 0 ? cell->item1_image.get() : cell->item2_image.get();
  }
  engine::Point pictureOf(TKRoadSideItemSelectionPanel* panel, const std::string& key) {
    engine::Sprite* picture = pictureFor(panel, key);
    // A node's position is relative to its parent, so it is the parent that converts it to world
    // space.
    return picture ? picture->getParent()->convertToWorldSpace(picture->getPosition()) : engine::Point();
  }
  void choose(TKRoadSideItemSelectionPanel* panel, const std::string& key) { app.tap(pictureOf(panel, key)); }
  // Presses the button for the seconds given, then lifts the finger.
  void holdDown(engine::Node* button, double seconds) {
    // Taken once before the press, so press and release hit the same point. A hold of 0.02 s gives
    // the single step made on the press, while 2 s is long enough to run to a bound.
    const engine::Point at = centre(button);
    app.press(at);
    app.advanceSeconds(seconds);
    app.release(at);
  }
  static std::vector<std::string> listed(TKRoadSideItemSelectionPanel* panel) {
    std::vector<std::string> keys;
    KWArray* goods = panel->getGoods();
    // A panel without a goods array gives an empty list, as the null test is part of the loop
    // condition.
    for (int i = 0; goods && i < goods->count(); ++i)
      keys.push_back(static_cast<TKStorageItemModel*>(goods->getValueAtIndex(i))->getMetaId());
    return keys;
  }
  static bool advertShown(TKRoadSideItemSelectionPanel* panel) { return panel->tickSp_->isVisible(); }
  static std::string text(engine::LabelTTF* label) { return label->getString(); }

  engine::WeakPtr<TKRoadSideShopLayer> shop_;
};

// ---- the goods ----

TEST_F(ItemPickerTest, TheBarnListsItsHeldGoodsInKeyOrderTwoARow) {
  hold(kMilk, 4);
  hold(kWool, 3);
  hold(kEggs, 1);
  ASSERT_TRUE(storage()->consumeItemForKey(kEggs, 1, engine::Point(0, 0)));  // a record of 0 stays
  hold(kEggs, 2);
  // Goes straight into the barn under a key without a catalogue row, to show that such an item
  // takes up room but is never offered.
  ASSERT_TRUE(TKBarnManager::sharedBarnManager()->addItem(kUnknownGood, 1, TKCentralStorageWrapper::kBarnStorageId));
  TKRoadSideItemSelectionPanel* panel = openPicker();
  ASSERT_NE(panel, nullptr);
  // While the picker is on top the shop below must not react to touches.
  EXPECT_FALSE(shop_.get()->isShopViewActive);
  EXPECT_EQ(panel->getSelectedTab(), kGStorageTypeBarn);
  EXPECT_EQ(listed(panel), (std::vector<std::string>{kMilk, kWool, kEggs})) << "byte order; no row, not listed";
  ASSERT_NE(panel->getTableView(), nullptr);
  // Three goods at two a row need a second, half-filled row.
  EXPECT_EQ(panel->numberOfCellsInTableView(panel->getTableView()), 2u);
  auto* last = dynamic_cast<TKRoadSideItemSelectionCell*>(panel->getTableView()->cellAtIndex(1));
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->item1_image->isVisible());
  EXPECT_EQ(text(last->item1_countLabel.get()), "2");
  EXPECT_FALSE(last->item2_image->isVisible());
  EXPECT_FALSE(last->item2_countLabel->isVisible());
  EXPECT_FALSE(last->cellIconTouched(last->item2_image->getPosition())) << "the empty half is not hit";
  // 4 milk + 3 wool + 2 eggs + 1 unknown good make 10, so the capacity text counts the item that
  // the list leaves out.
  EXPECT_EQ(text(panel->capacityStatusLabel_.get()), "10 / 50");
  EXPECT_TRUE(panel->barnIconProgressBar_->isVisible());
  EXPECT_FALSE(panel->itemImageIcon->isVisible()) << "no good chosen yet";
  EXPECT_FALSE(panel->confirmSaleButton->isEnabled());
  EXPECT_EQ(app.readerComplaints(), "");
}

TEST_F(ItemPickerTest, TheSiloTabShowsItsGoodsAndAnEmptyStorageShowsTheNoItemText) {
  hold(kMilk, 4);
  TKRoadSideItemSelectionPanel* panel = openPicker();
  ASSERT_NE(panel, nullptr);
  choose(panel, kMilk);
  ASSERT_EQ(panel->getChosenKey(), kMilk);
  panel->siloTabPressed(nullptr);
  EXPECT_EQ(panel->getChosenKey(), "") << "a tab change drops the choice";
  EXPECT_EQ(panel->getSaleCount(), 0);
  // An empty storage has no table at all, so code using getTableView() must allow for null.
  EXPECT_EQ(panel->getTableView(), nullptr);
  EXPECT_TRUE(panel->noItemAvaliableLabel_->isVisible());
  EXPECT_TRUE(panel->siloIconProgressBar_->isVisible());
  EXPECT_EQ(text(panel->capacityStatusLabel_.get()), "0 / 50");

  hold(kWheat, 3);
  // The wheat arrived after the silo list was built; going to the barn and back builds it again.
  panel->barnTabPressed(nullptr);
  panel->siloTabPressed(nullptr);
  EXPECT_EQ(listed(panel), (std::vector<std::string>{kWheat}));
  ASSERT_NE(panel->getTableView(), nullptr);
  EXPECT_FALSE(panel->noItemAvaliableLabel_->isVisible());
}

TEST_F(ItemPickerTest, ClosingGivesTheShopBackItsTouchesAndTheHudItsTop) {
  TKRoadSideItemSelectionPanel* panel = openPicker();
  ASSERT_NE(panel, nullptr);
  // A strong reference keeps the panel alive after closing, so that its parent can still be asked
  // for.
  engine::RefPtr<TKRoadSideItemSelectionPanel> held = engine::RefPtr<TKRoadSideItemSelectionPanel>::retain(panel);
  panel->closeButtonPressed(nullptr);
  EXPECT_EQ(held->getParent(), nullptr);
  ASSERT_NE(shop_.get(), nullptr);
  EXPECT_TRUE(shop_.get()->isShopViewActive);
  EXPECT_EQ(popups()->getCurrentPopUp(), shop_.get());
}

// ---- count and price ----

TEST_F(ItemPickerTest, ChoosingAGoodSetsItsDefaultsByTheCountHeld) {
  struct Case {
    int held;
    int count;
    bool countUp;
    bool countDown;
  };
  // The default is half of what is held, rounded down, at least 1 and at most 10: 7 gives 3, 1
  // gives 1, 20 gives 10. Up is enabled while the count is below both the held amount and 10, down
  // while it is above 1.
  const Case cases[] = {{1, 1, false, false}, {2, 1, true, false}, {3, 1, true, false},
                        {7, 3, true, true},   {20, 10, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    // hold() adds to the storage, so what the last case left must go first or the held count would
    // be wrong.
    const int had = storage()->getCountForKey(kMilk);
    if (had > 0) {
      ASSERT_TRUE(storage()->consumeItemForKey(kMilk, had, engine::Point(0, 0)));
    }
    hold(kMilk, c.held);
    TKRoadSideItemSelectionPanel* panel = openPicker();
    ASSERT_NE(panel, nullptr);
    choose(panel, kMilk);
    EXPECT_EQ(panel->getSaleCount(), c.count);
    EXPECT_EQ(panel->getSalePrice(), c.count * kMilkDefault);
    EXPECT_EQ(panel->increaseCountButton->isEnabled(), c.countUp);
    EXPECT_EQ(panel->decreaseCountButton->isEnabled(), c.countDown);
    EXPECT_EQ(text(panel->itemCountLabel.get()), "x " + std::to_string(c.count));
    EXPECT_TRUE(panel->itemImageIcon->isVisible());
    // Closes picker and shop, so that the next case opens both anew with the new stock.
    popups()->removeAllPopUps();
  }
}

TEST_F(ItemPickerTest, HoldingAPriceStepperRunsToItsBoundAndStops) {
  // Count 3, maximum 10, factor 2, minimum 1: from 1 to 3 x 10 + 2 x 2 = 34.
  hold(kMilk, 7);
  TKRoadSideItemSelectionPanel* panel = openPicker();
  ASSERT_NE(panel, nullptr);
  choose(panel, kMilk);
  ASSERT_EQ(panel->getSaleCount(), 3);
  ASSERT_EQ(panel->getSalePrice(), 15);

  const engine::Point up = centre(panel->increasePriceButton.get());
  app.press(up);
  EXPECT_EQ(panel->getSalePrice(), 16) << "one step at once";
  app.advanceSeconds(0.3);
  const int after = panel->getSalePrice();
  // One step came with the press, so more than 17 means at least two repeats within 0.3 s.
  EXPECT_GT(after, 17) << "it repeats while held";
  app.advanceSeconds(2);
  EXPECT_EQ(panel->getSalePrice(), 34);
  EXPECT_FALSE(panel->increasePriceButton->isEnabled());
  // Checked while the finger is still down, so it is the bound and not the lift that ended the
  // repeat.
  EXPECT_FALSE(panel->isScheduled(ENGINE_SCHEDULE_SEL(TKRoadSideItemSelectionPanel::longPressedIncreasePriceButton)))
      << "the repeat stopped itself at the bound";
  app.release(up);

  holdDown(panel->decreasePriceButton.get(), 2);
  // The lower bound does not grow with the count: three units may still be sold for 1 in total.
  EXPECT_EQ(panel->getSalePrice(), 1) << "the lower bound is one unit's minimum";
  EXPECT_FALSE(panel->decreasePriceButton->isEnabled());
  EXPECT_EQ(text(panel->itemPriceLabel.get()), "1");
}

TEST_F(ItemPickerTest, ACountStepMovesThePriceByTheDefaultWithinTheNewBound) {
  // Twenty held leave the cap of ten, not the stock, as the limit on the count.
  hold(kMilk, 20);
  TKRoadSideItemSelectionPanel* panel = openPicker();
  ASSERT_NE(panel, nullptr);
  choose(panel, kMilk);
  ASSERT_EQ(panel->getSaleCount(), 10);
  EXPECT_FALSE(panel->increaseCountButton->isEnabled()) << "ten at most, whatever is held";
  holdDown(panel->decreaseCountButton.get(), 0.02);
  ASSERT_EQ(panel->getSaleCount(), 9);
  holdDown(panel->decreaseCountButton.get(), 2);
  ASSERT_EQ(panel->getSaleCount(), 1);
  EXPECT_FALSE(panel->decreaseCountButton->isEnabled());
  holdDown(panel->increaseCountButton.get(), 0.02);
  holdDown(panel->increaseCountButton.get(), 0.02);
  ASSERT_EQ(panel->getSaleCount(), 3);
  holdDown(panel->increasePriceButton.get(), 2);
  // Brings the price to the top for three units, so the next count step shows that the price moves
  // by 5 and does not jump to the new bound.
  ASSERT_EQ(panel->getSalePrice(), 34);

  holdDown(panel->increaseCountButton.get(), 0.02);
  EXPECT_EQ(panel->getSaleCount(), 4);
  EXPECT_EQ(panel->getSalePrice(), 39) << "34 + 5, within 4 x 10 + 3 x 2";
  // The button was off at 34; with four units the bound is 46, so 39 leaves room again.
  EXPECT_TRUE(panel->increasePriceButton->isEnabled());
  holdDown(panel->increasePriceButton.get(), 2);
  ASSERT_EQ(panel->getSalePrice(), 46);
  holdDown(panel->decreaseCountButton.get(), 0.02);
  EXPECT_EQ(panel->getSaleCount(), 3);
  // 46 - 5 = 41 would be above the 34 allowed for three units, so the clamp has to follow the
  // step.
  EXPECT_EQ(panel->getSalePrice(), 34) << "46 - 5, clamped to the smaller bound";
}

TEST_F(ItemPickerTest, SlidingOffOrACancelledTouchStopsTheRepeat) {
  hold(kMilk, 7);
  TKRoadSideItemSelectionPanel* panel = openPicker();
  ASSERT_NE(panel, nullptr);
  choose(panel, kMilk);
  const engine::Point up = centre(panel->increasePriceButton.get());
  app.press(up);
  app.move(engine::Point(5, 5));
  // Sliding off clears the held state at once, but a repeat already scheduled may still run.
  EXPECT_FALSE(panel->isStepperHeld());
  app.advanceSeconds(0.5);
  const int stopped = panel->getSalePrice();
  // From 15 the press makes 16 and one late repeat makes 17; anything higher would mean the repeat
  // went on.
  EXPECT_LE(stopped, 17) << "at most the repeat that was due";
  app.advanceSeconds(0.5);
  EXPECT_EQ(panel->getSalePrice(), stopped);
  // Ends the first touch, so that the press below starts a new one.
  app.release(engine::Point(5, 5));

  app.press(up);
  const int pressed = panel->getSalePrice();
  app.cancel(up);
  EXPECT_FALSE(panel->isStepperHeld());
  // A cancelled touch unschedules at once, unlike sliding off, so the price below must match
  // exactly.
  EXPECT_FALSE(panel->isScheduled(ENGINE_SCHEDULE_SEL(TKRoadSideItemSelectionPanel::longPressedIncreasePriceButton)));
  app.advanceSeconds(0.5);
  EXPECT_EQ(panel->getSalePrice(), pressed);
}

TEST_F(ItemPickerTest, APressedPictureShrinksAndAnEndedOrCancelledTouchChoosesItsGood) {
  hold(kMilk, 7);
  hold(kWool, 4);
  TKRoadSideItemSelectionPanel* panel = openPicker();
  ASSERT_NE(panel, nullptr);
  engine::Sprite* woolPicture = pictureFor(panel, kWool);
  engine::Sprite* milkPicture = pictureFor(panel, kMilk);
  ASSERT_TRUE(woolPicture && milkPicture);
  // Both points are taken before any press, while the pictures have their normal scale.
  const engine::Point wool = pictureOf(panel, kWool);
  const engine::Point milk = pictureOf(panel, kMilk);
  app.press(wool);
  EXPECT_FLOAT_EQ(woolPicture->getScale(), TKRoadSideItemSelectionCell::kPressedScale);
  // A second finger on another picture changes nothing.
  app.press(milk, 2);
  EXPECT_FLOAT_EQ(milkPicture->getScale(), TKRoadSideItemSelectionCell::kNormalScale);
  // A cancel on a picture counts as a choice, whereas on a stepper it only stops the repeat.
  app.cancel(wool);
  EXPECT_FLOAT_EQ(woolPicture->getScale(), TKRoadSideItemSelectionCell::kNormalScale);
  EXPECT_EQ(panel->getChosenKey(), kWool);
  // Lifting the second finger over milk must not take the choice from wool.
  app.release(milk, 2);
  EXPECT_EQ(panel->getChosenKey(), kWool);

  // Moves the price one off the default; otherwise a reset on choosing wool again could not be
  // told from a kept price.
  holdDown(panel->increasePriceButton.get(), 0.02);
  const int price = panel->getSalePrice();
  // Unticks the free advert that choosing the good had ticked.
  panel->putOnAdButtonPressed(nullptr);
  choose(panel, kWool);
  EXPECT_EQ(panel->getSalePrice(), price) << "the chosen good again keeps its price";
  EXPECT_EQ(panel->getSaleStatus(), kShopSlotStatusOnSale) << "and the advert choice";
  choose(panel, kMilk);
  // Milk starts over with its own default: 7 held give 3 units at 5 each, so 15, with nothing
  // carried over from wool.
  EXPECT_EQ(panel->getSalePrice(), 3 * kMilkDefault);
  EXPECT_EQ(panel->getSaleStatus(), kShopSlotStatusAdvertised) << "another good takes the free advert again";
}

TEST_F(ItemPickerTest, TheChosenGoodsDescriptionShowsWhileTheFingerRestsOnItsPicture) {
  hold(kMilk, 4);
  TKRoadSideItemSelectionPanel* panel = openPicker();
  ASSERT_NE(panel, nullptr);
  TKControlLayer* hud = TKControlLayer::existingControlLayer();
  const engine::Point picture = centre(panel->itemImageIcon.get());
  app.tap(picture);
  EXPECT_EQ(hud->getInformationBox(), nullptr) << "no good chosen: the picture is hidden";
  choose(panel, kMilk);
  app.press(picture);
  app.advanceSeconds(0.2);
  // The box needs some time to slide, so the clock moves before its position is read.
  ASSERT_NE(hud->getInformationBox(), nullptr);
  const float shownY = hud->getInformationBox()->getPositionY();
  EXPECT_LT(shownY, 0) << "slid in below the top";
  app.release(picture);
  app.advanceSeconds(0.2);
  // The box still exists after the lift, so its position, and not a null box, shows that it is
  // gone from view.
  EXPECT_FLOAT_EQ(hud->getInformationBox()->getPositionY(), 0) << "slid away on the lift";
}

// ---- the advert ----

TEST_F(ItemPickerTest, TheFreeAdvertIsTickedOnceAGoodIsChosenAndUntickedItStaysFree) {
  hold(kMilk, 4);
  TKRoadSideItemSelectionPanel* panel = openPicker();
  ASSERT_NE(panel, nullptr);
  // The free button and the purchase button exclude each other: which one shows depends on whether
  // the free advert is available.
  EXPECT_TRUE(panel->putOnAdButton->isVisible());
  EXPECT_FALSE(panel->adPurchaseButton->isVisible());
  EXPECT_FALSE(advertShown(panel));
  choose(panel, kMilk);
  EXPECT_TRUE(advertShown(panel));
  EXPECT_EQ(panel->getSaleStatus(), kShopSlotStatusAdvertised);
  app.tap(centre(panel->putOnAdButton.get()));
  EXPECT_FALSE(advertShown(panel));
  app.tap(centre(panel->confirmSaleButton.get()));
  EXPECT_EQ(statusAt(0), kShopSlotStatusOnSale);
  // 0 stands for "not used", so a sale without the advert must leave it untouched.
  EXPECT_EQ(stats()->getLastFreeAdUseTime(), 0u);
  EXPECT_TRUE(shops()->getIsFreeAdAvaliable());
}

TEST_F(ItemPickerTest, TheAdvertsGemPriceFallsWithTheTimeLeft) {
  struct Case {
    int cost;
    int interval;
    int left;
    const char* price;
  };
  // Single precision: 10 / 600 x 300 comes out just above 5.
  const Case cases[] = {{10, 3600, 3600, "10"}, {10, 3600, 1800, "5"}, {10, 3600, 3599, "10"},
                        {10, 3600, 1, "1"},     {10, 600, 300, "6"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.interval) + " " + std::to_string(c.left));
    readStores(c.interval, c.cost);
    // One second on, at the countdown's first tick, c.left seconds are left.
    stats()->setLastFreeAdUseTime(now() + 1 - static_cast<uint32_t>(c.interval - c.left));
    TKRoadSideItemSelectionPanel* panel = openPicker();
    ASSERT_NE(panel, nullptr);
    // The opening does not work out the reduced price; the label holds the full cost until the
    // countdown first ticks.
    EXPECT_EQ(text(panel->freeAdPriceLabel.get()), std::to_string(c.cost)) << "the full cost at opening";
    app.advanceSeconds(1);
    ASSERT_EQ(shops()->getFreeAdAvaliableDiff(), c.left);
    EXPECT_EQ(text(panel->freeAdPriceLabel.get()), c.price);
    EXPECT_EQ(text(panel->freeAdTimerLabel.get()), TKUtil::getFormattedTime(c.left));
    EXPECT_FALSE(panel->putOnAdButton->isVisible());
    EXPECT_EQ(panel->getSaleStatus(), kShopSlotStatusOnSale);
    popups()->removeAllPopUps();
  }
}

TEST_F(ItemPickerTest, TheCountdownSwitchesToTheFreeAdvertWhenItsTimeIsUp) {
  hold(kMilk, 4);
  // Leaves two seconds of the interval, so advancing by three takes the countdown past its end.
  stats()->setLastFreeAdUseTime(now() - kFreeAdInterval + 2);
  TKRoadSideItemSelectionPanel* panel = openPicker();
  ASSERT_NE(panel, nullptr);
  choose(panel, kMilk);
  EXPECT_FALSE(advertShown(panel));
  EXPECT_TRUE(panel->freeAdTimerLabel->isVisible());
  app.advanceSeconds(3);
  EXPECT_FALSE(panel->freeAdTimerLabel->isVisible());
  EXPECT_TRUE(panel->putOnAdButton->isVisible());
  EXPECT_TRUE(advertShown(panel)) << "a good is chosen: the advert is ticked";
  EXPECT_EQ(panel->getSaleStatus(), kShopSlotStatusAdvertised);
  // Once the advert is free there is nothing left to count, so the timer must not keep running.
  EXPECT_FALSE(panel->isScheduled(ENGINE_SCHEDULE_SEL(TKRoadSideItemSelectionPanel::updateEventTimer)));
}

TEST_F(ItemPickerTest, ABoughtAdvertStaysFreeAfterClosingAndASaleUsesIt) {
  hold(kMilk, 4);
  stats()->setLastFreeAdUseTime(now() - 100);
  TKRoadSideItemSelectionPanel* panel = openPicker();
  ASSERT_NE(panel, nullptr);
  choose(panel, kMilk);
  // Lets the countdown tick once, so that the label shows the price for the time left.
  app.advanceSeconds(1);
  // The purchase charges what the label shows, so the expected sum is read from there too.
  const int price = std::stoi(text(panel->freeAdPriceLabel.get()));
  ASSERT_GT(price, 0);
  panel->adPurchaseButtonPressed(nullptr);
  EXPECT_EQ(player()->getBucks(), 20 - price);
  // Buying does not mark an advert as used but clears the last use, which makes the free advert
  // available again.
  EXPECT_EQ(stats()->getLastFreeAdUseTime(), 0u);
  EXPECT_EQ(panel->getSaleStatus(), kShopSlotStatusAdvertised);
  EXPECT_TRUE(advertShown(panel));
  EXPECT_TRUE(sentEvent("ROADSIDEADSPEEDUPUSE1"));
  EXPECT_EQ(currencyLog(), (std::vector<std::string>{"-" + std::to_string(price) + " ROADSIDEPURCHASE_AD"}));
  panel->closeButtonPressed(nullptr);
  EXPECT_TRUE(shops()->getIsFreeAdAvaliable()) << "closed without a sale: still free";

  panel = openPicker();
  ASSERT_NE(panel, nullptr);
  choose(panel, kMilk);
  // Taken before the tap, because the sale stamps the slot and the advert use with the current
  // time.
  const uint32_t saleTime = now();
  app.tap(centre(panel->confirmSaleButton.get()));
  EXPECT_EQ(statusAt(0), kShopSlotStatusAdvertised);
  EXPECT_EQ(stats()->getLastFreeAdUseTime(), saleTime) << "the sale used the free advert";
}

TEST_F(ItemPickerTest, AnAdvertPriceThatCannotBePaidOrReadBuysNothing) {
  hold(kMilk, 4);
  const uint32_t lastUse = now() - 100;
  stats()->setLastFreeAdUseTime(lastUse);
  player()->setBucks(0);
  TKRoadSideItemSelectionPanel* panel = openPicker();
  ASSERT_NE(panel, nullptr);
  choose(panel, kMilk);
  // The player has no gems, so the purchase must stop before it clears the last use time.
  panel->adPurchaseButtonPressed(nullptr);
  EXPECT_EQ(stats()->getLastFreeAdUseTime(), lastUse) << "too few gems";
  popups()->removeAllPopUps();

  player()->setBucks(20);
  panel = openPicker();
  ASSERT_NE(panel, nullptr);
  choose(panel, kMilk);
  // Starts with a digit but is not a whole number as text, so it must be refused and not read as
  // 3.
  panel->freeAdPriceLabel->setString("3 gems");
  panel->adPurchaseButtonPressed(nullptr);
  EXPECT_EQ(player()->getBucks(), 20);
  EXPECT_EQ(stats()->getLastFreeAdUseTime(), lastUse);
}

TEST_F(ItemPickerTest, ALastFreeAdvertTimeAfterTheClockMakesTheAdvertFree) {
  hold(kMilk, 4);
  stats()->setLastFreeAdUseTime(now() + 50);
  TKRoadSideItemSelectionPanel* panel = openPicker();
  ASSERT_NE(panel, nullptr);
  app.advanceSeconds(1);
  // The time left is not allowed to exceed the interval: a last use 50 s ahead counts as nothing
  // left, with price and timer at 0.
  EXPECT_EQ(text(panel->freeAdPriceLabel.get()), "0");
  EXPECT_EQ(text(panel->freeAdTimerLabel.get()), TKUtil::getFormattedTime(0));
  choose(panel, kMilk);
  // A price of 0 is a valid purchase that takes no gems, unlike a label that cannot be read.
  panel->adPurchaseButtonPressed(nullptr);
  EXPECT_EQ(player()->getBucks(), 20);
  EXPECT_TRUE(shops()->getIsFreeAdAvaliable());
}

// ---- confirming ----

TEST_F(ItemPickerTest, ConfirmingFillsTheSlotTakesTheGoodsAndRecordsTheSlot) {
  hold(kMilk, 7);
  player()->setFaceBookId("fb-own");
  TKRoadSideItemSelectionPanel* panel = openPicker();
  ASSERT_NE(panel, nullptr);
  choose(panel, kMilk);
  // One step from the default 15, so the 16 below proves that the slot gets the chosen price and
  // not the default.
  holdDown(panel->increasePriceButton.get(), 0.02);
  const uint32_t saleTime = now();
  app.tap(centre(panel->confirmSaleButton.get()));
  TKShopSlotModel* slot = shops()->getSlotAtIndex(0);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->getMetaId(), kMilk);
  EXPECT_EQ(slot->getQuantity(), 3);
  EXPECT_EQ(slot->getPrice(), 16u);
  EXPECT_EQ(slot->getStatus(), kShopSlotStatusAdvertised);
  EXPECT_EQ(slot->getcreatedAtTime(), saleTime);
  // 7 held less the 3 sold.
  EXPECT_EQ(storage()->getCountForKey(kMilk), 4);
  KWArray* recorded = recordedSlots();
  ASSERT_TRUE(recorded && recorded->count() == 1) << "the slot goes with the next post";
  KWMap* entry = asKWMap(recorded->getValueAtIndex(0));
  // The slot at index 0 is recorded under the id "1", so index and id must not be mixed up.
  EXPECT_EQ(entry->getStringValueForKey("cid", ""), "1");
  EXPECT_EQ(entry->getStringValueForKey("meta_id", ""), kMilk);
  EXPECT_EQ(stats()->getLastFreeAdUseTime(), saleTime);
  EXPECT_TRUE(sentEvent("ROADSIDEADDNEW"));
  // Posting must be possible again after the sale, or the recorded slot would stay behind.
  EXPECT_FALSE(state()->isPostingDisabled());
  EXPECT_EQ(popups()->getCurrentPopUp(), shop_.get()) << "the picker closed";
  ASSERT_NE(shop_.get(), nullptr);
  EXPECT_TRUE(shop_.get()->isShopViewActive);
}

TEST_F(ItemPickerTest, TheLastUnitsOfAnUnplantedCropWarnFirstAndTheWarningsConfirmationSells) {
  // A single unit gives a count of 1, so the sale would empty the storage of a crop that is not
  // planted either.
  hold(kWheat, 1);
  TKRoadSideItemSelectionPanel* panel = openPicker();
  ASSERT_NE(panel, nullptr);
  panel->siloTabPressed(nullptr);
  choose(panel, kWheat);
  app.tap(centre(panel->confirmSaleButton.get()));
  auto* warning = dynamic_cast<TKUseLastCrop*>(popups()->getCurrentPopUp());
  ASSERT_NE(warning, nullptr) << "the last-crop warning";
  // Until the warning is confirmed the slot stays empty; the first tap on confirm only opens the
  // warning.
  EXPECT_EQ(statusAt(0), kShopSlotStatusEmpty);
  warning->confirmButtonPressed(nullptr);
  EXPECT_EQ(statusAt(0), kShopSlotStatusAdvertised);
  EXPECT_EQ(storage()->getCountForKey(kWheat), 0);
  EXPECT_EQ(popups()->getCurrentPopUp(), shop_.get()) << "warning and picker both gone";
}

TEST_F(ItemPickerTest, AConfirmThatCannotTakeTheGoodsOrFindTheSlotRecordsNothing) {
  struct Case {
    const char* why;
    int slotIndex;
    bool takeAway;
  };
  const Case cases[] = {{"the goods went meanwhile", 0, true}, {"no such slot", 7, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    hold(kMilk, 4);
    TKRoadSideShopLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    // The panel is made directly because openPicker() only ever taps slot 0 and could not ask for
    // slot 7.
    TKRoadSideItemSelectionPanel* panel = TKRoadSideItemSelectionPanel::getInstance(shop, c.slotIndex, stall_.get());
    ASSERT_NE(panel, nullptr);
    popups()->addAndShowPopUp(panel);
    app.step();
    choose(panel, kMilk);
    // Taken after the choice, so the panel still holds a sale count that the storage can no longer
    // meet.
    if (c.takeAway) {
      ASSERT_TRUE(storage()->consumeItemForKey(kMilk, 4, engine::Point(0, 0)));
    }
    // As a resource popup's confirmation calls back.
    panel->resourceNeededCallback(true, 0);
    EXPECT_EQ(statusAt(0), kShopSlotStatusEmpty);
    EXPECT_EQ(recordedSlots(), nullptr);
    // With no slot to fill the four units must still be there, so a failed sale costs the player
    // nothing.
    EXPECT_EQ(storage()->getCountForKey(kMilk), c.takeAway ? 0 : 4);
    EXPECT_EQ(stats()->getLastFreeAdUseTime(), 0u);
    // A failed confirm must not leave posting switched off, as later changes would then not be
    // sent.
    EXPECT_FALSE(state()->isPostingDisabled());
    EXPECT_EQ(popups()->getCurrentPopUp(), panel) << "the picker stays for another try";
    popups()->removeAllPopUps();
    // Clears the stock for the next case: nothing is left after the first, four units after the
    // second.
    const int left = storage()->getCountForKey(kMilk);
    if (left > 0) {
      ASSERT_TRUE(storage()->consumeItemForKey(kMilk, left, engine::Point(0, 0)));
    }
  }
}

}  // namespace
}  // namespace stalltest
