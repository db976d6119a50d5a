// The shortage popups: the missing-resources popup (rows, totals, buying, closing), the last-crop
// warning, the not-enough-currency popup, and the one result every path reports to the layer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ShortageFixture.h"
#include "Classes/UI/InAppPopUp/TKInAppPopUp.h"
#include "Classes/UI/TKNotEnoughCurrencyPopUp.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/UI/StoragePopUp/TKResourceNeedPopUpLayer.h"
#include "Classes/UI/StoragePopUp/TKResourceNeededCell.h"
#include "Classes/Storage/TKResourceNeededInfo.h"
#include "Classes/UI/TKUseLastCrop.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableView.h"

namespace shortagetest {
namespace {

constexpr int kNotEnoughTag = 10006;
constexpr int kMissingTag = 10007;
constexpr int kLastCropTag = 10008;
constexpr int kInAppTag = 10004;
// With this object type on the layer, the popup's offer and use are reported as shop shortcut
// events.
constexpr int kShopPurchaseType = 26;

// Tests open a popup either through the checker, as the game does, or by hand with openMissing,
// then press its buttons directly and look at what the layer heard.
class ShortagePopUps : public ShortageTest {
 protected:
  KWRef<TKResourceChecker> checker() { return KWRef<TKResourceChecker>::adopt(new TKResourceChecker(layer.get())); }
  // Null once the popup is closed, which is how the tests tell whether a button closed it.
  TKResourceNeedPopUpLayer* missing() { return shown<TKResourceNeedPopUpLayer>(kMissingTag); }
  TKUseLastCrop* warning() { return shown<TKUseLastCrop>(kLastCropTag); }
  TKNotEnoughCurrencyPopUp* notEnough() { return shown<TKNotEnoughCurrencyPopUp>(kNotEnoughTag); }

  // A missing-resources popup for records of (key, count, unit price, buy type), for the layer.
  TKResourceNeedPopUpLayer* openMissing(const std::vector<std::tuple<std::string, int, int, int>>& rows) {
    KWRef<KWArray> records = KWMakeRef<KWArray>();
    for (const auto& row : rows) {
      // The records are filled in by hand, so a test can hand over ones that a real shortage would
      // not give, such as a count of 0.
      KWRef<TKResourceNeededInfo> info = KWMakeRef<TKResourceNeededInfo>();
      info->setRequireItemKey(std::get<0>(row));
      info->setRequireItemCount(std::get<1>(row));
      // For goods this is the price of one unit; the popup multiplies it by the count for its
      // totals.
      info->setCurrency(std::get<2>(row));
      info->setBuyType(std::get<3>(row));
      records->addValue(info.get());
    }
    TKResourceNeedPopUpLayer* popUp = TKResourceNeedPopUpLayer::getInstance(records.get(), layer.get());
    // Without the tag neither missing() nor shownTag-style lookups would find the popup, since the
    // HUD child is looked up by it.
    popUp->setTag(kMissingTag);
    manager->addAndShowPopUp(popUp);
    return popUp;
  }
};

// For a coin shortage the popup does not charge the player itself. It reports success with the gem
// price, and the layer's callback then makes the payment. Charging in both places would show up
// below as a second gem record and a lower balance.
TEST_F(ShortagePopUps, CoinShortcutEndToEnd) {
  layer->objectType = kShopPurchaseType;
  user->setCoins(40);
  user->setBucks(7);
  // The shop purchase pays its coin price with the shortcut once the popup reports success.
  layer->onResult = [](bool bought, int) {
    if (!bought) return;
    // This checker only pays, so it is given no layer to report back to.
    KWRef<TKResourceChecker> payer = KWRef<TKResourceChecker>::adopt(new TKResourceChecker(nullptr));
    payer->performPurchaseActionWithPrice(100, kGPremiumItemTypeCoins, "SHOP-1_2_3-BUY", true);
  };
  EXPECT_FALSE(checker()->canPurchaseItemWithPrice(100, kGPremiumItemTypeCoins, true, true));
  TKResourceNeedPopUpLayer* popUp = missing();
  ASSERT_NE(popUp, nullptr);
  ASSERT_EQ(popUp->getRecords()->count(), 1);
  auto* record = dynamic_cast<TKResourceNeededInfo*>(popUp->getRecords()->getValueAtIndex(0));
  EXPECT_EQ(record->getRequireItemKey(), "2_2_1");
  EXPECT_EQ(record->getRequireItemCount(), 60);
  EXPECT_EQ(record->getCurrency(), 3);
  EXPECT_EQ(popUp->getTotalBucksPrice(), 3);
  EXPECT_STREQ(popUp->priceLabel1->getString(), "3");
  EXPECT_STREQ(popUp->messageLbl_->getString(),
               "RESOURCE_NEEDED_COIN_SHORT_MESSAGE_1\nRESOURCE_NEEDED_COIN_SHORT_MESSAGE_2");
  // A single record is placed in the middle slot of the row, so the first image stays hidden and
  // the second carries the count.
  auto* row = dynamic_cast<TKResourceNeededCell*>(popUp->createCellForIndex(popUp->getTableView(), 0));
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->item1_image->isVisible());
  EXPECT_TRUE(row->item2_image->isVisible());
  EXPECT_STREQ(row->item2_countLabel->getString(), "x 60");

