// TKMainController: scene construction and tear-down, loading the farm objects, the attribute
// window, bubble label, long-press bar, layer scrolling and the delegate callbacks.
#include "TKMainController.h"

#include <ctime>
#include <vector>

#include "HelloWorld.h"
#include "KWArray.h"
#include "KWLog.h"
#include "KWMap.h"
#include "KWString.h"
#include "KWUserDefaults.h"
#include "KWUtil.h"
#include "TKAttributeWindow.h"
#include "TKEnvironmentNode.h"
#include "TKEnvironmentalSoundController.h"
#include "TKGameConstants.h"
#include "TKGameRestartManager.h"
#include "TKGameStateHandler.h"
#include "TKInventoryManager.h"
#include "TKOrderTruck.h"
#include "TKPopUpManager.h"
#include "TKRacoon.h"
#include "TKStorageController.h"
#include "TKCentralStorageWrapper.h"
#include "TKToolGenerationController.h"
#include "engine/ParticleSystem.h"
#include "TKStoryLayer.h"
#include "TKTutorialManager.h"
#include "TKUIObjectFactory.h"
#include "TKUIHabitant.h"
#include "TKUIMaker.h"
#include "TKUIPllowPatch.h"
#include "TKPllowPatch.h"
#include "TKRoadSideShopLayer.h"
#include "TKUIRoadsideShop.h"
#include "KWRef.h"
#include "TesseraX.h"
#include "VGGameConfig.h"
#include "VGGameLoader.h"
#include "VGProduct.h"
#include "VGRequestHandler.h"
#include "engine/GLView.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "os/os.h"
#include "TKAnalyticsManager.h"
#include "TKControlLayer.h"
#include "TKExtendedGridController.h"
#include "TKFarm.h"
#include "TKFarmManager.h"
#include "TKGameState.h"
#include "TKGridController.h"
#include "TKMoleMineManager.h"
#include "TKOperation.h"
#include "TKShopPurchaseObjectDto.h"
#include "Settings.h"
#include "TKUIDecoration.h"
#include "TKUser.h"
#include "TKUserState.h"
#include "TKUtil.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/TMXLayer.h"
#include "engine/TMXTiledMap.h"

namespace {
TKMainController* s_sharedController = nullptr;

constexpr const char* kArrowPlain = "Loading_Arrow.png";
constexpr const char* kArrowFilled = "Loading_Arrow_F.png";
constexpr int kSelectionBarOrder = 1100;
constexpr int kTruckItemNotVisibleStep = 22;
constexpr const char* kTruckItemKey = "1_3_2";
constexpr int kStoryStep = 31;
constexpr int kStartUpPopUpStep = 30;
constexpr int kTrainOrdersStep = 47;
constexpr int kLikeStep = 42;
constexpr int kGooglePlusStep = 26;
constexpr int kArrowOnGridStep = 9;
constexpr int kArrowOnWindowStep = 8;
constexpr int32_t kSecondsPerDay = 86400;

TKTutorialManager* tutorial() { return TKGameState::sharedGameState()->getTutorialManager(); }
bool stepDone(int step) {
  TKTutorialManager* t = tutorial();
  return t && t->isDone(step);
}
bool tutorialActive() {
  TKTutorialManager* t = tutorial();
  return t && t->isTutorialActive();
}

// The app window's size (the frame, not the design resolution).
engine::Size windowSize() {
  engine::Director* director = engine::Director::getInstance();
  if (engine::GLView* view = director->getOpenGLView()) return view->getFrameSize();
  return director->getWinSize();
}

void localDate(int64_t time, int* year, int* month, int* day) {
  std::time_t t = static_cast<std::time_t>(time);
  std::tm parts{};
  localtime_r(&t, &parts);
  *year = parts.tm_year + 1900;
  *month = parts.tm_mon + 1;
  *day = parts.tm_mday;
}
}  // namespace

TKMainController* TKMainController::sharedMainController() {
  if (!s_sharedController) s_sharedController = new TKMainController();
  return s_sharedController;
}

TKMainController* TKMainController::getMainController() { return s_sharedController; }

