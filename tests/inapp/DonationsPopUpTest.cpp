// The charity donations popup over the purchase overlay: filling from the charity rows and the
// decorations they reward (prices, the bundle caption, bad reward keys), one donation at a time,
// each button buying its own row, failure and success (the close two seconds later, under the
// learn-more page too, and the thank-you popup), and no result reaching a popup that went.
#include <string>
#include <vector>

#include "InAppFixture.h"
#include "Classes/Catalogue/FarmObjects/TKVGDecorationProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGStore.h"
#include "Classes/Storage/TKInventoryManager.h"
#include "Classes/UI/LearnMoreUI/TKLearnMoreLayer.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/UI/TKCharityWaterIcon.h"
#include "Classes/UI/TKDonations.h"
#include "Classes/UI/TKThankYouDonate.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/java/InAppHelper.h"
#include "platform/os/os.h"
#include "virtual_goods/catalogue/VGCategory.h"
#include "virtual_goods/catalogue/VGProduct.h"
#include "virtual_goods/config/VGGameConfig.h"

namespace inapptests {
namespace {

// One charity row: its product id, price and the item key it rewards.
struct Charity {
  // Also written as the row's name; it is the id buyProduct must receive when the row's button is
  // pressed.
  const char* bundle;
  // Kept as text and shown as written behind a dollar sign: "5" becomes "$5", not "$5.00".
  const char* price;
  // A JSON list of keys joined by underscores. For a single decoration the popup takes the third
  // piece as its id, so "1_1_2" names decoration 2.
  const char* rewarded;
};

// The order matters: row 0 fills the first button, row 1 the second, row 2 the third and row 3 the
// bundle.
const std::vector<Charity> kCharities = {
    {"charitywater_floorfountain", "4.99", R"(["1_1_1"])"},
    {"charitywater_happyduck", "5", R"(["1_1_2"])"},
    {"charitywater_marblefountain", "7.5", R"(["9_9_3"])"},  // another store's key names decoration 3
    {"charitywater_bundle", "12", R"(["1_1_1", "1_1_2", "1_1_3"])"},
};

// Gives the popup its two sources: decorations in store 1, which supply the names, and charity
// rows in store 2, which supply prices and product ids. The rows also go into the shared
// configuration's charity list. Tests then open the popup, press its handlers directly and read
// the purchases from the recorded Java calls.
class DonationsTest : public InAppTest {
 protected:
  void SetUp() override {
    InAppTest::SetUp();
    // The bundle caption has format marks after its %s to show that only the price is put in. The
    // learn-more key is left out on purpose, so its label shows the key itself. This must follow
    // InAppTest::SetUp, which configures texts of its own.
    const std::string texts = app.writeFile(
        "charity.json", R"({"CHARITY_WATER_BUNDLE_BUTTON_LABEL": "All three for %s %d%n",
                           "CHARITY_WATER_DONATE_BUTTON_LABEL": "Give"})");
    KWLocaleManager::sharedInstance()->configure(texts);
    writeDecorations();
    writeCharities(kCharities);
  }
  void TearDown() override {
    // The charity list holds catalogue rows, so the configuration goes before InAppTest::TearDown
    // empties the catalogue's access map.
    VGGameConfig::purgeSharedInstance();
    InAppTest::TearDown();
  }

