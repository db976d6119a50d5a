// TKOrderTruck: the truck's layout, its route and trips, parking, reward payout, taps, depth and
// culling.
#include "TKOrderTruck.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Classes/Backend/Models/TKOrdersTruckModel.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Common/TKAssetNames.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/Farm/TKFarmDepth.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Levels/TKLevelController.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/TKControlLayer/TKBezierEffectControlLayer.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/FarmStatsUI/TKFarmStatsManager.h"
#include "Classes/UI/Orders/TKOrdersManager.h"
#include "Classes/UI/Orders/TKOrdersPopup.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TMXLayer.h"
#include "services/analytics/TKAnalyticsManager.h"

namespace {

// Holds one reference taken by sharedInstance and given back by purgeSharedInstance.
TKOrderTruck* s_truck = nullptr;

// The road's grid points, by TKOrderTruck::RoutePoint.
const GridPoint kRoute[] = {makeGridPoint(19, 14), makeGridPoint(33, 14), makeGridPoint(34, 15),
                            makeGridPoint(34, 16), makeGridPoint(34, 63)};

// Leg and wait times of the trip, in seconds.
constexpr float kFirstLegOut = 3.0f;
constexpr float kTurn = 0.8f;
constexpr float kLongLeg = 11.0f;
constexpr float kWaitAway = 3.0f;
constexpr float kLastLegBack = 3.0f;
constexpr float kFirstCameraDelay = 3.0f;
constexpr float kFirstCameraMove = 9.0f;
constexpr float kSecondCameraMove = 3.0f;
constexpr float kCoinFlight = 0.7f;
constexpr const char* kNGagePlay = "play";

// The truck draws as if standing 3 rows further down than the cell under it.
constexpr int kDepthRowShift = 3;

// Culling margins, as fractions of the content's size and of the window.
constexpr double kLeftMargin = 0.57;
constexpr double kRightWindow = 1.25;
constexpr double kRightMargin = 0.45;
constexpr double kBottomMargin = 0.4;
constexpr double kTopWindow = 1.18;
constexpr double kTopMargin = 0.7;

// One view state's row: its timeline (none for state 0), whether the goods show and which way
// the truck faces. Sacks follow their own rules.
struct TruckView {
  int state;
  const char* timeline;
  bool boxes;
  // Used as the horizontal scale, so -1 mirrors the truck.
  float facing;
};
const TruckView kViews[] = {
    {kTKtruckDeliverOrder, "Deliver_Order", true, 1},         {kTKtruckTurnDuringOrder, "Turn_During_Order", true, 1},
    {kTKtruckDeliverOrderAway, "Deliver_Order", true, -1},    {kTKtruckReturning, "Returning", false, -1},
    {kTKtruckTurnDuringReturning, "Turn_During_Returning", false, 1},
    {kTKtruckReturningToBoard, "Returning", false, 1},        {kTKtruckParkedWithReward, "Returning_idle", false, 1},
    {kTKtruckParkedEmpty, "Idle", false, 1},
};

// States without a row, such as kTKtruckNormal, give null, and setTruckView then keeps the current
// view.
const TruckView* viewRow(int state) {
  for (const TruckView& row : kViews) {
    if (row.state == state) return &row;
  }
  return nullptr;
}

TKOrdersManager* ordersManager() {
  TKGameState* state = TKGameState::existingGameState();
  return state ? state->getOrdersManager() : nullptr;
}

TKOrdersTruckModel* rewardModel() {
  TKOrdersManager* orders = ordersManager();
  return orders ? orders->getTruckOrder() : nullptr;
}

// Either amount alone is enough. Zero or negative amounts do not count, so a reward that has been
// paid and set to 0 is no longer pending.
bool rewardPending(const TKOrdersTruckModel* reward) {
  return reward && (reward->getCoins() > 0 || reward->getXPs() > 0);
}

// Persisted at once, because resetTruckPosition reads it to choose between driving the truck back
// and parking it straight away.
void storeMarker(int marker) {
  KWUserDefaults* defaults = KWUserDefaults::sharedInstance();
  defaults->setKeyValue(TKOrderTruck::kReachedBoardKey, marker);
  defaults->persist();
}

void removeAttributeWindow() {
  if (TKMainController* controller = TKMainController::getMainController()) controller->removeAttributeWindow(true, false);
}

SoundManager* sound() { return SoundManager::sharedSoundManager(); }

}  // namespace

