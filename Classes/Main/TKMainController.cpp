// TKMainController: scene construction and tear-down, loading the farm objects, the attribute
// window, bubble label, long-press bar, layer scrolling and the delegate callbacks.
#include "TKMainController.h"

#include <ctime>
#include <vector>

#include "Classes/Farm/HelloWorld.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "Classes/Backend/Models/TKAnimal.h"
#include "Classes/UI/GiftPopUp/TKGiftPaperLayer.h"
#include "Classes/Backend/Models/TKHabitant.h"
#include "Classes/Levels/TKLevelController.h"
#include "Classes/UI/NewsPaper/TKNewsPaperLayer.h"
#include "Classes/UI/Orders/TKOrdersPopup.h"
#include "Classes/UI/Quests/TKQuestsPopUp.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersManager.h"
#include "Classes/Backend/Models/TKTrees.h"
#include "Classes/Social/TKTreeRevivalManager.h"
#include "Classes/Social/TKHelpModel.h"
#include "Classes/Catalogue/FarmObjects/TKVGTreeProduct.h"
#include "Classes/Farm/TKUIAnimal.h"
#include "Classes/UI/Gifts/TKUIGiftBox.h"
#include "Classes/Farm/TKUIHabitant.h"
#include "Classes/UI/MoleMine/TKUIMoleMine.h"
#include "Classes/Farm/TKUIObstacle.h"
#include "Classes/Farm/TKUITree.h"
#include "Classes/Catalogue/FarmObjects/TKVGProduct.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "virtual_goods/catalogue/VGBuyBucket.h"
#include "Classes/UI/AttributeWindow/TKAttributeWindow.h"
#include "Classes/Farm/TKEnvironmentNode.h"
#include "Classes/Sound/TKEnvironmentalSoundController.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "Classes/Storage/TKInventoryManager.h"
#include "Classes/UI/Orders/TKOrderTruck.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/TKDailyLogin/TKRacoon.h"
#include "Classes/Storage/TKStorageController.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/UI/Operations/TKToolGenerationController.h"
#include "platform/engine/ParticleSystem.h"
#include "Classes/UI/TKStoryLayer/TKStoryLayer.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/Farm/TKUIObjectFactory.h"
#include "Classes/Farm/TKUIHabitant.h"
#include "Classes/Farm/TKUIMaker.h"
#include "Classes/Farm/TKUIPllowPatch.h"
#include "Classes/Backend/Models/TKPllowPatch.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopLayer.h"
#include "Classes/UI/RoadSideShop/TKUIRoadsideShop.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "services/tessera/TesseraX.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/catalogue/VGProduct.h"
#include "virtual_goods/network/VGRequestHandler.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"
#include "platform/os/os.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/Farm/TKExtendedGridController.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/UI/MoleMine/TKMoleMineManager.h"
#include "Classes/UI/Operations/TKOperation.h"
#include "Classes/Farm/TKShopPurchaseObjectDto.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Farm/TKUIDecoration.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/Common/TKUtil.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TMXLayer.h"
#include "platform/engine/TMXTiledMap.h"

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
// Taps and moves.
constexpr int kAnimalStep = 9;
constexpr int kOrdersBoardStep = 28;
constexpr int kWitheredTreeStep = 46;
constexpr int kShopCategoryAnimals = 4;
constexpr int kIgnoredObstacleState = 2;
constexpr int kIgnoredTreeState = 3;
constexpr int kMineWindowState = 2;
constexpr int kNoticeBoardKind = 42;
constexpr int32_t kOffGrid = 255;
constexpr float kFloatingRise = 220;
const engine::Color3B kFloatingColour(255, 255, 255);
const engine::Color3B kNoPenBorder(255, 0, 0);
const engine::Color3B kPenBorder(255, 225, 0);

bool offGrid(GridPoint point) {
  return point.x < 0 || point.y < 0 || point.x == kOffGrid || point.y == kOffGrid;
}

TKFarm* currentFarm() {
  TKFarmManager* farms = TKGameState::sharedGameState()->getFarmManager();
  return farms ? farms->getCurrentFarm() : nullptr;
}

bool isAnimalSprite(TKUIObject* object) { return dynamic_cast<TKUIAnimal*>(object) != nullptr; }

