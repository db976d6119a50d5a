// TKNpcVisitorManager: the walking visitors and their offers; one per farm.
// Not built yet: visitor models (the entries are kept as read), their spots and bringing them in.
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"

class TKNpcVisitorManager : public engine::Ref {
 public:
  TKNpcVisitorManager() = default;

  // Takes the server's visitors; false for a null array or at an entry that is not a map.
  bool loadArrayFromServer(KWArray* entries);
  // Schedules the next visitor for the player's level; none are scheduled yet.
  void schedualNewNPC() {}
  // Cancels the walking visitors' arrivals and takes them off the farm; none walk yet.
  void resetNPCVisitor() {}
  // The list last taken (lent), or null.
  KWArray* getServerEntries() const { return m_entries.get(); }

 private:
  KWRef<KWArray> m_entries;
};
