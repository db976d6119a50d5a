// Details of the open window: where it stands at the screen's right edge and how the farm
// scrolls, the speed-up currency icon, a refused speed-up, a tap that reaches the speed-up
// button, the tutorial's points and the delete confirmation of a moved object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AttributeWindowFixture.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/Backend/Models/TKTrees.h"
#include "platform/engine/Director.h"
#include "platform/engine/Image.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

namespace attributewindow {
namespace {

using engine::Point;

// Fills 16 x 16 pixels of 4 bytes each with 255, which gives an opaque white square of 1024 bytes.
// If the image cannot be set up, nothing is saved and the result is false.
bool writePicture(const std::string& path) {
  std::vector<unsigned char> rgba(16 * 16 * 4, 255);
  engine::RefPtr<engine::Image> image = engine::RefPtr<engine::Image>::adopt(new engine::Image());
  return image->initWithRawData(rgba.data(), rgba.size(), 16, 16, 8) && image->saveToPNG(path);
}

class WindowDetailsTest : public AttributeWindowTest {
 protected:
  void TearDown() override {
    // The sprites are released before the base fixture takes down the layers they were made with
    // and added to.
    trees.clear();
    AttributeWindowTest::TearDown();
  }
  // A 2 x 2 tree that started growing 10 s ago.
  TKUIObject* growingTree() {
    KWRef<TKTrees> model = KWRef<TKTrees>::adopt(new TKTrees());
    KWRef<KWMap> map = farmobjects::mapFromJson("{\"cid\":\"t1\",\"meta_id\":\"" + std::string(farmobjects::kTree) +
                                                "\",\"pos_x\":8,\"pos_y\":8,\"started_at\":" +
                                                std::to_string(serverNow() - 10) + "}");
    EXPECT_TRUE(model->populate(map.get()));
    // The model is also registered with the farm, beside the sprite that is put on the layer
    // below.
    farms->addObject(model.get(), kObjectTypeTree);
    trees.push_back(engine::RefPtr<TKUIObject>::adopt(TKUIObjectFactory::createUIObjectFromModelR(model.get(), layer)));
    farmLayer->addChild(trees.back().get());
    return trees.back().get();
  }
  // Moves the farm so that the object stands at the screen point.
  void bringTo(TKUIObject* object, const Point& screen) {
    // An object's position is relative to the farm layer, so it is first turned into a screen
    // point. The layer then moves by the difference: an object seen at (500, 300) and wanted at
    // (300, 100) shifts the farm by (-200, -200).
    const Point now = farmLayer->convertToWorldSpace(object->getPosition());
    farmLayer->setPosition(farmLayer->getPosition() + screen - now);
  }

  std::vector<engine::RefPtr<TKUIObject>> trees;
};

TEST_F(WindowDetailsTest, WindowAtTheRightEdgeIsClampedAndTheFarmScrolls) {
  writeCrops({Crop{1, 1, 3600}});
  // Scale and screen width are read at run time, so the expected limits follow the screen that the
  // test runs on.
  const float s = TKAttributeWindow::getWindowScale();
  const float width = engine::Director::getInstance()->getWinSize().width;
  struct Case {
    const char* what;
    bool tree;
    float rightLimit;
  };
  // For a width of 1000 and s = 1 the patch's limit is 550 - 320 = 230 and the tree's is 1000 -
  // 730 = 270. The casts to int cut off fractions at the same steps as the expected result, so
  // dropping one can shift a limit by a pixel.
  const Case cases[] = {
      // One cell with a timer: the limit is cut down by the screen width less 680 x s.
      {"patch", false, static_cast<float>(static_cast<int>(static_cast<int>(width - 450 * s) - (width - 680 * s)))},
      {"tree", true, static_cast<float>(static_cast<int>(width - 730 * s))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TKUIObject* object = c.tree ? growingTree() : growingPatch("p1", 5, cropKey(1), 10);
    // Only 20 units from the right edge, the object leaves no room for the window beside it, which
    // forces the clamping.
    bringTo(object, Point(width - 20, 300));
    // Read after bringTo has moved the farm, so that the comparison at the end sees only the
    // scrolling caused by opening the window.
    const Point layerBefore = farmLayer->getPosition();
    TKAttributeWindow* window = open(object);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->getTimerMap(), nullptr);
    EXPECT_FLOAT_EQ(window->getPositionX(), c.rightLimit);
    // The farm scrolls by an action and not at once: it runs right after opening and is over
    // within half a second, with the layer further to the left.
    EXPECT_GT(farmLayer->numberOfRunningActions(), 0u);
    app.advanceSeconds(0.5);
    EXPECT_EQ(farmLayer->numberOfRunningActions(), 0u);
    EXPECT_LT(farmLayer->getPositionX(), layerBefore.x);
    controller->removeAttributeWindow(true, false);
  }
}

TEST_F(WindowDetailsTest, SpeedUpPriceIconFollowsTheCurrency) {
  // The icon is recognised by its texture's path, so both files must exist. Their pixels are
  // identical and play no part.
  for (const char* picture : {"coin_icon_medium.png", "gem_icon_medium.png"}) {
    ASSERT_TRUE(writePicture(app.folder() + picture));
  }
  struct Case {
    const char* speedUp;
    const char* icon;
  };
  // The first number of the price is the currency: 2 shows the coin, 1 the gem, and 0 falls back
  // to the gem as well.
  const Case cases[] = {
      {"2,10", "coin_icon_medium.png"}, {"1,10", "gem_icon_medium.png"}, {"0,10", "gem_icon_medium.png"}};
  int x = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speedUp);
    // The catalogue is written anew for each case, so the same crop key comes with a different
    // price every time.
    writeCrops({Crop{1, 1, 3600, c.speedUp}});
    TKAttributeWindow* window = open(growingPatch("p" + std::to_string(x), x, cropKey(1), 10));
    ASSERT_NE(window, nullptr);
    engine::Texture2D* texture = window->speedUpPriceIcon->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(texture->getPath().find(c.icon), std::string::npos) << texture->getPath();
    controller->removeAttributeWindow(true, false);
    // Each patch stands two cells on from the last, at 5, 7 and 9, and takes its id from that
    // position.
    x += 2;
  }
}

