// TKTutorialManager: the scene of a step (message box, cards, raccoon, arrow, camera), the arrow's
// moves and the nodes' removal. The nodes belong to the scene nodes they are added to.
#include "TKTutorialManager.h"

#include "Classes/Catalogue/FarmObjects/TKVGTreeProduct.h"
#include "Classes/Common/TKItemKeys.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/Farm/TKUIObject.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/AttributeWindow/TKAttributeWindow.h"
#include "Classes/UI/Orders/TKOrderTruck.h"
#include "Classes/UI/Orders/TKOrdersManager.h"
#include "Classes/UI/Tutorial/TKTutorialArrow.h"
#include "Classes/UI/Tutorial/TKTutorialBreadMaker.h"
#include "Classes/UI/Tutorial/TKTutorialBuyChicken.h"
#include "Classes/UI/Tutorial/TKTutorialCommonPopUp.h"
#include "Classes/UI/Tutorial/TKTutorialHarvestCropPopUp.h"
#include "Classes/UI/Tutorial/TKTutorialMessageLayer.h"
#include "Classes/UI/Tutorial/TKTutorialModel.h"
#include "Classes/UI/Tutorial/TKTutorialRacoon.h"
#include "Classes/UI/UIAnimation/TKOrdersBoard.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "platform/engine/Array.h"
#include "platform/engine/Scene.h"
#include "virtual_goods/catalogue/VGObject.h"

namespace {

// Tutorial nodes sit at this z-order in the farm scene and on the farm layer.
constexpr int kTutorialZOrder = 4;
// Over the farm objects on the farm layer.
constexpr int kRacoonDepth = 15000;
// Lower than kRacoonDepth, so where the two overlap the raccoon is drawn over the arrow. The truck
// collection swaps the two depths.
constexpr int kArrowDepth = 14000;
constexpr int kChickenAnimalType = 1;
// The raccoon faces the other way on the farm.
constexpr float kRacoonTurn = 180.0f;
// The withered tree whose harvest count the dead-tree intro names.
constexpr const char* kDeadTreeIntroTree = "1_5_1";
// Where the camera and the raccoon stand while the bread maker is bought.
const GridPoint kBreadMakerShopCamera = makeGridPoint(24, 17);
// Fixed cells, because the bread maker that the following steps measure from has yet to be bought.
const GridPoint kBreadMakerShopRacoon = makeGridPoint(27, 14);
// The truck's road, brought to the lowered screen target while it drives in.
const GridPoint kTruckArrivalCamera = makeGridPoint(32, 45);
constexpr float kCameraTime = 1.0f;

// Shifts a cell without clamping it to the map: (20, 30) moved by -1 and -5 gives (19, 25), and a
// cell near the origin can turn negative.
GridPoint offset(GridPoint at, int dx, int dy) { return makeGridPoint(at.x + dx, at.y + dy); }

// A watched node while it is still in a scene; one that has left counts as gone.
template <class T>
T* onScreen(const engine::WeakPtr<T>& ref) {
  // The parent test is needed besides the weak pointer: a node taken off the screen stays alive
  // while something else still holds a reference to it.
  T* node = ref.get();
  return node && node->getParent() ? node : nullptr;
}

// Takes the node off the screen if it is still there and forgets it in either case. A second call
// does nothing, which lets the scene builders call it first without checking whether an older node
// exists.
template <class T>
void removeWatched(engine::WeakPtr<T>& ref) {
  if (T* node = onScreen(ref)) node->removeFromParentAndCleanup(true);
  ref.reset();
}

TKMainController* controller() { return TKMainController::getMainController(); }
TKFarmManager* farms() { return TKGameState::sharedGameState()->getFarmManager(); }

// Null while there is no farm manager or the player has no bread maker; callers have to test for
// it.
TKUIObject* breadMaker() { return farms() ? farms()->getMakerForKey(TKItemKey::kBreadMaker) : nullptr; }

GridPoint gridOf(engine::Node* node) { return TKUtil::convertLayerPointToGridPoint(node->getPosition()); }

void moveCamera(GridPoint to, bool lowered = false) {
  if (TKMainController* main = controller()) main->moveLayerToModelPoint(to, kCameraTime, lowered);
}

// The cast gives null both for an unknown key and for an object that is not a tree. The 0 returned
// then reaches TKTutorialMessageLayer::getInstance, which takes it as no number and shows the text
// unfilled; a count of 3 would be written into it.
int harvestCountOfDeadTreeIntro() {
  auto* tree = dynamic_cast<TKVGTreeProduct*>(VGObject::getObjectForKey(kDeadTreeIntroTree));
  if (!tree) {
    KWLog::log("\n LOG: TKTutorialManager:: no tree %s to name the harvest count of", kDeadTreeIntroTree);
    return 0;
  }
  return tree->getHarvestFrequency();
}

}  // namespace

