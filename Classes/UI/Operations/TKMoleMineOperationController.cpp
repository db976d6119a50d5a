// TKMoleMineOperationController: the mine's run as a timer with its own title.
#include "TKMoleMineOperationController.h"

#include "KWBool.h"
#include "KWMap.h"
#include "KWRef.h"
#include "KWString.h"
#include "TKGameState.h"
#include "TKMoleMineManager.h"
#include "TKMoleMineModel.h"
#include "TKUIObject.h"

KWMap* TKMoleMineOperationController::getOperationItems() {
  populateTimer();
  return getOperationItemsMap();
}

void TKMoleMineOperationController::populateTimer() {
  TKUIObject* object = selectedObject();
  auto* mine = object ? dynamic_cast<TKMoleMineModel*>(object->getobjectModel()) : nullptr;
  TKMoleMineManager* manager = TKGameState::sharedGameState()->getMoleMineManager();
  if (!mine || !manager) return;
  // The window reads the total as a length: the run's own, not the moment it finishes.
  KWMap* timer = writeTimer(mine->getMoleMetaId(), static_cast<int32_t>(mine->getStartTime()), mine->getRunDuration(),
                            "FINISH_NOW", manager->speedUpCost(), manager->getCurrencyType());
  timer->setKeyValue(kTimerLocalKey, KWMakeRef<KWBool>(true).get());
  timer->setKeyValue(kTimerNameKey, KWMakeRef<KWString>(manager->getMoleMineName()).get());
}
