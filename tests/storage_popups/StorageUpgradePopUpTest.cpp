// The storage upgrade popup: the material slots, buying missing units for gems, confirming the
// upgrade or unlocking land, closing, and the material press feedback.
#include <gtest/gtest.h>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "StoragePopUpsFixture.h"
#include "Classes/Social/TKNeighborVisitManager.h"
#include "Classes/UI/TKNotEnoughCurrencyPopUp.h"
#include "Classes/UI/StoragePopUp/TKStoragePopUpInfo.h"
#include "Classes/UI/StoragePopUp/TKStorageUpgradePopUp.h"
#include "Classes/UI/StoragePopUp/TKUpgradeStorageConfirm.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"

namespace storagepopuptest {
namespace {

// Tests the popup that collects the materials for a storage upgrade. One open() takes the
// materials of the building's next step from the storage controller, the other an arbitrary map;
// both fill the popup before the manager shows it. The slots are filled from the stock held at
// that moment, so goods go in first. The tests then call the button handlers directly and compare
// slots, stock, gem balance, currency records and the popups left on the HUD.
constexpr int kUpgradeTag = 10011;
constexpr int kDoneTag = 10010;
constexpr int kNotEnoughTag = 10006;
const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kBrown(102, 53, 0);

class UpgradePopUp : public StoragePopUpsTest {
 protected:
  void SetUp() override {
    StoragePopUpsTest::SetUp();
    // Bucks are the gems of these tests. The expected balances count down from 50, for example to
    // 32 after a purchase for 18.
    user->setBucks(50);
  }
  // The popup for the building with the materials of its next step, shown.
  TKStorageUpgradePopUp* open(TKUIObject* building) {
    KWRef<TKStoragePopUpInfo> info = KWMakeRef<TKStoragePopUpInfo>();
    // Fills info with the materials of the step after the building's current level. The map
    // belongs to info, which stays alive until the popup has been filled.
    TKStorageController::sharedTKStorageController()->populateStorageInfo(info.get(), building, false);
    return open(building, info->getUpgradeItemsMap());
  }
  TKStorageUpgradePopUp* open(TKUIObject* object, KWMap* map) {
    TKStorageUpgradePopUp* popUp = TKStorageUpgradePopUp::getInstance();
    // An ASSERT cannot be used in a method that returns a value, so the check is followed by a
    // plain return.
    EXPECT_NE(popUp, nullptr);
    if (!popUp) return nullptr;
    // The tests find the popup by this tag, so it is set before the popup goes to the manager.
    popUp->setTag(kUpgradeTag);
    popUp->updateUiForStorageType(object, map);
    manager->addAndShowPopUp(popUp);
    return popUp;
  }
  TKStorageUpgradePopUp* upgradePopUp() { return shown<TKStorageUpgradePopUp>(kUpgradeTag); }