  popUp->purchaseButtonPressed(nullptr);
  EXPECT_EQ(layer->results, (Results{{true, 3}}));
  EXPECT_EQ(missing(), nullptr);
  // The 60 missing coins cost 3 gems, so 7 gems become 4, and the 40 coins held go towards the
  // price and leave 0.
  EXPECT_EQ(user->getBucks(), 4);
  EXPECT_EQ(user->getCoins(), 0);
  // The payer's reason is used for both records, with SHORTCUT added to the gem part, which is
  // logged first.
  EXPECT_EQ(currencyLog(), (std::vector<std::string>{"-3 SHOP-1_2_3-BUYSHORTCUT", "-40 SHOP-1_2_3-BUY"}));
  const std::vector<std::string> sent = events();
  EXPECT_NE(std::find(sent.begin(), sent.end(), "SHOPSHORTCUTOFFER"), sent.end());
  EXPECT_NE(std::find(sent.begin(), sent.end(), "SHOPSHORTCUTUSE"), sent.end());
}

// Unlike the coin shortcut, goods are paid for and stored by the popup itself, as no callback is
// set here. The total is 2 x 4 + 1 x 7 = 15 gems, which leaves 5 of 20, and each good gets its own
// currency record.
TEST_F(ShortagePopUps, GoodsBoughtWithGemsAreStoredAndPaid) {
  user->setBucks(20);
  EXPECT_FALSE(checker()->checkResourcesAvailablity(needs({{kBread, 2}, {kCake, 1}}).get(), "default_msg", false));
  TKResourceNeedPopUpLayer* popUp = missing();
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(popUp->getTotalBucksPrice(), 15);
  EXPECT_EQ(popUp->getTotalCoinsPrice(), 0);
  popUp->purchaseButtonPressed(nullptr);
  EXPECT_EQ(layer->results, (Results{{true, 15}}));
  EXPECT_EQ(storage()->getCountForKey(kBread), 2);
  EXPECT_EQ(storage()->getCountForKey(kCake), 1);
  EXPECT_EQ(user->getBucks(), 5);
  EXPECT_EQ(currencyLog(),
            (std::vector<std::string>{"-8 RESOURCESHORTCUT-3_1_1-BUY", "-7 RESOURCESHORTCUT-3_1_2-BUY"}));
}

TEST_F(ShortagePopUps, GoodsPricedInCoinsShowTheCoinTotal) {
  EXPECT_FALSE(checker()->checkResourcesAvailablity(kButter, 5, "default_msg"));
  TKResourceNeedPopUpLayer* popUp = missing();
  ASSERT_NE(popUp, nullptr);
  // Five butter at 3 coins each make 15, so 120 coins become 105. The layer hears 0, because the
  // number it gets counts gems and not coins.
  EXPECT_EQ(popUp->getTotalCoinsPrice(), 15);
  EXPECT_STREQ(popUp->priceLabel1->getString(), "15");
  popUp->purchaseButtonPressed(nullptr);
  EXPECT_EQ(layer->results, (Results{{true, 0}}));
  EXPECT_EQ(user->getCoins(), 105);
  EXPECT_EQ(storage()->getCountForKey(kButter), 5);
}

TEST_F(ShortagePopUps, UnaffordableTotalBuysNothingAndKeepsThePopupOpen) {
  user->setBucks(2);
  // The bread costs 2 x 4 = 8 gems and only 2 are held, while the butter's 3 coins could be paid.
  // Neither may be bought, as the purchase goes through whole or not at all.
  TKResourceNeedPopUpLayer* popUp = openMissing({{kBread, 2, 4, 1}, {kButter, 1, 3, 2}});
  popUp->purchaseButtonPressed(nullptr);
  ASSERT_NE(notEnough(), nullptr);
  EXPECT_EQ(notEnough()->getBuyType(), kGPremiumItemTypeGems);
  EXPECT_EQ(missing(), popUp);
  // No result yet: the missing-resources popup is still open, and the player may get gems and try
  // again or close it.
  EXPECT_TRUE(layer->results.empty());
  EXPECT_EQ(storage()->getCountForKey(kBread), 0);
  EXPECT_EQ(user->getBucks(), 2);
  EXPECT_EQ(user->getCoins(), 120);
}

TEST_F(ShortagePopUps, RowsHoldThreeRecordsAndTheTableScrollsPastSix) {
  struct Case {
    int records;
    unsigned rows;
    std::vector<std::vector<bool>> shownSlots;  // per row
    bool shifted;
    int priority;
  };
  // Records fill rows of three, so 7 of them need 3 rows, with one in the last. A lone record goes
  // to the middle slot, but a lone record left over in a later row goes to the first. The touch
  // priority changes from -125 to -135 in the case with more than two rows.
  const Case cases[] = {
      {1, 1, {{false, true, false}}, true, -125},
      {3, 1, {{true, true, true}}, true, -125},
      {4, 2, {{true, true, true}, {true, false, false}}, false, -125},
      {5, 2, {{true, true, true}, {true, true, false}}, false, -125},
      {7, 3, {{true, true, true}, {true, true, true}, {true, false, false}}, false, -135},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    std::vector<std::tuple<std::string, int, int, int>> rows;
    // Each record's count is its position plus one, so the label in a slot tells which record
    // landed there.
    for (int i = 0; i < c.records; ++i) rows.emplace_back(kBread, i + 1, 1, 1);
    TKResourceNeedPopUpLayer* popUp = openMissing(rows);
    engine::TableView* table = popUp->getTableView();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(popUp->numberOfCellsInTableView(table), c.rows);
    EXPECT_EQ(table->getTouchPriority(), c.priority);
    KWRef<KWArray> none = KWMakeRef<KWArray>();
    // A popup without records, never shown, supplies the table position as laid out, so the test
    // does not need to know that number.
    auto* reference = TKResourceNeedPopUpLayer::getInstance(none.get(), nullptr);
    // Up to three records leave the table where the layout put it; with more, it sits 60 further
    // along the y axis.
    const float expectedY = reference->tableNode->getPositionY() + (c.records <= 3 ? 0.0f : 60.0f);
    EXPECT_FLOAT_EQ(popUp->tableNode->getPositionY(), expectedY);
    int next = 0;
    for (unsigned r = 0; r < c.rows; ++r) {
      auto* cell = dynamic_cast<TKResourceNeededCell*>(popUp->createCellForIndex(nullptr, r));
      ASSERT_NE(cell, nullptr);
      engine::Sprite* images[] = {cell->item1_image.get(), cell->item2_image.get(), cell->item3_image.get()};
      engine::LabelTTF* counts[] = {cell->item1_countLabel.get(), cell->item2_countLabel.get(),
                                    cell->item3_countLabel.get()};
      for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(images[slot]->isVisible(), c.shownSlots[r][slot]) << "row " << r << " slot " << slot;
        if (c.shownSlots[r][slot]) {
          // The number goes up only for visible slots, so the labels must run on across rows
          // without gaps: with 7 records, the first slot of the third row reads x 7.
          EXPECT_EQ(std::string(counts[slot]->getString()), "x " + std::to_string(++next));
        }
      }
    }
    manager->removeAllPopUps();
  }
}

