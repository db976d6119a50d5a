// TKAnimalManager: the animals living in the pens, filed by their pen's client id; one per farm.
// Not built yet: the server read into animal models (the entries are kept as read), the counts
// and the animal log list.
#pragma once

#include <string>

#include "KWArray.h"
#include "KWMap.h"
#include "KWRef.h"
#include "engine/Ref.h"

class TKAnimal;

class TKAnimalManager : public engine::Ref {
 public:
  TKAnimalManager();

  // Takes the server's animals; false for a null array or at an entry that is not a map.
  bool loadAnimalsArrayFromServer(KWArray* entries);
  // The list last taken (lent), or null.
  KWArray* getServerEntries() const { return m_entries.get(); }

  // Files the animal under its habitat id, creating the pen's list.
  void addAnimalFromServer(TKAnimal* animal);
  // Files it the same way and records it in the change set.
  void addAnimal(TKAnimal* animal);
  // The pen's live list (lent), or null when it never held an animal.
  KWArray* getAnimalsOfHabitat(const std::string& habitatId) const;
  KWMap* getAnimalsMap() const { return m_animals.get(); }

 private:
  KWRef<KWArray> m_entries;
  KWRef<KWMap> m_animals;
};
