// TKActingOperation: an operation icon that leaves the window for the farm scene once it acts on
// a farm object; when the finger lifts after an action the icon goes and the window closes.
#pragma once

#include <string>

#include "TKOperation.h"
#include "platform/engine/Ref.h"

class TKActingOperation : public TKOperation {
 public:
  bool hasActed() const { return m_acted; }
  // After an action: the kind's closing step, then the icon goes and the window closes.
  void handleTouchEnd(engine::Touch* touch) override;

 protected:
  void markActed() { m_acted = true; }
  // The kind's step when the finger lifts after an action, before the icon goes.
  virtual void onActedTouchEnd() {}
  // Lets the object act with the icon's key out of the window and keeps its result (the stock is
  // counted again when the object took an item: result 2); the icon then rides in the farm
  // scene at z.
  template <class Object>
  int actOn(Object* object, int zOrder);
  // Follows the finger over the objects of the type, hit by the drawn shape of their class.
  template <class Object>
  void moveOverShapesOf(engine::Touch* touch, int objectType);

 private:
  bool m_acted = false;
};

template <class Object>
int TKActingOperation::actOn(Object* object, int zOrder) {
  markActed();
  auto keep = engine::RefPtr<TKActingOperation>::retain(this);
  removeFromParentAndCleanup(true);
  const int result = object->handleCollisionOnObject(getKey());
  setLastCollisionResult(result);
  if (result == 2) updateItemCount();
  moveToMainScene(zOrder);
  return result;
}

template <class Object>
void TKActingOperation::moveOverShapesOf(engine::Touch* touch, int objectType) {
  moveOverShapes(touch, objectType, [](TKUIObject* object) -> TKPolygon* {
    auto* shaped = dynamic_cast<Object*>(object);
    return shaped ? shaped->getPolygonShap() : nullptr;
  });
}