bool treeNeedsHelp(TKUIObject* object) {
  auto* tree = dynamic_cast<TKUITree*>(object);
  return tree && tree->doNeedHelpFromNeighbor();
}

int treeStateOf(TKUIObject* object) {
  auto* tree = dynamic_cast<TKUITree*>(object);
  return tree ? tree->getCurrentState() : -1;
}

// A revival record for the tree whose help is not yet given keeps the tree closed.
bool revivalPending(TKTrees* tree) {
  TKTreeRevivalManager* revivals = TKGameState::sharedGameState()->getTreeRevivalManager();
  if (!tree || !revivals) return false;
  TKHelpModel* help = revivals->getTreeRevivalModelByTreeObject(tree);
  return help && help->getHelpStatus() != 1;
}

struct BuyPrice {
  kGPremiumItemType currency;
  int value;
};

// The catalogue product's price in its buy currency.
BuyPrice buyPriceOf(VGObject* item) {
  auto* product = dynamic_cast<VGProduct*>(item);
  const int currency = TKUtil::getBuyCurrencyType(product);
  VGBuyBucket* bucket = product ? product->getBuyBucketForCurrency(static_cast<int16_t>(currency)) : nullptr;
  return {static_cast<kGPremiumItemType>(currency), bucket ? bucket->getValue() : 0};
}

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

// ---- taps ----

void TKMainController::selectAndOpenWindow(TKUIObject* object, const engine::Point& touch) {
  object->setObjectTouchState(kObjectTouchStateSelected);
  m_selectedObject = object;
  createAttributeWindow(m_scene, touch);
}

void TKMainController::singleTouchEventAtModelPoint(GridPoint point, const engine::Point& touch) {
  TKGameState* state = TKGameState::sharedGameState();
  if (TKFarm* farm = currentFarm()) farm->resetGrowingCropsArray();
  if (m_selectedObject) {
    hideSelectionBar();
    m_selectedObject = nullptr;
  }
  if (TKTrainOrdersManager* train = state->getTrainOrdersManager()) {
    if (train->isTrainMovingDuringTutorial()) return;
  }
  bool objectHit = false;
  if (m_movingObject) {
    if (isAnimalSprite(m_movingObject)) {
      confirmAnimalAddition(m_movingObject->getObjectLocation());
    } else {
      confirmMove();
    }
  } else {
    if (m_mainLayer) {
      if (auto* raccoon = dynamic_cast<TKRacoon*>(m_mainLayer->getChildByTag(kRaccoonTag))) {
        if (raccoon->handleSingleTouchEvent(point, touch)) return;
      }
    }
    TKUIObject* object =
        m_gridController ? m_gridController->findObjectInGridTouchWindowNearModelPointAndTouchPoint(point, touch) : nullptr;
    if (object) {
      objectHit = true;
      engine::RefPtr<TKUIObject> held = engine::RefPtr<TKUIObject>::retain(object);
      const int kind = object->getObjectType();
      if (ignoreObjectOnNeighbor(object)) return;
      if (auto* obstacle = dynamic_cast<TKUIObstacle*>(object)) {
        if (obstacle->getCurrentState() == kIgnoredObstacleState) return;
      }
      if (treeStateOf(object) == kIgnoredTreeState) return;
      if (kind == kObjectTypeGiftBox) {
        if (auto* box = dynamic_cast<TKUIGiftBox*>(object)) box->handleTouch();
        return;
      }
      if (object->getIsBubbleEffectRunning()) return;
      if (tutorialActive() && !object->isInTutorialMode()) return;
      handelClickOnObjects(object);
      setTouchDiffFromBaseForDrag(point, object);
      switch (kind) {
        case kObjectTypeCrop:
        case kObjectTypeMaker:
        case kObjectTypeAnimal:
        case kObjectTypeObstacle:
          selectAndOpenWindow(object, touch);
          break;
        case kObjectTypeTree: {
          object->setObjectTouchState(kObjectTouchStateSelected);
          m_selectedObject = object;
          auto* tree = dynamic_cast<TKTrees*>(object->getobjectModel());
          if (revivalPending(tree)) break;
          if (state->getGameMode() != kGameModeOwnFarm) break;
          auto* row = tree ? dynamic_cast<TKVGTreeProduct*>(tree->getVGObject()) : nullptr;
          if (!stepDone(kWitheredTreeStep) && tree && row && tree->getState() == 0 &&
              tree->getCurrentHarvestCount() == row->getHarvestFrequency()) {
            if (TKTutorialManager* t = tutorial()) t->playTutorial(kWitheredTreeStep);
          }
          createAttributeWindow(m_scene, touch);
          break;
        }
        case kObjectTypeHabitat: {
          object->setObjectTouchState(kObjectTouchStateSelected);
          m_selectedObject = object;
          const bool windowAllowed = !tutorialActive() || stepDone(kAnimalStep);
          auto* pen = dynamic_cast<TKHabitant*>(object->getobjectModel());
          if (windowAllowed && pen && pen->getCurrentstate() != 0) {
            createAttributeWindow(m_scene, touch);
          } else if (m_controlLayer) {
            m_controlLayer->openShop(kShopCategoryAnimals, "");
          }
          break;
        }
        default:
          break;
      }
    }
  }
  if (m_movingObject || objectHit) return;
  handleSpecialObjsSingleTouchEvent(point, touch);
}

