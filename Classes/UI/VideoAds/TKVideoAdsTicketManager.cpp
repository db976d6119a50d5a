// TKVideoAdsTicketManager: the model, the placement timer, the placement and the reward.
#include "TKVideoAdsTicketManager.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "HeyzapAdsWrapperDeleget.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "TKUIVideoAdsTicket.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "services/analytics/TKAnalyticsManager.h"

namespace {

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

}  // namespace

TKVideoAdsTicketManager::TKVideoAdsTicketManager() = default;

TKVideoAdsTicketManager::~TKVideoAdsTicketManager() {
  // Both timers, placement and reward, have this manager as their target, so they must go before
  // it does. The null check lets the manager be destroyed when no scheduler exists.
  if (engine::Scheduler* timers = engine::Scheduler::existingInstance()) timers->unscheduleAllForTarget(this);
}

bool TKVideoAdsTicketManager::loadModelFromServer(KWMap* record) {
  // A model that is already there wins: the record is ignored and m_default keeps its value.
  if (m_model) return true;
  m_model = KWRef<TKVideoAdsTicketModel>::adopt(new TKVideoAdsTicketModel(record));
  m_default = false;
  return true;
}

bool TKVideoAdsTicketManager::CreateModel() {
  if (m_model) return true;
  m_model = KWRef<TKVideoAdsTicketModel>::adopt(new TKVideoAdsTicketModel());
  // Draws the colour and hands the model to the delta manager, so the new ticket is recorded
  // before anything is placed.
  m_model->SetMetaObject();
  m_default = true;
  return true;
}

void TKVideoAdsTicketManager::runPlacementSchedule() {
  if (!m_model || !TKVideoAdsTicketModel::haveTicketRows()) {
    KWLog::log("\n LOG: video ticket: no model or no ticket rows, nothing placed");
    return;
  }
  const int32_t stamp = m_model->getSpawnTimeStamp();
  const int32_t now = TKUtil::serverTime32();
  const bool waiting = m_model->getTicketStatus() == kVideoAdsTicketStatusOff && m_model->getLastSpawnTime() >= 1 &&
                       now < stamp;
  const int32_t wait = waiting ? stamp - now : 0;
  KWLog::log("Event Fired! ticket will be place in %d sec", wait + kPlacementDelay);
  scheduler()->scheduleSelector(ENGINE_SCHEDULE_SEL(TKVideoAdsTicketManager::placeVideoAdsTicket), this, 0.0f, 0,
                                static_cast<float>(wait + kPlacementDelay), false);
}

void TKVideoAdsTicketManager::checkAndRunScheduleForVideoAdsTicket() {
  TKGameState* state = TKGameState::existingGameState();
  if (TKVideoAdsTicketManager* manager = state ? state->getVideoAdsTicketManager() : nullptr) {
    manager->runPlacementSchedule();
  }
}

void TKVideoAdsTicketManager::placeVideoAdsTicket(float) {
  if (!m_model) return;
  // Keeps the manager alive until this method returns, whatever the calls below release.
  engine::RefPtr<TKVideoAdsTicketManager> self = engine::RefPtr<TKVideoAdsTicketManager>::retain(this);
  if (m_model->getTicketStatus() == kVideoAdsTicketStatusOff) {
    TKAnalyticsManager::sharedTKAnalyticsManager()->logVideoAdsEvent("VIDEOADSTICKETGENERATED");
  }
  // The early returns from here on arm no new timer; the next attempt comes with another
  // runPlacementSchedule.
  if (!isVideoAdAvailable()) return;
  TKGameState* state = TKGameState::existingGameState();
  if (!state || state->getGameMode() != kGameModeOwnFarm) return;
  if (getPlacedTicket()) return;  // the ticket still stands
  TKMainController* controller = TKMainController::getMainController();
  TKGridController* grid = controller ? controller->getGridController() : nullptr;
  if (!grid) return;
  const GridPoint cell = grid->getAvailableModelPointInObjectAreaGrid(true, true, nullptr);
  // A negative coordinate is the grid's answer for no cell; the model must not be marked as placed
  // then.
  if (cell.x < 0 || cell.y < 0) {
    KWLog::log("\n LOG: video ticket: no free road cell, nothing placed");
    return;
  }
  m_model->updateTicketLocation(cell, kVideoAdsTicketStatusPlaced);
  KWLog::log("\n LOG: video ticket placed at (%d, %d)", cell.x, cell.y);
  // Copied after updateTicketLocation, so the node's model already carries the cell and the placed
  // status. The node gets this copy and not the manager's own model.
  KWRef<TKVideoAdsTicketModel> copy = KWRef<TKVideoAdsTicketModel>::adopt(new TKVideoAdsTicketModel(*m_model));
  // A weak pointer: the manager does not keep a standing ticket alive, and getPlacedTicket copes
  // with one that is gone.
  m_placedTicket = engine::WeakPtr<TKUIVideoAdsTicket>(TKUIVideoAdsTicket::addTicketToGrid(copy.get()));
}

