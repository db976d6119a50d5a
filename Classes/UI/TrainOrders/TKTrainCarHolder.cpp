// TKTrainCarHolder: the holder of the train's engine and cars.
#include "TKTrainCarHolder.h"

#include "TKTrainCar.h"
#include "TKTrainEngine.h"

// Tests only the hidden engine and cars again, since visible ones run the same test in their own
// visit(), and then draws as a plain sprite; a hidden holder skips both steps.
TKTrainCarHolder* TKTrainCarHolder::create() { return engine::createAutoreleased<TKTrainCarHolder>(); }

void TKTrainCarHolder::visit() {
  if (!isVisible()) return;
  for (engine::Node* child : children()) {
    if (child->isVisible()) continue;
    if (auto* car = dynamic_cast<TKTrainCar*>(child)) car->updateVisibilityOnScreen();
    else if (auto* engineNode = dynamic_cast<TKTrainEngine*>(child)) engineNode->updateVisibilityOnScreen();
  }
  engine::Sprite::visit();
}