TKMainController::TKMainController() {
  m_gridController = TKGridController::sharedTKGridController();
  m_gridController->initializeGridObjects();
  m_extendedGridController = TKExtendedGridController::sharedTKExtendedGridController();
  m_extendedGridController->initializeGridObjects();

  m_scene = HelloWorld::scene();
  if (m_scene) {
    m_scene->retain();
    m_mainLayer = dynamic_cast<HelloWorld*>(m_scene->getChildByTag(HelloWorld::kLayerTag));
  }
  if (m_mainLayer) {
    m_mainLayer->retain();
    auto* map = dynamic_cast<engine::TMXTiledMap*>(m_mainLayer->getChildByTag(HelloWorld::kTileMapTag));
    m_backgroundLayer = map ? map->layerNamed("Final_Evn") : nullptr;
  }
  if (m_backgroundLayer) {
    m_backgroundLayer->retain();
  } else {
    KWLog::log("\n LOG: error: Background layer is null in main controller init method ");
  }

  m_controlLayer = TKControlLayer::sharedControlLayer();
  if (m_controlLayer && m_scene) {
    m_scene->addChild(m_controlLayer, 1, kControlLayerTag);
    if (m_mainLayer) m_mainLayer->setPosition(-1940, -1700);
  }
}

TKMainController::~TKMainController() {
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->hideInformationBox(false);
  flushMainController();
  releaseFacebookRequest();
}

void TKMainController::forgetObject(TKUIObject* object) {
  if (!object) return;
  if (m_movingObject == object) m_movingObject = nullptr;
  if (m_selectedObject == object) m_selectedObject = nullptr;
  if (m_touchedObject == object) m_touchedObject = nullptr;
  if (m_currentOperation) m_currentOperation->forgetCollidedObject(object);
  // The window over it would go on reading it.
  if (m_attributeWindow && m_attributeWindow->getObject() == object) removeAttributeWindow(false, true);
}

void TKMainController::releaseFacebookRequest() {
  if (!m_facebookRequest) return;
  m_facebookRequest->invalidate();
  m_facebookRequest->release();
  m_facebookRequest = nullptr;
}

// ---- touch detection, pause tasks ----

void TKMainController::decideTouchDetectionType() {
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
  const engine::Point homePoint = m_mainLayer->convertToWorldSpace(Settings::getPositionAt(m_backgroundLayer, homeCell));
  const GridPoint location = object->getObjectLocation();
  const engine::Point cornerPoint = m_mainLayer->convertToWorldSpace(
      Settings::getPositionAt(m_backgroundLayer, makeGridPoint(location.x - 1, location.y - 1)));
  if (!object->isMyTouch(homePoint) || !object->isMyTouch(cornerPoint)) m_touchDetectionType = 2;
}

void TKMainController::performGamePauseTasks() {
  KWLog::log("CostOptimization ::::: performGamePauseTasks Starts");
  removeAttributeWindow(true, false);
  TKGameState* state = TKGameState::sharedGameState();
  // The visit manager's internal modes are not built yet; only the game mode decides.
  if (state->getGameMode() != kGameModeOwnFarm) return;
  KWLog::log("\n LOG: ===post GS");
  const int32_t lastPost = VGGameLoader::sharedInstance()->getLastGameStatePostTime();
  const int32_t now = static_cast<int32_t>(os::nowSeconds());
  const int32_t threshold = TKGameConstants::sharedGameConstants()->getPostIntervalOnClose();
  const int32_t difference = now - lastPost;
  KWLog::log("CostOptimization ::::: lastUpdateTime %ld = ", static_cast<long>(lastPost));
  KWLog::log("CostOptimization ::::: clientTime %ld = ", static_cast<long>(now));
  KWLog::log("CostOptimization ::::: gameStatePostThreshold %ld = ", static_cast<long>(threshold));
  KWLog::log("CostOptimization ::::: Difference =  %ld = ", static_cast<long>(difference));
  if (lastPost == 0 || difference >= threshold) state->getGameStateHandler()->forcePostGameState(nullptr, false);
}

// ---- loading the farm objects ----