bool TKMainController::ignoreObjectOnNeighbor(TKUIObject* object) {
  if (!object || TKGameState::sharedGameState()->getGameMode() != kGameModeVisitingNeighbour) return false;
  switch (object->getObjectType()) {
    case kObjectTypeTree:
      return !treeNeedsHelp(object);
    case kObjectTypeRoadsideShop:
    case kObjectTypeMailbox:
    case kObjectTypeMysteryBox:
      return false;
    default:
      return true;
  }
}

void TKMainController::handelClickOnObjects(TKUIObject* object) {
  if (!object) return;
  if (object->getObjectType() == kObjectTypeOrderBoard && !stepDone(kOrdersBoardStep) && !object->isInTutorialMode()) {
    return;
  }
  object->applyBubbleEffect();
  object->handelClickOnObject();
}

bool TKMainController::handleSpecialObjsSingleTouchEvent(GridPoint point, const engine::Point& touch) {
  if (tutorialActive()) return false;
  TKGameState* state = TKGameState::sharedGameState();
  if (Settings::isModelPointValid(point, m_backgroundLayer)) {
    engine::Node* holder = m_mainLayer ? m_mainLayer->getChildByTag(kTruckNodeTag) : nullptr;
    auto* truck = holder ? dynamic_cast<TKOrderTruck*>(holder->getChildByTag(kTruckNodeTag)) : nullptr;
    if (truck && Settings::isModelPointOnRoadPath(point)) return truck->handleSingleTouchEvent(point, touch);
    return false;
  }
  if (TKTrainOrdersManager* train = state->getTrainOrdersManager()) {
    if (train->handleSpecialObjsSingleTouchEvent(point, touch)) return true;
  }
  if (state->getGameMode() == kGameModeOwnFarm && m_mainLayer) {
    auto* mine = dynamic_cast<TKUIMoleMine*>(m_mainLayer->getChildByTag(TKUIMoleMine::kMineTag));
    if (mine && mine->confirmToucheOnMine(point, touch)) {
      m_selectedObject = mine;
      if (mine->getMineState() == kMineWindowState) {
        createAttributeWindow(m_scene, touch);
      } else if (TKMoleMineManager* manager = state->getMoleMineManager()) {
        manager->handleTouchOnMoleMine();
      }
      return true;
    }
  }
  comingSoonClicks(point, touch);
  return false;
}

bool TKMainController::isComingSoonCell(GridPoint point) {
  if (point.y == 33 && point.x >= 44 && point.x <= 49) return true;
  return (point.x == 48 || point.x == 49) && point.y >= 33 && point.y <= 35;
}

void TKMainController::comingSoonClicks(GridPoint point, const engine::Point&) {
  if (TKGameState::sharedGameState()->getGameMode() == kGameModeVisitingNeighbour) return;
  if (!isComingSoonCell(point)) return;
  showFloatingMessage("MESSAGE_COMING_SOON", Settings::getPositionAt(m_backgroundLayer, point));
}

