// TKAnimalManager: the animals living in the pens; one per farm.
// Not built yet: animal models (the entries are kept as read), their sprites and the animal log list.
#pragma once

#include "KWArray.h"
#include "KWRef.h"
#include "engine/Ref.h"

class TKAnimalManager : public engine::Ref {
 public:
  TKAnimalManager() = default;

  // Takes the server's animals; false for a null array or at an entry that is not a map.
  bool loadAnimalsArrayFromServer(KWArray* entries);
  // The list last taken (lent), or null.
  KWArray* getServerEntries() const { return m_entries.get(); }

 private:
  KWRef<KWArray> m_entries;
};
