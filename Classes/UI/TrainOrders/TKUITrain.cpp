// TKUITrain: the track, the timed moves on the server clock, arrival and departure, the intro's
// camera, the cars' layout, taps and the help effects.
#include "TKUITrain.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/Backend/Models/TKTrainModel.h"
#include "Classes/Backend/Models/TKTrainOrderModel.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Common/TKAssetNames.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Levels/TKLevelController.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/TKControlLayer/TKBezierEffectControlLayer.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "TKTrainCar.h"
#include "TKTrainCarHolder.h"
#include "TKTrainEngine.h"
#include "TKTrainOrdersManager.h"
#include "TKTrainOrdersPopUp.h"
#include "TKTrainStation.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace {

// Drives the train in a cycle on server time: scheduleMoveEvent() arms the arrival or the
// departure, the timer's signal method starts moveTrain(), and the end of that move calls
// moveTrainCallback(), which settles the state and may arm the next timer. m_atStation lets taps
// through only while the train stands, m_arriving tells the callback which move has ended, and
// m_tutorialMode selects the intro's stops and leaves out the departure rewards. The cars hang
// from one holder and are placed one after another by tag. The help effects empty maps that the
// orders manager hands out.
constexpr float kIntroCameraSeconds = 0.7f;
constexpr float kCameraToOriginSeconds = 1.0f;
constexpr float kCameraMoveShare = 0.7f;
constexpr GridPoint kCameraAfterDeparture{25, 0};
constexpr GridPoint kFarmOrigin{0, 0};
constexpr const char* kAddNewEvent = "TRAINORDERADDNEW";
// The standing train's tap band on the grid.
constexpr int kTapBandFrom = 8;
constexpr int kTapBandTo = 29;
constexpr int kTapRowLow = -5;
constexpr int kTapRowHigh = -2;
// Car steps along the track.
constexpr float kFirstCarGap = 25;
constexpr float kFirstCarDrop = -35;
constexpr float kCarOverlap = 65;
constexpr float kAnimalCarOverlap = 20;
constexpr float kCarRise = 164 - 35;
constexpr float kAnimalCarRise = 39;
constexpr float kLastCarDrop = 3;
constexpr float kRewardFlightSeconds = 0.7f;
constexpr const char* kCarFramesSheet = "TrainOrders/train_frames.plist";
constexpr const char* kLastCarFrame = "back_car.png";

TKMainController* controller() { return TKMainController::getMainController(); }

TKTrainOrdersManager* trainManager() {
  TKGameState* state = TKGameState::existingGameState();
  return state ? state->getTrainOrdersManager() : nullptr;
}

TKTrainModel* trainModel() {
  TKTrainOrdersManager* manager = trainManager();
  return manager ? manager->getTrainObject() : nullptr;
}

bool onOwnFarm() { return TKGameState::sharedGameState()->getGameMode() == kGameModeOwnFarm; }

engine::Point pointAt(GridPoint cell) {
  TKMainController* main = controller();
  return Settings::getPositionAt(main ? main->getBackgroundTMXLayer() : nullptr, cell);
}

void moveCamera(GridPoint cell, float seconds) {
  if (TKMainController* main = controller()) main->moveLayerToModelPoint(cell, seconds, false);
}

void enableHud(kControlMenuButtonsEnabled mode) {
  TKMainController* main = controller();
  if (TKControlLayer* hud = main ? main->getControlLayer() : nullptr) hud->controlMenuSetEnabled(mode);
}

engine::Scheduler* globalScheduler() { return engine::Scheduler::existingInstance(); }

// The map's keys, ascending as text, without empty ones.
std::vector<std::string> sortedKeys(KWMap* map) {
  // The keys are copied out, so callers can delete entries from the map while they walk the list.
  std::vector<std::string> keys;
  if (!map) return keys;
  for (const auto& entry : *map)
    if (!entry.first.empty()) keys.push_back(entry.first.str());
  std::sort(keys.begin(), keys.end());
  return keys;
}

}  // namespace

