// TKMakerOutputManager: the finished products waiting at the makers; one per farm.
// Not built yet: output models (the entries are kept as read) and collecting them.
#pragma once

#include "KWArray.h"
#include "KWRef.h"
#include "engine/Ref.h"

class TKMakerOutputManager : public engine::Ref {
 public:
  TKMakerOutputManager() = default;

  // Takes the server's finished products; false for a null array or at an entry that is not a map.
  bool loadArrayFromServer(KWArray* entries);
  // The list last taken (lent), or null.
  KWArray* getServerEntries() const { return m_entries.get(); }

 private:
  KWRef<KWArray> m_entries;
};
