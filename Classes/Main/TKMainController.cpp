// TKMainController: scene construction and tear-down, the plain references to farm sprites, the
// attribute window, bubble label, long-press bar, layer scrolling, removal and currency updates.
#include "TKMainController.h"

#include "Classes/Common/TKAssetNames.h"
#include "Classes/Social/TKNeighborVisitManager.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/Farm/TKExtendedGridController.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/Farm/TKShopPurchaseObjectDto.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/Storage/TKInventoryManager.h"
#include "Classes/Storage/TKStorageController.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/AttributeWindow/TKAttributeWindow.h"
#include "Classes/UI/Operations/TKOperation.h"
#include "Classes/UI/RoadSideShop/TKUIRoadsideShop.h"
#include "Classes/UI/Operations/TKToolGenerationController.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TMXTiledMap.h"
#include "platform/os/os.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/network/VGRequestHandler.h"

namespace {
// Set once the constructor has returned and cleared by flushMainController, so getMainController
// gives null before, during and after a controller's working life. The pointer itself keeps no
// reference; whoever flushes the controller still has to release it.
TKMainController* s_sharedController = nullptr;

constexpr const char* kArrowPlain = "Loading_Arrow.png";
constexpr const char* kArrowFilled = "Loading_Arrow_F.png";
constexpr int kSelectionBarOrder = 1100;
constexpr float kFloatingRise = 220;
const engine::Color3B kFloatingColour(255, 255, 255);

// The app window's size (the frame, not the design resolution).
engine::Size windowSize() {
  // The view can be absent, and then the design size stands in, so callers get a usable size
  // either way.
  engine::Director* director = engine::Director::getInstance();
  if (engine::GLView* view = director->getOpenGLView()) return view->getFrameSize();
  return director->getWinSize();
}
}  // namespace

TKMainController* TKMainController::sharedMainController() {
  // The pointer is assigned only after the constructor finishes. Code reached from the constructor
  // must therefore not call this method, or it would start building a second controller.
  if (!s_sharedController) s_sharedController = new TKMainController();
  return s_sharedController;
}

TKMainController* TKMainController::getMainController() { return s_sharedController; }

TKMainController::TKMainController() {
  m_gridController = KWRef<TKGridController>::adopt(TKGridController::sharedTKGridController());
  m_gridController->initializeGridObjects();
  m_extendedGridController =
      KWRef<TKExtendedGridController>::adopt(TKExtendedGridController::sharedTKExtendedGridController());
  m_extendedGridController->initializeGridObjects();

  m_scene = engine::RefPtr<engine::Scene>::retain(HelloWorld::scene());
  if (m_scene) {
    // The layer is found by tag and checked by type. With no scene, no such child or a child of
    // another type, m_mainLayer stays null, which is why the methods below test it before use.
    m_mainLayer = engine::RefPtr<HelloWorld>::retain(dynamic_cast<HelloWorld*>(m_scene->getChildByTag(HelloWorld::kLayerTag)));
  }
  if (m_mainLayer) {
    auto* map = dynamic_cast<engine::TMXTiledMap*>(m_mainLayer->getChildByTag(HelloWorld::kTileMapTag));
    // A missing tile map simply gives a null layer. Construction goes on after the log line, and
    // decideTouchDetectionType then settles on type 2.
    m_backgroundLayer = engine::RefPtr<engine::TMXLayer>::retain(map ? map->layerNamed("Final_Evn") : nullptr);
  }
  if (!m_backgroundLayer) {
    KWLog::log("\n LOG: error: Background layer is null in main controller init method ");
  }

  m_controlLayer = TKControlLayer::sharedControlLayer();
  if (m_controlLayer && m_scene) {
    // The tag matters later: flushMainController looks the HUD up by it to take it off the scene
    // before the scene is dropped.
    m_scene->addChild(m_controlLayer.get(), 1, kControlLayerTag);
    if (m_mainLayer) m_mainLayer->setPosition(-1940, -1700);
  }
}

