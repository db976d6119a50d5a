// The controller's services on the farm scene: the floating message, the long-press bar, layer
// scrolling, the attribute window, the pause tasks, removing farm objects, the Facebook id
// report, the sold-items fan-out and the tear-down.
#include <gtest/gtest.h>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "MainControllerFixture.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/UI/AttributeWindow/TKAttributeWindow.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "Classes/Storage/TKInventoryManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopLayer.h"
#include "Classes/Farm/TKUIDecoration.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopManager.h"
#include "Classes/UI/RoadSideShop/TKUIRoadsideShop.h"
#include "Classes/GameState/TKUser.h"
#include "virtual_goods/network/VGRequestHandler.h"
#include "platform/engine/Image.h"
#include "platform/engine/Scene.h"
#include "platform/engine/LabelTTF.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

namespace maincontroller {
namespace {

// Exercises the main controller on a built farm scene, mostly by calling one of its services and
// reading the result back from the scene, the game state or the controller's own pointers. Tests
// that need farm objects first load a reply and call loadObjects(), then find sprites by their id.
// The controller points at sprites, windows and the stall without being the one that removes them,
// so several tests check that those pointers are cleared when the object goes. Timed effects move
// only when the test advances the app's clock.
constexpr uint32_t kAllSteps = 0xffffffffu;

class ControllerServicesTest : public MainControllerTest {
 protected:
  engine::Node* container() { return TKControlLayer::existingControlLayer()->getContainerNode(); }
  // Counts every child with the label's tag, since getChildByTag() in bubble() finds just one and
  // would hide a leftover second label.
  int bubbleLabels() {
    int n = 0;
    for (engine::Ref* r : *container()->getChildren()) n += static_cast<engine::Node*>(r)->getTag() == 102;
    return n;
  }
  engine::LabelTTF* bubble() { return dynamic_cast<engine::LabelTTF*>(container()->getChildByTag(102)); }
  // The fifth argument, true, places the label at the given point as it stands; the test on farm
  // points passes false and gets a conversion. The last one decides whether a label already
  // showing is replaced.
  void say(const char* text, bool replace) {
    controller->addBubbleLabel(text, engine::Point(100, 100), 0, 350, true, engine::Color3B(255, 255, 255), replace);
  }
  // A one-pixel picture in the app's folder, found before Resources/.
  void writePicture(const std::string& name) {
    // One pixel of four bytes is the smallest picture that can be loaded; the tests look at a
    // texture's path and not at its content.
    const unsigned char rgba[4] = {255, 0, 0, 255};
    engine::RefPtr<engine::Image> image = engine::RefPtr<engine::Image>::adopt(new engine::Image());
    // The assertions here return from the helper alone, so the calling test carries on after a
    // failed write.
    ASSERT_TRUE(image->initWithRawData(rgba, sizeof rgba, 1, 1));
    ASSERT_TRUE(image->saveToPNG(app.folder() + name));
  }
};

// One label is shown at a time. While it lives a new text is dropped, unless the caller asks for a
// replacement, which takes the old label away at once.
TEST_F(ControllerServicesTest, BubbleLabelRisesFadesAndBlocksAnotherFor3Point5Seconds) {
  ASSERT_NE(TKControlLayer::existingControlLayer(), nullptr);
  say("first", false);
  ASSERT_NE(bubble(), nullptr);
  EXPECT_EQ(std::string(bubble()->getString()), "first");
  EXPECT_EQ(bubble()->getZOrder(), 8);
  EXPECT_FLOAT_EQ(bubble()->getStrokeSize(), 1);
  const engine::Point start = bubble()->getPosition();

  app.advanceSeconds(1.0);
  say("second", false);
  // The count and the text together show that the second message was dropped and neither added nor
  // put in the first one's place.
  EXPECT_EQ(bubbleLabels(), 1);
  EXPECT_EQ(std::string(bubble()->getString()), "first");
  EXPECT_GT(bubble()->getPosition().y, start.y);
  EXPECT_LT(bubble()->getOpacity(), 255);

  // With the second above this makes 3.6 seconds, just past the label's 3.5.
  app.advanceSeconds(2.6);
  EXPECT_EQ(bubble(), nullptr);
  say("third", false);
  ASSERT_NE(bubble(), nullptr);
  EXPECT_EQ(std::string(bubble()->getString()), "third");

  say("fourth", true);
  EXPECT_EQ(bubbleLabels(), 1);
  EXPECT_EQ(std::string(bubble()->getString()), "fourth");
}

TEST_F(ControllerServicesTest, BubbleLabelOnAFarmPointIsConvertedThroughTheFarmLayer) {
  // Moves the layer off the origin so that farm and screen coordinates differ; otherwise a missing
  // conversion could go unnoticed.
  farmLayer->setPosition(-100, -50);
  controller->addBubbleLabel("x", engine::Point(300, 200), 0, 350, false, engine::Color3B(1, 2, 3), false);
  ASSERT_NE(bubble(), nullptr);
  EXPECT_EQ(bubble()->getPosition(), farmLayer->convertToWorldSpace(engine::Point(300, 200)));
  EXPECT_EQ(bubble()->getColor(), engine::Color3B(1, 2, 3));
}

// Sizes are whole numbers and stay at 30 up to a width of 1000. Growth is not a plain scale from
// 960, which would give 40 at 1280 and 61.25 at 1960 where the rows expect 39 and 60.
TEST(BubbleFontTest, SizeFollowsTheWindowWidth) {
  const struct {
    float width, size;
  } cases[] = {{960, 30}, {999, 30}, {1000, 30}, {1280, 39}, {1960, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    EXPECT_FLOAT_EQ(TKMainController::bubbleFontSize(c.width), c.size);
  }
}

TEST_F(ControllerServicesTest, LongPressBarFillsItsArrowsByPercent) {
  // Both pictures must exist, because the test tells a filled arrow from an empty one by the path
  // of its texture.
  writePicture("Loading_Arrow.png");
  writePicture("Loading_Arrow_F.png");
  controller->updateSelectionBar(0, engine::Point(200, 100));
  engine::Sprite* bar = controller->getSelectionBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getParent(), controller->getMainScene());
  EXPECT_EQ(bar->getZOrder(), 1100);
  // The rows fit one arrow for each full 20 percent after the first: 75 holds three full steps,
  // less one makes 2, and 25 holds one, which leaves 0.
  const struct {
    float percent;
    int filled;
  } cases[] = {{20, 0}, {40, 1}, {60, 2}, {80, 3}, {25, 0}, {75, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percent);
    controller->updateSelectionBar(c.percent, engine::Point(300, 150));
    // The bar sits 60 points above the pressed point, so 150 becomes 210.
    EXPECT_EQ(bar->getPosition(), engine::Point(300, 210));
    // The arrows carry the tags 997 to 999 and stand 30 points apart, starting at 30. They fill
    // from the lowest up, which is why index i is filled exactly when it is below the expected
    // count.
    for (int i = 0; i < 3; ++i) {
      auto* arrow = dynamic_cast<engine::Sprite*>(bar->getChildByTag(997 + i));
      ASSERT_NE(arrow, nullptr);
      EXPECT_EQ(arrow->getPosition(), engine::Point(0, 30.0f * (i + 1)));
      const std::string& path = arrow->getTexture()->getPath();
      const bool filled = path.find("Loading_Arrow_F.png") != std::string::npos;
      EXPECT_EQ(filled, i < c.filled) << "arrow " << i;
    }
  }
  // Hiding keeps the sprite; the next update shows the same one again, so the pointer taken at the
  // start stays valid throughout.
  controller->hideSelectionBar();
  EXPECT_FALSE(bar->isVisible());
  controller->updateSelectionBar(20, engine::Point(0, 0));
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(controller->getSelectionBar(), bar);  // made once
}

// The layer is what moves, so the check converts the cell's position to the screen and compares
// that with the centre, allowing one point of rounding.
TEST_F(ControllerServicesTest, ScrollingPutsTheCellAtTheCentreOrTheNearestValidPosition) {
  farmLayer->setScale(1);
  const GridPoint middle = makeGridPoint(19, 24);
  controller->moveLayerToModelPoint(middle, 0, false);
  const engine::Point cell = farmLayer->convertToWorldSpace(Settings::getPositionAt(layer, middle));
  // Half of the 960 x 640 screen.
  const engine::Point centre(480, 320);
  EXPECT_NEAR(cell.x, centre.x, 1);
  EXPECT_NEAR(cell.y, centre.y, 1);

  // A corner cell cannot come to the centre: the layer stops where the map still fills the screen.
  controller->moveLayerToModelPoint(makeGridPoint(0, 0), 0, false);
  const engine::Point atCorner = farmLayer->getPosition();
  // The function returns the nearest allowed position, so a position it gives back unchanged is
  // already within the limits.
  EXPECT_EQ(Settings::getMainLayerMovablePos(atCorner), atCorner);

  // With a duration the layer moves over time.
  controller->moveLayerToModelPoint(middle, 1.0f, false);
  // Nothing moves inside the call itself; the action advances with the clock, and 1.1 seconds is
  // enough for a duration of 1.
  EXPECT_EQ(farmLayer->getPosition(), atCorner);
  app.advanceSeconds(1.1);
  const engine::Point moved = farmLayer->convertToWorldSpace(Settings::getPositionAt(layer, middle));
  EXPECT_NEAR(moved.x, centre.x, 1);
  EXPECT_NEAR(moved.y, centre.y, 1);
}

TEST_F(ControllerServicesTest, AttributeWindowOpensOnlyWhenPopupsMayBeAdded) {
  engine::Node* parent = engine::Node::create();
  controller->getMainScene()->addChild(parent);
  // Switched off beforehand so that the check below proves that opening the window switches
  // operations on again.
  controller->setOperationsAllowed(false);
  controller->createAttributeWindow(parent, engine::Point(10, 20));
  TKAttributeWindow* window = controller->getAttributeWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->getParent(), parent);
  EXPECT_TRUE(controller->getOperationsAllowed());

