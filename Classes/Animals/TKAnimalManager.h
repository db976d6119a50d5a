// TKAnimalManager: the animals living in the pens of one farm, filed by their pen's client id in
// the order they were added, with the counts and the analytics list built from them.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

class TKAnimal;

class TKAnimalManager : public KWObject {
 public:
  TKAnimalManager();

  // Reads each server map into an animal and files it without recording; false at the first one
  // that cannot be read (those before it stay).
  bool loadAnimalsArrayFromServer(KWArray* entries);
  // Files the animal under its habitat id, creating the pen's list.
  void addAnimalFromServer(TKAnimal* animal);
  // Files it the same way and records it in the change set.
  void addAnimal(TKAnimal* animal);
  // The pen's live list (lent), or null when it never held an animal.
  KWArray* getAnimalsOfHabitat(const std::string& habitatId) const;
  KWMap* getAnimalsMap() const { return m_animals.get(); }

  // One map per non-empty pen, in pen id order: "animal_id" (the first animal's item key) and
  // "animal_num" (the pen's count). The caller releases the array.
  KWArray* getAllAnimalsJsonR() const;
  int getAllAnimalsCount() const;
  // Animals over every pen whose item key equals itemKey.
  int getAnimalsCountByKey(const std::string& itemKey) const;

 private:
  KWRef<KWMap> m_animals;
};
