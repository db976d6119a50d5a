// TKDecorationOperation: the basket over decorations.
#include "TKDecorationOperation.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Farm/TKUIObject.h"

TKDecorationOperation* TKDecorationOperation::spriteWithImage(const std::string& path) {
  auto* sprite = new TKDecorationOperation();
  sprite->initWithImage(path);
  return sprite;
}

void TKDecorationOperation::handleCollision(engine::Touch*) {
  TKUIObject* object = getLastCollidedObject();
  if (!object) return;
  const int type = object->getObjectType();
  if (type != kObjectTypeDecoration && type != kObjectTypeSpecialDecoration) return;
  moveToMainScene(kZOrderSceneOperation);
  m_acted = true;
}

void TKDecorationOperation::handleTouchEnd(engine::Touch*) {
  if (m_acted) {
    removeFromParentAndCleanup(true);
    if (TKMainController* main = TKMainController::getMainController()) main->removeAttributeWindow(true, false);
  }
  KWLog::log("Touch Ended On Obstacle : ");
}