TEST_F(WindowDetailsTest, RefusedSpeedUpClosesTheWindowAndChangesNothing) {
  writeCrops({Crop{1, 1, 3600, "1,10"}});
  TKUIPllowPatch* patch = growingPatch("p1", 5, cropKey(1), 10);
  TKAttributeWindow* window = open(patch);
  ASSERT_NE(window, nullptr);
  // With no gems at all, whatever price the speed-up asks is out of reach.
  user()->setBucks(0);
  window->speedUpButtonPressed(nullptr);
  EXPECT_EQ(controller->getAttributeWindow(), nullptr);
  EXPECT_EQ(user()->getBucks(), 0);
  EXPECT_FALSE(static_cast<TKPllowPatch*>(patch->getobjectModel())->isFullyGrown());
  // The checker offered the currency popup instead.
  EXPECT_FALSE(TKGameState::sharedGameState()->getPopUpManager()->canAdd());
  // Pop-ups live in the shared game state, so the one left by the refusal is removed here.
  TKGameState::sharedGameState()->getPopUpManager()->removeAllPopUps();
}

TEST_F(WindowDetailsTest, TapOnTheSpeedUpButtonReachesItsMenu) {
  writeCrops({Crop{1, 1, 3600, "1,10"}});
  TKUIPllowPatch* patch = growingPatch("p1", 5, cropKey(1), 10);
  // Moves the patch to where its window, and with it the button, lies within the screen; the check
  // on button.y below confirms this before the tap.
  bringTo(patch, Point(300, 100));
  TKAttributeWindow* window = open(patch);
  ASSERT_NE(window, nullptr);
  app.advanceSeconds(0.5);
  user()->setBucks(20);
  // This conversion counts from the node's anchor point, so (0, 0) gives the screen point of the
  // anchor itself.
  const Point button = window->speedUpTimerTransparentBg->convertToWorldSpaceAR(Point(0, 0));
  ASSERT_LT(button.y, 640);
  // A real tap goes through touch handling and the menu, a path that a direct call of
  // speedUpButtonPressed would skip.
  app.tap(button);
  EXPECT_LT(user()->getBucks(), 20);
  EXPECT_TRUE(static_cast<TKPllowPatch*>(patch->getobjectModel())->isFullyGrown());
}

TEST_F(WindowDetailsTest, TutorialPointsAtTheButtonAndTheInputPanel) {
  writeCrops({Crop{}});
  TKAttributeWindow* window = open(placePatch("p1", 5));
  ASSERT_NE(window, nullptr);
  // The button sits in the menu and the menu in the timer's background, so the three positions add
  // up. Half the button's height then lifts the point above the button's own position.
  const Point button = window->speedUpTimerBg->getPosition() + window->speedUpMenu->getPosition() +
                       window->speedUpButton->getPosition() +
                       Point(0, window->speedUpButton->getContentSize().height / 2);
  EXPECT_EQ(window->getPositionForComponent(kAttributeWindowComponentSpeedUpButton), button);
  const engine::Size panel = window->smallInputWindowBg->getContentSize();
  EXPECT_EQ(window->getPositionForComponent(kAttributeWindowComponentInputPanel),
            window->smallInputWindowBg->getPosition() + Point(panel.width / 2, panel.height * 0.4f));
  // A component number that the window does not know yields the origin.
  EXPECT_EQ(window->getPositionForComponent(7), Point(0, 0));
}

TEST_F(WindowDetailsTest, DeleteAsksForConfirmationAndKeepsTheObjectBeingMoved) {
  writeCrops({Crop{}});
  TKUIPllowPatch* patch = placePatch("p1", 5);
  // Set before the window is created, because an object being moved is what makes it open in
  // manipulation mode.
  controller->setMovingObject(patch);
  controller->createAttributeWindow(controller->getMainScene(), Point(0, 0));
  TKAttributeWindow* window = controller->getAttributeWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->getMode(), TKAttributeWindow::kModeManipulation);
  window->openDeleteObjectPopup();
  EXPECT_EQ(controller->getAttributeWindow(), nullptr);
  // The deletion is only asked for at this point, so the object must remain the one being moved
  // until the player answers.
  EXPECT_EQ(controller->getMovingObject(), patch);
  EXPECT_FALSE(TKGameState::sharedGameState()->getPopUpManager()->canAdd());
  TKGameState::sharedGameState()->getPopUpManager()->removeAllPopUps();
  // The controller must not go on pointing at the patch once the test is over.
  controller->setMovingObject(nullptr);
}

}  // namespace
}  // namespace attributewindow
