// TKAnimalOperation: walking the animals of a pen under the finger.
#include "TKAnimalOperation.h"

#include "Classes/Common/TKItemKeys.h"
#include "Classes/Common/Settings/Settings.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/Backend/Models/TKHabitant.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Farm/TKUIAnimal.h"
#include "Classes/Farm/TKUIHabitant.h"
#include "platform/engine/Array.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Touch.h"

namespace {

// The pen type of a pen sprite's model, or -1 without a pen model.
int habitatTypeOf(TKUIObject* object) {
  // A null sprite passes through the cast as null, so callers may hand in whatever they hold. A
  // sprite that is no pen and a pen without a model both end as -1, and two such results would
  // compare equal, which is why the caller rejects negative types before matching.
  auto* pen = dynamic_cast<TKUIHabitant*>(object);
  TKHabitant* model = pen ? pen->getHabitant() : nullptr;
  return model ? model->getHabitatType() : -1;
}

}  // namespace

TKAnimalOperation* TKAnimalOperation::spriteWithImage(const std::string& path) {
  return newWithImage<TKAnimalOperation>(path);
}

// Starts at result 1, the value handleTouchEnd also restores, so that lifting the finger before
// any contact takes the refresh branch and not the closing one of results 3 and 4.
TKAnimalOperation::TKAnimalOperation() { setLastCollisionResult(1); }

// Tests the finger against each animal of the pen last collided with, which need not be the
// selected pen itself: another pen of the same type is served too.
void TKAnimalOperation::handleMultiCollision(engine::Touch* touch) {
  if (isDisabled() || !touch) return;
  TKMainController* main = TKMainController::getMainController();
  TKUIObject* object = getLastCollidedObject();
  if (!main || !object || object->getObjectType() != kObjectTypeHabitat || !main->getSelectedObject()) return;
  const int type = habitatTypeOf(object);
  if (type < 0 || type != habitatTypeOf(main->getSelectedObject())) return;
  auto* pen = static_cast<TKUIHabitant*>(object);
  engine::Array* animals = pen->getAnimalsArray();
  if (!animals) return;
  engine::Scene* scene = main->getMainScene();
  const engine::Point finger = touch->getLocation();
  // The finger counts as a square centred on the touch point, so a near miss still reaches an
  // animal.
  const engine::Rect fingerBox(finger.x - kFingerBoxSize / 2, finger.y - kFingerBoxSize / 2, kFingerBoxSize,
                               kFingerBoxSize);
  // An animal's contact may change the pen; walk a snapshot.
  const auto held = engine::retainAll<engine::Ref>(*animals);
  for (const auto& entry : held) {
    auto* animal = dynamic_cast<TKUIAnimal*>(entry.get());
    if (!animal) continue;
    engine::Node* parent = animal->getParent();
    // The box centre is the sum of the parent's position in the main scene and the animal's
    // converted position; without a parent the first part is zero.
    engine::Point centre = parent ? Settings::convertToMainScene(parent->getPosition()) : engine::Point();
    const engine::Point own = scene ? scene->convertToNodeSpace(animal->getPosition()) : animal->getPosition();
    centre = engine::Point(centre.x + own.x, centre.y + own.y);
    const engine::Size size = pen->getAnimalContentSize(static_cast<int>(animal->getCurrentstate()));
    // Turns the centre into a corner: a 100 by 60 animal centred on (300, 200) gets its box at
    // (250, 170).
    const engine::Rect box(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
    // Only the latest animal is remembered. A finger resting on it does not repeat the contact,
    // but going to another animal and back asks the first one again.
    if (!box.intersectsRect(fingerBox) || animal == m_lastAnimal.get()) continue;
    m_lastAnimal = animal;
    const int result = animal->handleCollisionOnObject(m_operationType, this, getKey());
    // On result 2 the icon's key tells collecting from feeding, and m_fed keeps that for the
    // analytics event sent when the finger lifts.
    if (result == 2) {
      m_operationType = getKey() == TKItemKey::kCollect ? kAnimalOperationCollect : kAnimalOperationFeed;
      m_fed = m_operationType != kAnimalOperationCollect;
      updateItemCount();
    }
    // Each contact overwrites the result, so the last one decides what handleTouchEnd does.
    setLastCollisionResult(result);
    // The animal closed its own posting bracket; a missing-feed popup holds its own until it
    // answers.
    if (result == 3 || result == 4) break;
  }
}

void TKAnimalOperation::handleTouchEnd(engine::Touch*) {
  // Forgetting the animal lets the next drag start on the same one again.
  m_lastAnimal = nullptr;
  TKMainController* main = TKMainController::getMainController();
  const int result = getLastCollisionResult();
  if (result == 3 || result == 4) {
    if (main) main->removeAttributeWindow(true, false);
  } else {
    TKAnalyticsManager::sharedTKAnalyticsManager()->logHarvestOrFeedEvent(m_fed ? "ANIMALFEED" : "ANIMALHARVEST",
                                                                         "animal_id", "animal_num");
    m_fed = false;
    if (main) main->refreshAttributeWindow();
  }
  // Back to the neutral value, or a shortage in this drag would close the window after the next.
  setLastCollisionResult(1);
}