// ---- making and dropping ----

TKOrderTruck* TKOrderTruck::create() { return engine::createAutoreleased<TKOrderTruck>(); }

// If the layout cannot be read, a bare truck without layout members is returned, which is why
// members are checked before use. The result is autoreleased; sharedInstance adds the reference
// that keeps it.
TKOrderTruck* TKOrderTruck::getInstance() {
  TKOrderTruck* truck = KWReadLayoutView<TKOrderTruck>(kLayoutFile);
  if (!truck) return create();
  truck->reportMissingMembers();
  auto* manager = dynamic_cast<engine::LayoutAnimationManager*>(truck->getUserObject());
  truck->setAnimationManager(manager);
  // The truck becomes the delegate of a manager it holds itself. That ring has to be cut in onExit
  // or in purgeSharedInstance, or the truck stays alive.
  if (manager) manager->setDelegate(truck);
  return truck;
}

TKOrderTruck* TKOrderTruck::sharedInstance() {
  if (!s_truck) {
    s_truck = getInstance();
    if (s_truck) s_truck->retain();
  }
  return s_truck;
}

// The order matters: the pointer is cleared first so that nothing called during removal gets the
// outgoing truck, the manager lets go next, and the reference from sharedInstance is dropped last,
// since it may be the final one.
void TKOrderTruck::purgeSharedInstance() {
  if (!s_truck) return;
  TKOrderTruck* truck = s_truck;
  s_truck = nullptr;
  truck->removeFromParentAndCleanup(true);
  // A truck that never left a scene still holds its manager, which holds it back.
  if (engine::LayoutAnimationManager* manager = truck->getAnimationManager()) manager->setDelegate(nullptr);
  truck->release();
}

TKOrderTruck::TKOrderTruck() {
  TKOrdersTruckModel* reward = rewardModel();
  // A reward still waiting at start means the truck is not yet back, so resetTruckPosition drives
  // it in or parks it through the usual arrival.
  m_isTruckAvailable = !rewardPending(reward);
  if (reward) logReward("\n LOG: TKOrderTruck::TKOrderTruck() : coins: %d :: xps: %d");
}

// payReward may have left the truck registered for a notification that has not come yet, so it is
// taken out here. existingInstance avoids making a centre just for that.
TKOrderTruck::~TKOrderTruck() {
  if (engine::NotificationCenter* centre = engine::NotificationCenter::existingInstance())
    centre->removeObserver(this, kOrderCompleteNotification);
  if (s_truck == this) s_truck = nullptr;
}

void TKOrderTruck::onEnter() {
  engine::Node::onEnter();
  // update is what shows the truck again after visit has hidden it, so it has to run while the
  // truck is in a scene.
  scheduleUpdate();
}

void TKOrderTruck::onExit() {
  // Ends the hold the manager has on the truck; without this the two would keep each other alive.
  if (engine::LayoutAnimationManager* manager = getAnimationManager()) manager->setDelegate(nullptr);
  unscheduleUpdate();
  engine::Node::onExit();
}

// Every use of a member checks it; a document without one is told once, here.
void TKOrderTruck::reportMissingMembers() const {
  const std::pair<const engine::Node*, const char*> members[] = {{mainNode_.get(), "mainNode_"},
                                                                 {contentNode_.get(), "contentNode_"},
                                                                 {boxes_.get(), "boxes_"},
                                                                 {coinsSack1_.get(), "coinsSack1_"},
                                                                 {coinsSack2_.get(), "coinsSack2_"}};
  for (const auto& [node, name] : members) {
    if (node) continue;
    const std::string message = std::string("layout member ") + name + " is missing";
    engine::logAssertion(__FILE__, __func__, __LINE__, message.c_str());
  }
}

// The format must take two integers, coins first and experience second.
void TKOrderTruck::logReward(const char* format) const {
  TKOrdersTruckModel* reward = rewardModel();
  KWLog::log(format, reward ? reward->getCoins() : 0, reward ? reward->getXPs() : 0);
}

// ---- route ----

