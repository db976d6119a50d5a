// The base sprite of placed objects: drawing order, confirming moves into the change set, the
// return of a move confirmed off the map, rotation, borders, overlap highlight, removal and
// culling.
#include <filesystem>
#include <vector>

#include "Classes/Farm/TKFarmDepth.h"
#include "tests/support/SpritePicture.h"
#include "FarmObjectsFixture.h"
#include "Classes/Storage/TKInventoryManager.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/Common/TKUtil.h"
#include "platform/engine/Image.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Backend/Models/TKDecoration.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/UI/Operations/TKManipulationOperation.h"
#include "Classes/Farm/TKUIDecoration.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/Farm/TKUIObjectFactory.h"
#include "Classes/GameState/TKUser.h"
#include "platform/engine/Director.h"
#include "platform/engine/Sprite.h"

namespace farmobjects {
namespace {

class ObjectSpriteTest : public FarmObjectsTest {
 protected:
  // A placed decoration of the item at the cell, on the farm layer and in the grid.
  engine::RefPtr<TKUIObject> placed(const char* key, GridPoint at, const char* cid = "d1") {
    KWRef<TKObject> model = KWRef<TKObject>::adopt(new TKDecoration(cid, at, key, kObjectTypeDecoration));
    auto sprite = engine::RefPtr<TKUIObject>::adopt(TKUIObjectFactory::createUIObjectFromModelR(model.get(), layer));
    farmLayer->addChild(sprite.get());
    sprite->reOrder(farmLayer, kFarmDepthPlaced);
    grid->updateObjectAreaGrid(sprite.get(), at, model->getSize(), layer);
    TKGameState::sharedGameState()->getFarmManager()->addObject(model.get(), kObjectTypeDecoration);
    return sprite;
  }
  engine::Point at(GridPoint cell) { return Settings::getPositionAt(layer, cell); }
};

TEST_F(ObjectSpriteTest, ConfirmingAMoveRecordsOnlyAChangeOfPlaceOrFacing) {
  struct Case {
    const char* why;
    GridPoint to;
    bool rotate;
    int recorded;
  };
  const Case cases[] = {
      {"same place, same facing", makeGridPoint(10, 20), false, 0},
      {"moved", makeGridPoint(12, 20), false, 1},
      {"rotated in place", makeGridPoint(10, 20), true, 1},
      {"moved and rotated", makeGridPoint(12, 22), true, 1},
  };
  for (const Case& c : cases) {
    // The change set is shared, so it is emptied for each case and the count below belongs to this
    // move alone.
    TKDeltaManager::sharedDeltaManager()->resetDelta();
    auto sprite = placed(kDecoration2x2, makeGridPoint(10, 20));
    // The steps follow a player's drag: select, turn if wanted, propose the new cell, then confirm
    // it. Only the confirmation compares place and facing with where the object began.
    sprite->selectForMoving();
    if (c.rotate) sprite->rotateClockWise();
    sprite->proposeMoveModelAndUIObject(c.to, at(c.to));
    sprite->confirmMoveModelAndUIObjectToLoction(c.to, at(c.to), false);
    EXPECT_EQ(pendingCount("decorations"), c.recorded) << c.why;
    EXPECT_EQ(sprite->getObjectTouchState(), kObjectTouchStatePlaced) << c.why;
    EXPECT_EQ(sprite->getObjectLocation(), c.to) << c.why;
    if (c.recorded == 0) continue;
    auto* change = static_cast<KWMap*>(pendingGrid("decorations")->getValueAtIndex(0));
    // The fallback of -1 matches no expected value, so a missing key fails the check where 0 could
    // pass for orientation 0.
    EXPECT_EQ(change->getIntValueForKey("pos_x", -1), c.to.x) << c.why;
    // The first clockwise turn leads from orientation 0 to 2, not to 1.
    EXPECT_EQ(change->getIntValueForKey("orientation", -1), c.rotate ? 2 : 0) << c.why;
    sprite->removeFromParentAndCleanup(true);
    grid->clearAllGridObjects();
  }
}

TEST_F(ObjectSpriteTest, AMoveConfirmedOffTheMapGoesBackToItsCells) {
  auto sprite = placed(kDecoration2x2, makeGridPoint(10, 20));
  // Taken before the selection, so it is the resting position that the object has to come back to.
  const engine::Point home = sprite->getPosition();
  sprite->selectForMoving();
  sprite->proposeMoveModelAndUIObject(makeGridPoint(14, 20), at(makeGridPoint(14, 20)));
  // Column -1 lies off the map. The object has already been proposed at column 14, so going back
  // means undoing that and returning to column 10, its last confirmed place.
  sprite->confirmMoveModelAndUIObjectToLoction(makeGridPoint(-1, 20), engine::Point(0, 0), false);

  EXPECT_EQ(sprite->getParent(), farmLayer) << "an object placed before stays on the farm";
  EXPECT_EQ(sprite->getObjectLocation(), makeGridPoint(10, 20));
  // The model's cell and the sprite's current cell are kept apart during a move, and both must be
  // back at the start.
  EXPECT_EQ(sprite->getCurrentLocation(), makeGridPoint(10, 20));
  EXPECT_FLOAT_EQ(sprite->getPosition().x, home.x);
  EXPECT_FLOAT_EQ(sprite->getPosition().y, home.y);
  EXPECT_EQ(grid->getUIObjectAtModelPoint(makeGridPoint(10, 20)), sprite.get()) << "its cells match its model again";
  // A move that ends where it began leaves nothing to send.
  EXPECT_FALSE(TKDeltaManager::sharedDeltaManager()->isDeltaAvailable());
}

TEST_F(ObjectSpriteTest, ABoughtObjectDroppedOffTheMapIsTakenAwayAndABoughtOneJoinsTheFarm) {
  auto dropped = engine::RefPtr<TKUIObject>::adopt(TKUIObjectFactory::createObject(
      VGObject::getObjectForKey(kDecoration2x2), makeGridPoint(5, 5), engine::Point(0, 0), kObjectTypeDecoration));
  farmLayer->addChild(dropped.get());
  // This flag decides the outcome off the map. A placed object goes back to its cells, while a new
  // one has no cells to go back to and is taken off the farm.
  dropped->setIsNewlyBought(true);
  dropped->confirmMoveModelAndUIObjectToLoction(makeGridPoint(5, -1), engine::Point(0, 0), false);
  // The local reference keeps the sprite alive, so it can still be asked for its parent after its
  // removal.
  EXPECT_EQ(dropped->getParent(), nullptr);
  // Only the user's object counter moved (a new client id); no object change is filed.
  TKDeltaManager* delta = TKDeltaManager::sharedDeltaManager();
  // Changes could be filed as puts, grid entries or deletions, so all three maps are added up and
  // must come to 0.
  EXPECT_EQ(delta->getPutMap()->count() + delta->getGridMap()->count() + delta->getDeleteDelatMap()->count(), 0);

  auto bought = engine::RefPtr<TKUIObject>::adopt(TKUIObjectFactory::createObject(
      VGObject::getObjectForKey(kDecoration2x2), makeGridPoint(5, 5), engine::Point(0, 0), kObjectTypeDecoration));
  farmLayer->addChild(bought.get());
  bought->setIsNewlyBought(true);
  bought->confirmMoveModelAndUIObjectToLoction(makeGridPoint(6, 6), at(makeGridPoint(6, 6)), false);
  // Once placed, the object no longer counts as new, so from then on it is treated like any other
  // placed object.
  EXPECT_FALSE(bought->getIsNewlyBought());
  EXPECT_EQ(pendingCount("decorations"), 1);
  KWArray* decorations = TKGameState::sharedGameState()->getFarmManager()->getCurrentFarm()->getDecorations();
  ASSERT_NE(decorations, nullptr);
  // The farm adds the new model at the end of its list, and it is the same model that the sprite
  // holds, not a second one.
  EXPECT_EQ(decorations->getValueAtIndex(decorations->count() - 1), bought->getobjectModel());
}

TEST_F(ObjectSpriteTest, TheFirstPlacementOfTheTutorialMakerFinishesItsStep) {
  TKTutorialManager* tutorial = TKGameState::sharedGameState()->getTutorialManager();
  struct Case {
    const char* key;
    tk_kObjectType type;
    bool done;
  };
  // The decoration comes first on purpose. A finished step stays finished, so after the maker the
  // check for not done could no longer hold.
  for (const Case& c : {Case{kDecoration2x2, kObjectTypeDecoration, false}, Case{kMaker, kObjectTypeMaker, true}}) {
    auto bought = engine::RefPtr<TKUIObject>::adopt(TKUIObjectFactory::createObject(
        VGObject::getObjectForKey(c.key), makeGridPoint(5, 5), engine::Point(0, 0), c.type));
    farmLayer->addChild(bought.get());
    bought->setIsNewlyBought(true);
    bought->confirmMoveModelAndUIObjectToLoction(makeGridPoint(6, 6), at(makeGridPoint(6, 6)), false);
    EXPECT_EQ(tutorial->isDone(16), c.done) << c.key;
  }
}

TEST_F(ObjectSpriteTest, TutorialStepsAreBitsOfTwoFlagWords) {
  TKTutorialManager* tutorial = TKGameState::sharedGameState()->getTutorialManager();
  TKUser* user = TKGameState::sharedGameState()->getUser();
  struct Case {
    int step;
    int32_t first, second;
  };
  // Steps 0 to 31 are bits of the first word and 33 to 63 bits of the second. Step 33 sets bit 33
  // - 32 = 1, giving 2, and steps 31 and 63 hit the sign bit, giving INT32_MIN. Steps 32, 64 and
  // -1 set nothing.
  const Case cases[] = {{0, 1, 0}, {31, INT32_MIN, 0}, {33, 0, 2}, {63, 0, INT32_MIN}, {32, 0, 0}, {64, 0, 0}, {-1, 0, 0}};
  for (const Case& c : cases) {
    user->updateTutorialFlag(0);
    user->updateTutorialFlag2(0);
    // Starting from 3 makes the reset to 0 visible. It happens for each step listed, even for
    // those that set no bit.
    user->updateTutorialCounter(3);
    EXPECT_FALSE(tutorial->isDone(c.step)) << c.step;
    tutorial->setDone(c.step);
    EXPECT_EQ(user->getTutorialFlag(), c.first) << c.step;
    EXPECT_EQ(user->getTutorialFlag2(), c.second) << c.step;
    // A step that set no bit must also read as not done, so reading and writing agree on which
    // steps exist.
    EXPECT_EQ(tutorial->isDone(c.step), c.first != 0 || c.second != 0) << c.step;
    EXPECT_EQ(user->getTutorialCounter(), 0) << c.step;
  }
}

TEST_F(ObjectSpriteTest, ClockwiseRotationCyclesAndMirrorsEveryOtherStep) {
  auto sprite = placed(kDecoration2x2, makeGridPoint(10, 20));
  struct Step {
    tk_kObjectOrientation orientation;
    bool mirrored;
  };
  // The cycle is 0, 2, 3, 1 and back to 0, not numeric order. Orientations 2 and 1 show the
  // picture mirrored, 3 and 0 show it plain.
  const Step steps[] = {{kObjectOrientation2, true},
                        {kObjectOrientation3, false},
                        {kObjectOrientation1, true},
                        {kObjectOrientation0, false}};
  for (const Step& step : steps) {
    sprite->rotateClockWise();
    EXPECT_EQ(sprite->getobjectModel()->getOrientation(), step.orientation);
    EXPECT_EQ(sprite->getImage()->isFlipX(), step.mirrored) << step.orientation;
  }
  // Four turns have brought the object back to orientation 0, yet it still reports having been
  // rotated.
  EXPECT_TRUE(sprite->getIsRotated());
}

TEST_F(ObjectSpriteTest, TheRotateButtonTurnsTheSelectedObject) {
  auto sprite = placed(kDecoration2x2, makeGridPoint(10, 20));
  // Starting from orientation 3 makes the next one 1, which is mirrored. A button that merely
  // added one would not arrive there.
  sprite->updateOrientationOnLoad(kObjectOrientation3);
  controller->setSelectedObject(sprite.get());
  TKManipulationOperation* button = TKManipulationOperation::spriteWithImageR("rotation_button_simple.png");
  button->setOperationType(kManipulationRotate);
  // The button acts on the controller's selected object and not on what lies under the finger, so
  // it can do without a touch here.
  button->handleTouchEnd(nullptr);
  EXPECT_EQ(sprite->getobjectModel()->getOrientation(), kObjectOrientation1);
  EXPECT_TRUE(sprite->getImage()->isFlipX());
  EXPECT_TRUE(sprite->getIsRotated());
  // The selection must not outlast the sprite, which is released at the end of the test.
  controller->setSelectedObject(nullptr);
}

TEST_F(ObjectSpriteTest, BordersFollowTheFootprint) {
  struct Case {
    const char* key;
    const char* bottom;
    const char* left;
    float scale;
  };
  // The footprint picks the pictures and their stretch: the 3 x 3 item uses its own border art at
  // scale 3, the 1 x 2 item the plain lines unscaled.
  const Case cases[] = {
      {kDecoration3x3, "h-bottom.png", "h-left.png", 3},
      {kDecoration1x2, "horizontal_line.png", "vertical_line.png", 1},
  };
  for (const Case& c : cases) {
    auto sprite = placed(c.key, makeGridPoint(10, 20));
    sprite->addBorders(engine::Color3B(1, 2, 3), false);
    for (int tag : {TKUIObject::kBorderLeftTag, TKUIObject::kBorderRightTag, TKUIObject::kBorderTopTag,
                    TKUIObject::kBorderBottomTag}) {
      auto* side = dynamic_cast<engine::Sprite*>(sprite->getChildByTag(tag));
      // The four sides are found by tag among the sprite's children. Each must exist before its
      // scale and colour can be read.
      ASSERT_NE(side, nullptr) << c.key << " " << tag;
      EXPECT_FLOAT_EQ(side->getScaleX(), c.scale) << c.key;
      EXPECT_EQ(side->getColor(), engine::Color3B(1, 2, 3));
    }
    EXPECT_EQ(testsupport::pictureFileOf(static_cast<engine::Sprite*>(sprite->getChildByTag(TKUIObject::kBorderBottomTag))),
              c.bottom);
    EXPECT_EQ(testsupport::pictureFileOf(static_cast<engine::Sprite*>(sprite->getChildByTag(TKUIObject::kBorderLeftTag))),
              c.left);
    EXPECT_EQ(sprite->getChildByTag(TKUIObject::kBorderBottomTag)->getZOrder(), 3000);
    sprite->removeBorders();
    EXPECT_EQ(sprite->getChildByTag(TKUIObject::kBorderBottomTag), nullptr);
    // The next item is placed on the same cell, so the sprite and its grid entries have to go
    // first.
    sprite->removeFromParentAndCleanup(true);
    grid->clearAllGridObjects();
  }
}

TEST_F(ObjectSpriteTest, AnOverlapRaisesTheObjectUntilItsHighlightIsReset) {
  auto sprite = placed(kDecoration2x2, makeGridPoint(10, 20));
  sprite->addBorders(engine::Color3B(255, 255, 0), false);
  // A reset without an overlap before it leaves the border in the colour it was given.
  sprite->resetHighlight();
  EXPECT_EQ(sprite->getObjectTouchState(), kObjectTouchStateIdle);
  EXPECT_EQ(sprite->getChildByTag(TKUIObject::kBorderTopTag)->getColor(), engine::Color3B(255, 255, 0));

  sprite->highlightObjectOnOverLap();
  EXPECT_EQ(sprite->getObjectTouchState(), kObjectTouchStateOverlap);
  // Raising the object draws it above its neighbours, so that the red border isn't covered by the
  // things it overlaps.
  EXPECT_EQ(sprite->getZOrder(), kZOrderRaised);
  EXPECT_EQ(sprite->getChildByTag(TKUIObject::kBorderTopTag)->getColor(), engine::Color3B(255, 0, 0));
  sprite->resetHighlight();
  EXPECT_EQ(sprite->getObjectTouchState(), kObjectTouchStateIdle);
  // After an overlap the reset paints its own yellow with green at 225. It doesn't bring back the
  // 255 that was given to addBorders, so callers can't count on their own colour returning.
  EXPECT_EQ(sprite->getChildByTag(TKUIObject::kBorderTopTag)->getColor(), engine::Color3B(255, 225, 0));
  EXPECT_EQ(sprite->getZOrder(), kZOrderRaised) << "it stays raised until the move is confirmed";
}

TEST_F(ObjectSpriteTest, RemovalTakesADeletableObjectOffFarmAndGrid) {
  KWRef<TKObject> model = KWRef<TKObject>::adopt(new TKObject("m", makeGridPoint(10, 20), kDecoration2x2, kObjectTypeDecoration));
  auto sprite = engine::RefPtr<TKUIObject>::adopt(new TKUIObject(model.get(), at(makeGridPoint(10, 20)), 1824));
  farmLayer->addChild(sprite.get());
  grid->updateObjectAreaGrid(sprite.get(), makeGridPoint(10, 20), model->getSize(), layer);
  TKGameState::sharedGameState()->getFarmManager()->addObject(model.get(), kObjectTypeDecoration);
  TKFarm* farm = TKGameState::sharedGameState()->getFarmManager()->getCurrentFarm();
  ASSERT_EQ(farm->getDecorations()->count(), 1);

  controller->setSelectedObject(sprite.get());
  const int limit = TKGameConstants::sharedGameConstants()->getInventoryLimit();
  // Filling the inventory up to its limit leaves no room for one more, which is what makes the
  // first removal fail.
  ASSERT_TRUE(TKGameState::sharedGameState()->getInventoryManager()->addItemForKey("filler", limit, engine::Point(), true));
  sprite->removeSelfFromGrid(kRemoveOperationToInventory);
  EXPECT_EQ(farm->getDecorations()->count(), 1) << "a full inventory refuses it";
  // The refusal must come before anything is taken apart, so the object is still in the farm's
  // list and on the layer.
  EXPECT_EQ(sprite->getParent(), farmLayer);

  // Taking the object off the farm for good needs no inventory space, so it succeeds although the
  // inventory is still full.
  sprite->removeSelfFromGrid(kRemoveOperationFromFarm);
  // An emptied list may be gone altogether, and a null list counts as 0 here.
  EXPECT_EQ(farm->getDecorations() ? farm->getDecorations()->count() : 0, 0);
  EXPECT_EQ(grid->getUIObjectAtModelPoint(makeGridPoint(10, 20)), nullptr);
  EXPECT_EQ(sprite->getParent(), nullptr);
  // The controller must let go of a removed object, or it would go on offering operations for
  // something no longer on the farm.
  EXPECT_EQ(controller->getSelectedObject(), nullptr);
}

// The 2 x 2 decoration's picture: 20 x 20, the left half opaque.
bool writeHalfOpaquePicture() {
  const std::string folder = TKUtil::getResourceFolderPath(VGObject::getObjectForKey(kDecoration2x2), 2);
  std::filesystem::create_directories(folder);
  // All bytes start at 0, which makes each pixel fully transparent until the loop below fills the
  // left half.
  std::vector<unsigned char> rgba(20 * 20 * 4, 0);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 10; ++x) {
      // Four bytes a pixel, alpha included, become 255. The pixel at x 3, y 2 begins at byte (2 *
      // 20 + 3) * 4 = 172.
      for (int b = 0; b < 4; ++b) rgba[static_cast<size_t>((y * 20 + x) * 4 + b)] = 255;
    }
  }
  engine::RefPtr<engine::Image> image = engine::RefPtr<engine::Image>::adopt(new engine::Image());
  // The picture is saved only if the raw data was accepted, and the result covers both steps. It
  // must be written before the sprite is made, since the sprite loads its picture by then.
  return image->initWithRawData(rgba.data(), rgba.size(), 20, 20, 8) && image->saveToPNG(folder + "1.png");
}

