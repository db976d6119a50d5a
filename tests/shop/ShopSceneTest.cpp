// The build shop panel: which items a tab lists, the tabs and their counts, scrolling to new
// items, the tutorial's forced tabs, sliding in and out, and the touches that drag an item out,
// open the donations popup or close the shop.
#include <gtest/gtest.h>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "ShopFixture.h"
#include "Classes/UI/TKDonations.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/Farm/TKUIObject.h"
#include "Classes/Farm/TKUIObjectFactory.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"

namespace shoptest {
namespace {

using Keys = std::vector<std::string>;

// These tests open the panel through the HUD, as a player would, and advance the app's clock so
// that slides and scrolls can finish before anything is checked.
class ShopSceneTest : public ShopTest {
 protected:
  // Gives null when there is no table view or the row has no shop cell, so callers assert the
  // result before using it.
  TKShopCell* rowCell(TKShopScene* shop, unsigned row) {
    return shop->getTableView() ? dynamic_cast<TKShopCell*>(shop->getTableView()->cellAtIndex(row)) : nullptr;
  }
  // A grab is observed through its sound effect. Tests that count grabs call hearEffects first.
  int grabs() const { return effectsPlayed("Grab"); }
};

// The lamp needs version 2 and the app answers 1.5, so even an owned lamp stays out. Owning an
// item only overrides the inactive, special and charity filters. The garden is listed in every
// case although it is locked until level 3: a lock changes the row, not the list.
TEST_F(ShopSceneTest, ListsWhatTheTabOffers) {
  struct Case {
    const char* name;
    std::vector<const char*> owned;
    bool charity;
    Keys listed;
  } cases[] = {
      {"inactive, special and newer-version items are left out", {}, true, {kBench, kWell, kPump, kTank, kGarden}},
      {"inactive and special items appear when owned; the version window always filters",
       {kStatue, kOldFence, kFutureLamp},
       true,
       {kBench, kStatue, kOldFence, kWell, kPump, kTank, kGarden}},
      {"charity off hides the charity decorations", {}, false, {kBench, kGarden}},
      {"charity off keeps an owned charity decoration", {kPump}, false, {kBench, kPump, kGarden}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stock and the charity switch are set before the shop opens, because the list is checked
    // right after opening.
    for (const char* key : c.owned) own(key);
    setCharityEnabled(c.charity);
    TKShopScene* shop = openShop(kGShopsCategoryDecoration);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(keysOf(shop), c.listed);
    EXPECT_EQ(shop->numberOfCellsInTableView(shop->getTableView()), c.listed.size());
    hud->closeShopIfOpen(true);
    app.advanceSeconds(0.5);
    // One copy of each key was added above, so using up one restores the empty inventory for the
    // next case.
    for (const char* key : c.owned) ASSERT_TRUE(inventory()->consumeItemForKey(key, 1));
  }
}

TEST_F(ShopSceneTest, EachTabListsItsCategory) {
  TKShopScene* shop = openShop(kGShopsCategoryContainer);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(readerComplaints(), "");
  const struct {
    int tab;
    Keys keys;
  } tabs[] = {{kGShopsCategoryContainer, {kCoop, kCowPen}},
              {kGShopsCategoryAnimal, {kChicken, kCow}},
              {kGShopsCategoryTree, {kAppleTree}},
              {kGShopsCategoryMaker, {kBakery}}};
  for (const auto& t : tabs) {
    shop->setTabSelected(t.tab, false);
    EXPECT_EQ(shop->getSelectedTab(), t.tab);
    EXPECT_EQ(keysOf(shop), t.keys);
  }
  // The maker tab was the last one selected in the loop. Its menu is raised to 0 while the tree's
  // lies behind at -10.
  EXPECT_TRUE(shop->makerIcon->isSelected());
  EXPECT_FALSE(shop->treeIcon->isSelected());
  EXPECT_EQ(shop->makerTabMenu->getZOrder(), 0);
  EXPECT_EQ(shop->treeTabMenu->getZOrder(), -10);

  shop->setTabSelected(kGShopsCategoryFeatured, false);  // no tab of its own: the list stays
  EXPECT_EQ(keysOf(shop), Keys{kBakery});
  // A number that is no tab at all behaves the same way: the last list stays.
  shop->setTabSelected(9, false);
  EXPECT_EQ(keysOf(shop), Keys{kBakery});
}

TEST_F(ShopSceneTest, NewItemModeScrollsToTheFirstNewRowOfTheShownList) {
  user->setLevel(2);
  levels()->setFromUserLevel(1);
  // The tab's count flag is what turns on scrolling to new items; without it the index is -1, as
  // the end of the test shows.
  levels()->updateCountFlagForTab(kGShopsCategoryDecoration, true);
  levels()->updateCountFlagForTab(kGShopsCategoryContainer, true);
  TKShopScene* shop = openShop(kGShopsCategoryDecoration);
  ASSERT_NE(shop, nullptr);
  // The well is the fifth item in display order but the second row: three are skipped before it.
  EXPECT_EQ(shop->getAutoScrollIndex(), 1);
  shop->setTabSelected(kGShopsCategoryContainer, false);
  EXPECT_EQ(shop->getAutoScrollIndex(), 1);  // the cow pen is new at level 2
  levels()->updateCountFlagForTab(kGShopsCategoryContainer, false);
  // Selecting the tab that is already shown works out the scroll index again, so the cleared flag
  // takes effect.
  shop->setTabSelected(kGShopsCategoryContainer, false);
  EXPECT_EQ(shop->getAutoScrollIndex(), -1);
}

TEST_F(ShopSceneTest, TheAnimalTabScrollsToTheSelectedPensAnimal) {
  auto pen = engine::RefPtr<TKUIObject>::adopt(
      TKUIObjectFactory::createObject(item(kCowPen), GridPoint{10, 10}, engine::Point(0, 0), kObjectTypeHabitat));
  ASSERT_TRUE(pen);
  // The pen is selected before the shop opens, since the index is read from the first tab shown.
  // The fixture sets each pen's animal type to its id, so the cow pen carries 2 and leads to row
  // 1.
  controller->setSelectedObject(pen.get());
  TKShopScene* shop = openShop(kGShopsCategoryAnimal);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->getAutoScrollIndex(), 1);  // the cow, animal type 2
  shop->setTabSelected(kGShopsCategoryContainer, false);
  EXPECT_EQ(shop->getAutoScrollIndex(), -1);  // only the animal tab follows the pen
  // The selection is cleared while the local reference still holds the pen.
  controller->setSelectedObject(nullptr);
}

// Steps 9 and 16 override the tab that was asked for and leave one tab button enabled. The enabled
// field is a pointer to the member that holds that button, so a single loop can check all five.
TEST_F(ShopSceneTest, TutorialForcesTheAnimalAndMakerTabs) {
  user->updateTutorialFlag(0);
  struct Case {
    int step, asked, shown;
    KWLayoutMember<engine::MenuItem> TKShopScene::*enabled;
  } cases[] = {{9, kGShopsCategoryDecoration, kGShopsCategoryAnimal, &TKShopScene::animalTabButton},
               {16, kGShopsCategoryTree, kGShopsCategoryMaker, &TKShopScene::makerTabButton}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    user->updateTutorialStep(c.step);
    // The log keeps growing over the cases, so the arrow is checked by the difference and not by
    // the total.
    const int arrowsBefore = logCount("updateArrowPosition 1");
    TKShopScene* shop = openShop(c.asked);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getSelectedTab(), c.shown);
    for (engine::MenuItem* button : {shop->treeTabButton.get(), shop->makerTabButton.get(), shop->animalTabButton.get(),
                                     shop->containerTabButton.get(), shop->decorationTabButton.get()})
      EXPECT_EQ(button->isEnabled(), button == (shop->*c.enabled).get());
    EXPECT_EQ(logCount("updateArrowPosition 1") - arrowsBefore, 1);  // the arrow points into the panel
    // The tree button is disabled in both steps, which makes it a fair probe for enabling all tabs
    // again.
    shop->tabsMenuSetEnabled(kShopTabsEnabledAll);
    EXPECT_TRUE(shop->treeTabButton->isEnabled());
    hud->closeShopIfOpen(true);
    app.advanceSeconds(0.5);
  }
  user->updateTutorialStep(16);
  TKShopScene* shop = openShop(kGShopsCategoryMaker);
  // Closing with false keeps the panel, so the pointer stays usable. The tab is then asked for
  // twice, once on the hidden panel and once through the HUD, and the maker tab must still be
  // selected after both.
  hud->closeShopIfOpen(false);
  app.advanceSeconds(0.5);
  shop->setTabSelected(kGShopsCategoryTree, false);  // forced back as well
  hud->openShop(kGShopsCategoryTree, "");
  EXPECT_EQ(shop->getSelectedTab(), kGShopsCategoryMaker);
}

TEST_F(ShopSceneTest, TabCountsShowAndClear) {
  levels()->updateCountFlagForTab(kGShopsCategoryContainer, true);
  levels()->updateCountFlagForTab(kGShopsCategoryDecoration, true);
  // Counts are keyed by the tab number as text: "2" for the pens and "1" for the decorations.
  levels()->getShopTabCounts()->setKeyValue("2", KWMakeRef<KWInt>(3).get());
  levels()->getShopTabCounts()->setKeyValue("1", KWMakeRef<KWInt>(2).get());
  user->setLevel(3);
  TKShopScene* shop = openShop(kGShopsCategoryTree);
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->containerBubble->isVisible());
  EXPECT_EQ(std::string(shop->containerBubbleLabel->getString()), "3");
  EXPECT_TRUE(shop->decorationBubble->isVisible());
  EXPECT_EQ(std::string(shop->decorationBubbleLabel->getString()), "0");  // as laid out
  EXPECT_FALSE(shop->animalBubble->isVisible());

