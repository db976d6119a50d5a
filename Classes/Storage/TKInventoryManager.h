// TKInventoryManager: the player's inventory of placeable items; one per game state.
// Not built yet: inventory models (the entries are kept as read), counts, consuming and adding items.
#pragma once

#include "KWArray.h"
#include "KWRef.h"
#include "engine/Ref.h"

class TKInventoryManager : public engine::Ref {
 public:
  TKInventoryManager() = default;

  // Takes the server's inventory entries; false for a null array or at an entry that is not a map.
  bool loadFromServer(KWArray* entries);
  // The list last taken (lent), or null.
  KWArray* getServerEntries() const { return m_entries.get(); }

 private:
  KWRef<KWArray> m_entries;
};
