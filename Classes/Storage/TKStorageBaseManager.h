// TKStorageBaseManager: the goods kept in one storage building (the barn or the silo).
// Not built yet: stored item models (the entries are kept as read), counts, capacity and the
// item log lists.
#pragma once

#include "KWArray.h"
#include "KWRef.h"
#include "engine/Ref.h"

class TKStorageBaseManager : public engine::Ref {
 public:
  // Removes every stored item.
  void emptyStorage();
  // Adds one stored item per entry; false at the first entry that is not a map (the entries
  // before it stay added).
  bool loadFromServer(KWArray* entries);

  // The stored entries (lent).
  KWArray* getStoredEntries() const { return m_items.get(); }
  int getStoredCount() const;

 protected:
  TKStorageBaseManager();

 private:
  KWRef<KWArray> m_items;
};