  shop->containerTabPressed(nullptr);  // leaving the tree tab clears its count only
  EXPECT_TRUE(levels()->toShowCountForTab(kGShopsCategoryContainer));
  // The decoration tab was never shown, so its flag survives these tab changes.
  shop->treeTabPressed(nullptr);  // leaving the container tab clears it
  EXPECT_FALSE(levels()->toShowCountForTab(kGShopsCategoryContainer));
  EXPECT_FALSE(shop->containerBubble->isVisible());
  EXPECT_TRUE(levels()->toShowCountForTab(kGShopsCategoryDecoration));

  // Closing clears the flags that are still set, visited or not, and moves the seen level up to
  // the user's level 3. Items up to that level then no longer count as unseen.
  hud->closeShopIfOpen(true);
  EXPECT_FALSE(levels()->toShowCountForTab(kGShopsCategoryDecoration));
  EXPECT_FALSE(shop->decorationBubble->isVisible());
  EXPECT_EQ(levels()->getFromUserLevel(), 3);
}

TEST_F(ShopSceneTest, SlidesInAndOutAndIsRemovedWhenAsked) {
  hud->openShop(kGShopsCategoryDecoration, "");
  TKShopScene* shop = hud->getShopScene();
  ASSERT_NE(shop, nullptr);
  // The slide takes between 0.1 and 0.6 seconds: the panel is still left of its place at the first
  // check and exactly at 0 at the second.
  app.advanceSeconds(0.1);
  EXPECT_LT(shop->getPositionX(), 0);  // still sliding in
  app.advanceSeconds(0.5);
  EXPECT_FLOAT_EQ(shop->getPositionX(), 0);
  hud->closeShopIfOpen(false);
  // The hidden state changes as soon as closing starts, whereas visibility is checked only after
  // the slide out.
  EXPECT_TRUE(shop->getIsHidden());
  app.advanceSeconds(0.5);
  EXPECT_EQ(shop->getParent(), hud);  // kept for the next opening
  EXPECT_FALSE(shop->isVisible());
  // The same panel comes back, so the pointer taken before closing is still the one to check.
  hud->shopClicked(nullptr);
  app.advanceSeconds(0.5);
  EXPECT_TRUE(shop->isVisible());
  EXPECT_FALSE(shop->getIsHidden());
}