  // Hiding leaves the window owned and attached, while removeAttributeWindow() further down takes
  // it off its parent and clears the controller's pointer.
  controller->hideAttributeWindow();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(controller->getAttributeWindow(), window);

  // Opening another replaces the first.
  controller->createAttributeWindow(parent, engine::Point(0, 0));
  // A count of one shows that the first window was removed from the parent and not just forgotten
  // by the controller.
  EXPECT_EQ(parent->getChildrenCount(), 1);
  controller->removeAttributeWindow(true, false);
  EXPECT_EQ(controller->getAttributeWindow(), nullptr);
  EXPECT_EQ(parent->getChildrenCount(), 0);

  // A popup on screen blocks the window.
  TKPopUpManager* popups = TKGameState::sharedGameState()->getPopUpManager();
  popups->addAndShowPopUp(TKRoadSideShopLayer::create());
  // Makes sure the popup really blocks; without this the missing window below could have another
  // cause.
  ASSERT_FALSE(popups->canAdd());
  controller->createAttributeWindow(parent, engine::Point(0, 0));
  EXPECT_EQ(controller->getAttributeWindow(), nullptr);
  popups->removeAllPopUps();
}

// Closing the window is what finishes a move. With no window open the call clears the selection
// but leaves the moving object, so a move in progress survives it.
TEST_F(ControllerServicesTest, RemovingTheWindowEndsAMove) {
  loadReply(kAllSteps);
  controller->loadObjects();
  TKUIObject* decoration = spriteOf("d1");
  controller->setSelectedObject(decoration);
  controller->setMovingObject(decoration);
  // Without a window only the selection goes.
  controller->removeAttributeWindow(true, false);
  EXPECT_EQ(controller->getSelectedObject(), nullptr);
  EXPECT_EQ(controller->getMovingObject(), decoration);
  // The window's parent is the farm layer here; with it open, the next removal clears the moving
  // object as well.
  controller->createAttributeWindow(farmLayer, engine::Point(0, 0));
  controller->removeAttributeWindow(false, false);
  EXPECT_EQ(controller->getMovingObject(), nullptr);
}

TEST_F(ControllerServicesTest, PauseTasksForceOnePostOnlyWhenDueOnTheOwnFarm) {
  const int32_t threshold = TKGameConstants::sharedGameConstants()->getPostIntervalOnClose();
  const int32_t now = static_cast<int32_t>(kNow);
  struct Case {
    const char* name;
    tk_kGameMode mode;
    int32_t lastPost;
    bool posts;
  } cases[] = {
      {"never posted", kGameModeOwnFarm, 0, true},
      {"threshold reached", kGameModeOwnFarm, now - threshold, true},
      {"one second short", kGameModeOwnFarm, now - threshold + 1, false},
      {"the device clock set back past the last post", kGameModeOwnFarm, now + 3600, true},
      {"visiting", kGameModeVisitingNeighbour, 0, false},
      {"returning home", kGameModeReturningHome, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    TKGameState::sharedGameState()->setGameMode(c.mode);
    VGGameLoader::sharedInstance()->setLastGameStatePostTime(c.lastPost);
    controller->setSelectedObject(spriteOf("none"));
    controller->performGamePauseTasks();
    EXPECT_EQ(TKGameState::sharedGameState()->getPostDataStatus(),
              c.posts ? tk_kPostDataStatusInProgress : tk_kPostDataStatusIdle);
    EXPECT_EQ(controller->getSelectedObject(), nullptr);
  }
}

// Removing a sprite has to reach three places: its grid cell, the farm's registry of decorations,
// and the record of deletions.
TEST_F(ControllerServicesTest, RemovedObjectLeavesGridRegistryAndIsRecordedDeleted) {
  loadReply(kAllSteps);
  controller->loadObjects();
  auto* decoration = dynamic_cast<TKUIDecoration*>(spriteOf("d1"));
  ASSERT_NE(decoration, nullptr);
  // The removal may drop the sprite's last reference; this one keeps it alive until the test ends.
  engine::RefPtr<TKUIDecoration> held = engine::RefPtr<TKUIDecoration>::retain(decoration);
  TKFarm* farm = TKGameState::sharedGameState()->getFarmManager()->getCurrentFarm();
  const int before = farm->getDecorations()->count();

  decoration->removeSelfFromGrid(kRemoveOperationFromFarm);
  EXPECT_EQ(grid->getUIObjectAtModelPoint(makeGridPoint(4, 6)), nullptr);
  EXPECT_EQ(farm->getDecorations()->count(), before - 1);
  // The deletion is recorded under the category's key, so the check looks for "decorations" and
  // not for the object's id.
  KWMap* deleted = TKDeltaManager::sharedDeltaManager()->getDeleteDelatMap();
  ASSERT_NE(deleted, nullptr);
  EXPECT_NE(deleted->getValueForKey("decorations"), nullptr);
}

// A refused removal must leave everything as it was, so each refusal is followed by a look at the
// grid, the farm's count, or both.
TEST_F(ControllerServicesTest, RemovalRefusals) {
  loadReply(kAllSteps);
  controller->loadObjects();
  TKUIObject* rock = spriteOf("o1");  // neither deletable nor movable to the inventory
  TKUIObject* decoration = spriteOf("d1");
  ASSERT_NE(rock, nullptr);
  ASSERT_NE(decoration, nullptr);
  TKFarm* farm = TKGameState::sharedGameState()->getFarmManager()->getCurrentFarm();

  EXPECT_FALSE(controller->removeObject(nullptr, kRemoveOperationFromFarm));
  EXPECT_FALSE(controller->removeObject(rock, kRemoveOperationFromFarm));
  // The rock still holds its cell, so the refusal comes before anything is taken off the grid.
  EXPECT_EQ(grid->getUIObjectAtModelPoint(makeGridPoint(3, 3)), rock);

  // A full inventory refuses the item: the object stays on the farm.
  TKInventoryManager* inventory = TKGameState::sharedGameState()->getInventoryManager();
  const int limit = TKGameConstants::sharedGameConstants()->getInventoryLimit();
  // Filling with exactly the limit leaves no room for even one more item.
  ASSERT_TRUE(inventory->addItemForKey("filler", limit, engine::Point(), true));
  const int before = farm->getDecorations()->count();
  // The item must find its place in the inventory before the object leaves the farm; in the other
  // order a full inventory would lose it.
  EXPECT_FALSE(controller->removeObject(decoration, kRemoveOperationToInventory));
  EXPECT_EQ(farm->getDecorations()->count(), before);
  EXPECT_EQ(grid->getUIObjectAtModelPoint(makeGridPoint(4, 6)), decoration);

  // With room it goes into the inventory.
  ASSERT_TRUE(inventory->consumeItemForKey("filler", limit));
  EXPECT_TRUE(controller->removeObject(decoration, kRemoveOperationToInventory));
  // Stored under its item key and not under the object's id "d1", so equal decorations share one
  // count.
  EXPECT_EQ(inventory->getInventoryCountForItem(farmobjects::kDecoration2x2), 1);
  EXPECT_EQ(farm->getDecorations()->count(), before - 1);
}

// The id in the user record decides whether to send. It is updated as soon as the request starts
// and is not taken back on failure, so reporting the same id again would send nothing.
TEST_F(ControllerServicesTest, FacebookIdIsSentOnlyWhenItChanges) {
  loadReply(kAllSteps, kGameModeOwnFarm, R"(, "facebook_id": "fb1")");
  TKUser* user = TKGameState::sharedGameState()->getUser();
  // Equals the id the reply above has loaded, so no request is created.
  controller->checkToUpdateFacebookIdOnServer("fb1");
  EXPECT_EQ(controller->getFacebookRequest(), nullptr);

  controller->checkToUpdateFacebookIdOnServer("fb2");
  EXPECT_EQ(user->getFacebookId(), "fb2");  // before any reply
  VGRequestHandler* first = controller->getFacebookRequest();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getTag(), TKMainController::kFacebookUpdateTag);

  // A new report replaces the pending one; a failure ends it, the id stays.
  controller->checkToUpdateFacebookIdOnServer("fb3");
  VGRequestHandler* second = controller->getFacebookRequest();
  ASSERT_NE(second, nullptr);
  // The failure is handed to the controller directly, with the request it currently holds.
  controller->vgRequestFailed(second, 500);
  EXPECT_EQ(controller->getFacebookRequest(), nullptr);
  EXPECT_EQ(user->getFacebookId(), "fb3");
}

// The report must update the slot's data, the icon on the stall and the table of an open shop, and
// must also cope when neither stall nor shop exists.
TEST_F(ControllerServicesTest, SoldItemsReachTheStallAndTheOpenShop) {
  // The first slot, empty since 0, reported sold.
  KWRef<KWMap> report = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
      R"({"sold": [{"meta_id": "1_1_1", "position": 0, "price": 9, "cid": "1", "unlock_level": 1,)"
      R"( "quantity": 2, "created_at": 0, "status": 3, "buyer_id": "b1"}]})"));
  KWArray* sold = asKWArray(report->getValueForKey("sold"));
  controller->handleShopItemSoldNotification(sold);  // nobody to tell

  loadReply(kAllSteps);
  controller->loadObjects();
  auto* stall = dynamic_cast<TKUIRoadsideShop*>(spriteOf("s1"));
  ASSERT_NE(stall, nullptr);
  // Nothing here registers the stall with the controller; that has happened while the farm's
  // objects were loaded.
  EXPECT_EQ(controller->getRoadSideShopUIInstance(), stall);
  EXPECT_FALSE(stall->getSoldIcon()->isVisible());
  TKRoadSideShopLayer* shop = TKRoadSideShopLayer::create();
  // Added straight to the control layer under the shop's tag, without going through the popup
  // manager.
  TKControlLayer::existingControlLayer()->addChild(shop, 1, kPopUpTagRoadsideShop);
  controller->handleShopItemSoldNotification(sold);
  // The open shop redraws its table at the next frame.
  EXPECT_TRUE(engine::Director::getInstance()->getScheduler()->isScheduled(
      ENGINE_SCHEDULE_SEL(TKRoadSideShopLayer::reloadTableViewForUpdate), shop));
  // Runs the scheduled redraw while the shop is still attached.
  app.step();
  TKShopSlotModel* slot = TKGameState::sharedGameState()->getRoadsideShopMananger()->getSlotAtIndex(0);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->getStatus(), kShopSlotStatusSold);
  EXPECT_TRUE(stall->getSoldIcon()->isVisible());
  shop->removeFromParentAndCleanup(true);

  // The stall withdraws itself when it goes.
  auto held = engine::RefPtr<TKUIRoadsideShop>::retain(stall);
  controller->getGridController()->clearAllGridObjects();
  stall->removeFromParentAndCleanup(true);
  held = engine::RefPtr<TKUIRoadsideShop>();
  app.step();
  EXPECT_EQ(controller->getRoadSideShopUIInstance(), nullptr);
}

