// TKNpcVisitorUI: the visitor's arrival, its walk to its spot, the idle moves, the tap and the
// trade.
#include "TKNpcVisitorUI.h"

#include "Classes/Backend/Models/TKVGNpcVisitor.h"
#include "Classes/Catalogue/FarmObjects/TKVGPathPoints.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/TKVisitorLayer/TKVisitorLayer.h"
#include "Classes/UI/UIAnimation/TKWalkAnimationUI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/TMXLayer.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace {

// Null until a game state exists, so each caller has to check the result before using it.
TKNpcVisitorManager* visitorManager() {
  TKGameState* state = TKGameState::existingGameState();
  return state ? state->getNPCVisitorManager() : nullptr;
}

// Gives null for a missing path, an index past the end or an element of another type, so callers
// need only one check. The index must not be negative, since only the upper bound is tested.
TKVGPathPoints* pathPoint(KWArray* path, int i) {
  return path && i < path->count() ? dynamic_cast<TKVGPathPoints*>(path->getValueAtIndex(i)) : nullptr;
}

}  // namespace

TKNpcVisitorUI::TKNpcVisitorUI(TKNpcVisitorModel* model) : TKWalkCharacterUI(model) {}

// The arrival timer sits on the global scheduler with this node as its target, so it has to be
// cancelled before the node's memory goes away.
TKNpcVisitorUI::~TKNpcVisitorUI() { unScheduleNPCArrival(); }

// The downcast is unchecked and relies on the constructor, which accepts only a visitor model. The
// const_cast is there because the base getter is not const.
TKNpcVisitorModel* TKNpcVisitorUI::getVisitorModel() const {
  return static_cast<TKNpcVisitorModel*>(const_cast<TKNpcVisitorUI*>(this)->getobjectModel());
}

// ---- arrival ----

void TKNpcVisitorUI::scheduleNPCArrival() {
  TKNpcVisitorModel* model = getVisitorModel();
  if (!model) return;
  // The subtraction is done in signed 64 bits so that a passed arrival comes out negative. Arrival
  // 1000 at server time 1030 gives -30 and the visitor is placed at once; at server time 940 it
  // gives 60 and the visitor walks in a minute later. Exactly 0 still counts as a walk-in.
  const int64_t remaining =
      static_cast<int64_t>(model->getArrivalTime()) - VGGameLoader::sharedInstance()->getServerTime();
  if (remaining < 0) {
    m_arrivalPosition = kNPCVisitorPositionArrived;
    displayNPCVisitor();
    return;
  }
  m_arrivalPosition = kNPCVisitorPositionWalkIn;
  // Interval 0 and repeat 0 with a delay make this fire once, after the remaining seconds. The
  // node's own timers would not do here: they stay paused while the node is not yet on the farm.
  engine::Director::getInstance()->getScheduler()->scheduleSelector(
      static_cast<engine::SEL_SCHEDULE>(&TKNpcVisitorUI::arrive), this, 0, 0, static_cast<float>(remaining), false);
}

void TKNpcVisitorUI::unScheduleNPCArrival() {
  engine::Director::getInstance()->getScheduler()->unscheduleSelector(
      static_cast<engine::SEL_SCHEDULE>(&TKNpcVisitorUI::arrive), this);
}

void TKNpcVisitorUI::arrive(float) {
  unScheduleNPCArrival();
  displayNPCVisitor();
}

void TKNpcVisitorUI::displayNPCVisitor() {
  TKMainController* controller = TKMainController::getMainController();
  TKNpcVisitorModel* model = getVisitorModel();
  if (!controller || !controller->getMainLayer() || !model || getParent()) return;
  GridPoint cell = model->getLocation();
  TKVGPathPoints* entry = pathPoint(getComingPath(), 0);
  if (m_arrivalPosition == kNPCVisitorPositionWalkIn && entry) {
    setPosition(Settings::getPositionAt(entry));
    cell = GridPoint{entry->getX(), entry->getY()};
  }
  startCCBAnimation(m_arrivalPosition);
  controller->getMainLayer()->addChild(this, farmDepthAt(cell));
}

void TKNpcVisitorUI::startCCBAnimation(tk_kNPCVisitorPosition position) {
  if (!getFigure()) {
    const std::string folder = figureFolder();
    // The figure may fail to load; the visitor then goes on without one, which is why later uses
    // of getFigure() test for null.
    if (TKWalkAnimationUI* figure = TKWalkAnimationUI::getInstance(folder + kFigureFile, folder)) {
      addChild(figure);
      setFigure(figure);
    }
  }
  if (position == kNPCVisitorPositionArrived) {
    // The path index is 0 already: no path was walked.
    setPosition(spotPosition());
    reachedAtdestination();
    return;
  }
  moveOnComingPath();
}