// ---- the nodes ----

TKTutorialArrow* TKTutorialManager::getArrow() const { return onScreen(arrow); }
TKTutorialRacoon* TKTutorialManager::getRacoon() const { return onScreen(racoon); }
engine::Node* TKTutorialManager::getPopUp() const { return onScreen(popUp); }
TKTutorialMessageLayer* TKTutorialManager::getMessageLayer() const { return onScreen(messageLayer); }
TKTutorialHarvestCropPopUp* TKTutorialManager::getHarvestPopUp() const { return onScreen(harvestPopUp); }

void TKTutorialManager::removeMessageBox() { removeWatched(messageLayer); }

// The one-shot intros from the gift catalogue to the dead tree own nothing but a message box.
// Returning early for them leaves the raccoon, arrow and cards of a guided step standing when an
// intro ends in the middle of it.
void TKTutorialManager::removeAndCleanObjects(int step) {
  if (step >= kTutorialStepGiftCatalogIntro && step <= kTutorialStepDeadTreeIntro) {
    removeWatched(messageLayer);
    return;
  }
  removeWatched(racoon);
  removeWatched(messageLayer);
  removeWatched(popUp);
  removeWatched(harvestPopUp);
  removeWatched(arrow);
}

void TKTutorialManager::removeObjectsOnGameReset() { removeWatched(arrow); }

// The table has to be rebuilt first, because the raccoon's text is taken from it. A message box or
// card already on screen keeps the old language until its step is shown again.
void TKTutorialManager::performLanguageChangedTasks() {
  loadTutorialMeta();
  if (getRacoon()) updateTutorialDialogMessage(kTutorialStepNone);
}

// ---- building a step's scene ----

void TKTutorialManager::performDelayedExecution() {
  // Drops a pending delayed run, so that a direct call is not followed by the timer building the
  // same scene a second time.
  unscheduleAllSchedulers();
  TKUser* user = TKGameState::sharedGameState()->getUser();
  // The step is read from the player's record at this moment and not handed over by the timer. If
  // two steps were recorded during the delay, the later one is built. Without a player the value
  // is kTutorialStepNone, which has no row, so nothing is shown.
  const int step = user ? user->getTutorialStep() : kTutorialStepNone;
  TKTutorialModel* row = getTutorialModel(step);
  if (!row) return;
  // The helpers below use the controller, its scene and its farm layer without testing them again.
  // A new caller of those helpers has to make this check first.
  if (!controller() || !controller()->getMainScene() || !controller()->getMainLayer()) {
    KWLog::log("\n LOG: TKTutorialManager:: no farm scene to show step %d in", step);
    return;
  }
  KWLog::log("\n LOG: TKTutorialManager:: showing step %d", step);
  switch (step) {
    case kTutorialStepSpeedUpConstruction:
    case kTutorialStepRemoveCover:
    case kTutorialStepQueueBread:
    case kTutorialStepSpeedUpBread:
      // Without a bread maker no raccoon has been placed, so the text update at the end is skipped
      // as well.
      if (!buildBreadMakerScene(step, row)) return;
      break;
    default:
      buildScene(step, row);
      break;
  }
  // Comes after the scene because it writes on the raccoon, which was created with the plain
  // message of its row; this call replaces that with the step's progress text.
  updateTutorialDialogMessage(step);
}