TEST_F(ShortagePopUps, HeldIconShrinksUntilReleased) {
  TKResourceNeedPopUpLayer* popUp = openMissing({{kBread, 2, 4, 1}});
  // Lets the app run one step so that the table has its cells before one is asked for.
  app.step();
  auto* cell = dynamic_cast<TKResourceNeededCell*>(popUp->getTableView()->cellAtIndex(0));
  ASSERT_NE(cell, nullptr);
  const engine::Rect box = cell->item2_image->getBoundingBox();
  // The middle of the icon is taken to world and then to screen coordinates, because the press is
  // simulated at a screen point and has to pass through the normal touch handling.
  const engine::Point icon = cell->convertToWorldSpace(engine::Point(box.getMidX(), box.getMidY()));
  app.press(app.screenPoint(icon));
  EXPECT_EQ(popUp->getPressedCell(), cell);
  EXPECT_FLOAT_EQ(cell->item2_image->getScale(), TKResourceNeededCell::kPressedScale);
  app.release(app.screenPoint(icon));
  // Releasing has to clear the pressed cell as well as restore the scale, so that no pointer to a
  // cell is kept after the touch ends.
  EXPECT_EQ(popUp->getPressedCell(), nullptr);
  EXPECT_FLOAT_EQ(cell->item2_image->getScale(), TKResourceNeededCell::kReleasedScale);
  EXPECT_EQ(missing(), popUp);  // a tap on an icon buys nothing
  EXPECT_TRUE(layer->results.empty());
}

