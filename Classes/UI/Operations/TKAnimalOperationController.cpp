// TKAnimalOperationController: feed, collect and the producing animal's timer.
#include "TKAnimalOperationController.h"

#include <string>

#include "Classes/Common/TKItemKeys.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/Backend/Models/TKAnimal.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Backend/Models/TKHabitant.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/Farm/TKUIAnimal.h"
#include "Classes/Farm/TKUIHabitant.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/FarmObjects/TKVGFeedInfo.h"
#include "Classes/Catalogue/FarmObjects/TKVGOutputInfo.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "platform/engine/Array.h"

namespace {

// Builds the map of what a tapped animal pen offers. The constructor tests the pen's animals
// against the tap once and keeps the one hit. getOperationItems then writes the feed and collect
// items and, when the chicken feeding step of the tutorial is done, a timer. That timer belongs to
// the kept animal, or without one to the producing animal with the longest time since feeding.
// Both ways end in populateTimer, which combines the animal's feed time with the pen's production
// time and speed-up price.
constexpr const char* kCollectImage = "2/Collect.png";

// Without a tutorial manager a step counts as not done, so what depends on it is held back.
bool tutorialDone(int step) {
  TKTutorialManager* tutorial = TKGameState::sharedGameState()->getTutorialManager();
  return tutorial && tutorial->isDone(step);
}

}  // namespace

TKAnimalOperationController::TKAnimalOperationController(const engine::Point& point) { m_animal = getAnimalAt(point); }

// The first animal in array order that accepts the point wins, even if others overlap it. A hit
// has side effects: the pen's selected animal changes and the sound plays. A miss leaves the pen's
// selection as it was.
TKUIAnimal* TKAnimalOperationController::getAnimalAt(const engine::Point& point) {
  TKUIObject* object = selectedObject();
  if (!object || object->getObjectType() != kObjectTypeHabitat) return nullptr;
  auto* habitat = dynamic_cast<TKUIHabitant*>(object);
  engine::Array* animals = habitat ? habitat->getAnimalsArray() : nullptr;
  for (unsigned i = 0; animals && i < animals->count(); ++i) {
    auto* animal = dynamic_cast<TKUIAnimal*>(animals->objectAtIndex(i));
    if (!animal || !animal->isMyTouch(point)) continue;
    habitat->setSelectedAnimal(animal);
    SoundManager::sharedSoundManager()->playAnimalEffect(animal->getobjectModel()->getStoreKey(), "Select");
    return animal;
  }
  return nullptr;
}

// The kept animal only chooses the kind of timer; the feed and collect items are the same for a
// tap on an animal and a tap on the pen's ground.
KWMap* TKAnimalOperationController::getOperationItems() {
  auto* habitat = dynamic_cast<TKUIHabitant*>(selectedObject());
  if (!habitat) return nullptr;
  populateInputOutputItems(habitat);
  if (tutorialDone(kTutorialStepFeedChickens)) {
    if (m_animal) {
      calulateProgressForTouchOnAnimal(habitat);
    } else {
      calulateProgressForTouchOnHabitate(habitat);
    }
  }
  return getOperationItemsMap();
}

void TKAnimalOperationController::populateInputOutputItems(TKUIHabitant* habitat) {
  KWRef<KWMap> inputs = KWMakeRef<KWMap>();
  KWArray* feeds = habitat->getFeedInfoArray();
  // Only the first feed entry is offered. An empty list, an entry of another type or a product not
  // found leaves the feed out without stopping the collect item below.
  auto* feed = feeds && feeds->count() > 0 ? dynamic_cast<TKVGFeedInfo*>(feeds->getValueAtIndex(0)) : nullptr;
  if (VGObject* product = feed ? VGObject::getProduct(feed->getStoreId(), feed->getCategoryId(), feed->getProductId())
                               : nullptr) {
    addInput(inputs.get(), product->getKey(), TKUtil::getThumnailImagePath(product->getKey()));
  }
  TKHabitant* model = habitat->getHabitant();
  KWArray* animals = model ? model->getAnimalsArray() : nullptr;
  if (animals && tutorialDone(kTutorialStepSpeedUpEggs)) {
    const std::string pen = model->getStoreKey();
    for (KWObject* entry : *animals) {
      auto* animal = dynamic_cast<TKAnimal*>(entry);
      // One ready animal is enough, and the break below ends the search: with three of five
      // animals ready, the map still gets a single collect item.
      if (!animal || animal->getCurrentstate(pen) != kAnimalStateReady) continue;
      KWArray* outputs = habitat->getOutputInfoArray();
      auto* output = outputs && outputs->count() > 0 ? dynamic_cast<TKVGOutputInfo*>(outputs->getValueAtIndex(0))
                                                     : nullptr;
      VGObject* row = output ? VGObject::getObjectForKey(output->getId()) : nullptr;
      // The output row only supplies the picture, so the collect item is offered even when the row
      // is not found.
      addInput(inputs.get(), TKItemKey::kCollect, row ? TKUtil::getResource(row, kCollectImage) : std::string());
      break;
    }
  }
  writeInputs(inputs.get());
}

// The touched animal is not filtered by state, unlike in the search over the whole pen; the status
// text written by populateTimer follows its state.
void TKAnimalOperationController::calulateProgressForTouchOnAnimal(TKUIHabitant* habitat) {
  if (TKAnimal* animal = m_animal->getAnimal()) populateTimer(habitat, animal);
}

void TKAnimalOperationController::calulateProgressForTouchOnHabitate(TKUIHabitant* habitat) {
  TKHabitant* model = habitat->getHabitant();
  KWArray* animals = model ? model->getAnimalsArray() : nullptr;
  if (!animals) return;
  const std::string pen = model->getStoreKey();
  const int32_t now = TKUtil::serverTime32();
  TKAnimal* best = nullptr;
  int32_t longest = 0;
  for (KWObject* entry : *animals) {
    auto* animal = dynamic_cast<TKAnimal*>(entry);
    if (!animal || animal->getCurrentstate(pen) != kAnimalStateProducing) continue;
    const int32_t elapsed = now - animal->getFeedTime();
    if (best && elapsed <= longest) continue;
    best = animal;
    longest = elapsed;
    engine::Array* sprites = habitat->getAnimalsArray();
    for (unsigned i = 0; sprites && i < sprites->count(); ++i) {
      auto* sprite = dynamic_cast<TKUIAnimal*>(sprites->objectAtIndex(i));
      if (sprite && sprite->getAnimal() == animal) habitat->setSelectedAnimal(sprite);
    }
  }
  if (best) populateTimer(habitat, best);
}

void TKAnimalOperationController::populateTimer(TKUIHabitant* habitat, TKAnimal* animal) {
  const std::string pen = habitat->getobjectModel()->getStoreKey();
  // The animal supplies the start and its key, the pen the duration and the price. The returned
  // map is needed to add the status text afterwards.
  KWMap* timer = writeTimer(animal->getStoreKey(), animal->getFeedTime(), habitat->getProductionTime(), "",
                            habitat->getSpeedupCost(), habitat->getSpeedUpCurrencyType());
  // The animal's status text is localised already.
  timer->setKeyValue(kTimerStatusKey, KWMakeRef<KWString>(animal->getStatusTextForCurrentState(pen)).get());
}
