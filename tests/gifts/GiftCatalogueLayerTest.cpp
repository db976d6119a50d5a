// The gift catalogue and its confirmation on the HUD: five gifts over three pages with
// wrap-around, swipes against taps, the hidden card, the empty offer, the cards' labels, buying
// with enough vouchers or through the missing-vouchers popup, and the ways the confirmation
// closes, under which nothing of the catalogue reacts.
#include <string>
#include <vector>

#include "Classes/Common/TKUtil.h"
#include "Classes/Storage/TKResourceNeededInfo.h"
#include "Classes/UI/GiftPopUp/TKGiftConfirmationPopUp.h"
#include "Classes/UI/GiftPopUp/TKGiftPaperLayer.h"
#include "Classes/UI/StoragePopUp/TKResourceNeedPopUpLayer.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "GiftsFixture.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"

namespace giftstest {
namespace {

using Card = TKGiftPaperLayer::Card;

// The fifth gift on offer, after spring, always, decoration and broken.
constexpr const char* kHamper = "2_9_6";

// Puts the catalogue on the HUD with a fifth gift, so that the last of three pages is half empty,
// and offers helpers that turn cards and pages into short texts for comparison.
class GiftCatalogueTest : public GiftsTest {
 protected:
  void SetUp() override {
    GiftsTest::SetUp();
    // A known gem balance: the missing-vouchers test spends 40 of these 100.
    user->setBucks(100);
    // With the intro marked as seen, opening the catalogue does not start a tutorial step in the
    // middle of a test.
    catalogueIntroDone(true);
    hearEffects();
  }
  std::string moreGifts() const override {
    // The leading comma joins this row to the fixture's own gifts. The 5 and 4 after the texts are
    // what a card later shows as voucher price and gems.
    return R"(, (6, 'Hamper', 'Jam', 5, 4, NULL, NULL, 6,
               '[{"meta_id":"3_1_2","probability":100,"type":1,"quantity":1}]', 1.0, -1))";
  }

  void catalogueIntroDone(bool done) {
    // The second flag word starts at step 32, so a step's bit is its number less 32; step 35, for
    // example, would be bit 3.
    const int32_t bit = 1 << (kTutorialStepGiftCatalogIntro - 32);
    // Just the one bit is set or cleared; other finished steps in the same word are kept.
    user->updateTutorialFlag2(done ? user->getTutorialFlag2() | bit : user->getTutorialFlag2() & ~bit);
  }
  void setVouchers(int count) {
    // Takes the balance to zero first, so the addition gives the exact count. This relies on the
    // balance not being negative, because getVouchers reports a negative one as 0.
    user->updateVouchers(kGArithmaticOperationTypeSubtract, user->getVouchers());
    user->updateVouchers(kGArithmaticOperationTypeAdd, count);
  }

  // The catalogue shown through the popup manager, as its openers do.
  TKGiftPaperLayer* openCatalogue() {
    // May be null, which is passed on, so the tests assert on the result before using it.
    TKGiftPaperLayer* catalogue = TKGiftPaperLayer::getInstance();
    if (!catalogue) return nullptr;
    manager->addAndShowPopUp(catalogue);
    // Runs one step of the app before the popup is looked at or touched.
    app.step();
    return catalogue;
  }
  // Null while no confirmation is open, so the same call serves as a probe and as access. The tap
  // helpers below use it unchecked and need an open confirmation.
  TKGiftConfirmationPopUp* confirmation() { return app.find<TKGiftConfirmationPopUp>(hud); }
  TKResourceNeedPopUpLayer* shortagePopUp() { return app.find<TKResourceNeedPopUpLayer>(hud); }

