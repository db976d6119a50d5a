// TKAnimalManager: the server read, filing by pen and the summaries.
#include "TKAnimalManager.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "Classes/Backend/Models/TKAnimal.h"
#include "Classes/GameState/TKDeltaManager.h"

// Keeps a farm's animals in a map from habitat id to a list of animals. Server loading and new
// animals share one filing path, and only the new ones are also recorded as changes. The counts
// and the analytics list are computed by walking the map on each call, so there are no totals to
// keep in step.
TKAnimalManager::TKAnimalManager() : m_animals(KWRef<KWMap>::adopt(new KWMap())) {}

bool TKAnimalManager::loadAnimalsArrayFromServer(KWArray* entries) {
  if (!entries) return false;
  for (int i = 0; i < entries->count(); ++i) {
    auto* map = dynamic_cast<KWMap*>(entries->getValueAtIndex(i));
    KWRef<TKAnimal> animal = KWMakeRef<TKAnimal>();
    // A null map is caught before populate, and both failures take the same exit.
    if (!map || !animal->populate(map)) {
      KWLog::log("\n LOG: TKAnimalManager:: animal %d (%s) cannot be read", i,
                 map ? map->getStringValueForKey("cid", "").c_str() : "no map");
      return false;
    }
    addAnimalFromServer(animal.get());
  }
  return true;
}

void TKAnimalManager::addAnimalFromServer(TKAnimal* animal) {
  if (!animal) return;
  KWArray* list = getAnimalsOfHabitat(animal->getHabitatId());
  if (!list) {
    KWRef<KWArray> created = KWMakeRef<KWArray>();
    // The map has to hold its own reference from here on: created gives up its reference at the
    // end of the block, while list is still used below.
    m_animals->setKeyValue(animal->getHabitatId(), created.get());
    list = created.get();
  }
  // This is the live list inside the map, so appending changes the pen directly.
  list->addValue(animal);
}

void TKAnimalManager::addAnimal(TKAnimal* animal) {
  if (!animal) return;
  addAnimalFromServer(animal);
  TKDeltaManager::sharedDeltaManager()->addObject(animal, kObjectTypeAnimal);
}

KWArray* TKAnimalManager::getAnimalsOfHabitat(const std::string& habitatId) const {
  return asKWArray(m_animals->getValueForKey(habitatId));
}

KWArray* TKAnimalManager::getAllAnimalsJsonR() const {
  auto* list = new KWArray();
  for (const auto& entry : *m_animals) {
    KWArray* animals = asKWArray(entry.second);
    // Skipping empty pens also guarantees that index 0 exists below.
    if (!animals || animals->count() == 0) continue;
    // The first animal stands for the whole pen: three animals give one entry with the first one's
    // key and an "animal_num" of 3.
    auto* first = dynamic_cast<TKAnimal*>(animals->getValueAtIndex(0));
    KWRef<KWMap> pen = KWMakeRef<KWMap>();
    pen->setKeyValue("animal_id", KWMakeRef<KWString>(first ? first->getStoreKey() : std::string()).get());
    pen->setKeyValue("animal_num", KWMakeRef<KWInt>(animals->count()).get());
    list->addValue(pen.get());
  }
  return list;
}

int TKAnimalManager::getAllAnimalsCount() const {
  int total = 0;
  for (const auto& entry : *m_animals) {
    KWArray* animals = asKWArray(entry.second);
    if (animals) total += animals->count();
  }
  return total;
}

int TKAnimalManager::getAnimalsCountByKey(const std::string& itemKey) const {
  int total = 0;
  for (const auto& entry : *m_animals) {
    KWArray* animals = asKWArray(entry.second);
    // The null test sits in the loop condition, so a value that is not a list adds nothing.
    for (int i = 0; animals && i < animals->count(); ++i) {
      auto* animal = dynamic_cast<TKAnimal*>(animals->getValueAtIndex(i));
      if (animal && animal->getStoreKey() == itemKey) ++total;
    }
  }
  return total;
}
