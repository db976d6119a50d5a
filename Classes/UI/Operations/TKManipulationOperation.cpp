// TKManipulationOperation: what each button does to the selected object.
#include "TKManipulationOperation.h"

#include "KWLog.h"
#include "SoundManager.h"
#include "TKMainController.h"
#include "TKUIObject.h"
#include "engine/Ref.h"

TKManipulationOperation* TKManipulationOperation::spriteWithImageR(const std::string& image) {
  return engine::createAutoreleasedWith<TKManipulationOperation>(
      [&](TKManipulationOperation& button) { return button.initWithImage(image); });
}

void TKManipulationOperation::handleTouchEnd(engine::Touch*) {
  TKMainController* controller = TKMainController::getMainController();
  TKUIObject* selected = controller ? controller->getSelectedObject() : nullptr;
  if (!selected) return;
  SoundManager* sound = SoundManager::sharedSoundManager();
  switch (m_type) {
    case kManipulationDelete:
      sound->playOrderItemsMissingEffect();
      // The delete confirmation opens from the attribute window, which is not built yet.
      KWLog::log("\n LOG: TKManipulationOperation:: no delete confirmation to open");
      break;
    case kManipulationToInventory:
      sound->playCropHarvestEffect();
      selected->removeSelfFromGrid(kRemoveOperationToInventory);
      break;
    case kManipulationRotate:
      sound->playGrabEffect();
      selected->rotateClockWise();
      break;
  }
}