TKMainController::~TKMainController() {
  // Done here because flushMainController removes the attribute window with keepInformationBox set
  // and so leaves the bubble alone. existingControlLayer is used so that tear-down goes without a
  // HUD if there is none.
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->hideInformationBox(false);
  flushMainController();
  releaseFacebookRequest();
}

// ---- touch detection, pause tasks ----

void TKMainController::decideTouchDetectionType() {
  // Type 1 is assumed and each failed condition drops it to 2: a missing grid or layer, no object
  // on the home cell, or a sprite that misses either of the two test points.
  m_touchDetectionType = 1;
  if (!m_gridController || !m_backgroundLayer || !m_mainLayer) {
    m_touchDetectionType = 2;
    return;
  }
  const engine::Point home = TKGameConstants::sharedGameConstants()->getHomeLocation();
  const GridPoint homeCell = makeGridPoint(static_cast<int32_t>(home.x), static_cast<int32_t>(home.y));
  TKUIObject* object = m_gridController->getUIObjectAtModelPoint(homeCell);
  if (!object) {
    m_touchDetectionType = 2;
    return;
  }
  const engine::Point homePoint = m_mainLayer->convertToWorldSpace(Settings::getPositionAt(m_backgroundLayer.get(), homeCell));
  const GridPoint location = object->getObjectLocation();
  // The second test point is the cell one step back on both axes from the object's own location,
  // so an object at (10, 12) is tested at (9, 11). Both points are converted to world space
  // because isMyTouch is asked about them in that form.
  const engine::Point cornerPoint = m_mainLayer->convertToWorldSpace(
      Settings::getPositionAt(m_backgroundLayer.get(), makeGridPoint(location.x - 1, location.y - 1)));
  if (!object->isMyTouch(homePoint) || !object->isMyTouch(cornerPoint)) m_touchDetectionType = 2;
}

void TKMainController::performGamePauseTasks() {
  KWLog::log("CostOptimization ::::: performGamePauseTasks Starts");
  removeAttributeWindow(true, false);
  TKGameState* state = TKGameState::sharedGameState();
  // Not while the own farm is being rebuilt on the way home.
  if (state->getGameMode() != kGameModeOwnFarm || state->getNeighborManager()->getInternalMode() == kVisitModeGoingHome)
    return;
  KWLog::log("\n LOG: ===post GS");
  const int32_t lastPost = VGGameLoader::sharedInstance()->getLastGameStatePostTime();
  const int32_t now = static_cast<int32_t>(os::nowSeconds());
  const int32_t threshold = TKGameConstants::sharedGameConstants()->getPostIntervalOnClose();
  const int64_t difference = static_cast<int64_t>(now) - lastPost;
  KWLog::log("CostOptimization ::::: lastUpdateTime %ld = ", static_cast<long>(lastPost));
  KWLog::log("CostOptimization ::::: clientTime %ld = ", static_cast<long>(now));
  KWLog::log("CostOptimization ::::: gameStatePostThreshold %ld = ", static_cast<long>(threshold));
  KWLog::log("CostOptimization ::::: Difference =  %ld = ", static_cast<long>(difference));
  // A last post later than now means the device clock was set back: the post is due, or none
  // would go on a pause until the clock caught up again.
  if (lastPost == 0 || difference < 0 || difference >= threshold) {
    state->getGameStateHandler()->forcePostGameState(nullptr, false);
  }
}

// ---- attribute window ----

