// TKAnimalManager: what it takes from the server and the animals filed by pen.
#include "TKAnimalManager.h"

#include "KWClassId.h"
#include "KWLog.h"
#include "TKAnimal.h"
#include "TKDeltaManager.h"

TKAnimalManager::TKAnimalManager() : m_animals(KWRef<KWMap>::adopt(new KWMap())) {}

bool TKAnimalManager::loadAnimalsArrayFromServer(KWArray* entries) {
  if (!entries) return false;
  for (int i = 0; i < entries->count(); ++i) {
    KWObject* entry = entries->getValueAtIndex(i);
    if (!entry || entry->getCID() != kKWClassIdMap) {
      KWLog::log("\n LOG: TKAnimalManager:: entry %d cannot be read", i);
      return false;
    }
  }
  m_entries = KWRef<KWArray>::retain(entries);
  return true;
}

void TKAnimalManager::addAnimalFromServer(TKAnimal* animal) {
  if (!animal) return;
  KWArray* list = getAnimalsOfHabitat(animal->getHabitatId());
  if (!list) {
    KWRef<KWArray> created = KWRef<KWArray>::adopt(new KWArray());
    m_animals->setKeyValue(animal->getHabitatId(), created.get());
    list = created.get();
  }
  list->addValue(animal);
}

void TKAnimalManager::addAnimal(TKAnimal* animal) {
  if (!animal) return;
  addAnimalFromServer(animal);
  TKDeltaManager::sharedDeltaManager()->addObject(animal, kObjectTypeAnimal);
}

KWArray* TKAnimalManager::getAnimalsOfHabitat(const std::string& habitatId) const {
  return dynamic_cast<KWArray*>(m_animals->getValueForKey(habitatId));
}
