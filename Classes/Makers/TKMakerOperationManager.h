// TKMakerOperationManager: the products queued in the makers; one per farm.
// Not built yet: queue models (the entries are kept as read) and their timers.
#pragma once

#include <string>

#include "KWArray.h"
#include "KWMap.h"
#include "KWRef.h"
#include "engine/Ref.h"

class TKMakerOperationModel;

class TKMakerOperationManager : public engine::Ref {
 public:
  TKMakerOperationManager() = default;

  // Takes the server's queued products; false for a null array or at an entry that is not a map.
  bool loadArrayFromServer(KWArray* entries);
  // The list last taken (lent), or null.
  KWArray* getServerEntries() const { return m_entries.get(); }

  // Appends the record to the queue of its maker, creating the list; recording it when new is not
  // built yet.
  void addSlotOperation(TKMakerOperationModel* record, bool isNew);
  // The queue of the maker (lent), or null.
  KWArray* getMakerOperations(const std::string& makerId) const;
  // Removes the first record of the maker's queue; nothing for an empty or absent list.
  void deleteOperation(const std::string& makerId);
  // Drops the maker's whole queue.
  void deleteMakerOperations(const std::string& makerId);

 private:
  KWRef<KWArray> m_entries;
  KWRef<KWMap> m_byMaker = KWRef<KWMap>::adopt(new KWMap());
};
