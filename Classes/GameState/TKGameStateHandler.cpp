// TKGameStateHandler: the post timer and the post status.
#include "TKGameStateHandler.h"

#include "KWLog.h"
#include "TKGameConstants.h"
#include "TKGameState.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"

TKGameStateHandler::~TKGameStateHandler() { stopPostMechanism(); }

void TKGameStateHandler::startPostMechanism() {
  m_timerRunning = true;
  const float interval = static_cast<float>(TKGameConstants::sharedGameConstants()->getDeltaPostInterval());
  engine::Director::getInstance()->getScheduler()->scheduleSelector(
      ENGINE_SCHEDULE_SEL(TKGameStateHandler::postGameStateSchedular), this, interval,
      engine::Scheduler::kRepeatForever, 0.0f, false);
}

void TKGameStateHandler::stopPostMechanism() {
  if (!m_timerRunning) return;
  m_timerRunning = false;
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance()) {
    scheduler->unscheduleSelector(ENGINE_SCHEDULE_SEL(TKGameStateHandler::postGameStateSchedular), this);
  }
}

void TKGameStateHandler::postGameStateSchedular(float dt) { (void)dt; }

int TKGameStateHandler::forcePostGameState(TKGameStateDelegate*, bool stopTimer) {
  if (stopTimer) stopPostMechanism();
  KWLog::log("\n LOG: TKGameStateHandler::forcePostGameState");
  return getPostDataStatus();
}

int TKGameStateHandler::getPostDataStatus() const {
  if (m_postInProgress) return tk_kPostDataStatusInProgress;
  if (TKGameState::sharedGameState()->isPostingDisabled()) return tk_kPostDataStatusDisabled;
  return tk_kPostDataStatusIdle;
}
