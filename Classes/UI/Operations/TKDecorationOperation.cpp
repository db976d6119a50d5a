// TKDecorationOperation: the basket over decorations.
#include "TKDecorationOperation.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Farm/TKUIObject.h"

// Takes the basket icon out of the window once it reaches a decoration, plain or special, and
// marks it as acted. That mark is what lets the base class remove the icon and close the window
// when the finger lifts.
TKDecorationOperation* TKDecorationOperation::spriteWithImage(const std::string& path) {
  return newWithImage<TKDecorationOperation>(path);
}

void TKDecorationOperation::handleCollision(engine::Touch*) {
  TKUIObject* object = getLastCollidedObject();
  if (!object) return;
  const int type = object->getObjectType();
  if (type != kObjectTypeDecoration && type != kObjectTypeSpecialDecoration) return;
  moveToMainScene(kZOrderSceneOperation);
  markActed();
}

void TKDecorationOperation::handleTouchEnd(engine::Touch* touch) {
  // The base step may release the last reference to this icon, so nothing after it may touch a
  // member.
  TKActingOperation::handleTouchEnd(touch);
  KWLog::log("Touch Ended On Obstacle : ");
}