TKUITrain::TKUITrain(bool atStation, bool atIntroStop) : m_atStation(atStation), m_atIntroStop(atIntroStop) {
  engine::Layer::init();
  // The last car's and the shadows' frames.
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  if (!frames->spriteFrameByName(kLastCarFrame)) frames->addSpriteFramesWithFile(kCarFramesSheet);
  m_carHolder = engine::RefPtr<TKTrainCarHolder>::retain(TKTrainCarHolder::create());
  m_carHolder->setAnchorPoint(engine::Point(0.5f, 0.5f));
  addChild(m_carHolder.get());
  // The engine may be missing; getEngine() then gives none, and the methods that use it test for
  // that.
  if (TKTrainEngine* engineNode = TKTrainEngine::getInstance())
    m_carHolder->addChild(engineNode, kCarDepthBase, kEngineTag);
  setPositionOfTrain(atStation, atIntroStop);
}

// A timer left in the scheduler would call into a destroyed train.
TKUITrain::~TKUITrain() { unscheduleMoveTimers(); }

void TKUITrain::resourceNeededCallback(bool bought, int gemsPaid) {
  if (TKTrainOrdersManager* manager = trainManager()) manager->resourceNeededCallback(bought, gemsPaid);
}

TKTrainEngine* TKUITrain::getEngine() const {
  return dynamic_cast<TKTrainEngine*>(m_carHolder->getChildByTag(kEngineTag));
}

TKTrainCar* TKUITrain::getCar(int tag) const { return dynamic_cast<TKTrainCar*>(m_carHolder->getChildByTag(tag)); }

int TKUITrain::getCarCount() const {
  int count = 0;
  // Tags 1 to 4 stand for the car ids 0 to 3, and a missing car simply adds nothing.
  for (int tag = 1; tag <= 4; ++tag) count += getCar(tag) ? 1 : 0;
  return count;
}

bool TKUITrain::isArrivalArmed() const { return isScheduled(ENGINE_SCHEDULE_SEL(TKUITrain::signalTrainArrival)); }

bool TKUITrain::isDepartureArmed() const {
  return isScheduled(ENGINE_SCHEDULE_SEL(TKUITrain::signalTrainDeparture));
}

void TKUITrain::unscheduleMoveTimers() {
  engine::Scheduler* scheduler = globalScheduler();
  if (!scheduler) return;
  scheduler->unscheduleSelector(ENGINE_SCHEDULE_SEL(TKUITrain::signalTrainArrival), this);
  scheduler->unscheduleSelector(ENGINE_SCHEDULE_SEL(TKUITrain::signalTrainDeparture), this);
}

void TKUITrain::flushAll() {
  if (engine::Scheduler* scheduler = globalScheduler()) {
    scheduler->unscheduleSelector(ENGINE_SCHEDULE_SEL(TKUITrain::moveCameraToStation), this);
    scheduler->unscheduleSelector(ENGINE_SCHEDULE_SEL(TKUITrain::moveCameraFromStation), this);
    // The stop animation was scheduled with the engine as its target, so it has to be cancelled
    // against the engine and not the train.
    if (TKTrainEngine* engineNode = getEngine())
      scheduler->unscheduleSelector(ENGINE_SCHEDULE_SEL(TKTrainEngine::playEngineStopAnim), engineNode);
  }
  unscheduleMoveTimers();
}

void TKUITrain::placeAt(GridPoint cell) { setPosition(pointAt(cell)); }

void TKUITrain::setPositionOfTrain(bool atStation, bool atIntroStop) {
  // The intro stop counts only for a standing train: atStation false with atIntroStop true clears
  // the flag and puts the train at the start of the track.
  m_atIntroStop = atStation && atIntroStop;
  if (!atStation) {
    placeAt(kTrackStart);
    return;
  }
  m_arriving = false;
  placeAt(atIntroStop ? kIntroStop : kStationStop);
}