// Confirming checks the needs again with the warning left out. If enough is held the layer hears
// success at once; if not, the missing-resources popup takes over and the result waits for it.
TEST_F(ShortagePopUps, LastCropWarningConfirmsOrHandsOverToTheMissingPopup) {
  hold(kWheat, 3);
  EXPECT_FALSE(checker()->checkResourcesAvailablity(kWheat, 3, "Use wheat?"));
  ASSERT_NE(warning(), nullptr);
  EXPECT_TRUE(warning()->useItemImg1->isVisible());
  EXPECT_FALSE(warning()->useItemImg2->isVisible());
  warning()->confirmButtonPressed(nullptr);
  EXPECT_EQ(layer->results, (Results{{true, 0}}));
  EXPECT_EQ(warning(), nullptr);
  EXPECT_EQ(missing(), nullptr);
  // Confirming takes nothing from storage; the 3 wheat are still there for the caller to use.
  EXPECT_EQ(storage()->getCountForKey(kWheat), 3);

  layer->results.clear();
  // With 2 of 3 wheat held the warning still comes first, and the shortage of 1 appears only after
  // it is confirmed.
  storage()->consumeItemForKey(kWheat, 1, engine::Point());
  EXPECT_FALSE(checker()->checkResourcesAvailablity(kWheat, 3, "Use wheat?"));
  ASSERT_NE(warning(), nullptr);
  warning()->confirmButtonPressed(nullptr);
  EXPECT_TRUE(layer->results.empty());
  ASSERT_NE(missing(), nullptr);
  auto* record = dynamic_cast<TKResourceNeededInfo*>(missing()->getRecords()->getValueAtIndex(0));
  EXPECT_EQ(record->getRequireItemKey(), kWheat);
  EXPECT_EQ(record->getRequireItemCount(), 1);
  // The message given to the first check must travel through the warning to the second popup.
  EXPECT_STREQ(missing()->messageLbl_->getString(), "Use wheat?");
}

TEST_F(ShortagePopUps, LastCropWarningShowsOneImagePerCrop) {
  struct Case {
    std::vector<const char*> crops;
    std::vector<bool> shown;
    // With two crops the visible pair moves 92 to the right of its laid-out place; with one or
    // three crops nothing moves.
    float shift;
  };
  const Case cases[] = {
      {{kWheat}, {true, false, false}, 0},
      {{kWheat, kCorn}, {true, true, false}, 92},
      {{kWheat, kCorn, kCarrot}, {true, true, true}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.crops.size());
    KWRef<KWMap> need = KWMakeRef<KWMap>();
    for (const char* crop : c.crops) {
      // One unit held and one needed makes each crop a last crop, so a single check lists all of
      // them in the warning.
      hold(crop, 1);
      need->setKeyValue(crop, KWMakeRef<KWInt>(1).get());
    }
    EXPECT_FALSE(checker()->checkResourcesAvailablity(need.get(), "m", false));
    TKUseLastCrop* popUp = warning();
    ASSERT_NE(popUp, nullptr);
    KWRef<KWArray> none = KWMakeRef<KWArray>();
    // Built without crops or needs, this instance gives the laid-out positions to compare with.
    TKUseLastCrop* reference = TKUseLastCrop::getInstance(none.get(), nullptr, nullptr, "");
    engine::Sprite* images[] = {popUp->useItemImg1.get(), popUp->useItemImg2.get(), popUp->useItemImg3.get()};
    engine::Sprite* laidOut[] = {reference->useItemImg1.get(), reference->useItemImg2.get(),
                                 reference->useItemImg3.get()};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(images[i]->isVisible(), c.shown[i]) << i;
      if (c.shown[i]) {
        EXPECT_FLOAT_EQ(images[i]->getPositionX(), laidOut[i]->getPositionX() + c.shift) << i;
      }
    }
    // Cancelling closes the warning before the next case looks one up, and the storage is emptied
    // so that each case starts with no crops.
    popUp->cancelButtonPressed(nullptr);
    for (const char* crop : c.crops) storage()->consumeItemForKey(crop, 1, engine::Point());
  }
}