  // What one material slot should show. In the cases below a slot is buyable and its held count
  // red while units are missing; once complete it shows the tick and a brown count.
  struct Slot {
    bool buyable;  // button and bar shown, tick hidden
    const char* held;
    const char* required;
    const char* price;  // when buyable
    bool red;
  };
  // i counts from 0, while the trace and the button handlers count from 1. The price is compared
  // only for a buyable slot, as a complete one has its button hidden.
  static void expectSlot(TKStorageUpgradePopUp* popUp, int i, const Slot& slot) {
    SCOPED_TRACE("slot " + std::to_string(i + 1));
    EXPECT_EQ(popUp->button[i]->isVisible(), slot.buyable);
    EXPECT_EQ(popUp->itemBar[i]->isVisible(), slot.buyable);
    EXPECT_EQ(popUp->ticke[i]->isVisible(), !slot.buyable);
    EXPECT_STREQ(popUp->requiredItemsAvailableCountLabel[i]->getString(), slot.held);
    EXPECT_STREQ(popUp->requiredItemsCountLabel[i]->getString(), slot.required);
    if (slot.buyable) {
      EXPECT_STREQ(popUp->pricelbl[i]->getString(), slot.price);
    }
    EXPECT_TRUE(popUp->requiredItemsAvailableCountLabel[i]->getFontFillColor() == (slot.red ? kRed : kBrown));
  }
};

TEST_F(UpgradePopUp, ShortMaterialsShowTheirGemPriceAndKeepConfirmDisabled) {
  hold(kGemMaterial, 4);
  hold(kCoinMaterial, 2);
  // Brings the barn to 4 + 2 + 8 = 14 units, above its capacity of 10, so the popup has to show 14
  // in red.
  hold(good(1), 8);
  TKStorageUpgradePopUp* popUp = open(barnSprite.get());
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(readerComplaints(), "");
  EXPECT_STREQ(popUp->titleLabel_->getString(), "BARN_UPGRADE_UI_TITLE");
  EXPECT_STREQ(popUp->storageVal->getString(), "STORAGE_LABEL: 10");
  EXPECT_STREQ(popUp->upgradeVal->getString(), "75");
  EXPECT_STREQ(popUp->statusLeftLabel->getString(), "14");
  EXPECT_TRUE(popUp->statusLeftLabel->getFontFillColor() == kRed);
  expectSlot(popUp, 0, {true, "4", "/10", "18", true});  // 6 units at 3 gems
  expectSlot(popUp, 1, {false, "2", "/2", "", false});
  // Two units are missing at 2 gems each, which makes 4.
  expectSlot(popUp, 2, {true, "0", "/2", "4", true});
  EXPECT_FALSE(popUp->confirmButton->isEnabled());
}

TEST_F(UpgradePopUp, BuyingAddsTheMissingUnitsChargesGemsAndCompletesTheSlot) {
  hold(kGemMaterial, 4);
  hold(kCoinMaterial, 2);
  TKStorageUpgradePopUp* popUp = open(barnSprite.get());
  // One press buys all the missing units: 10 - 4 = 6 at 3 gems are 18, and 50 - 18 leaves 32.
  popUp->increasePriceButton1pressed(nullptr);
  EXPECT_EQ(storage()->getCountForKey(kGemMaterial), 10);
  EXPECT_EQ(user->getBucks(), 32);
  // The open popup updates itself, so the same pointer shows the finished slot without being
  // opened again.
  expectSlot(popUp, 0, {false, "10", "/10", "", false});
  EXPECT_FALSE(popUp->confirmButton->isEnabled()) << "the third material is still short";
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());

  // The last two units cost 4 gems, which leaves 28. Now all three slots are complete and confirm
  // is enabled.
  popUp->increasePriceButton3pressed(nullptr);
  EXPECT_EQ(storage()->getCountForKey(kCheapMaterial), 2);
  EXPECT_EQ(user->getBucks(), 28);
  EXPECT_TRUE(popUp->confirmButton->isEnabled());
  // Each purchase leaves one record with the whole amount as a negative number, and the material's
  // key inside the reason.
  EXPECT_EQ(currencyLog(),
            (std::vector<std::string>{"-18 STORAGEUPGRADE-3_1_4-BUY", "-4 STORAGEUPGRADE-3_1_6-BUY"}));
  EXPECT_TRUE(sent("BARNUPGRADEITEMBUY"));