void TKMainController::placeObject(TKObject* model, bool expansion, bool replaceImageFirst, tk_kObjectType kind) {
  if (!model || !m_mainLayer) return;
  TKUIObject* sprite = TKUIObjectFactory::createUIObjectFromModelR(model, m_backgroundLayer);
  if (!sprite) return;
  if (replaceImageFirst) sprite->replaceImagewithCCbi(false);
  m_mainLayer->addChild(sprite);
  sprite->reOrder(m_mainLayer, expansion ? 0 : kPlacedSpriteOrder);
  TKGridController* grid = expansion ? m_extendedGridController : m_gridController;
  if (grid) grid->updateObjectAreaGrid(sprite, sprite->getObjectLocation(), sprite->getObjectSize(), m_backgroundLayer);
  switch (kind) {
    case kObjectTypeTree:
    case kObjectTypeExpansion:
      sprite->replaceImagewithCCbi(false);
      break;
    case kObjectTypeRoadsideShop: {
      TKGameState* state = TKGameState::sharedGameState();
      const kNeighborVisitFrom from = state->getNeighborVisitFrom();
      if (state->getGameMode() == kGameModeVisitingNeighbour && (from == 1 || from == 2)) {
        sprite->applyBubbleEffect();
        sprite->handelClickOnObject();
      }
      break;
    }
    case kObjectTypeHabitat:
      if (auto* habitat = dynamic_cast<TKUIHabitant*>(sprite)) habitat->populateAnimalsFromServer(m_backgroundLayer);
      break;
    case kObjectTypeMaker:
      if (auto* maker = dynamic_cast<TKUIMaker*>(sprite)) maker->populateSlotsFromServer();
      break;
    case kObjectTypeCrop: {
      auto* patch = dynamic_cast<TKUIPllowPatch*>(sprite);
      auto* patchModel = dynamic_cast<TKPllowPatch*>(model);
      if (patch && patchModel) patch->populteCropState(patchModel->getCropKey());
      break;
    }
    default:
      break;
  }
  sprite->release();
}

void TKMainController::placeList(KWArray* models, bool expansion, tk_kObjectType kind) {
  if (!models) return;
  // Taking a snapshot: a sprite's set-up may change the farm's lists.
  std::vector<KWRef<TKObject>> held;
  for (int i = 0; i < models->count(); ++i) {
    if (auto* model = dynamic_cast<TKObject*>(models->getValueAtIndex(i))) {
      held.push_back(KWRef<TKObject>::retain(model));
    } else {
      held.emplace_back();
    }
  }
  for (auto& model : held) placeObject(model.get(), expansion, kind == kObjectTypeCrop, kind);
}

void TKMainController::loadObjects() {
  KWLog::log("\n LOG: Application TKMainController::loadObjects");
  TKGameState* state = TKGameState::sharedGameState();
  const tk_kGameMode mode = state->getGameMode();
  const bool visiting = mode == kGameModeVisitingNeighbour;
  if (m_controlLayer) m_controlLayer->updatePlayerHud();
  adjustLayerPositionOnLoad();

  TKFarmManager* farms = state->getFarmManager();
  if (farms && !farms->getCurrentFarm()) farms->setCurrentFarm();
  if (TKFarm* farm = farms ? farms->getCurrentFarm() : nullptr) {
    auto placeOwned = [&](KWArray* list, bool expansion, tk_kObjectType kind) {
      placeList(list, expansion, kind);
      if (list) list->release();
    };
    placeOwned(farm->getTreesR(), false, kObjectTypeTree);
    placeOwned(farm->getExpanionR(), true, kObjectTypeExpansion);
    placeList(farm->getDecorations(), false, kObjectTypeDecoration);
    placeList(farm->getFeaturedItems(), false, kObjectTypeFeaturedItem);
    placeList(farm->getroadsideShops(), false, kObjectTypeRoadsideShop);
    placeOwned(farm->getHabitatsR(), false, kObjectTypeHabitat);
    placeOwned(farm->getMakersR(), false, kObjectTypeMaker);
    placeList(farm->getPatches(), false, kObjectTypeCrop);
    placeList(visiting ? farm->getNeighborBarns() : farm->getBarns(), false, kObjectTypeBarn);
    placeList(visiting ? farm->getNeighborSilos() : farm->getSilos(), false, kObjectTypeSilo);
    placeList(farm->getObstacles(), false, kObjectTypeObstacle);
  }

  if (!visiting) addTruck();

  if (TKGameRestartManager::getSharedInstance()->getIsGameRestartable() < 0) {
    KWLog::log("\n LOG: TKMainController:: game may restart on resume");
  }
  if (mode == kGameModeOwnFarm) {
    if (TKUser* user = state->getUser()) user->updateSessionNumber();
    TKAnalyticsManager::sharedTKAnalyticsManager()->logSessionEvent("SESSIONSTART");
  }

  if (m_mainLayer && m_mainLayer->getChildByTag(kAmbientSoundTag)) m_mainLayer->removeChildByTag(kAmbientSoundTag, true);
  addFarmBoundaries();
  if (m_mainLayer) {
    if (TKEnvironmentalSoundController* sound = TKEnvironmentalSoundController::sharedControler()) {
      const bool fresh = sound->getParent() == nullptr;
      if (fresh) m_mainLayer->addChild(sound, 0, kAmbientSoundTag);
      if (fresh) sound->release();
      sound->playEnvironmentSound();
    }
  }
  decideTouchDetectionType();

  engine::Director* director = engine::Director::getInstance();
  if (stepDone(kStoryStep)) {
    if (m_scene && director->getRunningScene() != m_scene) director->replaceScene(m_scene);
  } else if (engine::Scene* story = TKStoryLayer::getStoryScene()) {
    director->replaceScene(story);
  }

  if (!visiting) {
    state->startPostMechanism();
    const bool trainOrdersEnabled = false;  // the train orders feature is not built yet
    if (stepDone(kStartUpPopUpStep) && !tutorialActive() && (stepDone(kTrainOrdersStep) || !trainOrdersEnabled)) {
      if (TKPopUpManager* popups = state->getPopUpManager()) popups->showStartUpPopUpIfAvailable();
    }
  }

  if (!stepDone(kLikeStep)) {
    if (visiting && !state->getNeighbourLiked() && state->getNeighborVisitFrom() == 3) {
      if (TKTutorialManager* t = tutorial()) t->playTutorial(kLikeStep);
    } else if (state->getNeighbourLiked()) {
      if (TKTutorialManager* t = tutorial()) t->embedTutorialBit(kLikeStep);
    }
  }
  if (stepDone(kStartUpPopUpStep) && !visiting) checkToAddDailyLoginRaccon();

  TKGameRestartManager* restart = TKGameRestartManager::getSharedInstance();
  if (restart->getIsFirstTimeFlag()) {
    reportReturnDay();
    restart->setIsFirstTimeFlag(false);
  }
  if (m_controlLayer) m_controlLayer->setCharityWaterEnable();
}

