// TKMoleMineOperationController: the mine's run as a timer with its own title.
#include "TKMoleMineOperationController.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWBool.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/MoleMine/TKMoleMineManager.h"
#include "Classes/Backend/Models/TKMoleMineModel.h"
#include "Classes/Farm/TKUIObject.h"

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
                            kFinishNowText, manager->speedUpCost(), manager->getCurrencyType());
  timer->setKeyValue(kTimerLocalKey, KWMakeRef<KWBool>(true).get());
  timer->setKeyValue(kTimerNameKey, KWMakeRef<KWString>(manager->getMoleMineName()).get());
}
