// The roadside slot editor over the shop popup: the batch it shows, the advert controls by the
// free advert's availability and their countdown, withdrawing a sale for its fee, advertising it
// and buying the advert early, and the posting bracket it holds while open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Common/TKUtil.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopTVCell.h"
#include "Classes/UI/RoadSideShop/TKRssItemDeleteLayer.h"
#include "PickerFixture.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableView.h"

namespace stalltest {
namespace {

// Opens the slot editor as a player would, by tapping slot 0 in the shop popup, and then works its
// buttons by tap or by direct call. A batch on sale without an advert shows one of two forms: the
// free one, with tick and create button enabled, or the waiting one, with countdown and gem price.
// Opening the editor disables posting, and the tests follow when that hold ends. Where a test
// depends on the gems or on the last use of the free advert, it sets them before the editor opens.
class SlotEditorTest : public PickerTest {
 protected:
  // Slot 0 holds 5 milk for 40 coins in the status given; the shop opens and its slot is tapped.
  TKRssItemDeleteLayer* openEditor(int status) {
    KWRef<KWMap> holder = listOf(slotJson(0, status, 100, kMilk));
    EXPECT_TRUE(shops()->loadFromServer(list(holder)));
    TKRoadSideShopLayer* shop = openShop();
    if (!shop) return nullptr;
    shop_ = engine::WeakPtr<TKRoadSideShopLayer>(shop);
    auto* cell = dynamic_cast<TKRoadSideShopTVCell*>(shop->getTableView()->cellAtIndex(0));
    EXPECT_NE(cell, nullptr);
    if (!cell) return nullptr;
    app.tap(cell->convertToWorldSpace(engine::Point(90, 110)));
    // With anything but the editor on top the cast gives null, and the caller's assertion stops
    // the test. The editor is retained because a closed one loses its parent, which editorShown
    // still reads afterwards.
    auto* editor = dynamic_cast<TKRssItemDeleteLayer*>(popups()->getCurrentPopUp());
    if (editor) editor_ = engine::RefPtr<TKRssItemDeleteLayer>::retain(editor);
    return editor;
  }
  void TearDown() override {
    editor_.reset();
    PickerTest::TearDown();
  }
  bool editorShown() const { return editor_ && editor_->getParent(); }
  static std::string text(engine::LabelTTF* label) { return label->getString(); }
  // What the advert controls show: tick, create enabled, and the price group.
  struct AdvertLook {
    bool tick;
    bool createEnabled;
    bool priceGroup;
  };
  static AdvertLook look(TKRssItemDeleteLayer* editor) {
    // A group counts as shown only when all its parts are visible: one hidden node among the four
    // makes priceGroup false.
    return {editor->tickBtn_->isVisible() && editor->tickSp_->isVisible(), editor->createAdButton_->isEnabled(),
            editor->gemsAdCostLabel_->isVisible() && editor->purchaseFreeAdButton_->isVisible() &&
                editor->adCurrancySp_->isVisible() && editor->adPriceStripSp_->isVisible()};
  }