TEST_F(ShopSceneTest, ScrollToAnItemOrRowZero) {
  TKShopScene* shop = openShop(kGShopsCategoryDecoration);
  ASSERT_NE(shop, nullptr);
  engine::TableView* table = shop->getTableView();
  ASSERT_NE(table, nullptr);
  const engine::Point top = table->getContentOffset();
  shop->scrollToSpecificItem(kGarden);  // the last of five rows
  // The scroll is animated, so the offset is read only after a second has passed.
  app.advanceSeconds(1);
  EXPECT_NE(table->getContentOffset().y, top.y);
  const engine::Point last = table->getContentOffset();
  shop->scrollToSpecificItem("9_9_9");  // row 0, which is shown: no move
  app.advanceSeconds(1);
  EXPECT_FLOAT_EQ(table->getContentOffset().y, last.y);
}

// ---- touches ----

TEST_F(ShopSceneTest, DraggingAPurchasableItemOutGrabsItOncePerTouch) {
  hearEffects();
  // The flag is set so that the end of the test can show that grabbing an item clears it, just as
  // closing does.
  levels()->updateCountFlagForTab(kGShopsCategoryContainer, true);
  TKShopScene* shop = openShop(kGShopsCategoryContainer);
  ASSERT_NE(shop, nullptr);
  TKShopCell* coop = rowCell(shop, 0);
  ASSERT_NE(coop, nullptr);
  ASSERT_TRUE(coop->isPurchasable());
  // The press lands on the picture's frame, the area that imageIconTouched answers for.
  const engine::Point at = testsupport::HeadlessApp::centreOf(coop->itemImgBackground.get());
  app.press(at);
  EXPECT_EQ(shop->getHeldCell(), coop);
  EXPECT_FLOAT_EQ(coop->itemImage->getScale(), 1.15f);
  app.move(engine::Point(at.x + 10, at.y));  // still inside the panel
  EXPECT_EQ(grabs(), 0);
  // The first move past the panel's edge grabs the item and the second one must not grab again.
  // The grab also lets go of the cell, shrinks its picture back and closes the shop.
  app.move(engine::Point(700, at.y));
  app.move(engine::Point(750, at.y));
  EXPECT_EQ(grabs(), 1);
  EXPECT_EQ(shop->getHeldCell(), nullptr);
  EXPECT_FLOAT_EQ(coop->itemImage->getScale(), 1.0f);
  EXPECT_FALSE(hud->getIsShopOpen());
  // Unlike a touch outside the panel, a grab leaves the HUD holding the panel.
  EXPECT_EQ(hud->getShopScene(), shop);  // kept, hidden
  EXPECT_FALSE(levels()->toShowCountForTab(kGShopsCategoryContainer));
  app.release(engine::Point(750, at.y));
  EXPECT_EQ(grabs(), 1);
}