engine::Point TKOrderTruck::routePosition(RoutePoint point) {
  // The grid points are turned into positions once, when the background layer is there. Before
  // that the answer is (0, 0) and is not kept, so a later call tries again.
  if (!m_routeKnown) {
    TKMainController* controller = TKMainController::getMainController();
    engine::TMXLayer* tiles = controller ? controller->getBackgroundTMXLayer() : nullptr;
    if (!tiles) return engine::Point(0, 0);
    for (int i = 0; i < kRoutePointCount; ++i) m_routePositions[i] = Settings::getPositionAt(tiles, kRoute[i]);
    m_routeKnown = true;
  }
  return m_routePositions[point];
}

engine::Point TKOrderTruck::getShopPosition() { return routePosition(kBoardPoint); }

// The carrying node is what moves along the road; the truck keeps its place within it.
engine::Point TKOrderTruck::getTruckPosition() const {
  engine::Node* parent = m_parentNode.get();
  return parent ? parent->getPosition() : engine::Point(0, 0);
}

void TKOrderTruck::placeParent(RoutePoint point) {
  if (engine::Node* parent = m_parentNode.get()) parent->setPosition(routePosition(point));
}

// Without a carrying node the action is dropped together with its callbacks, so the steps that
// would follow in the trip do not happen either.
void TKOrderTruck::runOnParent(engine::Action* action) {
  engine::Node* parent = m_parentNode.get();
  if (!parent) {
    KWLog::log("\n LOG: TKOrderTruck:: no carrying node, the truck does not move");
    return;
  }
  parent->runAction(action);
}

// ---- start placement ----

void TKOrderTruck::resetTruckPosition(int start) {
  KWLog::log("\n LOG: TKOrderTruck::resetTruckPosition() called");
  m_startPosition = start;
  // A new placement replaces whatever trip the carrying node was on.
  if (engine::Node* parent = m_parentNode.get()) parent->stopAllActions();
  // Just puts the truck at the far end and makes it unavailable; no trip is started from here.
  if (start == kTKtruckAway) {
    m_isTruckAvailable = false;
    placeParent(kAwayPoint);
    return;
  }
  m_isArriving = start == kTKtruckArriving;
  logReward("\n LOG: TKOrderTruck::resetTruckPosition() : coins: %d :: xps: %d");
  // A truck that is at home and not making its first arrival is parked directly, without horn,
  // popup refresh or tutorial steps.
  if (m_isTruckAvailable && !m_isArriving) {
    setTruckView(rewardPending(rewardModel()) ? kTKtruckParkedWithReward : kTKtruckParkedEmpty);
    placeParent(kBoardPoint);
    return;
  }
  // An arriving truck ignores the stored marker and drives in. Otherwise a missing marker counts
  // as away, so the truck drives back, while a different stored value parks it at once.
  const int marker = m_isArriving ? kMarkerAway : KWUserDefaults::sharedInstance()->getIntForKey(kReachedBoardKey, kMarkerAway);
  showSacks(true);
  if (marker == kMarkerAway) {
    placeParent(kAwayPoint);
    returnToNoticeBoard();
  } else {
    placeParent(kBoardPoint);
    // Called directly rather than at the end of a drive, so the truck becomes available and the
    // tutorial moves on just as after a real return.
    truckReturnedToShopCB();
  }
}

// ---- the trip out ----

void TKOrderTruck::deliverOrder(float delay) {
  KWLog::log("\n LOG: TKOrderTruck::deliverOrder() called");
  // Stored before the truck moves: if the game closes during the trip, the next start finds the
  // marker and parks the truck at the board instead of repeating the drive.
  storeMarker(kMarkerDriven);
  m_deliveries.push_back(delay);
  setTruckView(kTKtruckDeliverOrder);
  // After the delay this takes 3 + 0.8 + 11 + 3 = 17.8 seconds until truckOrderDeliveredCB starts
  // the way back. The 0.8 second wait leaves room for the corner, which
  // truckOrderDeliveringTurnCB1 moves through with its own action on the same node.
  runOnParent(engine::Sequence::create(
      engine::DelayTime::create(delay), engine::MoveTo::create(kFirstLegOut, routePosition(kTurnStart)),
      engine::CallFunc::create(this, ENGINE_CALLFUNC_SEL(TKOrderTruck::truckOrderDeliveringTurnCB1)),
      engine::DelayTime::create(kTurn), engine::MoveTo::create(kLongLeg, routePosition(kAwayPoint)),
      engine::CallFunc::create(this, ENGINE_CALLFUNC_SEL(TKOrderTruck::stopEngineSound)),
      engine::DelayTime::create(kWaitAway),
      engine::CallFunc::create(this, ENGINE_CALLFUNC_SEL(TKOrderTruck::truckOrderDeliveredCB)), nullptr));
  // From here until truckReturnedToShopCB, collectOrderReward turns requests away.
  m_isTruckAvailable = false;
  sound()->playTruckSingleHornEffect();
  sound()->playTruckDepartureEffect();
  // Kept in a member so that it outlives this call; the success and failure handlers below drop
  // it.
  m_deliveryStats = KWMakeRef<TKFarmStatsManager>();
  m_deliveryStats->postTruckDeliveryToServer();
}