int TKMainController::returnDay(int64_t serverTime, int64_t createdTime) {
  const int64_t difference = serverTime - createdTime;
  if (difference <= 0) return 0;
  return static_cast<int>(difference / kSecondsPerDay) + 1;
}

std::string TKMainController::returnDayEventName(int day) {
  if (day == 2) return "Return2ndDay";
  if (day == 3 || day == 4) return "Return" + std::to_string(day) + "rdDay";
  return "";
}

void TKMainController::reportReturnDay() {
  TKGameState* state = TKGameState::sharedGameState();
  TKUser* user = state->getUser();
  VGGameConfig* config = VGGameConfig::sharedInstance();
  const int day = user ? returnDay(VGGameLoader::sharedInstance()->getServerTime(), user->getCreatedTime()) : 0;
  const std::string event = returnDayEventName(day);
  if (config->isTesseraIntegrated()) {
    if (!event.empty()) TesseraX::sharedInstance()->logEvent(event);
    if (config->isGooglePlusIntegrated() && stepDone(kGooglePlusStep)) {
      TesseraX::sharedInstance()->setDelegate(this);
      TesseraX::sharedInstance()->loadGooglePlus(config->getGooglePlusURL());
    }
  }
  if (config->isTapJoyIntegrated() && !event.empty()) {
    const std::string value = config->getTapJoyEventValueForKey(event);
    if (!value.empty()) KWUtil::tapjoyPPEActionComplete(value);
  }
}

void TKMainController::adjustLayerPositionOnLoad() {
  if (!m_mainLayer) return;
  m_mainLayer->resetDefaults();
  m_mainLayer->setScale(TKUtil::getScaleFactor());
  if (m_movingObject) confirmMove();
  m_objectDragging = false;
  const engine::Point home = TKGameConstants::sharedGameConstants()->getHomeLocation();
  moveLayerToModelPoint(makeGridPoint(static_cast<int32_t>(home.x) + 4, static_cast<int32_t>(home.y)), 0, false);
}