TEST_F(ObjectSpriteTest, ATouchHitsOnlyTheOpaquePixelsOfThePictureAsShown) {
  ASSERT_TRUE(writeHalfOpaquePicture());
  auto sprite = placed(kDecoration2x2, makeGridPoint(10, 20));
  // A placeholder picture would have its own pixels, and the touches below would then prove
  // nothing about the one written here.
  ASSERT_FALSE(sprite->getImage()->isPlaceholder());
  // The picture stands on the object's origin, bottom centre: x -10..10, y 0..20.
  const engine::Point left = sprite->convertToWorldSpace(engine::Point(-5, 10));
  // The point at x 5 falls on picture column 15, in the transparent half, while x -5 falls on
  // column 5, in the opaque one. The third point, at y 25, is above the 20 pixel high picture.
  const engine::Point right = sprite->convertToWorldSpace(engine::Point(5, 10));
  const engine::Point above = sprite->convertToWorldSpace(engine::Point(-5, 25));
  EXPECT_TRUE(sprite->isMyTouch(left));
  EXPECT_FALSE(sprite->isMyTouch(right));
  EXPECT_FALSE(sprite->isMyTouch(above));
  sprite->rotateClockWise();  // orientation 2 shows the picture mirrored
  // The same world points now give the opposite answers. The pixel test has to follow the mirrored
  // picture as shown and not the file as stored.
  EXPECT_FALSE(sprite->isMyTouch(left));
  EXPECT_TRUE(sprite->isMyTouch(right));
}