// The turn runs beside the trip's own wait of the same length.
void TKOrderTruck::truckOrderDeliveringTurnCB1() {
  setTruckView(kTKtruckTurnDuringOrder);
  runOnParent(engine::Sequence::create(
      engine::MoveTo::create(kTurn, routePosition(kTurnEnd)),
      engine::CallFunc::create(this, ENGINE_CALLFUNC_SEL(TKOrderTruck::truckOrderDeliveringTurnCB2)), nullptr));
}

// The corner is done, so the truck is mirrored for the long leg, which the main sequence starts
// after its own wait.
void TKOrderTruck::truckOrderDeliveringTurnCB2() { setTruckView(kTKtruckDeliverOrderAway); }

void TKOrderTruck::truckOrderDeliveredCB() { returnToNoticeBoard(); }

void TKOrderTruck::stopEngineSound() { sound()->stopTruckEngineEffect(); }

// ---- the way back ----

void TKOrderTruck::returnToNoticeBoard() {
  setTruckView(kTKtruckReturning);
  engine::FiniteTimeAction* leg = engine::MoveTo::create(kLongLeg, routePosition(kReturnTurn));
  engine::FiniteTimeAction* turn = engine::CallFunc::create(this, ENGINE_CALLFUNC_SEL(TKOrderTruck::truckOrderReturnTurnCB1));
  // An ordinary return needs just the leg and its turn callback; from there the callbacks pass the
  // truck on to the board. Camera moves, the board update and the engine sound at the start belong
  // to the first arrival.
  if (!m_isArriving) {
    runOnParent(engine::Sequence::create(leg, turn, nullptr));
    storeMarker(kMarkerDriven);
    return;
  }
  if (TKOrdersManager* orders = ordersManager()) orders->updateOrdersBoard();
  // The wait after the turn callback matches the corner move that callback starts, so the camera
  // heads for the board as the last leg begins, 11 + 0.8 = 11.8 seconds after the start.
  runOnParent(engine::Sequence::create(
      leg, turn, engine::DelayTime::create(kTurn),
      engine::CallFunc::create(this, ENGINE_CALLFUNC_SEL(TKOrderTruck::moveCameraToBoard)), nullptr));
  // A second sequence beside the drive, so the camera starts for the corner after 3 seconds while
  // the truck is still on the long leg.
  runOnParent(engine::Sequence::create(
      engine::DelayTime::create(kFirstCameraDelay),
      engine::CallFunc::create(this, ENGINE_CALLFUNC_SEL(TKOrderTruck::moveCameraToReturnTurn)), nullptr));
  sound()->playTruckEngineEffect();
}

void TKOrderTruck::moveCameraToReturnTurn() {
  if (TKMainController* controller = TKMainController::getMainController())
    controller->moveLayerToModelPoint(kRoute[kReturnTurn], kFirstCameraMove, false);
}

void TKOrderTruck::moveCameraToBoard() {
  if (TKMainController* controller = TKMainController::getMainController())
    controller->moveLayerToModelPoint(kRoute[kBoardPoint], kSecondCameraMove, false);
}

// Takes the corner in the other direction, ending at kTurnStart, where the trip out began its
// turn.
void TKOrderTruck::truckOrderReturnTurnCB1() {
  setTruckView(kTKtruckTurnDuringReturning);
  runOnParent(engine::Sequence::create(
      engine::MoveTo::create(kTurn, routePosition(kTurnStart)),
      engine::CallFunc::create(this, ENGINE_CALLFUNC_SEL(TKOrderTruck::truckOrderReturnTurnCB2)), nullptr));
}