// A number of 0 shows the message as written, any other is filled into it. When the box cannot be
// made, the older one is already gone and no box is left.
void TKTutorialManager::showMessageBox(const std::string& message, int number) {
  // A box already shown would be left with no one to remove it.
  removeWatched(messageLayer);
  TKTutorialMessageLayer* box = TKTutorialMessageLayer::getInstance(message, number);
  if (!box) return;
  // The scene's reference is what keeps the box alive: messageLayer is weak and merely watches it.
  controller()->getMainScene()->addChild(box, kTutorialZOrder);
  messageLayer = box;
}

// The raccoon goes on the farm layer, so it moves with the farm and not with the screen. It ends
// at the depth zOrder; kTutorialZOrder is just the value it is first added with.
void TKTutorialManager::showRacoon(TKTutorialModel* row, GridPoint cell, int zOrder) {
  removeWatched(racoon);
  TKTutorialRacoon* guide = TKTutorialRacoon::getInstance(row->getMessageString());
  if (!guide) return;
  guide->setPositionByGridPoint(cell);
  guide->setRotationY(kRacoonTurn);
  HelloWorld* layer = controller()->getMainLayer();
  layer->addChild(guide, kTutorialZOrder);
  layer->reorderChild(guide, zOrder);
  racoon = guide;
}

// Returns the new arrow so that a caller can change its depth afterwards, as the truck collection
// does, or null when none could be made. In that case the step has no arrow, since the old one was
// removed first.
TKTutorialArrow* TKTutorialManager::newArrowOnGrid(GridPoint cell, int zOrder) {
  removeWatched(arrow);
  TKTutorialArrow* pointer = TKTutorialArrow::getInstance();
  if (!pointer) return nullptr;
  pointer->setPositionByGridPoint(cell);
  HelloWorld* layer = controller()->getMainLayer();
  layer->addChild(pointer, kTutorialZOrder);
  layer->reorderChild(pointer, zOrder);
  arrow = pointer;
  return pointer;
}

// Here the arrow is a child of the main scene, in screen coordinates, so it stays on the button
// while the camera moves over the farm. The resolution scale belongs to this placement, and
// placeArrowOnGrid clears it when the arrow returns to the farm layer.
void TKTutorialManager::newArrowOnShopButton() {
  removeWatched(arrow);
  TKTutorialArrow* pointer = TKTutorialArrow::getInstance();
  TKControlLayer* hud = TKControlLayer::existingControlLayer();
  if (!pointer || !hud) return;
  pointer->setPosition(hud->getShopButtonPosition());
  controller()->getMainScene()->addChild(pointer, kTutorialZOrder);
  pointer->applyResolutionScale();
  arrow = pointer;
}

bool TKTutorialManager::newArrowInWindow() {
  TKAttributeWindow* window = controller()->getAttributeWindow();
  // Tested before the old arrow is removed, so a refusal changes nothing and the caller can fall
  // back to newArrowOnGrid.
  if (!window || !window->isSpeedUpOptionAvailable()) return false;
  removeWatched(arrow);
  TKTutorialArrow* pointer = TKTutorialArrow::getInstance();
  if (!pointer) return false;
  // The arrow becomes a child of the window, so the position is in the window's coordinates and
  // the arrow goes away together with the window.
  pointer->setPosition(window->getPositionForComponent(1));
  window->addChild(pointer);
  arrow = pointer;
  return true;
}