  engine::WeakPtr<TKRoadSideShopLayer> shop_;
  engine::RefPtr<TKRssItemDeleteLayer> editor_;
};

TEST_F(SlotEditorTest, AnAdvertisedBatchOpensWithoutItsAdvertControls) {
  TKRssItemDeleteLayer* editor = openEditor(kShopSlotStatusAdvertised);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(text(editor->itemsCountLabel_.get()), "x5");
  EXPECT_EQ(text(editor->salePriceLabel_.get()), "40");
  EXPECT_EQ(text(editor->gemsCostLabel_.get()), "1");
  EXPECT_EQ(text(editor->titleLabel.get()), "EDIT_SALE");
  for (engine::Node* node : {static_cast<engine::Node*>(editor->freeAdLabel_.get()),
                             static_cast<engine::Node*>(editor->tickBtn_.get()),
                             static_cast<engine::Node*>(editor->createAdButton_.get()),
                             static_cast<engine::Node*>(editor->purchaseFreeAdButton_.get()),
                             static_cast<engine::Node*>(editor->adTimerLabel_.get())})
    EXPECT_FALSE(node->isVisible()) << app.memberNameOf(node);
  EXPECT_TRUE(state()->isPostingDisabled()) << "posting waits while the editor is open";
  EXPECT_EQ(app.readerComplaints(), "");
  editor->closeButtonPressed(nullptr);
  EXPECT_FALSE(editorShown());
  EXPECT_FALSE(state()->isPostingDisabled());
  EXPECT_EQ(popups()->getCurrentPopUp(), shop_.get());
}

TEST_F(SlotEditorTest, ABatchWithoutAdvertShowsTheControlsOfTheFreeAdvertsAvailability) {
  struct Case {
    const char* why;
    uint32_t usedAgo;
    AdvertLook look;
  };
  // With an interval of 300 seconds, a use 100000 seconds ago is long past it, while one 100
  // seconds ago has 200 still to wait.
  const Case cases[] = {{"free now", 100000, {true, true, false}},
                        {"not yet", 100, {false, false, true}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    stats()->setLastFreeAdUseTime(now() - c.usedAgo);
    TKRssItemDeleteLayer* editor = openEditor(kShopSlotStatusOnSale);
    ASSERT_NE(editor, nullptr);
    const AdvertLook seen = look(editor);
    EXPECT_EQ(seen.tick, c.look.tick);
    EXPECT_EQ(seen.createEnabled, c.look.createEnabled);
    EXPECT_EQ(seen.priceGroup, c.look.priceGroup);
    EXPECT_TRUE(editor->createAdButton_->isVisible());
    popups()->removeAllPopUps();
    EXPECT_FALSE(state()->isPostingDisabled()) << "a removal by the manager ends the hold too";
  }
}

TEST_F(SlotEditorTest, UntickingDisablesTheAdvertAndTheCountdownEndsInTheFreeForm) {
  TKRssItemDeleteLayer* editor = openEditor(kShopSlotStatusOnSale);
  ASSERT_NE(editor, nullptr);
  editor->toggleBtnImage(nullptr);
  EXPECT_FALSE(editor->createAdButton_->isEnabled());
  EXPECT_FALSE(editor->tickSp_->isVisible());
  editor->toggleBtnImage(nullptr);
  EXPECT_TRUE(editor->createAdButton_->isEnabled());
  popups()->removeAllPopUps();

  // Two seconds of the interval are left. After one the timer shows 1; after two more, three in
  // all, the wait is over and the open editor turns to the free form by itself.
  stats()->setLastFreeAdUseTime(now() - kFreeAdInterval + 2);
  editor = openEditor(kShopSlotStatusOnSale);
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->adTimerLabel_->isVisible());
  app.advanceSeconds(1);
  EXPECT_EQ(text(editor->adTimerLabel_.get()), TKUtil::getFormattedTime(1));
  // The price is the remaining share of the interval times the cost, rounded up, so the last
  // seconds still cost one gem and not zero.
  EXPECT_EQ(text(editor->gemsAdCostLabel_.get()), "1") << "ceil(3 / 300 x 1)";
  app.advanceSeconds(2);
  EXPECT_FALSE(editor->adTimerLabel_->isVisible());
  const AdvertLook seen = look(editor);
  EXPECT_TRUE(seen.tick);
  EXPECT_TRUE(seen.createEnabled);
  EXPECT_FALSE(seen.priceGroup);
}

TEST_F(SlotEditorTest, WithdrawingChargesTheFeeEmptiesTheSlotAndTellsTheServer) {
  struct Case {
    int deleteCost;
    int bucksAfter;
    const char* record;
  };
  // A fee of 0 is still recorded.
  const Case cases[] = {{1, 19, "-1 RSSSALEDELETE"}, {0, 20, "0 RSSSALEDELETE"}};
  size_t cancels = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deleteCost);
    // The fee must be set before the stores are read again, and both must happen before the editor
    // opens, for it to charge this case's fee: 20 gems become 19 with a fee of 1 and stay 20 with
    // 0.
    deleteCost = c.deleteCost;
    readStores(kFreeAdInterval, kFreeAdCost);
    player()->setBucks(20);
    TKRssItemDeleteLayer* editor = openEditor(kShopSlotStatusAdvertised);
    ASSERT_NE(editor, nullptr);
    editor->trashButtonPressed(nullptr);
    EXPECT_EQ(statusAt(0), kShopSlotStatusEmpty);
    EXPECT_EQ(player()->getBucks(), c.bucksAfter);
    EXPECT_EQ(currencyLog().back(), c.record);
    EXPECT_TRUE(sentEvent("ROADSIDEDELETE"));
    // The recorded calls are not cleared between the cases, so the count runs on: 1 after the
    // first, 2 after the second.
    EXPECT_EQ(fetchesTo("/shop/cancel").size(), ++cancels);
    EXPECT_EQ(storage()->getCountForKey(kMilk), 0) << "the goods are not given back";
    EXPECT_FALSE(editorShown());
    EXPECT_FALSE(state()->isPostingDisabled());
    popups()->removeAllPopUps();
  }
}