// Starting either process only registers a request; the counter falls by one when the pause
// follows. It is compared with its starting value, so the test does not depend on what the fixture
// left there.
TEST_F(ControllerServicesTest, OutsideLoginScreensKeepTheGameFromRestarting) {
  TKGameRestartManager* restart = TKGameRestartManager::getSharedInstance();
  const int before = restart->getIsGameRestartable();
  // Each lowers the counter once the pause its screen causes arrives.
  controller->socialProcessStarted();
  restart->gamePaused();
  EXPECT_EQ(restart->getIsGameRestartable(), before - 1);
  controller->tesseraProcessStarted();
  restart->gamePaused();
  EXPECT_EQ(restart->getIsGameRestartable(), before - 2);

  controller->SLSocialWrapperInstalledFriendsSuccess("a", "b");
  EXPECT_EQ(KWUserDefaults::sharedInstance()->getIntForKey("facebookConnected", 0), 1);
}

// Flushing clears the singleton pointer and the scene but does not free the object, which is why
// the old controller can still be asked for its scene.
TEST_F(ControllerServicesTest, FlushForgetsTheSingletonAndTheNextCallBuildsAFreshScene) {
  engine::Scene* scene = controller->getMainScene();
  controller->flushMainController();
  EXPECT_EQ(TKMainController::getMainController(), nullptr);
  EXPECT_EQ(controller->getMainScene(), nullptr);
  TKMainController* fresh = TKMainController::sharedMainController();
  // The old object still exists, so the new one cannot have been given the same address and the
  // comparison is meaningful.
  EXPECT_NE(fresh, controller);
  EXPECT_NE(fresh->getMainScene(), nullptr);
  (void)scene;
  // The test created this second controller, so it also flushes and releases it.
  fresh->flushMainController();
  fresh->release();
}

}  // namespace
}  // namespace maincontroller