std::string TKNpcVisitorUI::figureFolder() const {
  TKNpcVisitorModel* model = getVisitorModel();
  return model ? TKUtil::getResourceFolderPath(model->getStoreKey(), kFigureResource) : "";
}

// Without a controller, background layer or model the current position is returned, so a walk to
// it leads nowhere.
engine::Point TKNpcVisitorUI::spotPosition() const {
  TKMainController* controller = TKMainController::getMainController();
  TKNpcVisitorModel* model = getVisitorModel();
  if (!controller || !controller->getBackgroundTMXLayer() || !model) return getPosition();
  engine::Point point = Settings::getPositionAt(controller->getBackgroundTMXLayer(), model->getLocation());
  point.x += kSpotShiftX;
  return point;
}

// ---- standing and the idle moves ----

void TKNpcVisitorUI::moveToDestination() {
  setNpcVisitorState(kNPCVisitorsStateWalking);
  const engine::Point target = spotPosition();
  // The callback may hold a bare this because the action belongs to this node. Stopping the node's
  // actions also drops the callback, so an interrupted walk never reports an arrival.
  runAction(engine::Sequence::createWithTwoActions(engine::MoveTo::create(calculateRequiredTime(target), target),
                                                   engine::CallFunc::create([this] { reachedAtdestination(); })));
}

void TKNpcVisitorUI::reachedAtdestination() {
  TKNpcVisitorModel* model = getVisitorModel();
  if (!m_leaving) {
    // An empty item id means nothing has been chosen yet, so an existing offer survives later idle
    // moves. A visitor that found nothing stays empty and tries again each time it reaches a spot.
    if (model && model->getItemId().empty()) {
      if (TKNpcVisitorManager* manager = visitorManager()) manager->updateVisitorWithRequestedItem(model);
    }
    if (TKWalkAnimationUI* figure = getFigure()) {
      // Undoes the mirroring left by a path corner or an idle move, which only ever set -1.
      figure->setScaleX(1);
      figure->changeState(kIdleTimeline);
    }
    setNpcVisitorState(kNPCVisitorsStateStanding);
  }
  if (!m_idleMovesScheduled) scheduleRandomMove();
}

void TKNpcVisitorUI::scheduleRandomMove() {
  // Set before the interval is checked, so a kind with too short an interval is not tried again at
  // every arrival.
  m_idleMovesScheduled = true;
  const auto move = static_cast<engine::SEL_SCHEDULE>(&TKNpcVisitorUI::idleMove);
  unschedule(move);
  TKNpcVisitorModel* model = getVisitorModel();
  auto* kind = model ? dynamic_cast<TKVGNpcVisitor*>(model->getVGObject()) : nullptr;
  // The fraction is cut off: 7.8 becomes 7 seconds, and 0.9 becomes 0, which means no idle moves.
  const int seconds = kind ? static_cast<int>(kind->getIdleInterval()) : 0;
  // An interval below a second would move the visitor every frame.
  if (seconds < 1) {
    KWLog::log("\n LOG: TKNpcVisitorUI:: idle interval of %s below a second: no idle moves",
               model ? model->getStoreKey().c_str() : "");
    return;
  }
  schedule(move, static_cast<float>(seconds));
}

void TKNpcVisitorUI::idleMove(float) { moveToAvailablePosition(); }

void TKNpcVisitorUI::moveToAvailablePosition() {
  TKNpcVisitorManager* manager = visitorManager();
  TKNpcVisitorModel* model = getVisitorModel();
  // Requiring the standing state keeps a timer tick during a walk from starting a second one.
  if (getNpcVisitorState() != kNPCVisitorsStateStanding || m_leaving || !manager || !model) return;
  const GridPoint next = manager->getAvailaleNPCPosition();
  // Every other spot taken: it stays where it stands.
  if (next == GridPoint{-1, -1}) return;
  const GridPoint current = model->getLocation();
  // Front or back view and mirroring together give four facings. From (10,10), a move to (12,5) is
  // front and unmirrored, (8,20) back and mirrored, (10,14) front and mirrored, (10,6) back and
  // unmirrored.
  const bool front = next.x > current.x || (next.x == current.x && next.y > current.y);
  const bool turn = next.x < current.x || (next.x == current.x && next.y > current.y);
  if (TKWalkAnimationUI* figure = getFigure()) {
    figure->changeState(front ? kWalkFrontTimeline : kWalkBackTimeline);
    if (turn) figure->setScaleX(-1);
  }
  // Must come before the walk starts, as moveToDestination takes its target from the model's
  // location.
  model->setLocation(next);
  moveToDestination();
}

