// The coins and gems popup read from its document: packs three to a row in display order within
// the app's version, the table's touch priority, prices and offer badges, buying a tapped pack
// (under its sale product during a sale), the close button while buying, the earn button's
// two-second lock, the reload when the offer ends, and closing.
#include <string>
#include <vector>

#include "InAppFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/UI/InAppPopUp/TKInAppCell.h"
#include "Classes/UI/InAppPopUp/TKInAppPopUp.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableView.h"
#include "platform/engine/TextureCache.h"
#include "platform/java/InAppHelper.h"
#include "platform/os/os.h"

namespace inapptests {
namespace {

// Opens the real popup through the popup manager and works it with touches at the positions of its
// cells, then reads its labels and the products asked of the store. The store must be written, and
// an offer set, before the popup opens, because the first layout shows them. Tests that loop close
// the popup and step a frame before the next case opens its own.
class PopUpTest : public InAppTest {
 protected:
  // count coin packs coins_1 .. coins_<count>, written in reverse display order; the last one
  // is also offered a pack that the app's version 1.5 is too old for.
  void writeCoinPacks(int count) {
    std::vector<Pack> packs;
    // The names are complete before the first pack takes a pointer into one. Adding a name later
    // could move the strings and leave earlier packs with dangling pointers.
    for (int i = 1; i <= count; ++i) {
      names.push_back("coins_" + std::to_string(i));
    }
    for (int i = 1; i <= count; ++i) {
      // The display order runs against the number: of three packs, coins_1 gets 2 and coins_3 gets
      // 0, so coins_3 is shown first.
      packs.push_back({2, i, names[i - 1].c_str(), 100 * i, count - i});
    }
    packs.push_back({2, 99, "coins_new", 5, 0, "", "0.99", "[]", "2.0", "-1"});
    packs.push_back({1, 1, "gems_10", 10, 1});
    writeStore(packs);
  }
  void writeOfferPack() {
    // The one pack has a sale product at rate 25 with its own price of 1.49 against the usual
    // 1.99. A sale has to use the rate 25 to find it.
    writeStore({{2, 1, "coins_100", 100, 1, "25", "1.99", "[]", "1.0", "-1", R"({"25": 1.49})"}});
  }

  // A fatal assertion cannot be used in a function that returns a value, so a failure is recorded
  // and null returned. Callers have to check the pointer before they use it.
  TKInAppPopUp* open(int type) {
    TKInAppPopUp* popUp = TKInAppPopUp::getInstance(type);
    EXPECT_NE(popUp, nullptr);
    if (!popUp) return nullptr;
    popUp->setTag(10004);
    state()->getPopUpManager()->addAndShowPopUp(popUp);
    // One frame passes before a test reads the cells or taps them.
    app.step();
    return popUp;
  }
  // Rows count from 0. A row that the table has no cell for comes back as null.
  TKInAppCell* row(TKInAppPopUp* popUp, unsigned index) {
    return dynamic_cast<TKInAppCell*>(popUp->getTableView()->cellAtIndex(index));
  }
  // Columns count from 1 here, as in the cell's selected column, while the array behind them
  // starts at 0.
  static engine::Point centreOfColumn(TKInAppCell* cell, int column) {
    return testsupport::HeadlessApp::centreOf(cell->columns[column - 1].backgroundImage.get());
  }
  void tapColumn(TKInAppPopUp* popUp, unsigned index, int column) {
    // A failed assertion leaves this helper but not the test that called it, so the checks after
    // the tap still run.
    TKInAppCell* cell = row(popUp, index);
    ASSERT_NE(cell, nullptr);
    app.tap(centreOfColumn(cell, column));
  }
  std::string boughtProducts() {
    std::string out;
    // The ids are joined in the order of the calls, each followed by a space. A double purchase
    // thus shows up as two words, and an empty string means that nothing was bought.
    for (const javaside::JavaCall& call : script().calls("buyProduct")) out += call.args[0].asString() + " ";
    return out;
  }
  // Lines the layout reader wrote since the test began.
  std::string readerComplaints() const {
    std::string out;
    for (const std::string& line : app.logLines())
      if (line.find("LayoutReader:") != std::string::npos || line.find("not of the expected kind") != std::string::npos)
        out += line + "\n";
    return out;
  }
  // A missing label gives a text of its own, so it cannot pass for a label that is empty.
  static std::string text(engine::LabelTTF* label) { return label ? label->getString() : "(no label)"; }
  static bool shown(engine::Node* node) { return node && node->isVisible(); }

