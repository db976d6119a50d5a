// TKUITrain: the train's flags.
#include "TKUITrain.h"

#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"

TKUITrain::TKUITrain(bool atStation, bool atIntroStop) : m_atStation(atStation), m_atIntroStop(atIntroStop) {
  if (atStation) m_arriving = false;
}

void TKUITrain::signalTrainArrival() {
  m_atStation = true;
  m_arriving = false;
}

void TKUITrain::departTrain() {
  m_atStation = false;
  m_arriving = true;
}

void TKUITrain::updateUiOnServerUpdates(float) {
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance())
    scheduler->unscheduleSelector(ENGINE_SCHEDULE_SEL(TKUITrain::updateUiOnServerUpdates), this);
}