  // A complete material is not bought again.
  popUp->increasePriceButton1pressed(nullptr);
  EXPECT_EQ(storage()->getCountForKey(kGemMaterial), 10);
  EXPECT_EQ(user->getBucks(), 28);
}

TEST_F(UpgradePopUp, AMaterialPricedInCoinsIsChargedItsGemWorthRoundedUp) {
  hold(kGemMaterial, 10);
  TKStorageUpgradePopUp* popUp = open(barnSprite.get());
  // 2 units at 25 coins are 50 coins; at 20 coins a gem that is 3 gems.
  expectSlot(popUp, 1, {true, "0", "/2", "3", true});
  popUp->increasePriceButton2pressed(nullptr);
  EXPECT_EQ(storage()->getCountForKey(kCoinMaterial), 2);
  EXPECT_EQ(user->getBucks(), 47);
  // No coins are taken even though the price is in coins; the whole charge goes to the gems, 50 -
  // 3 = 47.
  EXPECT_EQ(user->getCoins(), 120);
  EXPECT_EQ(currencyLog(), (std::vector<std::string>{"-3 STORAGEUPGRADE-3_1_5-BUY"}));
}

TEST_F(UpgradePopUp, TooFewGemsOpenTheCurrencyPopUpAndBuyNothing) {
  // Replaces the 50 gems of the set-up. The six missing units cost 18, so 5 are too few.
  user->setBucks(5);
  hold(kGemMaterial, 4);
  TKStorageUpgradePopUp* popUp = open(barnSprite.get());
  popUp->increasePriceButton1pressed(nullptr);
  EXPECT_NE(shown<TKNotEnoughCurrencyPopUp>(kNotEnoughTag), nullptr);
  EXPECT_EQ(storage()->getCountForKey(kGemMaterial), 4);
  EXPECT_EQ(user->getBucks(), 5);
  // The purchase is all or nothing: the slot still offers the full 18 gems, and no single unit was
  // bought with the 5 available.
  expectSlot(popUp, 0, {true, "4", "/10", "18", true});
  EXPECT_EQ(currencyLog(), std::vector<std::string>{});
}

TEST_F(UpgradePopUp, AMaterialWithoutAPriceIsNotGivenAway) {
  KWRef<KWMap> map = KWMakeRef<KWMap>();
  // Good 7 has no price in the catalogue. Being the only key in the map, it fills slot 1 and
  // leaves slots 2 and 3 without one.
  map->setKeyValue(good(7), KWMakeRef<KWInt>(3).get());
  TKStorageUpgradePopUp* popUp = open(barnSprite.get(), map.get());
  popUp->increasePriceButton1pressed(nullptr);
  EXPECT_EQ(storage()->getCountForKey(good(7)), 0);
  EXPECT_EQ(user->getBucks(), 50);
  // Buttons of slots without a key do nothing.
  popUp->increasePriceButton2pressed(nullptr);
  popUp->increasePriceButton3pressed(nullptr);
  EXPECT_EQ(user->getBucks(), 50);
}

TEST_F(UpgradePopUp, AnEmptyMaterialKeySortsFirstAndLeavesSlotOneAsLaidOut) {
  KWRef<KWMap> map = KWMakeRef<KWMap>();
  map->setKeyValue("", KWMakeRef<KWInt>(2).get());
  map->setKeyValue(kGemMaterial, KWMakeRef<KWInt>(3).get());
  map->setKeyValue(kCheapMaterial, KWMakeRef<KWInt>(1).get());
  TKStorageUpgradePopUp* popUp = open(barnSprite.get(), map.get());
  // Slot 1 belongs to the empty key and keeps its laid out text and visible button, so the real
  // materials move on to slots 2 and 3.
  EXPECT_STREQ(popUp->requiredItemsCountLabel[0]->getString(), "/0");
  EXPECT_TRUE(popUp->button[0]->isVisible());
  expectSlot(popUp, 1, {true, "0", "/3", "9", true});
  expectSlot(popUp, 2, {true, "0", "/1", "2", true});
  popUp->increasePriceButton1pressed(nullptr);
  EXPECT_EQ(user->getBucks(), 50);
  // The second button buys the material of the second slot, 3 units at 3 gems, and 50 - 9 leaves
  // 41. Button and slot stay matched despite the unused first one.
  popUp->increasePriceButton2pressed(nullptr);
  EXPECT_EQ(storage()->getCountForKey(kGemMaterial), 3);
  EXPECT_EQ(user->getBucks(), 41);
}

TEST_F(UpgradePopUp, ConfirmUpgradesAndOpensTheDonePopUp) {
  hold(kGemMaterial, 10);
  hold(kCoinMaterial, 2);
  // One more than needed: confirm takes only the required 2 and leaves 1.
  hold(kCheapMaterial, 3);
  TKStorageUpgradePopUp* popUp = open(barnSprite.get());
  ASSERT_TRUE(popUp->confirmButton->isEnabled());
  // On success the materials are taken, the barn goes to level 2 with a capacity of 75, and the
  // done popup replaces this one.
  popUp->confirmButtonPressed(nullptr);
  EXPECT_EQ(barn->getCurrentLevel(), 2);
  EXPECT_EQ(barn->getCurrentCapacity(), 75);
  EXPECT_EQ(storage()->getCountForKey(kGemMaterial), 0);
  EXPECT_EQ(storage()->getCountForKey(kCheapMaterial), 1);
  EXPECT_EQ(upgradePopUp(), nullptr);
  auto* done = shown<TKUpgradeStorageConfirm>(kDoneTag);
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->getStorageType(), 1);
  EXPECT_TRUE(sent("BARNUPGRADEDONE"));
}

