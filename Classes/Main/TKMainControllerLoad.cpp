// TKMainController: loading the farm objects onto the farm layer and the start-up flow that
// follows (truck, scenery, story, start-up popups, daily-login raccoon, return-day events).
#include "TKMainController.h"

#include <ctime>
#include <vector>

#include "Classes/Common/TKItemKeys.h"
#include "Classes/Farm/TKFarmDepth.h"
#include "Classes/Social/TKSocialQuestManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "Classes/Backend/Models/TKPllowPatch.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/Farm/TKEnvironmentNode.h"
#include "Classes/Farm/TKExtendedGridController.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/Farm/TKUIHabitant.h"
#include "Classes/Farm/TKUIMaker.h"
#include "Classes/Farm/TKUIObjectFactory.h"
#include "Classes/Farm/TKUIPllowPatch.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/Notifications/TKNotificationManager.h"
#include "Classes/Social/TKNeighborVisitManager.h"
#include "Classes/Sound/TKEnvironmentalSoundController.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/Backend/Models/TKGiftModel.h"
#include "Classes/UI/Gifts/TKGiftManager.h"
#include "Classes/UI/Gifts/TKUIGiftBox.h"
#include "Classes/UI/ItemSale/TKItemSaleModel.h"
#include "Classes/UI/ItemSale/TKItemsSaleManager.h"
#include "Classes/UI/MoleMine/TKMoleMineManager.h"
#include "Classes/UI/Visitors/TKNpcVisitorManager.h"
#include "Classes/UI/NewsPaper/TKMailBoxManager.h"
#include "Classes/UI/Orders/TKOrderTruck.h"
#include "Classes/UI/Orders/TKOrdersManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/Quests/TKQuestManager.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopManager.h"
#include "Classes/UI/TKDailyLogin/TKDailyLoginLayer.h"
#include "Classes/UI/TKDailyLogin/TKRacoon.h"
#include "Classes/UI/TKStoryLayer/TKStoryLayer.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersManager.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TMXLayer.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "services/tessera/TesseraX.h"
#include "virtual_goods/catalogue/VGProduct.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace {
constexpr int32_t kSecondsPerDay = 86400;

// Splits seconds since 1970 into a calendar date in the device's time zone. The tm fields count
// years from 1900 and months from 0, so tm_year 124 and tm_mon 0 become 2024 and 1. localtime_r
// fills the caller's struct instead of a shared static one.
void localDate(int64_t time, int* year, int* month, int* day) {
  std::time_t t = static_cast<std::time_t>(time);
  std::tm parts{};
  localtime_r(&t, &parts);
  *year = parts.tm_year + 1900;
  *month = parts.tm_mon + 1;
  *day = parts.tm_mday;
}
}  // namespace

// ---- loading the farm objects ----

