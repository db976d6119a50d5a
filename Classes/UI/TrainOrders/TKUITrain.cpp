// TKUITrain: the train's place and flags.
#include "TKUITrain.h"

#include "Classes/Backend/Models/TKTrainModel.h"
#include "Classes/GameState/TKGameState.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "TKTrainOrdersManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"

TKUITrain::TKUITrain(bool atStation, bool atIntroStop) : m_atStation(atStation), m_atIntroStop(atIntroStop) {
  if (atStation) m_arriving = false;
}

void TKUITrain::flushAll() {
  m_departureArmed = false;
  m_arrivalArmed = false;
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance()) scheduler->unscheduleAllForTarget(this);
}

void TKUITrain::setPositionOfTrain(bool atStation, bool atIntroStop) {
  m_atStation = atStation;
  m_atIntroStop = atIntroStop;
  m_arriving = !atStation;
}

void TKUITrain::updateTrainCars(TKTrainModel* train) {
  KWMap* cars = train ? train->getTrainCarsMap() : nullptr;
  m_carCount = cars ? cars->count() : 0;
}

void TKUITrain::signalTrainArrival() {
  m_atStation = true;
  m_atIntroStop = false;
  m_arriving = false;
  m_arrivalArmed = false;
}

void TKUITrain::departTrain() {
  m_atStation = false;
  m_arriving = true;
  m_departureArmed = false;
  TKGameState* state = TKGameState::sharedGameState();
  if (state->getGameMode() != kGameModeOwnFarm) return;
  // The manager may replace the run; this train stays its view.
  engine::RefPtr<TKUITrain> self = engine::RefPtr<TKUITrain>::retain(this);
  if (TKTrainOrdersManager* manager = state->getOwnTrainOrdersManager()) manager->awardRewardsAndGenerateOrdersOnTrainDeparture();
}

bool TKUITrain::handleSingleTouchEvent(GridPoint, const engine::Point&) { return false; }

void TKUITrain::updateUiOnServerUpdates(float) {
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance())
    scheduler->unscheduleSelector(ENGINE_SCHEDULE_SEL(TKUITrain::updateUiOnServerUpdates), this);
}

void TKUITrain::playRewardanimationAfterHelpDone(float) {
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance())
    scheduler->unscheduleSelector(ENGINE_SCHEDULE_SEL(TKUITrain::playRewardanimationAfterHelpDone), this);
}
