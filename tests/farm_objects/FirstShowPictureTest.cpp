// Decorations make their pictures on first show: one off screen keeps its model, place, drawing
// order, culling size, cells and hit area but has no picture until a frame shows it or a caller
// asks, and the picture it then gets is the one it would have had from the start.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FarmObjectsFixture.h"
#include "Classes/Farm/TKFarmDepth.h"
#include "tests/support/LayoutBuilder.h"
#include "tests/support/SpritePicture.h"
#include "Classes/Backend/Models/TKDecoration.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Farm/TKUIDecoration.h"
#include "Classes/Farm/TKUIObjectFactory.h"
#include "Classes/UI/Operations/TKDecorationUI.h"
#include "platform/engine/Director.h"
#include "platform/engine/Image.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Sprite.h"

namespace farmobjects {
namespace {

// A width x height picture, opaque on its left half only.
bool writePicture(const std::string& path, int width, int height) {
  // Starts fully transparent. The loop then sets all four channels of the left half to 255: in a
  // picture 20 wide, columns 0 to 9 are opaque white and 10 to 19 stay clear. The hit tests rely
  // on this split.
  std::vector<unsigned char> rgba(static_cast<size_t>(width * height * 4), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width / 2; ++x) {
      for (int b = 0; b < 4; ++b) rgba[static_cast<size_t>((y * width + x) * 4 + b)] = 255;
    }
  }
  engine::RefPtr<engine::Image> image = engine::RefPtr<engine::Image>::adopt(new engine::Image());
  // Saving is tried only when the image was made, and the result is false if either step fails.
  return image->initWithRawData(rgba.data(), rgba.size(), width, height, 8) && image->saveToPNG(path);
}

// Looks the item up in the catalogue, so it can be used only after the store has been read.
std::string folderOf(const char* key) { return TKUtil::getResourceFolderPath(VGObject::getObjectForKey(key), 2); }

class FirstShowPictureTest : public FarmObjectsTest {
 protected:
  void SetUp() override {
    // Must come first: it sets the resource path and reads the store, and folderOf needs both.
    FarmObjectsTest::SetUp();
    window = engine::Director::getInstance()->getWinSize();
    const std::string still = folderOf(kDecoration2x2), fence = folderOf(kFenceA), animated = folderOf(kAnimatedDecoration);
    // No folder is made for the 3 x 3 decoration, which is how the first test gets an item whose
    // picture is missing.
    for (const std::string& folder : {still, fence, animated}) std::filesystem::create_directories(folder);
    ASSERT_TRUE(writePicture(still + "1.png", 20, 30));
    // One picture for each fence texture type, named by its number, so a file name tells which
    // type a fence shows.
    for (int type = kFenceTextureAlone; type <= kFenceTextureBoth; ++type) {
      ASSERT_TRUE(writePicture(fence + std::to_string(type) + ".png", 16, 24));
    }
    ASSERT_TRUE(writePicture(animated + "1.png", 40, 50));
    // Beside its still picture the animated item gets a layout with two timelines; the tap test
    // expects "bubble" to be the one running.
    testsupport::LayoutBuilder("Node").timeline("normal", 1.0f).timeline("bubble", 0.2f).write(animated, "decoration1.ccbi");
  }
  void TearDown() override {
    // The objects leave the layer while the controller still exists, and their references are
    // dropped before the base fixture tears the farm down.
    for (auto& object : held) object->removeFromParentAndCleanup(true);
    held.clear();
    FarmObjectsTest::TearDown();
  }

  // A decoration of the item at the cell, placed as the farm's load places it, standing at the
  // world point of the current view.
  TKUIDecoration* place(const char* key, GridPoint cell, const engine::Point& world,
                        tk_kObjectOrientation facing = kObjectOrientation0) {
    const std::string cid = "d" + std::to_string(held.size());
    KWRef<TKDecoration> model = KWRef<TKDecoration>::adopt(new TKDecoration(cid, cell, key, kObjectTypeDecoration));
    model->setOrientation(facing);
    auto sprite = engine::RefPtr<TKUIObject>::adopt(TKUIObjectFactory::createUIObjectFromModelR(model.get(), layer));
    sprite->calculateNewZIndex(kFarmDepthPlaced);
    farmLayer->addChild(sprite.get(), sprite->getZIndex());
    sprite->setPosition(farmLayer->convertToNodeSpace(world));
    grid->updateObjectAreaGrid(sprite.get(), cell, model->getSize(), layer);
    TKGameState::sharedGameState()->getFarmManager()->addObject(model.get(), kObjectTypeDecoration);
    held.push_back(sprite);
    return static_cast<TKUIDecoration*>(sprite.get());
  }
  engine::Point onScreen() const { return engine::Point(window.width / 2, window.height / 2); }
  engine::Point offScreen() const { return engine::Point(-window.width, window.height / 2); }
  // Without building anything: the picture is the object's only child until borders come.
  static bool hasPicture(TKUIDecoration* object) { return object->hasBuiltVisual() && object->getChildrenCount() > 0; }

