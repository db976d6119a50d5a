// TKOperationFactory: the kind of icon by the selected object's type.
#include "TKOperationFactory.h"

#include "TKAnimalOperation.h"
#include "TKDecorationOperation.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "TKMakerOperation.h"
#include "Classes/Common/TKObjectTypes.h"
#include "TKObstacleOperation.h"
#include "TKPllowPatchOperation.h"
#include "TKTreeOperation.h"
#include "Classes/Farm/TKUIPllowPatch.h"
#include "Classes/GameState/TKUser.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGProduct.h"

// Turns the main controller's current selection into one operation icon: the selected object's
// type picks the icon class, and the catalogue row behind the key decides whether the icon is
// disabled. The key plays no part in choosing the class. Position and key are set last, on
// whichever icon was made, so a new object type needs only its own case in the switch.
TKOperation* TKOperationFactory::createObjectR(const std::string& key, const std::string& imagePath,
                                               const engine::Point& point) {
  TKMainController* main = TKMainController::getMainController();
  TKUIObject* selected = main ? main->getSelectedObject() : nullptr;
  if (!selected) return nullptr;
  TKOperation* operation = nullptr;
  switch (selected->getObjectType()) {
    case kObjectTypeCrop: {
      TKPllowPatchOperation* plow = TKPllowPatchOperation::spriteWithImage(imagePath);
      auto* patch = dynamic_cast<TKUIPllowPatch*>(selected);
      // A crop object that fails the cast, or a patch in a state other than planted, gets the
      // plant operation.
      const bool planted = patch && patch->getCurrentstate() == kPatchStatePlanted;
      plow->setOperationType(planted ? kPllowOperationHarvest : kPllowOperationPlant);
      operation = plow;
      break;
    }
    case kObjectTypeMaker:
      operation = TKMakerOperation::spriteWithImage(imagePath);
      break;
    case kObjectTypeDecoration:
    case kObjectTypeSpecialDecoration:
      operation = TKDecorationOperation::spriteWithImage(imagePath);
      break;
    case kObjectTypeHabitat:
      operation = TKAnimalOperation::spriteWithImage(imagePath);
      break;
    case kObjectTypeTree:
      operation = TKTreeOperation::spriteWithImage(imagePath);
      break;
    case kObjectTypeObstacle:
      operation = TKObstacleOperation::spriteWithImage(imagePath);
      break;
    default:
      // Leaves before the shared setup below, which uses the icon without a null check.
      return nullptr;
  }
  auto* row = dynamic_cast<VGProduct*>(VGObject::getObjectForKey(key));
  TKUser* user = TKGameState::sharedGameState()->getUser();
  // With a visible-from level of 7, a level 6 player gets a disabled icon and a level 7 player
  // does not. A key without a product row leaves the icon as it was made.
  if (row && user && row->getVisibleFromLevel() > user->getLevel()) operation->setEnabled(false);
  operation->initialPosition(point);
  operation->setKey(key);
  return operation;
}