void TKMainController::createAttributeWindow(engine::Node* node, const engine::Point& point) {
  m_currentOperation = nullptr;
  // Replacing an old window must not end the move the new one is opened for.
  TKUIObject* moving = m_movingObject.get();
  // Both the moving object and the hold state have to be read before removeAttributeWindow, which
  // clears the one and releases the other when a window is open. They are put back right after it.
  const bool held = m_moveHold.isHeld();
  removeAttributeWindow(false, false);
  m_movingObject = moving;
  if (moving && held) m_moveHold.hold();
  TKPopUpManager* popups = TKGameState::sharedGameState()->getPopUpManager();
  // By this point the old window is already gone, so a blocked popup leaves no window at all,
  // while the move that was restored above carries on. Without a popup manager nothing blocks.
  if (popups && !popups->canAdd()) return;
  if (!node) return;
  m_showShortagePopUp = true;
  TKAttributeWindow* window = TKAttributeWindow::getInstance(point);
  if (!window) return;
  node->addChild(window, window->getZOrder());
  // Only a weak reference is kept; the node owns the window. The arrow is adjusted after this
  // assignment because that method works on m_attributeWindow.
  m_attributeWindow = window;
  adjustTutorialArrowPositionOnAttributWindow();
}

void TKMainController::refreshAttributeWindow() {
  if (!m_attributeWindow) return;
  m_showShortagePopUp = true;
  // The existing window is refilled in place, so the selection, the moving object and its posting
  // hold are untouched. The arrow is moved afterwards since the new content may offer a different
  // button.
  m_attributeWindow->populateUI(engine::Point(0, 0), true);
  adjustTutorialArrowPositionOnAttributWindow();
}

void TKMainController::adjustTutorialArrowPositionOnAttributWindow() {
  // The arrow is touched only while the guided tutorial runs and its chicken offer step is done;
  // otherwise opening or refreshing the window leaves it where it is.
  if (!m_attributeWindow || !TKTutorialManager::guidedTutorialRunning() || !TKTutorialManager::stepDone(kTutorialStepChickenOffer)) return;
  // The speed-up button when the window offers one, else the small input panel.
  const int component = m_attributeWindow->isSpeedUpOptionAvailable() ? 1 : 2;
  TKTutorialManager::current()->updateArrowPosition(kTutorialArrowContainerAttributeWindow,
                                                    m_attributeWindow->getPositionForComponent(component),
                                                    kArrowAnimationTypePointing);
}

// Unlike removeAttributeWindow this only makes the window invisible. m_attributeWindow, the
// selected and moving objects and the posting hold all stay, so the move goes on and the window is
// still found as open.
void TKMainController::hideAttributeWindow() {
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->hideInformationBox(false);
  if (!m_attributeWindow) return;
  if (m_selectedObject) m_selectedObject->removeBorders();
  if (m_movingObject) m_movingObject->removeBorders();
  m_attributeWindow->setVisible(false);
}

void TKMainController::removeAttributeWindow(bool clearSelection, bool keepInformationBox) {
  if (!keepInformationBox) {
    if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->hideInformationBox(false);
  }
  // Borders come off before the selection is forgotten, since afterwards the sprite could no
  // longer be reached from here.
  if (m_selectedObject) m_selectedObject->removeBorders();
  if (clearSelection) m_selectedObject = nullptr;
  // Everything above applies with or without a window, everything below only with one. Calling
  // this while no window is open therefore does not end a move or release its posting hold.
  if (!m_attributeWindow) return;
  if (m_movingObject) m_movingObject->removeBorders();
  // Before the window goes, so an arrow in it is not removed with it.
  if (TKTutorialManager::guidedTutorialRunning() && TKTutorialManager::stepDone(kTutorialStepBuyChickens)) {
    TKTutorialManager::current()->placeArrowOnGrid();
  }
  // Forgotten before it goes, so nothing reached from its removal finds it again.
  TKAttributeWindow* window = m_attributeWindow.get();
  m_attributeWindow = nullptr;
  m_movingObject = nullptr;
  m_moveHold.release();
  if (window->getParent()) window->removeFromParentAndCleanup(true);
}

// ---- bubble label, long-press bar, scrolling ----