void TKMainController::addTruck() {
  if (!m_mainLayer) return;
  engine::Node* holder = engine::Node::create();
  m_mainLayer->addChild(holder, 0, kTruckNodeTag);
  TKOrderTruck* truck = TKOrderTruck::sharedInstance();
  if (!truck) return;
  truck->removeFromParentAndCleanup(false);
  truck->setParentNode(holder);
  holder->addChild(truck, 0, kTruckNodeTag);
  TKGameState* state = TKGameState::sharedGameState();
  auto* item = dynamic_cast<VGProduct*>(VGObject::getObjectForKey(kTruckItemKey));
  const TKUser* user = state->getUser();
  const bool hidden =
      (item && user && user->getLevel() < item->getVisibleFromLevel()) || !stepDone(kTruckItemNotVisibleStep);
  truck->resetTruckPosition(hidden ? 1 : 0);
}

void TKMainController::addFarmBoundaries() {
  if (!m_mainLayer) return;
  if (engine::Sprite* edge = engine::Sprite::create("train_env_edge.png")) {
    edge->setScale(2.0f);
    edge->setPosition(2116, 3250);
    m_mainLayer->addChild(edge, 1);
  }
  if (m_mainLayer->getChildByTag(kSceneryTag)) m_mainLayer->removeChildByTag(kSceneryTag, true);
  if (engine::Node* scenery = TKEnvironmentNode::getInstance()) {
    scenery->setTag(kSceneryTag);
    scenery->setAnchorPoint(engine::Point(0.5f, 0.5f));
    scenery->setPosition(-820, 220);
    scenery->setScale(2.0f);
    m_mainLayer->addChild(scenery, -2, kSceneryTag);
  }
  if (TKMoleMineManager* mine = TKGameState::sharedGameState()->getMoleMineManager()) mine->loadMoleMine();
}

void TKMainController::checkToAddDailyLoginRaccon() {
  TKGameState* state = TKGameState::sharedGameState();
  const int64_t lastUse = state->getUserStats() ? state->getUserStats()->getDailyLoginUseTime() : 0;
  const int64_t now = VGGameLoader::sharedInstance()->getServerTime();
  KWLog::log("\n LOG: >>> last SaveTime accessed %d", static_cast<int>(lastUse));
  int lastYear = 0, lastMonth = 0, lastDay = 0, year = 0, month = 0, day = 0;
  localDate(lastUse, &lastYear, &lastMonth, &lastDay);
  localDate(now, &year, &month, &day);
  KWLog::log("\n LOG: >>> previouseUse date %d/%d/%d", lastDay, lastMonth, lastYear);
  KWLog::log("\n LOG: >>> Current date %d/%d/%d", day, month, year);
  if (lastYear >= year && lastMonth >= month && lastDay >= day) {
    KWLog::log("\n LOG: >>>> Available login Bonus not available");
    return;
  }
  KWLog::log("\n LOG: >>>> Available login Bonus");
  if (!m_mainLayer) return;
  TKRacoon* raccoon = TKRacoon::create();
  if (!raccoon) return;
  raccoon->setPosition(Settings::getPositionAt(m_backgroundLayer, makeGridPoint(16, 12)));
  m_mainLayer->addChild(raccoon, 3134, kRaccoonTag);
}

// ---- attribute window ----

void TKMainController::createAttributeWindow(engine::Node* node, const engine::Point& point) {
  m_currentOperation = nullptr;
  // Replacing an old window must not end the move the new one is opened for.
  TKUIObject* moving = m_movingObject;
  removeAttributeWindow(false, false);
  m_movingObject = moving;
  TKPopUpManager* popups = TKGameState::sharedGameState()->getPopUpManager();
  if (popups && !popups->canAdd()) return;
  if (!node) return;
  m_showShortagePopUp = true;
  TKAttributeWindow* window = TKAttributeWindow::getInstance(point);
  if (!window) return;
  node->addChild(window, window->getZOrder());
  m_attributeWindow = window;
  adjustTutorialArrowPositionOnAttributWindow();
}

void TKMainController::refreshAttributeWindow() {
  if (!m_attributeWindow) return;
  m_showShortagePopUp = true;
  m_attributeWindow->populateUI(engine::Point(0, 0), true);
  adjustTutorialArrowPositionOnAttributWindow();
}

