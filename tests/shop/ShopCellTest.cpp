// The build shop's row: price and currency icon, charity label, lock, placed against allowed
// counts, inventory count, new marks and the picture's touch area.
#include <gtest/gtest.h>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "ShopFixture.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

namespace shoptest {
namespace {

std::string text(engine::LabelTTF* label) { return label ? label->getString() : "<none>"; }

// Each test fills a single row through updateCell and reads the result off the row's members. No
// panel or table view takes part, so the row's rules are tested apart from the shop's.
class ShopCellTest : public ShopTest {
 protected:
  // The row is made on the first call and reused for the rest of the test. Later calls therefore
  // also check that updateCell overwrites what the previous item left behind.
  TKShopCell* fill(const char* key, bool newMarks = false) {
    if (!cell) {
      cell = engine::RefPtr<TKShopCell>::retain(TKShopCell::getInstance());
      // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and this
      // function has to return one.
      EXPECT_TRUE(cell);
    }
    cell->updateCell(item(key), newMarks);
    return cell.get();
  }
  engine::RefPtr<TKShopCell> cell;
};

TEST_F(ShopCellTest, LayoutGivesEveryMember) {
  TKShopCell* row = fill(kBench);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(readerComplaints(), "");
  // The list's type is spelled out because the members point to different node classes, so it
  // could not be deduced.
  for (engine::Node* member : std::initializer_list<engine::Node*>{
           row->newImg.get(), row->glowImg.get(), row->lockIcon.get(), row->newLabel.get(), row->dropArrow.get(),
           row->itemImage.get(), row->bubbleIcon.get(), row->bubbleLabel.get(), row->backgroundImg.get(),
           row->itemPriceBgBar.get(), row->itemPriceImage.get(), row->itemNameLabel.get(), row->itemDescLabel.get(),
           row->itemPriceLabel.get(), row->itemCountLabel.get(), row->itemImgBackground.get(),
           row->inventoryTextLabel.get(), row->inventoryCountLabel.get()})
    EXPECT_NE(member, nullptr);
}

// The bench's bucket '2,50' shows 50 with the coin icon, the bakery's '1,9' shows 9 with the gem
// icon. The well and the tank have the bucket '2,1', but charity packs 1 and 3 name them, so the
// label replaces the price and the icon is hidden.
TEST_F(ShopCellTest, PriceAndCurrencyIcon) {
  struct Case {
    const char* key;
    const char* price;
    bool icon;
    const char* texture;
  } cases[] = {
      {kBench, "50", true, "coin_icon_small.png"},
      {kBakery, "9", true, "gem_icon_small.png"},
      {kWell, "Charity", false, nullptr},
      {kTank, "Charity", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    TKShopCell* row = fill(c.key);
    EXPECT_EQ(text(row->itemPriceLabel.get()), c.price);
    EXPECT_EQ(row->itemPriceImage->isVisible(), c.icon);
    if (c.texture) {
      ASSERT_NE(row->itemPriceImage->getTexture(), nullptr);
      EXPECT_NE(row->itemPriceImage->getTexture()->getPath().find(c.texture), std::string::npos);
    }
    EXPECT_EQ(text(row->itemNameLabel.get()), item(c.key)->getName());
    EXPECT_EQ(row->getShopItem(), item(c.key));
  }
}

// Counts read placed/allowed for the user's level. With one coop allowed at level 1, an empty farm
// gives "0/1" and one placed coop gives "1/1", which blocks the purchase. An item the level
// doesn't list has -1 allowed. Owned copies lift the limit and replace the price with the
// inventory count, but a level lock wins over ownership.
TEST_F(ShopCellTest, LimitsLockAndInventory) {
  struct Case {
    const char* name;
    const char* key;
    int pensPlaced;
    int owned;
    bool purchasable;
    const char* counts;  // null: the counts are hidden
    bool grey, lock, inventory;
  } cases[] = {
      {"limited, nothing placed", kCoop, 0, 0, true, "0/1", false, false, false},
      {"limited, at the limit", kCoop, 1, 0, false, "1/1", true, false, false},
      {"limited, not listed for the level", kCowPen, 0, 0, false, "0/-1", true, false, false},
      {"decoration is never limited", kBench, 0, 0, true, nullptr, false, false, false},
      {"tree is never limited", kAppleTree, 0, 0, true, nullptr, false, false, false},
      {"owned limited item", kCoop, 1, 2, true, nullptr, false, false, true},
      {"locked", kGarden, 0, 0, false, nullptr, false, true, false},
      {"locked though owned", kGarden, 0, 1, false, nullptr, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Pens of the previous case would be counted as placed, so each case starts from an empty
    // farm.
    removePens();
    for (int i = 0; i < c.pensPlaced; ++i) placePen(c.key);
    if (c.owned) own(c.key, c.owned);
    TKShopCell* row = fill(c.key);
    EXPECT_EQ(row->isPurchasable(), c.purchasable);
    EXPECT_EQ(row->dropArrow->isVisible(), c.purchasable);
    EXPECT_EQ(row->itemCountLabel->isVisible(), c.counts != nullptr);
    if (c.counts) {
      EXPECT_EQ(text(row->itemCountLabel.get()), c.counts);
    }
    const engine::Color3B frame = row->itemImgBackground->getColor();
    // Only the red channel is compared; it is enough to tell the greyed frame from the plain one.
    EXPECT_EQ(frame.r, c.grey ? 200 : 255);
    EXPECT_EQ(row->lockIcon->isVisible(), c.lock);
    EXPECT_EQ(row->itemImage->getOpacity(), c.lock ? 155 : 255);
    if (c.lock) {
      EXPECT_EQ(text(row->itemDescLabel.get()), "UNLOCK_AT_LEVEL 3");
    }
    EXPECT_EQ(row->inventoryTextLabel->isVisible(), c.inventory);
    EXPECT_EQ(row->inventoryCountLabel->isVisible(), c.inventory);
    EXPECT_EQ(row->itemPriceBgBar->isVisible(), !c.inventory);
    if (c.inventory) {
      EXPECT_EQ(text(row->inventoryTextLabel.get()), "SLIDE_SHOP_INVENTORY_LABEL");
      EXPECT_EQ(text(row->inventoryCountLabel.get()), std::to_string(c.owned));
    }
    // The owned copies are used up again, otherwise the next case with the same key would start
    // with stock.
    if (c.owned) {
      ASSERT_TRUE(inventory()->consumeItemForKey(c.key, c.owned));
    }
  }
}

TEST_F(ShopCellTest, NewMarksAndTheLevelUpBubbleShowOnce) {
  // The well enters storeItems at level 2 and is absent at level 1, so going from 1 to 2 makes it
  // new.
  user->setLevel(2);
  levels()->setFromUserLevel(1);
  levels()->getNewItemCounts()->setKeyValue(kWell, KWMakeRef<KWInt>(2).get());

  TKShopCell* row = fill(kWell, false);  // a tab without its count flag shows no marks
  EXPECT_FALSE(row->newImg->isVisible());
  EXPECT_FALSE(row->bubbleIcon->isVisible());

  row = fill(kWell, true);
  EXPECT_TRUE(row->newImg->isVisible());
  EXPECT_TRUE(row->glowImg->isVisible());
  EXPECT_EQ(text(row->newLabel.get()), "NEW_TEXT");
  EXPECT_TRUE(row->bubbleIcon->isVisible());
  EXPECT_EQ(text(row->bubbleLabel.get()), "2");

  // The first marked fill used up the well's count, so the bubble is gone, while the new mark
  // stays because the level still makes the item new.
  row = fill(kWell, true);
  EXPECT_TRUE(row->newImg->isVisible());
  EXPECT_FALSE(row->bubbleIcon->isVisible());

  row = fill(kBench, true);  // not new at level 2
  EXPECT_FALSE(row->newImg->isVisible());

  // The garden needs level 3 and the user is at 2. Its count must still be 1 afterwards, so that
  // the bubble is not lost before the item unlocks.
  levels()->getNewItemCounts()->setKeyValue(kGarden, KWMakeRef<KWInt>(1).get());
  row = fill(kGarden, true);  // locked: no marks, and the count waits
  EXPECT_FALSE(row->bubbleIcon->isVisible());
  EXPECT_EQ(levels()->getNewItemCounts()->getIntValueForKey(kGarden, 0), 1);
}

TEST_F(ShopCellTest, PictureGrowsOnlyWhenPurchasableAndAnsweredByItsFrame) {
  TKShopCell* row = fill(kBench);
  row->imageIconScaleUp(true);
  EXPECT_FLOAT_EQ(row->itemImage->getScale(), 1.15f);
  row->imageIconScaleUp(false);
  EXPECT_FLOAT_EQ(row->itemImage->getScale(), 1.0f);
  row = fill(kGarden);
  row->imageIconScaleUp(true);
  EXPECT_FLOAT_EQ(row->itemImage->getScale(), 1.0f);

  // The touch area starts at the sum of the two positions and spans the frame's bounding box. The
  // probes lie one unit inside two opposite corners, then two units past the right and bottom
  // edges. The row still holds the locked garden, so the frame answers touches even when nothing
  // can be bought.
  const engine::Point base = row->backgroundImg->getPosition() + row->itemImgBackground->getPosition();
  const engine::Size size = row->itemImgBackground->getBoundingBox().size;
  EXPECT_TRUE(row->imageIconTouched(base + engine::Point(1, 1)));
  EXPECT_TRUE(row->imageIconTouched(base + engine::Point(size.width - 1, size.height - 1)));
  EXPECT_FALSE(row->imageIconTouched(base + engine::Point(size.width + 2, 1)));
  EXPECT_FALSE(row->imageIconTouched(base + engine::Point(1, -2)));
}

TEST_F(ShopCellTest, EmptyItemOnlyForgetsTheKeptOne) {
  TKShopCell* row = fill(kBench);
  row->updateCell(nullptr, true);
  EXPECT_EQ(row->getShopItem(), nullptr);
  EXPECT_EQ(text(row->itemPriceLabel.get()), "50");
}

TEST_F(ShopCellTest, MissingOrEmptyCharityPacksAreSkipped) {
  // Pack 2 is absent and pack 3 exists but grants nothing; both are logged as missing. No pack
  // names the pump any more, so it shows its catalogue price of 1.
  setCharityPacks({kWell, nullptr, ""});
  TKShopCell* row = fill(kWell);
  EXPECT_EQ(text(row->itemPriceLabel.get()), "Charity");
  row = fill(kPump);
  EXPECT_EQ(text(row->itemPriceLabel.get()), "1");
  EXPECT_GE(logCount("charity pack 2 is missing"), 1);
  EXPECT_GE(logCount("charity pack 3 is missing"), 1);
}

TEST_F(ShopCellTest, LevelTableAnswersAllowedAndNewItems) {
  TKLevelManager* table = TKLevelManager::sharedTKLevelManager();
  // New means listed at the level but not before it. The coop's rise from 1 to 2 at level 2
  // doesn't count, level 4 lists nothing, and a starting level above the level gives false.
  const struct {
    const char* key;
    int level, fromLevel;
    bool isNew;
  } fresh[] = {{kWell, 2, 1, true},  {kWell, 2, 2, true},  {kCoop, 2, 1, false},
               {kWell, 3, 2, false}, {kWell, 2, 9, false}, {kWell, 4, 1, false}};
  for (const auto& c : fresh) {
    EXPECT_EQ(table->isItemNewForLevel(c.key, c.level, c.fromLevel), c.isNew) << c.key << " " << c.level << " " << c.fromLevel;
  }
  // A level without the item, or without storeItems at all like level 4, answers -1. A level
  // missing from the table, like 9, answers 0.
  const struct {
    const char* key;
    int level, allowed;
  } allowed[] = {{kCoop, 1, 1}, {kCoop, 2, 2}, {kCowPen, 1, -1}, {kCoop, 4, -1}, {kCoop, 9, 0}};
  for (const auto& c : allowed) {
    EXPECT_EQ(table->getStoreItemCountForItemAndLevel(c.key, c.level, "storeItems"), c.allowed) << c.key << " " << c.level;
  }
}

}  // namespace
}  // namespace shoptest