void TKMainController::featureObjectsBubbleEffectCallback(int type, TKUIObject* object) {
  KWLog::log("\n LOG: TKMainController:: feature of object type %d", type);
  TKGameState* state = TKGameState::sharedGameState();
  TKControlLayer* hud = TKControlLayer::existingControlLayer();
  TKPopUpManager* popups = state->getPopUpManager();
  const bool canAdd = !popups || popups->canAdd();
  KWLocaleManager* locale = KWLocaleManager::sharedInstance();
  switch (type) {
    case kObjectTypeHome:
    case kObjectTypeMailbox:
    case kObjectTypeGiftShop: {
      TKObject* model = object ? object->getobjectModel() : nullptr;
      auto* product = model ? dynamic_cast<VGProduct*>(model->getVGObject()) : nullptr;
      if (product) {
        const TKUser* user = state->getUser();
        const engine::Point at = object->getPosition();
        if (!product->isActive()) {
          showFloatingMessage("FEATURE_UNDER_MAINTAINANCE", at);
        } else if (user && product->getVisibleFromLevel() > user->getLevel()) {
          addBubbleLabel(locale->getValueForKey("FEATURE_UNLOCK_AT_LEVEL") + std::to_string(product->getVisibleFromLevel()),
                         at, 0, kFloatingRise, false, kFloatingColour, false);
        } else if (canAdd && popups) {
          if (type == kObjectTypeHome) {
            if (TKQuestsPopUp* quests = TKQuestsPopUp::create()) {
              quests->setTag(kQuestsPopUpTag);
              popups->addAndShowPopUp(quests);
              TKAnalyticsManager::sharedTKAnalyticsManager()->logUIOpenEventId("ACHIEVEMENTSUIOPEN");
            }
          } else if (type == kObjectTypeMailbox) {
            if (hud && hud->getChildByTag(kNewsPaperTag)) hud->removeChildByTag(kNewsPaperTag, true);
            if (TKNewsPaperLayer* paper = TKNewsPaperLayer::create()) {
              paper->setTag(kNewsPaperTag);
              popups->addAndShowPopUp(paper);
              TKAnalyticsManager::sharedTKAnalyticsManager()->logUIOpenEventId("NEWSPAPERUIOPEN");
              if (hud) hud->hideTopHud(true);
            }
          } else {
            // The gift manager cannot tell new cards yet: the catalogue opens.
            if (hud && hud->getChildByTag(kGiftPaperTag)) hud->removeChildByTag(kGiftPaperTag, true);
            if (TKGiftPaperLayer* gifts = TKGiftPaperLayer::create()) {
              gifts->setTag(kGiftPaperTag);
              popups->addAndShowPopUp(gifts);
              if (hud) hud->hideTopHud(true);
              TKAnalyticsManager::sharedTKAnalyticsManager()->logForGiftCatalog("GIFTCATALOGOPEN", "", "");
            }
          }
        }
      }
      if (type == kObjectTypeHome && hud) hud->closeSocialUiIfOpen();
      break;
    }
    case kObjectTypeOrderBoard: {
      if (m_ignoreObjectClick) return;
      m_ignoreObjectClick = true;
      if (!canAdd || !popups) {
        m_ignoreObjectClick = false;
        return;
      }
      if (hud && hud->getChildByTag(kOrdersPopUpTag)) return;
      if (TKOrdersPopup* orders = TKOrdersPopup::create()) {
        orders->setTag(kOrdersPopUpTag);
        popups->addAndShowPopUp(orders);
      } else {
        m_ignoreObjectClick = false;
      }
      break;
    }
    case kNoticeBoardKind:
      TesseraX::sharedInstance()->openGlitterpop();
      break;
    default:
      break;
  }
}

// ---- moving and placing ----

void TKMainController::showFloatingMessage(const std::string& key, const engine::Point& point) {
  addBubbleLabel(KWLocaleManager::sharedInstance()->getValueForKey(key), point, 0, kFloatingRise, false,
                 kFloatingColour, false);
}

void TKMainController::setTouchDiffFromBaseForDrag(GridPoint point, TKUIObject* object) {
  if (!object || (point.x == 0 && point.y == 0)) {
    m_dragOffset = makeGridPoint(0, 0);
    return;
  }
  const GridPoint location = object->getObjectLocation();
  m_dragOffset = makeGridPoint(location.x - point.x, location.y - point.y);
}