// A drag cut off by the system (a call, the notification shade) leaves no drag behind: the next
// touch on the kept panel that barely moves grabs nothing.
TEST_F(ShopSceneTest, ACancelledDragOutLeavesTheNextTouchANewOne) {
  hearEffects();
  TKShopScene* shop = openShop(kGShopsCategoryContainer);
  ASSERT_NE(shop, nullptr);
  TKShopCell* coop = rowCell(shop, 0);
  ASSERT_NE(coop, nullptr);
  const engine::Point at = testsupport::HeadlessApp::centreOf(coop->itemImgBackground.get());
  app.press(at);
  app.move(engine::Point(700, at.y));
  app.move(engine::Point(750, at.y));
  ASSERT_EQ(grabs(), 1);
  app.cancel(engine::Point(750, at.y));

  ASSERT_EQ(openShop(kGShopsCategoryContainer), shop) << "the kept panel comes back";
  app.advanceSeconds(1);
  coop = rowCell(shop, 0);
  ASSERT_NE(coop, nullptr);
  const engine::Point again = testsupport::HeadlessApp::centreOf(coop->itemImgBackground.get());
  app.press(again);
  EXPECT_EQ(shop->getHeldCell(), coop);
  app.move(engine::Point(again.x + 10, again.y));  // still inside the panel
  EXPECT_EQ(grabs(), 1) << "no drag-out without crossing the panel's edge";
  EXPECT_EQ(shop->getHeldCell(), coop);
  app.release(engine::Point(again.x + 10, again.y));
  EXPECT_EQ(grabs(), 1);
}