void TKOrderTruck::truckOrderReturnTurnCB2() {
  setTruckView(kTKtruckReturningToBoard);
  // The last leg ends in truckReturnedToShopCB, which makes the truck available again; leaving,
  // turning and returning take 11 + 0.8 + 3 = 14.8 seconds on the way back.
  runOnParent(engine::Sequence::create(
      engine::MoveTo::create(kLastLegBack, routePosition(kBoardPoint)),
      engine::CallFunc::create(this, ENGINE_CALLFUNC_SEL(TKOrderTruck::truckReturnedToShopCB)), nullptr));
}

// ---- parking ----

void TKOrderTruck::truckReturnedToShopCB() {
  // Keeps the truck alive to the end of this method, even if the popup or a tutorial step called
  // below lets go of it.
  engine::RefPtr<TKOrderTruck> self = engine::RefPtr<TKOrderTruck>::retain(this);
  removeAttributeWindow();
  // Set before the popup and the tutorial are called, so a reward collected from within those
  // calls is not turned away.
  m_isTruckAvailable = true;
  TKOrdersManager* orders = ordersManager();
  if (TKOrdersPopup* popup = orders ? orders->getOrdersPopupRefrence() : nullptr)
    popup->refreshViews(orders->getSelectedOrder());
  // Must come before finishTutorialStepsOnParking, which clears m_isArriving: the view still needs
  // that flag to give a first arrival the "Idle" timeline and no sacks.
  setTruckView(kTKtruckParkedWithReward);
  sound()->stopTruckEngineEffect();
  finishTutorialStepsOnParking();
  sound()->playTruckDoubleHornEffect();
}

void TKOrderTruck::finishTutorialStepsOnParking() {
  TKTutorialManager* tutorial = TKTutorialManager::current();
  if (!tutorial) {
    m_isArriving = false;
    return;
  }
  // Finishing a step may end the tutorial, and the manager is still used afterwards.
  engine::RefPtr<TKTutorialManager> keep = engine::RefPtr<TKTutorialManager>::retain(tutorial);
  // Both answers are read before a step is changed. On a first arrival arrivalDone is false, so
  // that parking finishes the arrival step alone; the waiting step is finished by a later parking,
  // once arrival is done and collecting is not.
  const bool arrivalDone = tutorial->isDone(kTutorialStepTruckArrival);
  const bool collectDone = tutorial->isDone(kTutorialStepCollectTruck);
  if (arrivalDone && !collectDone) {
    if (!tutorial->isDone(kTutorialStepShippedNote)) tutorial->embedTutorialBit(kTutorialStepShippedNote);
    tutorial->setDone(kTutorialStepWaitForTruck);
  }
  // The arrival flag holds through one parking: past this point the truck's trips are ordinary
  // ones with sacks and without camera moves.
  if (!m_isArriving) return;
  if (!arrivalDone) tutorial->setDone(kTutorialStepTruckArrival);
  m_isArriving = false;
}

// ---- the reward ----

void TKOrderTruck::collectOrderReward() {
  // A truck on the road pays nothing, even though the reward may already be in the model.
  if (!m_isTruckAvailable) return;
  engine::RefPtr<TKOrderTruck> self = engine::RefPtr<TKOrderTruck>::retain(this);
  logReward("\n LOG: TKOrderTruck::collectOrderReward() coins: %d , xps : %d");
  TKOrdersTruckModel* reward = rewardModel();
  if (rewardPending(reward)) payReward(reward);
  // Also reached when nothing was pending, so the sacks go away in either case.
  setTruckView(kTKtruckParkedEmpty);
}

