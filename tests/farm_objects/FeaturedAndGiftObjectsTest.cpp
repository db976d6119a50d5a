// Featured items, the gift box and the mole mine: notification icons, the tap bubble, one tap per
// gift box, the boxes' drawing order and what each may do, and taps on the mine.
#include "tests/support/SpritePicture.h"
#include "FarmObjectsFixture.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/Backend/Models/TKFeaturedItem.h"
#include "Classes/Backend/Models/TKGiftModel.h"
#include "Classes/Backend/Models/TKMoleMineModel.h"
#include "Classes/Farm/TKShopPurchaseObjectDto.h"
#include "Classes/Farm/TKUIFeaturedItem.h"
#include "Classes/UI/Gifts/TKUIGiftBox.h"
#include "Classes/UI/MoleMine/TKUIMoleMine.h"
#include "platform/engine/Sprite.h"
#include "platform/os/os.h"

namespace farmobjects {
namespace {

// The tests read behaviour from two places: the state of the sprites and the lines the farm code
// logs. Clear the log before an action whose lines are to be counted.
class SpecialObjectsTest : public FarmObjectsTest {
 protected:
  // The sprite becomes a child of the farm layer but is not entered in the grid. The returned
  // reference keeps it alive after it leaves the layer, which the abandoned drop below depends on.
  // The object type is the same for every key; the key alone chooses the feature.
  engine::RefPtr<TKUIFeaturedItem> featured(const char* key) {
    KWRef<TKFeaturedItem> model =
        KWRef<TKFeaturedItem>::adopt(new TKFeaturedItem("f", makeGridPoint(20, 20), key, kObjectTypeFeaturedItem));
    auto sprite = engine::RefPtr<TKUIFeaturedItem>::adopt(new TKUIFeaturedItem(model.get(), engine::Point(0, 0)));
    farmLayer->addChild(sprite.get());
    return sprite;
  }
  // Counts lines that contain the fragment, not occurrences, so a line holding it twice adds one.
  static int countOf(const std::string& fragment) {
    int count = 0;
    for (const auto& line : os::testing::logLines()) {
      if (line.text.find(fragment) != std::string::npos) ++count;
    }
    return count;
  }
};

TEST_F(SpecialObjectsTest, EachFeaturedItemGetsItsNotification) {
  struct Case {
    const char* key;
    bool hasIcon;
    bool shown;
  };
  const Case cases[] = {
      {kHome, true, false}, {kMailbox, true, false}, {kGiftShop, true, false},
      {kNoticeBoard, true, true}, {kOrdersBoard, false, false},
  };
  for (const Case& c : cases) {
    auto item = featured(c.key);
    engine::Sprite* icon = item->getNotificationSprite();
    // Fatal on a mismatch, so below this line a null icon can only be the expected one of the
    // orders board, which the next line skips.
    ASSERT_EQ(icon != nullptr, c.hasIcon) << c.key;
    if (!icon) continue;
    EXPECT_EQ(icon->getParent(), item->getImage()) << c.key;
    EXPECT_EQ(icon->isVisible(), c.shown) << c.key;
    EXPECT_EQ(icon->numberOfRunningActions() > 0, c.shown) << "only a shown icon pulses: " << c.key;
  }
  auto shop = featured(kGiftShop);
  // The gift shop's icon starts hidden in the table above, so a running action here shows that the
  // pulse starts with the showing. Hiding must stop it again, or an unseen icon would go on
  // running actions.
  shop->showNotificationSprite(true, "blinking_sp.png");
  EXPECT_TRUE(shop->getNotificationSprite()->isVisible());
  EXPECT_GT(shop->getNotificationSprite()->numberOfRunningActions(), 0u);
  shop->showNotificationSprite(false, "");
  EXPECT_FALSE(shop->getNotificationSprite()->isVisible());
  EXPECT_EQ(shop->getNotificationSprite()->numberOfRunningActions(), 0u);
}

TEST_F(SpecialObjectsTest, TheTapBubbleOpensTheFeatureOnceAtItsEnd) {
  auto item = featured(kHome);
  // Emptied after the item is made, so the counts below cover the bubble alone.
  os::testing::clearLog();
  item->applyBubbleEffect();
  EXPECT_TRUE(item->getIsBubbleEffectRunning());
  // The feature must not open when the bubble starts. The 9 is the catalogue type of 1_3_1.
  EXPECT_EQ(countOf("feature of object type 9"), 0);
  // Long enough for the whole effect: afterwards the flag is down, the feature has been logged
  // once and the scale is back at 1, so a later bubble starts from the normal size.
  app.advanceSeconds(0.3);
  EXPECT_FALSE(item->getIsBubbleEffectRunning());
  EXPECT_EQ(countOf("feature of object type 9"), 1);
  EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
}

TEST_F(SpecialObjectsTest, TheHomePictureFollowsTheAchievementStages) {
  struct Case {
    int completed;
    const char* picture;
  };
  // Both limits are inclusive. With limits 5 and 10, 4 completed gives the first picture, 5 and 9
  // the second, and 10 the third.
  for (const Case& c : {Case{4, "1.png"}, Case{5, "2.png"}, Case{9, "2.png"}, Case{10, "3.png"}}) {
    EXPECT_STREQ(TKFeaturedItem::pictureForAchievements(c.completed, 5, 10), c.picture) << c.completed;
  }
  KWRef<TKFeaturedItem> item = KWRef<TKFeaturedItem>::adopt(new TKFeaturedItem());
  EXPECT_EQ(item->getStoredObjectType(), kObjectTypeFeaturedItem);
  // A model made without arguments is filled from the map, and must then write the same fields in
  // the same order, since the texts are compared as strings.
  ASSERT_TRUE(item->populate(mapFromJson(R"({"cid":"a","meta_id":"1_3_1","pos_x":3,"pos_y":4})").get()));
  EXPECT_EQ(item->getAsJSON(), R"({"cid":"a","meta_id":"1_3_1","pos_x":3,"pos_y":4})");
}

TEST_F(SpecialObjectsTest, AGiftBoxSortsAsPlacedAndTakesOneTap) {
  KWRef<TKGiftModel> gift = KWRef<TKGiftModel>::adopt(new TKGiftModel("g1", "4_1_1", makeGridPoint(5, 5)));
  TKUIGiftBox::addGiftBoxToGrid(gift.get());
  // The box is looked up by its cell, which proves that adding it also entered it in the grid; the
  // cast gives null for an empty cell or another kind of object.
  auto* box = dynamic_cast<TKUIGiftBox*>(grid->getUIObjectAtModelPoint(makeGridPoint(5, 5)));
  ASSERT_NE(box, nullptr);
  // Retained, not adopted, because the farm already owns the box. Without this reference the
  // checks after removeGiftBoxFromGrid could touch a destroyed object.
  auto held = engine::RefPtr<TKUIGiftBox>::retain(box);
  EXPECT_EQ(box->getParent(), farmLayer);
  EXPECT_EQ(box->getZIndex(), 2254);
  EXPECT_EQ(box->getZOrder(), 2254);
  EXPECT_EQ(box->getObjectType(), kObjectTypeGiftBox);
  EXPECT_FALSE(box->getIsImageAnimationNode());
  EXPECT_EQ(testsupport::pictureFileOf(box->getImage()), "M_Box_1.png");
  EXPECT_FALSE(box->getIsMovable());
  EXPECT_FALSE(box->getIsRotatable());
  EXPECT_TRUE(box->getIsDeletable());

  os::testing::clearLog();
  box->handleTouch();
  // The second tap comes before the first has been dealt with and must be swallowed, so one line
  // is logged for two taps.
  box->handleTouch();
  EXPECT_EQ(countOf("gift box tapped g1"), 1);

  box->removeGiftBoxFromGrid();
  // Removing the box lifts the block that the first tap set, and its cell must be empty again.
  EXPECT_TRUE(box->isTapAllowed());
  EXPECT_EQ(countOf("gift box removed"), 1);
  EXPECT_EQ(grid->getUIObjectAtModelPoint(makeGridPoint(5, 5)), nullptr);
}

TEST_F(SpecialObjectsTest, TheMineIsFixedAndIsHitOnlyThroughItsNode) {
  KWRef<TKMoleMineModel> model = KWRef<TKMoleMineModel>::adopt(new TKMoleMineModel());
  auto mine = engine::RefPtr<TKUIMoleMine>::adopt(new TKUIMoleMine(model.get(), engine::Point(1730, 2670)));
  // Added under the mine's popup tag and at drawing order 0, directly on the layer and not through
  // the grid.
  farmLayer->addChild(mine.get(), 0, kPopUpTagMoleMine);
  EXPECT_TRUE(mine->getIsImageAnimationNode());
  EXPECT_FALSE(mine->getIsMovable());
  EXPECT_FALSE(mine->getIsRotatable());
  EXPECT_FALSE(mine->getIsDeletable());
  // The point is the mine's own origin turned into world coordinates; lying on the mine's position
  // is not enough to count as a hit.
  EXPECT_FALSE(mine->confirmToucheOnMine(makeGridPoint(0, 0), mine->convertToWorldSpace(engine::Point(0, 0))));
  // The state is set on the model after the mine was built, so the mine has to report the model's
  // current state and not one from its construction.
  model->setMineState(kMineStateProcessing);
  EXPECT_EQ(mine->getMineState(), kMineStateProcessing);
}

TEST_F(SpecialObjectsTest, AnUnpaidDropIsAbandonedWhenTheShortageEndsWithoutBuying) {
  auto item = featured(kHome);
  KWRef<TKShopPurchaseObjectDto> purchase = KWRef<TKShopPurchaseObjectDto>::adopt(
      new TKShopPurchaseObjectDto(VGObject::getObjectForKey(kHome), kObjectTypeHome, makeGridPoint(4, 4)));
  // The purchase reports the shop type although the home type was passed in.
  EXPECT_EQ(purchase->getObjectType(), kObjectTypeShop);
  controller->setPurchaseObjInfo(purchase.get());

  // The dropped object is the one being placed; a selected object is not touched.
  controller->setSelectedObject(item.get());
  controller->setMovingObject(nullptr);
  // The item is selected but nothing is moving, so the callback has no drop to act on and the item
  // stays on the layer.
  purchase->resourceNeededCallback(true, 0);
  EXPECT_EQ(item->getParent(), farmLayer) << "nothing to finish without a moving object";

  controller->setSelectedObject(nullptr);
  controller->setMovingObject(item.get());
  // A bracket of another flow: the abandoned drop ends only the move's own hold.
  TKGameState::sharedGameState()->stopPosting();
  purchase->resourceNeededCallback(false, 0);
  // The dropped sprite has left the layer, and the controller has forgotten both the moving object
  // and the purchase; the local reference keeps the sprite valid for this check.
  EXPECT_EQ(item->getParent(), nullptr);
  EXPECT_EQ(controller->getMovingObject(), nullptr);
  EXPECT_EQ(controller->getPurchaseObjInfo(), nullptr);
  EXPECT_FALSE(controller->isMovePostingHeld());
  EXPECT_TRUE(TKGameState::sharedGameState()->isPostingDisabled());
  TKGameState::sharedGameState()->resumePosting();
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());
}

}  // namespace
}  // namespace farmobjects