  // Decorations 1 to 3 of store 1, category 1.
  void writeDecorations() {
    const std::string path = app.folder() + "1.sqlite";
    {
      // The inner block ends the builder's life before the file is read back.
      farmtest::CatalogueBuilder b(path);
      b.storesTable().store(1, "Farm", "1,3,0,0");
      b.categoriesTable(1).category(1, 1, "Decorations", false, "1,5,1,0");
      // The columns come from the product class's own declarations, so the table follows the class
      // when its fields change.
      b.productsTable(1, 1, farmtest::ownColumnDeclarations<TKVGDecorationProduct, VGProduct>({kVGLangugaeCodeEnglish}));
      b.sql("INSERT INTO store1cat1prods (_id, _name, type_, display_order_, _is_active, _buy_buckets, _min_version,"
            " _max_version, _visible_from_level, width, height) VALUES (1, 'Floor fountain', 3, 1, 1, '2,1', 1, -1, 0,"
            " 1, 1), (2, 'Duck family', 3, 2, 1, '2,1', 1, -1, 0, 1, 1), (3, 'Marble fountain', 3, 3, 1, '2,1', 1, -1,"
            " 0, 1, 1)");
    }
    const KWSqliteStatus status = farmtest::readStoreAs<TKVGStore>(path, 1);
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
  }
  // The charity rows as category 11 of store 2; the game's charity list holds them in ascending
  // id under "0", "1", ... as the configuration reads its eleventh category.
  void writeCharities(const std::vector<Charity>& rows) {
    // Ids follow the position in rows, starting at 1, whatever the product ids are. Calling this
    // again replaces the earlier list.
    std::vector<Pack> packs;
    for (size_t i = 0; i < rows.size(); ++i)
      packs.push_back({11, static_cast<int>(i + 1), rows[i].bundle, 0, 0, "", rows[i].price, rows[i].rewarded});
    writeStore(packs);
    KWMap* charities = VGGameConfig::sharedInstance()->getCharityItems();
    // The list may not exist until it has been populated once, hence the second fetch.
    if (!charities) {
      VGGameConfig::sharedInstance()->populateCharityItems();
      charities = VGGameConfig::sharedInstance()->getCharityItems();
    }
    ASSERT_NE(charities, nullptr);
    // Entries from populating or from an earlier call would otherwise mix with the new rows and
    // break the count below.
    charities->emptyMap();
    auto* category = dynamic_cast<VGCategory*>(VGObject::getObjectForKey("2_11"));
    ASSERT_NE(category, nullptr);
    int index = 0;
    // Turns item ids into list positions: ids 1 to 4 end up under "0" to "3".
    for (const auto& row : *category->getItems()) charities->setKeyValue(std::to_string(index++), row.second);
    ASSERT_EQ(charities->count(), static_cast<int>(rows.size()));
  }

