// TKMakerOutputManager: the finished products waiting at the makers; one per farm.
// Not built yet: output models (the entries are kept as read) and collecting them.
#pragma once

#include <string>

#include "KWArray.h"
#include "KWMap.h"
#include "KWRef.h"
#include "engine/Ref.h"

class TKMakerOperationModel;

class TKMakerOutputManager : public engine::Ref {
 public:
  TKMakerOutputManager() = default;

  // Takes the server's finished products; false for a null array or at an entry that is not a map.
  bool loadArrayFromServer(KWArray* entries);
  // The list last taken (lent), or null.
  KWArray* getServerEntries() const { return m_entries.get(); }

  // Appends the record to the output list of its maker, creating the list; recording it when new is not
  // built yet.
  void addOutput(TKMakerOperationModel* record, bool isNew);
  // The output list of the maker (lent), or null.
  KWArray* getMakerOutputs(const std::string& makerId) const;
  // Removes the first record of the maker's output list; nothing for an empty or absent list.
  void deleteOutput(const std::string& makerId);
  // Drops the maker's whole output list.
  void deleteMakerOutputs(const std::string& makerId);

 private:
  KWRef<KWArray> m_entries;
  KWRef<KWMap> m_byMaker = KWRef<KWMap>::adopt(new KWMap());
};