  static bool shown(const engine::Node* node) { return node && node->isVisible(); }
  // The question mark makes a label that the layout did not supply show up as a wrong text instead
  // of a crash.
  static std::string text(const engine::RefPtr<engine::LabelTTF>& label) { return label ? label->text() : "?"; }
  // A card as "- 3 - Fence", or "hidden".
  static std::string cardText(const Card& card) {
    return shown(card.root.get()) ? text(card.number) + " " + text(card.description) : "hidden";
  }
  static std::string pageText(const TKGiftPaperLayer* catalogue) {
    return std::to_string(catalogue->getPage()) + ": " + cardText(catalogue->getLeftCard()) + " | " +
           cardText(catalogue->getRightCard());
  }
  static engine::Point middleOf(const Card& card) { return testsupport::HeadlessApp::centreOf(card.root.get()); }
  // The menu's item of that index, in document order.
  static engine::Point itemOf(const engine::RefPtr<engine::Menu>& menu, unsigned index) {
    // The index counts the children of the menu: on the button menu 0 is back and 1 is forward.
    return testsupport::HeadlessApp::centreOf(static_cast<engine::Node*>(menu->getChildren()->objectAtIndex(index)));
  }
  // The confirmation's purchase and cross buttons.
  void tapPurchase() { app.tap(itemOf(confirmation()->mainMenu_, 0)); }
  void tapCross() { app.tap(itemOf(confirmation()->mainMenu_, 1)); }
};

const char* const kPage1 = "1: - 1 - Wheat | - 2 - Bread";
const char* const kPage2 = "2: - 3 - Fence | - 4 - Nothing";
// Five gifts at two to a page leave the fifth alone, so the right card is hidden.
const char* const kPage3 = "3: - 5 - Jam | hidden";

TEST_F(GiftCatalogueTest, TheLayoutGivesEveryMemberItsKind) {
  TKGiftPaperLayer* catalogue = openCatalogue();
  ASSERT_NE(catalogue, nullptr);
  // The layout reader must have nothing to report; the pointer checks below then show that the
  // members were really filled.
  EXPECT_EQ(readerComplaints(), "");
  for (const Card* card : {&catalogue->getLeftCard(), &catalogue->getRightCard()}) {
    EXPECT_TRUE(card->root && card->giftIcon && card->containIcon && card->number && card->description &&
                card->gems && card->containsCaption && card->title && card->price && card->balance);
  }
  EXPECT_TRUE(catalogue->closeMenu_ && catalogue->buttonMenu_ && catalogue->bgSprite_ && catalogue->noRecordLabel_);
}

TEST_F(GiftCatalogueTest, FiveGiftsPageOverThreePagesWithWrapAround) {
  TKGiftPaperLayer* catalogue = openCatalogue();
  ASSERT_NE(catalogue, nullptr);
  EXPECT_EQ(catalogue->getGiftCount(), 5);
  EXPECT_EQ(pageText(catalogue), kPage1);
  struct Step {
    bool forward;
    const char* page;
  };
  // The third step wraps from the last page to the first, and the fourth wraps back again.
  const Step steps[] = {{true, kPage2}, {true, kPage3}, {true, kPage1}, {false, kPage3}, {false, kPage2}};
  for (const Step& s : steps) {
    if (s.forward) {
      catalogue->forWardAction(nullptr);
    } else {
      catalogue->backWardAction(nullptr);
    }
    EXPECT_EQ(pageText(catalogue), s.page);
  }
  // The arrows are the layout's buttons for the same.
  app.tap(itemOf(catalogue->buttonMenu_, 1));
  EXPECT_EQ(pageText(catalogue), kPage3);
  app.tap(itemOf(catalogue->buttonMenu_, 0));
  EXPECT_EQ(pageText(catalogue), kPage2);
}