  engine::Size window;
  // Keeps the sprites alive after they leave the layer; emptying it also restarts the ids of place
  // at d0.
  std::vector<engine::RefPtr<TKUIObject>> held;
};

TEST_F(FirstShowPictureTest, AFrameMakesThePicturesItShowsAndThoseScrolledIntoViewLater) {
  struct Case {
    const char* why;
    const char* key;
    engine::Size picture;  // the culling size, read before any picture is made
    bool placeholder;
  };
  const Case cases[] = {
      {"a still decoration", kDecoration2x2, engine::Size(20, 30), false},
      {"a fence", kFenceA, engine::Size(16, 24), false},
      {"an animated decoration", kAnimatedDecoration, engine::Size(40, 50), false},
      {"a decoration whose picture is missing", kDecoration3x3, engine::Size(0, 0), true},
  };
  const engine::Point start = farmLayer->getPosition();
  for (const Case& c : cases) {
    // The case before left the layer scrolled, and place converts world points by the current
    // scroll.
    farmLayer->setPosition(start);
    TKUIDecoration* shown = place(c.key, makeGridPoint(10, 10), onScreen(), kObjectOrientation1);
    TKUIDecoration* hidden = place(c.key, makeGridPoint(20, 20), offScreen(), kObjectOrientation1);
    EXPECT_FALSE(hasPicture(shown)) << c.why << ": nothing is made before a frame";
    // The culling size has to be right before a picture exists, since it helps decide whether the
    // object is in view. A missing picture gives 0 x 0.
    EXPECT_EQ(hidden->getObjContentSize(), c.picture) << c.why;

    app.step();
    EXPECT_TRUE(hasPicture(shown)) << c.why;
    EXPECT_FALSE(hasPicture(hidden)) << c.why;
    EXPECT_EQ(hidden->getObjContentSize(), c.picture) << c.why;

    // The farm scrolls the hidden one to the middle, the shown one out of view.
    farmLayer->setPosition(start + (onScreen() - offScreen()));
    // The scroll was one and a half window widths to the right: the hidden object goes from -1
    // width to the middle, and the shown one from the middle to 2 widths, past the right edge.
    app.step();
    // Checked before getImage below, which would make the picture itself and hide a frame that
    // failed to.
    ASSERT_TRUE(hasPicture(hidden)) << c.why;
    engine::Sprite* late = hidden->getImage();
    // The early picture is the yardstick: file, size, mirroring, scale and anchor of the late one
    // must equal it.
    engine::Sprite* early = shown->getImage();
    EXPECT_EQ(testsupport::pictureFileOf(late), testsupport::pictureFileOf(early)) << c.why;
    EXPECT_EQ(late->isPlaceholder(), c.placeholder) << c.why;
    EXPECT_EQ(late->getContentSize(), early->getContentSize()) << c.why;
    EXPECT_EQ(late->isFlipX(), early->isFlipX()) << c.why << ": facing 1 mirrors";
    EXPECT_FLOAT_EQ(late->getScaleX(), early->getScaleX()) << c.why;
    EXPECT_EQ(late->getAnchorPoint(), early->getAnchorPoint()) << c.why;
    EXPECT_EQ(late->getParent(), hidden) << c.why;
    EXPECT_EQ(hidden->getAnimationNode() != nullptr, shown->getAnimationNode() != nullptr) << c.why;
    // The next case uses the same two cells, so the layer, the held references and the grid are
    // all emptied.
    for (auto& object : held) object->removeFromParentAndCleanup(true);
    held.clear();
    grid->clearAllGridObjects();
  }
}

// Each case asks a hidden object for something in one way and then expects a picture. The ask and
// the check are separate steps because several checks call getImage, which would build the picture
// and prove nothing.
TEST_F(FirstShowPictureTest, ACallerThatNeedsThePictureOfAHiddenObjectGetsItMade) {
  struct Case {
    const char* why;
    const char* key;
    std::function<void(TKUIDecoration*)> ask;
    std::function<void(TKUIDecoration*)> check;
  };
  const auto nothing = [](TKUIDecoration*) {};
  const Case cases[] = {
      {"its image", kDecoration2x2, [](TKUIDecoration* d) { d->getImage(); },
       [](TKUIDecoration* d) { EXPECT_EQ(testsupport::pictureFileOf(d->getImage()), "1.png"); }},
      {"its animation node", kAnimatedDecoration, [](TKUIDecoration* d) { d->getAnimationNode(); },
       [](TKUIDecoration* d) {
         ASSERT_NE(d->getAnimationNode(), nullptr);
         EXPECT_EQ(d->getAnimationNode()->getParent(), d->getImage());
       }},
      {"a tap", kAnimatedDecoration, [](TKUIDecoration* d) { d->handelClickOnObject(); },
       [](TKUIDecoration* d) {
         // The tap has to make the node first and then start its bubble timeline, with no frame in
         // between.
         EXPECT_STREQ(d->getAnimationNode()->getAnimationManager()->getRunningSequenceName(), "bubble");
       }},
      {"a hit test", kDecoration2x2, [](TKUIDecoration* d) { d->isMyTouch(d->convertToWorldSpace(engine::Point(-5, 15))); },
       nothing},
      {"a rotation", kAnimatedDecoration, [](TKUIDecoration* d) { d->rotateClockWise(); },
       [](TKUIDecoration* d) { EXPECT_FLOAT_EQ(d->getImage()->getScaleX(), -1.0f) << "facing 2 mirrors the node"; }},
      {"an overlap while moved", kDecoration2x2,
       [](TKUIDecoration* d) {
         // The overlap highlight belongs to a move, so the object is first put into the moving
         // state.
         d->selectForMoving();
         d->highlightObjectOnOverLap();
       },
       [](TKUIDecoration* d) { EXPECT_EQ(d->getObjectTouchState(), kObjectTouchStateOverlap); }},
  };
  for (const Case& c : cases) {
    TKUIDecoration* hidden = place(c.key, makeGridPoint(20, 20), offScreen());
    app.step();
    // A frame has passed and the object is still bare, so the picture found after the ask can come
    // only from the ask.
    ASSERT_FALSE(hasPicture(hidden)) << c.why;
    c.ask(hidden);
    EXPECT_TRUE(hasPicture(hidden)) << c.why;
    c.check(hidden);
    // Takes the object off the layer and its cells off the grid for the next case; its reference
    // stays in held until TearDown.
    hidden->removeFromParentAndCleanup(true);
    grid->clearAllGridObjects();
  }
}

TEST_F(FirstShowPictureTest, AHiddenObjectHoldsItsCellsIsHitAndMovesAsOneOnScreen) {
  const GridPoint cell = makeGridPoint(10, 20);
  TKUIDecoration* hidden = place(kDecoration2x2, cell, offScreen());
  app.step();
  const GridSize size = hidden->getObjectSize();
  for (int dx = 0; dx < size.width; ++dx) {
    for (int dy = 0; dy < size.height; ++dy) {
      // The object's cell is its corner with the highest x and y, and the area runs down from it:
      // 2 x 2 at (10,20) covers (10,20), (10,19), (9,20) and (9,19).
      const GridPoint at = makeGridPoint(cell.x - dx, cell.y - dy);
      EXPECT_EQ(grid->getUIObjectAtModelPoint(at), hidden) << at.x << "," << at.y;
    }
  }
  EXPECT_FALSE(hasPicture(hidden)) << "holding cells needs no picture";

  // The 20 x 30 picture stands on the object's origin, bottom centre, opaque on its left half.
  EXPECT_EQ(grid->findObjectInGridModelPointAndTouchPoint(cell, hidden->convertToWorldSpace(engine::Point(5, 15))), nullptr);
  // Centred on the origin, the picture spans x from -10 to 10, so x = -5 falls in column 5, which
  // is opaque, and x = 5 in column 15, which is clear. The clear pixel gives null although the
  // cell is occupied.
  EXPECT_EQ(grid->findObjectInGridModelPointAndTouchPoint(cell, hidden->convertToWorldSpace(engine::Point(-5, 15))), hidden);

  const GridPoint to = makeGridPoint(14, 20);
  hidden->selectForMoving();
  // Proposing comes before confirming, as in a drag. The new cell (14,20) covers x 13 and 14,
  // clear of the old x 9 and 10.
  hidden->proposeMoveModelAndUIObject(to, Settings::getPositionAt(layer, to));
  hidden->confirmMoveModelAndUIObjectToLoction(to, Settings::getPositionAt(layer, to), false);
  EXPECT_EQ(hidden->getObjectLocation(), to);
  EXPECT_EQ(hidden->getObjectTouchState(), kObjectTouchStatePlaced);
  // The whole move leaves one pending entry, not one for the proposal and one for the
  // confirmation.
  EXPECT_EQ(pendingCount("decorations"), 1);
}

TEST_F(FirstShowPictureTest, AHiddenFenceShowsThePictureItsNeighboursChoseWhileItWaited) {
  TKUIDecoration* hidden = place(kFenceA, makeGridPoint(20, 20), offScreen());
  app.step();
  // The choice is kept in the decoration's model, so it outlasts the wait and is there when
  // getImage below finally builds the picture.
  hidden->updateFenceTexture(kFenceTextureBoth);
  EXPECT_EQ(hidden->getDecoration()->getFenceTextureType(), kFenceTextureBoth);
  EXPECT_FALSE(hasPicture(hidden)) << "choosing the picture needs no picture yet";
  EXPECT_EQ(testsupport::pictureFileOf(hidden->getImage()), std::to_string(kFenceTextureBoth) + ".png");
}

}  // namespace
}  // namespace farmobjects