void TKMainController::objectSelectTouchEventAtModelPoint(GridPoint point, const engine::Point& touch) {
  if (TKFarm* farm = currentFarm()) farm->resetGrowingCropsArray();
  if (m_movingObject) {
    confirmMove();
    m_movingObject = nullptr;
    return;
  }
  TKUIObject* picked = m_selectedObject ? m_selectedObject : m_touchedObject;
  if (!picked) return;
  if (treeStateOf(picked) == kIgnoredTreeState) return;
  if (!picked->getIsMovable()) return;
  engine::RefPtr<TKUIObject> held = engine::RefPtr<TKUIObject>::retain(picked);
  removeAttributeWindow(false, false);
  m_movingObject = picked;
  createAttributeWindow(m_scene, touch);
  m_selectedObject = nullptr;
  m_touchedObject = nullptr;
  setTouchDiffFromBaseForDrag(point, picked);
  picked->setCurrentLocation(picked->getObjectLocation());
  picked->selectForMoving();
  TKGameState::sharedGameState()->stopPosting();
}

bool TKMainController::isObjectDraggingMode(GridPoint point, const engine::Point& touch) {
  if (!m_movingObject) return false;
  if (m_movingObject->isMyTouch(touch)) {
    if (m_movingObject->getObjectTouchState() != kObjectTouchStateOverlap) {
      m_movingObject->setObjectTouchState(kObjectTouchStateDragged);
    }
    setTouchDiffFromBaseForDrag(point, m_movingObject);
    TKGameState::sharedGameState()->stopPosting();
    return true;
  }
  if (!m_movingObject->getIsNewlyBought()) m_movingObject->setObjectTouchState(kObjectTouchStatePlaced);
  if (isAnimalSprite(m_movingObject)) {
    confirmAnimalAddition(m_movingObject->getObjectLocation());
  } else {
    confirmMove();
  }
  return false;
}

bool TKMainController::applyCurrentActionOnTouchesMovedAtModelPoint(GridPoint point) {
  TKUIObject* object = m_movingObject;
  if (!object) return false;
  const GridPoint target = makeGridPoint(point.x + m_dragOffset.x, point.y + m_dragOffset.y);
  const engine::Point pixel = Settings::getPositionAt(m_backgroundLayer, target);
  if (m_extendedGridController && m_extendedGridController->isValidLocationToMove(target, object, m_backgroundLayer)) {
    object->resetHighlight();
    if (target != object->getObjectLocation()) adjustFenceForModelPoint(target, false);
  } else if (!isAnimalSprite(object)) {
    object->highlightObjectOnOverLap();
  } else {
    object->updateBorders(penWithRoomAt(object, target) ? kPenBorder : kNoPenBorder);
  }
  object->setLayerPosition(pixel);
  if (m_attributeWindow) m_attributeWindow->adjustPosition(false);
  return true;
}

bool TKMainController::applyCurrentActionOnTouchesEndAfterMoveAtModelPoint(GridPoint point, bool alreadyPaid) {
  if (m_selectedObject) {
    hideSelectionBar();
    m_selectedObject = nullptr;
  }
  m_dragOffset = makeGridPoint(0, 0);
  TKUIObject* object = m_movingObject;
  if (!object) return false;
  engine::RefPtr<TKUIObject> held = engine::RefPtr<TKUIObject>::retain(object);
  if (object->getIsNewlyBought() && !alreadyPaid && !checkObjectPurchased(point)) return false;
  if (setDragTouchEndLocationOfObject(point)) return true;
  if (!object->getIsNewlyBought()) showFloatingMessage("NOT_ENOUGH_SPACE", object->getPosition());
  confirmMove();
  return true;
}

void TKMainController::dropMovingObject() {
  TKUIObject* object = m_movingObject;
  m_movingObject = nullptr;
  m_objectDragging = false;
  if (object) {
    engine::RefPtr<TKUIObject> held = engine::RefPtr<TKUIObject>::retain(object);
    object->removeBorders();
    if (object->getParent()) object->removeFromParentAndCleanup(true);
  }
}