  std::vector<std::string> names;
};

TEST_F(PopUpTest, PacksFillRowsOfThreeInDisplayOrderAndScrollOnlyAboveSix) {
  // Seven packs need three rows with one pack in the last; six fill two rows; five leave one
  // column of the second row free. Above six the table takes the touch priority -135 instead of
  // -125.
  struct Case {
    int packs;
    unsigned rows;
    int priority;
    int shownInLastRow;
  } cases[] = {{7, 3, -135, 1}, {6, 2, -125, 3}, {5, 2, -125, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.packs);
    VGObject::freeAccessMap();
    // writeCoinPacks appends to the names, so they are emptied for the list to end with this
    // case's last pack.
    names.clear();
    writeCoinPacks(c.packs);
    TKInAppPopUp* popUp = open(2);
    ASSERT_NE(popUp, nullptr);
    ASSERT_NE(popUp->getTableView(), nullptr);
    EXPECT_EQ(popUp->getInAppItems()->count(), c.packs) << "the pack for a newer app is left out";
    EXPECT_EQ(popUp->numberOfCellsInTableView(popUp->getTableView()), c.rows);
    EXPECT_EQ(popUp->getTableView()->getTouchPriority(), c.priority);
    // Written in reverse display order: the last written comes first.
    TKInAppCell* first = row(popUp, 0);
    ASSERT_NE(first, nullptr);
    // The last name has display order 0 and therefore stands in the first column of the first row.
    EXPECT_EQ(text(first->columns[0].titleLabel.get()), names.back());
    TKInAppCell* last = row(popUp, c.rows - 1);
    ASSERT_NE(last, nullptr);
    // Columns without a pack still exist in the last row; they are hidden, not left out.
    for (int column = 1; column <= 3; ++column)
      EXPECT_EQ(shown(last->columns[column - 1].backgroundImage.get()), column <= c.shownInLastRow) << column;
    state()->getPopUpManager()->removeCurrentPopUp();
    app.step();
  }
}

TEST_F(PopUpTest, TitleIconAndBalanceFollowTheCurrency) {
  writeCoinPacks(2);
  struct Case {
    int type;
    const char* title;
    const char* balance;
    const char* icon;
  } cases[] = {{2, "GET_COINS", "10", "coin_icon.png"}, {1, "GET_GEMS", "2", "gem_icon.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TKInAppPopUp* popUp = open(c.type);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(text(popUp->titleLabel.get()), c.title);
    EXPECT_EQ(text(popUp->currencyStatLabel.get()), c.balance);
    // The cache returns the same texture for the same image name, so comparing the pointers tells
    // which icon is shown.
    EXPECT_EQ(popUp->currencyImageIcon->getTexture(), engine::TextureCache::getInstance()->addImage(c.icon));
    // The coin popup lists the two coin packs and the gem popup the single gem pack, without the
    // pack for a newer app.
    EXPECT_EQ(popUp->getInAppItems()->count(), c.type == 2 ? 2 : 1);
    EXPECT_FALSE(shown(popUp->earnGemsButton_.get())) << "no partner SDK, no nGage";
    EXPECT_EQ(readerComplaints(), "");
    state()->getPopUpManager()->removeCurrentPopUp();
    app.step();
  }
}

TEST_F(PopUpTest, PricesAndOfferBadgesShowTheCurrentOffer) {
  writeOfferPack();
  struct Case {
    // A sale strikes out the price and shows 1.49 in its place. A bonus strikes out the amount and
    // shows 100 + 20 = 120 in brown. A type the popup does not know strikes out nothing and shows
    // the badge without text and a value of 0.
    const char* name;
    const char* offerData;
    bool priceStruck, valueStruck, badge;
    const char* badgeText;
    const char* valueText;
    engine::Color3B valueColour;
  } cases[] = {
      {"none", "{}", false, false, false, "", "", engine::Color3B(255, 255, 255)},
      {"sale", R"({"2_2_1": {"rate": 25, "offer_type": 1}})", true, false, true, "25% off", "$1.49",
       engine::Color3B(255, 255, 255)},
      {"bonus", R"({"2_2_1": {"rate": 20, "offer_type": 2}})", false, true, true, "+20%", "120",
       engine::Color3B(102, 53, 0)},
      {"other kind", R"({"2_2_1": {"rate": 20, "offer_type": 7}})", false, false, true, "", "0",
       engine::Color3B(255, 255, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    offer(c.offerData);
    TKInAppPopUp* popUp = open(2);
    ASSERT_NE(popUp, nullptr);
    TKInAppCell* cell = row(popUp, 0);
    ASSERT_NE(cell, nullptr);
    const TKInAppCell::Column& column = cell->columns[0];
    // The usual price and amount stay on the cell whatever the offer; the offer adds a strike and
    // a second value beside them.
    EXPECT_EQ(text(column.itemPriceLabel.get()), "$1.99");
    EXPECT_EQ(text(column.itemValueLabel.get()), "100");
    EXPECT_EQ(shown(column.cutPriceLayer.get()), c.priceStruck);
    EXPECT_EQ(shown(column.cutValueLayer.get()), c.valueStruck);
    EXPECT_EQ(shown(column.itemOfferRateImage.get()), c.badge);
    EXPECT_EQ(shown(column.itemOfferImage.get()), c.badge);
    if (c.badge) {
      EXPECT_EQ(text(column.itemOfferRateLabel.get()), c.badgeText);
      EXPECT_EQ(text(column.itemOfferRateValueLabel.get()), c.valueText);
      const engine::Color3B colour = column.itemOfferRateValueLabel->getColor();
      EXPECT_EQ(colour.r, c.valueColour.r);
      EXPECT_EQ(colour.g, c.valueColour.g);
      EXPECT_EQ(colour.b, c.valueColour.b);
    }
    state()->getPopUpManager()->removeCurrentPopUp();
    app.step();
  }
}

TEST_F(PopUpTest, TappedPackIsBoughtAndThePopUpStaysUntilTheResult) {
  writeOfferPack();
  struct Case {
    const char* name;
    const char* offerData;
    const char* product;
  } cases[] = {
      {"no offer", "{}", "coins_100"},
      {"sale", R"({"2_2_1": {"rate": 25, "offer_type": 1}})", "coins_100_sale_25"},
      {"bonus", R"({"2_2_1": {"rate": 20, "offer_type": 2}})", "coins_100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    offer(c.offerData);
    script().clearCalls();
    TKInAppPopUp* popUp = open(2);
    ASSERT_NE(popUp, nullptr);
    tapColumn(popUp, 0, 1);
    // During a sale the store is asked for the pack's id with _sale_ and the rate added. The bonus
    // keeps the plain id, since the overlay adds the extra coins when it credits.
    EXPECT_EQ(boughtProducts(), std::string(c.product) + " ");
    EXPECT_EQ(popUp->getPurchaseProductId(), c.product);
    EXPECT_FALSE(popUp->crossButton_->isEnabled());
    // The popup manager is locked along with the close button, so the popup cannot be removed as
    // the current one until the store has answered.
    EXPECT_FALSE(state()->getPopUpManager()->canRemoveCurrentPopUp());
    EXPECT_EQ(popUp->getSelectedCell(), nullptr);
    EXPECT_EQ(row(popUp, 0)->columns[0].backgroundImage->getScale(), 1.0f) << "the press is released";

    app.tap(testsupport::HeadlessApp::centreOf(popUp->crossButton_.get()));
    EXPECT_NE(app.find<TKInAppPopUp>(), nullptr) << "the close button is off while buying";

    javaside::InAppHelper::postPurchaseFailed(6);
    // The failure is delivered by running the callbacks, without a frame. Both locks must be open
    // again at this point, and the same tap that did nothing before now closes the popup.
    drain();
    EXPECT_TRUE(popUp->crossButton_->isEnabled());
    EXPECT_TRUE(state()->getPopUpManager()->canRemoveCurrentPopUp());
    app.tap(testsupport::HeadlessApp::centreOf(popUp->crossButton_.get()));
    app.step();
    EXPECT_EQ(app.find<TKInAppPopUp>(), nullptr);
  }
}

// The overlay refuses a second purchase at once; that refusal must not end the first one here.
TEST_F(PopUpTest, ATapWhileBuyingBuysNothingAndThePopUpStaysLocked) {
  writeCoinPacks(3);
  TKInAppPopUp* popUp = open(2);
  ASSERT_NE(popUp, nullptr);
  tapColumn(popUp, 0, 1);
  tapColumn(popUp, 0, 2);
  EXPECT_EQ(boughtProducts(), names[2] + " ");
  EXPECT_EQ(popUp->getPurchaseProductId(), names[2]);
  EXPECT_FALSE(popUp->crossButton_->isEnabled());
  EXPECT_FALSE(state()->getPopUpManager()->canRemoveCurrentPopUp());
  EXPECT_EQ(row(popUp, 0)->columns[1].backgroundImage->getScale(), 1.0f) << "the press is released";

  javaside::InAppHelper::postPurchaseFailed(6);
  drain();
  EXPECT_TRUE(popUp->crossButton_->isEnabled());
  tapColumn(popUp, 0, 2);
  EXPECT_EQ(boughtProducts(), names[2] + " " + names[1] + " ") << "a pack can be bought again after the result";
}

TEST_F(PopUpTest, ATapOutsideAShownPackBuysNothing) {
  writeCoinPacks(4);
  TKInAppPopUp* popUp = open(2);
  ASSERT_NE(popUp, nullptr);
  // Four packs leave one in the second row. The tap goes to the middle of a column that is laid
  // out but hidden, and must not reach a pack.
  tapColumn(popUp, 1, 2);  // the second row's hidden second column
  app.tap(engine::Point(10, 10));
  EXPECT_EQ(boughtProducts(), "");
}

TEST_F(PopUpTest, SecondFingerSelectsNothing) {
  writeCoinPacks(3);
  TKInAppPopUp* popUp = open(2);
  ASSERT_NE(popUp, nullptr);
  TKInAppCell* cell = row(popUp, 0);
  app.press(centreOfColumn(cell, 1), 1);
  ASSERT_EQ(popUp->getSelectedCell(), cell);
  // The first finger is still down. The second must neither move the selection from column 1 nor
  // show its own column as pressed.
  app.press(centreOfColumn(cell, 3), 2);
  EXPECT_EQ(cell->getSelectedColumn(), 1);
  EXPECT_EQ(cell->columns[2].backgroundImage->getScale(), 1.0f);
  app.release(centreOfColumn(cell, 3), 2);
  // The purchase follows the selection and not the place of the release: column 1 holds names[2],
  // the first of three packs in display order.
  EXPECT_EQ(boughtProducts(), std::string(names[2]) + " ") << "the first finger's pack";
}

TEST_F(PopUpTest, EarnButtonLocksPackTapsForTwoSeconds) {
  writeCoinPacks(3);
  TKInAppPopUp* popUp = open(2);
  ASSERT_NE(popUp, nullptr);
  popUp->earnGemsButtonPressed(nullptr);
  popUp->earnGemsButtonPressed(nullptr);  // ignored
  tapColumn(popUp, 0, 1);
  EXPECT_EQ(boughtProducts(), "");
  app.advanceSeconds(2.0);
  // The second press must not prolong the lock: two seconds after the presses the count is back at
  // 0 and the tap buys.
  EXPECT_EQ(popUp->getTouchCount(), 0);
  tapColumn(popUp, 0, 1);
  EXPECT_EQ(boughtProducts(), names[2] + " ");
}

TEST_F(PopUpTest, TableReloadsWithoutBadgesWhenTheOfferEnds) {
  writeOfferPack();
  offer(R"({"2_2_1": {"rate": 20, "offer_type": 2}})", kNow - 10, kNow + 90);
  TKInAppPopUp* popUp = open(2);
  ASSERT_NE(popUp, nullptr);
  EXPECT_TRUE(shown(row(popUp, 0)->columns[0].itemOfferRateImage.get()));
  // The offer ends 90 seconds ahead, so 89.5 stops just short of the end and 0.6 more passes it.
  // The row is fetched anew for each check, since a reload may put another cell in its place.
  app.advanceSeconds(89.5);
  EXPECT_TRUE(shown(row(popUp, 0)->columns[0].itemOfferRateImage.get())) << "no reload before the end";
  app.advanceSeconds(0.6);
  EXPECT_FALSE(shown(row(popUp, 0)->columns[0].itemOfferRateImage.get()));
  EXPECT_FALSE(shown(row(popUp, 0)->columns[0].cutValueLayer.get()));
}

TEST_F(PopUpTest, ClosingDuringAPurchaseLeavesNoRequesterBehind) {
  writeOfferPack();
  TKInAppPopUp* popUp = open(2);
  ASSERT_NE(popUp, nullptr);
  tapColumn(popUp, 0, 1);
  // The popup has to be the requester at this point, or the null delegate after closing would
  // prove nothing.
  ASSERT_EQ(overlay()->getDelegate(), popUp);
  // Removing all popups works in spite of the purchase lock, which is how the popup can go while
  // the store is still busy.
  state()->getPopUpManager()->removeAllPopUps();
  app.step(2);
  EXPECT_EQ(app.find<TKInAppPopUp>(), nullptr);
  EXPECT_EQ(overlay()->getDelegate(), nullptr);
  javaside::InAppHelper::postPurchaseFailed(6);  // under ASan a call into the gone popup would fail here
  drain();
  // The late failure still ends the flow and allows purchases again, although no requester is left
  // to hear of it.
  EXPECT_TRUE(overlay()->isPurchaseAllowed());
}

TEST_F(PopUpTest, SuccessRefreshesTheBalanceOnTheNextFrame) {
  writeOfferPack();
  TKInAppPopUp* popUp = open(2);
  ASSERT_NE(popUp, nullptr);
  tapColumn(popUp, 0, 1);
  javaside::InAppHelper::postPurchaseSuccessful(0, "coins_100");
  consume("coins_100");
  app.step(4);
  answerPostTo("updateInAppTrans/u77");
  EXPECT_TRUE(popUp->crossButton_->isEnabled());
  // The answer frees the close button at once, but the label still shows the old balance of 10
  // until a frame has passed.
  EXPECT_EQ(text(popUp->currencyStatLabel.get()), "10");
  app.step();
  EXPECT_EQ(text(popUp->currencyStatLabel.get()), "110");
}

TEST_F(PopUpTest, EarnButtonShowsForTheOfferWallOrNGageWhenSwitchedOn) {
  writeCoinPacks(1);
  const std::string nGageBuild = withKey(postingtests::postingConfig(), "analytics", R"({"n_gage": {"enabled": true, "app_key": "ng-1"}})");
  // The offer wall needs its switch, the takeovers and some time since the last ad: 3600 seconds
  // are enough and 60 are not. The nGage button appears without takeovers and right after an ad,
  // so neither condition applies to it. The last case has nGage switched on in the constants but
  // not in the build, and shows no button.
  struct Case {
    const char* name;
    std::string build;
    const char* sdks;
    bool takeovers;
    int64_t adSecondsAgo;
    bool shown;
    const char* label;
  } cases[] = {
      {"offer wall", partnerConfig(), R"({"tessera": {"button_enabled": 1}})", true, 3600, true, "EARN_FREE_GEMS"},
      {"offer wall just after an ad", partnerConfig(), R"({"tessera": {"button_enabled": 1}})", true, 60, false, ""},
      {"offer wall without takeovers", partnerConfig(), R"({"tessera": {"button_enabled": 1}})", false, 3600, false,
       ""},
      {"offer wall switched off", partnerConfig(), R"({"tessera": {"button_enabled": 0}})", true, 3600, false, ""},
      {"nGage", nGageBuild, R"({"ngage": {"enabled": 1, "button_enabled": 1, "button_user_group": 2, "button_min_level": 0}})",
       false, 0,
       true, "VIP_REWARDS"},
      {"nothing", postingtests::postingConfig(), R"({"ngage": {"enabled": 1, "button_enabled": 1}})", true, 0, false,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    installSharedGameConfig(c.build);
    KWRef<KWMap> constants = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
        std::string(R"({"CustomConfig": {"offer_video_interval": 10, "marketing_sdks": )") + c.sdks + "}}"));
    TKGameConstants::sharedGameConstants()->populateCustomObj(constants.get());
    // The answer of the partner SDK, the constants and the time of the last ad are set before the
    // popup opens, which is when the button is decided on.
    script().setReturn("com/larkspurplay/tessera/TesseraEventsHelper", "getIsTakeoversOffersAvailable", c.takeovers);
    // The time of the last ad is kept in the clock of the device, not in server time, so it is
    // counted back from there.
    KWUserDefaults::sharedInstance()->setKeyValue("last_ad_played_time", static_cast<int>(os::nowSeconds() - c.adSecondsAgo));
    TKInAppPopUp* popUp = open(1);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(shown(popUp->earnGemsButton_.get()), c.shown);
    EXPECT_EQ(shown(popUp->earnGemsLabel_.get()), c.shown);
    if (c.shown) {
      // The text matters only while the label is shown; for a hidden button the table just holds
      // an empty string.
      EXPECT_EQ(text(popUp->earnGemsLabel_.get()), c.label);
    }
    state()->getPopUpManager()->removeCurrentPopUp();
    app.step();
  }
}

TEST_F(PopUpTest, OfferWallOpensFromTheEarnButtonAndItsButtonGoesWhenItCloses) {
  installSharedGameConfig(partnerConfig());
  writeCoinPacks(1);
  TKInAppPopUp* popUp = open(1);
  ASSERT_NE(popUp, nullptr);
  popUp->earnGemsButtonPressed(nullptr);
  EXPECT_TRUE(popUp->getOfferWallOpened());
  EXPECT_TRUE(sentEvent("MOFFERWALLOPEN"));
  ASSERT_EQ(script().count("reportEvent"), 1u);
  EXPECT_EQ(script().last("reportEvent").args[0].asString(), "offers");
  // This call stands for the closing of the offer wall. The button and its label must both go, and
  // the popup itself stays open.
  popUp->tesseraProcessEnded();
  app.step();
  EXPECT_FALSE(shown(popUp->earnGemsButton_.get()));
  EXPECT_FALSE(shown(popUp->earnGemsLabel_.get()));
}

}  // namespace
}  // namespace inapptests