TEST_F(UpgradePopUp, AConfirmWhoseUpgradeFailsKeepsThePopUpAndClaimsNothing) {
  hearEffects();
  hold(kGemMaterial, 9);
  hold(kCoinMaterial, 2);
  hold(kCheapMaterial, 2);
  TKStorageUpgradePopUp* popUp = open(siloSprite.get());
  // Counted after opening, so the difference below is the confirm press alone.
  const int taps = tapSounds();
  // The silo needs one unit of this material and none is left, so the upgrade fails although the
  // slots were filled with 9 held.
  storage()->consumeItemForKey(kGemMaterial, 9, engine::Point(0, 0));  // gone while the popup is up
  popUp->confirmButtonPressed(nullptr);
  EXPECT_EQ(silo->getCurrentLevel(), 1);
  EXPECT_EQ(upgradePopUp(), popUp);
  EXPECT_EQ(shown<TKUpgradeStorageConfirm>(kDoneTag), nullptr);
  EXPECT_FALSE(sent("SILOUPGRADEDONE"));
  EXPECT_EQ(tapSounds(), taps + 1);
  // The failed confirm refreshes the popup, which now sees the missing material and disables the
  // button.
  EXPECT_FALSE(popUp->confirmButton->isEnabled());
}

TEST_F(UpgradePopUp, PressingAThirdOfTheStripEnlargesItsMaterial) {
  TKStorageUpgradePopUp* popUp = open(barnSprite.get());
  const engine::Rect strip = popUp->tableNode->getBoundingBox();
  const struct {
    float x;
    int slot;
    const char* key;
  } cases[] = {{0.15f, 0, kGemMaterial}, {0.5f, 1, kCoinMaterial}, {0.85f, 2, kCheapMaterial}};
  // The strip is divided by width. 0.15, 0.5 and 0.85 fall into the first, middle and last third,
  // so each press should pick the material of that slot.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const engine::Point at(strip.origin.x + strip.size.width * c.x, strip.origin.y + strip.size.height / 2);
    app.press(at);
    EXPECT_EQ(popUp->getPressedKey(), c.key);
    // A material rests at scale 1.0 and grows to 1.3 while pressed. Lifting the finger restores it
    // and empties the key, so the next case starts clean.
    EXPECT_FLOAT_EQ(popUp->requiredItemImage[c.slot]->getScale(), 1.3f);
    EXPECT_NE(hud->getInformationBox(), nullptr);
    app.release(at);
    EXPECT_EQ(popUp->getPressedKey(), "");
    EXPECT_FLOAT_EQ(popUp->requiredItemImage[c.slot]->getScale(), 1.0f);
  }
  // 40 points to the left of the strip, where no material may be picked.
  app.press(engine::Point(strip.origin.x - 40, strip.origin.y));  // outside the strip
  EXPECT_EQ(popUp->getPressedKey(), "");
  app.release(engine::Point(strip.origin.x - 40, strip.origin.y));
}

TEST_F(UpgradePopUp, AtANeighbourBuyingMarksTheStateAndClosingPostsIt) {
  hold(kGemMaterial, 4);
  TKGameState* state = TKGameState::sharedGameState();
  // Set before the popup opens, so that both the purchase and the close happen in visiting mode.
  state->setGameMode(kGameModeVisitingNeighbour);
  TKStorageUpgradePopUp* popUp = open(barnSprite.get());
  popUp->increasePriceButton1pressed(nullptr);
  EXPECT_EQ(storage()->getCountForKey(kGemMaterial), 10);
  // The purchase raises this flag at the neighbour's farm, and closing the popup has to lower it
  // again.
  EXPECT_TRUE(state->getNeighborManager()->shouldPostGameOnCrossStoragePopup());
  popUp->closeButtonPressed(nullptr);
  EXPECT_EQ(upgradePopUp(), nullptr);
  EXPECT_FALSE(state->getNeighborManager()->shouldPostGameOnCrossStoragePopup());
  // The mode lives in the shared game state, so it is put back before the teardown.
  state->setGameMode(kGameModeOwnFarm);
}

}  // namespace
}  // namespace storagepopuptest