namespace maincontroller {
namespace {

// The controller does not keep these sprites alive, so a sprite must withdraw from the selected,
// moving and touched pointers when it is destroyed; otherwise the next use would reach freed
// memory.
TEST_F(ControllerServicesTest, ASpriteThatGoesIsForgottenByTheController) {
  KWRef<TKObject> model = KWMakeRef<TKObject>("x1", GridPoint{4, 4}, farmobjects::kDecoration2x2, kObjectTypeDecoration);
  auto* sprite = new TKUIObject(model.get(), engine::Point(0, 0), 0);
  controller->setSelectedObject(sprite);
  controller->setMovingObject(sprite);
  controller->setTouchedObject(sprite);
  // Drops the only reference, the one from new: the sprite was never added to a parent, and
  // setting it on the controller took none.
  sprite->release();
  EXPECT_EQ(controller->getSelectedObject(), nullptr);
  EXPECT_EQ(controller->getMovingObject(), nullptr);
  EXPECT_EQ(controller->getTouchedObject(), nullptr);
  controller->flushMainController();  // would touch the selection's borders
}

}  // namespace
}  // namespace maincontroller

namespace maincontroller {
namespace {

// Each call lowers the user's countdown by one, here from 5 to 4, and only the call that finds it
// at 1 draws an item. The count of the farm layer's children shows that a mere countdown step adds
// nothing to the scene.
TEST_F(ControllerServicesTest, ToolDropAsksTheCountdownAndAddsNoEffectWithoutADrop) {
  // The whole probability lies on one category, which leaves the draw at the end of the countdown
  // a single category to choose.
  KWRef<KWMap> config =
      mapFromJson(R"({"CustomConfig":{"tg_category_probability":{"tool_items":100}},"GlobalConfig":{},"GameConfig":{}})");
  TKGameConstants::sharedGameConstants()->populateCustomObj(config.get());
  TKUser* user = TKGameState::sharedGameState()->getUser();
  user->setLevel(10);
  user->updateToolGenerationCount(5);
  const int children = farmLayer->getChildrenCount();
  controller->checkAndGenerateTool(engine::Point(100, 100));
  EXPECT_EQ(user->getToolGenerationCount(), 4);
  EXPECT_EQ(farmLayer->getChildrenCount(), children);

  // At one the item is drawn and the countdown restarts.
  user->updateToolGenerationCount(1);
  controller->checkAndGenerateTool(engine::Point(100, 100));
  // A value above 1 can only come from a new countdown, because a plain step from 1 would have
  // given 0.
  EXPECT_GT(user->getToolGenerationCount(), 1);
}

}  // namespace
}  // namespace maincontroller