TEST_F(GiftCatalogueTest, SwipesPageAndOnlyShortTouchesOnACardOpenItsConfirmation) {
  struct Case {
    const char* name;
    int side;  // the card the touch starts on
    engine::Point move;
    const char* page;
    int confirmed;  // card index of the confirmation, -1 for none
  };
  // A move of 150 sideways pages as long as it goes less than 200 up or down: 199 still pages, 200
  // does not. A slide of 30 still counts as a tap, while 50 is too long for a tap and too short
  // for a swipe.
  const Case cases[] = {
      {"150 to the left pages forward", 0, engine::Point(-150, 0), kPage2, -1},
      {"150 to the right pages back", 1, engine::Point(150, 0), kPage3, -1},
      {"150 to the left and 200 up does not page", 0, engine::Point(-150, 200), kPage1, -1},
      {"150 to the left and 199 down pages", 0, engine::Point(-150, -199), kPage2, -1},
      {"50 sideways is neither", 0, engine::Point(50, 0), kPage1, -1},
      {"a tap in the left card", 0, engine::Point(0, 0), kPage1, 0},
      {"a short slide in the right card", 1, engine::Point(-30, 0), kPage1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TKGiftPaperLayer* catalogue = openCatalogue();
    ASSERT_NE(catalogue, nullptr);
    const engine::Point from = middleOf(c.side == 0 ? catalogue->getLeftCard() : catalogue->getRightCard());
    app.drag(from, from + c.move);
    EXPECT_EQ(pageText(catalogue), c.page);
    TKGiftConfirmationPopUp* asked = confirmation();
    EXPECT_EQ(asked ? asked->getCardIndex() : -1, c.confirmed);
    // The catalogue swallows touches exactly in the cases where a confirmation is open.
    EXPECT_EQ(catalogue->getShouldSwallowTouch(), c.confirmed >= 0);
    if (asked) {
      EXPECT_EQ(asked->getGift(), catalogue->getGiftAt(c.confirmed));
    }
    // Closes catalogue and confirmation, so the next case starts on page 1 with a new catalogue.
    manager->removeAllPopUps();
    app.step();
  }
}

TEST_F(GiftCatalogueTest, TapsOutsideTheCardsAndOnTheHiddenCardOpenNothing) {
  TKGiftPaperLayer* catalogue = openCatalogue();
  ASSERT_NE(catalogue, nullptr);
  app.tap(engine::Point(480, 320));
  EXPECT_EQ(confirmation(), nullptr) << "between the cards";
  // Going back from page 1 wraps to page 3, the quickest way to the hidden card.
  catalogue->backWardAction(nullptr);
  ASSERT_EQ(pageText(catalogue), kPage3);
  // A hidden card still has a place on the screen, so the tap lands where it would be and must be
  // ignored.
  app.tap(middleOf(catalogue->getRightCard()));
  EXPECT_EQ(confirmation(), nullptr) << "the hidden card";
  EXPECT_FALSE(catalogue->getShouldSwallowTouch());
  app.tap(middleOf(catalogue->getLeftCard()));
  ASSERT_NE(confirmation(), nullptr);
  // The index runs over the whole offer and not over the page: two pages of two come before this
  // card, which makes it 4.
  EXPECT_EQ(confirmation()->getCardIndex(), 4);
}

TEST_F(GiftCatalogueTest, WithNothingOnOfferOnlyTheNoticeAndTheCloseButtonShow) {
  // The version lies below every gift's minimum, and it is set before the catalogue is made, so
  // its offer is empty.
  script().setReturn(javaside::kUtilHelper, "getAppVersion", 0.5f);
  TKGiftPaperLayer* catalogue = openCatalogue();
  ASSERT_NE(catalogue, nullptr);
  EXPECT_FALSE(catalogue->isPagingEnabled());
  EXPECT_TRUE(shown(catalogue->noRecordLabel_.get()));
  EXPECT_FALSE(shown(catalogue->getLeftCard().root.get()));
  EXPECT_FALSE(shown(catalogue->getRightCard().root.get()));
  EXPECT_FALSE(shown(catalogue->buttonMenu_.get()));
  EXPECT_TRUE(shown(catalogue->closeMenu_.get()));
  // The left card is hidden but its position can still be read. Swipe, tap and both paging calls
  // must leave the page at 1.
  const engine::Point left = middleOf(catalogue->getLeftCard());
  app.drag(left, left + engine::Point(-150, 0));
  app.tap(left);
  catalogue->forWardAction(nullptr);
  catalogue->backWardAction(nullptr);
  EXPECT_EQ(catalogue->getPage(), 1);
  EXPECT_EQ(confirmation(), nullptr);
  app.tap(itemOf(catalogue->closeMenu_, 0));
  EXPECT_EQ(manager->getStackedPopUpCount(), 0u);
  // One sound for the close button, so the earlier touches on the empty page were silent.
  EXPECT_EQ(cancelSounds(), 1);
}

TEST_F(GiftCatalogueTest, ACardShowsItsGiftAndTheBalanceOverThePrice) {
  setVouchers(3);
  TKGiftPaperLayer* catalogue = openCatalogue();
  ASSERT_NE(catalogue, nullptr);
  catalogue->backWardAction(nullptr);
  const Card& card = catalogue->getLeftCard();
  EXPECT_EQ(text(card.number), "- 5 -");
  EXPECT_EQ(text(card.description), "Jam");
  EXPECT_EQ(text(card.gems), "4");
  EXPECT_EQ(text(card.containsCaption), TKUtil::localisedText("GIFT_CONTAIN_TITLE"));
  EXPECT_EQ(text(card.title), "Gift");
  // Balance and price are separate labels that read together as 3/5.
  EXPECT_EQ(text(card.balance), "3");
  EXPECT_EQ(text(card.price), "/5");

  app.tap(middleOf(card));
  TKGiftConfirmationPopUp* asked = confirmation();
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(text(asked->giftCardCountLbl_), "5");
  EXPECT_EQ(text(asked->giftDescriptionLbl_), "Jam");
  EXPECT_EQ(text(asked->pageTitleLbl_), TKUtil::localisedText("GIFT_PURCHASE_CONFIRM_TITLE"));
  EXPECT_EQ(text(asked->purchaseTitleLbl_), TKUtil::localisedText("GIFT_PURCHASE_TITLE"));
}

TEST_F(GiftCatalogueTest, EnoughVouchersBuyTheGiftAndLeaveTheRest) {
  struct Case {
    int vouchers;
    int left;
  };
  // Five vouchers are exactly the price and must be enough; seven must leave two.
  for (const Case& c : {Case{5, 0}, Case{7, 2}}) {
    SCOPED_TRACE(c.vouchers);
    setVouchers(c.vouchers);
    // Empties the box list, so the bought gift is the single box with client id 1 in both cases.
    gifts()->loadFromServer(nullptr);
    TKGiftPaperLayer* catalogue = openCatalogue();
    ASSERT_NE(catalogue, nullptr);
    catalogue->backWardAction(nullptr);
    app.tap(middleOf(catalogue->getLeftCard()));
    ASSERT_NE(confirmation(), nullptr);
    // Counted after the card was tapped, so the difference belongs to the purchase button.
    const int taps = tapSounds();
    tapPurchase();
    EXPECT_EQ(tapSounds(), taps + 1);
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_EQ(shortagePopUp(), nullptr);
    EXPECT_EQ(user->getVouchers(), c.left);
    ASSERT_EQ(boxes().size(), 1u);
    // The first seven characters are the client id and the gift key; the position after them is
    // left open.
    EXPECT_EQ(boxes()[0].substr(0, 7), std::string("1 ") + kHamper);
    // The open catalogue shows the new balance without being opened again.
    EXPECT_EQ(text(catalogue->getLeftCard().balance), std::to_string(c.left));
    EXPECT_EQ(currencyLog().back(), "-5 GIFTPURCHASE");
    manager->removeAllPopUps();
    app.step();
    walkUntilPostmanLeft();
  }
}

TEST_F(GiftCatalogueTest, ShortVouchersOpenTheMissingVouchersPopUpAndTakeNothing) {
  setVouchers(3);
  TKGiftPaperLayer* catalogue = openCatalogue();
  ASSERT_NE(catalogue, nullptr);
  catalogue->backWardAction(nullptr);
  app.tap(middleOf(catalogue->getLeftCard()));
  tapPurchase();
  TKResourceNeedPopUpLayer* missing = shortagePopUp();
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(confirmation(), nullptr);
  ASSERT_EQ(missing->getRecords()->count(), 1);
  // The price is 5 and 3 are there, so 2 are asked for.
  EXPECT_EQ(static_cast<TKResourceNeededInfo*>(missing->getRecords()->getValueAtIndex(0))->getRequireItemCount(), 2);
  EXPECT_EQ(user->getVouchers(), 3);
  EXPECT_TRUE(boxes().empty());
  // The gift is kept as the waiting one, which lets the popup complete the purchase once the
  // vouchers are bought.
  EXPECT_EQ(gifts()->getPendingGiftItem(), gift(kHamper));
  // The catalogue's menus stand above the popup's catch-all: they are off until it goes.
  EXPECT_FALSE(catalogue->closeMenu_->isEnabled());
  EXPECT_FALSE(catalogue->buttonMenu_->isEnabled());
  // Would wrap to page 1 if the disabled menu still reacted.
  app.tap(itemOf(catalogue->buttonMenu_, 1));
  EXPECT_EQ(catalogue->getPage(), 3);

  // Buying the two there takes 40 gems and the three vouchers, and buys the gift.
  missing->purchaseButtonPressed(nullptr);
  app.step();
  EXPECT_EQ(shortagePopUp(), nullptr);
  // The three vouchers and the two just bought make up the price of 5, so nothing is left.
  EXPECT_EQ(user->getVouchers(), 0);
  EXPECT_EQ(user->getBucks(), 60);
  ASSERT_EQ(boxes().size(), 1u);
  // The waiting slot is cleared by the purchase, so the gift cannot be bought a second time from
  // it.
  EXPECT_EQ(gifts()->getPendingGiftItem(), nullptr);
  EXPECT_EQ(text(catalogue->getLeftCard().balance), "0");
  EXPECT_TRUE(catalogue->closeMenu_->isEnabled());
  EXPECT_TRUE(catalogue->buttonMenu_->isEnabled());
  walkUntilPostmanLeft();
}

TEST_F(GiftCatalogueTest, ClosingTheMissingVouchersPopUpGivesTheMenusBack) {
  // One voucher does not cover the first gift, so its purchase leads to the popup.
  setVouchers(1);
  TKGiftPaperLayer* catalogue = openCatalogue();
  ASSERT_NE(catalogue, nullptr);
  app.tap(middleOf(catalogue->getLeftCard()));
  tapPurchase();
  TKResourceNeedPopUpLayer* missing = shortagePopUp();
  ASSERT_NE(missing, nullptr);
  missing->crossButtonPressed(nullptr);
  app.step();
  EXPECT_EQ(shortagePopUp(), nullptr);
  // Leaving the popup costs nothing and buys nothing.
  EXPECT_EQ(user->getVouchers(), 1);
  EXPECT_TRUE(boxes().empty());
  EXPECT_TRUE(catalogue->closeMenu_->isEnabled());
  app.tap(itemOf(catalogue->buttonMenu_, 1));
  EXPECT_EQ(catalogue->getPage(), 2);
  app.tap(middleOf(catalogue->getLeftCard()));
  EXPECT_NE(confirmation(), nullptr) << "the cards react again";
}

TEST_F(GiftCatalogueTest, CancellingTheConfirmationLetsTheCardsOpenAgain) {
  for (const char* way : {"cross", "back key"}) {
    SCOPED_TRACE(way);
    TKGiftPaperLayer* catalogue = openCatalogue();
    ASSERT_NE(catalogue, nullptr);
    catalogue->forWardAction(nullptr);
    app.tap(middleOf(catalogue->getRightCard()));
    ASSERT_NE(confirmation(), nullptr);
    // Wrapped in a string because comparing the bare pointers would compare addresses and not
    // texts.
    if (std::string(way) == "cross") {
      tapCross();
    } else {
      app.back();
    }
    app.step();
    EXPECT_EQ(confirmation(), nullptr);
    // The back key closes the topmost popup and leaves the catalogue under it on the same page.
    EXPECT_EQ(catalogue->getParent(), hud) << "the catalogue stays open";
    EXPECT_EQ(pageText(catalogue), kPage2);
    EXPECT_FALSE(catalogue->getShouldSwallowTouch());
    EXPECT_TRUE(catalogue->closeMenu_->isEnabled() && catalogue->buttonMenu_->isEnabled());
    app.tap(middleOf(catalogue->getLeftCard()));
    ASSERT_NE(confirmation(), nullptr);
    // The left card of page 2 has index 2, so the page counts towards the index after a cancelled
    // confirmation too.
    EXPECT_EQ(confirmation()->getCardIndex(), 2);
    manager->removeAllPopUps();
    app.step();
  }
}

TEST_F(GiftCatalogueTest, UnderTheConfirmationNothingOfTheCatalogueReacts) {
  TKGiftPaperLayer* catalogue = openCatalogue();
  ASSERT_NE(catalogue, nullptr);
  app.tap(middleOf(catalogue->getLeftCard()));
  TKGiftConfirmationPopUp* asked = confirmation();
  ASSERT_NE(asked, nullptr);
  // Arrow, swipe, card and close button are tried in turn; each of them works when no confirmation
  // is open.
  app.tap(itemOf(catalogue->buttonMenu_, 1));
  const engine::Point right = middleOf(catalogue->getRightCard());
  app.drag(right, right + engine::Point(-150, 0));
  app.tap(right);
  app.tap(itemOf(catalogue->closeMenu_, 0));
  EXPECT_EQ(pageText(catalogue), kPage1);
  // The same object as before, so the tap on the right card did not open a second confirmation.
  EXPECT_EQ(confirmation(), asked);
  // The two are the catalogue and its confirmation, so the close button did not take effect
  // either.
  EXPECT_EQ(manager->getStackedPopUpCount(), 2u);
  EXPECT_EQ(cancelSounds(), 0);
}

TEST_F(GiftCatalogueTest, ClosingTheCatalogueShowsTheTopHudAgain) {
  // Hidden beforehand; otherwise the sprites found visible at the end would prove nothing.
  hud->hideTopHud(true);
  TKGiftPaperLayer* catalogue = openCatalogue();
  ASSERT_NE(catalogue, nullptr);
  app.tap(itemOf(catalogue->closeMenu_, 0));
  EXPECT_EQ(app.find<TKGiftPaperLayer>(hud), nullptr);
  EXPECT_TRUE(shown(hud->gemStatSprite.get()));
  EXPECT_TRUE(shown(hud->coinStatSprite.get()));
}

TEST_F(GiftCatalogueTest, TheFirstOpeningPlaysTheCatalogueIntro) {
  for (bool done : {false, true}) {
    SCOPED_TRACE(done);
    catalogueIntroDone(done);
    // The first round leaves the step at the intro, so it is set back before the second round,
    // which must not start it.
    user->updateTutorialStep(kTutorialStepNone);
    ASSERT_NE(openCatalogue(), nullptr);
    EXPECT_EQ(user->getTutorialStep(), done ? kTutorialStepNone : kTutorialStepGiftCatalogIntro);
    manager->removeAllPopUps();
    app.step();
  }
}

}  // namespace
}  // namespace giftstest
