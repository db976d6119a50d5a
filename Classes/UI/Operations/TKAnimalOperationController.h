// TKAnimalOperationController: what a tapped animal pen offers: the feed, the collect action
// once a product is ready, and the timer of the touched animal or else of the animal that has
// been producing longest.
#pragma once

#include "TKOperationController.h"
#include "platform/engine/Types.h"

class TKAnimal;
class TKUIAnimal;
class TKUIHabitant;

class TKAnimalOperationController : public TKOperationController {
 public:
  // Finds the pen's animal under the point (world space), selects it and plays its sound.
  explicit TKAnimalOperationController(const engine::Point& point);

  // Null when no pen is selected.
  KWMap* getOperationItems();
  TKUIAnimal* getTouchedAnimal() const { return m_animal; }

 private:
  TKUIAnimal* getAnimalAt(const engine::Point& point);
  void populateInputOutputItems(TKUIHabitant* habitat);
  void calulateProgressForTouchOnAnimal(TKUIHabitant* habitat);
  void calulateProgressForTouchOnHabitate(TKUIHabitant* habitat);
  void populateTimer(TKUIHabitant* habitat, TKAnimal* animal);

  // Lent by the pen.
  TKUIAnimal* m_animal = nullptr;
};