void TKMainController::adjustTutorialArrowPositionOnAttributWindow() {
  // The window's components and the tutorial arrow are not built yet.
  if (!m_attributeWindow || !tutorialActive() || !stepDone(kArrowOnWindowStep)) return;
  KWLog::log("\n LOG: TKMainController:: tutorial arrow on the attribute window");
}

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
  if (m_selectedObject) m_selectedObject->removeBorders();
  if (clearSelection) m_selectedObject = nullptr;
  if (!m_attributeWindow) return;
  if (m_movingObject) m_movingObject->removeBorders();
  if (tutorialActive() && stepDone(kArrowOnGridStep)) {
    KWLog::log("\n LOG: TKMainController:: tutorial arrow back on the grid");
  }
  // Forgotten before it goes, so nothing reached from its removal finds it again.
  TKAttributeWindow* window = m_attributeWindow;
  m_attributeWindow = nullptr;
  m_movingObject = nullptr;
  if (window->getParent()) window->removeFromParentAndCleanup(true);
}

// ---- bubble label, long-press bar, scrolling ----

float TKMainController::bubbleFontSize(float windowWidth) {
  if (windowWidth < 1000) return 30;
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
      engine::LabelTTF::create(text, TKUtil::kFittingFont, fontSize, engine::Size(window.width / 1.2f, window.height / 5),
                               engine::TextAlignment::kCenter, engine::VerticalTextAlignment::kCenter);
  if (!label) return;
  label->enableStroke(engine::Color3B(255, 255, 255), 1);
  label->setColor(colour);
  engine::Point at = point;
  if (!pointIsOnScreen && m_mainLayer) at = m_mainLayer->convertToWorldSpace(point);
  label->setPosition(at);
  container->addChild(label, 8, kBubbleLabelTag);
  label->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::MoveBy::create(3.5f, engine::Point(dx, dy)), engine::FadeOut::create(3.5f), nullptr),
      engine::RemoveSelf::create(true), nullptr));
}

void TKMainController::removeBubbleLabel(engine::Node* label) {
  if (label) label->removeFromParentAndCleanup(true);
}