// The farm steps measure from patchPoint, habitatPoint and boardPoint, so
// setPositionsForTutorialArrow must have run before they are played. Each step ends with its own
// return, and a step not named here gets a message box.
void TKTutorialManager::buildScene(int step, TKTutorialModel* row) {
  switch (step) {
    case kTutorialStepDeadTreeIntro:
      showMessageBox(row->getMessageString(), harvestCountOfDeadTreeIntro());
      return;
    case kTutorialStepHarvestIntro:
    case kTutorialStepSeedingIntro:
    case kTutorialStepMultiplyIntro:
    case kTutorialStepFeedIntro:
    case kTutorialStepEggIntro:
    case kTutorialStepChickenOffer:
    case kTutorialStepBreadMakerIntro:
      buildCardScene(step, row);
      return;
    case kTutorialStepHarvestCrops:
    case kTutorialStepSeedCrops:
      // With the first patch at (20, 30) the raccoon stands at (19, 25), the camera goes to (18,
      // 26) and the arrow to (18, 27).
      showRacoon(row, offset(patchPoint, -1, -5), kRacoonDepth);
      moveCamera(offset(patchPoint, -2, -4));
      newArrowOnGrid(offset(patchPoint, -2, -3), kArrowDepth);
      return;
    // The raccoon and the camera go to the pen, but the arrow points at the shop button, where the
    // purchase starts.
    case kTutorialStepBuyChickens:
      showRacoon(row, offset(habitatPoint, -1, -5), kRacoonDepth);
      moveCamera(offset(habitatPoint, -4, -2));
      newArrowOnShopButton();
      return;
    case kTutorialStepFeedChickens:
    case kTutorialStepSpeedUpEggs:
    case kTutorialStepCollectEggs:
      showRacoon(row, offset(habitatPoint, -1, -5), kRacoonDepth);
      moveCamera(offset(habitatPoint, -4, -4));
      // The window is tried for the egg speed-up alone; feeding and collecting skip the call
      // because of the first condition. If the window is closed or offers no speed-up, the arrow
      // goes to the pen, so the step still has one.
      if (step != kTutorialStepSpeedUpEggs || !newArrowInWindow()) newArrowOnGrid(offset(habitatPoint, -3, -2), kArrowDepth);
      return;
    case kTutorialStepBuyBreadMaker:
      moveCamera(kBreadMakerShopCamera);
      showRacoon(row, kBreadMakerShopRacoon, kRacoonDepth);
      newArrowOnShopButton();
      return;
    case kTutorialStepTruckArrival:
    case kTutorialStepShipOrder:
    case kTutorialStepWaitForTruck:
    case kTutorialStepCollectTruck:
      buildTruckScene(step, row);
      return;
    // Nothing is built for these. The story's row has no message, so under the default case it
    // would get an empty box.
    case kTutorialStepStory:
    case kTutorialStepInfoBoxShown:
      return;
    default:
      // The notes and the one-shot intros.
      showMessageBox(row->getMessageString(), 0);
      return;
  }
}

// The intro cards: the harvest demonstration, or a card of the row's layout.
void TKTutorialManager::buildCardScene(int step, TKTutorialModel* row) {
  switch (step) {
    // This card has a class and a watcher of its own, so getHarvestPopUp can return it with its
    // full type. The other cards share popUp, which knows them as plain nodes.
    case kTutorialStepHarvestIntro: {
      removeWatched(harvestPopUp);
      TKTutorialHarvestCropPopUp* card = TKTutorialHarvestCropPopUp::getInstance(row->getTitleLable());
      if (!card) return;
      controller()->getMainScene()->addChild(card, kTutorialZOrder);
      harvestPopUp = card;
      return;
    }
    case kTutorialStepSeedingIntro:
    case kTutorialStepMultiplyIntro:
    case kTutorialStepFeedIntro:
    case kTutorialStepEggIntro:
    case kTutorialStepChickenOffer:
    case kTutorialStepBreadMakerIntro: {
      removeWatched(popUp);
      engine::Node* card = nullptr;
      // The chicken offer and the bread maker have card classes of their own; the remaining intros
      // share one class and differ in layout and title. A new intro card must be listed here and
      // in buildScene.
      if (step == kTutorialStepChickenOffer) {
        card = TKTutorialBuyChicken::getInstance(row->getCCBIfileName(), row->getTitleLable());
      } else if (step == kTutorialStepBreadMakerIntro) {
        card = TKTutorialBreadMaker::getInstance(row->getCCBIfileName(), row->getTitleLable());
      } else {
        card = TKTutorialCommonPopUp::getInstance(row->getCCBIfileName(), row->getTitleLable());
      }
      if (!card) return;
      controller()->getMainScene()->addChild(card, kTutorialZOrder);
      popUp = card;
      return;
    }
    default:
      return;
  }
}