// Pays within one posting bracket; a negative amount read from the server pays nothing.
void TKOrderTruck::payReward(TKOrdersTruckModel* reward) {
  KWRef<TKOrdersTruckModel> keep = KWRef<TKOrdersTruckModel>::retain(reward);
  const int32_t coins = std::max<int32_t>(0, reward->getCoins());
  const int32_t xps = std::max<int32_t>(0, reward->getXPs());
  const engine::Point board = getShopPosition();
  sound()->playTruckCollectEffect();
  TKGameState* state = TKGameState::sharedGameState();
  state->stopPosting();
  TKMainController::updateAndLogCurrency(coins, kGArithmaticOperationTypeAdd, kGPremiumItemTypeCoins, kCurrencyReason);
  TKLevelController::sharedTKLevelController()->updateExperienceLevel(xps, board);
  if (TKTutorialManager* tutorial = TKTutorialManager::current()) {
    if (!tutorial->isDone(kTutorialStepCollectTruck)) tutorial->setDone(kTutorialStepCollectTruck);
  }
  // The layer is handed over to its flight.
  (new TKBezierEffectControlLayer())
      ->createBezierStars(board, coins, kBezierEffectTypeCoins, TKAsset::kCoinIcon, kCoinFlight);
  reward->setXPs(0);
  reward->setCoins(0);
  if (TKOrdersManager* orders = ordersManager())
    orders->postDeliveredOrderToServer(0, 0, TKOrdersManager::kTruckClientId);
  state->resumePosting();
  engine::NotificationCenter::getInstance()->addObserver(
      this, ENGINE_CALLFUNCO_SEL(TKOrderTruck::postDataSuccess), kOrderCompleteNotification);
}

void TKOrderTruck::postDataSuccess(engine::Ref*) {
  // Removed on the first notification, so a payout reports its action once and later orders do not
  // trigger it.
  engine::NotificationCenter::getInstance()->removeObserver(this, kOrderCompleteNotification);
  TKAnalyticsManager::sharedTKAnalyticsManager()->completenGageAction(kNGagePlay);
}

// The manager has been answered and is no longer needed; dropping it here ends what deliverOrder
// began.
void TKOrderTruck::tkStatsHandleRequestSucess() { m_deliveryStats.reset(); }

void TKOrderTruck::tkStatsHandleRequestFailure() { m_deliveryStats.reset(); }

// ---- taps ----

bool TKOrderTruck::handleSingleTouchEvent(GridPoint, const engine::Point& location) {
  if (!contentNode_) return false;
  const engine::Size size = contentNode_->boundingBox().size;
  const engine::Point content = contentNode_->getPosition();
  // The area is centred on x = 0 and on the content's own height. A content of 200 by 100 at y =
  // 30 takes taps from -100 to 100 across and from -20 to 80 upwards, in the truck's own space.
  const engine::Rect area(-size.width / 2, content.y - size.height / 2, size.width, size.height);
  if (!area.containsPoint(convertToNodeSpace(location))) return false;
  // A tap on a moving truck does nothing but still returns true, so it counts as handled.
  if (m_viewState == kTKtruckParkedEmpty || m_viewState == kTKtruckParkedWithReward || m_viewState == kTKtruckNormal)
    truckPressed();
  return true;
}

void TKOrderTruck::truckPressed() {
  engine::RefPtr<TKOrderTruck> self = engine::RefPtr<TKOrderTruck>::retain(this);
  // A waiting reward comes first: this tap collects it, and the next one can open the orders.
  if (rewardPending(rewardModel())) {
    collectOrderReward();
    return;
  }
  TKOrdersManager* orders = ordersManager();
  if (orders) {
    // The map of filled places is a new one owned here; it is needed just for topping up the board
    // before the popup appears.
    KWRef<KWMap> filled = KWRef<KWMap>::adopt(orders->getFilledPosMapR());
    orders->addOrderToMapIfAvailable(filled.get());
  }
  TKGameState* state = TKGameState::existingGameState();
  TKPopUpManager* popups = state ? state->getPopUpManager() : nullptr;
  if (popups && popups->canAdd()) {
    TKOrdersPopup* popup = TKOrdersPopup::sharedOrderPopup();
    if (popup) popup->setTag(kPopUpTagOrders);
    TKControlLayer* hud = TKControlLayer::existingControlLayer();
    // The popup is shared and found by its tag, so a second tap while it is on screen does not add
    // it again. The tag has to be set before it is shown for this check to work.
    if (popup && !(hud && hud->getChildByTag(kPopUpTagOrders))) {
      popups->addAndShowPopUp(popup);
      if (orders) orders->updateOrdersBoard();
      removeAttributeWindow();
    }
  }
  sound()->playButtonTapMusic();
}

// ---- views ----

void TKOrderTruck::showSacks(bool visible) {
  TKNodeText::setShown(coinsSack1_.get(), visible);
  TKNodeText::setShown(coinsSack2_.get(), visible);
}