// Counts the frames that reach it.
class VisitProbe : public engine::Node {
 public:
  // The probe hangs below the object, so it is reached only when the frame goes on into the
  // object's children. Counting here tells a skipped object from a drawn one without looking at
  // pixels.
  void visit() override { ++visits; }
  int visits = 0;
};

TEST_F(ObjectSpriteTest, OffScreenObjectsAreSkippedByTheFrameAndComeBackInView) {
  auto sprite = placed(kDecoration2x2, makeGridPoint(10, 20));
  auto probe = engine::RefPtr<VisitProbe>::adopt(new VisitProbe());
  sprite->addChild(probe.get());
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // Half the object's width as it appears in the window, with the farm's zoom included, because
  // the cases below are given in world coordinates.
  const float halfWidth = sprite->getObjContentSize().width * 0.5f * farmLayer->getScaleX();
  struct Case {
    const char* why;
    engine::Point world;
    bool drawn;
  };
  // In this order: each case follows one the other way, as the farm scrolls.
  const Case cases[] = {
      {"on screen", engine::Point(window.width / 2, window.height / 2), true},
      {"wholly left", engine::Point(-halfWidth - 1, 100), false},
      {"at the left edge with half visible", engine::Point(0, 100), true},
      {"above the window", engine::Point(100, window.height + 1), false},
      {"right within the margin", engine::Point(window.width * 1.1f, 100), true},
      {"right beyond the margin", engine::Point(window.width * 1.3f + halfWidth, 100), false},
      {"back in the middle", engine::Point(window.width / 2, window.height / 2), true},
  };
  for (const Case& c : cases) {
    sprite->setPosition(farmLayer->convertToNodeSpace(c.world));
    // The counter is never reset, so each case compares it with its value just before the frame.
    const int before = probe->visits;
    farmLayer->visit();
    EXPECT_EQ(probe->visits > before, c.drawn) << c.why;
    // Skipping must not work through the visible flag, or an object hidden by other code would
    // reappear when it scrolls back into view.
    EXPECT_TRUE(sprite->isVisible()) << c.why << ": culling leaves the object's own visibility alone";
  }
}

TEST_F(ObjectSpriteTest, AnObjectSkippedOffScreenIsStillHitByATouch) {
  ASSERT_TRUE(writeHalfOpaquePicture());
  auto sprite = placed(kDecoration2x2, makeGridPoint(10, 20));
  ASSERT_FALSE(sprite->getImage()->isPlaceholder());
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // The node alone is moved, a full window width to the left. Its model stays at its cell and the
  // grid entry is unchanged.
  sprite->setPosition(farmLayer->convertToNodeSpace(engine::Point(-window.width, 100)));
  // The frame must run first, so that the object has really been skipped when it is touched.
  farmLayer->visit();
  const engine::Point opaque = sprite->convertToWorldSpace(engine::Point(-5, 10));
  // The lookup starts from the model's cell and then tests the picture at the touch point. Neither
  // step may depend on whether the last frame drew the object.
  EXPECT_EQ(grid->findObjectInGridModelPointAndTouchPoint(sprite->getObjectLocation(), opaque), sprite.get());
}

}  // namespace
}  // namespace farmobjects