// Every way out of a shortage popup tells the calling layer exactly one result.
TEST_F(ShortagePopUps, EveryPathReportsOneResult) {
  struct Case {
    const char* name;
    std::function<void()> run;
    Results expected;
  };
  // With 40 of 100 coins held this opens the coin popup at a price of 3 gems, the amount expected
  // when it is bought.
  auto coinShortcut = [this] {
    user->setCoins(40);
    checker()->canPurchaseItemWithPrice(100, kGPremiumItemTypeCoins, true, true);
  };
  // The need is 3 wheat, so held must be from 1 to 3 for the warning to open: 3 leads to success
  // on confirming, 2 to a shortage of 1.
  auto lastWheat = [this](int held) {
    hold(kWheat, held);
    checker()->checkResourcesAvailablity(kWheat, 3, "m");
  };
  // The steps are stored as lambdas that capture by reference. They run in the loop below, while
  // the helpers and the fixture still exist.
  const Case cases[] = {
      {"shortcut bought", [&] { coinShortcut(); missing()->purchaseButtonPressed(nullptr); },
       {{true, 3}}},
      {"shortcut crossed", [&] { coinShortcut(); missing()->crossButtonPressed(nullptr); },
       {{false, 0}}},
      {"shortcut back key", [&] { coinShortcut(); app.back(); }, {{false, 0}}},
      {"too few gems, then crossed",
       [&] {
         // Overrides the 7 gems the loop gives, so that the 3-gem purchase fails and the
         // not-enough popup opens on top.
         user->setBucks(0);
         coinShortcut();
         missing()->purchaseButtonPressed(nullptr);
         // Closing this popup reports nothing; the one result comes from closing the
         // missing-resources popup beneath it.
         notEnough()->crossButtonPressed(nullptr);
         missing()->crossButtonPressed(nullptr);
       },
       {{false, 0}}},
      {"bad record bought",
       [&] { openMissing({{kBread, 0, 4, 1}, {kCake, 1, 7, 1}})->purchaseButtonPressed(nullptr); },
       {{false, 0}}},
      {"warning confirmed", [&] { lastWheat(3); warning()->confirmButtonPressed(nullptr); },
       {{true, 0}}},
      {"warning cancelled", [&] { lastWheat(3); warning()->cancelButtonPressed(nullptr); },
       {{false, 0}}},
      {"warning back key", [&] { lastWheat(3); app.back(); }, {{false, 0}}},
      {"warning confirmed, short, bought",
       [&] {
         // Wheat costs 2 gems in the catalogue and 1 is missing, so the result carries 2.
         lastWheat(2);
         warning()->confirmButtonPressed(nullptr);
         missing()->purchaseButtonPressed(nullptr);
       },
       {{true, 2}}},
      {"warning confirmed, short, crossed",
       [&] {
         lastWheat(2);
         warning()->confirmButtonPressed(nullptr);
         missing()->crossButtonPressed(nullptr);
       },
       {{false, 0}}},
      {"warning confirmed with the gate closed",
       [&] {
         lastWheat(2);
         // The gate is closed only after the warning is open. Confirming then finds a shortage but
         // may not open the next popup, so it has to report failure, or the layer would never hear
         // an answer.
         controller->setShowShortagePopUp(false);
         warning()->confirmButtonPressed(nullptr);
       },
       {{false, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    user->setBucks(7);
    user->setCoins(120);
    controller->setShowShortagePopUp(true);
    // Results from the row before are dropped, since each row compares the complete list.
    layer->results.clear();
    c.run();
    manager->removeAllPopUps();  // a later removal adds nothing
    EXPECT_EQ(layer->results, c.expected);
    // Some rows leave wheat in storage, bought or held, and it would change how many units the
    // next row's helper ends up with.
    storage()->consumeItemForKey(kWheat, storage()->getCountForKey(kWheat), engine::Point());
  }
}

TEST_F(ShortagePopUps, BadRecordChangesNothing) {
  user->setBucks(20);
  // The valid cake comes before the bread with a count of 0, so buying record by record would have
  // stored the cake already. The records must therefore be checked before the first one is bought.
  // Unlike an unaffordable total, a bad record closes the popup.
  openMissing({{kCake, 1, 7, 1}, {kBread, 0, 4, 1}})->purchaseButtonPressed(nullptr);
  EXPECT_EQ(missing(), nullptr);
  EXPECT_EQ(storage()->getCountForKey(kCake), 0);
  EXPECT_EQ(user->getBucks(), 20);
}

TEST_F(ShortagePopUps, NotEnoughCurrencyLeadsToTheCurrencyShopOnItsTab) {
  for (kGPremiumItemType currency : {kGPremiumItemTypeGems, kGPremiumItemTypeCoins}) {
    SCOPED_TRACE(currency);
    user->setBucks(0);
    user->setCoins(0);
    // The shortcut is off, because with it a coin shortage would open the missing-resources popup
    // instead.
    EXPECT_FALSE(checker()->canPurchaseItemWithPrice(10, currency, true, false));
    TKNotEnoughCurrencyPopUp* popUp = notEnough();
    ASSERT_NE(popUp, nullptr);
    EXPECT_STREQ(popUp->messageLabel->getString(), "NOT_ENOUGH_CURRENCY");
    EXPECT_TRUE(popUp->buyMoreButton_->isVisible());
    EXPECT_FALSE(popUp->okButton_->isVisible());
    popUp->buyMoreButtonPressed(nullptr);
    EXPECT_EQ(notEnough(), nullptr);
    auto* shop = shown<TKInAppPopUp>(kInAppTag);
    ASSERT_NE(shop, nullptr);
    // The currency that was short decides the shop's tab, so its value has to match the tab
    // number.
    EXPECT_EQ(shop->getTab(), currency);
    manager->removeAllPopUps();
  }
  // This popup and the shop behind it report nothing to the layer, neither when it is opened nor
  // when it gives way to the shop.
  EXPECT_TRUE(layer->results.empty());
}

TEST_F(ShortagePopUps, NotEnoughCurrencyOnlyInformsDuringAVisit) {
  user->setBucks(0);
  EXPECT_FALSE(checker()->canPurchaseItemWithPrice(10, kGPremiumItemTypeGems, true, false));
  TKNotEnoughCurrencyPopUp* own = notEnough();
  ASSERT_NE(own, nullptr);
  manager->removeAllPopUps();
  // The mode is switched before the popup is built, as its text and the choice between its two
  // buttons depend on it.
  TKGameState::sharedGameState()->setGameMode(kGameModeVisitingNeighbour);
  KWRef<TKResourceNeededInfo> record = KWRef<TKResourceNeededInfo>::adopt(
      checker()->getResourceNeededInfoR(kGPremiumItemTypeGems));
  // The popup is made and tagged by hand here, so the test covers how it behaves during a visit
  // and not whether a check would open it.
  TKNotEnoughCurrencyPopUp* popUp = TKNotEnoughCurrencyPopUp::getInstance(record.get());
  popUp->setTag(kNotEnoughTag);
  manager->addAndShowPopUp(popUp);
  EXPECT_FALSE(popUp->buyMoreButton_->isVisible());
  EXPECT_TRUE(popUp->okButton_->isVisible());
  EXPECT_STREQ(popUp->messageLabel->getString(), "CURRENCY_PURCHASE_MESSAGE");
  EXPECT_STREQ(popUp->buttonLabel->getString(), "NETWORK_ACTION_OK");
  // The button is hidden, but its handler is called all the same: it must keep the popup open and
  // must not open the shop. A child appears in the HUD's container node instead.
  popUp->buyMoreButtonPressed(nullptr);
  EXPECT_EQ(notEnough(), popUp);
  EXPECT_EQ(shown<TKInAppPopUp>(kInAppTag), nullptr);
  EXPECT_NE(hud->getContainerNode()->getChildByTag(102), nullptr);
  popUp->okButtonPressed(nullptr);
  EXPECT_EQ(notEnough(), nullptr);
  // The game mode is shared state that this fixture's own TearDown does not reset, so the test
  // puts it back.
  TKGameState::sharedGameState()->setGameMode(kGameModeOwnFarm);
}

}  // namespace
}  // namespace shortagetest
