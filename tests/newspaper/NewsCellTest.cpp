// The newspaper's entry cell: the advert look (price, "Free", the seller's default or bot
// picture, a good the catalogue lacks), the sale look (prices of the batch, the currency icon,
// the discount text) and the sale's countdown, which builds the open newspaper again at 0.
#include <string>

#include "NewspaperFixture.h"

namespace newspapertest {
namespace {

// Works on one loose cell that belongs to no popup, so updateCell() can be tried with adverts and
// sales in turn. The model's type picks the look. The last test opens a whole newspaper, because
// the end of a sale changes the page around the cell.
class NewsCellTest : public NewspaperTest {
 protected:
  void SetUp() override {
    NewspaperTest::SetUp();
    cell = engine::RefPtr<TKNewsCell>::retain(TKNewsCell::getInstance());
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the cell
    // unchecked.
    ASSERT_TRUE(cell);
  }
  void TearDown() override {
    cell.reset();
    NewspaperTest::TearDown();
  }
  // The name Sam, the quantity 4 and the missing Facebook id are fixed. Tests vary only what they
  // check.
  static KWRef<TKNewsModel> model(const std::string& good, uint32_t price, const std::string& userId = "u9") {
    return KWMakeRef<TKNewsModel>(good, userId, "Sam", price, 4, "");
  }
  engine::RefPtr<TKNewsCell> cell;
};

TEST_F(NewsCellTest, AnAdvertShowsItsSellerGoodQuantityAndPrice) {
  struct Case {
    uint32_t price;
    const char* shown;
  };
  // The same cell shows both prices in turn, so each label has to be written afresh on every
  // update.
  for (const Case& c : {Case{0, "Free"}, Case{1200, "1200"}}) {
    SCOPED_TRACE(c.price);
    cell->updateCell(model(kCorn, c.price).get());
    EXPECT_EQ(text(cell->itemPriceLabel.get()), c.shown);
    EXPECT_EQ(text(cell->userNameLabel.get()), "Sam");
    EXPECT_EQ(text(cell->itemQuantityLabel.get()), "4");
    EXPECT_EQ(text(cell->itemNameLabel.get()), "Corn");
    // The two looks are two nodes of the same cell, and just one of them may be visible. The price
    // icon stays on even beside "Free".
    EXPECT_TRUE(shown(cell->newsCellSpNode.get()));
    EXPECT_FALSE(shown(cell->saleCellSpNode.get()));
    EXPECT_TRUE(shown(cell->itemPriceIcon.get()));
    EXPECT_FALSE(shown(cell->itemPlayIcon.get()));
  }
  // A good the catalogue lacks keeps the name shown before.
  cell->updateCell(model(kMissing, 5).get());
  EXPECT_EQ(text(cell->itemNameLabel.get()), "Corn");
  // The new price proves that the update ran although the name did not change.
  EXPECT_EQ(text(cell->itemPriceLabel.get()), "5");
}

TEST_F(NewsCellTest, TheDefaultPictureIsTheBotsForABotUser) {
  // The id 55 is a bot's and becomes part of the file name. The id u9 is none and gets the common
  // picture.
  cell->setDefaultUserImage("55");
  EXPECT_EQ(picture(cell->userImageIcon.get()), "bot55.png");
  cell->setDefaultUserImage("u9");
  EXPECT_EQ(picture(cell->userImageIcon.get()), "userDefaultDP.png");
}

TEST_F(NewsCellTest, TheSaleShowsTheBatchsFullAndDiscountedPrices) {
  struct Case {
    const char* name;
    const char* good;
    int quantity, discount;
    const char* full;
    const char* discounted;
    const char* icon;
  };
  // The discount is taken from the whole batch and the result cut down: 3 x 7 = 21, 85 % of it is
  // 17.85, shown as 17. Cutting each piece first would give 3 x 5 = 15, and cutting the discount
  // of 3.15 to 3 would give 18.
  const Case cases[] = {
      {"3 at 7 with 15 % off", kCorn, 3, 15, "21", "17", "gem_icon.png"},
      {"10 at 3 with 20 % off", kWheat, 10, 20, "30", "24", "gem_icon.png"},
      {"100 % off", kCorn, 3, 100, "21", "0", "gem_icon.png"},
      {"coins", kEggs, 5, 50, "20", "10", "coin_icon.png"},
  };
  useTexts(
      R"({"IN_APP_SALE_TEXT": "%d%% OFF", "SPECIAL_ITEM_SALE_TITLE_TEXT": "Sale"})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one sale model, which this fills anew. No time passes before the timer is
    // read, so all 65 s are still on it.
    runSale(c.good, c.quantity, c.discount, 65);
    cell->updateCell(sales()->checkAndGetActiveSaleItemData(true));
    EXPECT_EQ(text(cell->itemOriginalPriceLabelS.get()), c.full);
    EXPECT_EQ(text(cell->itemDiscountPriceLabelS.get()), c.discounted);
    EXPECT_EQ(picture(cell->itemPriceIconS.get()), c.icon);
    EXPECT_EQ(text(cell->itemQuantityLabelS.get()), "x " + std::to_string(c.quantity));
    EXPECT_EQ(text(cell->itemOfferRateLabelS.get()), std::to_string(c.discount) + "% OFF");
    EXPECT_EQ(text(cell->titleLabelS.get()), "Sale");
    EXPECT_EQ(text(cell->timerLabelS.get()), TKUtil::getDigitalFormattedTime(65));
    EXPECT_TRUE(shown(cell->saleCellSpNode.get()));
    EXPECT_FALSE(shown(cell->newsCellSpNode.get()));
  }
}

TEST_F(NewsCellTest, TheDiscountTextIsNoPrintfFormat) {
  useTexts(R"({"IN_APP_SALE_TEXT": "%s%s%n %d off"})");
  runSale(kCorn, 3, 15);
  cell->updateCell(sales()->checkAndGetActiveSaleItemData(true));
  // Only the first placeholder is replaced, by 15, and the rest stays as plain text. A printf call
  // would look for arguments that were never passed, and %n would even write to memory.
  EXPECT_EQ(text(cell->itemOfferRateLabelS.get()), "15%s%n %d off");
}

TEST_F(NewsCellTest, AnAdvertStopsTheSaleCountdown) {
  // Ten seconds outlast the three that pass below, so an unchanged timer cannot come from the sale
  // having ended.
  runSale(kCorn, 3, 15, 10);
  cell->updateCell(sales()->checkAndGetActiveSaleItemData(true));
  cell->updateCell(model(kCorn, 1).get());
  EXPECT_EQ(cell->getSale(), nullptr);
  const std::string before = text(cell->timerLabelS.get());
  // Under the HUD the cell takes part in the running frames. Left loose, its timer would stand
  // still anyway and the check would prove nothing.
  hud->addChild(cell.get());
  app.advanceSeconds(3);
  EXPECT_EQ(text(cell->timerLabelS.get()), before);
  cell->removeFromParentAndCleanup(true);
}

TEST_F(NewsCellTest, TheSalesEndRebuildsTheOpenNewspaperWithoutIt) {
  holdAdverts(2);
  runSale(kCorn, 3, 15, 2);
  TKNewsPaperLayer* paper = openNewspaper();
  ASSERT_NE(paper, nullptr);
  ASSERT_EQ(page(paper), (std::vector<std::string>{"Name s0", "sale", "Name s1"}));
  // After 1.1 s of the 2 s the sale still stands in second place. The next advance brings the
  // total to 2.6 s, past the end.
  app.advanceSeconds(1.1);
  EXPECT_EQ(page(paper), (std::vector<std::string>{"Name s0", "sale", "Name s1"}));
  app.advanceSeconds(1.5);
  // The popup is still the same object; only its page was built again.
  EXPECT_FALSE(paper->isSaleShown());
  EXPECT_EQ(page(paper), (std::vector<std::string>{"Name s0", "Name s1"}));
}

}  // namespace
}  // namespace newspapertest
