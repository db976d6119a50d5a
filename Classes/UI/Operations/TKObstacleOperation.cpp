// TKObstacleOperation: starting an obstacle's removal.
#include "TKObstacleOperation.h"

#include "Classes/Main/TKMainController.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Farm/TKUIObstacle.h"

// Drags a removal tool over the farm: moves test obstacle shapes, and the hits come back to
// handleCollision, which starts the work.
TKObstacleOperation* TKObstacleOperation::spriteWithImage(const std::string& path) {
  return newWithImage<TKObstacleOperation>(path);
}

void TKObstacleOperation::ccTouchMoved(engine::Touch* touch, engine::Event*) {
  moveOverShapesOf<TKUIObstacle>(touch, kObjectTypeObstacle);
}

void TKObstacleOperation::handleCollision(engine::Touch*) {
  TKUIObject* object = getLastCollidedObject();
  auto* obstacle =
      object && object->getObjectType() == kObjectTypeObstacle ? dynamic_cast<TKUIObstacle*>(object) : nullptr;
  TKMainController* main = TKMainController::getMainController();
  // The finger box can meet several neighbouring obstacles, so hits on unselected ones are
  // dropped. An obstacle in kStateRemoving is dropped too, or its removal would be started again.
  if (!obstacle || obstacle->getCurrentState() == TKUIObstacle::kStateRemoving || !main ||
      main->getSelectedObject() != obstacle) {
    return;
  }
  actOn(obstacle, 0);
}