bool TKMainController::checkObjectPurchased(GridPoint point) {
  TKUIObject* object = m_movingObject;
  if (!object) return false;
  if (isAnimalSprite(object)) {
    if (!penWithRoomAt(object, point)) {
      showAnimalRefusal(object, point);
      setPurchaseObjInfo(nullptr);
      dropMovingObject();
      TKGameState::sharedGameState()->resumePosting();
      return false;
    }
  } else if (object->getObjectTouchState() == kObjectTouchStateOverlap) {
    if (object->getObjectType() == kObjectTypeDecoration) adjustFenceForModelPoint(object->getObjectLocation(), false);
    showFloatingMessage("NOT_ENOUGH_SPACE", object->getPosition());
    dropMovingObject();
    // Back to the shop, as for any other refused new object.
    if (m_controlLayer) m_controlLayer->openShop(0, "");
    TKGameState::sharedGameState()->resumePosting();
    return false;
  }
  TKObject* model = object->getobjectModel();
  if (!model) return false;
  TKInventoryManager* inventory = TKGameState::sharedGameState()->getInventoryManager();
  if (inventory && inventory->getInventoryCountForItem(model->getStoreKey()) >= 1) return true;
  KWRef<TKShopPurchaseObjectDto> purchase = KWRef<TKShopPurchaseObjectDto>::adopt(new TKShopPurchaseObjectDto(
      model->getVGObject(), static_cast<tk_kObjectType>(object->getObjectType()), point));
  setPurchaseObjInfo(purchase.get());
  const BuyPrice price = buyPriceOf(model->getVGObject());
  KWRef<TKResourceChecker> checker = KWRef<TKResourceChecker>::adopt(new TKResourceChecker(purchase.get()));
  return checker->canPurchaseItemWithPrice(price.value, price.currency, true, true);
}

bool TKMainController::setDragTouchEndLocationOfObject(GridPoint point) {
  TKUIObject* object = m_movingObject;
  if (!object) return false;
  if (isAnimalSprite(object)) {
    confirmAnimalAddition(point);
    return true;
  }
  if (object->getObjectTouchState() == kObjectTouchStateOverlap) return false;
  const GridPoint location = object->getObjectLocation();
  if (m_gridController) {
    if (offGrid(location) || object->getIsNewlyBought()) {
      m_gridController->updateObjectAreaGrid(object, point, object->getObjectSize(), m_backgroundLayer);
    } else {
      m_gridController->moveTKUIObjectInObjectAreaGrid(location, point, m_backgroundLayer);
    }
  }
  object->proposeMoveModelAndUIObject(point, Settings::getPositionAt(m_backgroundLayer, point));
  return !object->getIsNewlyBought();
}

void TKMainController::confirmMove() {
  TKGameState* state = TKGameState::sharedGameState();
  TKUIObject* object = m_movingObject;
  if (!object || object->getObjectTouchState() == kObjectTouchStateHeld) {
    state->resumePosting();
    return;
  }
  engine::RefPtr<TKUIObject> held = engine::RefPtr<TKUIObject>::retain(object);
  hideSelectionBar();
  state->stopPosting();
  const GridPoint location = object->getObjectLocation();
  const bool overlapping = object->getObjectTouchState() == kObjectTouchStateOverlap;
  const bool bought = m_purchaseObjInfo != nullptr;
  if (offGrid(location) || (bought && (overlapping || object->getObjectType() == kObjectTypeAnimal))) {
    showFloatingMessage("NOT_ENOUGH_SPACE", object->getPosition());
    adjustFenceForModelPoint(location, true);
    if (bought) setPurchaseObjInfo(nullptr);
    // Cells left pointing at this object are cleared, bought or not: it leaves them now.
    if (m_gridController && !offGrid(location) &&
        (!bought || m_gridController->getUIObjectAtModelPoint(location) == object)) {
      m_gridController->updateObjectAreaGrid(nullptr, location, object->getObjectSize(), m_backgroundLayer);
    }
    const bool placedBefore = !object->getIsNewlyBought() && !offGrid(object->getLocationAtSelection());
    if (placedBefore) {
      // A placed object never leaves both grid and scene while its model stays on the farm: it
      // goes back to the cells it was picked up from.
      const GridPoint back = object->getLocationAtSelection();
      object->resetHighlight();
      object->confirmMoveModelAndUIObjectToLoction(back, Settings::getPositionAt(m_backgroundLayer, back), false);
      if (m_gridController) {
        m_gridController->updateObjectAreaGrid(object, back, object->getObjectSize(), m_backgroundLayer);
      }
      object->reOrder(m_mainLayer, kPlacedSpriteOrder);
      object->removeBorders();
      m_movingObject = nullptr;
      m_objectDragging = false;
    } else {
      dropMovingObject();
    }
    if (m_controlLayer) m_controlLayer->openShop(0, "");
    state->resumePosting();
    return;
  }
  if (bought && !overlapping && m_gridController) {
    m_gridController->updateObjectAreaGrid(object, location, object->getObjectSize(), m_backgroundLayer);
  }
  bool fromInventory = false;
  if (object->getIsNewlyBought()) {
    TKObject* model = object->getobjectModel();
    TKInventoryManager* inventory = state->getInventoryManager();
    if (model && inventory && inventory->isItemExistInInventory(model->getStoreKey()) &&
        inventory->consumeItemForKey(model->getStoreKey(), 1)) {
      fromInventory = true;
    } else {
      purchaseProposedObject();
    }
  }
  const GridPoint start = object->getLocationAtSelection();
  object->resetHighlight();
  object->confirmMoveModelAndUIObjectToLoction(location, Settings::getPositionAt(m_backgroundLayer, location), fromInventory);
  const bool moved = location != start;
  if (moved && !offGrid(start)) adjustFenceForModelPoint(start, true);
  adjustFenceForModelPoint(location, moved);
  object->reOrder(m_mainLayer, kPlacedSpriteOrder);
  object->removeBorders();
  removeAttributeWindow(true, false);
  m_movingObject = nullptr;
  m_objectDragging = false;
  state->resumePosting();
}