TEST_F(ShopSceneTest, ALockedItemIsHeldButNeverGrabbed) {
  hearEffects();
  TKShopScene* shop = openShop(kGShopsCategoryDecoration);
  ASSERT_NE(shop, nullptr);
  // The garden is row 4, after the bench, well, pump and tank, and is scrolled into view before
  // its cell is asked for and pressed.
  shop->scrollToSpecificItem(kGarden);
  app.advanceSeconds(1);
  TKShopCell* garden = rowCell(shop, 4);
  ASSERT_NE(garden, nullptr);
  ASSERT_FALSE(garden->isPurchasable());
  const engine::Point at = testsupport::HeadlessApp::centreOf(garden->itemImgBackground.get());
  app.press(at);
  EXPECT_EQ(shop->getHeldCell(), garden);
  EXPECT_FLOAT_EQ(garden->itemImage->getScale(), 1.0f);
  // Leaving the panel drops the held cell, but as the item can't be bought nothing is grabbed and
  // the shop stays open.
  app.move(engine::Point(700, at.y));
  EXPECT_EQ(shop->getHeldCell(), nullptr);
  app.release(engine::Point(700, at.y));
  EXPECT_EQ(grabs(), 0);
  EXPECT_TRUE(hud->getIsShopOpen());
}

TEST_F(ShopSceneTest, ACharityItemOpensTheDonationsPopupOnly) {
  hearEffects();
  TKShopScene* shop = openShop(kGShopsCategoryDecoration);
  ASSERT_NE(shop, nullptr);
  TKShopCell* well = rowCell(shop, 1);
  ASSERT_NE(well, nullptr);
  // The row number depends on which items are filtered out, so the item is confirmed before the
  // touch.
  ASSERT_EQ(well->getShopItem(), item(kWell));
  const engine::Point at = testsupport::HeadlessApp::centreOf(well->itemImgBackground.get());
  // The popup opens on the press itself, before any release. Dragging on afterwards must neither
  // grab the well nor close the shop.
  app.press(at);
  EXPECT_NE(app.find<TKDonations>(), nullptr);
  app.move(engine::Point(700, at.y));
  app.release(engine::Point(700, at.y));
  EXPECT_EQ(grabs(), 0);
  EXPECT_TRUE(hud->getIsShopOpen());
}

TEST_F(ShopSceneTest, ATouchOutsideThePanelClosesTheShop) {
  TKShopScene* shop = openShop(kGShopsCategoryDecoration);
  ASSERT_NE(shop, nullptr);
  app.tap(engine::Point(900, 300));
  EXPECT_FALSE(hud->getIsShopOpen());
  // The HUD lets go of the panel at once, while its child is looked for only after the slide out
  // has had time to end.
  EXPECT_EQ(hud->getShopScene(), nullptr);
  app.advanceSeconds(0.5);
  EXPECT_EQ(hud->getChildByTag(10021), nullptr);
}

TEST_F(ShopSceneTest, CharityPacksWithoutWellFormedKeysAreSkipped) {
  setCharityEnabled(false);
  // Only the well is still named by a usable pack, so with charity off it alone disappears. The
  // pump and tank count as plain decorations again. "1_6" has two parts where catalogue keys such
  // as "1_1_5" have three, so it is logged and skipped, as is the absent third pack.
  setCharityPacks({kWell, "1_6", nullptr});
  TKShopScene* shop = openShop(kGShopsCategoryDecoration);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(keysOf(shop), (Keys{kBench, kPump, kTank, kGarden}));
  EXPECT_GE(logCount("charity reward key 1_6 is not a catalogue key"), 1);
  EXPECT_GE(logCount("charity pack 3 is missing"), 1);
}

// Pieces are added behind what the vector already holds, so callers clear it between uses. Empty
// pieces are kept: empty text gives one empty piece, and "a__" gives "a", the gap between the
// delimiters and the end after the last one. A plain getline loop would lose that final piece.
TEST(ShopSplit, CutsAtTheDelimiterAndAppends) {
  std::vector<std::string> pieces{"kept"};
  EXPECT_EQ(TKShopScene::split("1_1_5", '_', pieces), (std::vector<std::string>{"kept", "1", "1", "5"}));
  pieces.clear();
  EXPECT_EQ(TKShopScene::split("", '_', pieces), std::vector<std::string>{""});
  pieces.clear();
  EXPECT_EQ(TKShopScene::split("a__", '_', pieces), (std::vector<std::string>{"a", "", ""}));
}

}  // namespace
}  // namespace shoptest