// The row gives timeline, boxes and direction, while the sacks depend on the state and on whether
// this is the first arrival. An unknown state changes nothing, not even m_viewState.
void TKOrderTruck::setTruckView(int state) {
  const TruckView* row = viewRow(state);
  if (!row) return;
  m_viewState = state;
  const bool arriving = m_isArriving;
  // On a first arrival there is no load to show, so the truck stands in the plain timeline
  // although the state is the one with a reward.
  const char* timeline = state == kTKtruckParkedWithReward && arriving ? "Idle" : row->timeline;
  playAnimation(timeline, 0);
  TKNodeText::setShown(boxes_.get(), row->boxes);
  setScaleX(row->facing);
  switch (state) {
    case kTKtruckReturning:
    case kTKtruckParkedWithReward:
      showSacks(!arriving);
      return;
    case kTKtruckTurnDuringReturning:
      showSacks(!arriving);
      // A first arrival already started its engine sound in returnToNoticeBoard, so the arrival
      // sound is left to ordinary returns.
      if (!arriving) sound()->playTruckArrivalEffect();
      return;
    case kTKtruckReturningToBoard:
      // Close to the board the sacks depend on the actual reward, so a truck with nothing to pay
      // comes in without them.
      showSacks(!arriving && rewardPending(rewardModel()));
      return;
    default:
      showSacks(false);
      return;
  }
}

void TKOrderTruck::playAnimation(const char* name, float tween) {
  engine::LayoutAnimationManager* manager = getAnimationManager();
  // Catches up on the binding getInstance normally does, for a truck whose manager was not known
  // then. Without a manager the view changes but no timeline plays.
  if (!manager) {
    manager = dynamic_cast<engine::LayoutAnimationManager*>(getUserObject());
    if (!manager) return;
    setAnimationManager(manager);
    manager->setDelegate(this);
  }
  manager->runAnimationsForSequenceNamedTweenDuration(name, tween);
}

// ---- drawing ----

void TKOrderTruck::draw() {
  engine::Node* parent = m_parentNode.get();
  TKMainController* controller = TKMainController::getMainController();
  engine::TMXLayer* tiles = controller ? controller->getBackgroundTMXLayer() : nullptr;
  if (parent && tiles) {
    const GridPoint cell = Settings::getPointAt(parent->getPosition(), tiles->getMapTileSize(), tiles->getLayerSize());
    const int depth = farmDepthAt(GridPoint{cell.x, cell.y + kDepthRowShift});
    if (parent->getZOrder() != depth) parent->setZOrder(depth);
  }
  engine::Node::draw();
}

bool TKOrderTruck::isOutsideWindow() const {
  engine::Node* parent = getParent();
  const engine::Point at = parent ? parent->convertToWorldSpace(getPosition()) : getPosition();
  const engine::Size size = contentNode_ ? contentNode_->boundingBox().size : engine::Size(0, 0);
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  TKMainController* controller = TKMainController::getMainController();
  HelloWorld* layer = controller ? controller->getMainLayer() : nullptr;
  const double sx = layer ? layer->getScaleX() : 1.0;
  const double sy = layer ? layer->getScaleY() : 1.0;
  const double x = at.x, y = at.y, w = size.width, h = size.height;
  // At scale 1 the terms with (sx - 1) and (sy - 1) vanish. A truck 200 wide in a window 1000 wide
  // is then outside left of x = -114 or right of x = 1250; a height of 100 puts the lower limit at
  // y = -40.
  return x + w * kLeftMargin * sx < 0 || x > window.width * kRightWindow + w * kRightMargin * (sx - 1) ||
         y + h * kBottomMargin < 0 || y > window.height * kTopWindow + h * kTopMargin * (sy - 1);
}

// Skipping the base visit leaves out the truck and its children, draw included, so the depth is
// not updated while it is off screen.
void TKOrderTruck::visit() {
  const bool off = isOutsideWindow();
  setVisible(!off);
  if (off) return;
  engine::Node::visit();
}

void TKOrderTruck::update(float) {
  // Runs from the scheduler, which does not depend on visibility. It only shows the truck; hiding
  // is left to visit.
  if (!isVisible() && !isOutsideWindow()) setVisible(true);
}
