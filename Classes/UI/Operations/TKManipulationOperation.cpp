// TKManipulationOperation: what each button does to the selected object.
#include "TKManipulationOperation.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Farm/TKUIObject.h"
#include "platform/engine/Ref.h"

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
