// The upgrade popup opened for locked land: two materials in slots 1 and 2, no capacity part,
// and a confirm that unlocks the land without the done popup.
#include <gtest/gtest.h>

#include "tests/farm_objects/GoodsFixture.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/Backend/Models/TKExpansion.h"
#include "Classes/Farm/TKExtendedGridController.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/StoragePopUp/TKStorageUpgradePopUp.h"
#include "Classes/Farm/TKUIExpansion.h"
#include "Classes/UI/StoragePopUp/TKUpgradeStorageConfirm.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"

namespace farmobjects {
namespace {

// Opens the upgrade popup by tapping locked land and checks its slots, its confirm button and what
// the confirm does to the stock. tapLand() adds the land model to the farm, places a sprite for it
// on the extended grid, simulates the click and looks the popup up by tag on the control layer.
// Goods that should count as held when the popup opens have to be added before tapLand(). The
// sprite stays in a member, so it lives through the test, and TearDown releases it only after the
// popups are closed.
class LandUnlockPopUp : public GoodsTest {
 protected:
  void TearDown() override {
    TKGameState::sharedGameState()->getPopUpManager()->removeAllPopUps();
    sprite.reset();
    GoodsTest::TearDown();
  }
  // Returns null if the click leaves no upgrade popup on the control layer, so a caller should
  // check the result before using it.
  TKStorageUpgradePopUp* tapLand() {
    TKGameState::sharedGameState()->getUser()->setLevel(1);
    KWRef<TKExpansion> model = KWMakeRef<TKExpansion>("land", makeGridPoint(10, 10), kUnlockableLand,
                                                      kObjectTypeExpansion);
    TKGameState::sharedGameState()->getFarmManager()->addObject(model.get(), kObjectTypeExpansion);
    sprite = engine::RefPtr<TKUIExpansion>::adopt(new TKUIExpansion(model.get(), engine::Point(100, 100), 0));
    farmLayer->addChild(sprite.get());
    // The land is registered at (10, 10), the same point its model carries. The confirm test later
    // looks up (9, 9) and expects no object there.
    controller->getExtendedGridController()->updateObjectAreaGrid(sprite.get(), makeGridPoint(10, 10),
                                                                  model->getSize(), layer);
    EXPECT_TRUE(sprite->handelClickOnObject());
    return upgradePopUp();
  }
  TKStorageUpgradePopUp* upgradePopUp() const {
    return dynamic_cast<TKStorageUpgradePopUp*>(controller->getControlLayer()->getChildByTag(10011));
  }
  engine::RefPtr<TKUIExpansion> sprite;
};

TEST_F(LandUnlockPopUp, TwoMaterialsFillTwoSlotsAndTheCapacityPartIsHidden) {
  TKStorageUpgradePopUp* popUp = tapLand();
  ASSERT_NE(popUp, nullptr);
  EXPECT_STREQ(popUp->titleLabel_->getString(), "EXPAND_LAND_TITLE");
  for (engine::Node* hidden : std::initializer_list<engine::Node*>{popUp->storageVal.get(), popUp->upgradeVal.get(),
                                                                   popUp->statusBar.get(), popUp->arrowIcon.get()}) {
    EXPECT_FALSE(hidden->isVisible());
  }
  // The land asks for 5 of the first material and 2 of the second. Nothing is held here, so the
  // confirm button below has to be disabled.
  EXPECT_STREQ(popUp->requiredItemsCountLabel[0]->getString(), "/5");
  EXPECT_STREQ(popUp->requiredItemsCountLabel[1]->getString(), "/2");
  EXPECT_STREQ(popUp->requiredItemsCountLabel[2]->getString(), "/0") << "the third slot keeps its layout";
  EXPECT_FALSE(popUp->confirmButton->isEnabled());
}

TEST_F(LandUnlockPopUp, ConfirmUnlocksTheLandWithoutTheDonePopUp) {
  // 5 bread and 2 feed cover the requirement exactly, so confirm is enabled on opening and both
  // counts end at 0.
  ASSERT_TRUE(storage()->addItem(kBread, 5));
  ASSERT_TRUE(storage()->addItem(kFeed, 2));
  TKStorageUpgradePopUp* popUp = tapLand();
  ASSERT_NE(popUp, nullptr);
  ASSERT_TRUE(popUp->confirmButton->isEnabled());
  popUp->confirmButtonPressed(nullptr);
  EXPECT_EQ(upgradePopUp(), nullptr);
  // This tag belongs to the done popup, which a building upgrade opens but a land unlock does not.
  EXPECT_EQ(controller->getControlLayer()->getChildByTag(10010), nullptr);
  EXPECT_EQ(storage()->getCountForKey(kBread), 0);
  EXPECT_EQ(storage()->getCountForKey(kFeed), 0);
  EXPECT_EQ(controller->getExtendedGridController()->getUIObjectAtModelPoint(makeGridPoint(9, 9)), nullptr);
}

TEST_F(LandUnlockPopUp, ALandThatCannotBeUnlockedKeepsThePopUp) {
  ASSERT_TRUE(storage()->addItem(kBread, 5));
  ASSERT_TRUE(storage()->addItem(kFeed, 2));
  TKStorageUpgradePopUp* popUp = tapLand();
  // One feed is left where two are needed, so the confirm fails although the button was enabled
  // when the popup opened.
  storage()->consumeItemForKey(kFeed, 1, engine::Point(0, 0));  // gone while the popup is up
  popUp->confirmButtonPressed(nullptr);
  EXPECT_EQ(upgradePopUp(), popUp);
  // A failed unlock takes nothing, not even the bread, which is still complete.
  EXPECT_EQ(storage()->getCountForKey(kBread), 5);
  EXPECT_FALSE(popUp->confirmButton->isEnabled());
}

}  // namespace
}  // namespace farmobjects