TKUIVideoAdsTicket* TKVideoAdsTicketManager::getPlacedTicket() const {
  TKUIVideoAdsTicket* ticket = m_placedTicket.get();
  // A node without a parent is off the farm and counts as not placed, even while m_ticketInPlay
  // still keeps it alive.
  return ticket && ticket->getParent() ? ticket : nullptr;
}

void TKVideoAdsTicketManager::awardGemsToUser(int32_t gems) {
  TKMainController::updateAndLogCurrency(gems, kGArithmaticOperationTypeAdd, kGPremiumItemTypeGems, "VIDEOADSTICKET");
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->updatePlayerHud();
}

void TKVideoAdsTicketManager::updateVideoAdsTicketModelObj(int32_t time, kVideoAdsTicketStatus status) {
  if (!m_model) return;
  // A negative time is stored as 0 by the setter.
  m_model->setLastSpawnTime(time);
  m_model->setTicketStatus(status);
}

void TKVideoAdsTicketManager::unscheduleAllSchedulers() {
  // The reward timer is left running; releaseTicketInPlay is what cancels that one.
  scheduler()->unscheduleSelector(ENGINE_SCHEDULE_SEL(TKVideoAdsTicketManager::placeVideoAdsTicket), this);
}

void TKVideoAdsTicketManager::ReleaseModelObject() {
  // The fresh model has no row and a spawn interval of 0, and it is not recorded. The old one
  // loses this manager's reference, so a pointer lent by getModel must not be used past this call.
  m_model = KWRef<TKVideoAdsTicketModel>::adopt(new TKVideoAdsTicketModel());
  m_default = false;
}

void TKVideoAdsTicketManager::holdTicketInPlay(TKUIVideoAdsTicket* ticket) {
  m_ticketInPlay = engine::RefPtr<TKUIVideoAdsTicket>::retain(ticket);
}

void TKVideoAdsTicketManager::releaseTicketInPlay(TKUIVideoAdsTicket* ticket) {
  // A call for a ticket other than the held one is ignored, so that it cannot cancel the reward of
  // the one in play.
  if (m_ticketInPlay.get() != ticket) return;
  scheduler()->unscheduleSelector(ENGINE_SCHEDULE_SEL(TKVideoAdsTicketManager::runTicketReward), this);
  m_ticketInPlay = engine::RefPtr<TKUIVideoAdsTicket>();
}

void TKVideoAdsTicketManager::scheduleTicketReward(TKUIVideoAdsTicket* ticket) {
  // The timer callback carries no ticket, so the one to reward has to be in m_ticketInPlay before
  // the timer is set.
  holdTicketInPlay(ticket);
  scheduler()->scheduleSelector(ENGINE_SCHEDULE_SEL(TKVideoAdsTicketManager::runTicketReward), this, 0.0f, 0,
                                kRewardDelay, false);
}

void TKVideoAdsTicketManager::runTicketReward(float dt) {
  // The local reference keeps the node alive through awardGemsPopup. The member is cleared first,
  // so a ticket held during that call is not wiped afterwards.
  engine::RefPtr<TKUIVideoAdsTicket> ticket = m_ticketInPlay;
  m_ticketInPlay = engine::RefPtr<TKUIVideoAdsTicket>();
  if (ticket) ticket->awardGemsPopup(dt);
}