void TKUITrain::scheduleMoveEvent(bool) {
  TKTrainOrdersManager* manager = trainManager();
  TKTrainModel* train = manager ? manager->getTrainObject() : nullptr;
  if (!train) return;
  const int64_t now = VGGameLoader::sharedInstance()->getServerTime();
  const int64_t arrival = train->getTrainArrivedAt();
  // Both timers are cleared before one is set, so an arrival and a departure are not armed
  // together however often this is called.
  unscheduleMoveTimers();
  if (arrival > now) {
    // The timer fires early by the length of the move, so that the train stops at the arrival
    // time. If the move took 10 seconds, an arrival 60 seconds away gives 50, and one 4 seconds
    // away gives -6, which is raised to 0 and starts at once.
    const float delay = static_cast<float>(arrival - now) - kTowardsStationMoveTime;
    scheduleOnce(ENGINE_SCHEDULE_SEL(TKUITrain::signalTrainArrival), std::max(delay, 0.0f));
  } else {
    // An arrival at 1000 with a stay of 300 leaves 200 seconds at time 1100. At 1400 the result is
    // -100, so an overdue train is sent off without delay.
    const float delay = static_cast<float>(arrival + manager->getTrainOnStationInterval() - now);
    scheduleOnce(ENGINE_SCHEDULE_SEL(TKUITrain::signalTrainDeparture), std::max(delay, 0.0f));
  }
}

void TKUITrain::applyTrainOnStationLoadSettings() {
  scheduleMoveEvent();
  if (TKTrainEngine* engineNode = getEngine()) engineNode->applyStopEngineSmokeSettings();
}

void TKUITrain::signalTrainArrival(float) {
  m_atStation = false;
  m_atIntroStop = false;
  unscheduleMoveTimers();
  // The cars are brought up to date before the move, so the train rolls in with the cars of the
  // current model. Without a model the present cars stay.
  updateTrainCars(trainModel());
  playSound("arrival");
  moveTrain(true);
}

void TKUITrain::signalTrainDeparture(float) {
  m_atStation = false;
  unscheduleMoveTimers();
  TKTrainOrdersManager* manager = trainManager();
  if (!manager) return;
  // The manager's calls may drop its reference to this train.
  engine::RefPtr<TKUITrain> self = engine::RefPtr<TKUITrain>::retain(this);
  if (onOwnFarm() && !m_tutorialMode) {
    TKTrainModel* train = manager->getTrainObject();
    // The number is read before departTrain(), which has the manager award and generate orders, so
    // the request sent afterwards carries the session as it was before.
    const int session = train ? train->getTrainSessionNum() : 0;
    manager->setTrainMoveType(kTrainMoveTypeSentAway);
    KWArray* requested = manager->getHelpRequiredOrdersR();
    departTrain();
    manager->sendCancelAllhelpRequestToServer(true, session, false, false, requested);
  } else {
    manager->updateOrdersSetExpired(false);
    departTrain();
  }
}

void TKUITrain::departTrain() {
  m_atStation = false;
  // Repeated here because applyTutorialStartSettings() calls this method directly; a departure
  // timer still armed would send the train off a second time.
  unscheduleMoveTimers();
  engine::RefPtr<TKUITrain> self = engine::RefPtr<TKUITrain>::retain(this);
  playSound("departure");
  moveTrain(false);
  if (onOwnFarm() && !m_tutorialMode) {
    if (TKTrainOrdersManager* manager = trainManager()) manager->awardRewardsAndGenerateOrdersOnTrainDeparture();
  }
  refreshStationIcon();
}

void TKUITrain::refreshStationIcon() {
  TKMainController* main = controller();
  HelloWorld* layer = main ? main->getMainLayer() : nullptr;
  engine::Node* node = layer ? reinterpret_cast<engine::Node*>(layer)->getChildByTag(TKTrainStation::kStationTag) : nullptr;
  // Passing true does not force the sign on: the station hides it when no help is requested and
  // does nothing on the own farm.
  if (auto* station = dynamic_cast<TKTrainStation*>(node)) station->displayNotificationIcon(true);
}