float TKMainController::bubbleFontSize(float windowWidth) {
  if (windowWidth < 1000) return 30;
  // Scales with the width and drops the fraction: 1960 gives 60, and 2048 gives 62.69, cut to 62.
  // Widths from 1000 up start at 30, so the size does not jump where the fixed value ends.
  return static_cast<float>(static_cast<int>(windowWidth * 30 / 980));
}

void TKMainController::addBubbleLabel(const std::string& text, const engine::Point& point, float dx, float dy,
                                      bool pointIsOnScreen, const engine::Color3B& colour, bool replaceExisting) {
  TKControlLayer* hud = TKControlLayer::existingControlLayer();
  engine::Node* container = hud ? hud->getContainerNode() : nullptr;
  if (!container) return;
  if (container->getChildByTag(kBubbleLabelTag)) {
    if (!replaceExisting) return;
    container->removeChildByTag(kBubbleLabelTag, true);
  }
  const float fontSize = bubbleFontSize(windowSize().width);
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  engine::LabelTTF* label =
      engine::LabelTTF::create(text, TKAsset::kGameFont, fontSize, engine::Size(window.width / 1.2f, window.height / 5),
                               engine::TextAlignment::kCenter, engine::VerticalTextAlignment::kCenter);
  if (!label) return;
  label->enableStroke(engine::Color3B(255, 255, 255), 1);
  label->setColor(colour);
  engine::Point at = point;
  if (!pointIsOnScreen && m_mainLayer) at = m_mainLayer->convertToWorldSpace(point);
  label->setPosition(at);
  container->addChild(label, kZOrderContainerItem, kBubbleLabelTag);
  label->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::MoveBy::create(3.5f, engine::Point(dx, dy)), engine::FadeOut::create(3.5f), nullptr),
      engine::RemoveSelf::create(true), nullptr));
}

void TKMainController::showFloatingText(const std::string& text, const engine::Point& point) {
  // Rises 220 units straight up and gives way to a label already showing, so of several messages
  // in quick succession only the first is seen.
  addBubbleLabel(text, point, 0, kFloatingRise, false, kFloatingColour, false);
}

void TKMainController::removeBubbleLabel(engine::Node* label) {
  if (label) label->removeFromParentAndCleanup(true);
}

void TKMainController::updateSelectionBar(float percent, const engine::Point& point) {
  if (!m_selectionBar) {
    if (!m_scene) return;
    // The bar is held weakly here and owned by the scene once added below. When the scene goes,
    // the reference reads null and a later call builds a new bar.
    m_selectionBar = engine::Sprite::create();
    for (int i = 0; i < 3; ++i) {
      engine::Sprite* arrow = engine::Sprite::create(kArrowPlain);
      // An empty sprite takes the place of an image that fails to load, so each tag has a child
      // and the filling code can still give it a texture later. The arrows sit at heights 30, 60
      // and 90.
      if (!arrow) arrow = engine::Sprite::create();
      arrow->setPosition(0, 30.0f * (i + 1));
      m_selectionBar->addChild(arrow, kSelectionBarOrder, kSelectionArrowTags[i]);
    }
    m_selectionBar->setPosition(point.x, point.y + 60);
    m_scene->addChild(m_selectionBar.get(), kSelectionBarOrder);
  } else {
    m_selectionBar->setPosition(point.x, point.y + 60);
    // The limits are strict: 60 fills two arrows, exactly 75 still two, and 80 all three. Filling
    // starts with the second call, as the call that builds the bar leaves its arrows plain.
    const int filled = percent > 75 ? 3 : percent > 50 ? 2 : percent > 25 ? 1 : 0;
    for (int i = 0; i < 3; ++i) {
      auto* arrow = dynamic_cast<engine::Sprite*>(m_selectionBar->getChildByTag(kSelectionArrowTags[i]));
      if (!arrow) continue;
      if (engine::Texture2D* texture = TKUtil::textureFromFile(i < filled ? kArrowFilled : kArrowPlain)) {
        arrow->setTexture(texture);
      }
    }
  }
  m_selectionBar->setVisible(true);
}