void TKMainController::placeObject(TKObject* model, bool expansion, bool replaceImageFirst, tk_kObjectType kind) {
  if (!model || !m_mainLayer) return;
  TKUIObject* sprite = TKUIObjectFactory::createUIObjectFromModelR(model, m_backgroundLayer.get());
  if (!sprite) return;
  if (replaceImageFirst) sprite->replaceImagewithCCbi(false);
  // Added at its drawing order at once: a farm of thousands is not moved about twice per object.
  sprite->calculateNewZIndex(expansion ? 0 : kFarmDepthPlaced);
  m_mainLayer->addChild(sprite, sprite->getZIndex());
  TKGridController* grid = expansion ? m_extendedGridController.get() : m_gridController.get();
  if (grid) grid->updateObjectAreaGrid(sprite, sprite->getObjectLocation(), sprite->getObjectSize(), m_backgroundLayer.get());
  switch (kind) {
    case kObjectTypeTree:
    case kObjectTypeExpansion:
      sprite->replaceImagewithCCbi(false);
      break;
    case kObjectTypeRoadsideShop: {
      TKGameState* state = TKGameState::sharedGameState();
      const kNeighborVisitFrom from = state->getNeighborVisitFrom();
      if (state->getGameMode() != kGameModeVisitingNeighbour) break;
      if (from == 1 || from == 2) {
        sprite->applyBubbleEffect();
        sprite->handelClickOnObject();
      }
      if (TKRoadSideShopManager* shops = state->getRoadsideShopMananger()) shops->showBlinkNotificationOnshop();
      break;
    }
    case kObjectTypeHabitat:
      if (auto* habitat = dynamic_cast<TKUIHabitant*>(sprite)) habitat->populateAnimalsFromServer(m_backgroundLayer.get());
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
  // The references held here keep the models alive even if placing one of them removes another
  // from the farm's list. Entries of another class become empty slots, which placeObject skips.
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
  placeFarmObjects(visiting);
  if (!visiting) addTruck();
  fillFreeOrderPositions();
  // Visitors walk only on the own farm.
  if (!visiting) {
    if (TKNpcVisitorManager* visitors = state->getOwnNPCVisitorManager()) visitors->loadNPCs();
  }

  // The farm is built: from now on a pause saves the unsent changes and a return may resync.
  TKGameRestartManager* restart = TKGameRestartManager::getSharedInstance();
  if (restart->getIsGameRestartable() < 0) {
    KWLog::log("\n LOG: TKMainController:: game may restart on resume");
    restart->gameCanRestartOnResume();
  }
  // Coming home is no new session.
  if (mode == kGameModeOwnFarm && state->getNeighborManager()->getInternalMode() != kVisitModeGoingHome) {
    if (TKUser* user = state->getUser()) user->updateSessionNumber();
    TKAnalyticsManager::sharedTKAnalyticsManager()->logSessionEvent("SESSIONSTART");
  }

  if (m_mainLayer && m_mainLayer->getChildByTag(kPopUpTagAmbientSound)) m_mainLayer->removeChildByTag(kPopUpTagAmbientSound, true);
  addFarmBoundaries();
  playAmbientSound();
  decideTouchDetectionType();
  showFarmOrStory();
  runStartUpFlow(visiting);
  addNotificationIconOnGiftCatalog();
}

// Room in the farm layer for the farm's listed objects (the bulk of a grown farm) at once.
void TKMainController::reserveFarmChildren(TKFarm* farm, bool visiting) {
  if (!m_mainLayer) return;
  size_t objects = 0;
  // Trees, expansions, habitats and makers are placed as well but are not counted here, so the
  // total is less than the number of children that may follow. A null list adds 0.
  for (KWArray* list : {farm->getDecorations(), farm->getFeaturedItems(), farm->getroadsideShops(), farm->getPatches(),
                        visiting ? farm->getNeighborBarns() : farm->getBarns(),
                        visiting ? farm->getNeighborSilos() : farm->getSilos(), farm->getObstacles()}) {
    objects += list ? static_cast<size_t>(list->count()) : 0;
  }
  m_mainLayer->reserveChildren(objects);
}

void TKMainController::placeFarmObjects(bool visiting) {
  TKFarmManager* farms = TKGameState::sharedGameState()->getFarmManager();
  // On the first load no current farm may be chosen yet; it is set here and then read again. If
  // there still is none, nothing is placed.
  if (farms && !farms->getCurrentFarm()) farms->setCurrentFarm();
  TKFarm* farm = farms ? farms->getCurrentFarm() : nullptr;
  if (!farm) return;
  // Must come before the first placeList call, since reserving room is of use only while the
  // children are still to be added.
  reserveFarmChildren(farm, visiting);
  // One log line for the notifications of the whole farm, not two per growing object.
  TKNotificationManager::sharedNotificationManager()->holdAdditionLog();
  // For lists the caller has to release, which here are the ones from getters ending in R. The
  // other lists belong to the farm and go straight to placeList; passing one of them through here
  // would release a reference this method does not own.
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
  // A visit reads the neighbour's barns and silos from separate lists. reserveFarmChildren makes
  // the same choice, so the two must be changed together.
  placeList(visiting ? farm->getNeighborBarns() : farm->getBarns(), false, kObjectTypeBarn);
  placeList(visiting ? farm->getNeighborSilos() : farm->getSilos(), false, kObjectTypeSilo);
  placeList(farm->getObstacles(), false, kObjectTypeObstacle);
  // Closes the hold opened before the first list. A return added between the two would leave the
  // log held.
  TKNotificationManager::sharedNotificationManager()->releaseAdditionLog();
}

void TKMainController::playAmbientSound() {
  if (!m_mainLayer) return;
  TKEnvironmentalSoundController* sound = TKEnvironmentalSoundController::sharedControler();
  if (!sound) return;
  // A sound without a parent is added, and its creation reference is then given up to the layer.
  // One that already has a parent must not be released again, so it is just played.
  const bool fresh = sound->getParent() == nullptr;
  if (fresh) m_mainLayer->addChild(sound, 0, kPopUpTagAmbientSound);
  if (fresh) sound->release();
  sound->playEnvironmentSound();
}

void TKMainController::showFarmOrStory() {
  engine::Director* director = engine::Director::getInstance();
  // With the story step done, the farm scene takes over unless it is already running, and pending
  // tutorials resume. Otherwise the story scene is shown and the farm waits. If no story scene can
  // be made, the step is marked done so that the next start goes straight to the farm.
  if (TKTutorialManager::stepDone(kTutorialStepStory)) {
    if (m_scene && director->getRunningScene() != m_scene.get()) director->replaceScene(m_scene.get());
    if (TKTutorialManager* tutorial = TKTutorialManager::current()) tutorial->resumeTutorialsIfPending();
  } else if (engine::Scene* story = TKStoryLayer::getStoryScene()) {
    director->replaceScene(story);
  } else if (TKTutorialManager* tutorial = TKTutorialManager::current()) {
    // A story that cannot be read leaves no one on the loading screen: it counts as skipped.
    KWLog::log("\n LOG: TKMainController:: no opening story to show; the farm follows");
    tutorial->setDone(kTutorialStepStory);
    if (m_scene && director->getRunningScene() != m_scene.get()) director->replaceScene(m_scene.get());
  }
}

// The visited neighbour's delivered boxes stand where they were put down; the visitor's postman
// brings none and the visitor cannot open them (a visit ignores taps on them).
void TKMainController::placeVisitedFarmsGiftBoxes(TKGiftManager* gifts) {
  KWArray* boxes = gifts ? gifts->getGiftBoxes() : nullptr;
  for (int i = 0; boxes && i < boxes->count(); ++i) {
    auto* box = dynamic_cast<TKGiftModel*>(boxes->getValueAtIndex(i));
    if (box && box->isDelivered()) TKUIGiftBox::addGiftBoxToGrid(box);
  }
}

// Second half of loadObjects, run once the farm stands. Tutorial steps decide what may appear, so
// popups, gift boxes and the raccoon do not get in the way of a guided start. The train, the
// mailbox and the charity button are handled on a visit too.
void TKMainController::runStartUpFlow(bool visiting) {
  TKGameState* state = TKGameState::sharedGameState();
  const tk_kGameMode mode = state->getGameMode();
  if (!visiting) {
    state->startPostMechanism();
    TKTrainOrdersManager* train = state->getTrainOrdersManager();
    const bool trainOrdersEnabled = train && train->isTrainOrdersEnabled();
    // Start-up popups wait for the login note, for any guided tutorial to end and for the train
    // intro. The intro counts only where train orders are enabled: with them disabled, a player
    // who never saw it still gets the popups.
    if (TKTutorialManager::stepDone(kTutorialStepDailyLoginNote) && !TKTutorialManager::guidedTutorialRunning() &&
        (TKTutorialManager::stepDone(kTutorialStepTrainIntro) || !trainOrdersEnabled)) {
      if (TKPopUpManager* popups = state->getPopUpManager()) popups->showStartUpPopUpIfAvailable();
      if (mode == kGameModeOwnFarm) state->getGiftManager()->placeAlreadyRecievedGiftBoxes();
    }
  } else {
    placeVisitedFarmsGiftBoxes(state->getGiftManager());
  }

  // Until this step is done, a visit from 3 to a neighbour not yet liked plays the tutorial. If
  // the neighbour has been liked already, the step is embedded without playing it.
  if (!TKTutorialManager::stepDone(kTutorialStepVisitLike)) {
    TKTutorialManager* tutorial = TKTutorialManager::current();
    if (visiting && !state->getNeighbourLiked() && state->getNeighborVisitFrom() == 3) {
      if (tutorial) tutorial->playTutorial(kTutorialStepVisitLike);
    } else if (state->getNeighbourLiked()) {
      if (tutorial) tutorial->embedTutorialBit(kTutorialStepVisitLike);
    }
  }
  if (TKTutorialManager::stepDone(kTutorialStepDailyLoginNote) && !visiting) checkToAddDailyLoginRaccon();
  if (TKTrainOrdersManager* train = state->getTrainOrdersManager()) {
    train->loadStation();
    train->loadUITrain();
    train->showLevelUpIfRequired();
  }

  TKGameRestartManager* restart = TKGameRestartManager::getSharedInstance();
  // The flag is cleared right after the report, so loading another farm later, for example on a
  // visit, does not report the return day again.
  if (restart->getIsFirstTimeFlag()) {
    reportReturnDay();
    restart->setIsFirstTimeFlag(false);
  }
  // Announces the watched achievements completed during a visit, once back home.
  if (!visiting) {
    if (TKSocialQuestManager* socialQuests = state->getSocialQuestManager())
      engine::Director::getInstance()->getScheduler()->scheduleSelector(
          ENGINE_SCHEDULE_SEL(TKSocialQuestManager::checkAndShowAcheivementNotification), socialQuests, 1.0f, false);
  }
  setVisibilityOfMailBoxBlinking();
  if (m_controlLayer) m_controlLayer->setCharityWaterEnable();
}

void TKMainController::setVisibilityOfMailBoxBlinking() {
  TKGameState* state = TKGameState::sharedGameState();
  TKMailBoxManager* mailbox = state->getNewsPaperManager();
  TKSpecialItemsSaleManager* sales = state->getSpecialItemsSaleManager();
  // Away from the own farm, or without either manager, the sprite is neither shown nor hidden. On
  // the own farm a missing or inactive sale hides it, so calling this again brings the mailbox up
  // to date.
  if (state->getGameMode() != kGameModeOwnFarm || !mailbox || !sales) return;
  TKItemSaleModel* sale = sales->checkAndGetActiveSaleItemData(false);
  if (sale && sale->isActive())
    mailbox->showBlinkingSprite();
  else
    mailbox->hideBlinkingSprite();
}

// Counts full periods of 24 hours since the account was created, starting at 1, not calendar days.
// 86399 seconds after creation gives 0 + 1 = 1, and 86400 seconds gives 1 + 1 = 2. A creation time
// equal to or later than the server time gives 0.
int TKMainController::returnDay(int64_t serverTime, int64_t createdTime) {
  const int64_t difference = serverTime - createdTime;
  if (difference <= 0) return 0;
  return static_cast<int>(difference / kSecondsPerDay) + 1;
}

// An empty name means there is nothing to report, which covers day 0, day 1 and days after 4. The
// name also serves as the key for the TapJoy value in the game config, so changing the text here
// breaks that lookup.
std::string TKMainController::returnDayEventName(int day) {
  if (day == 2) return "Return2ndDay";
  if (day == 3 || day == 4) return "Return" + std::to_string(day) + "rdDay";
  return "";
}

void TKMainController::reportReturnDay() {
  TKGameState* state = TKGameState::sharedGameState();
  TKUser* user = state->getUser();
  VGGameConfig* config = VGGameConfig::sharedInstance();
  // Without a user the day is 0, which leads to an empty event name, so the services below get no
  // event.
  const int day = user ? returnDay(VGGameLoader::sharedInstance()->getServerTime(), user->getCreatedTime()) : 0;
  const std::string event = returnDayEventName(day);
  if (config->isTesseraIntegrated()) {
    if (!event.empty()) TesseraX::sharedInstance()->logEvent(event);
    // Does not depend on the return day: it runs on other days too, as long as Tessera itself is
    // integrated. The delegate is set before loading starts, so this controller is already in
    // place for callbacks.
    if (config->isGooglePlusIntegrated() && TKTutorialManager::stepDone(kTutorialStepShippedNote)) {
      TesseraX::sharedInstance()->setDelegate(this);
      TesseraX::sharedInstance()->loadGooglePlus(config->getGooglePlusURL());
    }
  }
  if (config->isTapJoyIntegrated() && !event.empty()) {
    const std::string value = config->getTapJoyEventValueForKey(event);
    if (!value.empty()) KWUtil::tapjoyPPEActionComplete(value);
  }
}

// Resets the layer before scaling it, since the reset would otherwise undo the scale, and moves it
// last, when the scale is final. An object still being moved is confirmed first so that no
// half-finished move carries over into the new farm.
void TKMainController::adjustLayerPositionOnLoad() {
  if (!m_mainLayer) return;
  m_mainLayer->resetDefaults();
  m_mainLayer->setScale(TKUtil::getScaleFactor());
  if (m_movingObject) confirmMove();
  m_objectDragging = false;
  const engine::Point home = TKGameConstants::sharedGameConstants()->getHomeLocation();
  // Aims four grid columns past the home location. The casts drop fractions before the 4 is added:
  // a home of (20.7, 12.3) gives the grid point (24, 12).
  moveLayerToModelPoint(makeGridPoint(static_cast<int32_t>(home.x) + 4, static_cast<int32_t>(home.y)), 0, false);
}

void TKMainController::addTruck() {
  if (!m_mainLayer) return;
  engine::Node* holder = engine::Node::create();
  m_mainLayer->addChild(holder, 0, kTruckNodeTag);
  TKOrderTruck* truck = TKOrderTruck::sharedInstance();
  if (!truck) return;
  // The truck is one shared instance that may still hang under the holder of an earlier load, so
  // it is detached before it gets a new parent. Passing false keeps it from being cleaned up, as
  // it is used again at once.
  truck->removeFromParentAndCleanup(false);
  truck->setParentNode(holder);
  holder->addChild(truck, 0, kTruckNodeTag);
  TKGameState* state = TKGameState::sharedGameState();
  auto* item = dynamic_cast<VGProduct*>(VGObject::getObjectForKey(TKItemKey::kTruck));
  const TKUser* user = state->getUser();
  // With a truck visible from level 5, a level 4 player gets position 1; at level 5 it is 0,
  // provided the arrival step is done. If the product or the user is missing, the tutorial step
  // alone decides.
  const bool hidden =
      (item && user && user->getLevel() < item->getVisibleFromLevel()) || !TKTutorialManager::stepDone(kTutorialStepTruckArrival);
  truck->resetTruckPosition(hidden ? 1 : 0);
}

void TKMainController::fillFreeOrderPositions() {
  TKOrdersManager* orders = TKGameState::sharedGameState()->getOrdersManager();
  if (!orders) return;
  // The map arrives with a reference that adopt takes over, so it is released when this method
  // ends and needs no release call of its own.
  KWRef<KWMap> filled = KWRef<KWMap>::adopt(orders->getFilledPosMapR());
  orders->addOrderToMapIfAvailable(filled.get());
}

void TKMainController::addFarmBoundaries() {
  if (!m_mainLayer) return;
  if (engine::Sprite* edge = engine::Sprite::create("train_env_edge.png")) {
    edge->setScale(2.0f);
    edge->setPosition(2116, 3250);
    m_mainLayer->addChild(edge, 1);
  }
  // Old scenery is removed before new is added, so loading again does not stack it. Its order of
  // -2 keeps it behind the edge at 1 and the truck's holder at 0.
  if (m_mainLayer->getChildByTag(kPopUpTagScenery)) m_mainLayer->removeChildByTag(kPopUpTagScenery, true);
  if (engine::Node* scenery = TKEnvironmentNode::getInstance()) {
    scenery->setTag(kPopUpTagScenery);
    scenery->setAnchorPoint(engine::Point(0.5f, 0.5f));
    scenery->setPosition(-820, 220);
    scenery->setScale(2.0f);
    m_mainLayer->addChild(scenery, -2, kPopUpTagScenery);
  }
  if (TKMoleMineManager* mine = TKGameState::sharedGameState()->getMoleMineManager()) mine->loadMoleMine();
}

// Compares calendar dates, not elapsed time: a last use at 23:50 and a check at 00:10 the next day
// is 20 minutes apart but offers the bonus. Both times are turned into dates in the device's time
// zone. Without user stats the last use is 0, a date in 1969 or 1970, so the bonus counts as
// available.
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
  // This goes by elapsed seconds, unlike the date check above. It stands before the raccoon
  // lookup, so a broken streak is reset even when a raccoon is already on the farm.
  if (now - lastUse >= kDailyLoginStreakBreak) {
    if (TKQuestManager* quests = state->getQuestManager()) quests->resetQuestState(TKDailyLoginLayer::kDailyLoginQuestAction);
  }
  // One raccoon at a time: a second check on the same farm finds it standing.
  if (!m_mainLayer || m_mainLayer->getChildByTag(kRaccoonTag)) return;
  TKRacoon* raccoon = TKRacoon::getInstance();
  if (!raccoon) return;
  raccoon->setPositionByGridPoint(makeGridPoint(16, 12));
  // Added under kRaccoonTag, the tag the check above looks for; changing one without the other
  // would let a second raccoon in.
  m_mainLayer->addChild(raccoon, kRaccoonZOrder, kRaccoonTag);
}