void TKUITrain::moveTrain(bool toStation) {
  if (TKTrainOrdersManager* manager = trainManager()) manager->setTrainMoving(true);
  TKTrainEngine* engineNode = getEngine();
  if (engineNode) engineNode->applyMoveEngineSmokeSettings();
  // This also drops the closing callback of an unfinished move, so moveTrainCallback() runs for
  // the new move only.
  stopAllActions();
  engine::ActionInterval* eased = nullptr;
  if (toStation) {
    m_arriving = true;
    // The move begins at a fixed cell wherever the train was, so its length and speed are the same
    // each time.
    placeAt(kTrackStart);
    eased = engine::EaseIn::create(engine::MoveTo::create(kTowardsStationMoveTime, pointAt(kStationStop)), kMoveEaseRate);
    if (engineNode) {
      engineNode->playAnimation(TKTrainEngine::kDefaultTimeline);
      // Runs once, kEngineStopLead before the train halts: with a move of 10 seconds and a lead of
      // 2 it would fire after 8.
      if (engine::Scheduler* scheduler = globalScheduler())
        scheduler->scheduleSelector(ENGINE_SCHEDULE_SEL(TKTrainEngine::playEngineStopAnim), engineNode, 0.0f, 0,
                                    kTowardsStationMoveTime - kEngineStopLead, false);
    }
  } else {
    m_arriving = false;
    // The intro has its own stop and its own end of track, so m_tutorialMode must be set before
    // the departure starts.
    placeAt(m_tutorialMode ? kIntroStop : kStationStop);
    const GridPoint end = m_tutorialMode ? kIntroTrackEnd : kTrackEnd;
    eased = engine::EaseOut::create(engine::MoveTo::create(kFromStationMoveTime, pointAt(end)), kMoveEaseRate);
    if (engineNode) engineNode->playAnimation(TKTrainEngine::kSlowStartTimeline);
  }
  // The callback is the second step and so runs only when the move is complete; it reads
  // m_arriving, which both branches above have set.
  runAction(engine::Sequence::createWithTwoActions(
      eased, engine::CallFunc::create(this, ENGINE_CALLFUNC_SEL(TKUITrain::moveTrainCallback))));
}

void TKUITrain::moveTrainCallback() {
  TKTrainOrdersManager* manager = trainManager();
  if (!manager) return;
  engine::RefPtr<TKUITrain> self = engine::RefPtr<TKUITrain>::retain(this);
  // In the intro the moving flag stays set, because the first train's arrival follows directly and
  // its own callback clears it.
  if (!m_tutorialMode) manager->setTrainMoving(false);
  if (m_arriving) {
    TKTrainModel* train = manager->getTrainObject();
    // Points are given only to a train that has none yet, and only then is the train passed to the
    // delta manager; a later arrival of the same train keeps its points.
    if (train && !train->isTrainPointsSet()) {
      train->setTrainOrderRewardTrainPoints(manager->getTrainBasePoints());
      TKDeltaManager::sharedDeltaManager()->addObject(train, kObjectTypeTrain);
    }
    // Once the arrival time has been reached, this arms the departure.
    scheduleMoveEvent();
    playSound("steamEffect");
    // From here on taps on the train are accepted, until the next signal or departure clears the
    // flag.
    m_atStation = true;
    if (TKTrainEngine* engineNode = getEngine()) engineNode->applyStopEngineSmokeSettings();
    TKAnalyticsManager::sharedTKAnalyticsManager()->logTrainOrdersAddNew(kAddNewEvent);
    enableHud(kControlMenuButtonsEnabledAll);
    return;
  }
  if (!m_tutorialMode) {
    // On the own farm the next move is timed from the manager's current train. On a neighbour's
    // farm no timer is set here, so the departed train stays away.
    if (onOwnFarm()) scheduleMoveEvent();
    return;
  }
  // The intro departure is over: the first train comes in.
  m_tutorialMode = false;
  // The camera goes to the farm's origin first, and the timer below sends it on to the station
  // when that second is over.
  moveCamera(kFarmOrigin, kCameraToOriginSeconds);
  if (engine::Scheduler* scheduler = globalScheduler())
    scheduler->scheduleSelector(ENGINE_SCHEDULE_SEL(TKUITrain::moveCameraToStation), this, 0.0f, 0,
                                kCameraToOriginSeconds, false);
  // This comes before signalTrainArrival(), which takes the cars from the manager's train and
  // starts the move at once.
  manager->generateNewTrainOrders(0, false, false);
  m_arriving = true;
  signalTrainArrival();
}

void TKUITrain::moveCameraToStation(float) {
  // Cancelling the timer here means that a direct call leaves no second camera move waiting.
  if (engine::Scheduler* scheduler = globalScheduler())
    scheduler->unscheduleSelector(ENGINE_SCHEDULE_SEL(TKUITrain::moveCameraToStation), this);
  // The camera's move lasts 0.7 of the train's: 7 seconds for a train move of 10.
  moveCamera(kStationStop, kCameraMoveShare * kTowardsStationMoveTime);
}

