// TKHabitant: the pen's server read, picture, JSON form and its animals.
#include "TKHabitant.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "TKAnimal.h"
#include "Classes/Animals/TKAnimalManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/FarmObjects/TKVGHabitantProduct.h"
#include "platform/engine/String.h"

// Works out a pen's answers when asked instead of storing them: its animals come from the farm's
// animal manager by client id, its animal type from the catalogue row. The count and the state
// both go through getAnimalsArray, so without a game state or manager the pen reads as empty.
// populate sets the object type before the base read, so the type holds even when that read fails.
bool TKHabitant::populate(KWMap* map) {
  m_objectType = kObjectTypeHabitat;
  return TKObject::populate(map);
}

engine::String* TKHabitant::getImagesPath(tk_kObjectOrientation orientation) {
  return engine::String::create(getImagePath(orientation));
}

std::string TKHabitant::getImagePath(tk_kObjectOrientation) { return TKUtil::getPackFolderPath(getVGObject()) + "1.png"; }

// The base text leaves its object open, so the brace added here completes the document.
std::string TKHabitant::getAsJSON() { return TKObject::getAsJSON() + "}"; }

KWArray* TKHabitant::getAnimalsArray() const {
  TKGameState* state = TKGameState::sharedGameState();
  TKAnimalManager* manager = state ? state->getAnimalManager() : nullptr;
  return manager ? manager->getAnimalsOfHabitat(m_clientId) : nullptr;
}

int TKHabitant::getAnimalCount() const {
  KWArray* animals = getAnimalsArray();
  return static_cast<int16_t>(animals ? animals->count() : 0);
}

int TKHabitant::getCurrentstate() const {
  KWArray* animals = getAnimalsArray();
  if (!animals || animals->count() == 0) return 0;
  for (int i = 0; i < animals->count(); ++i) {
    // Entries that are not a TKAnimal are skipped, and the first ready animal ends the search.
    // Three animals with the second ready give 2 without a look at the third; with none ready the
    // result is 1.
    auto* animal = dynamic_cast<TKAnimal*>(animals->getValueAtIndex(i));
    if (animal && animal->getCurrentstate(m_storeKey) == kAnimalStateReady) return 2;
  }
  return 1;
}

TKVGHabitantProduct* TKHabitant::getMetaModel() const { return dynamic_cast<TKVGHabitantProduct*>(getVGObject()); }

int TKHabitant::getHabitatType() const {
  TKVGHabitantProduct* row = getMetaModel();
  return row ? row->getAnimalType() : 0;
}
