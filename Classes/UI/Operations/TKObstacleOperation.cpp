// TKObstacleOperation: starting an obstacle's removal.
#include "TKObstacleOperation.h"

#include "Classes/Main/TKMainController.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Farm/TKUIObstacle.h"

namespace {

TKPolygon* obstacleShape(TKUIObject* object) {
  auto* obstacle = dynamic_cast<TKUIObstacle*>(object);
  return obstacle ? obstacle->getPolygonShap() : nullptr;
}

}  // namespace

TKObstacleOperation* TKObstacleOperation::spriteWithImage(const std::string& path) {
  auto* sprite = new TKObstacleOperation();
  sprite->initWithImage(path);
  return sprite;
}

void TKObstacleOperation::ccTouchMoved(engine::Touch* touch, engine::Event*) {
  moveOverShapes(touch, kObjectTypeObstacle, &obstacleShape);
}

void TKObstacleOperation::handleCollision(engine::Touch*) {
  TKUIObject* object = getLastCollidedObject();
  auto* obstacle =
      object && object->getObjectType() == kObjectTypeObstacle ? dynamic_cast<TKUIObstacle*>(object) : nullptr;
  TKMainController* main = TKMainController::getMainController();
  if (!obstacle || obstacle->getCurrentState() == TKUIObstacle::kStateRemoving || !main ||
      main->getSelectedObject() != obstacle) {
    return;
  }
  actOn(obstacle, 0);
}