void TKUITrain::moveCameraFromStation(float) {
  if (engine::Scheduler* scheduler = globalScheduler())
    scheduler->unscheduleSelector(ENGINE_SCHEDULE_SEL(TKUITrain::moveCameraFromStation), this);
  moveCamera(kCameraAfterDeparture, kCameraMoveShare * kFromStationMoveTime);
}

void TKUITrain::applyTutorialStartSettings() {
  // The controls stay disabled through the departure and the arrival after it, until
  // moveTrainCallback() enables them with the train at the station.
  enableHud(kControlMenuButtonsEnabledNone);
  // Set before departTrain(), which reads it to start from the intro stop and to leave out the
  // rewards.
  m_tutorialMode = true;
  moveCamera(kIntroStop, kIntroCameraSeconds);
  departTrain();
  // The wait equals the length of the first camera move, so the train is shown at its stop before
  // the camera follows it.
  if (engine::Scheduler* scheduler = globalScheduler())
    scheduler->scheduleSelector(ENGINE_SCHEDULE_SEL(TKUITrain::moveCameraFromStation), this, 0.0f, 0,
                                kIntroCameraSeconds, false);
}

void TKUITrain::updateTrainCars(TKTrainModel* train) {
  KWMap* cars = train ? train->getTrainCarsMap() : nullptr;
  // The order matters: each car is placed from the one before it, so \"0\" has to be handled
  // before \"1\". Without a map the list is empty and nothing changes.
  for (const std::string& key : sortedKeys(cars)) {
    char* end = nullptr;
    // The end pointer exposes trailing text: \"2\" is read whole, while \"2x\" stops at the x and
    // is skipped.
    const long id = std::strtol(key.c_str(), &end, 10);
    // Car ids run from "0" to "3"; another key would land on a wrong tag.
    if (*end != '\0' || id < 0 || id > 3) {
      KWLog::log("\n LOG: train car id %s skipped", key.c_str());
      continue;
    }
    // An entry that is not a map still yields a car, with type 0 and colour 0.
    KWMap* car = asKWMap(cars->getValueForKey(key));
    const int type = car ? car->getIntValueForKey("carType", 0) : 0;
    const int colour = car ? car->getIntValueForKey("carColor", 0) : 0;
    addOrUpdateTrainCar(static_cast<int>(id) + 1, type, colour);
  }
}

void TKUITrain::addOrUpdateTrainCar(int tag, int type, int colour) {
  TKTrainCar* car = getCar(tag);
  if (!car) {
    car = TKTrainCar::getInstance();
    if (!car) return;
    // A higher tag gets a lower depth, so each car is drawn behind the one ahead of it.
    m_carHolder->addChild(car, kCarDepthBase - tag, tag);
  }
  // The holder's origin is the fallback when the engine or the car ahead, or its picture, is
  // missing.
  engine::Point at(0, 0);
  if (tag == 1) {
    TKTrainEngine* engineNode = getEngine();
    if (engineNode && engineNode->getEngineImage()) {
      const float width = engineNode->getEngineImage()->boundingBox().size.width;
      // With the engine at x 0 and 300 wide, the first car stands at -325, -35.
      at = engine::Point(engineNode->getPositionX() - width - kFirstCarGap, kFirstCarDrop);
    }
  } else {
    // The width comes from the picture of the car ahead, so that car must already have been
    // updated.
    TKTrainCar* before = getCar(tag - 1);
    if (before && before->getCarImage()) {
      const float width = before->getCarImage()->boundingBox().size.width;
      const float animal = before->getCarType() == kTrainCarsTypeAnimal ? 1.0f : 0.0f;
      // Behind a car at -325, -35 that is 200 wide, the next stands at -460, 94. If the car ahead
      // is an animal car, the step is 155 across and 168 up, which gives -480, 133.
      at = engine::Point(before->getPositionX() - (width - kCarOverlap + kAnimalCarOverlap * animal),
                         before->getPositionY() + kCarRise + kAnimalCarRise * animal);
      if (type == kTrainCarsTypeLast) at.y -= kLastCarDrop;
    }
  }
  car->setPosition(at);
  car->updateCarImage(type, colour);
}

