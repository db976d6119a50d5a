// TKManipulationOperation: what each button does to the selected object.
#include "TKManipulationOperation.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/AttributeWindow/TKAttributeWindow.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Farm/TKUIObject.h"
#include "platform/engine/Ref.h"

// Carries out one action when the finger lifts from a button. The main controller supplies the
// object, the selected one first and the one being moved otherwise, and the stored type picks the
// branch. Deleting goes through a question in the attribute window, while rotating and storing act
// on the object at once.
TKManipulationOperation* TKManipulationOperation::spriteWithImageR(const std::string& image) {
  return engine::createAutoreleasedWith<TKManipulationOperation>(
      [&](TKManipulationOperation& button) { return button.initWithImage(image); });
}

void TKManipulationOperation::handleTouchEnd(engine::Touch*) {
  TKMainController* controller = TKMainController::getMainController();
  // The buttons stand in the window of an object being moved, which is then no longer the
  // selected one.
  TKUIObject* selected = controller ? controller->getSelectedObject() : nullptr;
  if (!selected && controller) selected = controller->getMovingObject();
  if (!selected) return;
  SoundManager* sound = SoundManager::sharedSoundManager();
  switch (m_type) {
    case kManipulationDelete:
      sound->playOrderItemsMissingEffect();
      // controller needs no check here: without one, selected stayed null and the method has
      // already returned. With no window the question cannot be asked, so the object stays and the
      // log records it.
      if (TKAttributeWindow* window = controller->getAttributeWindow()) {
        window->openDeleteObjectPopup();
      } else {
        KWLog::log("\n LOG: TKManipulationOperation:: no attribute window to ask for the delete");
      }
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
