// TKNeighborVisitManager: its scheduled callbacks.
#include "TKNeighborVisitManager.h"

#include "platform/engine/Scheduler.h"

void TKNeighborVisitManager::unschedualAllSelectors() {
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance()) scheduler->unscheduleAllForTarget(this);
}