void TKMainController::purchaseProposedObject() {
  TKUIObject* object = m_movingObject;
  TKObject* model = object ? object->getobjectModel() : nullptr;
  if (!model) return;
  VGObject* item = model->getVGObject();
  const BuyPrice price = buyPriceOf(item);
  const std::string reason = TKUtil::getTKUIObjectType(model->getObjectType()) + "-" + model->getStoreKey() + "-BUY";
  if (m_purchaseObjInfo) {
    KWRef<TKResourceChecker> checker = KWRef<TKResourceChecker>::adopt(new TKResourceChecker(m_purchaseObjInfo));
    checker->performPurchaseActionWithPrice(price.value, price.currency, reason, true);
    setPurchaseObjInfo(nullptr);
  } else {
    KWRef<TKResourceChecker> checker = KWRef<TKResourceChecker>::adopt(new TKResourceChecker(object));
    checker->performPurchaseActionWithPrice(price.value, price.currency, reason, false);
  }
  auto* product = dynamic_cast<TKVGProduct*>(item);
  if (product && product->getXP() != 0) {
    TKLevelController::sharedTKLevelController()->updateExperienceLevel(product->getXP(), object->getPosition());
  }
}

void TKMainController::createAndProposeUIObject(VGObject* item, tk_kObjectType kind, engine::Touch* touch) {
  if (m_movingObject) {
    if (m_movingObject->getIsNewlyBought()) {
      dropMovingObject();
    } else {
      m_movingObject->setObjectTouchState(kObjectTouchStatePlaced);
      confirmMove();
    }
  }
  if (!item || !touch) return;
  const GridPoint point = Settings::getTileModelPointOnTouch(touch, m_backgroundLayer);
  const engine::Point pixel = Settings::getPixelPoint(touch, m_backgroundLayer);
  TKUIObject* object = TKUIObjectFactory::createObject(item, point, pixel, kind);
  if (!object) return;
  addAndProposeObject(object);
  object->release();
}

void TKMainController::addAndProposeObject(TKUIObject* object) {
  if (!object) return;
  object->setIsNewlyBought(true);
  addObjectToLayer(object);
  if ((!m_extendedGridController ||
       !m_extendedGridController->isValidLocationToMove(object->getObjectLocation(), object, m_backgroundLayer)) &&
      !isAnimalSprite(object)) {
    object->setObjectTouchState(kObjectTouchStateOverlap);
  }
  object->proposeMoveModelAndUIObject(makeGridPoint(kOffGrid, kOffGrid), object->getPosition());
  m_movingObject = object;
  m_objectDragging = true;
  object->setObjectTouchState(kObjectTouchStateOverlap);
}

void TKMainController::addObjectToLayer(TKUIObject* object) {
  if (!object || !m_mainLayer) return;
  m_mainLayer->addChild(object);
  if (engine::Node* parent = object->getParent()) parent->reorderChild(object, TKUIObject::kRaisedZ);
}