// The truck's steps: its arrival, shipping from the board, the wait and the collection.
void TKTutorialManager::buildTruckScene(int step, TKTutorialModel* row) {
  switch (step) {
    case kTutorialStepTruckArrival:
      // The bread speed-up, which comes just before, may have left this window open; it is closed
      // before the camera leaves for the road. The step has neither raccoon nor arrow.
      controller()->removeAttributeWindow(true, false);
      moveCamera(kTruckArrivalCamera, true);
      if (TKOrderTruck* truck = TKOrderTruck::sharedInstance()) truck->resetTruckPosition(2);
      return;
    case kTutorialStepShipOrder: {
      // The half cells are cut off by the cast. With the board at (30, 20) the raccoon's row is
      // 16.5, cut to 16, which puts it at (28, 16), and the camera goes to (26, 18).
      showRacoon(row, makeGridPoint(boardPoint.x - 2, static_cast<int32_t>(boardPoint.y - 3.5)), kRacoonDepth);
      moveCamera(makeGridPoint(static_cast<int32_t>(boardPoint.x - 3.5), boardPoint.y - 2));
      TKOrdersManager* orders = TKGameState::sharedGameState()->getOrdersManager();
      TKOrdersBoard* board = orders ? orders->getTKOrdersBoard() : nullptr;
      removeWatched(arrow);
      // Without a board there is nothing to attach the arrow to, so the step shows just the
      // raccoon and the camera move. Otherwise the arrow is a child of the board and uses the
      // board's coordinates.
      TKTutorialArrow* pointer = board ? TKTutorialArrow::getInstance() : nullptr;
      if (!pointer) return;
      pointer->setPosition(board->getOrderBoardPosition());
      board->addChild(pointer);
      arrow = pointer;
      return;
    }
    case kTutorialStepWaitForTruck:
      showRacoon(row, offset(boardPoint, -1, -3), kArrowDepth);
      moveCamera(offset(boardPoint, -2, -2));
      return;
    case kTutorialStepCollectTruck: {
      TKOrderTruck* truck = TKOrderTruck::sharedInstance();
      // One cell below the truck's own in y: a truck at (12, 40) gives (12, 39). Without a truck
      // the arrow falls back to (0, 0).
      const GridPoint atTruck =
          truck ? offset(TKUtil::convertLayerPointToGridPoint(truck->getTruckPosition()), 0, -1) : makeGridPoint(0, 0);
      TKTutorialArrow* pointer = newArrowOnGrid(atTruck, kArrowDepth);
      showRacoon(row, offset(boardPoint, -1, -3), kArrowDepth);
      moveCamera(offset(boardPoint, -2, -2));
      // Raised after the raccoon has been added at kArrowDepth, so in this step the arrow is drawn
      // over the raccoon, the reverse of the farm steps.
      if (pointer) controller()->getMainLayer()->reorderChild(pointer, kRacoonDepth);
      return;
    }
    default:
      return;
  }
}

// Places everything relative to the maker: at (10, 10) the raccoon stands at (7, 4), while the
// camera and a grid arrow both use (6, 6). False means that nothing was built, and the caller then
// leaves the text alone.
bool TKTutorialManager::buildBreadMakerScene(int step, TKTutorialModel* row) {
  TKUIObject* maker = breadMaker();
  if (!maker) {
    KWLog::log("\n LOG: TKTutorialManager:: no bread maker for step %d", step);
    return false;
  }
  const GridPoint at = maker->getObjectLocation();
  showRacoon(row, offset(at, -3, -6), kRacoonDepth);
  moveCamera(offset(at, -4, -4));
  // Just the two speed-up steps have a button in the window to point at. Removing the cover and
  // queueing bread are done on the maker itself, so their arrow goes straight to the grid.
  const bool windowStep = step == kTutorialStepSpeedUpConstruction || step == kTutorialStepSpeedUpBread;
  if (!windowStep || !newArrowInWindow()) newArrowOnGrid(offset(at, -4, -4), kArrowDepth);
  maker->setTutorialMode(true);
  return true;
}

// ---- the arrow's moves ----