void TKMainController::updateSelectionBar(float percent, const engine::Point& point) {
  if (!m_selectionBar) {
    if (!m_scene) return;
    m_selectionBar = engine::Sprite::create();
    for (int i = 0; i < 3; ++i) {
      engine::Sprite* arrow = engine::Sprite::create(kArrowPlain);
      if (!arrow) arrow = engine::Sprite::create();
      arrow->setPosition(0, 30.0f * (i + 1));
      m_selectionBar->addChild(arrow, kSelectionBarOrder, kSelectionArrowTags[i]);
    }
    m_selectionBar->setPosition(point.x, point.y + 60);
    m_scene->addChild(m_selectionBar, kSelectionBarOrder);
  } else {
    m_selectionBar->setPosition(point.x, point.y + 60);
    const int filled = percent > 75 ? 3 : percent > 50 ? 2 : percent > 25 ? 1 : 0;
    for (int i = 0; i < 3; ++i) {
      auto* arrow = dynamic_cast<engine::Sprite*>(m_selectionBar->getChildByTag(kSelectionArrowTags[i]));
      if (!arrow) continue;
      if (engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(i < filled ? kArrowFilled : kArrowPlain)) {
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
  if (designCentre) target.y = window.height / (2 * (window.height / 640));
  target = m_mainLayer->convertToWorldSpace(target);
  const engine::Point cell = m_mainLayer->convertToWorldSpace(Settings::getPositionAt(m_backgroundLayer, point));
  const engine::Point position = Settings::getValidPointToMoveAroundPoint(
      engine::Point(target.x - cell.x, target.y - cell.y));
  if (duration == 0) {
    m_mainLayer->setPosition(position);
  } else {
    m_mainLayer->runAction(engine::MoveTo::create(duration, position));
  }
}

bool TKMainController::isObjectDraggingMode(GridPoint, const engine::Point& touch) {
  if (!m_movingObject) return false;
  if (m_movingObject->isMyTouch(touch)) {
    if (m_movingObject->getObjectTouchState() != kObjectTouchStateOverlap) {
      m_movingObject->setObjectTouchState(kObjectTouchStateDragged);
    }
    return true;
  }
  if (!m_movingObject->getIsNewlyBought()) m_movingObject->setObjectTouchState(kObjectTouchStatePlaced);
  confirmMove();
  return false;
}

void TKMainController::setTouchDiffFromBaseForDrag(GridPoint, TKUIObject*) {}

void TKMainController::objectSelectTouchEventAtModelPoint(GridPoint, const engine::Point&) {
  if (m_movingObject) {
    confirmMove();
    return;
  }
  TKUIObject* touched = m_touchedObject;
  if (!touched || !touched->getIsMovable()) return;
  m_movingObject = touched;
  m_touchedObject = nullptr;
  touched->setCurrentLocation(touched->getObjectLocation());
  touched->selectForMoving();
}

void TKMainController::singleTouchEventAtModelPoint(GridPoint point, const engine::Point& touch) {
  m_touchedObject = nullptr;
  if (m_movingObject) {
    confirmMove();
    return;
  }
  TKUIObject* object = m_gridController ? m_gridController->findObjectInGridTouchWindowNearModelPointAndTouchPoint(point, touch) : nullptr;
  if (!object || object->getIsBubbleEffectRunning()) return;
  engine::RefPtr<TKUIObject> held = engine::RefPtr<TKUIObject>::retain(object);
  object->applyBubbleEffect();
  object->handelClickOnObject();
}

bool TKMainController::applyCurrentActionOnTouchesMovedAtModelPoint(GridPoint point) {
  if (!m_movingObject) return false;
  if (m_extendedGridController && m_extendedGridController->isValidLocationToMove(point, m_movingObject, m_backgroundLayer)) {
    m_movingObject->resetHighlight();
  } else {
    m_movingObject->highlightObjectOnOverLap();
  }
  m_movingObject->setCurrentLocation(point);
  m_movingObject->setLayerPosition(Settings::getPositionAt(m_backgroundLayer, point));
  return true;
}

void TKMainController::confirmMove() {
  TKUIObject* object = m_movingObject;
  if (!object) return;
  engine::RefPtr<TKUIObject> held = engine::RefPtr<TKUIObject>::retain(object);
  m_movingObject = nullptr;
  object->resetHighlight();
  const GridPoint from = object->getObjectLocation();
  GridPoint to = object->getCurrentLocation();
  if (!m_extendedGridController || !m_extendedGridController->isValidLocationToMove(to, object, m_backgroundLayer)) {
    to = makeGridPoint(-1, -1);
  }
  object->confirmMoveModelAndUIObjectToLoction(to, Settings::getPositionAt(m_backgroundLayer, to), false);
  if (to.x < 0 || to.y < 0) return;
  object->reOrder(m_mainLayer, 1824);
  if (m_gridController && from != to) m_gridController->moveTKUIObjectInObjectAreaGrid(from, to, m_backgroundLayer);
}


bool TKMainController::removeObject(TKUIObject* object, tk_kRemoveOperationType operation) {
  if (!object) return false;
  if (!object->getIsInventoryMovable() && !object->getIsDeletable()) return false;
  engine::RefPtr<TKUIObject> held = engine::RefPtr<TKUIObject>::retain(object);
  TKObject* model = object->getobjectModel();
  TKGameState* state = TKGameState::sharedGameState();
  bool removed = true;
  if (operation == kRemoveOperationToInventory) {
    TKInventoryManager* inventory = state->getInventoryManager();
    removed = inventory && model && inventory->addItemForKey(model->getStoreKey(), 1, object->getPosition(), false);
    removeAttributeWindow(true, false);
  }
  if (!removed) return false;
  if (TKFarmManager* farms = state->getFarmManager()) {
    farms->removeObject(model, static_cast<tk_kObjectType>(object->getObjectType()));
  }
  if (m_gridController) m_gridController->removeObject(model);
  return true;
}

void TKMainController::removeExpandadObject(TKUIObject* object) {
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
  if (engine::ParticleSystem* burst = engine::ParticleSystem::create("ExplodingRing.plist")) {
    burst->setPosition(point);
    m_mainLayer->addChild(burst, kToolDropEffectOrder);
  }
}

bool TKMainController::upgradeStorage(TKUIObject* object) {
  return object && TKStorageController::sharedTKStorageController()->upgradeStorage(object);
}

void TKMainController::adjustFenceForModelPoint(GridPoint point, bool record) {
  auto* fence = dynamic_cast<TKUIDecoration*>(m_movingObject);
  if (!fence) return;
  const GridPoint previous = fence->getCurrentLocation();
  fence->setCurrentLocation(point);
  if (previous.x >= 0 && previous.y >= 0) fence->adjustFence(previous, true, true, record);
  fence->adjustFence(point, true, true, record);
}

bool TKMainController::applyCurrentActionOnTouchesEndAfterMoveAtModelPoint(GridPoint, bool) {
  m_touchedObject = nullptr;
  KWLog::log("\n LOG: TKMainController:: placing after a purchase is not available");
  return false;
}

void TKMainController::featureObjectsBubbleEffectCallback(int type, TKUIObject*) {
  KWLog::log("\n LOG: TKMainController:: feature of object type %d", type);
}

void TKMainController::setPurchaseObjInfo(TKShopPurchaseObjectDto* purchase) {
  if (purchase) purchase->retain();
  if (m_purchaseObjInfo) m_purchaseObjInfo->release();
  m_purchaseObjInfo = purchase;
}

void TKMainController::flushMainController() {
  if (s_sharedController == this) s_sharedController = nullptr;
  if (m_flushed) return;
  m_flushed = true;
  removeAttributeWindow(true, true);
  m_currentOperation = nullptr;
  m_movingObject = m_selectedObject = m_touchedObject = nullptr;
  m_selectionBar = nullptr;
  m_roadSideShop = nullptr;
  setPurchaseObjInfo(nullptr);
  if (m_mainLayer) m_mainLayer->release();
  m_mainLayer = nullptr;
  if (m_scene) {
    if (m_scene->getChildByTag(kControlLayerTag)) m_scene->removeChildByTag(kControlLayerTag, true);
    m_scene->removeFromParentAndCleanup(true);
    m_scene->release();
  }
  m_scene = nullptr;
  m_controlLayer = nullptr;
  if (m_gridController) m_gridController->release();
  m_gridController = nullptr;
  if (m_extendedGridController) m_extendedGridController->release();
  m_extendedGridController = nullptr;
  if (m_backgroundLayer) m_backgroundLayer->release();
  m_backgroundLayer = nullptr;
}

void TKMainController::updateAndLogCurrency(int32_t amount, kGArithmaticOperationType operation,
                                            kGPremiumItemType currency, const std::string& reason) {
  TKGameState* state = TKGameState::sharedGameState();
  TKUser* user = state->getUser();
  switch (currency) {
    case kGPremiumItemTypeGems:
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
  TKAnalyticsManager::sharedTKAnalyticsManager()->logCurrencyUpdateEvent(amount, operation, currency, reason);
}

// ---- sold roadside items, Facebook id, social login and partner services ----

void TKMainController::handleShopItemSoldNotification(KWArray* soldItems) {
  m_lastSoldItems = KWRef<KWArray>::retain(soldItems);
  if (m_roadSideShop) m_roadSideShop->itemsSoldedNotification(soldItems);
  TKControlLayer* hud = TKControlLayer::existingControlLayer();
  if (auto* shop = hud ? dynamic_cast<TKRoadSideShopLayer*>(hud->getChildByTag(kRoadSideShopPopUpTag)) : nullptr) {
    shop->itemsSold(soldItems);
  }
}

void TKMainController::checkToUpdateFacebookIdOnServer(const std::string& facebookId) {
  releaseFacebookRequest();
  TKUser* user = TKGameState::sharedGameState()->getUser();
  if (!user) return;
  const std::string stored = user->getFacebookId();
  if (!stored.empty() && stored == facebookId) return;
  KWRef<KWMap> body = KWMakeRef<KWMap>();
  body->setKeyValue("facebook_id", KWMakeRef<KWString>(facebookId).get());
  user->setFaceBookId(facebookId);
  m_facebookRequest = new VGRequestHandler(this, "user/" + user->getUserId() + "/fb/update", kFacebookUpdateTag,
                                           kKWRequestMethodPost, false);
  m_facebookRequest->start(body.get());
}

void TKMainController::vgRequestSucess(VGRequestHandler* handler) {
  if (handler == m_facebookRequest) releaseFacebookRequest();
}

void TKMainController::vgRequestFailed(VGRequestHandler* handler, unsigned int) {
  if (handler == m_facebookRequest) releaseFacebookRequest();
}

void TKMainController::SLSocialWrapperSuccess(SLCUser*) {}

void TKMainController::SLSocialWrapperInstalledFriendsSuccess(const std::string&, const std::string&) {
  KWUserDefaults* defaults = KWUserDefaults::sharedInstance();
  defaults->setKeyValue("facebookConnected", 1);
  defaults->persist();
}

void TKMainController::socialProcessStarted() { TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume(); }

void TKMainController::socialProcessEnded() {}

void TKMainController::tesseraProcessStarted() {
  KWLog::log("\n LOG: TKMainController::tesseraProcessStarted() called");
  TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume();
}

void TKMainController::tesseraProcessEnded() {}
