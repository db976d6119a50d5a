// TKMakerOperationManager: the products queued in the makers; one per farm.
// Not built yet: queue models (the entries are kept as read) and their timers.
#pragma once

#include "KWArray.h"
#include "KWRef.h"
#include "engine/Ref.h"

class TKMakerOperationManager : public engine::Ref {
 public:
  TKMakerOperationManager() = default;

  // Takes the server's queued products; false for a null array or at an entry that is not a map.
  bool loadArrayFromServer(KWArray* entries);
  // The list last taken (lent), or null.
  KWArray* getServerEntries() const { return m_entries.get(); }

 private:
  KWRef<KWArray> m_entries;
};