void TKTutorialManager::updateArrowPosition(int container, const engine::Point& point, int animation) {
  KWLog::log("\n LOG: TKTutorialManager::updateArrowPosition %d (%.1f, %.1f) %d", container, point.x, point.y, animation);
  // Read without the parent test of getArrow, so an arrow that is off the screen but still alive
  // can be put back.
  TKTutorialArrow* pointer = arrow.get();
  if (!pointer) return;
  engine::Node* into = nullptr;
  if (container == kTutorialArrowContainerOrdersBoard) {
    TKOrdersManager* orders = TKGameState::sharedGameState()->getOrdersManager();
    into = orders ? orders->getTKOrdersBoard() : nullptr;
  } else if (container == kTutorialArrowContainerAttributeWindow) {
    into = controller() ? controller()->getAttributeWindow() : nullptr;
  } else if (container == kTutorialArrowContainerMainScene) {
    into = controller() ? controller()->getMainScene() : nullptr;
  }
  // Without the container the arrow stays where it is rather than leave the screen.
  if (!into) {
    KWLog::log("\n LOG: TKTutorialManager:: no container %d for the arrow", container);
    return;
  }
  // The old parent may hold the last reference. Without this one, removing the arrow could destroy
  // it before the new parent takes it over.
  engine::RefPtr<TKTutorialArrow> held = engine::RefPtr<TKTutorialArrow>::retain(pointer);
  pointer->removeFromParentAndCleanup(false);
  if (container == kTutorialArrowContainerMainScene) {
    into->addChild(pointer, kTutorialZOrder);
    pointer->applyResolutionScale();
  } else {
    into->addChild(pointer);
  }
  pointer->setPosition(point);
  pointer->playAnimation(animation);
}

void TKTutorialManager::placeArrowOnGrid() {
  TKTutorialArrow* pointer = arrow.get();
  TKUser* user = TKGameState::sharedGameState()->getUser();
  if (!pointer || !user || !controller() || !controller()->getMainLayer()) return;
  const int step = user->getTutorialStep();
  // While the bread maker is being bought the arrow belongs on the shop button, so it is left
  // where it is.
  if (step == kTutorialStepBuyBreadMaker) return;
  engine::RefPtr<TKTutorialArrow> held = engine::RefPtr<TKTutorialArrow>::retain(pointer);
  // Undoes the scale given to an arrow in the main scene; on the farm layer it would be drawn at
  // the wrong size.
  pointer->clearResolutionScale();
  pointer->removeFromParentAndCleanup(false);
  HelloWorld* layer = controller()->getMainLayer();
  layer->addChild(pointer, kTutorialZOrder);
  layer->reorderChild(pointer, kArrowDepth);
  GridPoint at = makeGridPoint(0, 0);
  TKUIObject* maker = breadMaker();
  // These offsets repeat the ones in buildScene and buildBreadMakerScene. If they differ, the
  // arrow comes back to another cell than the one it was first shown at. Steps not listed, or a
  // missing maker, leave it at (0, 0).
  switch (step) {
    case kTutorialStepSpeedUpConstruction:
    case kTutorialStepRemoveCover:
    case kTutorialStepQueueBread:
    case kTutorialStepSpeedUpBread:
      if (maker) at = offset(maker->getObjectLocation(), -4, -4);
      break;
    case kTutorialStepFeedChickens:
    case kTutorialStepSpeedUpEggs:
    case kTutorialStepCollectEggs:
      at = offset(habitatPoint, -3, -2);
      break;
    default:
      break;
  }
  pointer->setPositionByGridPoint(at);
}

// The three points are looked up independently, and one whose object is not found keeps its former
// value. They are snapshots: after one of these objects has moved, this must run again before a
// scene is built from them.
void TKTutorialManager::setPositionsForTutorialArrow() {
  TKFarmManager* farm = farms();
  if (!farm) return;
  // adopt takes over the array's reference, so it is released when this method returns.
  engine::RefPtr<engine::Array> patches = engine::RefPtr<engine::Array>::adopt(farm->getPlowPatchesByStateR(-1));
  if (patches && patches->count() > 0) {
    if (auto* patch = dynamic_cast<engine::Node*>(patches->objectAtIndex(0))) patchPoint = gridOf(patch);
  }
  if (TKUIObject* pen = farm->getHabitantForAnimalType(kChickenAnimalType)) habitatPoint = gridOf(pen);
  if (TKUIObject* board = farm->getFeatureItemForObjectType(kObjectTypeOrderBoard)) boardPoint = gridOf(board);
}