TEST_F(SlotEditorTest, TooFewGemsToWithdrawLeaveTheSlotAndResumePosting) {
  player()->setBucks(0);
  TKRssItemDeleteLayer* editor = openEditor(kShopSlotStatusAdvertised);
  ASSERT_NE(editor, nullptr);
  // The fee cannot be paid from 0 gems, so the sale stays and no cancel is posted. Posting resumes
  // although the editor is still open, unlike after an advert that cannot be paid, where the hold
  // stays.
  editor->trashButtonPressed(nullptr);
  EXPECT_EQ(statusAt(0), kShopSlotStatusAdvertised);
  EXPECT_TRUE(fetchesTo("/shop/cancel").empty());
  EXPECT_TRUE(editorShown()) << "the editor stays";
  EXPECT_FALSE(state()->isPostingDisabled());
}

TEST_F(SlotEditorTest, AdvertisingUsesTheFreeAdvertAndRecordsTheSlot) {
  TKRssItemDeleteLayer* editor = openEditor(kShopSlotStatusOnSale);
  ASSERT_NE(editor, nullptr);
  const uint32_t at = now();
  app.tap(centre(editor->createAdButton_.get()));
  EXPECT_EQ(statusAt(0), kShopSlotStatusAdvertised);
  KWArray* recorded = recordedSlots();
  ASSERT_TRUE(recorded && recorded->count() == 1);
  EXPECT_EQ(asKWMap(recorded->getValueAtIndex(0))->getIntValueForKey("status", 0), kShopSlotStatusAdvertised);
  EXPECT_EQ(stats()->getLastFreeAdUseTime(), at);
  EXPECT_FALSE(editorShown());
  EXPECT_FALSE(state()->isPostingDisabled());
}

TEST_F(SlotEditorTest, ABoughtAdvertKeepsTheEditorOpenAndClosingStillResumesPosting) {
  stats()->setLastFreeAdUseTime(now() - 100);
  TKRssItemDeleteLayer* editor = openEditor(kShopSlotStatusOnSale);
  ASSERT_NE(editor, nullptr);
  app.advanceSeconds(1);
  // The price is read from the label after the countdown has run for a second, so the check is
  // that the player pays exactly what was shown.
  const int price = std::stoi(text(editor->gemsAdCostLabel_.get()));
  ASSERT_GT(price, 0);
  editor->adPurchaseButtonPressed(nullptr);
  EXPECT_EQ(player()->getBucks(), 20 - price);
  EXPECT_EQ(currencyLog().back(), "-" + std::to_string(price) + " RSSPURCHASE_AD");
  EXPECT_TRUE(sentEvent("ROADSIDEADSPEEDUPUSE2"));
  // A last use of 0 lies further back than the interval, so the free advert is available at once.
  // Buying only ends the wait: the slot itself stays on sale without an advert, as the last check
  // shows.
  EXPECT_EQ(stats()->getLastFreeAdUseTime(), 0u);
  EXPECT_TRUE(look(editor).createEnabled) << "the free form: advertise now";
  EXPECT_TRUE(editorShown());
  EXPECT_TRUE(state()->isPostingDisabled());
  editor->closeButtonPressed(nullptr);
  EXPECT_FALSE(state()->isPostingDisabled());
  EXPECT_EQ(statusAt(0), kShopSlotStatusOnSale);
}

TEST_F(SlotEditorTest, TooFewGemsForTheAdvertChangeNothing) {
  const uint32_t lastUse = now() - 100;
  stats()->setLastFreeAdUseTime(lastUse);
  player()->setBucks(0);
  TKRssItemDeleteLayer* editor = openEditor(kShopSlotStatusOnSale);
  ASSERT_NE(editor, nullptr);
  // With 0 gems the purchase leaves the last use at 100 seconds ago, so the waiting form and the
  // posting hold both remain.
  editor->adPurchaseButtonPressed(nullptr);
  EXPECT_EQ(stats()->getLastFreeAdUseTime(), lastUse);
  EXPECT_FALSE(look(editor).createEnabled);
  EXPECT_TRUE(state()->isPostingDisabled());
}

}  // namespace
}  // namespace stalltest
