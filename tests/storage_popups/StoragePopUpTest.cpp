// The barn and silo contents popup: rows of three, the table's touch priority, the capacity
// panel, the icon press feedback, closing and the way to the upgrade popup.
#include <gtest/gtest.h>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "StoragePopUpsFixture.h"
#include "Classes/UI/InformationBox/TKInformationBox.h"
#include "Classes/UI/StoragePopUp/TKStorageCell.h"
#include "Classes/UI/StoragePopUp/TKStoragePopUp.h"
#include "Classes/UI/StoragePopUp/TKStorageUpgradePopUp.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableView.h"

namespace storagepopuptest {
namespace {

// Tests the barn and silo contents popup on a running HUD scene. open() goes through the HUD's own
// entry point and finds the popup by tag; the tests then read its labels and cells, call its
// handlers directly or send finger presses. The stock is held before opening, and a test that
// opens the popup again first removes the old one. Rows are checked either on cells requested from
// the popup or, for presses, on the cells the table really shows.
constexpr int kStorageTag = 10014;
constexpr int kUpgradeTag = 10011;
const engine::Color3B kRed(255, 0, 0);

class StoragePopUp : public StoragePopUpsTest {
 protected:
  // Type 1 is the barn and type 2 the silo. The result is null if no contents popup carries the
  // tag afterwards.
  TKStoragePopUp* open(int type) {
    hud->openStoragePanel(type, false);
    return shown<TKStoragePopUp>(kStorageTag);
  }
  // n barn goods, one of each of 3_1_1 onwards, so the barn holds n units.
  void holdGoods(int n) {
    // n must stay at 10 or below for a barn test, because 3_1_11 and 3_1_12 are silo goods.
    for (int id = 1; id <= n; ++id) hold(good(id), 1);
  }
  // Slots count from 1 as in the member names, hence the slot - 1. An icon and its count label
  // must be shown or hidden together; a mismatch is reported as a failure and the icon's state is
  // returned.
  static bool slotShown(TKStorageCell* cell, int slot) {
    engine::Sprite* images[] = {cell->item1_image.get(), cell->item2_image.get(), cell->item3_image.get()};
    engine::LabelTTF* counts[] = {cell->item1_countLabel.get(), cell->item2_countLabel.get(),
                                  cell->item3_countLabel.get()};
    EXPECT_EQ(images[slot - 1]->isVisible(), counts[slot - 1]->isVisible());
    return images[slot - 1]->isVisible();
  }
  // Time runs for 0.2 s before the position is read, so that the slide has moved the box. A
  // negative value means that the box is in view, and 0 stands both for a box at rest and for no
  // box at all.
  float informationBoxY() {
    app.advanceSeconds(0.2);
    TKInformationBox* box = hud->getInformationBox();
    return box ? box->getPositionY() : 0;
  }
};

TEST_F(StoragePopUp, GoodsFillRowsOfThreeAndAScrollingTableAboveNine) {
  // Rows are the goods divided by three, rounded up: 7 goods give 3 rows with one slot used on the
  // last, and 10 give 4 rows, again with one. Up to nine goods the table has priority -125, from
  // the tenth on -135.
  const struct {
    int goods;
    unsigned rows;
    bool second, third;  // slots shown on the last row
    int priority;
  } cases[] = {
      {7, 3, false, false, -125},
      {8, 3, true, false, -125},
      {9, 3, true, true, -125},
      {10, 4, false, false, -135},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.goods);
    holdGoods(c.goods);
    TKStoragePopUp* popUp = open(1);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(readerComplaints(), "");
    ASSERT_NE(popUp->getTableView(), nullptr);
    EXPECT_EQ(popUp->numberOfCellsInTableView(popUp->getTableView()), c.rows);
    EXPECT_EQ(popUp->getTableView()->getTouchPriority(), c.priority);
    // Asking the popup for a cell by index, without a table, also reaches a last row that may not
    // be on screen.
    auto* first = dynamic_cast<TKStorageCell*>(popUp->createCellForIndex(nullptr, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(slotShown(first, 1) && slotShown(first, 2) && slotShown(first, 3));
    EXPECT_STREQ(first->item1_countLabel->getString(), "1");
    auto* last = dynamic_cast<TKStorageCell*>(popUp->createCellForIndex(nullptr, c.rows - 1));
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(slotShown(last, 1));
    EXPECT_EQ(slotShown(last, 2), c.second);
    EXPECT_EQ(slotShown(last, 3), c.third);
    EXPECT_TRUE(sent("BARNUIOPEN"));
    // Each case starts from an empty barn. If the 7 goods of the first case stayed, the second
    // would hold two units of them and the count label would no longer read "1".
    manager->removeAllPopUps();
    for (int id = 1; id <= c.goods; ++id) storage()->consumeItemForKey(good(id), 1, engine::Point(0, 0));
  }
}

TEST_F(StoragePopUp, SiloListsOnlyItsGoodsAndAnEmptyBuildingSaysSo) {
  // These are barn goods, so the silo popup below has to come up empty although the storage is
  // not.
  holdGoods(2);
  TKStoragePopUp* silo = open(2);
  ASSERT_NE(silo, nullptr);
  EXPECT_STREQ(silo->titleLabel->getString(), "SILO_UI_TITLE");
  // With nothing to list no table exists, so code that uses getTableView() has to expect null.
  EXPECT_EQ(silo->getTableView(), nullptr);
  EXPECT_TRUE(silo->noItemLabel->isVisible());
  EXPECT_STREQ(silo->noItemLabel->getString(), "NO_ITEM_AVAILABLE");
  EXPECT_TRUE(sent("SILOUIOPEN"));
  manager->removeAllPopUps();

  hold(good(11), 3);
  silo = open(2);
  ASSERT_NE(silo->getTableView(), nullptr);
  EXPECT_FALSE(silo->noItemLabel->isVisible());
  // The list counts different goods, not units: three units of one good are one item, and the 3
  // appears only in the count label.
  ASSERT_EQ(silo->getItems()->count(), 1);
  auto* row = dynamic_cast<TKStorageCell*>(silo->createCellForIndex(nullptr, 0));
  EXPECT_STREQ(row->item1_countLabel->getString(), "3");
  EXPECT_FALSE(slotShown(row, 2));
}

TEST_F(StoragePopUp, UsedCountTurnsRedWithTwoUnitsOrFewerFree) {
  TKStoragePopUp* popUp = open(1);
  ASSERT_NE(popUp, nullptr);
  // The normal colour is taken from the empty barn. If it were red already, the comparisons below
  // could not tell the two states apart.
  const engine::Color3B normal = popUp->statusLabel->getFontFillColor();
  ASSERT_FALSE(normal == kRed);
  const struct {
    int used;
    bool red;
  } cases[] = {{0, false}, {7, false}, {8, true}, {10, true}, {12, true}};
  // With a capacity of 10, 7 used leaves 3 free and stays normal, while 8 leaves 2 and turns red.
  // 12 is over the capacity and is red as well.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.used);
    popUp->updateProgressBarText(c.used, 10);
    EXPECT_EQ(popUp->statusLeftLabel->getString(), std::to_string(c.used));
    EXPECT_STREQ(popUp->statusLabel->getString(), "/10");
    EXPECT_TRUE(popUp->statusLeftLabel->getFontFillColor() == (c.red ? kRed : normal));
  }
}

TEST_F(StoragePopUp, BarFillsByUsedUnitsAndShowsItsEndOnlyWhenFull) {
  TKStoragePopUp* popUp = open(1);
  ASSERT_NE(popUp, nullptr);
  popUp->updateProgressBar(5, 10);
  EXPECT_TRUE(popUp->statusBarStart->isVisible());
  // The middle piece is scaled to 198 times used over capacity, so 5 of 10 gives 99 and a full bar
  // 198.
  EXPECT_FLOAT_EQ(popUp->statusBarMid->getScaleX(), 99);
  EXPECT_FALSE(popUp->statusBarEnd->isVisible());
  popUp->updateProgressBar(10, 10);
  EXPECT_FLOAT_EQ(popUp->statusBarMid->getScaleX(), 198);
  EXPECT_TRUE(popUp->statusBarEnd->isVisible());
  popUp->updateProgressBar(11, 10);  // above the capacity: as it was
  EXPECT_FLOAT_EQ(popUp->statusBarMid->getScaleX(), 198);
  EXPECT_TRUE(popUp->statusBarEnd->isVisible());
  // An empty bar hides its start piece too, and the end piece that the full bar showed has to
  // disappear again.
  popUp->updateProgressBar(0, 10);
  EXPECT_FALSE(popUp->statusBarStart->isVisible());
  EXPECT_FLOAT_EQ(popUp->statusBarMid->getScaleX(), 0);
  EXPECT_FALSE(popUp->statusBarEnd->isVisible());
  popUp->updateProgressBar(0, 0);  // no capacity: nothing divides
  popUp->updateProgressBar(3, 0);
  EXPECT_FLOAT_EQ(popUp->statusBarMid->getScaleX(), 0);
}

TEST_F(StoragePopUp, PanelReadsThePlacedBuildingAndHidesTheUpgradeAtTheTop) {
  // Eight units in a building for ten leave two free, which is just enough to turn the count red.
  hold(good(1), 8);
  TKStoragePopUp* popUp = open(1);
  EXPECT_STREQ(popUp->statusLeftLabel->getString(), "8");
  EXPECT_STREQ(popUp->statusLabel->getString(), "/10");
  EXPECT_TRUE(popUp->statusLeftLabel->getFontFillColor() == kRed);
  EXPECT_TRUE(popUp->upgradeButton->isVisible());
  EXPECT_FALSE(popUp->noUpgradeLabel->isVisible());
  manager->removeAllPopUps();

  // The catalogue has barn steps to levels 2 and 3 only, so at level 3 there is no next one. The
  // popup is opened again to read the new level.
  barn->setCurrentLevel(3);
  popUp = open(1);
  EXPECT_FALSE(popUp->upgradeButton->isVisible());
  EXPECT_FALSE(popUp->upgradeLabel->isVisible());
  EXPECT_TRUE(popUp->noUpgradeLabel->isVisible());
  EXPECT_STREQ(popUp->noUpgradeLabel->getString(), "NO_MORE_UPGRADE_AVAILABLE");
}

TEST_F(StoragePopUp, WithoutAPlacedBuildingThePanelKeepsItsLayout) {
  // Clearing the barn's grid cell takes the building off the farm while the stored goods stay.
  controller->getGridController()->updateObjectAreaGrid(nullptr, barn->getLocation(), GridSize{1, 1},
                                                        controller->getBackgroundTMXLayer());
  hold(good(1), 4);
  TKStoragePopUp* popUp = open(1);
  ASSERT_NE(popUp->getTableView(), nullptr);
  // Four units are held and listed in the table, yet the label keeps its laid out "0", because the
  // panel takes its numbers from the placed building.
  EXPECT_STREQ(popUp->statusLeftLabel->getString(), "0");
  EXPECT_TRUE(popUp->upgradeButton->isVisible());
  // Without a building there is nothing to upgrade: the press neither closes this popup nor opens
  // the next one.
  popUp->upgradeButtonPressed(nullptr);
  EXPECT_EQ(shown<TKStoragePopUp>(kStorageTag), popUp);
  EXPECT_EQ(shown<TKStorageUpgradePopUp>(kUpgradeTag), nullptr);
}

TEST_F(StoragePopUp, PressingAnIconShowsItsBoxUntilTheFingerLifts) {
  holdGoods(2);
  TKStoragePopUp* popUp = open(1);
  app.step(2);
  // The press has to hit the cell the table shows, and getTouchedCell() is compared with that same
  // object, so a cell made by createCellForIndex would not do.
  auto* row = dynamic_cast<TKStorageCell*>(popUp->getTableView()->cellAtIndex(0));
  ASSERT_NE(row, nullptr);
  const engine::Point icon = testsupport::HeadlessApp::centreOf(row->item2_image.get());
  app.press(icon);
  EXPECT_EQ(popUp->getTouchedCell(), row);
  // An icon rests at scale 0.8 and grows to 1.0 while pressed. The second slot stands for the
  // second good, whose key the row keeps until the finger lifts.
  EXPECT_FLOAT_EQ(row->item2_image->getScale(), 1.0f);
  EXPECT_EQ(row->getMetaKey(), good(2));
  EXPECT_LT(informationBoxY(), 0) << "the box slid in";
  app.press(testsupport::HeadlessApp::centreOf(row->item1_image.get()), 2);  // a second finger does nothing
  EXPECT_FLOAT_EQ(row->item1_image->getScale(), 0.8f);
  EXPECT_EQ(row->getMetaKey(), good(2));
  // The second finger lifts first and then the one that made the press; with both up the icon is
  // small again and no cell is marked.
  app.release(icon, 2);
  app.release(icon);
  EXPECT_FLOAT_EQ(row->item2_image->getScale(), 0.8f);
  EXPECT_EQ(popUp->getTouchedCell(), nullptr);
  EXPECT_FLOAT_EQ(informationBoxY(), 0);

  // The hidden third slot of the row is never hit.
  app.press(testsupport::HeadlessApp::centreOf(row->item3_image.get()));
  EXPECT_EQ(popUp->getTouchedCell(), nullptr);
  app.release(icon);
}

TEST_F(StoragePopUp, CloseRestoresAPressedIconAndClearsTheSelection) {
  hearEffects();
  holdGoods(1);
  TKStoragePopUp* popUp = open(1);
  // Closing takes the popup out of the scene, so the test holds its own references to the popup
  // and the row to read the icon afterwards.
  engine::RefPtr<TKStoragePopUp> kept = engine::RefPtr<TKStoragePopUp>::retain(popUp);
  app.step(2);
  auto* row = dynamic_cast<TKStorageCell*>(popUp->getTableView()->cellAtIndex(0));
  engine::RefPtr<TKStorageCell> keptRow = engine::RefPtr<TKStorageCell>::retain(row);
  app.press(testsupport::HeadlessApp::centreOf(row->item1_image.get()));
  ASSERT_FLOAT_EQ(row->item1_image->getScale(), 1.0f);
  controller->setSelectedObject(barnSprite.get());
  // The finger is still down here, so closing itself has to shrink the icon, as no release comes
  // before the check.
  popUp->closeButtonPressed(nullptr);
  EXPECT_FLOAT_EQ(row->item1_image->getScale(), 0.8f);
  EXPECT_EQ(shown<TKStoragePopUp>(kStorageTag), nullptr);
  EXPECT_EQ(controller->getSelectedObject(), nullptr);
  EXPECT_EQ(cancelSounds(), 1);
}

TEST_F(StoragePopUp, UpgradeButtonReplacesThePopUpByTheUpgradePopUp) {
  TKStoragePopUp* popUp = open(1);
  controller->setSelectedObject(barnSprite.get());
  popUp->upgradeButtonPressed(nullptr);
  // No reference to the old popup is held in this test, so from here on popups are looked up by
  // tag instead of through popUp.
  EXPECT_EQ(shown<TKStoragePopUp>(kStorageTag), nullptr);
  auto* upgrade = shown<TKStorageUpgradePopUp>(kUpgradeTag);
  ASSERT_NE(upgrade, nullptr);
  // The upgrade popup receives the barn's sprite as its object, although the selection on the
  // controller is cleared.
  EXPECT_EQ(upgrade->getObject(), barnSprite.get());
  ASSERT_NE(upgrade->getRequirements(), nullptr);
  // The barn is at level 1, so these are the materials of its step to level 2, with 10 units of
  // the first.
  EXPECT_EQ(upgrade->getRequirements()->getIntValueForKey(kGemMaterial, 0), 10);
  EXPECT_EQ(controller->getSelectedObject(), nullptr);
  EXPECT_TRUE(sent("BARNUPGRADE"));
}

}  // namespace
}  // namespace storagepopuptest