void TKMainController::hideSelectionBar() {
  if (m_selectionBar) m_selectionBar->setVisible(false);
}

void TKMainController::moveLayerToModelPoint(GridPoint point, float duration, bool designCentre) {
  if (!m_mainLayer) return;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  engine::Point target(window.width / 2, window.height / 2);
  // The window height cancels out, so the target is 320, half of a 640 design height, whatever the
  // window's size.
  if (designCentre) target.y = window.height / (2 * (window.height / 640));
  target = m_mainLayer->convertToWorldSpace(target);
  // Both points pass through the same layer transform, so the layer's present position drops out
  // of their difference. At scale 1, a target x of 480 and a cell x of 2000 give -1520 wherever
  // the layer stands now.
  const engine::Point cell = m_mainLayer->convertToWorldSpace(Settings::getPositionAt(m_backgroundLayer.get(), point));
  const engine::Point position = Settings::getValidPointToMoveAroundPoint(
      engine::Point(target.x - cell.x, target.y - cell.y));
  if (duration == 0) {
    m_mainLayer->setPosition(position);
  } else {
    m_mainLayer->runAction(engine::MoveTo::create(duration, position));
  }
}

bool TKMainController::removeObject(TKUIObject* object, tk_kRemoveOperationType operation) {
  if (!object) return false;
  // Either permission is enough here, whichever operation was asked for; an object with neither is
  // left alone.
  if (!object->getIsInventoryMovable() && !object->getIsDeletable()) return false;
  // Keeps the sprite alive to the end of the method, since closing the window and taking the
  // object off the farm and grid may drop other references to it.
  engine::RefPtr<TKUIObject> held = engine::RefPtr<TKUIObject>::retain(object);
  TKObject* model = object->getobjectModel();
  TKGameState* state = TKGameState::sharedGameState();
  bool removed = true;
  if (operation == kRemoveOperationToInventory) {
    TKInventoryManager* inventory = state->getInventoryManager();
    // The inventory is asked first and the farm changes only if it accepts. A missing inventory or
    // model counts as a refusal. Other operations skip this block and go straight on to removal.
    removed = inventory && model && inventory->addItemForKey(model->getStoreKey(), 1, object->getPosition(), false);
    // The window closes and the selection is cleared before the result is tested, so this happens
    // for a refused item as well.
    removeAttributeWindow(true, false);
  }
  if (!removed) return false;
  // The window over it would go on showing it.
  if (m_attributeWindow && m_attributeWindow->getObject() == object) removeAttributeWindow(false, true);
  if (TKFarmManager* farms = state->getFarmManager()) {
    // The farm's data and the grid are both keyed by the model and must change together. If only
    // one were updated, the grid would still hold an object the farm no longer has, or the
    // reverse.
    farms->removeObject(model, static_cast<tk_kObjectType>(object->getObjectType()));
  }
  if (m_gridController) m_gridController->removeObject(model);
  return true;
}

void TKMainController::removeExpandadObject(TKUIObject* object) {
  // Stricter than removeObject: being movable to the inventory is not enough, because expansion
  // objects are only deleted here. They live in the farm's expansion list and the extended grid,
  // so the ordinary grid is not involved.
  if (!object || !object->getIsDeletable()) return;
  TKObject* model = object->getobjectModel();
  if (TKFarmManager* farms = TKGameState::sharedGameState()->getFarmManager()) {
    if (TKFarm* farm = farms->getCurrentFarm()) farm->removeExpansionObject(model);
  }
  if (m_extendedGridController) m_extendedGridController->removeObject(model);
}