void TKNpcVisitorUI::turnAtCorner() {
  if (getPathIndex() != kTurnPathIndex) return;
  if (TKWalkAnimationUI* figure = getFigure()) figure->setScaleX(-1);
}

// ---- the tap and the trade ----

void TKNpcVisitorUI::handleTouch() {
  TKNpcVisitorModel* model = getVisitorModel();
  if (getNpcVisitorState() != kNPCVisitorsStateStanding || m_leaving || !model) return;
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  TKGameState* state = TKGameState::existingGameState();
  TKPopUpManager* popUps = state ? state->getPopUpManager() : nullptr;
  // A visitor that found nothing to ask for offers nothing.
  const bool asks = !model->getItemId().empty() && model->getQuantity() > 0;
  if (asks && popUps && popUps->canAdd()) {
    const std::string folder = figureFolder();
    popUps->addAndShowPopUp(TKVisitorLayer::getInstance(this, folder, folder + kFigureFile));
  }
  // Done for every accepted tap, even when the visitor asks for nothing and no dialog opens.
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) {
    hud->closeSocialUiIfOpen();
    hud->closeShopIfOpen(false);
  }
}

// A refusal changes nothing: the visitor stays on its spot with the same offer and can be tapped
// again.
void TKNpcVisitorUI::resourceNeededCallback(bool ok, int) {
  if (ok) leaveAfterTrade(kNPCVisitorsTradeAccept);
}

bool TKNpcVisitorUI::tradeAccept() {
  TKNpcVisitorModel* model = getVisitorModel();
  if (!model) return false;
  if (TKMainController* controller = TKMainController::getMainController()) controller->setShowShortagePopUp(true);
  KWRef<TKResourceChecker> checker = KWMakeRef<TKResourceChecker>(this);
  if (!checker->checkResourcesAvailablity(model->getItemId(), model->getQuantity(),
                                          TKResourceChecker::kDefaultMessage)) {
    return false;
  }
  logOfferEvent(kAcceptEvent);
  leaveAfterTrade(kNPCVisitorsTradeAccept);
  return true;
}

void TKNpcVisitorUI::tradeDecline() {
  logOfferEvent(kDeclineEvent);
  leaveAfterTrade(kNPCVisitorsTradeDecline);
}

void TKNpcVisitorUI::leaveAfterTrade(tk_kNPCVisitorsOrderTradeType trade) {
  // One trade per visitor: a second call would pay or replace it twice.
  if (m_leaving) return;
  // The manager replaces the visitor during the trade and may let go of this node; the extra
  // reference keeps it alive until the method returns.
  engine::RefPtr<TKNpcVisitorUI> self = engine::RefPtr<TKNpcVisitorUI>::retain(this);
  m_leaving = true;
  unschedule(static_cast<engine::SEL_SCHEDULE>(&TKNpcVisitorUI::idleMove));
  // Cuts off an idle walk in progress, so its end callback cannot switch the figure back to idle.
  stopAllActions();
  if (TKWalkAnimationUI* figure = getFigure()) {
    figure->changeState(trade == kNPCVisitorsTradeDecline ? TKWalkAnimationUI::kSadTimeline
                                                          : TKWalkAnimationUI::kHappyTimeline);
    figure->setScaleX(1);
  }
  if (TKNpcVisitorManager* manager = visitorManager()) {
    manager->unscheduleNPCGeneration();
    manager->doTradeWithNPCVisitor(getVisitorModel(), trade, goingTotalTime());
  }
}

// Adds the times of the two legs between the three points: legs of 2 and 3 seconds give 5. A point
// of the wrong type falls back to the default, just as a wrong count does.
float TKNpcVisitorUI::goingTotalTime() const {
  KWArray* path = getGoingPath();
  if (!path || path->count() != 3) return kDefaultGoingSeconds;
  TKVGPathPoints *first = pathPoint(path, 0), *second = pathPoint(path, 1), *third = pathPoint(path, 2);
  if (!first || !second || !third) return kDefaultGoingSeconds;
  const engine::Point a = Settings::getPositionAt(first), b = Settings::getPositionAt(second),
                      c = Settings::getPositionAt(third);
  return calculateTime(a, b) + calculateTime(b, c);
}

void TKNpcVisitorUI::logOfferEvent(const char* event) const {
  TKNpcVisitorModel* model = getVisitorModel();
  if (!model) return;
  TKAnalyticsManager::sharedTKAnalyticsManager()->logNpcEvents(event, model->getStoreKey(), model->getItemId(),
                                                               model->getQuantity(), model->getcoinRewarded(),
                                                               kGPremiumItemTypeCoins);
}