bool TKUITrain::handleSingleTouchEvent(GridPoint point, const engine::Point&) {
  if (!m_atStation) return false;
  // The band slants with the grid, as both ends move with the row: at y -3 it takes x from 5 to
  // 26, at y -5 from 3 to 24.
  const bool inBand = point.y + kTapBandFrom <= point.x && point.x <= point.y + kTapBandTo &&
                      kTapRowLow <= point.y && point.y <= kTapRowHigh;
  if (!inBand) return false;
  engine::RefPtr<TKUITrain> self = engine::RefPtr<TKUITrain>::retain(this);
  if (TKTrainOrdersManager* manager = trainManager()) manager->showTrainOrders(point);
  // The result is false even after the orders were asked for, so the train never reports a tap as
  // taken.
  return false;
}

void TKUITrain::updateUiOnServerUpdates(float) {
  if (engine::Scheduler* scheduler = globalScheduler())
    scheduler->unscheduleSelector(ENGINE_SCHEDULE_SEL(TKUITrain::updateUiOnServerUpdates), this);
  TKTrainOrdersManager* manager = trainManager();
  // With no popup open the updates stay in the manager's map for a later call.
  if (!manager || !manager->getTrainOrdersPopUpIfAvailable()) return;
  KWMap* updates = manager->getServerUpdatesAfterHelpDone();
  if (!updates || updates->count() == 0) return;
  for (const std::string& key : sortedKeys(updates)) {
    // The popup is fetched again for each key, so one that closes during the loop is not used
    // afterwards.
    if (TKTrainOrdersPopUp* popUp = manager->getTrainOrdersPopUpIfAvailable()) popUp->refreshViewForOrderId(key);
    updates->deleteValueForKey(key);
  }
  refreshStationIcon();
}

void TKUITrain::playRewardanimationAfterHelpDone(float) {
  if (engine::Scheduler* scheduler = globalScheduler())
    scheduler->unscheduleSelector(ENGINE_SCHEDULE_SEL(TKUITrain::playRewardanimationAfterHelpDone), this);
  TKTrainOrdersManager* manager = trainManager();
  if (!manager) return;
  engine::RefPtr<TKUITrain> self = engine::RefPtr<TKUITrain>::retain(this);
  TKTrainOrdersPopUp* popUp = manager->getTrainOrdersPopUpIfAvailable();
  const engine::Point xpAt = popUp ? popUp->getXpPos() : engine::Point(0, 0);
  const engine::Point coinAt = popUp ? popUp->getCoinPos() : engine::Point(0, 0);
  const engine::Point voucherAt = popUp ? popUp->getVoucherPos() : engine::Point(0, 0);
  KWMap* responses = manager->getResponseDataAfterHelpDone();
  if (!responses || responses->count() == 0) return;
  for (const std::string& key : sortedKeys(responses)) {
    TKTrainOrderModel* order = manager->getTrainOrderForId(key);
    KWMap* data = asKWMap(responses->getValueForKey(key));
    if (order && data) {
      const int level = data->getIntValueForKey("user_level", 0);
      const auto xps = static_cast<int32_t>(data->getLongLongValueForKey("user_xps", 0));
      if (level > 0 && xps > 0)
        TKLevelController::sharedTKLevelController()->playAinmationOnUpdateExperience(order->getRewardXps(), xpAt,
                                                                                       level, xps);
      // Each effect layer lets go of itself when its icon has landed.
      (new TKBezierEffectControlLayer())
          ->createBezierStars(coinAt, order->getRewardCoins(), kBezierEffectTypeCoins, TKAsset::kCoinIcon,
                              kRewardFlightSeconds);
      (new TKBezierEffectControlLayer())
          ->createBezierStars(voucherAt, order->getRewardTrainPoints(), kBezierEffectTypeTrainPoints,
                              "train_icon.png", kRewardFlightSeconds);
      if (TKTrainOrdersPopUp* open = manager->getTrainOrdersPopUpIfAvailable()) open->updateCellBgImageForState(order);
    }
    responses->deleteValueForKey(key);
  }
  refreshStationIcon();
}

// The names are matched exactly, and a name other than these three plays nothing.
void TKUITrain::playSound(const std::string& name) {
  SoundManager* sound = SoundManager::sharedSoundManager();
  if (!sound) return;
  if (name == "departure") sound->playTrainDepartureEffect();
  if (name == "arrival") sound->playTrainArrivalEffect();
  if (name == "steamEffect") sound->playTrainSteamEffect();
}