  // Fills the popup before showing it, then runs one frame. The null check is an EXPECT because
  // gtest's ASSERT macros need a void function, so callers assert on the result themselves.
  TKDonations* open() {
    TKDonations* popUp = TKDonations::getInstance();
    EXPECT_NE(popUp, nullptr);
    if (!popUp) return nullptr;
    popUp->showDonationPop();
    manager()->addAndShowPopUp(popUp);
    app.step();
    return popUp;
  }
  static TKPopUpManager* manager() { return state()->getPopUpManager(); }
  static std::string text(const engine::RefPtr<engine::LabelTTF>& label) {
    return label ? label->getString() : "(no label)";
  }
  // Lists the product ids in call order, each followed by a space, so one purchase reads "id " and
  // none reads as empty. Clear the script's calls first to see only new purchases.
  std::string bought() {
    std::string out;
    for (const javaside::JavaCall& call : script().calls("buyProduct")) out += call.args[0].asString() + " ";
    return out;
  }
  // The popup's donate buttons in order, as the menu calls them.
  static void press(TKDonations* popUp, int button) {
    switch (button) {
      case 0: popUp->firstDonationBtnPressed(nullptr); break;
      case 1: popUp->secondDonationBtnPressed(nullptr); break;
      case 2: popUp->thirdDonationBtnPressed(nullptr); break;
      default: popUp->bundleBtnPressed(nullptr); break;
    }
  }
  // The store's purchase and consumption, then the frames until the forced post goes out.
  void completePurchase(const std::string& productId) {
    javaside::InAppHelper::postPurchaseSuccessful(0, productId);
    consume(productId);
    app.step(4);
    answerPostTo("updateInAppTrans/u77");
  }
};

TEST_F(DonationsTest, FillsDecorationsPricesAndCaptions) {
  TKDonations* popUp = open();
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(app.readerComplaints(), "");
  EXPECT_EQ(popUp->getTag(), kPopUpTagDonations);
  EXPECT_EQ(popUp->buttonsMenu_->getTouchPriority(), TKDonations::kTouchPriority);
  EXPECT_EQ(text(popUp->floorFountain_), "Floor fountain");
  EXPECT_EQ(text(popUp->happyDuckFamily_), "Duck family");
  // The row's key is "9_9_3": its store and category are ignored and only the 3 counts.
  EXPECT_EQ(text(popUp->marbleFountain_), "Marble fountain") << "the key's third piece, from category 1_1";
  EXPECT_EQ(text(popUp->floorPrice_), "$4.99");
  EXPECT_EQ(text(popUp->duckPrice_), "$5");
  EXPECT_EQ(text(popUp->marblePrice_), "$7.5");
  EXPECT_EQ(text(popUp->bundleButtontxt_), "All three for $12 %d%n") << "the price fills the caption, nothing else";
  EXPECT_EQ(text(popUp->supportRecieve2_), "Give");
  EXPECT_EQ(text(popUp->learnMore_), "CHARITY_WATER_LEARN_BUTTON_LABEL");
  EXPECT_EQ(text(popUp->supportCharityDes2_), " ");
  EXPECT_EQ(popUp->supportCharityDes1_->getFontSize(), 10.0f);
  for (auto* button : {popUp->firstDonate_.get(), popUp->secondDonate_.get(), popUp->thirdDonate_.get(),
                       popUp->bundleButton_.get()})
    EXPECT_TRUE(button->isEnabled());
}

// Covers a key that is too short, one that ends in a letter, a number with a trailing letter, an
// empty list, and a well-formed id that no decoration has. "1_1_2x" must not pass as 2, although
// decoration 2 exists.
TEST_F(DonationsTest, ARowWithoutADecorationStaysAsLaidOutWithItsButtonOff) {
  struct Case {
    const char* rewarded;
    const char* log;
  } cases[] = {
      {R"(["1_1"])", "rewards no decoration key"},
      {R"(["1_1_x"])", "rewards no decoration key"},
      {R"(["1_1_2x"])", "rewards no decoration key"},
      {"[]", "rewards no decoration key"},
      {R"(["1_1_9"])", "names decoration 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rewarded);
    // Drops the previous case's catalogue, so both stores have to be written again before the next
    // popup opens.
    VGObject::freeAccessMap();
    writeDecorations();
    std::vector<Charity> rows = kCharities;
    rows[1].rewarded = c.rewarded;
    writeCharities(rows);
    // The log is emptied so the expected message can only come from this case.
    os::testing::clearLog();
    TKDonations* popUp = open();
    ASSERT_NE(popUp, nullptr);
    // "Decoration" and "$0" are the layout's own texts, left as they were because the row was not
    // filled.
    EXPECT_EQ(text(popUp->happyDuckFamily_), "Decoration");
    EXPECT_EQ(text(popUp->duckPrice_), "$0");
    EXPECT_FALSE(popUp->secondDonate_->isEnabled());
    EXPECT_TRUE(os::testing::logContains(c.log)) << os::testing::logText();
    EXPECT_EQ(text(popUp->floorFountain_), "Floor fountain") << "the other rows are filled";
    EXPECT_TRUE(popUp->firstDonate_->isEnabled());
    script().clearCalls();
    // The handler is called although its button is off; it must refuse by itself.
    popUp->secondDonationBtnPressed(nullptr);
    EXPECT_EQ(bought(), "");
    manager()->removeAllPopUps();
    app.step();
  }
}

TEST_F(DonationsTest, MissingRowsTurnTheirButtonsOff) {
  writeCharities({kCharities[0], kCharities[1]});
  TKDonations* popUp = open();
  ASSERT_NE(popUp, nullptr);
  EXPECT_TRUE(popUp->secondDonate_->isEnabled());
  EXPECT_FALSE(popUp->thirdDonate_->isEnabled());
  EXPECT_FALSE(popUp->bundleButton_->isEnabled());
  // Without a bundle row the %s is replaced by nothing, which leaves two spaces in the caption.
  EXPECT_EQ(text(popUp->bundleButtontxt_), "All three for  %d%n");
  popUp->bundleBtnPressed(nullptr);
  EXPECT_EQ(bought(), "");
}

// With one picture gone the popup fills nothing at all, not even the rows whose pictures are
// there. It is built by hand instead of through open(), because the picture has to be dropped
// between building and filling.
TEST_F(DonationsTest, ALayoutWithoutADecorationPictureKeepsItsContent) {
  TKDonations* popUp = TKDonations::getInstance();
  ASSERT_NE(popUp, nullptr);
  popUp->marble_fountain_.reset();
  popUp->showDonationPop();
  EXPECT_EQ(text(popUp->floorFountain_), "Decoration");
  EXPECT_EQ(text(popUp->floorPrice_), "$0");
  EXPECT_EQ(text(popUp->supportRecieve1_), "Donate");
  EXPECT_EQ(text(popUp->learnMore_), "Learn more");
  EXPECT_EQ(text(popUp->bundleButtontxt_), "All for $0");
}

TEST_F(DonationsTest, EachButtonBuysTheRowItShowsOneAtATime) {
  // Rows whose product ids sort against the popup's fixed order still sell what they show.
  std::vector<Charity> reversed = {
      {"charitywater_bundle", "12", R"(["1_1_1"])"},
      {"charitywater_marblefountain", "7.5", R"(["1_1_2"])"},
      {"charitywater_happyduck", "5", R"(["1_1_3"])"},
      {"charitywater_floorfountain", "4.99", R"(["1_1_1"])"},
  };
  writeCharities(reversed);
  TKDonations* popUp = open();
  ASSERT_NE(popUp, nullptr);
  for (int button = 0; button < 4; ++button) {
    SCOPED_TRACE(button);
    script().clearCalls();
    press(popUp, button);
    EXPECT_EQ(bought(), std::string(reversed[button].bundle) + " ");
    EXPECT_TRUE(popUp->isBusy());
    // Presses all four while the purchase is pending, the pressed one included.
    for (int other = 0; other < 4; ++other) press(popUp, other);
    EXPECT_EQ(bought(), std::string(reversed[button].bundle) + " ") << "a second press waits for the result";
    // The failure is only posted here; drain() lets it reach the popup, which must then free its
    // buttons and become removable again for the next round.
    javaside::InAppHelper::postPurchaseFailed(6);
    drain();
    EXPECT_FALSE(popUp->isBusy());
    EXPECT_TRUE(popUp->buttonsMenu_->isEnabled());
    EXPECT_TRUE(popUp->getIsRemovable());
  }
}

// The popup records the product id before the overlay turns it down, but must not stay busy, since
// no result will ever come for that press.
TEST_F(DonationsTest, ARefusedPurchaseLetsTheButtonsAnswerAgain) {
  TKDonations* popUp = open();
  ASSERT_NE(popUp, nullptr);
  Requester other;
  overlay()->buyItem("gems_10", &other);  // another purchase holds the overlay
  popUp->firstDonationBtnPressed(nullptr);
  EXPECT_FALSE(popUp->isBusy());
  EXPECT_EQ(popUp->getProductId(), "charitywater_floorfountain");
  // Ends the other requester's purchase, which frees the overlay for the popup's next attempt.
  javaside::InAppHelper::postPurchaseFailed(6);
  drain();
  EXPECT_EQ(other.said(), "failed");
  script().clearCalls();
  popUp->secondDonationBtnPressed(nullptr);
  EXPECT_EQ(bought(), "charitywater_happyduck ");
}

TEST_F(DonationsTest, ASuccessClosesThePopUpTwoSecondsLaterAndThanksThePlayer) {
  for (bool underPage : {false, true}) {
    SCOPED_TRACE(underPage ? "under the learn-more page" : "on top");
    TKDonations* popUp = open();
    ASSERT_NE(popUp, nullptr);
    // Keeps the popup alive past its own closing, so its parent and busy state can be read
    // afterwards.
    engine::RefPtr<TKDonations> held = engine::RefPtr<TKDonations>::retain(popUp);
    popUp->firstDonationBtnPressed(nullptr);
    completePurchase("charitywater_floorfountain");
    // At least one rather than exactly one, since the loop buys the same decoration twice.
    EXPECT_GE(state()->getInventoryManager()->getInventoryCountForItem("1_1_1"), 1);
    TKLearnMoreLayer* page = nullptr;
    if (underPage) {
      popUp->learnBtnPressed(nullptr);
      page = app.find<TKLearnMoreLayer>();
      ASSERT_NE(page, nullptr);
      EXPECT_EQ(page->getTag(), kPopUpTagHelp);
    }
    // Brackets the two-second delay: still open at 1.9 seconds, closed at 2.1.
    app.advanceSeconds(1.9);
    EXPECT_NE(popUp->getParent(), nullptr);
    EXPECT_EQ(app.find<TKThankYouDonate>(), nullptr);
    app.advanceSeconds(0.2);
    EXPECT_EQ(popUp->getParent(), nullptr);
    EXPECT_FALSE(popUp->isBusy());
    TKThankYouDonate* thanks = app.find<TKThankYouDonate>();
    ASSERT_NE(thanks, nullptr);
    EXPECT_EQ(thanks->getTag(), kPopUpTagThankYouDonate);
    if (underPage) {
      EXPECT_NE(page->getParent(), nullptr) << "the page on top stays";
      // The learn-more page and the thank-you popup; the donations popup has left from beneath the
      // page.
      EXPECT_EQ(manager()->getStackedPopUpCount(), 2u);
    } else {
      EXPECT_EQ(manager()->getStackedPopUpCount(), 1u);
    }
    // Clears the thank-you popup, which the next round expects not to find before its own delay is
    // over.
    manager()->removeAllPopUps();
    app.step(2);
  }
}

TEST_F(DonationsTest, NoResultReachesAPopUpThatWent) {
  TKDonations* popUp = open();
  ASSERT_NE(popUp, nullptr);
  popUp->firstDonationBtnPressed(nullptr);
  ASSERT_EQ(overlay()->getDelegate(), popUp);
  // Closing in the middle of a purchase must take the popup off the overlay as its delegate, while
  // the purchase itself goes on.
  popUp->closeBtnPressed(nullptr);
  app.step(2);
  EXPECT_EQ(app.find<TKDonations>(), nullptr);
  EXPECT_EQ(overlay()->getDelegate(), nullptr);
  javaside::InAppHelper::postPurchaseFailed(6);  // under ASan a call into the gone popup would fail here
  drain();
  // The late result still ends the purchase although nobody is listening, so the overlay accepts
  // new ones.
  EXPECT_TRUE(overlay()->isPurchaseAllowed());

  // A popup that goes while another requester waits leaves that one in place.
  TKDonations* second = open();
  ASSERT_NE(second, nullptr);
  Requester other;
  overlay()->buyItem("gems_10", &other);
  manager()->removeAllPopUps();
  app.step();
  // On its way out the popup may clear the delegate only if it is the delegate itself; otherwise
  // the other requester would never hear its result.
  EXPECT_EQ(overlay()->getDelegate(), &other);
  javaside::InAppHelper::postPurchaseFailed(6);
  drain();
  EXPECT_EQ(other.said(), "failed");
}

TEST_F(DonationsTest, TheIconShowsAFilledPopUpOnlyWhenNoOtherIsUp) {
  KWRef<TKCharityWaterIcon> icon = KWMakeRef<TKCharityWaterIcon>();
  icon->showCharityWaterPopUp();
  TKDonations* popUp = app.find<TKDonations>();
  ASSERT_NE(popUp, nullptr);
  // The icon has to fill the popup as well as show it; an unfilled one would read "$0".
  EXPECT_EQ(text(popUp->floorPrice_), "$4.99");
  icon->showCharityWaterPopUp();
  app.step();
  EXPECT_EQ(app.findAll<TKDonations>().size(), 1u) << "a second one is built and dropped";
  EXPECT_EQ(manager()->getStackedPopUpCount(), 1u);
}

// An empty piece is kept at the front or in the middle but not at the end, so "1__5" gives three
// pieces and "1_1_" only two. A key that ends in a separator therefore has no third piece.
TEST_F(DonationsTest, SplitCutsAtEverySeparator) {
  struct Case {
    const char* text;
    std::vector<std::string> pieces;
  } cases[] = {
      {"1_1_5", {"1", "1", "5"}},
      {"1__5", {"1", "", "5"}},
      {"1_1_", {"1", "1"}},
      {"_1", {"", "1"}},
      {"", {}},
      {"15", {"15"}},
  };
  for (const Case& c : cases) {
    // The element already there shows that split appends to the vector it is given and returns a
    // copy of the whole, earlier content included.
    std::vector<std::string> pieces = {"kept"};
    std::vector<std::string> copy = TKDonations::split(c.text, '_', pieces);
    std::vector<std::string> expected = {"kept"};
    expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
    EXPECT_EQ(pieces, expected) << c.text;
    EXPECT_EQ(copy, expected) << c.text;
  }
}

}  // namespace
}  // namespace inapptests
