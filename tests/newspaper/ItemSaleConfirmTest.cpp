// The special item sale's confirmation: its texts and prices, buying at the discounted price
// (storage, charge, the sale's end, the mailbox notice, the events), the shortage popup, a
// discount of 100 or more, and the countdown that closes it when the sale ends.
#include <string>

#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/UI/TKNotEnoughCurrencyPopUp.h"
#include "NewspaperFixture.h"
#include "platform/engine/MenuItem.h"

namespace newspapertest {
namespace {

// Opens the confirmation the way a player does, through the newspaper's sale entry, so the tap
// event and the newspaper underneath are part of what is tested.
class ItemSaleConfirmTest : public NewspaperTest {
 protected:
  // The newspaper with the sale at position 1, and the confirmation opened by a tap on it.
  TKItemSaleConfirmPopUp* openConfirmation() {
    holdAdverts(1);
    paper = openNewspaper();
    // Null covers every way of not getting there: no newspaper, no sale on it, or a tap that
    // opened nothing. Tests must assert the result before using it.
    if (!paper || !paper->isSaleShown()) return nullptr;
    paper->saleEntryTapped();
    std::vector<TKItemSaleConfirmPopUp*> shownPopUps = app.findAll<TKItemSaleConfirmPopUp>(hud);
    return shownPopUps.empty() ? nullptr : shownPopUps.back();
  }
  int32_t stored(const char* good) { return TKCentralStorageWrapper::sharedStorageWrapper()->getCountForKey(good); }
  int itemSaleEvents(const std::string& id) { return eventCount(id); }