void TKMainController::adjustFenceForModelPoint(GridPoint point, bool record) {
  if (!m_movingObject || m_movingObject->getObjectType() != kObjectTypeDecoration) return;
  auto* fence = dynamic_cast<TKUIDecoration*>(m_movingObject);
  if (!fence) return;
  const GridPoint previous = fence->getCurrentLocation();
  fence->setCurrentLocation(point);
  if (previous.x >= 0 && previous.y >= 0) fence->adjustFence(previous, true, true, record);
  fence->adjustFence(point, true, true, record);
}

// ---- animals ----

namespace {
// The pen at the point, or null.
TKUIHabitant* penAt(TKGridController* grid, GridPoint point) {
  return grid ? dynamic_cast<TKUIHabitant*>(grid->getUIObjectAtModelPoint(point)) : nullptr;
}
int animalTypeOf(TKUIObject* animal) {
  auto* model = animal ? dynamic_cast<TKAnimal*>(animal->getobjectModel()) : nullptr;
  return model ? static_cast<int>(model->getAnimalType()) : -1;
}
int penTypeOf(TKUIHabitant* pen) {
  auto* model = pen ? dynamic_cast<TKHabitant*>(pen->getobjectModel()) : nullptr;
  return model ? model->getHabitatType() : -2;
}
int penCountOf(TKUIHabitant* pen) {
  auto* model = pen ? dynamic_cast<TKHabitant*>(pen->getobjectModel()) : nullptr;
  return model ? model->getAnimalCount() : 0;
}
}  // namespace

bool TKMainController::penWithRoomAt(TKUIObject* animal, GridPoint point) {
  TKUIHabitant* pen = penAt(m_gridController, point);
  return pen && penTypeOf(pen) == animalTypeOf(animal) && penCountOf(pen) < pen->getAnimalLimitCount();
}

void TKMainController::showAnimalRefusal(TKUIObject* animal, GridPoint point) {
  TKUIHabitant* pen = penAt(m_gridController, point);
  if (!pen) {
    showFloatingMessage("PLACE_IN_PENS", Settings::getPositionAt(m_backgroundLayer, point));
    return;
  }
  if (penTypeOf(pen) == animalTypeOf(animal)) {
    showFloatingMessage("ANIMAL_MAX_LIMIT", pen->getPosition());
    return;
  }
  auto* sprite = dynamic_cast<TKUIAnimal*>(animal);
  const std::string typeText = sprite ? sprite->getAnimalTypeString() : "";
  addBubbleLabel(KWLocaleManager::sharedInstance()->getValueForKey("CAN_NOT_MANAGE") + " " + typeText, pen->getPosition(),
                 0, kFloatingRise, false, kFloatingColour, false);
}

bool TKMainController::addAnimal(TKUIObject* animal, GridPoint point) {
  if (!animal) return false;
  engine::RefPtr<TKUIObject> held = engine::RefPtr<TKUIObject>::retain(animal);
  TKUIHabitant* pen = penAt(m_gridController, point);
  animal->removeFromParentAndCleanup(false);
  bool room = false;
  if (pen && penWithRoomAt(animal, point)) {
    TKGameState* state = TKGameState::sharedGameState();
    const int count = penCountOf(pen);
    const int limit = pen->getAnimalLimitCount();
    const TKUser* user = state->getUser();
    if (user && user->getTutorialStep() == kAnimalStep && animalTypeOf(animal) == 1) {
      if (TKTutorialManager* t = tutorial()) t->updateCounter(kAnimalStep);
    }
    state->stopPosting();
    auto* sprite = dynamic_cast<TKUIAnimal*>(animal);
    if (sprite) {
      // The pen takes over one reference.
      sprite->retain();
      sprite->setIsNewlyBought(false);
      pen->addAnimalToHabitant(sprite);
    }
    purchaseProposedObject();
    state->resumePosting();
    room = count + 1 < limit;
  } else {
    showAnimalRefusal(animal, point);
  }
  animal->removeBorders();
  setPurchaseObjInfo(nullptr);
  if (m_movingObject == animal) m_movingObject = nullptr;
  m_objectDragging = false;
  return room;
}

void TKMainController::confirmAnimalAddition(GridPoint point) {
  bool room = addAnimal(m_movingObject, point);
  if (tutorialActive() && stepDone(kAnimalStep)) room = false;
  if (room && m_controlLayer) m_controlLayer->openShop(0, "");
  TKGameState::sharedGameState()->resumePosting();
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