void TKMainController::checkAndGenerateTool(const engine::Point& point) {
  KWRef<TKToolGenerationController> tools = KWMakeRef<TKToolGenerationController>();
  const std::string key = tools->checkAndGenerateTool();
  if (key.empty()) return;
  TKCentralStorageWrapper::sharedStorageWrapper()->addItem(key, 1, point, true, 1.5f);
  if (!m_mainLayer) return;
  if (engine::ParticleSystem* burst = engine::ParticleSystem::create(TKAsset::kConfetti)) {
    burst->setPosition(point);
    m_mainLayer->addChild(burst, kZOrderRaised);
  }
}

bool TKMainController::upgradeStorage(TKUIObject* object) {
  return object && TKStorageController::sharedTKStorageController()->upgradeStorage(object);
}

void TKMainController::setCurrentOperation(TKOperation* operation) { m_currentOperation = operation; }

void TKMainController::setRoadSideShopUIInstance(TKUIRoadsideShop* stall) { m_roadSideShop = stall; }

void TKMainController::setPurchaseObjInfo(TKShopPurchaseObjectDto* purchase) {
  // The purchase is retained because it has to outlast the call while its price check is pending.
  // Passing null drops it, as the flush does.
  m_purchaseObjInfo = engine::RefPtr<TKShopPurchaseObjectDto>::retain(purchase);
}

void TKMainController::flushMainController() {
  // Cleared ahead of the m_flushed test and before any tear-down, so code reached from the steps
  // below gets null from getMainController. Calling sharedMainController from there would build a
  // new controller.
  if (s_sharedController == this) s_sharedController = nullptr;
  // The destructor flushes too, so after an explicit flush this turns the second pass into
  // nothing.
  if (m_flushed) return;
  m_flushed = true;
  // The window goes while the scene and layers still stand, because its removal takes borders off
  // sprites and may move the tutorial arrow onto the grid.
  removeAttributeWindow(true, true);
  m_currentOperation = nullptr;
  m_movingObject = m_selectedObject = m_touchedObject = nullptr;
  m_moveHold.release();
  m_selectionBar = nullptr;
  m_roadSideShop = nullptr;
  setPurchaseObjInfo(nullptr);
  m_mainLayer.reset();
  if (m_scene) {
    // The HUD is a shared instance, so it is detached from this scene before the scene is dropped
    // and can be added to the next one.
    if (m_scene->getChildByTag(kControlLayerTag)) m_scene->removeChildByTag(kControlLayerTag, true);
    m_scene->removeFromParentAndCleanup(true);
  }
  m_scene.reset();
  m_controlLayer.reset();
  m_gridController.reset();
  m_extendedGridController.reset();
  m_backgroundLayer.reset();
}

void TKMainController::updateAndLogCurrency(int32_t amount, kGArithmaticOperationType operation,
                                            kGPremiumItemType currency, const std::string& reason) {
  TKGameState* state = TKGameState::sharedGameState();
  TKUser* user = state->getUser();
  switch (currency) {
    case kGPremiumItemTypeGems:
    // Both gem codes change the same balance. They differ only in the log record, which carries
    // the code that was passed in.
    case kGPremiumItemTypeGemsToo:
      if (user) user->updateBucks(operation, amount);
      break;
    case kGPremiumItemTypeCoins:
      if (user) user->updateCoins(operation, amount);
      break;
    case kGPremiumItemTypeVouchers:
      if (user) user->updateVouchers(operation, amount);
      break;
    case kGPremiumItemTypeTrainPoints:
      // Train points are added: a subtraction adds minus the magnitude, whatever its sign.
      if (operation == kGArithmaticOperationTypeSubtract) amount = amount < 0 ? amount : -amount;
      if (state->getUserStats()) state->getUserStats()->addAndUpdateTrainPoints(amount);
      break;
  }
  // Reached for every currency value, even when there is no user or stats object to apply the
  // change to.
  TKAnalyticsManager::sharedTKAnalyticsManager()->logCurrencyUpdateEvent(amount, operation, currency, reason);
}