  TKNewsPaperLayer* paper = nullptr;
};

TEST_F(ItemSaleConfirmTest, BuyingChargesTheDiscountedPriceAndEndsTheSale) {
  runSale(kWheat, 10, 20);
  user->setBucks(30);
  // The notice is switched on beforehand, otherwise its absence after the purchase would prove
  // nothing.
  mailbox()->showBlinkingSprite();
  TKItemSaleConfirmPopUp* popUp = openConfirmation();
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(itemSaleEvents("ITEMSALETAP"), 1);
  EXPECT_EQ(text(popUp->itemActualPrice.get()), "30");
  // 20 % off the full price of 30 leaves 24, and the purchase then takes the balance from 30 to 6.
  EXPECT_EQ(text(popUp->itemDicountPrice.get()), "24");
  EXPECT_EQ(text(popUp->puchaseButtonPrice.get()), "24");
  EXPECT_EQ(text(popUp->itemCount.get()), "x 10");
  EXPECT_EQ(text(popUp->itemNameLabel.get()), "Wheat");
  EXPECT_EQ(picture(popUp->itemPriceIcon.get()), "gem_icon.png") << "the layout's own icon for gems";
  const int32_t before = stored(kWheat);
  ASSERT_GE(before, 0);

  popUp->purchaseButtonPressed(nullptr);
  app.step();
  EXPECT_EQ(user->getBucks(), 6);
  EXPECT_EQ(stored(kWheat), before + 10);
  // The lookup still returns an object after the sale has ended; it is the active flag that tells,
  // not a null.
  EXPECT_FALSE(sales()->checkAndGetActiveSaleItemData(true)->isActive());
  EXPECT_FALSE(mailbox()->isBlinkingSpriteShown());
  EXPECT_EQ(itemSaleEvents("ITEMSALEBUY"), 1);
  EXPECT_TRUE(app.findAll<TKItemSaleConfirmPopUp>(hud).empty());
  EXPECT_EQ(app.findAll<TKNewsPaperLayer>(hud).size(), 1u) << "the newspaper stays";
  EXPECT_FALSE(state()->isPostingDisabled()) << "posting resumed";
  app.advanceSeconds(3);
  // Compared as a whole list, so a second charge within the extra seconds would fail as well.
  EXPECT_EQ(currencyLog, std::vector<std::string>{"-24 ITEM-3_2_1-BUY-FROM-SPECIAL-ITEM-SALE"});
}

TEST_F(ItemSaleConfirmTest, NothingIsBoughtWithoutTheCurrencyOrAPriceAboveZero) {
  struct Case {
    const char* name;
    int discount;
    int32_t gems;
    bool shortage;
  };
  // The first row is one gem short of 24. In the others the balance of 30 is ample and the price
  // itself is refused: 100 % off leaves 0 and 120 % would fall below it, so no shortage popup
  // appears.
  const Case cases[] = {
      {"23 gems for 24", 20, 23, true},
      {"100 % off", 100, 30, false},
      {"more than 100 % off", 120, 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runSale(kWheat, 10, c.discount);
    user->setBucks(c.gems);
    TKItemSaleConfirmPopUp* popUp = openConfirmation();
    ASSERT_NE(popUp, nullptr);
    const int32_t before = stored(kWheat);
    // Opening the newspaper and the confirmation may already have made tap sounds, so only the
    // increase counts.
    const int taps = tapSounds();
    popUp->purchaseButtonPressed(nullptr);
    app.step();
    EXPECT_EQ(user->getBucks(), c.gems);
    EXPECT_EQ(stored(kWheat), before);
    EXPECT_TRUE(sales()->checkAndGetActiveSaleItemData(true)->isActive());
    EXPECT_EQ(app.findAll<TKNotEnoughCurrencyPopUp>(hud).size(), c.shortage ? 1u : 0u);
    EXPECT_EQ(app.findAll<TKItemSaleConfirmPopUp>(hud).size(), 1u) << "the confirmation stays";
    EXPECT_EQ(itemSaleEvents("ITEMSALEBUY"), 0);
    EXPECT_EQ(tapSounds(), taps + 1);
    // Clears the stack between rows; a popup left over would spoil the exact counts of the next
    // one.
    manager->removeAllPopUps();
    app.step();
  }
}

TEST_F(ItemSaleConfirmTest, ACoinSaleShowsTheCoinIcons) {
  runSale(kEggs, 5, 50);
  TKItemSaleConfirmPopUp* popUp = openConfirmation();
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(picture(popUp->itemPriceIcon.get()), "coin_icon.png");
  // The button uses a larger picture than the price line, so both have to change with the
  // currency.
  EXPECT_EQ(picture(popUp->purchaseButtonIcon.get()), "coin_icon_medium.png");
  EXPECT_EQ(text(popUp->itemDicountPrice.get()), "10");
}

TEST_F(ItemSaleConfirmTest, TheCountdownClosesTheConfirmationAtZeroEvenUnderAnotherPopUp) {
  runSale(kWheat, 10, 20, 2);
  // One gem cannot pay the price of 24, which is how the test gets the shortage popup on top.
  user->setBucks(1);
  TKItemSaleConfirmPopUp* popUp = openConfirmation();
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(text(popUp->timerLabel.get()), TKUtil::getDigitalFormattedTime(2));
  // The shortage popup now stands on top of it.
  popUp->purchaseButtonPressed(nullptr);
  ASSERT_EQ(app.findAll<TKNotEnoughCurrencyPopUp>(hud).size(), 1u);
  // After 1.1 of the sale's 2 seconds the confirmation must still stand; the next advance brings
  // the total to 2.3, past the end.
  app.advanceSeconds(1.1);
  EXPECT_EQ(app.findAll<TKItemSaleConfirmPopUp>(hud).size(), 1u);
  app.advanceSeconds(1.2);
  EXPECT_TRUE(app.findAll<TKItemSaleConfirmPopUp>(hud).empty()) << "closed at the step that showed 0";
  EXPECT_EQ(app.findAll<TKNotEnoughCurrencyPopUp>(hud).size(), 1u) << "the popup on top stays";
}

TEST_F(ItemSaleConfirmTest, AGoodTheCatalogueLacksShowsOnlyTheFixedTexts) {
  useTexts(R"({"ITEM_SALE_TITLE_TEXT": "Sale!"})");
  runSale(kMissing, 10, 20);
  // Refreshes the active sale first, so the popup is built against the good that the catalogue
  // lacks.
  sales()->checkAndGetActiveSaleItemData(true);
  // Created directly instead of through the newspaper, since the test needs the popup itself even
  // with no sale to show.
  TKItemSaleConfirmPopUp* popUp = TKItemSaleConfirmPopUp::getInstance(nullptr);
  ASSERT_NE(popUp, nullptr);
  manager->addAndShowPopUp(popUp);
  EXPECT_EQ(popUp->getSale(), nullptr);
  EXPECT_EQ(text(popUp->titleLabel.get()), "Sale!");
  EXPECT_EQ(itemSaleEvents("ITEMSALETAP"), 0);
  const int taps = tapSounds();
  // With a null sale the button only makes its sound: nothing is bought and the popup stays open.
  popUp->purchaseButtonPressed(nullptr);
  EXPECT_EQ(tapSounds(), taps + 1);
  EXPECT_EQ(app.findAll<TKItemSaleConfirmPopUp>(hud).size(), 1u);
}

}  // namespace
}  // namespace newspapertest
